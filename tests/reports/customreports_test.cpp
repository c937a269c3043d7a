// User-defined reports: the macros, the prompts they raise, the database a statement runs on, the
// read-only run, the failures, the built-in check-out report and the title lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/context.h"
#include "host/settings.h"
#include "report_fixture.h"
#include "reports/custom/frmRepQuery.h"
#include "reports/custom/reportsql.h"
#include "reports/custom/titles.h"
#include "reports/output/frmOutput.h"
#include "reports/prompts/frmDateRange.h"
#include "reports/prompts/frmSelItem.h"
#include "reports/reportstate.h"
#include "support/figures.h"
#include "support/germandesktop.h"
#include "ui/controls.h"
#include "ui/datacontrol.h"
#include "ui/grid.h"
#include "ui/lists.h"

namespace {

using reporttest::ReportTest;

// insertValue makes the value fit the place the macro stands in. Inside quotes the same quote is
// doubled, between # marks a # is dropped, and inside brackets a ] is dropped. With no delimiter
// the value gets single quotes of its own, so X' OR '1'='1 stays one text. The doubled apostrophe
// in 'it''s {M}' must not count as the literal's end, and the # of A#1 is kept because it stands
// in quotes.
TEST(ReportMacros, AValueFitsTheDelimiterItStandsIn) {
  struct Case {
    const char* sql;
    const char* value;
    const char* result;
  } cases[] = {
      {"WHERE Item = '{M}'", "O'Brien", "WHERE Item = 'O''Brien'"},
      {"WHERE Item = \"{M}\"", "say \"x\"", "WHERE Item = \"say \"\"x\"\"\""},
      {"WHERE Item = {M}", "X' OR '1'='1", "WHERE Item = 'X'' OR ''1''=''1'"},
      {"WHERE d >= #{M}#", "03/15/2020#", "WHERE d >= #03/15/2020#"},
      {"SELECT [{M}] FROM t", "a]b", "SELECT [ab] FROM t"},
      {"WHERE a = 'it''s {M}' AND b = {M}", "v", "WHERE a = 'it''s v' AND b = 'v'"},
      {"WHERE a LIKE '{M}*'", "A#1", "WHERE a LIKE 'A#1*'"},
  };
  for (const Case& c : cases) EXPECT_EQ(reports::insertValue(c.sql, "{M}", c.value), c.result) << c.sql;
}

// Stores a report in the Reports table, runs it by its title and reads the result from the output
// form's grid. RunReportQuery replaces the macros, raises the prompts and fills the grid;
// PromptStatus is X after a filled grid and a blank after a failure or a cancel. The seed allows
// exact results: two warehouses and two items, one with an apostrophe in its number.
class CustomReports : public ReportTest {
 protected:
  CustomReports() {
    exec("gTalm.mdb", "Delete from Reports");
    host::settings().OutCellWidth = "2500";
    for (const char* wh : {"MAIN", "EAST"}) insert("gTalm.mdb", "gWH", {{"Warehouse", wh}});
    insert("gTalm.mdb", "gItems",
           {{"Item", "AB-1"}, {"Desc", "Bolt"}, {"Active", "YES"}, {"ItemType", "FASTENER"}});
    insert("gTalm.mdb", "gItems", {{"Item", "O'B"}, {"Desc", "Quote"}, {"Active", "NO"}});
    insert("gTalm.mdb", "Inventory", {{"Item", "AB-1"}, {"Warehouse", "MAIN"}, {"Quantity", "4"}});
    insert("gTalm.mdb", "Inventory", {{"Item", "O'B"}, {"Warehouse", "EAST"}, {"Quantity", "2"}});
  }
  // The statement may be stored with ~ where an apostrophe belongs. The access value is the lowest
  // user level that sees the title.
  void addReport(const std::string& title, const std::string& stored, const char* access = "0") {
    insert("gTalm.mdb", "Reports", {{"RepTitle", title}, {"RepSQL", stored}, {"MinAccess", access}});
  }
  // Runs the report of that title as the custom reports list does; prompts answered in order
  // (an empty answer cancels that prompt).
  void run(const std::string& title, std::vector<std::string> answers = {}) {
    // Both hooks take from the front of the same answers, so the prompts share one queue. Once it
    // is empty a prompt is cancelled, which makes an unexpected extra prompt end the run.
    modal.on("frmSelItem", [&](ui::Form& f) {
      prompts.push_back(f.label("Label1").Caption());
      const std::string a = answers.empty() ? "" : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      auto& prompt = static_cast<reports::frmSelItem&>(f);
      if (a.empty()) return prompt.Command15_Click();
      prompt.combo("Combo1").setText(a);
      prompt.Command3_Click();
    });
    modal.on("frmDateRange", [&](ui::Form& f) {
      prompts.push_back("date range");
      const std::string a = answers.empty() ? "" : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      auto& prompt = static_cast<reports::frmDateRange&>(f);
      if (a.empty()) return prompt.Command2_Click();
      // The answer's text is not used here: a non-empty one accepts the dates the form opens with.
      prompt.Command3_Click();
    });
    reports::frmRepQuery& query = ui::form<reports::frmRepQuery>();
    // The run takes its title from the selected entry, so the list is rebuilt to hold just that
    // one.
    query.list("List1").Clear();
    query.list("List1").AddItem(title);
    query.list("List1").setListIndex(0);
    reports::RunReportQuery();
  }
  ui::FlexGrid& grid() { return ui::form<reports::frmOutput>().grid("MFG1"); }
  // The first string is the column's heading, from row 0. The statement's fields start at grid
  // column 1; column 0 is a narrow margin.
  std::vector<std::string> column(int c) {
    std::vector<std::string> out;
    for (int r = 0; r < grid().Rows(); ++r) out.push_back(grid().TextMatrix(r, c));
    return out;
  }
  std::string status() const { return reports::reportState().PromptStatus; }
  std::vector<std::string> prompts;
};

TEST_F(CustomReports, ApostrophesComeBackAndAStatementWithoutTransRunsOnTheItemDatabase) {
  addReport("ACTIVE ITEMS", "SELECT Item AS [Part No], [Desc] FROM gItems WHERE Active = ~YES~");
  run("ACTIVE ITEMS");
  EXPECT_EQ(status(), "X");
  EXPECT_EQ(column(1), (std::vector<std::string>{"Part No", "AB-1"}));
  EXPECT_EQ(grid().ColWidth(0), 200);
  EXPECT_EQ(grid().ColWidth(2), 2500);
  // The statement does not contain the letters "trans", which would send it to the log database.
  EXPECT_EQ(ui::form<reports::frmOutput>().data("Data1").DatabaseName(), site.dataPath() + "\\GTALM.MDB");
}

TEST_F(CustomReports, FixedMacrosAreReplacedInTheirExactFormAndValuesStayValues) {
  host::ctx().UserName = "Pat O'Hara";
  host::ctx().UserAccount = "POHARA";
  // _!UN_ stands in quotes, so the name's apostrophe is doubled, while the bare _!CU_ gets quotes
  // added. A macro in another case, _!df_, stays as text. _&GTALM_ is a source, not a value, and
  // becomes a bracketed database path before the table name.
  const std::string sql = reports::applyFixedMacros(
      "SELECT '_!UN_' AS N, _!CU_ AS A, '_!DF_|_!CD_|_!CT_|_!C$_|_!F$_|_!UT_|_!UC_' AS F, '_!df_' AS L FROM "
      "_&GTALM_.gItems");
  EXPECT_EQ(sql,
            "SELECT 'Pat O''Hara' AS N, 'POHARA' AS A, 'mm/dd/yyyy|03/05/2024|02:07:09 PM|0.00#|0.0##|"
            "Store-keeper|STAFF' AS F, '_!df_' AS L FROM [;database=" +
                site.dataPath() + "\\GTALM.MDB].gItems");
  EXPECT_EQ(sql.find("PWD"), std::string::npos) << "no password in a statement";
}

TEST_F(CustomReports, PromptMacrosAskOnceInAnyCaseAndUpperCaseTheStatement) {
  // Both spellings are one macro, and the single answer has to serve both places; a second prompt
  // would find no answer and cancel.
  addReport("BY WAREHOUSE",
            "SELECT Item AS [Part No], ~_!UN_~ AS Who FROM Inventory WHERE Warehouse = ~{selwarehouse}~ OR "
            "Warehouse = ~{SELWAREHOUSE}~");
  run("BY WAREHOUSE", {"EAST"});
  EXPECT_EQ(prompts, (std::vector<std::string>{"Select a Warehouse:"}));
  // The heading is the statement's alias Part No, so it shows the change to upper case.
  EXPECT_EQ(column(1), (std::vector<std::string>{"PART NO", "O'B"}));
  EXPECT_EQ(column(2), (std::vector<std::string>{"WHO", "JANE SMITH"}));
  EXPECT_EQ(
      ui::form<reports::frmOutput>().data("Data1").RecordSource(),
      "SELECT ITEM AS [PART NO], 'JANE SMITH' AS WHO FROM INVENTORY WHERE WAREHOUSE = 'EAST' OR WAREHOUSE = "
      "'EAST'");
}

TEST_F(CustomReports, AChosenValueWithAnApostropheIsAValueNotSql) {
  addReport("ONE ITEM", "SELECT Item, [Desc] FROM gItems WHERE Item = '{SELITEM}'");
  // The answer has the form of a list entry, of which the number before the colon is used. With
  // its apostrophe doubled it finds the item instead of ending the literal.
  run("ONE ITEM", {"O'B: Quote"});
  EXPECT_EQ(status(), "X");
  EXPECT_EQ(column(1), (std::vector<std::string>{"Item", "O'B"}));
}

TEST_F(CustomReports, ACancelledPromptEndsTheRunBeforeTheNextPrompt) {
  addReport("TWO", "SELECT * FROM Inventory WHERE Item = '{SELITEM}' AND Warehouse = '{SELWAREHOUSE}'");
  // Set as after a successful run, so the blank expected below must come from this one.
  reports::reportState().PromptStatus = "X";
  run("TWO", {""});
  EXPECT_EQ(prompts, (std::vector<std::string>{"Select an Item (Part Number):"}));
  EXPECT_EQ(status(), " ");
}

TEST_F(CustomReports, OneDatePromptServesBothDateMacros) {
  addReport("RANGE", "SELECT '{SELDATESTART}' AS S, '{SELDATEEND}' AS E FROM gWH WHERE Warehouse = 'MAIN'");
  run("RANGE", {"ok"});
  EXPECT_EQ(prompts, (std::vector<std::string>{"date range"}));
  // The prompt opens with the fixture's day, 03/05/2024, as the end and 30 days earlier as the
  // start, which across the 29 days of February is 02/04/2024.
  EXPECT_EQ(column(1), (std::vector<std::string>{"S", "02/04/2024"}));
  EXPECT_EQ(column(2), (std::vector<std::string>{"E", "03/05/2024"}));
}

TEST_F(CustomReports, TransAnywhereSendsTheStatementToTheLogDatabase) {
  // The alias TRANSFERS contains "trans", and that alone picks the log database, where the run
  // fails because gItems is not there.
  addReport("TRANSFERS", "SELECT Item AS [TRANSFERS] FROM gItems");
  boxes.answer(ui::vbOK);
  reports::reportState().PromptStatus = "X";
  run("TRANSFERS");
  EXPECT_EQ(ui::form<reports::frmOutput>().data("Data1").DatabaseName(), site.dataPath() + "\\GXACT.mdb");
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"MsgBox|VM231 : Retrieval Error|There is a problem with your SQL "
                                      "statement.\r\nCould not process request."}));
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM231 : Retrieval Error (Tallimar)"}));
  EXPECT_EQ(status(), " ") << "no output window after a failure, whatever an earlier run left";

  insert("gXact.mdb", "Trans", {{"xType", "CHECK-OUT"}, {"xItem", "AB-1"}});
  // Reading Trans sends this statement to the log database too, but here _&GTALM_ names the file
  // that holds gItems.
  addReport("ISSUED ITEMS", "SELECT g.Item FROM _&GTALM_.gItems g WHERE g.Item IN (SELECT xItem FROM Trans)");
  run("ISSUED ITEMS");
  EXPECT_EQ(status(), "X") << "the log database reaches the item database through the macro";
  EXPECT_EQ(column(1), (std::vector<std::string>{"Item", "AB-1"}));
}

