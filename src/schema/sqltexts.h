// The SQL texts that the database files keep: saved queries and the built-in reports, exactly as
// they are stored.
#pragma once

#include <array>

namespace schema::sql {

// Saved queries of a new installation (the upgrade steps replace the first two).
inline constexpr const char* FTYPE5_Install =
    "SELECT G.CostCenter, Sum(CDbl(I.Quantity)*CDbl(G.Cost)) AS TotalX FROM gItems AS G, Inventory AS I "
    "WHERE G.Item = I.Item GROUP BY G.CostCenter;";
inline constexpr const char* FTYPE6_Install =
    "SELECT G.CostCenter, Sum(CDbl(I.Quantity)*CDbl(G.Cost)) AS TotalX FROM gItems AS G, Inventory AS I "
    "WHERE G.Item = I.Item AND G.Consigned = 'NO' GROUP BY G.CostCenter;";
inline constexpr const char* LowItemsF_Below = "SELECT * From LOWITEMSB WHERE Q < RP;";
inline constexpr const char* LowItemsF_AtOrBelow = "SELECT * From LOWITEMSB WHERE Q <= RP;";
inline constexpr const char* qryItemType = "SELECT Type FROM ItemType ORDER BY Type;";
inline constexpr const char* qryLeadTime = "SELECT LeadTime FROM gLeadTimes ORDER BY LeadTime;";

// LowItemsB as V20, V40 and V42 define it.
inline constexpr const char* LowItemsB_V20 =
    "SELECT i.Item, i.Warehouse, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, "
    "CDbl(REOrderQty) AS RQ, g.[DESC] FROM Inventory AS i, gItems g WHERE i.ITEM = g.ITEM GROUP BY i.Item, "
    "i.Warehouse, i.StockLoc, i.ReOrderPT, i.ReOrderQTY, g.[DESC];";
inline constexpr const char* LowItemsB_V40 =
    "SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, "
    "CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g Where (((i.Item) = [g].[Item])) GROUP "
    "BY "
    "i.Item, i.Warehouse, i.StockLoc, g.Desc, i.ReOrderPT, i.ReOrderQTY, g.active;";
inline constexpr const char* LowItemsB_V42 =
    "SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, "
    "CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g WHERE (((i.Item) = [g].[Item])) AND "
    "g.ROREQ = '0' GROUP BY i.Item, i.Warehouse, i.StockLoc, g.Desc, i.ReOrderPT, i.ReOrderQTY, g.active;";
// LowItemsB as this program first mended it: an item that nobody marked as bypassed (ROReq Null or
// empty, as items made outside the item editor have it) is listed like one marked '0'.
inline constexpr const char* LowItemsB_Unbypassed =
    "SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, "
    "CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g WHERE (((i.Item) = [g].[Item])) AND "
    "(g.ROREQ = '0' OR g.ROREQ = '' OR g.ROREQ IS NULL) GROUP BY i.Item, i.Warehouse, i.StockLoc, g.Desc, "
    "i.ReOrderPT, i.ReOrderQTY, g.active;";

// The receipt moment of a lot i in SQL, whatever the date order of the process that runs the
// statement: the stored text read month first, day first where its first number is over 12 (as
// receipts on day-first sites store days 13 to 31), time of day included.
#define TALLIMAR_LOT_RECEIPT                                                                            \
  "DateSerial(Val(Mid(i.DateReceived, InStr(InStr(i.DateReceived, '/') + 1, i.DateReceived, '/') + 1, " \
  "4)), IIf(Val(i.DateReceived) > 12, Val(Mid(i.DateReceived, InStr(i.DateReceived, '/') + 1)), "       \
  "Val(i.DateReceived)), IIf(Val(i.DateReceived) > 12, Val(i.DateReceived), Val(Mid(i.DateReceived, "   \
  "InStr(i.DateReceived, '/') + 1)))) + IIf(InStr(Trim(i.DateReceived), ' ') > 0, "                     \
  "TimeValue(Mid(Trim(i.DateReceived), InStr(Trim(i.DateReceived), ' ') + 1)), 0)"
// The quantity of a lot i of item g that can be issued: all of it for an item that does not expire;
// for one that does, all of it while DAR days are more than the seconds since its receipt, and
// nothing once they are not (the expiry rule of every count of available stock).
#define TALLIMAR_ISSUABLE_LOT_QUANTITY                                                 \
  "IIf(g.Expires = 'YES', IIf(CDbl(g.DAR*86400) > DATEDIFF('s', " TALLIMAR_LOT_RECEIPT \
  ", Now), CDbl(i.Quantity), 0), CDbl(i.Quantity))"
inline constexpr const char* IssuableLotQuantity = TALLIMAR_ISSUABLE_LOT_QUANTITY;

// LowItemsB with the quantity Q of each location summed from `quantity`.
#define TALLIMAR_LOW_ITEMS_B(quantity)                                                                    \
  "SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(" quantity                                       \
  ") AS Q, CDbl(ReOrderPT) AS RP, CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g WHERE " \
  "(((i.Item) = [g].[Item])) AND (g.ROREQ = '0' OR g.ROREQ = '' OR g.ROREQ IS NULL) GROUP BY i.Item, "    \
  "i.Warehouse, i.StockLoc, g.Desc, i.ReOrderPT, i.ReOrderQTY, g.active;"
// LowItemsB now: per location, the stock that can be issued, so that an item whose stock has all
// expired is low; items nobody marked as bypassed are listed.
inline constexpr const char* LowItemsB_Current = TALLIMAR_LOW_ITEMS_B(TALLIMAR_ISSUABLE_LOT_QUANTITY);
// The same rows where expired lots can be checked out (they can be issued): never stored, run in
// place of LowItemsB_Current while that option is set.
inline constexpr const char* LowItemsB_ExpiredIssuable = TALLIMAR_LOW_ITEMS_B("CDbl(i.Quantity)");
#undef TALLIMAR_LOW_ITEMS_B
#undef TALLIMAR_ISSUABLE_LOT_QUANTITY
#undef TALLIMAR_LOT_RECEIPT

// The LowItemsB texts this program installed before LowItemsB_Current: a site whose LowItemsB still
// holds one of them gets the current text; one a user wrote stays.
inline constexpr std::array<const char*, 2> LowItemsB_Installed{LowItemsB_V42, LowItemsB_Unbypassed};

// Cost-center totals (V25).
inline constexpr const char* DTYPE5 =
    "SELECT DISTINCT COSTCENTER, SUM(TOTALX) AS TOTAL FROM FTYPE5 GROUP BY COSTCENTER ORDER BY COSTCENTER, "
    "SUM(TOTALX) DESC;";
inline constexpr const char* DTYPE6 =
    "SELECT DISTINCT COSTCENTER, SUM(TOTALX) AS TOTAL FROM FTYPE6 GROUP BY COSTCENTER ORDER BY COSTCENTER, "
    "SUM(TOTALX) DESC;";

// Inventory value per cost center (V35).
inline constexpr const char* fTYPE5 =
    "SELECT G.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX FROM GITEMS AS G, INVENTORY AS I "
    "WHERE (((G.Item)=[I].[ITEM]) AND ((G.UseWHCC)='NO')) GROUP BY G.CostCenter UNION ALL Select "
    "w.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX from GItems g, gWH w, Inventory i where "
    "g.UseWHCC = 'YES' and g.Item = i.Item and i.warehouse = w.warehouse GROUP BY w.CostCenter ORDER BY "
    "TotalX DESC;";
inline constexpr const char* fTYPE6 =
    "SELECT Distinct G.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX FROM GITEMS AS G, "
    "INVENTORY AS I WHERE (((G.Item)=[I].[ITEM]) AND ((G.UseWHCC)='NO')) AND G.CONSIGNED = 'NO' GROUP BY "
    "G.CostCenter UNION ALL Select w.CostCenter, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As TotalX from GItems "
    "g, gWH w, Inventory i where g.UseWHCC = 'YES' and g.Item = i.Item and i.warehouse = w.warehouse AND "
    "G.CONSIGNED = 'NO' GROUP BY w.CostCenter ORDER BY TotalX DESC;";

// A built-in report: a row of Reports.
struct ReportRow {
  const char* RepTitle;
  const char* RepSQL;
  const char* MinAccess;
};

// The five reports V20 puts into the emptied Reports table, in order.
inline constexpr std::array<ReportRow, 5> V20Reports{{
    {"PART SUBSTITUTION LISTING",
     "SELECT MITEM AS [ITEM], ALTITEM AS [SUBSTITUTE] FROM GSUBS ORDER BY MITEM, ALTITEM ASC;", "0"},
    {"PART SUBSTITUTION LISTING - FOR A SELECTED ITEM",
     R"sql(SELECT MITEM AS [ITEM], ALTITEM AS [SUBSTITUTE] FROM GSUBS WHERE MITEM = "{SELITEM}" ORDER BY MITEM, ALTITEM ASC;)sql",
     "0"},
    {"ITEM USING WAREHOUSE COST CENTER", R"sql(SELECT ITEM FROM GITEMS WHERE USEWHCC = "YES";)sql", "0"},
    {"INVENTORY STOCKING LEVELS BY PART",
     "SELECT DISTINCT WAREHOUSE, ITEM, STOCKLOC, REORDERPT, REORDERQTY, MAXQTY FROM INVENTORY;", "0"},
    {"WAREHOUSES BY LOCATION", "SELECT LOCATION, WAREHOUSE FROM GWH ORDER BY LOCATION ASC;", "0"},
}};

// Check-outs and check-ins by cost center and month (V35). The month is cut from the stored
// "MM/DD/YYYY" text, so that the user's date order never reads it, and months run in time order.
// clang-format off
#define TALLIMAR_V35_REPORT(type)                                                                        \
  R"sql(SELECT LEFT(XDATE, 2) & "/" & MID(XDATE, 7, 4) AS [MONTH/YEAR], XCOSTCENTER AS [COST CENTER], FORMAT(COUNT(XCOST), "0") AS [# OF TRANSACTIONS], FORMAT(SUM(CDBL(XCOST)), "0.00#") AS [TOTAL COST] From TRANS Where XTYPE = ")sql" type R"sql(" Group By MID(XDATE, 7, 4), LEFT(XDATE, 2), LEFT(XDATE, 2) & "/" & MID(XDATE, 7, 4), XCOSTCENTER Order By XCOSTCENTER, MID(XDATE, 7, 4), LEFT(XDATE, 2) ASC)sql"
// clang-format on
inline constexpr ReportRow V35CheckOutReport{"CHECK-OUT TRANSACTIONS BY COST CENTER BY MONTH/YEAR",
                                             TALLIMAR_V35_REPORT("CHECK-OUT"), "2"};
inline constexpr ReportRow V35CheckInReport{"CHECK-IN TRANSACTIONS BY COST CENTER BY MONTH/YEAR",
                                            TALLIMAR_V35_REPORT("CHECK-IN"), "2"};
#undef TALLIMAR_V35_REPORT

// Items by manufacturer or vendor (V50); the quantities of the lots are summed as they are, never
// rounded to whole numbers first.
inline constexpr ReportRow V50Report{
    "ITEMS BY MANUFACTURER/VENDOR",
    R"sql(SELECT M.COMPNAME AS [MFR / VENDOR], I.ITEM AS [ITEM (P/N)], I.WAREHOUSE, I.STOCKLOC AS [STOCK LOCATION], I.COST AS [COST (PER UNIT)], FORMAT(SUM(CDBL('0'+I.QUANTITY)), '0.0##') AS [QUANTITY] FROM INVENTORY I LEFT JOIN MFGVEND M ON I.ITEM = M.MITEM GROUP BY I.ITEM, M.COMPNAME, I.WAREHOUSE, I.STOCKLOC, I.COST ORDER BY M.COMPNAME, I.ITEM, I.WAREHOUSE, I.STOCKLOC ASC)sql",
    "0"};

// Lots by age (V70), one line per lot; "_!DF_" is the report macro for the host's date format.
// The receipt is read from the stored text month first (day first only where the first number
// is over 12, as receipts on day-first sites store days 13 to 31), whatever the user's order.
inline constexpr ReportRow V70Report{
    "AGING REPORT BY RECEIPT DATE",
    R"sql(Select [Item],[Quantity],[CPU],format([Received], "_!DF_ hh:mm:ss AM/PM") as [Receipt Date],format(DATEDIFF("d",[Received], now), "0") AS [Days],format(DATEDIFF("d",[Received], now)/365, "0.00") as [Years] From (Select [InvID],[Item],[Quantity],[Cost] as [CPU],DateSerial(Val(Mid(DateReceived, InStr(InStr(DateReceived, "/") + 1, DateReceived, "/") + 1, 4)), IIf(Val(DateReceived) > 12, Val(Mid(DateReceived, InStr(DateReceived, "/") + 1)), Val(DateReceived)), IIf(Val(DateReceived) > 12, Val(DateReceived), Val(Mid(DateReceived, InStr(DateReceived, "/") + 1)))) + IIf(InStr(DateReceived, " ") > 0, TimeValue(Mid(DateReceived, InStr(DateReceived, " ") + 1)), 0) as [Received] From Inventory) Order by [Received] Asc, [InvID] Asc)sql",
    "0"};

// The texts these reports were first installed with. An installed site whose report still holds
// one of them gets the text above; a report a user changed is left as it is.
inline constexpr std::array<ReportRow, 4> FirstInstalledReports{{
    {V35CheckOutReport.RepTitle,
     R"sql(SELECT FORMAT(CDATE(XDATE), "MM/YYYY") AS [MONTH/YEAR], XCOSTCENTER AS [COST CENTER], FORMAT(COUNT(XCOST), "0") AS [# OF TRANSACTIONS], FORMAT(SUM(CDBL(XCOST)), "0.00#") AS [TOTAL COST] From TRANS Where XTYPE = "CHECK-OUT" Group By FORMAT(CDATE(XDATE), "MM/YYYY"), XCOSTCENTER Order By XCOSTCENTER, FORMAT(CDATE(XDATE), "MM/YYYY") ASC)sql",
     V35CheckOutReport.MinAccess},
    {V35CheckInReport.RepTitle,
     R"sql(SELECT FORMAT(CDATE(XDATE), "MM/YYYY") AS [MONTH/YEAR], XCOSTCENTER AS [COST CENTER], FORMAT(COUNT(XCOST), "0") AS [# OF TRANSACTIONS], FORMAT(SUM(CDBL(XCOST)), "0.00#") AS [TOTAL COST] From TRANS Where XTYPE = "CHECK-IN" Group By FORMAT(CDATE(XDATE), "MM/YYYY"), XCOSTCENTER Order By XCOSTCENTER, FORMAT(CDATE(XDATE), "MM/YYYY") ASC)sql",
     V35CheckInReport.MinAccess},
    {V50Report.RepTitle,
     R"sql(SELECT M.COMPNAME AS [MFR / VENDOR], I.ITEM AS [ITEM (P/N)], I.WAREHOUSE, I.STOCKLOC AS [STOCK LOCATION], I.COST AS [COST (PER UNIT)], FORMAT(SUM(CLNG('0'+I.QUANTITY)), '0.0') AS [QUANTITY] FROM INVENTORY I LEFT JOIN MFGVEND M ON I.ITEM = M.MITEM GROUP BY I.ITEM, M.COMPNAME, I.WAREHOUSE, I.STOCKLOC, I.COST ORDER BY M.COMPNAME, I.ITEM, I.WAREHOUSE, I.STOCKLOC ASC)sql",
     V50Report.MinAccess},
    {V70Report.RepTitle,
     R"sql(Select [Item],[Quantity],[Cost] as [CPU],format(max(cdate(format(DateReceived, "MM/DD/YYYY hh:mm:ss AM/PM"))), "_!DF_ hh:mm:ss AM/PM") as [Receipt Date],format(DATEDIFF("d",cdate(datereceived), now), "0") AS [Days],format(DATEDIFF("d",cdate(datereceived), now)/365, "0.00") as [Years] From Inventory Group by [Item], [Quantity], [Cost], DATEDIFF("d",cdate(datereceived), now), format(DATEDIFF("d",cdate(datereceived), now)/365, "0.00") Order by max(cdate(format(DateReceived, "MM/DD/YYYY hh:mm:ss AM/PM"))) Asc)sql",
     V70Report.MinAccess},
}};

// The current text of each report that FirstInstalledReports lists, in the same order.
inline constexpr std::array<const ReportRow*, 4> MendedReports{
    {&V35CheckOutReport, &V35CheckInReport, &V50Report, &V70Report}};

}  // namespace schema::sql
