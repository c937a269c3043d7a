// The transaction log window: the statement DispLogs runs, the grid it fills, the filter panel,
// the heading sort, the delete and reset buttons, and its figures on each desktop.
#include <gtest/gtest.h>

#include <QLocale>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "history/archive.h"
#include "history/frmXactions.h"
#include "history/historylaunch.h"
#include "history/historystate.h"
#include "history/logdata.h"
#include "history_fixture.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "registry/registry.h"
#include "shared/loadedrows.h"
#include "support/figures.h"
#include "support/germandesktop.h"
#include "support/paste.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/strings.h"
#include "workbook/workbook.h"

using namespace history;
using historytest::LogSpec;
using historytest::Row;

namespace {

// Drives one log window through its controls and handlers. The helpers work on the window's
// current state, so a test fills the grid with showAll() or DispLogs before it reads columns,
// picks a cell or applies a filter.
class LogWindow : public historytest::HistoryTest {
 protected:
  frmXactions& w() { return ui::form<frmXactions>(); }
  ui::FlexGrid& grid() { return w().grid("Flx1"); }
  void showAll() { w().DispLogs("Select * from Trans", "ALL TRANSACTIONS", 0); }
  // Row 0 holds the headings, so the result starts at row 1 and its first text belongs to the
  // first data row. An empty log still has one blank row, which would give one empty text.
  std::vector<std::string> column(int col) {
    std::vector<std::string> out;
    for (int r = 1; r < grid().Rows(); ++r) out.push_back(grid().TextMatrix(r, col));
    return out;
  }
  // Makes a cell the current one. The delete button acts on the current row, and the CellBackColor
  // family describes the current cell, so this comes before either.
  void cell(int row, int col) {
    grid().setRow(row);
    grid().setCol(col);
  }
  // Ticks the named types and applies the panel.
  void apply(bool filteredDates, const std::vector<int>& ticked) {
    // The panel is opened first and its choices are made afterwards; Command4 then reads them and
    // fills the grid again.
    w().Command1_Click();
    w().option(filteredDates ? "Option12" : "Option11").setValue(true);
    ui::ListBox& types = w().list("List1");
    // Every type is unticked first, so ticks left by an earlier call cannot widen this filter.
    for (int i = 0; i < types.ListCount(); ++i) types.setSelected(i, false);
    for (int i : ticked) types.setSelected(i, true);
    w().Command4_Click();
  }
};

TEST(LogStatement, AddsTheFiltersWithBoundValuesAndTheOrder) {
  // The two queries differ in having a where clause already: the first filter is joined to `all`
  // with "where", but to `item` with "and".
  const std::string all = "Select * from Trans", item = "Select * from Trans where xItem = 'A1'";
  const std::string monthFirst = "cdate(xDate)";
  // The round trip through text swaps day and month back. A stored 03/04/2026 is read day first as
  // 3 April, written as 04/03/2026, and read day first again as 4 March, the date that was meant.
  const std::string dayFirst = "cdate(format(cdate(xDate), 'MM/DD/YYYY'))";
  struct Case {
    std::string query, types;
    bool dates, monthFirst;
    std::string sql;
    std::size_t params;
  } cases[] = {
      {all, "", false, true, all + " Order by txID desc", 0},
      {all, "'CHECK-IN','TRANSFER'", false, true, all + " where xtype IN (?,?)  Order by txID desc", 2},
      {all, "'CHECK-IN','TRANSFER'", true, true,
       all + " where xtype IN (?,?)  and " + monthFirst + " >= cdate(?) and " + monthFirst +
           " <= cdate(?)  Order by txID desc",
       4},
      {item, "", true, true,
       item + " and " + monthFirst + " >= cdate(?) and " + monthFirst + " <= cdate(?)  Order by txID desc",
       2},
      {all, "", true, false,
       all + " where " + dayFirst + " >= cdate(?) and " + dayFirst + " <= cdate(?)  Order by txID desc", 2},
      {item, "'ADJUSTMENT'", false, false, item + " and xtype IN (?)  Order by txID desc", 1},
  };
  // Each ticked type becomes one bound value and a date range adds two, so two types with dates
  // give four. The values appear in the SQL only as question marks; their number is checked here,
  // not their contents.
  for (const Case& c : cases) {
    const LogStatement s =
        buildLogStatement(c.query, {c.types, c.dates, "11/01/2026", "11/30/2026"}, c.monthFirst);
    EXPECT_EQ(s.sql, c.sql);
    EXPECT_EQ(s.params.size(), c.params) << c.sql;
  }
}

TEST_F(LogWindow, FillsTheGridNewestFirstInItsFormatsAndColours) {
  // The three rows get the transaction numbers 1 to 3 and are shown newest first, so this one
  // stands in grid row 3 and the DELETED WH row in grid row 1.
  addLog({.date = "03/04/2026", .type = "NEW PART", .qty = "5", .total = "5", .notes = "12"});
  // The blanks and the small letters are deliberate: the grid trims the type but keeps its case,
  // and the cell must still get the CHECK-IN colours.
  addLog({.type = " check-in ", .qty = "2.5", .total = "7.5"});
  addLog({.type = "DELETED WH", .qty = "n/a", .total = ""});
  // Only the display format changes here. MonthFirst stays true, so the stored 03/04/2026 is read
  // as 4 March and shown as 04/03/2026.
  host::ctx().DateFormat = "DD/MM/YYYY";
  showAll();

  EXPECT_EQ(gridRow(w(), 0), (Row{"TxID", "Date", "Time", "Account", "Type", "Item (PN)", "FromWH",
                                  "FromStock", "ToWH", "ToStock", "Qty.", "Previous", "New", "Cost", "OHQ:SL",
                                  "OHQ:TOT", "Notes", "Cost Center", "Comments"}));
  EXPECT_EQ(column(4), (std::vector<std::string>{"DELETED WH", "check-in", "NEW PART"}));
  // Quantities "0.0##", costs and on-hand figures "0.00#", other texts as stored; the date
  // read month first and shown in the host's format.
  EXPECT_EQ(gridRow(w(), 3), (Row{"1", "04/03/2026", "10:00:00 AM", "KEEPER", "NEW PART", "A1", "MAIN", "A-1",
                                  "", "", "5.0", "", "", "2.00", "3.00", "5.00", "12", "CC1", ""}));
  // A quantity that is no number passes through unformatted.
  EXPECT_EQ(grid().TextMatrix(1, 10), "n/a");
  EXPECT_EQ(w().label("lblCount").Caption(), "3");
  EXPECT_EQ(w().label("Label17").Caption(), "ALL TRANSACTIONS");
  // After filling, the current cell is in the last data row, so a test that needs another row has
  // to select it.
  EXPECT_EQ(grid().Row(), 3);
  EXPECT_EQ(grid().Col(), 0);

  // Rows 1 and 3 have the tinted background and row 2 the white one. The on-hand columns 14 and 15
  // have greys of their own, and some types recolour column 4; NEW PART does not, so its cell
  // keeps the row's tint.
  struct Colour {
    int row, col;
    std::int32_t back, fore;
    bool bold;
  } colours[] = {
      {1, 0, vb::RGB(230, 240, 250), 0, false},
      {2, 0, vb::RGB(255, 255, 255), 0, false},
      {2, 14, vb::RGB(230, 230, 230), 0, false},
      {3, 15, vb::RGB(200, 200, 200), 0, false},
      {1, 4, vb::RGB(30, 0, 0), vb::RGB(255, 255, 255), true},
      {2, 4, vb::RGB(255, 255, 255), vb::RGB(0, 0, 200), true},
      {3, 4, vb::RGB(230, 240, 250), 0, false},
  };
  for (const Colour& c : colours) {
    cell(c.row, c.col);
    EXPECT_EQ(grid().CellBackColor(), c.back) << c.row << "," << c.col;
    EXPECT_EQ(grid().CellForeColor(), c.fore) << c.row << "," << c.col;
    EXPECT_EQ(grid().CellFontBold(), c.bold) << c.row << "," << c.col;
  }
}

TEST_F(LogWindow, AnEmptyLogLeavesOneEmptyRowAndABlankTitleNamesTheWholeHistory) {
  w().DispLogs("Select * from Trans", " ", 0);
  // The heading row and one blank row. The count label is therefore what tells an empty log from a
  // log of one row.
  EXPECT_EQ(grid().Rows(), 2);
  EXPECT_EQ(w().label("lblCount").Caption(), "0");
  // With nothing to select, the current row stays on the heading, which the delete button refuses.
  EXPECT_EQ(grid().Row(), 0);
  EXPECT_EQ(w().label("Label17").Caption(), "COMPLETE TRANSACTION HISTORY");
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(LogWindow, ShowsTheNewest20000RowsWithOneNotice) {
  // One row more than the limit. The numbers run from 1 to 20001, so the newest 20000 end at
  // number 2 and only transaction 1 is left out; with the heading the grid has 20001 rows.
  addLogs(20001);
  boxes.answer(ui::vbOK);
  showAll();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Notice"}));
  EXPECT_EQ(w().label("lblCount").Caption(), "20000");
  EXPECT_EQ(grid().Rows(), 20001);
  EXPECT_EQ(grid().TextMatrix(1, 0), "20001");
  EXPECT_EQ(grid().TextMatrix(20000, 0), "2");
}

TEST_F(LogWindow, AFailedReadIsReportedAndTheTitleKept) {
  // With the data file gone the read cannot succeed. The window must still come back usable, with
  // the grid visible and the title of the requested item.
  std::filesystem::remove(site.dataPath() + "/gXact.mdb");
  boxes.answer(ui::vbOK);
  w().DispLogs("Select * from Trans where xItem = 'A1'", "A1", 0);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM118 : Retrieval Error"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM118 : Retrieval Error (Tallimar)"}));
  EXPECT_EQ(w().label("lblCount").Caption(), "0");
  EXPECT_EQ(w().LogTitle(), "A1");
  EXPECT_TRUE(grid().Visible());
}

