/*
 * Presents a grid of cells through a QTableView, with texts, sizes and colours kept in a GridStore
 * that the model and both headings share. Callers count rows and columns from the first fixed one,
 * the model from the first cell past the headings, so headerRows() and headerCols() are added or
 * subtracted where the two meet. Changes to cells or structure go to the store first and are then
 * reported to the view; while redraw is off the report only marks the grid dirty, and
 * setRedraw(true) catches up with one rebuild. A handler may destroy the grid, so code that
 * continues after raise() checks a Watch.
 */
#include "ui/grid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <cmath>
#include <numeric>
#include <tuple>

#include "ui/figures.h"
#include "ui/grid_model.h"
#include "ui/screen.h"

namespace ui {
namespace {

// Used for a column whose stored width is negative, which means unset; a stored 0 is a real width.
constexpr double kDefaultColWidth = 960;  // twips
// The cast is unchecked: it holds because the FlexGrid constructor gives Control a QTableView as
// its widget.
QTableView* viewOf(QWidget* w) {
  return static_cast<QTableView*>(w);
}
// Valid only once the constructor has put a GridHeader on both sides of the view.
GridHeader* headingOf(QWidget* w, Qt::Orientation o) {
  auto* view = viewOf(w);
  return static_cast<GridHeader*>(o == Qt::Horizontal ? view->horizontalHeader() : view->verticalHeader());
}

// Draws the fixed cells where the fixed rows and columns meet, over the table's corner button.
class GridCorner : public QObject {
 public:
  // Keeps a reference to the heading, which must outlive this filter.
  GridCorner(GridHeader& heading, QObject* parent) : QObject(parent), heading_(heading) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Other events go on to the button, and returning true for a paint keeps the button from
    // drawing itself over the cells.
    if (event->type() != QEvent::Paint) return false;
    auto* corner = static_cast<QWidget*>(watched);
    QPainter painter(corner);
    painter.fillRect(corner->rect(), corner->palette().color(QPalette::Window));
    heading_.paintCorner(painter, corner->rect());
    return true;
  }

 private:
  GridHeader& heading_;
};

}  // namespace

// Keeps MouseRow/MouseCol for presses and moves over the cells and the headings, raises the
// grid's MouseDown and DblClick for presses and double-clicks on the headings (the cells raise
// theirs through the control), and Click for a release of the left button over a cell.
class GridMouse : public QObject {
 public:
  GridMouse(FlexGrid& grid, QObject* parent) : QObject(parent), grid_(grid) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
      return false;
    auto* view = viewOf(grid_.widget());
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    // The view's indexes leave out the headings. With 1 heading row and 2 heading columns, index
    // (0, 0) is grid cell (1, 2).
    const int hr = grid_.model_->headerRows(), hc = grid_.model_->headerCols();
    int row = -1, col = -1;
    // Each of the three watched viewports has its own coordinates, so the position is looked up in
    // the one that got the event. Over the cells, a point past the last row or column leaves both
    // numbers at -1.
    if (watched == view->viewport()) {
      const QModelIndex i = view->indexAt(pos);
      if (i.isValid()) row = i.row() + hr, col = i.column() + hc;
    } else if (watched == view->horizontalHeader()->viewport()) {
      std::tie(row, col) = headingOf(view, Qt::Horizontal)->cellAt(pos);
    } else if (watched == view->verticalHeader()->viewport()) {
      std::tie(row, col) = headingOf(view, Qt::Vertical)->cellAt(pos);
    }
    // Stored before any event is raised, so that a handler reading MouseRow or MouseCol gets the
    // cell of this event.
    grid_.mouseRow_ = row;
    grid_.mouseCol_ = col;
    const bool onHeading = watched != view->viewport();
    FlexGrid& grid = grid_;  // this filter goes with the grid when a handler unloads it
    const Control::Watch watch(grid);
    if (type == QEvent::MouseButtonPress && onHeading) {
      EventArgs a;
      // The right button is 2; any other button, the middle one included, is reported as 1.
      a.Button = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton ? 2 : 1;
      grid.raise("MouseDown", a);
    } else if (type == QEvent::MouseButtonDblClick && onHeading) {
      grid.raise("DblClick");
    } else if (type == QEvent::MouseButtonRelease && row >= 0 &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      grid.raise("Click");
    }
    // True stops Qt from delivering the event further once a handler has removed the grid.
    // Otherwise the view still gets it and does its own work, such as moving the current cell.
    return watch.gone();
  }

 private:
  FlexGrid& grid_;
};