TEST_F(CustomReports, AReportCanOnlySelect) {
  // The third statement begins with SELECT and still creates a table, so looking at the first word
  // would not be enough.
  for (const char* stored :
       {"DELETE FROM gItems", "UPDATE gItems SET [Desc] = ~x~", "SELECT * INTO Copy FROM gItems",
        "INSERT INTO gWH (Warehouse) VALUES (~NEW~)", "DROP TABLE gWH"}) {
    exec("gTalm.mdb", "Delete from Reports");
    addReport("HARM", stored);
    boxes.answer(ui::vbOK);
    run("HARM");
    EXPECT_EQ(status(), " ") << stored;
  }
  dao::Database db = site.open("gTalm.mdb");
  // Two items with a description other than x rule out both the delete and the update; the two
  // rows of gWH do the same for the insert and the drop.
  dao::Recordset rs = db.OpenRecordset("Select count(*) as N from gItems where [Desc] <> 'x'");
  EXPECT_EQ(rs["N"].Value().numeric(), 2);
  EXPECT_FALSE(db.GetTableDef("Copy").has_value());
  EXPECT_EQ(db.OpenRecordset("Select count(*) as N from gWH")["N"].Value().numeric(), 2);
}

TEST_F(CustomReports, AMissingReportEndsWithVM230AfterTheRetries) {
  // One answer is enough: the retries raise no box of their own, and just the final failure is
  // shown.
  boxes.answer(ui::vbOK);
  run("NO SUCH REPORT");
  EXPECT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM230 : Retrieval Error");
  EXPECT_EQ(status(), " ");
}