TEST_F(LogWindow, OpensWithoutAFilterAndAMonthOfDates) {
  // The clock is set before the window is first used, because the date boxes are filled from it as
  // the window opens. The half day makes it noon.
  vb::setClock([] { return vb::DateTime{vb::DateSerial(2026, 3, 15).serial + 0.5}; });
  showAll();
  // Put back before the first ASSERT, which would leave the test early and keep the false clock
  // for later tests.
  vb::setClock({});
  ui::ListBox& types = w().list("List1");
  ASSERT_EQ(types.ListCount(), 21);
  EXPECT_EQ(types.List(0), "ADDED WH");
  EXPECT_EQ(types.List(20), "EXT. ADJUSTMENT");
  for (int i = 0; i < 21; ++i) EXPECT_FALSE(types.Selected(i));
  EXPECT_TRUE(w().option("Option11").Value());
  EXPECT_FALSE(w().picture("Picture8").Enabled());
  // The range starts 31 days before today: 15 days back from 15 March is 28 February, and 16 more
  // is 12 February.
  EXPECT_EQ(w().text("Text1").Text(), "02/12/2026");
  EXPECT_EQ(w().text("Text2").Text(), "03/15/2026");
  // Any stored value but 1 opens it normal and is written back as "0".
  EXPECT_EQ(w().WindowState(), ui::vbNormal);
  // The value read is left in the shared registry state, so it has to be picked up before another
  // read replaces it.
  registry::GetRegistryValue("Software\\KelvastConsole", "TQ_TxMax");
  EXPECT_EQ(vb::CStr(registry::state().RegReadValue), "0");
}