FlexGrid::FlexGrid(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QTableView(parent)), store_(std::make_shared<GridStore>()) {
  auto* view = viewOf(widget());
  model_ = new GridModel(store_, view);
  view->setHorizontalHeader(new GridHeader(Qt::Horizontal, store_, *model_, view));
  view->setVerticalHeader(new GridHeader(Qt::Vertical, store_, *model_, view));
  view->setModel(model_);
  view->setCornerButtonEnabled(false);
  // QTableView offers no accessor for its corner button, so it is found as a child of the view.
  if (auto* corner = view->findChild<QAbstractButton*>())
    corner->installEventFilter(new GridCorner(*headingOf(view, Qt::Horizontal), context()));
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab move the focus to the next control, as out of any other control; the arrow
  // keys move between cells.
  view->setTabKeyNavigation(false);
  view->setWordWrap(false);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setHighlightSections(false);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setHighlightSections(false);
  // A line of text plus 4 pixels; fontChanged() uses the same sum, and the two must stay alike.
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
  auto* mouse = new GridMouse(*this, context());
  view->viewport()->installEventFilter(mouse);
  view->horizontalHeader()->viewport()->installEventFilter(mouse);
  view->verticalHeader()->viewport()->installEventFilter(mouse);
  view->viewport()->setMouseTracking(true);
  // Connected after setModel(), which gives the view a new selection model; a connection made
  // earlier would be to none or to the one replaced.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, context(),
                   [this](const QModelIndex& current) {
                     if (!current.isValid()) return;
                     // Keyboard and mouse moves made by the view arrive here and are turned into
                     // grid numbers. Moves made by code go through syncCurrent(), which blocks
                     // this signal.
                     const int r = current.row() + model_->headerRows(),
                               c = current.column() + model_->headerCols();
                     if (r == row_ && c == col_) return;
                     // A move by the user drops any range: both ends of the selection land on the
                     // new cell.
                     row_ = rowSel_ = r;
                     col_ = colSel_ = c;
                     raise("RowColChange");
                   });
  structureChanged();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const {
  return store_->rows;
}
int FlexGrid::Cols() const {
  return store_->cols;
}
int FlexGrid::FixedRows() const {
  return store_->fixedRows;
}
int FlexGrid::FixedCols() const {
  return store_->fixedCols;
}

// Refuses fewer rows than are fixed. The current row and the selection's end are pulled back to
// the last row: with both at 9, setRows(5) leaves them at 4, and setRows(0) leaves them at 0.
void FlexGrid::setRows(int rows) {
  if (rows < std::max(store_->fixedRows, 0) || rows == store_->rows) return;
  store_->resize(rows, store_->cols);
  row_ = std::min(row_, std::max(0, rows - 1));
  rowSel_ = std::min(rowSel_, std::max(0, rows - 1));
  structureChanged();
}
void FlexGrid::setCols(int cols) {
  if (cols < std::max(store_->fixedCols, 0) || cols == store_->cols) return;
  store_->resize(store_->rows, cols);
  col_ = std::min(col_, std::max(0, cols - 1));
  colSel_ = std::min(colSel_, std::max(0, cols - 1));
  structureChanged();
}
// Refused when larger than the present row count, so Rows has to be raised before FixedRows. With
// the check in setRows() this keeps the fixed rows within the rows.
void FlexGrid::setFixedRows(int rows) {
  if (rows < 0 || rows > store_->rows) return;
  store_->fixedRows = rows;
  structureChanged();
}
void FlexGrid::setFixedCols(int cols) {
  if (cols < 0 || cols > store_->cols) return;
  store_->fixedCols = cols;
  structureChanged();
}

// Gives the text the program stored, not the form shown for a figure; a cell outside the grid
// reads as empty.
std::string FlexGrid::TextMatrix(int row, int col) const {
  return store_->inside(row, col) ? store_->at(row, col).text.toStdString() : "";
}
void FlexGrid::setTextMatrix(int row, int col, const std::string& text) {
  if (!store_->inside(row, col)) return;
  GridCell& cell = store_->at(row, col);
  cell.text = QString::fromStdString(text);
  // Clears what setFigureMatrix() may have left, or the cell would keep the shown form of its
  // former figure.
  cell.shown.clear();
  cell.figure = false;
  cellsChanged(row, col, row, col);
}
void FlexGrid::setFigureMatrix(int row, int col, const std::string& programText) {
  setFigureMatrix(row, col, programText, shownFigure(programText));
}
// Keeps two texts: TextMatrix() reads back programText, while `shown` is the form meant for the
// eye. The shorter overload derives that form with shownFigure().
void FlexGrid::setFigureMatrix(int row, int col, const std::string& programText, const std::string& shown) {
  if (!store_->inside(row, col)) return;
  GridCell& cell = store_->at(row, col);
  cell.text = QString::fromStdString(programText);
  cell.shown = QString::fromStdString(shown);
  cell.figure = true;
  cellsChanged(row, col, row, col);
}
std::string FlexGrid::ShownMatrix(int row, int col) const {
  return store_->inside(row, col) ? store_->at(row, col).display().toStdString() : "";
}

