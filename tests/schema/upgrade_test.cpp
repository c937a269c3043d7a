// The dispatcher and the steps as a whole: from a new installation, or from files left at any
// marker, to the current layout.
#include "schema/upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/context.h"
#include "schema/checks.h"
#include "schema/sqltexts.h"
#include "schema/tables.h"
#include "support/site.h"
#include "vb/dates.h"

using schematest::column;
using schematest::countHooks;
using schematest::expectCurrentLayout;
using testsupport::TempSite;

namespace {

class UpgradeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    schema::resetUpgradeHooks();
    vb::setClock({});
    host::ctx().MonthFirst = true;
  }
};

TEST_F(UpgradeTest, NewInstallationIsBroughtToTheCurrentLayoutStepByStep) {
  TempSite site(TempSite::Layout::FirstInstallation);
  auto& n = countHooks();
  // Each settings reload sees exactly one more marker: the steps run one at a time, in order.
  std::vector<std::string> applied;
  schema::upgradeHooks().LoadSettings = [&] {
    ++n.loads;
    dao::Database ctrl = site.open("gCtrl.mdb");
    for (auto& key : column(ctrl, "Select Variable from eKeys where [Value] = 'YES'"))
      if (std::find(applied.begin(), applied.end(), key) == applied.end()) applied.push_back(key);
    EXPECT_EQ(applied.size(), static_cast<size_t>(n.loads));
  };
  schematest::upgradeWithoutReport();

  std::vector<std::string> order;
  for (auto& s : schema::upgradeSteps()) order.push_back(s.Key);
  EXPECT_EQ(applied, order);
  EXPECT_EQ(n.shown, 15);
  EXPECT_EQ(n.hidden, 15);
  EXPECT_EQ(n.ccOff, 1);
  expectCurrentLayout(site);

  // The next start finds every marker: no banner, no step, no reload.
  auto& again = countHooks();
  schematest::upgradeWithoutReport();
  EXPECT_EQ(again.shown + again.loads, 0);
}

TEST_F(UpgradeTest, TheItemsBySupplierReportSumsTheLotsExactly) {
  TempSite site(TempSite::Layout::FirstInstallation);
  schematest::upgradeWithoutReport();
  dao::Database items = site.open("gTalm.mdb");
  for (const char* qty : {"2.5", "1.25"})
    items.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, Cost) values ('P-1', 'W', 'S', ?, '1')",
        {qty});
  const auto sql =
      column(items, "Select RepSQL from Reports where RepTitle = 'ITEMS BY MANUFACTURER/VENDOR'");
  ASSERT_EQ(sql.size(), 1u);
  dao::Recordset rs = items.OpenRecordset(sql[0]);
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs["QUANTITY"].Value(), vb::Variant("3.75"));  // not 2 + 1 of the rounded lots
}

// An installed site keeps its reports' texts; the upgrade rewrites those still as first installed.
TEST_F(UpgradeTest, DefaultReportsStillAsFirstInstalledGetTheCurrentText) {
  TempSite site;
  const std::string changed = "SELECT XDATE FROM TRANS";
  {
    dao::Database items = site.open("gTalm.mdb");
    for (const schema::sql::ReportRow& first : schema::sql::FirstInstalledReports)
      items.Execute("Update Reports set RepSQL = ? where RepTitle = ?", {first.RepSQL, first.RepTitle});
    items.Execute("Update Reports set RepSQL = ? where RepTitle = ?",
                  {changed, schema::sql::V35CheckInReport.RepTitle});
  }
  schematest::upgradeWithoutReport();
  dao::Database items = site.open("gTalm.mdb");
  const auto stored = [&](const schema::sql::ReportRow& r) {
    return column(items, "Select RepSQL from Reports where RepTitle = ?", {r.RepTitle});
  };
  for (const schema::sql::ReportRow* r :
       {&schema::sql::V35CheckOutReport, &schema::sql::V50Report, &schema::sql::V70Report})
    EXPECT_EQ(stored(*r), std::vector<std::string>{r->RepSQL}) << r->RepTitle;
  EXPECT_EQ(stored(schema::sql::V35CheckInReport), std::vector<std::string>{changed});
}

