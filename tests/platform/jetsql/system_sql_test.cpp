// The system's own SQL: saved queries, default and built-in reports, the item list and tree
// queries and the other statements the data routines run, on tables of the item, log and
// settings files.
#include <algorithm>

#include "stock.h"

namespace jetsql::test {
namespace {

using Rows = std::vector<std::string>;

// Runs the inventory program's own SQL through the Jet dialect layer and checks that it works on
// the tables StockDb supplies. Statements go through ok(), which turns an error answer into a test
// failure carrying the SQL text and hands the rows back, one string per row with columns joined by
// "|". Where headings matter, a test reads last_.columns straight after the statement, because the
// next run replaces it. The first two tests compare exact rows or counts, the item list and tree
// test asks only for at least one row, and the last asks only that nothing fails. That last test
// also changes and empties tables, so the order of its statements matters.
class SystemSqlTest : public StockDb {
 protected:
  // Runs a statement and reports a failure with its text.
  Rows ok(const std::string& sql) {
    Rows r = run(sql);
    // A failure arrives as an ordinary first row, either starting with "error" or being exactly
    // "sqlite error". Calling rfind with position 0 tests the start of the string only. The empty
    // check comes first because r[0] must not be read when a statement gives no rows, and no rows
    // counts as success. A genuine first row whose text begins with "error" would be taken for a
    // failure, so test data must not start that way.
    bool failed = !r.empty() && (r[0].rfind("error", 0) == 0 || r[0] == "sqlite error");
    // The streamed text is evaluated only when the expectation fails, and failed can be true only
    // when r has a row, so r[0] is valid here. EXPECT rather than ASSERT lets a loop over many
    // statements go on and report each failing one.
    EXPECT_FALSE(failed) << r[0] << ": " << sql;
    // The rows are returned after a failure too, so a caller that compares them reports a second
    // mismatch showing the error row.
    return r;
  }
};

TEST_F(SystemSqlTest, SavedQueriesGiveTheirRows) {
  // Stock is summed per item and place: A1 has two stock rows at MAIN/S1, 5.0 and 2.5, which give
  // the 7.5 here. The columns after it are the reorder point and the reorder quantity, as numbers,
  // so 10 and not 10.0.
  EXPECT_EQ(ok("SELECT * FROM LowItemsB"),
            (Rows{"A1|MAIN|YES|S1|7.5|10|20|BOLT", "B2|MAIN|YES|S2|100|10|20|NUT"}));
  // A saved query has to be usable as a table, under a name in other letter case, with a filter on
  // its computed columns and a trailing semicolon. The comparison must be numeric: 7.5 < 10 keeps
  // A1 and 100 < 10 drops B2, whereas as text "7.5" would sort after "10".
  EXPECT_EQ(ok("SELECT * From LOWITEMSB WHERE Q < RP;"), Rows{"A1|MAIN|YES|S1|7.5|10|20|BOLT"});
  // B2 holds 100 against a reorder point of 10 and is absent here although this statement has no
  // filter, so the selection comes from the saved query itself.
  EXPECT_EQ(ok("SELECT * FROM LowItemsF"), Rows{"A1|MAIN|YES|S1|7.5|10|20|BOLT"});
  // Stock value per cost center, largest first. CC1 is 5.0 * 1.50 + 2.5 * 1.60 + 1.0 * 100.00 =
  // 111.5, from A1 and C3. B2 is the item with USEWHCC set to YES, so its 100 * 0.25 = 25 is
  // booked to WH1, the cost center of its warehouse, instead of its own.
  EXPECT_EQ(ok("SELECT * FROM fTYPE5"), (Rows{"CC1|111.5", "WH1|25"}));
  // The 100.00 of C3 is left out, so CC1 falls from 111.5 to 11.5. That puts WH1 first and shows
  // that the order follows the totals, not the names.
  EXPECT_EQ(ok("SELECT * FROM FTYPE6"), (Rows{"WH1|25", "CC1|11.5"}));
  // The two dType queries give the same totals as the fType ones but in cost center order. Only
  // the second pair can show the difference: there CC1 with 11.5 still comes before WH1 with 25.
  EXPECT_EQ(ok("SELECT * FROM dType5"), (Rows{"CC1|111.5", "WH1|25"}));
  EXPECT_EQ(ok("SELECT * FROM dType6"), (Rows{"CC1|11.5", "WH1|25"}));
  EXPECT_EQ(ok("SELECT * FROM qryItemType"), (Rows{"HARDWARE", "PUMPS"}));
  // Run again because last_ describes the latest statement only, which at this point is the
  // qryItemType one. The headings must come out with the names and letter case expected below,
  // including those of the computed columns Q, RP and RQ.
  run("SELECT * FROM LowItemsB");
  std::vector<std::string> names;
  for (const auto& c : last_.columns) names.push_back(c.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Item", "Warehouse", "Active", "StockLoc", "Q", "RP", "RQ", "Desc"}));
}

TEST_F(SystemSqlTest, DefaultReportsRun) {
  EXPECT_EQ(ok("SELECT MITEM AS [ITEM], ALTITEM AS [SUBSTITUTE] FROM GSUBS ORDER BY MITEM, ALTITEM ASC;"),
            (Rows{"A1|B2", "C3|A1"}));
  // After a prompt the whole statement is upper case, the double quotes included.
  EXPECT_EQ(
      ok("SELECT MITEM AS [ITEM], ALTITEM AS [SUBSTITUTE] FROM GSUBS WHERE MITEM = \"C3\" ORDER BY MITEM, "
         "ALTITEM ASC;"),
      Rows{"C3|A1"});
  // Jet takes text in double quotes as a string value, where standard SQL would read it as a
  // column name. The filter must therefore compare with the word YES and find B2.
  EXPECT_EQ(ok("SELECT ITEM FROM GITEMS WHERE USEWHCC = \"YES\";"), Rows{"B2"});
  // There are four stock rows but three results: the two A1 rows differ in quantity and cost,
  // which are not selected, so DISTINCT merges them.
  EXPECT_EQ(
      ok("SELECT DISTINCT WAREHOUSE, ITEM, STOCKLOC, REORDERPT, REORDERQTY, MAXQTY FROM INVENTORY;").size(),
      3u);
  EXPECT_EQ(ok("SELECT LOCATION, WAREHOUSE FROM GWH ORDER BY LOCATION ASC;"), (Rows{"B1|MAIN", "B2|NORTH"}));
  // The same monthly cost report is run for two transaction types, whose rows lie in different
  // months and cost centers, so a filter that was ignored would show up as extra rows.
  for (const char* type : {"CHECK-OUT", "CHECK-IN"}) {
    std::string q = "\"";
    // The month text is built by the same FORMAT expression in the select list, the grouping and
    // the ordering, and the three have to be recognized as one for the grouping to be valid. XCOST
    // goes through CDBL before it is summed. The pattern 0.00# forces two decimals and allows a
    // third, so a sum of 3.5 prints as 3.50. The brackets let headings hold spaces, a slash and a
    // number sign.
    std::string sql = "SELECT FORMAT(CDATE(XDATE), " + q + "MM/YYYY" + q +
                      ") AS [MONTH/YEAR], XCOSTCENTER AS [COST CENTER], FORMAT(COUNT(XCOST), " + q + "0" + q +
                      ") AS [# OF TRANSACTIONS], FORMAT(SUM(CDBL(XCOST)), " + q + "0.00#" + q +
                      ") AS [TOTAL COST] From TRANS Where XTYPE = " + q + type + q +
                      " Group By FORMAT(CDATE(XDATE), " + q + "MM/YYYY" + q +
                      "), XCOSTCENTER Order By XCOSTCENTER, FORMAT(CDATE(XDATE), " + q + "MM/YYYY" + q +
                      ") ASC";
    // type is a plain character pointer, so it is wrapped in std::string to compare the text and
    // not the address.
    EXPECT_EQ(ok(sql),
              std::string(type) == "CHECK-OUT" ? Rows{"12/2026|CC1|2|3.50"} : Rows{"11/2026|CC2|1|3.00"});
    // These are the headings of the report just run by ok(); another statement in between would
    // replace them.
    std::vector<std::string> names;
    for (const auto& c : last_.columns) names.push_back(c.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"MONTH/YEAR", "COST CENTER", "# OF TRANSACTIONS", "TOTAL COST"}));
  }
  // The LEFT JOIN keeps stock whose item has no vendor row. Cost is one of the grouping columns,
  // so the two A1 lots at 1.50 and 1.60 stay separate. Putting '0' in front of the quantity gives
  // CLNG a text that starts with a digit, and CLNG rounds a half to the even number: '02.5'
  // becomes 2, which the 0.0 pattern prints as 2.0.
  Rows byVendor =
      ok("SELECT M.COMPNAME AS [MFR / VENDOR], I.ITEM AS [ITEM (P/N)], I.WAREHOUSE, I.STOCKLOC AS [STOCK "
         "LOCATION], "
         "I.COST AS [COST (PER UNIT)], FORMAT(SUM(CLNG('0'+I.QUANTITY)), '0.0') AS [QUANTITY] FROM INVENTORY "
         "I LEFT "
         "JOIN MFGVEND M ON I.ITEM = M.MITEM GROUP BY I.ITEM, M.COMPNAME, I.WAREHOUSE, I.STOCKLOC, I.COST "
         "ORDER BY "
         "M.COMPNAME, I.ITEM, I.WAREHOUSE, I.STOCKLOC ASC");
  // The report orders by vendor, item, warehouse and location but not by cost, so the two A1 rows
  // tie and may come in either order. Sorting the row texts makes the comparison stable.
  std::sort(byVendor.begin(), byVendor.end());
  EXPECT_EQ(byVendor, (Rows{"ACME|A1|MAIN|S1|1.50|5.0", "ACME|A1|MAIN|S1|1.60|2.0",
                            "ACME|C3|NORTH|N1|100.00|1.0", "BETA|B2|MAIN|S2|0.25|100.0"}));
  // The aging report, with the host's date format put in for its macro.
  std::string q = "\"";
  // The receipt date makes a round trip: it is formatted to text, read back by cdate so that max
  // and the ordering work on dates, then formatted again for display. In this pattern MM after the
  // slash-separated start is the month, while mm after hh is minutes. Quantity, cost and age in
  // days are all grouped on, so each of the four stock rows forms its own group.
  std::string aging =
      "Select [Item],[Quantity],[Cost] as [CPU],format(max(cdate(format(DateReceived, " + q +
      "MM/DD/YYYY hh:mm:ss AM/PM" + q + "))), " + q + "MM/DD/YYYY hh:mm:ss AM/PM" + q +
      ") as [Receipt Date],format(DATEDIFF(" + q + "d" + q + ",cdate(datereceived), now), " + q + "0" + q +
      ") AS [Days],format(DATEDIFF(" + q + "d" + q + ",cdate(datereceived), now)/365, " + q + "0.00" + q +
      ") as [Years] From Inventory Group by [Item], [Quantity], [Cost], DATEDIFF(" + q + "d" + q +
      ",cdate(datereceived), now), format(DATEDIFF(" + q + "d" + q + ",cdate(datereceived), now)/365, " + q +
      "0.00" + q + ") Order by max(cdate(format(DateReceived, " + q + "MM/DD/YYYY hh:mm:ss AM/PM" + q +
      "))) Asc";
  Rows rows = ok(aging);
  // ASSERT stops the test here if the count is wrong, since rows[0] and rows[3] are read next.
  ASSERT_EQ(rows.size(), 4u);
  // Days and Years depend on the current time, so each row is cut right after the receipt date.
  // The 23 characters are the separator (1), the date (10), a space (1) and the time with AM or PM
  // (11). Ordering is oldest first, which puts C3 at the front and the 2.5 lot of A1 at the end.
  EXPECT_EQ(rows[0].substr(0, rows[0].find("|10/01/2026") + 23), "C3|1.0|100.00|10/01/2026 10:00:00 AM");
  EXPECT_EQ(rows[3].substr(0, rows[3].find("|12/05") + 23), "A1|2.5|1.60|12/05/2026 02:00:00 PM");
}

TEST_F(SystemSqlTest, ItemListAndTreeQueriesRun) {
  // The item list's queries for different combinations of filters: type, vendor, model, warehouse
  // and stock location. The awkward spellings are part of the test: an alias declared as V and
  // used as v, Desc as a bare column name although it is an SQL keyword, and Model or StockLoc
  // without a table. The narrowest query, the last, can be met only by C3, the one item stocked in
  // NORTH, so C3 has to keep the type PUMPS and an ACME vendor row with model M2.
  const char* const list[] = {
      "Select Distinct Item, Desc from gItems",
      "Select Distinct g.Item, g.Desc from gItems g, MfgVend v where g.Item = v.MItem and Model = 'M2'",
      "Select Distinct g.Item, g.Desc from gItems g, MfgVend v where g.Item = v.Mitem and v.CompName = "
      "'ACME' and "
      "v.Model = 'M2'",
      "Select Distinct g.Item, g.Desc from gItems g, MfgVend v where g.[ItemType] = 'PUMPS' and g.Item = "
      "v.mItem and "
      "v.CompName = 'ACME' and v.Model = 'M2'",
      "Select Distinct i.Item, d.Desc from Inventory i, gItems d where d.Item = i.Item and  StockLoc = 'N1'",
      "Select Distinct i.Item, g.Desc from Inventory i, gItems g, MfgVend v where i.Item = g.Item and "
      "i.StockLoc = "
      "'N1' and I.Item = v.mItem and v.CompName = 'ACME'",
      "Select Distinct v.Item , g.Desc from Inventory V, gItems G, MfgVend m Where v.Item = g.Item AND "
      "g.Item = "
      "m.mItem AND v.warehouse = 'NORTH' and m.CompName = 'ACME' and M.Model = 'M2'",
      "SELECT DISTINCT V.ITEM, G.DESC FROM INVENTORY V, GITEMS G, MFGVEND M WHERE V.ITEM = G.ITEM AND G.ITEM "
      "= "
      "M.MITEM and v.Warehouse = 'NORTH' AND g.ITEMTYPE = 'PUMPS' and m.CompName = 'ACME' and M.Model = 'M2'",
      "Select Distinct v.Item, g.Desc from Inventory V, gItems G, MfgVend m Where v.Item = g.Item and g.Item "
      "= "
      "m.mItem and v.Warehouse = 'NORTH' and v.StockLoc = 'N1' AND g.ITEMTYPE = 'PUMPS' and m.CompName = "
      "'ACME' and "
      "m.Model = 'M2'",
  };
  // An error row would also make the result non-empty, so this check relies on ok() to report
  // errors. What it adds is that the joins and filters really match something.
  for (const char* sql : list) EXPECT_EQ(ok(sql).empty(), false) << sql;
  // There is no space at the end of this column list, so text appended to it has to begin with
  // one.
  const std::string cols =
      "Select Distinct g.Item, g.Desc, g.Active, g.UseWHCC, g.ItemType, g.SubType, g.Consigned, "
      "g.CostCenter, "
      "g.StockMeth, g.UnitofMeasure, g.Expires";
  // The tree's queries add an ordering and more columns. Spellings that must be accepted include
  // [g.ItemType], with alias and column inside one pair of brackets, g.* for a single table of a
  // join, and 'M2'order with no space after the closing quote. The elements are std::string
  // because the second is put together from cols at run time.
  const std::string tree[] = {
      "SELECT * from gItems order by Item asc",
      cols +
          " from gItems g, MfgVend v where g.Item = v.Mitem and [g.ItemType] = 'PUMPS' and v.Model = 'M2' "
          "order by "
          "Item ASC",
      "Select Distinct gItems.Item, gItems.Desc, gItems.Active from gItems, MfgVend where gitems.item = "
      "mfgvend.mitem and CompName = 'ACME' and mfgvend.Model = 'M2' order by Item Asc",
      "SELECT g.* from gItems g, MfgVend v where g.Item = v.MItem and v.Model = 'M2' order by Item asc",
      "Select Distinct i.Item, d.Desc, d.Active from Inventory i, gItems d, MfgVend v where d.Item = i.Item "
      "and d.Item "
      "= v.MItem and StockLoc = 'N1' and v.Model = 'M2'order by i.Item ASC",
      "Select Distinct v.Item, g.Desc, g.Active from Inventory V, gItems G, MfgVend m Where v.Item = g.Item "
      "and v.Item "
      "= m.mItem and v.Warehouse = 'NORTH' and v.StockLoc = 'N1' AND g.ITEMTYPE = 'PUMPS' and m.CompName = "
      "'ACME' "
      "and m.Model = 'M2' order by v.item asc",
  };
  for (const std::string& sql : tree) EXPECT_EQ(ok(sql).empty(), false) << sql;
}

TEST_F(SystemSqlTest, EveryStatementOfTheDataRoutinesRuns) {
  // Order matters, since the statements share one set of tables: inserts first, then queries,
  // updates and finally deletes, so the queries and updates still find rows. A new query belongs
  // before the deletes. Among the updates, null costs and quantities are filled in before the same
  // column is formatted. In the stock queries with a LEFT JOIN, IIf with IsNull turns the missing
  // quantity of an unstocked item into '0' before CDbl converts it. The expiry queries multiply
  // DAR by 86400 to compare days with an age in seconds.
  const char* const statements[] = {
      R"sql(Insert into Trans (xCostCenter) values (' '))sql",
      R"sql(Insert into eKeys (Variable, [Value]) values ('CAPBGOK','&HC000&'))sql",
      R"sql(Insert into eKeys (Variable, [Value]) values ('REQOPT','0'))sql",
      R"sql(Insert into eKeys (Variable, [Value]) values ('fltIT', ''))sql",
      R"sql(SELECT * From LOWITEMSB WHERE Q < RP;)sql",
      R"sql(SELECT * From LOWITEMSB WHERE Q <= RP;)sql",
      R"sql(SELECT * from Controls)sql",
      R"sql(SELECT * from ItemType)sql",
      R"sql(SELECT * from SUser)sql",
      R"sql(SELECT * from gItems order by Item asc)sql",
      R"sql(SELECT * from gItems)sql",
      R"sql(SELECT ACTIVE, ITEM, [DESC] From GITEMS GROUP BY ACTIVE, ITEM, [DESC] ORDER BY ACTIVE, ITEM, [DESC] ASC;)sql",
      R"sql(SELECT ActiveDB, BackupDB  FROM eConfig)sql",
      R"sql(SELECT DISTINCT COSTCENTER, SUM(TOTALX) AS TOTAL FROM FTYPE5 GROUP BY COSTCENTER ORDER BY COSTCENTER, SUM(TOTALX) DESC;)sql",
      R"sql(SELECT DISTINCT COSTCENTER, SUM(TOTALX) AS TOTAL FROM FTYPE6 GROUP BY COSTCENTER ORDER BY COSTCENTER, SUM(TOTALX) DESC;)sql",
      R"sql(SELECT DISTINCT WAREHOUSE, ITEM, STOCKLOC, REORDERPT, REORDERQTY, MAXQTY FROM INVENTORY;)sql",
      R"sql(SELECT DISTINCT g.Item, g.[Desc], i.Warehouse, i.StockLoc FROM gItems g, Inventory i WHERE g.Item = i.Item Order by i.Warehouse, i.StockLoc, g.Item asc)sql",
      R"sql(SELECT Distinct G.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX FROM GITEMS AS G, INVENTORY AS I WHERE (((G.Item)=[I].[ITEM]) AND ((G.UseWHCC)='NO')) AND G.CONSIGNED = 'NO' GROUP BY G.CostCenter UNION ALL Select w.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX from GItems g, gWH w, Inventory i where g.UseWHCC = 'YES' and g.Item = i.Item and i.warehouse = w.warehouse AND G.CONSIGNED = 'NO' GROUP BY w.CostCenter ORDER BY TotalX DESC;)sql",
      R"sql(SELECT Distinct I.WAREHOUSE, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As Total FROM INVENTORY I, GITEMS G Where I.Item = G.Item AND G.CONSIGNED = 'NO' GROUP BY I.WAREHOUSE order by Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) desc)sql",
      R"sql(SELECT Distinct I.WAREHOUSE, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As Total FROM INVENTORY I, GITEMS G Where I.Item = G.Item GROUP BY I.WAREHOUSE order by Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) desc)sql",
      R"sql(SELECT G.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX FROM GITEMS AS G, INVENTORY AS I WHERE (((G.Item)=[I].[ITEM]) AND ((G.UseWHCC)='NO')) GROUP BY G.CostCenter UNION ALL Select w.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX from GItems g, gWH w, Inventory i where g.UseWHCC = 'YES' and g.Item = i.Item and i.warehouse = w.warehouse GROUP BY w.CostCenter ORDER BY TotalX DESC;)sql",
      R"sql(SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM GROUP BY G.ITEM, G.[DESC], i.Warehouse, i.StockLoc Order by i.Warehouse, i.StockLoc, g.Item, g.[Desc] asc)sql",
      R"sql(SELECT G.ITEM, G.COST AS ACOST, G.DESC FROM GITEMS G ORDER BY G.ITEM ASC;)sql",
      R"sql(SELECT G.ITEM, G.DESC, I.COST, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY))) AS OHQ FROM GITEMS G LEFT JOIN INVENTORY I ON G.ITEM = I.ITEM GROUP BY G.ITEM, G.DESC, I.COST ORDER BY G.ITEM, G.DESC ASC)sql",
      R"sql(SELECT G.ITEM, G.DESC, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY))) as QTY, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY)) * CDBL(IIF(ISNULL(I.COST), '0', I.COST))) AS COST FROM GITEMS G LEFT JOIN INVENTORY I ON G.ITEM = I.ITEM GROUP BY G.ITEM, G.DESC ORDER BY G.ITEM, G.DESC ASC)sql",
      R"sql(SELECT GITEMS.ITEMTYPE, SUM(CDBL(INVENTORY.QUANTITY)* CDBL(INVENTORY.COST)) AS TT FROM INVENTORY left JOIN GITEMS ON INVENTORY.ITEM = GITEMS.ITEM GROUP BY GITEMS.ITEMTYPE ORDER BY gITEMS.ITEMTYPE ASC)sql",
      R"sql(SELECT GITEMS.ITEMTYPE, SUM(CDBL(INVENTORY.QUANTITY)* CDBL(INVENTORY.COST)) AS TT FROM INVENTORY left JOIN GITEMS ON INVENTORY.ITEM = GITEMS.ITEM WHERE GITEMS.CONSIGNED = 'NO' GROUP BY GITEMS.ITEMTYPE ORDER BY gITEMS.ITEMTYPE ASC)sql",
      R"sql(SELECT ITEM, DESC FROM GITEMS ORDER BY ITEM ASC;)sql",
      R"sql(SELECT ITEM, DESC FROM GITEMS WHERE CONSIGNED = 'YES' ORDER BY ITEM ASC)sql",
      R"sql(SELECT ITEMTYPE, ITEM, [DESC] From GITEMS GROUP BY ITEMTYPE, ITEM, [DESC] ORDER BY ITEMTYPE, ITEM, [DESC] ASC;)sql",
      R"sql(SELECT Item from Inventory where Item not in (Select Item from gItems))sql",
      R"sql(SELECT LOCATION, WAREHOUSE FROM GWH ORDER BY LOCATION ASC;)sql",
      R"sql(SELECT MAX(TXID) as TXIDN FROM TRANS)sql",
      R"sql(SELECT MITEM AS [ITEM], ALTITEM AS [SUBSTITUTE] FROM GSUBS ORDER BY MITEM, ALTITEM ASC;)sql",
      R"sql(SELECT PartNumber from Attach where PartNumber not in (Select Item from gItems))sql",
      R"sql(SELECT PartNumber from InvReserved where PartNumber not in (Select Item from gItems))sql",
      R"sql(SELECT STOCKMETH, ITEM, [DESC] From GITEMS GROUP BY STOCKMETH, ITEM, [DESC] ORDER BY STOCKMETH, ITEM, [DESC] ASC;)sql",
      R"sql(SELECT TOP 20 t.Type as CT, count(g.itemtype) as CNT FROM itemtype t LEFT JOIN gitems as g on t.type = g.itemtype GROUP by t.Type order by count(g.itemtype) DESC;)sql",
      R"sql(SELECT WAREHOUSE, STKLOC From STOCKLOC GROUP BY WAREHOUSE, STKLOC ORDER BY WAREHOUSE, STKLOC ASC;)sql",
      R"sql(SELECT XDATE, XUSER, XITEM, XFROMWH, XFROMST, XQTY, XCOST, NOTES, XCOSTCENTER From TRANS WHERE XTYPE = 'CHECK-OUT' ORDER BY XITEM ASC)sql",
      R"sql(SELECT aItem from gAssoc where aItem not in (Select Item from gItems))sql",
      R"sql(SELECT altItem from gSubs where altItem not in (Select Item from gItems))sql",
      R"sql(SELECT distinct Warehouse, Location from gWH ORDER BY WAREHOUSE, LOCATION ASC)sql",
      R"sql(SELECT distinct g.Item as Orphan, g.[Desc] from gItems g where g.Item not in (Select distinct item from Inventory))sql",
      R"sql(SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g WHERE (((i.Item) = [g].[Item])) AND g.ROREQ = '0' GROUP BY i.Item, i.Warehouse, i.StockLoc, g.Desc, i.ReOrderPT, i.ReOrderQTY, g.active;)sql",
      R"sql(SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g Where (((i.Item) = [g].[Item])) GROUP BY i.Item, i.Warehouse, i.StockLoc, g.Desc, i.ReOrderPT, i.ReOrderQTY, g.active;)sql",
      R"sql(SELECT i.Item, i.Warehouse, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, CDbl(REOrderQty) AS RQ, g.[DESC] FROM Inventory AS i, gItems g WHERE i.ITEM = g.ITEM GROUP BY i.Item, i.Warehouse, i.StockLoc, i.ReOrderPT, i.ReOrderQTY, g.[DESC];)sql",
      R"sql(SELECT i.WAREHOUSE, i.ITEM, g.DESC FROM INVENTORY i, GITEMS g WHERE i.ITEM = g.ITEM GROUP BY i.WAREHOUSE,  i.ITEM, g.DESC ORDER BY i.WAREHOUSE, i.ITEM, g.DESC ASC;)sql",
      R"sql(SELECT mItem from MfgVend where mItem not in (Select Item from gItems))sql",
      R"sql(SELECT mItem from gSubs where mItem not in (Select Item from gItems))sql",
      R"sql(SELECT stkLoc from StockLoc where Warehouse not in (Select Warehouse from gWH))sql",
      R"sql(Select * from ItemType order by Type ASC)sql",
      R"sql(Select * from ItemType)sql",
      R"sql(Select * from StockLoc order by stkLoc asc)sql",
      R"sql(Select * from SubType)sql",
      R"sql(Select * from Trans)sql",
      R"sql(Select * from gItems)sql",
      R"sql(Select * from gLeadTimes)sql",
      R"sql(Select * from gWH order by Warehouse asc)sql",
      R"sql(Select ActiveDB from eConfig)sql",
      R"sql(Select AssocItem, aItem, [Desc] from gAssoc, gItems where gitems.Item = gAssoc.aItem order by AssocItem, aItem asc;)sql",
      R"sql(Select AssocItem, aItem, [Desc] from gAssoc, gItems where gitems.Item = gAssoc.aItem order by aItem, AssocItem asc;)sql",
      R"sql(Select BackupDB from eConfig)sql",
      R"sql(Select Distinct AssocItem from gAssoc order by AssocItem ASC)sql",
      R"sql(Select Distinct AssocItem from gAssoc)sql",
      R"sql(Select Distinct CompName from MfgVend order by CompName Asc)sql",
      R"sql(Select Distinct Item from Inventory)sql",
      R"sql(Select Distinct Item, Desc from gItems order by item asc)sql",
      R"sql(Select Distinct Item, Desc from gItems)sql",
      R"sql(Select Distinct Item, Desc, ImagePath from gItems)sql",
      R"sql(Select Distinct Model from MfgVend where trim(Model)<>'' order by Model ASC)sql",
      R"sql(Select Distinct StkLoc from StockLoc order by StkLoc Asc)sql",
      R"sql(Select Distinct SubType from SubType order by SubType Asc)sql",
      R"sql(Select Distinct Type from ItemType order by Type Asc)sql",
      R"sql(Select Distinct Warehouse from gWH order by Warehouse asc)sql",
      R"sql(Select Distinct g.Item, g.[Desc], v.LeadTime, v.CompName from gItems g, MfgVend v where g.Item = v.mItem and v.LeadTime<> '' order by v.LeadTime, g.item asc)sql",
      R"sql(Select Distinct(ItemType) as Type from gItems where ItemType not in (Select * from ItemType))sql",
      R"sql(Select Item, Desc from gItems order by Item asc)sql",
      R"sql(Select Item, Desc from gItems)sql",
      R"sql(Select Item, Desc, Active, Consigned from gItems order by Item asc)sql",
      R"sql(Select Item, Desc, Active, Consigned from gItems)sql",
      R"sql(Select RepTitle from Reports)sql",
      R"sql(Select Top 1 txID from Trans)sql",
      R"sql(Select Warehouse from gWH)sql",
      R"sql(Select count(*) as CNT from Attach)sql",
      R"sql(Select count(*) as CNT from InvReserved)sql",
      R"sql(Select count(*) as CNT from Inventory)sql",
      R"sql(Select count(*) as CNT from ItemType)sql",
      R"sql(Select count(*) as CNT from MfgVend)sql",
      R"sql(Select count(*) as CNT from Reports)sql",
      R"sql(Select count(*) as CNT from StockLoc)sql",
      R"sql(Select count(*) as CNT from SubType)sql",
      R"sql(Select count(*) as CNT from gAssoc)sql",
      R"sql(Select count(*) as CNT from gLeadTimes)sql",
      R"sql(Select count(*) as CNT from gSubs)sql",
      R"sql(Select count(*) as CNT from gWH)sql",
      R"sql(Select count(Item) as CNT from gItems)sql",
      R"sql(Select count(item) as CNT from GItems)sql",
      R"sql(Select g.Item, g.[Desc], v.CompName from gItems g, MfgVend v where g.Item = v.mItem and v.CompName<> '' order by v.CompName, g.Item, g.[Desc] asc)sql",
      R"sql(Select i.Item, sum(cdbl(i.quantity)) as Qty, i.warehouse, i.stockloc from Inventory i, gItems g Where i.Item = g.Item and g.expires = 'YES' and Cdbl(g.DAR*86400) < DATEDIFF('s', CDATE(format(format(i.DateReceived, 'MM/DD/YYYY'), 'DD/MM/YYYY')), Now) Group by i.Item, i.warehouse, i.stockloc Order by i.item, sum(cdbl(i.quantity)) desc;)sql",
      R"sql(Select i.Item, sum(cdbl(i.quantity)) as Qty, i.warehouse, i.stockloc from Inventory i, gItems g Where i.Item = g.Item and g.expires = 'YES' and Cdbl(g.DAR*86400) < DATEDIFF('s', i.DateReceived, Now) Group by i.Item, i.warehouse, i.stockloc Order by i.Item, sum(cdbl(i.quantity)) desc;)sql",
      R"sql(Select xItem, xFromST, xCost, count(txID) as CID, Sum(cdbl(xQty)) as tQty from Trans where (xType = 'CHECK-OUT' or xType = 'WO CONSUME') Group By xItem, xFromST, xCost Order by xItem asc)sql",
      R"sql(Update Controls set A39 = 1)sql",
      R"sql(Update Controls set A55 = 0)sql",
      R"sql(Update InvReserved set Quantity = format(Quantity, '0.0##'))sql",
      R"sql(Update Inventory set Cost = '0.00' where Cost is null)sql",
      R"sql(Update Inventory set Cost = format(Cost, '0.00#'))sql",
      R"sql(Update Inventory set MaxQTY = format(MaxQTY , '0.0##'))sql",
      R"sql(Update Inventory set MaxQty = format(MaxQty, '0.0##'))sql",
      R"sql(Update Inventory set Quantity = '0.0' where Quantity is null)sql",
      R"sql(Update Inventory set Quantity = format(Quantity, '0.0##'))sql",
      R"sql(Update Inventory set ReOrderPT = format(ReOrderPT , '0.0##'))sql",
      R"sql(Update Inventory set ReOrderQTY = format(ReOrderQTY , '0.0##'))sql",
      R"sql(Update Inventory set ReOrderQty = format(ReOrderQty, '0.0##'))sql",
      R"sql(Update MfgVend set CPU = format(CPU, '0.00#'))sql",
      R"sql(Update Relations set QTY = format(QTY, '0.0##'))sql",
      R"sql(Update gItems set Cost = '0.00' where Cost is null)sql",
      R"sql(Update gItems set Cost = format(Cost, '0.00#'))sql",
      R"sql(DELETE * from eConfig)sql",
      R"sql(Delete * from Attach)sql",
      R"sql(Delete * from Controls)sql",
      R"sql(Delete * from InvReserved)sql",
      R"sql(Delete * from Inventory)sql",
      R"sql(Delete * from MfgVend)sql",
      R"sql(Delete * from NotifyRules)sql",
      R"sql(Delete * from Relations)sql",
      R"sql(Delete * from Reports)sql",
      R"sql(Delete * from SUser)sql",
      R"sql(Delete * from StockLoc)sql",
      R"sql(Delete * from SubType)sql",
      R"sql(Delete * from Trans where txID is null)sql",
      R"sql(Delete * from Trans where xDate is null)sql",
      R"sql(Delete * from Trans)sql",
      R"sql(Delete * from gAssoc)sql",
      R"sql(Delete * from gItems)sql",
      R"sql(Delete * from gSubs)sql",
      R"sql(Delete * from gWH)sql",
      R"sql(Delete * from invReserved)sql",
  };
  // Only errors are looked for; the rows are ignored, because many of these statements rightly
  // return none, such as the searches for orphaned records and the deletes. A failure does not end
  // the loop, so one run lists all the statements that fail, though a failed insert or update may
  // affect what later ones see.
  for (const char* sql : statements) ok(sql);
}

}  // namespace
}  // namespace jetsql::test