std::string FlexGrid::Text() const {
  return TextMatrix(row_, col_);
}
void FlexGrid::setText(const std::string& text) {
  const QString t = QString::fromStdString(text);
  forEachTarget([&](GridCell& c) {
    c.text = t;
    c.shown.clear();
    c.figure = false;
  });
}

// Applies f to the current cell or, with fill style 1, to the rectangle between the current cell
// and the selection's end, whichever is larger. With row 5, rowSel 2, col 1 and colSel 3 it covers
// rows 2 to 5 and columns 1 to 3, 12 cells. Cells outside the grid are skipped, and the view gets
// one report for the whole area.
template <class F>
void FlexGrid::forEachTarget(F&& f) {
  int r0 = row_, r1 = row_, c0 = col_, c1 = col_;
  if (fillStyle_ == 1) {
    r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
  }
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (store_->inside(r, c)) f(store_->at(r, c));
  cellsChanged(r0, c0, r1, c1);
}

// Collapses the selected rows onto the new one, so a caller that wants a range sets Row first and
// RowSel after it.
void FlexGrid::setRow(int row) {
  if (row < 0 || row >= store_->rows) return;
  row_ = rowSel_ = row;
  syncCurrent();
}
void FlexGrid::setCol(int col) {
  if (col < 0 || col >= store_->cols) return;
  col_ = colSel_ = col;
  syncCurrent();
}
// Moves only the far end of the range that forEachTarget() and setSort() use; the view is not
// told, and a row outside the grid is ignored.
void FlexGrid::setRowSel(int row) {
  if (row >= 0 && row < store_->rows) rowSel_ = row;
}
void FlexGrid::setColSel(int col) {
  if (col >= 0 && col < store_->cols) colSel_ = col;
}

void FlexGrid::syncCurrent() {
  // With drawing suspended the view still has the old rows; it takes the current cell on Redraw.
  if (!redraw_) {
    dirty_ = true;
    return;
  }
  auto* view = viewOf(widget());
  // A current cell inside the headings gives a negative number here: row 0 with one heading row
  // becomes -1. The view has no such cell, so its current index is cleared instead.
  const QModelIndex i = model_->index(row_ - model_->headerRows(), col_ - model_->headerCols());
  // Keeps RowColChange from being raised for a move made by code. The view's own slots do not hear
  // of it either, so it does not scroll to the cell and has to be repainted below.
  const QSignalBlocker block(view->selectionModel());
  if (i.isValid())
    view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  else
    view->selectionModel()->clearCurrentIndex();
  view->viewport()->update();
}

// rowAt(0) is the row at the view's upper edge, counted without headings, or -1 when there is
// none, which yields the first row after the fixed ones. With one heading row, a first visible
// index of 4 gives 5.
int FlexGrid::TopRow() const {
  const int first = viewOf(widget())->rowAt(0);
  return first < 0 ? store_->fixedRows : std::max(store_->fixedRows, first + model_->headerRows());
}
void FlexGrid::setTopRow(int row) {
  if (row < store_->fixedRows || row >= store_->rows) return;
  viewOf(widget())->scrollTo(model_->index(row - model_->headerRows(), 0), QAbstractItemView::PositionAtTop);
}

std::int32_t FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= store_->cols) return 0;
  const std::int32_t w = store_->colWidth[col];
  return w >= 0 ? w : static_cast<std::int32_t>(kDefaultColWidth);
}
void FlexGrid::setColWidth(int col, double twips) {
  if (col < 0 || col >= store_->cols || twips < 0) return;
  // Halves round to the even neighbour in the default rounding mode: 100.5 is stored as 100 and
  // 101.5 as 102.
  store_->colWidth[col] = static_cast<std::int32_t>(std::nearbyint(twips));
  applyColumnWidths();
}