// On a day-first site the reports read the stored month-first dates as they are, and the aging
// report lists every lot, however many share a quantity, a cost and a day.
TEST_F(UpgradeTest, DateReportsReadStoredDatesOnADayFirstSite) {
  TempSite site;
  host::ctx().MonthFirst = false;
  vb::setClock(
      [] { return vb::DateTime{vb::DateSerial(2026, 12, 15).serial + vb::TimeSerial(9, 0, 0).serial}; });
  dao::Database items = site.open("gTalm.mdb");
  dao::Database log = site.open("gXact.mdb");
  const char* lots[][3] = {{"3.0", "12/05/2026 08:00:00 AM", "1"},
                           {"3.0", "12/05/2026 08:00:00 AM", "2"},
                           {"25.0", "25/11/2026 02:30:00 PM", "3"}};  // a day over 12 is stored day first
  for (const auto& [quantity, received, lot] : lots)
    items.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, UserReceived) "
        "values ('A1', 'MAIN', ?, ?, ?, '2.00', 'kim')",
        {lot, quantity, received});
  log.Execute(
      "Insert into Trans (xDate, xTime, xUser, xType, xItem, xCost, xCostCenter, xCustNotes) values "
      "('12/05/2026', '08:00:00 AM', 'ADMIN', 'CHECK-OUT', 'A1', '2.00', 'CC1', ' ')");
  const auto run = [&](const schema::sql::ReportRow& r) {
    std::string sql = column(items, "Select RepSQL from Reports where RepTitle = ?", {r.RepTitle}).at(0);
    if (auto at = sql.find("_!DF_"); at != std::string::npos) sql.replace(at, 5, "DD/MM/YYYY");
    return schematest::rows(sql.find("TRANS") != std::string::npos ? log : items, sql);
  };
  EXPECT_EQ(run(schema::sql::V70Report), (std::vector<std::vector<std::string>>{
                                             {"A1", "25.0", "2.00", "25/11/2026 02:30:00 PM", "20", "0.05"},
                                             {"A1", "3.0", "2.00", "05/12/2026 08:00:00 AM", "10", "0.03"},
                                             {"A1", "3.0", "2.00", "05/12/2026 08:00:00 AM", "10", "0.03"}}));
  EXPECT_EQ(run(schema::sql::V35CheckOutReport),
            (std::vector<std::vector<std::string>>{{"12/2026", "CC1", "1", "2.00"}}));
}

// Files left by a program that stopped after the step before `stoppedAt`.
class StoppedAtMarker : public UpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedAtMarker, RemainingStepsComplete) {
  TempSite site(TempSite::Layout::FirstInstallation);
  const int done = GetParam();
  for (int i = 0; i < done; ++i) schema::upgradeSteps()[static_cast<size_t>(i)].Run();
  auto& n = countHooks();
  schematest::upgradeWithoutReport();
  EXPECT_EQ(n.loads, 15 - done);
  expectCurrentLayout(site);
}

INSTANTIATE_TEST_SUITE_P(EveryMarker, StoppedAtMarker, ::testing::Range(1, 16));

// A marker lost from files that carry the step's work: the step runs alone and adds nothing twice.
class OneMarkerMissing : public UpgradeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OneMarkerMissing, ThatStepAloneRuns) {
  TempSite site;
  {
    dao::Database ctrl = site.open("gCtrl.mdb");
    ctrl.Execute("Delete * from eKeys where Variable = ?", {GetParam()});
  }
  auto& n = countHooks();
  schematest::upgradeWithoutReport();
  EXPECT_EQ(n.loads, 1);
  EXPECT_EQ(n.shown, 1);
  expectCurrentLayout(site);
}

INSTANTIATE_TEST_SUITE_P(Steps, OneMarkerMissing, ::testing::Values("V26", "V35", "V53", "V70"));