TEST_F(LogWindow, ApplyingTheFilterSetsTheTypeListAndItsMark) {
  addLog({.date = "03/04/2026", .type = "CHECK-IN"});
  addLog({.date = "03/31/2026", .type = "TRANSFER"});
  addLog({.date = "04/01/2026", .type = "CHECK-IN"});
  showAll();
  // Both ends of the range count: the row of 03/31/2026 stays in, the one of 04/01/2026 falls out.
  w().text("Text1").setText("03/01/2026");
  w().text("Text2").setText("03/31/2026");
  std::vector<int> all(21);
  for (int i = 0; i < 21; ++i) all[i] = i;
  // Ticking all types or none means no type filter, so without dates neither shows the mark. List
  // positions count from 0: 16 is CHECK-IN and 18 is TRANSFER. A date range alone sets the mark
  // but leaves the type list empty.
  struct Case {
    bool dates;
    std::vector<int> ticked;
    bool marked;
    std::string list;
    std::vector<std::string> ids;
  } cases[] = {
      {false, all, false, "", {"3", "2", "1"}}, {false, {}, false, "", {"3", "2", "1"}},
      {false, {18}, true, "'TRANSFER'", {"2"}}, {true, {}, true, "", {"2", "1"}},
      {true, {16}, true, "'CHECK-IN'", {"1"}},
  };
  for (const Case& c : cases) {
    apply(c.dates, c.ticked);
    EXPECT_EQ(w().label("lblFiltApply").Visible(), c.marked) << c.list;
    EXPECT_EQ(column(0), c.ids) << c.list;
    // The caption is not compared when all 21 types are ticked; the call after the loop looks at
    // that list with dates switched on.
    if (c.ticked.size() != 21) {
      EXPECT_EQ(w().label("lblFilter").Caption(), c.list);
    }
    EXPECT_FALSE(w().picture("Picture4").Visible());
  }
  // With a date range, ticking everything does write out all 21 names. No type name contains a
  // comma, so splitting at commas counts them.
  apply(true, all);
  EXPECT_EQ(w().label("lblFilter").Caption().substr(0, 22), "'ADDED WH','EDITED WH'");
  EXPECT_EQ(vb::Split(w().label("lblFilter").Caption(), ",").size(), 21u);
}