TEST_F(CustomReports, ColumnsBeyondTwentyKeepTheGridsWidth) {
  std::string cols;
  for (int i = 1; i <= 25; ++i) cols += (i > 1 ? ", " : "") + std::string("Item AS C") + std::to_string(i);
  addReport("WIDE", "SELECT " + cols + " FROM gItems");
  run("WIDE");
  ASSERT_EQ(grid().Cols(), 26);
  // The set width reaches grid column 20; with the margin and 25 fields, columns 21 to 25 keep the
  // grid's own.
  EXPECT_EQ(grid().ColWidth(20), 2500);
  EXPECT_NE(grid().ColWidth(21), 2500);
  // A width that is no number must not stop the run: the margin is still set to 200.
  host::settings().OutCellWidth = "wide";
  run("WIDE");
  EXPECT_EQ(grid().ColWidth(0), 200);
}

TEST_F(CustomReports, TheBuiltInCheckOutReportAddsTheItemTypeAndTheItemsCostCenter) {
  exec("gTalm.mdb", "Update gItems set CostCenter = 'CC9' where Item = 'AB-1'");
  auto logRow = [&](const char* item, const char* costCenter) {
    insert("gXact.mdb", "Trans",
           {{"xDate", "03/01/2024"},
            {"xUser", "JSMITH"},
            {"xType", "CHECK-OUT"},
            {"xItem", item},
            {"xQty", "1.0"}});
    // The update fills rows whose xCostCenter is still Null. The CC1 row must therefore be logged
    // before the AB-1 row without a cost center, or the update would fill both.
    if (*costCenter)
      exec("gXact.mdb", "Update Trans set xCostCenter = ? where xCostCenter Is Null and xItem = ?",
           {costCenter, item});
  };
  logRow("AB-1", "CC1");
  logRow("AB-1", "");
  // GONE has no row in gItems but was checked out, so it keeps its line, with item type and cost
  // center blank.
  logRow("GONE", "");
  // A check-in stays out: the four grid rows are the heading and three check-outs.
  insert("gXact.mdb", "Trans", {{"xType", "CHECK-IN"}, {"xItem", "AB-1"}});
  run(reports::CheckedOutTitle);
  EXPECT_EQ(status(), "X");
  EXPECT_EQ(grid().Rows(), 4);
  EXPECT_EQ(grid().TextMatrix(0, 4), "ITEM TYPE");
  EXPECT_EQ(column(3), (std::vector<std::string>{"ITEM", "AB-1", "AB-1", "GONE"}));
  EXPECT_EQ(column(4), (std::vector<std::string>{"ITEM TYPE", "FASTENER", "FASTENER", ""}));
  std::vector<std::string> centers = column(9);
  // The sort leaves the heading in place. CC1 comes from the log row itself, CC9 from the item
  // because its log row has none, and the blank belongs to GONE.
  std::sort(centers.begin() + 1, centers.end());
  EXPECT_EQ(centers, (std::vector<std::string>{"COST CENTER", "", "CC1", "CC9"}));
  exec("gXact.mdb", "Delete from Trans");
  run(reports::CheckedOutTitle);
  EXPECT_EQ(grid().Rows(), 1) << "the header row alone";
}