// Files installed before the log's previous and new values were widened, and before the
// low-items query listed items nobody marked as bypassed and counted only stock that can be
// issued, are mended at the next start; a query that a user changed stays.
TEST_F(UpgradeTest, InstalledFilesGetTheWiderLogValuesAndTheMendedLowItemsQuery) {
  TempSite site;
  {
    dao::Database log = site.open("gXact.mdb");
    for (const char* name : {"xPrev", "xNew"}) {
      dao::FieldDef narrow = *log.GetTableDef("Trans")->field(name);
      narrow.Size = 50;
      log.AlterField("Trans", name, narrow);
    }
    log.Execute("Insert into Trans (xDate, xItem, xPrev, xNew) values ('01/15/2025', 'A1', 'OLD', 'NEW')");
    dao::Database items = site.open("gTalm.mdb");
    items.SetQueryDefSQL("LowItemsB", schema::sql::LowItemsB_V42);
    for (const char* row : {"('NULL1', 'YES', Null)", "('ZERO1', 'YES', '0')", "('SKIP1', 'YES', '1')"})
      items.Execute(std::string("Insert into gItems (Item, Active, ROReq) values ") + row);
    for (const char* item : {"NULL1", "ZERO1", "SKIP1"})
      items.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty) values (?, "
          "'MAIN', 'S1', '0', '5', '10')",
          {item});
  }
  schematest::upgradeWithoutReport();
  dao::Database log = site.open("gXact.mdb");
  for (const char* name : {"xPrev", "xNew"})
    EXPECT_EQ(log.GetTableDef("Trans")->field(name)->Size, 70) << name;
  EXPECT_EQ(column(log, "Select xPrev & '|' & xNew from Trans"), std::vector<std::string>{"OLD|NEW"});
  log.Execute("Insert into Trans (xDate, xPrev) values ('01/15/2025', ?)", {std::string(70, 'P')});
  dao::Database items = site.open("gTalm.mdb");
  EXPECT_EQ(items.GetQueryDef("LowItemsB")->SQL, schema::sql::LowItemsB_Current);
  EXPECT_EQ(column(items, "Select Item from LowItemsF order by Item"),
            (std::vector<std::string>{"NULL1", "ZERO1"}));

  // The text a former start put in its place is mended too.
  items.SetQueryDefSQL("LowItemsB", schema::sql::LowItemsB_Unbypassed);
  schematest::upgradeWithoutReport();
  EXPECT_EQ(items.GetQueryDef("LowItemsB")->SQL, schema::sql::LowItemsB_Current);

  const std::string changed = schema::sql::LowItemsB_V40;  // a text of the user's own
  items.SetQueryDefSQL("LowItemsB", changed);
  schematest::upgradeWithoutReport();
  EXPECT_EQ(items.GetQueryDef("LowItemsB")->SQL, changed);
}

// The workbook import's record of booked rows, kept by a former start without the columns added
// since (a row's twins, its workbook's fingerprint, whether its mark was seen, its workbook's file,
// the marks a spreadsheet program's copy holds),
// gets them at the next start; its rows stay.
TEST_F(UpgradeTest, TheWorkbookImportsRecordGetsTheColumnsAddedSince) {
  TempSite site;
  {
    dao::Database items = site.open("gTalm.mdb");
    for (const char* added : {"RowTwins", "SheetKey", "MarkSeen", "FileId", "LoadedMarks"})
      items.DeleteField("XLBooked", added);
    items.Execute(
        "Insert into XLBooked (Workbook, RowNum, RowCells, BookedOn, BookedBy) values ('/w.xlsx', 6, 'P1', "
        "'03/10/2025 09:30:00 AM', 'TESTER')");
  }
  schematest::upgradeWithoutReport();
  expectCurrentLayout(site);
  dao::Database items = site.open("gTalm.mdb");
  EXPECT_EQ(column(items,
                   "Select RowNum & ' ' & RowCells & ' ' & Nz(RowTwins, '-') & Nz(SheetKey, '-') & "
                   "Nz(MarkSeen, '-') & "
                   "Nz(FileId, '-') & Nz(LoadedMarks, '-') from XLBooked"),
            std::vector<std::string>{"6 P1 -----"});
}

// An item file left following another reorder trigger than REQOPT (a backup restored by an earlier
// program after Defaults changed the trigger) follows REQOPT again from the next start, whichever
// way they differ; the other alert conditions stay.
TEST_F(UpgradeTest, AnItemFileFollowsTheReorderTriggerOfTheSettingsFromTheNextStart) {
  for (const bool atOrBelow : {true, false}) {
    SCOPED_TRACE(atOrBelow ? "REQOPT at or below" : "REQOPT below");
    TempSite site;
    {
      dao::Database ctrl = site.open("gCtrl.mdb");
      ctrl.Execute("Update eKeys set [Value] = ? where Variable = 'REQOPT'", {atOrBelow ? "1" : "0"});
      dao::Database items = site.open("gTalm.mdb");
      items.SetQueryDefSQL("LowItemsF",
                           atOrBelow ? schema::sql::LowItemsF_Below : schema::sql::LowItemsF_AtOrBelow);
      items.Execute("Insert into Alerts (AlertUser, AlertType, AlertPr) values ('MAY', ?, 'LOW')",
                    {atOrBelow ? "BELOW REORDER POINT" : "AT OR BELOW REORDER POINT"});
      items.Execute("Insert into Alerts (AlertUser, AlertType, AlertPr) values ('LEE', 'ADDED', 'LOW')");
    }
    schematest::upgradeWithoutReport();
    dao::Database items = site.open("gTalm.mdb");
    EXPECT_EQ(items.GetQueryDef("LowItemsF")->SQL,
              atOrBelow ? schema::sql::LowItemsF_AtOrBelow : schema::sql::LowItemsF_Below);
    EXPECT_EQ(column(items, "Select AlertUser & ' ' & AlertType from Alerts order by AlertUser"),
              (std::vector<std::string>{
                  "LEE ADDED", atOrBelow ? "MAY AT OR BELOW REORDER POINT" : "MAY BELOW REORDER POINT"}));
  }
}