TEST_F(LogWindow, DayFirstDatesFilterAndShowTheStoredDate) {
  dayFirst();
  // This row tells the two readings apart: taken day first it would be 3 April and fall outside
  // the range of 1 to 4 March.
  addLog({.date = "03/04/2026"});  // 4 March
  addLog({.date = "04/01/2026"});  // 1 April
  showAll();
  w().text("Text1").setText("01/03/2026");
  w().text("Text2").setText("04/03/2026");
  apply(true, {});
  EXPECT_EQ(column(1), (std::vector<std::string>{"04/03/2026"}));
}

TEST_F(LogWindow, AnInvalidDateKeepsThePanelOpen) {
  showAll();
  w().Command1_Click();
  w().option("Option12").setValue(true);
  w().text("Text1").setText("soon");
  boxes.answer(ui::vbOK);
  w().Command4_Click();
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].prompt, "Invalid STARTING date.");
  EXPECT_EQ(boxes.transcript()[0].title, "Invalid Value");
  // The panel stays open so that the date can be corrected, and Command3 goes on answering the Esc
  // key.
  EXPECT_TRUE(w().picture("Picture4").Visible());
  EXPECT_TRUE(w().button("Command3").Cancel());
}

TEST_F(LogWindow, HeadingDoubleClicksSortAlternatelyAndDataRowsOnlyMarkTheGrid) {
  addLog({.item = "B"});
  addLog({.item = "C"});
  addLog({.item = "A"});
  showAll();
  // A double-click on a data row sets the sorted flag but moves nothing: A, C, B is still the
  // order of transactions 3, 2, 1.
  grid().clickCell(2, 5);
  w().fire("Flx1", "DblClick");
  EXPECT_TRUE(historyState().LogGridSorted);
  EXPECT_EQ(column(5), (std::vector<std::string>{"A", "C", "B"}));
  grid().clickCell(0, 5);
  w().fire("Flx1", "DblClick");
  EXPECT_EQ(column(5), (std::vector<std::string>{"A", "B", "C"}));
  // The direction alternates from one heading double-click to the next, whichever column is hit.
  // The first sorted column 5 upwards, so this one sorts column 0 downwards, giving 3, 2, 1 and
  // not 1, 2, 3.
  grid().clickCell(0, 0);
  w().fire("Flx1", "DblClick");
  EXPECT_EQ(column(0), (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(LogWindow, DeleteAsksAndRemovesTheTransactionOfTheCurrentRow) {
  addLog({.item = "A"});
  addLog({.item = "B"});
  showAll();
  cell(0, 3);
  boxes.answer(ui::vbOK);
  w().cmdDel_Click();  // the heading row: nothing deleted, and the box says why
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].prompt, "You must select a transaction before continuing.");

  // The number comes from the row, not from the cell: row 2 holds transaction 1 although column 7
  // is current.
  cell(2, 7);  // transaction 1
  boxes.answer(ui::vbNo);
  w().cmdDel_Click();
  EXPECT_EQ(rows("gXact.mdb", "Select txID from Trans").size(), 2u);
  EXPECT_TRUE(hostLog().empty());

  boxes.answer(ui::vbYes);
  w().cmdDel_Click();
  EXPECT_EQ(boxes.transcript().back().prompt, "Are you sure you want to delete transaction ID #1?");
  EXPECT_EQ(rows("gXact.mdb", "Select xItem from Trans"), (std::vector<Row>{{"B"}}));
  EXPECT_EQ(hostLog(),
            (std::vector<std::string>{"Deleted transaction ID# 1 from transaction log. (Tallimar)"}));
  EXPECT_EQ(column(5), (std::vector<std::string>{"B"}));

  // The Delete key acts only while the button is shown.
  ui::EventArgs key;
  // Three boxes have been shown so far: the refusal, the question answered No and the one answered
  // Yes. With the button hidden the key adds none; once it is visible the key asks again and makes
  // four.
  key.KeyCode = ui::vbKeyDelete;
  cell(1, 0);
  w().fire("Flx1", "KeyDown", key);
  EXPECT_EQ(boxes.transcript().size(), 3u);
  w().button("cmdDel").setVisible(true);
  boxes.answer(ui::vbNo);
  w().fire("Flx1", "KeyDown", key);
  EXPECT_EQ(boxes.transcript().size(), 4u);
}

// Another program archives, deletes or changes the transaction after the grid was filled: the
// delete removes nothing, says so, logs no deletion and the other's work stands; the grid is
// filled again. The unchanged row beside it is deleted as before.
TEST_F(LogWindow, ADeleteLeavesATransactionAnotherProgramChangedOrRemovedSinceTheGridWasFilled) {
  // `other` plays the second program. It runs after the grid is filled and before the delete is
  // clicked, so the grid still shows the old row A.
  const struct {
    const char* name;
    std::function<void()> other;
    std::vector<Row> left;  // xItem, xCostCenter of the live log afterwards
  } cases[] = {
      {"archived", [] { ASSERT_TRUE(moveToArchive("03/15/2026", "XACT_ARCHIVE_TEST.MDB")); }, {{"B", "CC1"}}},
      {"deleted",
       [&] { site.open("gXact.mdb").Execute("Delete * from Trans where xItem = 'A'"); },
       {{"B", "CC1"}}},
      {"cost center renamed",
       [&] { site.open("gXact.mdb").Execute("Update Trans set xCostCenter = 'CC2' where xItem = 'A'"); },
       {{"A", "CC2"}, {"B", "CC1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one site, so each starts from an emptied log.
    site.open("gXact.mdb").Execute("Delete * from Trans");
    // The dates lie on either side of the archive cut-off 03/15/2026: A is older and moves to the
    // archive, B stays in the live log.
    addLog({.date = "03/14/2026", .item = "A"});
    addLog({.date = "03/16/2026", .item = "B"});
    showAll();
    w().button("cmdDel").setVisible(true);
    cell(2, 0);  // A
    c.other();
    // Boxes and host log lines pile up over the cases, so their counts are noted here and only
    // what comes after them is judged.
    const std::size_t shown = boxes.transcript().size(), logged = hostLog().size();
    boxes.answer(ui::vbYes).answer(ui::vbOK);
    testsupport::click(w().button("cmdDel"));
    const std::vector<std::string> titles = boxTitles();
    EXPECT_EQ(std::vector<std::string>(titles.begin() + static_cast<long>(shown), titles.end()),
              (std::vector<std::string>{"Delete Transaction", "Delete Failed"}));
    EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This transaction"));
    EXPECT_EQ(rows("gXact.mdb", "Select xItem, xCostCenter from Trans order by xItem"), c.left);
    EXPECT_EQ(hostLog().size(), logged);
    // A is gone in the first two cases, leaving one row. In the third it is still there under CC2,
    // so the refilled grid has two.
    EXPECT_EQ(column(5).size(), c.left.size());  // filled again from the live log

    // B was added after A and has the higher number, so it is in row 1 in every case. Its delete
    // must succeed and add the only new host log line, which shows that the refusal concerned A
    // alone.
    cell(1, 0);  // B, newest first, as stored
    boxes.answer(ui::vbYes);
    testsupport::click(w().button("cmdDel"));
    EXPECT_TRUE(rows("gXact.mdb", "Select xItem from Trans where xItem = 'B'").empty());
    EXPECT_EQ(hostLog().size(), logged + 1);
  }
}

TEST_F(LogWindow, AFailedDeleteIsReportedAndNotLoggedAsDone) {
  addLog({.item = "A"});
  showAll();
  cell(1, 7);
  // The grid keeps showing the row while its table no longer exists, so the delete fails only
  // after the question has been answered Yes.
  site.open("gXact.mdb").Execute("Drop table Trans");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  w().cmdDel_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Delete Transaction", "VM188 : Update Failed"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM188 : Could not delete transaction (Tallimar)"}));
}

TEST_F(LogWindow, ResetEmptiesTheLiveLogEvenInAFilteredItemView) {
  // Item B is not in the view that is reset, yet it must go as well: the reset covers the whole
  // table and not just the rows shown.
  addLog({.item = "A"});
  addLog({.item = "B"});
  w().DispLogs("Select * from Trans where xItem = 'A'", "A", 0);
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  w().cmdReset_Click();
  EXPECT_TRUE(rows("gXact.mdb", "Select txID from Trans").empty());
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Reset Transaction Log", "Reset Log"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"Reset transaction log. (Tallimar)"}));
  EXPECT_EQ(w().label("lblCount").Caption(), "0");
}

TEST_F(LogWindow, ExportWritesTheGridWithTextsAndNumbers) {
  addLog({.qty = "5", .custNotes = "two\r\nlines"});
  showAll();
  w().Command12_Click();
  std::string path;
  // Opening the finished workbook is recorded in the transcript as an entry of kind ShellOpen,
  // with the path as its prompt.
  for (const ui::ShownBox& b : boxes.transcript())
    if (b.kind == "ShellOpen") path = b.prompt;
  ASSERT_FALSE(path.empty());
  const workbook::Workbook book = workbook::read(path);
  EXPECT_EQ(book.displayText(1, 1), "TxID");
  EXPECT_EQ(book.displayText(1, 19), "Comments");
  // Workbook rows and columns count from 1, so grid column 1 is sheet column 2. The date is kept
  // as text, so a spreadsheet program shows it as the grid does, while the quantity in column 11
  // is a true number.
  EXPECT_EQ(book.cell(2, 2)->kind, workbook::Cell::Kind::Text);
  EXPECT_EQ(book.displayText(2, 2), "03/15/2026");
  EXPECT_EQ(book.cell(2, 11)->kind, workbook::Cell::Kind::Number);
  // The line break inside the comment becomes a single space, which keeps the text on one line of
  // the cell.
  EXPECT_EQ(book.displayText(2, 19), "two lines");
  EXPECT_FALSE(w().label("label2").Visible());
  EXPECT_TRUE(grid().Visible());
}

class GermanDesktopLogWindow : public LogWindow {
 protected:
  // Built after the base fixture and torn down before it, so the site is set up before the desktop
  // changes, and the windows are destroyed after it has been put back.
  testsupport::GermanDesktop desktop;
};

// On a German desktop the log's workbook holds its quantities, costs and column widths with a
// point, as under any other locale: a spreadsheet program reads 22.40 and 4.5, never 22 and 4.
TEST_F(GermanDesktopLogWindow, TheExportWritesNumbersAndWidthsWithAPoint) {
  dayFirst();
  addLog({.qty = "4.5", .cost = "22.40"});
  showAll();
  w().Show();
  testsupport::click(w().button("Command12"));
  std::string path;
  for (const ui::ShownBox& b : boxes.transcript())
    if (b.kind == "ShellOpen") path = b.prompt;
  ASSERT_FALSE(path.empty());
  const std::vector<std::string> numbers = testsupport::sheetNumbers(path);
  int fractions = 0;
  // A comma in any number fails the test. The count must exceed 19, so the column widths alone are
  // not enough and a figure from the row must have a fraction too.
  for (const std::string& n : numbers) {
    EXPECT_EQ(n.find(','), std::string::npos) << n;
    fractions += n.find('.') != std::string::npos;
  }
  EXPECT_GT(fractions, 19) << "the widths of 19 columns, 22.4 and 4.5";
  // The cost 22.40 is stored as a number, so its last zero is gone here.
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "22.4"), numbers.end());
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "4.5"), numbers.end());
  const workbook::Workbook book = workbook::read(path);
  EXPECT_EQ(book.displayText(2, 11), "4.5");
}