// The result is in twips. A row without a height of its own takes the view's default section size,
// which is in pixels and follows the font, so it is converted.
double FlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= store_->rows) return 0;
  if (!store_->rowHeight.empty() && store_->rowHeight[row] >= 0) return store_->rowHeight[row];
  return fromPixelsY(viewOf(widget())->verticalHeader()->defaultSectionSize());
}
void FlexGrid::setRowHeight(int row, double twips) {
  if (row < 0 || row >= store_->rows || twips < 0) return;
  // The list stays empty until some row gets a height; then it covers all rows, with -1 for those
  // that keep the default.
  if (store_->rowHeight.empty()) store_->rowHeight.assign(static_cast<std::size_t>(store_->rows), -1);
  store_->rowHeight[row] = twips;
  applyColumnWidths();
}

int FlexGrid::ColAlignment(int col) const {
  return col >= 0 && col < store_->cols ? store_->colAlign[col] : flexAlignGeneral;
}
void FlexGrid::setColAlignment(int col, int alignment) {
  if (col < 0 || col >= store_->cols) return;
  store_->colAlign[col] = alignment;
  cellsChanged(0, col, store_->rows - 1, col);
}

// An alignment of 0 or more on the cell wins over its column's; a negative one means the cell has
// none.
int FlexGrid::CellAlignment() const {
  if (!store_->inside(row_, col_)) return flexAlignGeneral;
  const int a = store_->at(row_, col_).align;
  return a >= 0 ? a : store_->colAlign[col_];
}
// Passing -1 hands the cells back to their column's alignment.
void FlexGrid::setCellAlignment(int alignment) {
  forEachTarget([&](GridCell& c) { c.align = static_cast<std::int8_t>(alignment); });
}
// An unset colour reads as 0, the same as a colour stored as 0, so a caller cannot tell the two
// apart.
std::int32_t FlexGrid::CellBackColor() const {
  return store_->inside(row_, col_) && store_->at(row_, col_).back != kColourUnset
             ? store_->at(row_, col_).back
             : 0;
}
void FlexGrid::setCellBackColor(std::int32_t colour) {
  forEachTarget([&](GridCell& c) { c.back = colour; });
}
std::int32_t FlexGrid::CellForeColor() const {
  return store_->inside(row_, col_) && store_->at(row_, col_).fore != kColourUnset
             ? store_->at(row_, col_).fore
             : 0;
}
void FlexGrid::setCellForeColor(std::int32_t colour) {
  forEachTarget([&](GridCell& c) { c.fore = colour; });
}
bool FlexGrid::CellFontBold() const {
  return store_->inside(row_, col_) && store_->at(row_, col_).bold;
}
void FlexGrid::setCellFontBold(bool bold) {
  forEachTarget([&](GridCell& c) { c.bold = bold; });
}
QPixmap FlexGrid::CellPicture() const {
  if (!store_->inside(row_, col_)) return {};
  const int p = store_->at(row_, col_).picture;
  return p >= 0 ? store_->pictures[p] : QPixmap();
}
// Cells hold a 16-bit index into the shared picture list, and a null picture stores -1, which
// takes the picture off. Copies of one pixmap have the same cache key and so share an entry.
void FlexGrid::setCellPicture(const QPixmap& picture) {
  std::int16_t index = -1;
  if (!picture.isNull()) {
    // Cells share a picture that is the same image (tree-state icons and the like).
    for (std::size_t i = 0; i < store_->pictures.size(); ++i)
      if (store_->pictures[i].cacheKey() == picture.cacheKey()) index = static_cast<std::int16_t>(i);
    // The limit keeps the index within 16 bits, whose largest value is 32767. With the list full,
    // a new picture leaves the index at -1 and the cells show none.
    if (index < 0 && store_->pictures.size() < 32000) {
      store_->pictures.push_back(picture);
      index = static_cast<std::int16_t>(store_->pictures.size() - 1);
    }
  }
  forEachTarget([&](GridCell& c) { c.picture = index; });
}

// The columns from col_ to colSel_ are passed as the keys. When the selection spans several rows
// only that span is sorted, say rows 3 to 7; with a single row selected no span is given.
void FlexGrid::setSort(int how) {
  if (row_ != rowSel_)
    store_->sort(how, col_, colSel_, std::min(row_, rowSel_), std::max(row_, rowSel_));
  else
    store_->sort(how, col_, colSel_);
  cellsChanged(store_->fixedRows, 0, store_->rows - 1, store_->cols - 1);
}