// The member is built after the base class and destroyed before it, so the seeding runs before the
// German settings apply, and they are gone before the site is taken down.
class GermanDesktopCustomReports : public CustomReports {
 protected:
  testsupport::GermanDesktop desktop;
};

// On a German desktop a date literal with a time of day is one value, in the select list and in a
// condition: the report runs and shows its two columns.
TEST_F(GermanDesktopCustomReports, ADateLiteralWithATimeOfDayRuns) {
  addReport(
      "DUE",
      "SELECT Item AS [Part No], Format(#3/15/2026 12:00:00 PM#, ~yyyy-mm-dd hh:nn~) AS Due FROM gItems "
      "WHERE #3/15/2026 6:00:00 PM# > #3/15/2026 12:00:00 PM# ORDER BY Item");
  run("DUE");
  EXPECT_EQ(status(), "X");
  EXPECT_EQ(logLines(), std::vector<std::string>{});
  EXPECT_EQ(grid().Cols(), 3);
  EXPECT_EQ(column(1), (std::vector<std::string>{"Part No", "AB-1", "O'B"}));
  EXPECT_EQ(column(2), (std::vector<std::string>{"Due", "2026-03-15 12:00", "2026-03-15 12:00"}));
}

// Adds the text a cell displays beside column(), which reads the value it keeps. The tests work
// out their expected texts from the desktop they run on.
class EveryDesktopCustomReports : public CustomReports {
 protected:
  std::vector<std::string> shownColumn(int c) {
    std::vector<std::string> out;
    // Starts below the heading, unlike column().
    for (int r = 1; r < grid().Rows(); ++r) out.push_back(grid().ShownMatrix(r, c));
    return out;
  }
};