TEST_F(LogWindow, TheCalendarsFollowTheCalendarModeAndReportAFailingLibrary) {
  showAll();
  std::vector<int> styles;
  // The hook notes the style before it decides, so the size is already 2 in the second call, which
  // returns no date as a cancelled calendar does.
  hostlib::setCalendarHook([&](vb::DateTime, int style) -> std::optional<vb::DateTime> {
    styles.push_back(style);
    if (styles.size() == 2) return std::nullopt;
    return vb::DateSerial(2026, 2, 1);
  });
  host::ctx().CalendarMode = 1;
  w().Command7_Click();
  EXPECT_EQ(w().text("Text1").Text(), "02/01/2026");
  host::ctx().CalendarMode = 0;
  w().Command8_Click();  // cancelled
  // Calendar mode 1 asks for style 3 and mode 0 for style 2. The cancelled second call leaves its
  // date box as it was.
  EXPECT_EQ(styles, (std::vector<int>{3, 2}));
  EXPECT_NE(w().text("Text2").Text(), "02/01/2026");

  // Now the library call itself fails. The handler has to turn the exception into one box and one
  // host log line, not let it escape.
  hostlib::setCalendarHook([](vb::DateTime, int) -> std::optional<vb::DateTime> {
    throw hostlib::Error(hostlib::InvalidCall, "broken");
  });
  boxes.answer(ui::vbOK);
  w().Command8_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM209 : DLL Call Failure"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM263 : DLL Call Failure (Tallimar)"}));
}