void FlexGrid::setRedraw(bool on) {
  // Set before structureChanged() runs below, which would otherwise just mark the grid dirty
  // again. Switching redraw off around 500 AddItem() calls thus costs one rebuild instead of 500.
  redraw_ = on;
  auto* view = viewOf(widget());
  view->setUpdatesEnabled(on);
  if (on && dirty_) {
    dirty_ = false;
    structureChanged();
  }
}

// Empties the fixed cells too, but keeps the row and column counts, widths and column alignments.
// Cells refer to pictures by index, so the list may be emptied only together with them.
void FlexGrid::Clear() {
  for (GridCell& c : store_->cells) c = GridCell{};
  store_->pictures.clear();
  cellsChanged(0, 0, store_->rows - 1, store_->cols - 1);
}

void FlexGrid::AddItem(const std::string& text, int row) {
  // A row out of range, such as -1, means append; a row equal to the count does the same.
  if (row < 0 || row > store_->rows) row = store_->rows;
  store_->insertRow(row);
  const QStringList parts = QString::fromStdString(text).split('\t');
  // Texts beyond the last column are dropped: three tabbed parts in a grid of two columns fill
  // both cells and lose the third.
  for (int c = 0; c < store_->cols && c < parts.size(); ++c) store_->at(row, c).text = parts[c];
  structureChanged();
}

void FlexGrid::RemoveItem(int row) {
  // Fixed rows cannot be removed, which keeps their number within the row count.
  if (row < store_->fixedRows || row >= store_->rows) return;
  store_->removeRow(row);
  row_ = std::min(row_, store_->rows - 1);
  rowSel_ = std::min(rowSel_, store_->rows - 1);
  structureChanged();
}

// Takes an inclusive rectangle in grid numbers, headings included.
void FlexGrid::cellsChanged(int row0, int col0, int row1, int col1) {
  if (!redraw_) {
    dirty_ = true;
    return;
  }
  model_->changed(row0, col0, row1, col1);
  // The cells where the headings meet are painted on the corner button, so a change that starts
  // there needs a repaint of that button as well.
  if (row0 < model_->headerRows() && col0 < model_->headerCols())
    if (auto* corner = viewOf(widget())->findChild<QAbstractButton*>()) corner->update();
}

// For changes in the number of rows, columns or fixed cells. The model is reset first, because the
// sections sized next must match the new counts; the current cell comes last, because a reset
// loses it.
void FlexGrid::structureChanged() {
  if (!redraw_) {
    dirty_ = true;
    return;
  }
  model_->resetAll();
  auto* view = viewOf(widget());
  view->horizontalHeader()->setVisible(store_->fixedRows > 0);
  view->verticalHeader()->setVisible(store_->fixedCols > 0);
  applyColumnWidths();
  syncCurrent();
}

// Column widths and row heights on the view; the fixed ones size the headings, which hold them.
void FlexGrid::applyColumnWidths() {
  if (!redraw_) {
    dirty_ = true;
    return;
  }
  auto* view = viewOf(widget());
  const int hr = model_->headerRows(), hc = model_->headerCols();
  GridHeader* top = headingOf(view, Qt::Horizontal);
  GridHeader* side = headingOf(view, Qt::Vertical);
  top->colWidths.clear();
  top->rowHeights.clear();
  // Columns in the headings have no section in the view, so their widths go to the heading. With 1
  // heading column out of 4, column 0 is kept there and columns 1 to 3 size sections 0 to 2.
  for (int c = 0; c < store_->cols; ++c) {
    const int px = toPixelsX(ColWidth(c));
    if (c < hc)
      top->colWidths.push_back(px);
    else
      view->horizontalHeader()->resizeSection(c - hc, px);
  }
  for (int r = 0; r < std::min(hr, store_->rows); ++r) top->rowHeights.push_back(toPixelsY(RowHeight(r)));
  // Both headings need the same sizes: the fixed columns set the width of the side one and the
  // fixed rows the height of the top one.
  side->colWidths = top->colWidths;
  side->rowHeights = top->rowHeights;
  auto sum = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
  if (hc > 0) view->verticalHeader()->setFixedWidth(sum(top->colWidths));
  if (hr > 0) view->horizontalHeader()->setFixedHeight(sum(top->rowHeights));
  if (!store_->rowHeight.empty())
    for (int r = hr; r < store_->rows; ++r)
      if (store_->rowHeight[r] >= 0)
        view->verticalHeader()->resizeSection(r - hr, toPixelsY(store_->rowHeight[r]));
  view->horizontalHeader()->viewport()->update();
  view->verticalHeader()->viewport()->update();
}