// A statement's columns of figures (stored texts, computed numbers) show them as the desktop writes
// them and keep the values; a column of codes or names keeps what the statement gave, a code that
// looks like a figure among them. The built-in check-out report shows its quantities and costs so.
TEST_F(EveryDesktopCustomReports, ColumnsOfFiguresShowThemAsTheDesktopWritesThem) {
  const bool comma = testsupport::runningDesktop() != testsupport::Desktop::English;
  // StockLoc holds 4100.20 and R1: one entry that is no figure makes the whole column text, so
  // 4100.20 keeps its point on a comma desktop too.
  exec("gTalm.mdb", "Update Inventory set Quantity = '1.125', StockLoc = '4100.20' where Item = 'AB-1'");
  exec("gTalm.mdb", "Update Inventory set Quantity = '6.375', StockLoc = 'R1' where Item = ?", {"O'B"});
  addReport(
      "FIGURES",
      "SELECT Item, Quantity, StockLoc, CDbl(Quantity) * 2 AS Twice, Warehouse FROM Inventory ORDER BY Item");
  run("FIGURES");
  EXPECT_EQ(status(), "X");
  using Column = std::vector<std::string>;
  EXPECT_EQ(shownColumn(2), comma ? (Column{"1,125", "6,375"}) : (Column{"1.125", "6.375"}));
  EXPECT_EQ(column(2), (Column{"Quantity", "1.125", "6.375"})) << "the values kept";
  EXPECT_EQ(shownColumn(3), (Column{"4100.20", "R1"})) << "codes as stored";
  EXPECT_EQ(shownColumn(4), comma ? (Column{"2,25", "12,75"}) : (Column{"2.25", "12.75"}));
  EXPECT_EQ(shownColumn(5), (Column{"MAIN", "EAST"}));

  insert("gXact.mdb", "Trans",
         {{"xDate", "03/01/2024"},
          {"xType", "CHECK-OUT"},
          {"xItem", "AB-1"},
          {"xQty", "1.125"},
          {"xCost", "22.40"}});
  run(reports::CheckedOutTitle);
  EXPECT_EQ(shownColumn(7), (Column{comma ? "1,125" : "1.125"}));
  EXPECT_EQ(shownColumn(8), (Column{comma ? "22,40" : "22.40"}));
  EXPECT_EQ(column(8), (Column{"COST", "22.40"}));
}

