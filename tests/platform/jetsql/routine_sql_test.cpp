// The data routines' own statements run on the files' current layout and on the tables of the
// host and the sibling add-ins that they read, each on a few rows.
#include "fixture.h"
#include "routine_statements.h"
#include "schema/tables.h"

namespace jetsql::test {
namespace {

// Sets up one catalog that holds the tables of several files at once, with just enough rows for
// the statements to meet data. The value 'X1' is used as item, warehouse, location and vendor
// alike because the listed statements fill it in for nearly every part, so their conditions find
// rows.
class RoutineSql : public JetDb {
 protected:
  void SetUp() override {
    // Must run first: it opens the connection and attaches f1, which every table() and exec()
    // below relies on.
    JetDb::SetUp();
    using schema::DataFile;
    // All four data files go into the single schema f1, so a table name may occur only once among
    // them and the tables declared below; a second CREATE TABLE of the same name would fail the
    // set-up.
    for (DataFile f : {DataFile::Items, DataFile::Settings, DataFile::Log, DataFile::Folders})
      for (const dao::TableDef& t : schema::currentTables(f)) table(t.Name, t.Fields);
    // Saved queries exist in the catalog only; no view is created in SQLite. The name is lowered
    // because savedQuery() looks it up in lower case.
    for (const dao::QueryDef& q : schema::currentQueries()) cat_.queries[lower(q.Name)] = q.SQL;
    const auto L = DataType::Long;
    table("Keys", {F("Key"), F("Value")});
    table("gSites", {F("SiteID", L), F("SiteName")});
    table("gSiteCfg", {F("SiteID", L), F("Location"), F("gAddin")});
    table("EMPS", {F("EmpNo", L), F("EmpName"), F("EMail"), F("Role")});
    table("usites", {F("EmpNo", L), F("SiteID", L), F("Role", L)});
    table("Equip", {F("e_ID"), F("e_Desc"), F("e_Model"), F("e_Serial"), F("e_Asset"), F("e_Status"),
                    F("e_CostCenter"), F("e_DateRetired")});
    table("OpStatus", {F("Op_Status"), F("OpState")});
    table("CostCenters", {F("Account")});
    table("Units", {F("Unit")});
    table("Curr", {F("Currency")});
    table("Building", {F("Building")});
    table("Listing", {F("Company_Name"), F("Category"), F("EMail"), F("Vendor_Number")});
    // The hyphen works because table() quotes each column name; statements reach the field as
    // [e-mail].
    table("tessary_g", {F("vnum"), F("e-mail")});
    // These three share one layout. Inventoried is a number, as the statements compare it with 1,
    // while quantities and costs are text.
    for (const char* t : {"Parts", "WOParts", "cParts"})
      table(t, {F("WONum"), F("TaskNum"), F("Part"), F("PartQty"), F("PartCost"), F("Inventoried", L)});
    table("OpenWO", {F("WONum"), F("TaskNum"), F("IHCostC"), F("ConCostC")});
    table("WOC", {F("WONum"), F("TaskNum"), F("RoutItem"), F("CloseType", L)});
    table("Header", {F("ID", L), F("Status")});
    table("Details", {F("ReqHeaderID", L), F("ItemPN"), F("ItemType"), F("Qty"), F("RQty")});
    // This SQL goes straight to SQLite, hence the f1 prefix and the quotes around Desc. Amounts
    // are text such as '2.50', as in the declared text fields, so the routines have to convert
    // them. The two items differ in consignment, expiry and stock method to reach both sides of
    // those conditions.
    exec(
        "INSERT INTO f1.gItems (Item, \"Desc\", ItemType, Cost, Consigned, CostCenter, UseWHCC, Active, "
        "StockMeth, Expires, DAR, ROReq) VALUES ('X1', 'BOLT', 'HARDWARE', '2.50', 'NO', 'CC1', 'NO', 'YES', "
        "'FIFO', 'YES', 30, '0'), ('P2', 'PUMP', 'PUMPS', '100.00', 'YES', 'CC2', 'YES', 'CON', 'NONE', "
        "'NO', "
        "0, '0')");
    // X1 has a filled lot and an empty one, which together sum to 5. P2 has a lot whose quantity,
    // cost and date are all missing, so each conversion in the statements also meets Null. One
    // received date has a time and the other does not.
    exec(
        "INSERT INTO f1.Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
        "DateReceived, UserReceived, Cost) VALUES ('X1', 'X1', 'X1', '5.0', '10.0', '20.0', '50.0', "
        "'01/15/2024 10:30:00 AM', 'JOE', '2.50'), ('X1', 'X1', 'X1', '0.0', '10.0', '20.0', '50.0', "
        "'02/01/2024', 'JOE', '2.60'), ('P2', 'MAIN', 'S1', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // MAIN has state '2' and X1 state '0', so a filter such as STATE <> '2' keeps one warehouse
    // and drops the other.
    exec(
        "INSERT INTO f1.gWH (Warehouse, CostCenter, Location, Locked, State) VALUES ('X1', 'CC1', 'B1', '0', "
        "'0'), ('MAIN', 'CC2', 'B2', '0', '2')");
    exec("INSERT INTO f1.StockLoc (StkLoc, Warehouse) VALUES ('X1', 'X1'), ('S1', 'MAIN')");
    exec(
        "INSERT INTO f1.MfgVend (MItem, Type, CompName, CPU, LeadTime, Active) VALUES ('X1', '1', 'X1', "
        "'2.40', '2 WEEKS', '1')");
    // Dates are kept as month-first text. January 15 can be read in one way only, while
    // '03/04/2024' is a valid date in either order, which the archive test depends on.
    exec(
        "INSERT INTO f1.Trans (xDate, xTime, xUser, xType, xItem, xFromWH, xFromST, xQty, xCost, "
        "xCostCenter) VALUES ('01/15/2024', '10:30:00 AM', 'JOE', 'CHECK-OUT', 'X1', 'X1', 'X1', '1.0', "
        "'2.50', 'X1'), ('03/04/2024', '11:00:00 AM', 'ANN', 'WO CONSUME', 'X1', 'X1', 'X1', '2.0', '2.50', "
        "'CC1')");
    exec("INSERT INTO f1.ItemType (Type) VALUES ('HARDWARE')");
    exec("INSERT INTO f1.eKeys (Variable, \"Value\") VALUES ('Tlog', '90'), ('REQOPT', '1')");
    exec("INSERT INTO f1.gSubs (mItem, altItem) VALUES ('X1', 'P2')");
    exec("INSERT INTO f1.Relations (Parent, Child, Qty) VALUES ('P2', 'X1', '4.0')");
    exec("INSERT INTO f1.InvReserved (PartNumber, Quantity, WONumber) VALUES ('X1', '1.0', 'X1')");
    exec("INSERT INTO f1.EMPS (EmpNo, EmpName, EMail, Role) VALUES (1, 'X1', 'x1@example.com', '1')");
    exec("INSERT INTO f1.usites (EmpNo, SiteID, Role) VALUES (1, 1, 1)");
  }
};

// Checks only that each statement translates and runs without an error, not what it returns. A
// statement that finds no rows passes.
TEST_F(RoutineSql, EveryStatementRunsInEitherDateOrder) {
  for (bool monthFirst : {true, false}) {
    setMonthFirst(monthFirst);
    for (const char* sql : kRoutineStatements) {
      // Many statements delete or overwrite whole tables. The savepoint lets each one start from
      // the rows of SetUp, so the order of the list does not matter.
      exec("SAVEPOINT one");
      const std::vector<std::string> r = run(sql);
      // An empty result is fine, so it is checked before r[0] is touched. The prefix test covers
      // every engine error number; being an EXPECT, it does not skip the rollback below.
      EXPECT_FALSE(!r.empty() && (r[0].rfind("error", 0) == 0 || r[0] == "sqlite error"))
          << r[0] << ": " << sql << (monthFirst ? "" : " (day first)");
      exec("ROLLBACK TO one");
      // ROLLBACK TO undoes the changes but leaves the savepoint open. Without the release, each
      // statement would nest one level deeper.
      exec("RELEASE one");
    }
  }
}

TEST_F(RoutineSql, TextComparedWithANumberFieldIsRefused) {
  // The whole result has to be the one error, so a statement that ran and reported a change count
  // would fail the comparison. As nothing may be changed, no savepoint is used here.
  for (const char* sql : kRefusedStatements)
    EXPECT_EQ(run(sql), std::vector<std::string>{"error 3464"}) << sql;
}

// A conversion of Null gives Null inside SQL: a sum skips a lot whose quantity is missing, and
// the routines' guards (0 & Sum(...), IIf(IsNull(...)), Nz) give 0 where there is nothing.
TEST_F(RoutineSql, ConversionsOfNullInSums) {
  using Rows = std::vector<std::string>;
  // X1 adds '5.0' and '0.0' to 5. P2 has one lot without a quantity and 'none' has no lot at all;
  // both sums are Null. Details is empty, so 0 & Null gives the text "0", which converts to 0. In
  // the last case the IIf replaces the missing quantity before the conversion, and P2 shows 0
  // instead of Null.
  const std::pair<const char*, Rows> cases[] = {
      {"Select sum(cdbl(Quantity)) as Qty from Inventory where Item = 'X1'", {"5"}},
      {"Select sum(cdbl(Quantity)) as Qty from Inventory where Item = 'P2'", {"Null"}},
      {"Select sum(cdbl(Quantity)) as Qty from Inventory where Item = 'none'", {"Null"}},
      {"SELECT Nz(Sum(CDbl(Quantity)), 0) FROM Inventory WHERE Item = 'none'", {"0"}},
      {"SELECT CDBL(0 & SUM(CDBL(D.QTY))) AS [TOTAL] FROM DETAILS D INNER JOIN HEADER H ON H.ID = "
       "D.REQHEADERID WHERE D.ITEMPN = 'X1'",
       {"0"}},
      {"SELECT G.ITEM, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY))) FROM GITEMS G LEFT JOIN INVENTORY "
       "I "
       "ON G.ITEM = I.ITEM GROUP BY G.ITEM",
       {"P2|0", "X1|5"}},
  };
  for (const auto& [sql, rows] : cases) EXPECT_EQ(run(sql), rows) << sql;
}

// The archive's selection reads the stored month-first date back as the same day in either order.
TEST_F(RoutineSql, ArchiveSelectionKeepsTheCutOffDay) {
  // Day first, '03/04/2024' is read as April 3, written by the mask as '04/03/2024' and read again
  // as March 4: the two swaps cancel out. '01/15/2024' has no month 15 and stays January 15
  // throughout. The row dated on the cut-off day is not before it, so only the January row is
  // left. Dropping either the inner or the outer conversion would move the day in one of the
  // orders.
  const std::string sql =
      "SELECT xDate From Trans WHERE CDATE(FORMAT(XDATE, 'MM/DD/YYYY')) < CDATE(FORMAT('03/04/2024', "
      "'MM/DD/YYYY'))";
  for (bool monthFirst : {true, false}) {
    setMonthFirst(monthFirst);
    EXPECT_EQ(run(sql), std::vector<std::string>{"01/15/2024"}) << monthFirst;
  }
}

}  // namespace
}  // namespace jetsql::test
