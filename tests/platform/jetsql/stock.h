// A small site: the item, log and settings tables with the columns the system's SQL uses, a few
// rows, and the saved queries of the item file.
#pragma once

#include "fixture.h"

namespace jetsql::test {

// The common stock of the SELECT and statement tests. Their expected rows, counts and sums are
// worked out from the values below, so a changed or added row here alters results in many of them.
class StockDb : public JetDb {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, which googletest does not call by itself; the tables,
    // rows and queries below build on it.
    JetDb::SetUp();
    const auto T = DataType::Text;
    const auto M = DataType::Memo;
    const auto L = DataType::Long;
    // The order of the columns matters: rows() gives values by position, and each item below fills
    // all 25. Cost is text, as is Quantity in Inventory, while DAR is a Long; the tests on
    // comparing text with numbers rest on that.
    table("gItems", {F("Item", T, 70),
                     F("Desc"),
                     F("ItemType"),
                     F("Weight", T, 20),
                     F("Volume", T, 20),
                     F("UnitofMeasure", T, 50),
                     F("Cost", T, 50),
                     F("Currency", T, 30),
                     F("Consigned", T, 3),
                     F("CostCenter", T, 40),
                     F("UseWHCC", T, 3),
                     F("Active", T, 3),
                     F("Notes", M),
                     F("StockMeth", T, 10),
                     F("Expires", T, 3),
                     F("DAR", L),
                     F("ConsignDetails", M),
                     F("OrderDetails", M),
                     F("HazMatDetails", M),
                     F("ImagePath"),
                     F("HazMatInd", T, 5),
                     F("LastUpdated", T, 30),
                     F("LastUpdatedBy", T, 30),
                     F("ROReq"),
                     F("SubType")});
    // Built apart from the list because the AutoNumber mark is set after F() has made the field.
    // The rows pass V() for it and receive 1 to 4, ids that the tests rely on.
    auto inv = F("InvID", L);
    inv.AutoNumber = true;
    table("Inventory",
          {inv, F("Item", T, 70), F("Warehouse", T, 50), F("StockLoc", T, 50), F("Quantity", T, 50),
           F("ReOrderPT", T, 10), F("ReOrderQty", T, 10), F("MaxQty", T, 10), F("DateReceived", T, 30),
           F("UserReceived", T, 50), F("Cost", T, 50)});
    table("gWH", {F("Warehouse", T, 50), F("CostCenter", T, 40), F("Location", T, 50), F("CreatedOn", T, 50),
                  F("CreatedBy", T, 50), F("Locked", T, 50), F("State", T, 50)});
    table("StockLoc", {F("StkLoc", T, 50), F("Warehouse", T, 50)});
    table("MfgVend", {F("MItem", T, 70), F("Type", T, 1), F("CompName", T, 75), F("OrgPartNo", T, 50),
                      F("Model", T, 50), F("CPU", T, 50), F("LeadTime", T, 50), F("Active", T, 1)});
    table("gSubs", {F("mItem", T, 70), F("altItem", T, 70)});
    table("gAssoc", {F("aItem", T, 70), F("AssocItem", T, 70)});
    table("Relations", {F("Parent"), F("Child"), F("Qty", T, 100)});
    // Gets no rows here; the attachment test brings its own.
    table("Attach", {F("PartNumber", T, 70), F("AttachTitle", T, 30), F("AttachPath"), F("AttachPic", L)});
    table("InvReserved",
          {F("PartNumber", T, 70), F("Quantity", T, 50), F("WONumber", T, 50), F("ReserveDate", T, 30)});
    table("ItemType", {F("Type", T, 50)});
    table("SubType", {F("SubType")});
    table("gLeadTimes", {F("LeadTime", T, 35)});
    // Starts empty too, so a test that inserts one report can read the table back without a
    // filter.
    table("Reports", {F("RepTitle", T, 80), F("RepSQL", M), F("MinAccess", T, 1)});
    table("NotifyRules", {F("Account"), F("Rule", T, 30)});
    auto tx = F("txID", L);
    tx.AutoNumber = true;
    // xDate is text in month/day/year form and not a date column, so comparing it with a date
    // means converting it first.
    table("Trans", {tx, F("xDate", T, 20), F("xTime", T, 20), F("xUser", T, 50), F("xType", T, 50),
                    F("xItem", T, 70), F("xFromWH", T, 50), F("xFromST", T, 50), F("xToWH", T, 50),
                    F("xToST", T, 50), F("xQty", T, 50), F("xPrev", T, 50), F("xNew", T, 50), F("Notes"),
                    F("xCost"), F("xCostCenter"), F("xCustNotes"), F("xSLohq"), F("xTOTohq")});
    table("eKeys", {F("Variable"), F("Value")});
    table("Controls", {F("A0", L), F("A39", L), F("A55", L)});
    table("SUser", {F("Suser")});
    table("eConfig", {F("ActiveDB"), F("BackupDB")});