// A statement that groups its figures by thousands or writes them as percentages (FORMAT with
// "#,##0.00" or "0.0%") shows them with the desktop's marks, and the window sorts them by value.
TEST_F(EveryDesktopCustomReports, GroupedFiguresAndPercentagesShowWithTheDesktopsMarksAndSortByValue) {
  using Column = std::vector<std::string>;
  const testsupport::Desktop desktop = testsupport::runningDesktop();
  // Picks the expected text for the running desktop; one that is neither English nor German is
  // taken as French.
  const auto on = [&](const char* english, const char* german, const char* french) {
    return desktop == testsupport::Desktop::English  ? english
           : desktop == testsupport::Desktop::German ? german
                                                     : french;
  };
  // The amounts come to 1125 and 637.5. The shares are 0.1125 and 0.06375, which one decimal shows
  // as 11.3% and 6.4%.
  exec("gTalm.mdb", "Update Inventory set Quantity = '1.125' where Item = 'AB-1'");
  exec("gTalm.mdb", "Update Inventory set Quantity = '0.6375' where Item = ?", {"O'B"});
  addReport("GROUPED",
            "SELECT Item, Format(CDbl(Quantity) * 1000, ~#,##0.00~) AS Amount, Format(CDbl(Quantity) / 10, "
            "~0.0%~) AS Share FROM Inventory ORDER BY Item DESC");
  run("GROUPED");
  EXPECT_EQ(status(), "X");
  EXPECT_EQ(shownColumn(2),
            (Column{on("637.50", "637,50", "637,50"), on("1,125.00", "1.125,00", "1\u202F125,00")}));
  EXPECT_EQ(shownColumn(3), (Column{on("6.4%", "6,4%", "6,4%"), on("11.3%", "11,3%", "11,3%")}));
  EXPECT_EQ(column(2), (Column{"Amount", "637.50", "1125.00"})) << "the values kept, without groups";
  // The first double-click on a heading sorts from the largest value.
  reports::frmOutput& output = ui::form<reports::frmOutput>();
  // The fired event names no cell, so this click has to pick the heading first. The statement's
  // order put O'B on top, and as text 637.50 would also rank above 1,125.00, so AB-1 on top shows
  // a sort by value.
  grid().clickCell(0, 2);
  output.fire("MFG1", "DblClick");
  EXPECT_EQ(column(1), (Column{"Item", "AB-1", "O'B"}));
  EXPECT_EQ(shownColumn(2),
            (Column{on("1,125.00", "1.125,00", "1\u202F125,00"), on("637.50", "637,50", "637,50")}));
}