// Rows keep the height of a line of the grid's font; bold cells take the font too.
void FlexGrid::fontChanged() {
  auto* view = viewOf(widget());
  // Has to precede applyColumnWidths(), since fixed rows without a height of their own take theirs
  // from this default.
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
  view->horizontalHeader()->setFont(view->font());
  view->verticalHeader()->setFont(view->font());
  applyColumnWidths();
  cellsChanged(0, 0, store_->rows - 1, store_->cols - 1);
}

// The member pointer picks which of the store's colours to set, so that the four setters below
// share one repaint of the whole grid.
void FlexGrid::setColour(std::int32_t GridStore::*which, std::int32_t colour) {
  store_.get()->*which = colour;
  cellsChanged(0, 0, store_->rows - 1, store_->cols - 1);
}
void FlexGrid::setBackColor(std::int32_t colour) {
  setColour(&GridStore::back, colour);
}
void FlexGrid::setForeColor(std::int32_t colour) {
  setColour(&GridStore::fore, colour);
}
void FlexGrid::setBackColorFixed(std::int32_t colour) {
  setColour(&GridStore::backFixed, colour);
}
void FlexGrid::setForeColorFixed(std::int32_t colour) {
  setColour(&GridStore::foreFixed, colour);
}
// Goes into the view's palette alone, as the area beyond the cells belongs to no cell in the
// store.
void FlexGrid::setBackColorBkg(std::int32_t colour) {
  QPalette p = widget()->palette();
  p.setColor(QPalette::Base, toQColor(colour));
  widget()->setPalette(p);
}
void FlexGrid::setBackColorSel(std::int32_t colour) {
  store_->backSel = colour;
  QPalette p = widget()->palette();
  p.setColor(QPalette::Highlight, toQColor(colour));
  widget()->setPalette(p);
}
void FlexGrid::setGridColor(std::int32_t colour) {
  widget()->setStyleSheet(QString("QTableView { gridline-color: %1; }").arg(toQColor(colour).name()));
}
void FlexGrid::setGridColorFixed(std::int32_t colour) {
  store_->gridFixed = colour;
  auto* view = viewOf(widget());
  view->horizontalHeader()->viewport()->update();
  view->verticalHeader()->viewport()->update();
}
void FlexGrid::setGridLines(int style) {
  viewOf(widget())->setShowGrid(style != 0);
}

// Plays a click from code in the order MouseDown, RowColChange, Click. The right button stops
// after MouseDown, and a fixed cell gets Click without becoming the current one.
void FlexGrid::clickCell(int row, int col, int button) {
  if (!store_->inside(row, col)) return;
  mouseRow_ = row;
  mouseCol_ = col;
  EventArgs a;
  a.Button = button;
  const Watch watch(*this);
  raise("MouseDown", a);
  constexpr int rightButton = 2;
  if (watch.gone() || button == rightButton) return;
  if (row >= store_->fixedRows && col >= store_->fixedCols && (row != row_ || col != col_)) {
    // The new position is in place before RowColChange is raised, so its handler reads the cell
    // moved to.
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
    syncCurrent();
    raise("RowColChange");
    if (watch.gone()) return;
  }
  raise("Click");
}

// True means the name is known, not that the value was taken: Rows below FixedRows changes nothing
// and still returns true. Values apply in the order they arrive, so a count that depends on
// another must follow it. Names not listed here go to Control.
bool FlexGrid::setProperty(std::string_view name, std::string_view value) {
  const int n = propertyInt(value);
  if (name == "Rows")
    setRows(n);
  else if (name == "Cols")
    setCols(n);
  else if (name == "FixedRows")
    setFixedRows(n);
  else if (name == "FixedCols")
    setFixedCols(n);
  else if (name == "BackColorFixed")
    setBackColorFixed(n);
  else if (name == "ForeColorFixed")
    setForeColorFixed(n);
  else if (name == "BackColorBkg")
    setBackColorBkg(n);
  else if (name == "BackColorSel")
    setBackColorSel(n);
  else if (name == "GridLines")
    setGridLines(n);
  else if (name == "GridColor")
    setGridColor(n);
  else if (name == "GridColorFixed")
    setGridColorFixed(n);
  else if (name == "DataSource")
    setDataSource(std::string(value));
  else if (name == "FillStyle")
    setFillStyle(n);
  else if (name == "BackColor")
    setBackColor(n);
  else if (name == "ForeColor")
    setForeColor(n);
  else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