TEST_F(UpgradeTest, MarkerWithAnyValueCountsAsApplied) {
  TempSite site;
  {
    dao::Database ctrl = site.open("gCtrl.mdb");
    ctrl.Execute("Update eKeys set [Value] = 'NO' where Variable = 'V50'");
  }
  auto& n = countHooks();
  schematest::upgradeWithoutReport();
  EXPECT_EQ(n.loads, 0);
}

// The default reports and saved queries run through the data layer as the report runner runs
// them: "~" back to apostrophes, the macros filled in, against gXact.mdb when the SQL names TRANS.
TEST_F(UpgradeTest, DefaultReportsAndSavedQueriesRun) {
  TempSite site;
  dao::Database items = site.open("gTalm.mdb");
  dao::Database log = site.open("gXact.mdb");
  items.Execute(
      "Insert into gItems (Item, [Desc], Cost, CostCenter, UseWHCC, Consigned, Active, ROReq, SubType) "
      "values ('A1', 'BOLT', '2.00', 'CC1', 'NO', 'NO', 'YES', '0', '')");
  items.Execute(
      "Insert into gItems (Item, [Desc], Cost, CostCenter, UseWHCC, Consigned, Active, ROReq, SubType) "
      "values ('A2', 'NUT', '4.00', 'CC1', 'YES', 'YES', 'YES', '0', '')");
  items.Execute("Insert into gWH (Warehouse, CostCenter, Location) values ('MAIN', 'CC2', 'B1')");
  items.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
      "DateReceived, "
      "Cost) values ('A1', 'MAIN', 'S1', '3.0', '5.0', '10.0', '20.0', '01/15/2025 10:00:00 AM', '2.00')");
  items.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
      "DateReceived, "
      "Cost) values ('A2', 'MAIN', 'S1', '1.0', '0.0', '0.0', '0.0', '02/01/2025 09:30:00 PM', '4.00')");
  items.Execute("Insert into gSubs (mItem, altItem) values ('A1', 'A2')");
  items.Execute("Insert into MfgVend (Mitem, Type, CompName, Active) values ('A1', '1', 'ACME', '1')");
  log.Execute(
      "Insert into Trans (xDate, xTime, xUser, xType, xItem, xCost, xCostCenter, xCustNotes) values "
      "('01/15/2025', '10:00:00 AM', 'ADMIN', 'CHECK-OUT', 'A1', '2.00', 'CC1', ' ')");
  log.Execute(
      "Insert into Trans (xDate, xTime, xUser, xType, xItem, xCost, xCostCenter, xCustNotes) values "
      "('02/01/2025', '09:30:00 PM', 'ADMIN', 'CHECK-IN', 'A2', '4.00', 'CC2', ' ')");

  for (auto& row : schematest::rows(items, "Select RepTitle, RepSQL from Reports")) {
    std::string sql = row[1];
    std::replace(sql.begin(), sql.end(), '~', '\'');
    if (auto at = sql.find("_!DF_"); at != std::string::npos) sql.replace(at, 5, "MM/DD/YYYY");
    if (auto at = sql.find("{SELITEM}"); at != std::string::npos) sql.replace(at, 9, "A1");
    dao::Database& db = sql.find("TRANS") != std::string::npos ? log : items;
    EXPECT_NO_THROW(EXPECT_FALSE(schematest::rows(db, sql).empty()) << row[0]) << row[0];
  }
  EXPECT_EQ(schematest::rows(items, "dType5"),
            (std::vector<std::vector<std::string>>{{"CC1", "6"}, {"CC2", "4"}}));
  EXPECT_EQ(schematest::rows(items, "dType6"), (std::vector<std::vector<std::string>>{{"CC1", "6"}}));
  EXPECT_EQ(column(items, "LowItemsF"), std::vector<std::string>{"A1"});
  EXPECT_EQ(column(items, "qryItemType").size(), 0u);
  EXPECT_EQ(column(items, "qryLeadTime").size(), 0u);
}

}  // namespace