// The log's figures on each desktop: the grid and the on-hand chart show them as the desktop writes
// them, a sort by a figure's column orders by value, and the chart draws the stored totals.
class EveryDesktopLog : public LogWindow {};

TEST_F(EveryDesktopLog, FiguresShowAsTheDesktopWritesThemAndSortByValue) {
  // Each desktop other than the English one is expected to write a decimal comma.
  const bool comma = testsupport::runningDesktop() != testsupport::Desktop::English;
  addLog({.qty = "10.5", .prev = "5.125", .next = "6.375", .cost = "1.125", .total = "6.375"});
  addLog({.qty = "9.875", .cost = "13.035", .total = "16.25"});
  addLog({.qty = "1037.125", .cost = "0.5", .total = "1053.375"});
  addLog({.qty = "2", .cost = "2", .total = "1055.375"});
  w().DispLogs("Select * from Trans where xItem = 'A1'", "A1", 0);
  w().Show();
  // ShownMatrix gives the text as drawn and TextMatrix the text as held, which keeps its point on
  // every desktop. Row 4 is the oldest transaction, the first one added.
  EXPECT_EQ(grid().ShownMatrix(4, 11) + " / " + grid().ShownMatrix(4, 12),
            comma ? "5,125 / 6,375" : "5.125 / 6.375");
  EXPECT_EQ(grid().TextMatrix(4, 11), "5.125");
  EXPECT_EQ(grid().ShownMatrix(3, 13), comma ? "13,035" : "13.035");
  // A double-click on the quantity's heading sorts the rows by the quantity's value.
  grid().clickCell(0, 10);
  w().fire("Flx1", "DblClick");
  // Sorted as text, 1037.125 and 10.5 would come before 2.0; this order is possible only by value.
  EXPECT_EQ(column(10), (std::vector<std::string>{"2.0", "9.875", "10.5", "1037.125"}));
  EXPECT_EQ(grid().ShownMatrix(4, 10), comma ? "1037,125" : "1037.125");
  grid().clickCell(0, 10);
  w().fire("Flx1", "DblClick");
  EXPECT_EQ(column(10), (std::vector<std::string>{"1037.125", "10.5", "9.875", "2.0"}));

  // The chart draws the stored totals, and writes its values as the desktop does.
  w().DispLogs("Select * from Trans where xItem = 'A1'", "A1", 0);
  std::vector<double> drawn;
  QChar mark;
  // The handler is registered before the click because the chart window is modal: it runs while
  // the click is under way, and its Unload lets the click return.
  modals.on("frmOHQChart", [&](ui::Form& f) {
    ui::Chart& c = f.chart("m1");
    for (int p = 1; p <= c.RowCount(); ++p) drawn.push_back(c.Data(p, 1));
    c.rebuild();
    const QChart* chart = static_cast<QChartView*>(c.widget())->chart();
    // The second character of 6.375 is the decimal sign. If the chart does not localize its
    // numbers, `mark` stays a null character and the comparison below fails.
    if (chart->localizeNumbers()) mark = chart->locale().toString(6.375).at(1);
    f.Unload();
  });
  w().Command10_Click();
  // Oldest first, the reverse of the grid, and with the full stored value of each total.
  EXPECT_EQ(drawn, (std::vector<double>{6.375, 16.25, 1053.375, 1055.375}));
  EXPECT_EQ(mark, comma ? u',' : u'.');
}

}  // namespace