    // V() is a Null and "" an empty text, and the two are kept apart. d4, gasket and seals are in
    // lower case, which lets the tests see whether case is ignored. B2 alone has UseWHCC set to
    // YES, and C3 alone is consigned and has ROReq '1'.
    rows("gItems",
         {{"A1",     "BOLT", "HARDWARE", "",   "", "EA", "1.50", "USD", "NO", "CC1", "NO",
           "YES",    V(),    "FIFO",     "NO", 0,  V(),  V(),    V(),   "",   "",    "12/01/2026 09:00:00 AM",
           "SYSTEM", "0",    ""},
          {"B2",     "NUT", "HARDWARE", "",   "", "EA", "0.25", "USD", "NO", "CC2", "YES",
           "YES",    V(),   "NONE",     "NO", 0,  V(),  V(),    V(),   "",   "",    "12/01/2026 09:00:00 AM",
           "SYSTEM", "0",   ""},
          {"C3",     "PUMP", "PUMPS", "",   "", "EA", "100.00", "USD", "YES", "CC1", "NO",
           "CON",    V(),    "LIFO",  "NO", 0,  V(),  V(),      V(),   "",    "",    "12/01/2026 09:00:00 AM",
           "SYSTEM", "1",    "WET"},
          {"d4",     "gasket", "seals", "",   "", "EA", "2.00", "USD", "NO", "CC2", "NO",
           "NO",     V(),      "NONE",  "NO", 0,  V(),  V(),    V(),   "",   "",    "12/01/2026 09:00:00 AM",
           "SYSTEM", "0",      ""}});
    // A1 has 5.0 + 2.5 = 7.5 in stock against a reorder point of 10.0 and is low. B2 has 100.0
    // against 10.0, and C3 has exactly its reorder point of 1.0. d4 has no row, which the outer
    // joins and the counts of 0 depend on.
    rows(
        "Inventory",
        {{V(), "A1", "MAIN", "S1", "5.0", "10.0", "20.0", "50.0", "12/01/2026 09:30:00 AM", "JOE", "1.50"},
         {V(), "A1", "MAIN", "S1", "2.5", "10.0", "20.0", "50.0", "12/05/2026 02:00:00 PM", "JOE", "1.60"},
         {V(), "B2", "MAIN", "S2", "100.0", "10.0", "20.0", "200.0", "11/20/2026 08:00:00 AM", "ANN", "0.25"},
         {V(), "C3", "NORTH", "N1", "1.0", "1.0", "1.0", "2.0", "10/01/2026 10:00:00 AM", "ANN", "100.00"}});
    // Two rows, so a SELECT of a constant from this table gives that constant twice; the UNION
    // tests use it for duplicates.
    rows("gWH", {{"MAIN", "WH1", "B1", "", "", "0", "0"}, {"NORTH", "WH2", "B2", "", "", "0", "0"}});
    rows("StockLoc", {{"S1", "MAIN"}, {"S2", "MAIN"}, {"N1", "NORTH"}});
    // ACME supplies A1 and C3, and only A1 has model M1.
    rows("MfgVend", {{"A1", "1", "ACME", "P-1", "M1", "1.40", "2 WEEKS", "1"},
                     {"B2", "2", "BETA", "P-2", "M2", "0.20", "", "1"},
                     {"C3", "1", "ACME", "P-3", "M2", "95.00", "", "0"}});
    rows("gSubs", {{"A1", "B2"}, {"C3", "A1"}});
    rows("gAssoc", {{"A1", "P-100"}, {"C3", "P-101"}});
    // No row for seals, the type of d4, so the NOT IN test over this table finds exactly that one.
    rows("ItemType", {{"HARDWARE"}, {"PUMPS"}});
    // A check-out has a blank, not a Null, in its two target columns, and a check-in has it in its
    // two source columns. Two of the dates fall on or after 12/01/2026.
    rows("Trans", {{V(), "12/01/2026", "09:00:00 AM", "JOE", "CHECK-OUT", "A1", "MAIN", "S1", " ", " ", "1.0",
                    "", "", "", "1.50", "CC1", " ", "", ""},
                   {V(), "12/15/2026", "10:00:00 AM", "JOE", "CHECK-OUT", "B2", "MAIN", "S2", " ", " ", "2.0",
                    "", "", "", "2.00", "CC1", " ", "", ""},
                   {V(), "11/03/2026", "11:00:00 AM", "ANN", "CHECK-IN", "A1", " ", " ", "MAIN", "S1", "3.0",
                    "", "", "", "3.00", "CC2", " ", "", ""}});
    rows("eKeys", {{"V20", "YES"}, {"REQOPT", "0"}});

