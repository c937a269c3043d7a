// The grid: cells, colours of cells (platform colour numbers, red in the low byte), bold and
// alignment on the current cell or the selection, sorting, and the limits it refuses.
#include "ui/grid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include "support.h"

namespace {

using GridTest = ControlTest;

// What the table shows for a grid cell (the first fixed row and column are its headings).
QVariant shown(ui::FlexGrid& g, int row, int col, int role) {
  auto* view = static_cast<QTableView*>(g.widget());
  const int hr = g.FixedRows() > 0 ? 1 : 0, hc = g.FixedCols() > 0 ? 1 : 0;
  if (row < hr) return view->model()->headerData(col - hc, Qt::Horizontal, role);
  return view->model()->index(row - hr, col - hc).data(role);
}

TEST_F(GridTest, CellColoursAndBoldFollowTheCurrentCellOrTheSelection) {
  ui::FlexGrid& g = holder().grid("Flx1");
  g.setRows(4);
  g.setFixedCols(0);
  g.setRow(1);
  g.setCol(2);
  g.setCellBackColor(255);       // red
  g.setCellForeColor(0xFF0000);  // blue
  g.setCellFontBold(true);
  EXPECT_EQ(g.CellBackColor(), 255);
  EXPECT_EQ(shown(g, 1, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(shown(g, 1, 2, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_TRUE(shown(g, 1, 2, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(shown(g, 1, 1, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
  // FillStyle 1 colours the whole selection, headings included.
  g.setFillStyle(1);
  g.setRow(0);
  g.setCol(0);
  g.setRowSel(3);
  g.setColSel(1);
  g.setCellBackColor(0x00FF00);
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 1; ++c)
      EXPECT_EQ(shown(g, r, c, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
  EXPECT_EQ(shown(g, 1, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
}

TEST_F(GridTest, SortOrdersTheRowsBelowTheHeadingsByKind) {
  struct Case {
    int how;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> values{"10", "9", "b", "B", "a", "100"};
  const Case cases[] = {
      {ui::flexSortGenericAscending, {"9", "10", "100", "a", "b", "B"}},
      {ui::flexSortGenericDescending, {"b", "B", "a", "100", "10", "9"}},
      {ui::flexSortNumericAscending, {"b", "B", "a", "9", "10", "100"}},
      {ui::flexSortStringNoCaseAscending, {"10", "100", "9", "a", "b", "B"}},
      {ui::flexSortStringAscending, {"10", "100", "9", "B", "a", "b"}},
      {ui::flexSortStringDescending, {"b", "a", "B", "9", "100", "10"}},
  };
  ui::FlexGrid& g = holder().grid("Flx1");
  for (const Case& c : cases) {
    g.setRows(1);
    for (const auto& v : values) g.AddItem("x\t" + v + "\t" + v + "!");
    g.setCol(1);
    g.setSort(c.how);
    std::vector<std::string> got;
    for (int r = 1; r < g.Rows(); ++r) {
      got.push_back(g.TextMatrix(r, 1));
      EXPECT_EQ(g.TextMatrix(r, 2), g.TextMatrix(r, 1) + "!");  // rows move whole
    }
    EXPECT_EQ(got, c.expected) << "sort " << c.how;
    EXPECT_EQ(g.TextMatrix(0, 1), "");  // the heading row stays
  }
}

TEST_F(GridTest, RowsColsAndWidthsRefuseWhatTheControlRefuses) {
  ui::FlexGrid& g = holder().grid("Flx1");
  g.setRows(3);
  g.setTextMatrix(2, 2, "kept");
  g.setRows(5);
  EXPECT_EQ(g.TextMatrix(2, 2), "kept");
  g.setCols(2);
  g.setCols(3);
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  g.setColWidth(1, 1020.5);  // whole twips, halves to even
  EXPECT_EQ(g.ColWidth(1), 1020);
  g.setColWidth(1, -60);
  EXPECT_EQ(g.ColWidth(1), 1020);
  const int row = g.Row();
  g.setRow(9);
  EXPECT_EQ(g.Row(), row);
  g.setTextMatrix(9, 0, "outside");
  EXPECT_EQ(g.TextMatrix(9, 0), "");
  g.setRows(1);  // headings only
  EXPECT_EQ(g.Rows(), 1);
  g.setRows(0);  // fewer rows than fixed rows: refused
  EXPECT_EQ(g.Rows(), 1);
}

TEST_F(GridTest, RedrawOffDefersTheViewUntilItComesBack) {
  ui::FlexGrid& g = holder().grid("Flx1");
  auto* model = static_cast<QTableView*>(g.widget())->model();
  g.setRedraw(false);
  g.setRows(1001);
  for (int r = 1; r <= 1000; ++r) g.setTextMatrix(r, 1, std::to_string(r));
  EXPECT_EQ(model->rowCount(), 0);  // the view has not been told yet
  g.setRedraw(true);
  EXPECT_EQ(model->rowCount(), 1000);
  EXPECT_EQ(shown(g, 1000, 1, Qt::DisplayRole).toString(), "1000");
}

TEST_F(GridTest, RedrawComingBackShowsTheCurrentCellAndHeadingsSetMeanwhile) {
  ui::FlexGrid& g = holder().grid("Flx1");
  auto* view = static_cast<QTableView*>(g.widget());
  g.setRedraw(false);
  g.setRows(50);
  g.setCols(4);
  g.setRow(40);  // a row the view does not have yet
  g.setCol(3);
  g.setFixedCols(0);
  g.setRedraw(true);
  EXPECT_EQ(view->currentIndex().row(), 40 - 1);
  EXPECT_EQ(view->currentIndex().column(), 3);
  EXPECT_FALSE(view->verticalHeader()->isVisibleTo(view));
  EXPECT_EQ(g.Row(), 40);
}

TEST_F(GridTest, APressOnTheHeadingRowReportsMouseRowZero) {
  int mouseRow = -2;
  holder().on("Flx1_MouseDown", [&] { mouseRow = holder().grid("Flx1").MouseRow(); });
  ui::FlexGrid& g = holder().grid("Flx1");
  g.setRows(3);
  g.setRow(1);
  g.clickCell(0, 1);
  EXPECT_EQ(mouseRow, 0);
  EXPECT_EQ(g.Row(), 1);  // a heading cell never becomes current by the mouse
  g.clickCell(2, 1);
  EXPECT_EQ(mouseRow, 2);
  EXPECT_EQ(g.Row(), 2);
}

TEST_F(GridTest, RowsAndBoldCellsFollowTheGridsFont) {
  ui::FlexGrid& g = holder().grid("Flx1");
  g.setRows(3);
  const double before = g.RowHeight(1);
  g.setFontSize(14);
  EXPECT_GT(g.RowHeight(1), before);
  g.setRow(1);
  g.setCol(1);
  g.setCellFontBold(true);
  const QFont f = shown(g, 1, 1, Qt::FontRole).value<QFont>();
  EXPECT_TRUE(f.bold());
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 14);
}

// Fixed rows beyond the first and the corner cells are drawn in the headings: they stay in
// place while the cells scroll, and a press on them reports their row and column.
TEST_F(GridTest, FixedRowsAndTheCornerStayInPlaceWhileTheCellsScroll) {
  ui::FlexGrid& g = holder().grid("Flx1");
  auto* view = static_cast<QTableView*>(g.widget());
  g.setRows(200);
  g.setFixedRows(2);
  g.setBackColor(0xFFFFFF);
  g.setBackColorFixed(0xFF0000);  // blue
  g.setGridColor(0x00C0C0);       // RGB(192, 192, 0)
  g.setTextMatrix(0, 0, "Item");
  g.setTextMatrix(1, 1, "(each)");
  for (int r = 2; r < 200; ++r) g.setTextMatrix(r, 1, std::to_string(r));
  EXPECT_EQ(view->model()->rowCount(), 198);
  holder().Show();
  g.setTopRow(150);
  ui::DoEvents();
  EXPECT_EQ(g.TopRow(), 150);
  const QImage shot = g.widget()->grab().toImage();
  const int rowHeight = ui::toPixelsY(g.RowHeight(0));
  const int firstCol = ui::toPixelsX(g.ColWidth(0));
  // The second fixed row, under the first, beside the fixed column (where no text is); and the
  // corner cell.
  const int secondCol = firstCol + ui::toPixelsX(g.ColWidth(1));
  EXPECT_EQ(shot.pixelColor(secondCol + 30, rowHeight + rowHeight / 2), QColor(0, 0, 255));
  EXPECT_EQ(shot.pixelColor(3, rowHeight / 2), QColor(0, 0, 255));
  // The lines between the cells in their colour.
  int lined = 0;
  for (int y = 2 * rowHeight; y < shot.height(); ++y)
    lined += shot.pixelColor(secondCol + 30, y) == QColor(192, 192, 0);
  EXPECT_GE(lined, 3);
  // A press on the second fixed row.
  int mouseRow = -2, mouseCol = -2;
  holder().on("Flx1_MouseDown", [&] {
    mouseRow = g.MouseRow();
    mouseCol = g.MouseCol();
  });
  QWidget* heading = view->horizontalHeader()->viewport();
  const QPoint at(view->columnViewportPosition(0) + 5, rowHeight + rowHeight / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, heading->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(heading, &press);
  EXPECT_EQ(mouseRow, 1);
  EXPECT_EQ(mouseCol, 1);
}

// A double-click on the heading row, made with the mouse, raises the grid's DblClick with the
// heading's row and column in MouseRow and MouseCol (windows sort on it).
TEST_F(GridTest, ADoubleClickOnTheHeadingRaisesDblClick) {
  ui::FlexGrid& g = holder().grid("Flx1");
  g.setRows(5);
  g.setTextMatrix(0, 1, "Qty");
  holder().Show();
  ui::DoEvents();
  int clicks = 0, row = -2, col = -2;
  holder().on("Flx1_DblClick", [&] {
    ++clicks;
    row = g.MouseRow();
    col = g.MouseCol();
  });
  auto* view = static_cast<QTableView*>(g.widget());
  QTest::mouseDClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                     QPoint(view->columnViewportPosition(0) + 5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);
}

}  // namespace