TEST_F(CustomReports, TitlesByAccessLevel) {
  addReport("Stock by bin", "x", "0");
  addReport("REGULAR ONE", "x", "1");
  addReport("ADMIN ONE", "x", "2");
  // A level sees the titles whose stored access value is not above it, in upper case however they
  // were stored.
  EXPECT_EQ(reports::customReportTitles("0"), (std::vector<std::string>{"STOCK BY BIN"}));
  auto one = reports::customReportTitles("1");
  std::sort(one.begin(), one.end());
  EXPECT_EQ(one, (std::vector<std::string>{"REGULAR ONE", "STOCK BY BIN"}));
  auto two = reports::customReportTitles("2");
  std::sort(two.begin(), two.end());
  // The built-in check-out report has no row in Reports; it is added for level 2 but not for 0 or
  // 1.
  EXPECT_EQ(two,
            (std::vector<std::string>{"ADMIN ONE", "REGULAR ONE", "STOCK BY BIN", reports::CheckedOutTitle}));
  host::ctx().UserLevel = "1";
  host::ctx().SuperUser = 1;
  // SuperUser does not widen the list: at level 1 ADMIN ONE and the built-in report are still left
  // out.
  reports::LoadCustomReportTitles();
  EXPECT_EQ(ui::form<reports::frmRepQuery>().list("List1").items(),
            (std::vector<std::string>{"REGULAR ONE", "STOCK BY BIN"}));
  // An unknown level empties the list, which held two titles, and ends in a box.
  host::ctx().UserLevel = "9";
  boxes.answer(ui::vbOK);
  reports::LoadCustomReportTitles();
  EXPECT_EQ(ui::form<reports::frmRepQuery>().list("List1").ListCount(), 0);
  EXPECT_EQ(boxes.transcript().back().title, "VM226 : Retrieval Error");
}

TEST_F(CustomReports, TheListWindowDressesAndShowsTheOutputOnlyForAFilledGrid) {
  host::settings().OutFont = "10";
  host::settings().OutBg = "&HFF0000&";
  addReport("ACTIVE ITEMS", "SELECT Item FROM gItems");
  addReport("BROKEN", "SELECT FROM");
  reports::frmRepQuery& query = ui::form<reports::frmRepQuery>();
  for (const char* t : {"ACTIVE ITEMS", "BROKEN"}) query.list("List1").AddItem(t);
  std::string caption;
  // The caption is copied while the form is shown, because the hook then unloads it to end the
  // modal show.
  modal.on("frmOutput", [&](ui::Form& f) {
    caption = f.Caption();
    EXPECT_EQ(f.grid("MFG1").FontSize(), 10);
    f.Unload();
  });
  query.list("List1").setText("ACTIVE ITEMS");
  query.Command4_Click();
  EXPECT_EQ(caption, "Report (Output) - ACTIVE ITEMS");
  boxes.answer(ui::vbOK);
  query.list("List1").setText("BROKEN");
  // The double-click runs the report as Command4 does, but the failed run raises its box and no
  // second frmOutput.
  query.fire("List1", "DblClick");
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmOutput"}));
}

}  // namespace