    // Quantity needs no qualifier because gItems has no such column. Both A1 rows share warehouse,
    // location and reorder values, so they fall into one group with Q 7.5 and RP 10. C3 is left
    // out by its ROReq of '1'.
    cat_.queries["lowitemsb"] =
        "SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, "
        "CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g WHERE (((i.Item) = [g].[Item])) AND "
        "g.ROREQ = '0' GROUP BY i.Item, i.Warehouse, i.StockLoc, g.Desc, i.ReOrderPT, i.ReOrderQTY, "
        "g.active;";
    // Filters on the aliases of the query below it: 7.5 < 10 keeps A1, and B2 with 100 drops out.
    cat_.queries["lowitemsf"] = "SELECT * From LOWITEMSB WHERE Q < RP;";
    // Stock value per cost centre, taken from the item where UseWHCC is NO and from the warehouse
    // where it is YES. The costs are those of Inventory: CC1 gets 5.0 * 1.50 + 2.5 * 1.60 + 1.0 *
    // 100.00 = 111.5, and B2 adds 100.0 * 0.25 = 25 under WH1. The closing ORDER BY applies to the
    // whole union.
    cat_.queries["ftype5"] =
        "SELECT G.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX FROM GITEMS AS G, INVENTORY AS "
        "I WHERE "
        "(((G.Item)=[I].[ITEM]) AND ((G.UseWHCC)='NO')) GROUP BY G.CostCenter UNION ALL Select w.CostCenter, "
        "Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX from GItems g, gWH w, Inventory i where g.UseWHCC = "
        "'YES' "
        "and g.Item = i.Item and i.warehouse = w.warehouse GROUP BY w.CostCenter ORDER BY TotalX DESC;";
    // The same sums without consigned items. C3 drops out, so CC1 falls to 11.5 and WH1 stays at
    // 25.
    cat_.queries["ftype6"] =
        "SELECT Distinct G.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX FROM GITEMS AS G, "
        "INVENTORY AS "
        "I WHERE (((G.Item)=[I].[ITEM]) AND ((G.UseWHCC)='NO')) AND G.CONSIGNED = 'NO' GROUP BY G.CostCenter "
        "UNION "
        "ALL Select w.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX from GItems g, gWH w, "
        "Inventory i "
        "where g.UseWHCC = 'YES' and g.Item = i.Item and i.warehouse = w.warehouse AND G.CONSIGNED = 'NO' "
        "GROUP BY "
        "w.CostCenter ORDER BY TotalX DESC;";
    // Sums once more over the union, so that a cost centre found in both halves ends up as one
    // row.
    cat_.queries["dtype5"] =
        "SELECT DISTINCT COSTCENTER, SUM(TOTALX) AS TOTAL FROM FTYPE5 GROUP BY COSTCENTER ORDER BY "
        "COSTCENTER, "
        "SUM(TOTALX) DESC;";
    cat_.queries["dtype6"] =
        "SELECT DISTINCT COSTCENTER, SUM(TOTALX) AS TOTAL FROM FTYPE6 GROUP BY COSTCENTER ORDER BY "
        "COSTCENTER, "
        "SUM(TOTALX) DESC;";
    cat_.queries["qryitemtype"] = "SELECT Type FROM ItemType ORDER BY Type";
  }
};

}  // namespace jetsql::test
