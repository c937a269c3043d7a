// Inventory value by cost center, warehouse and item type, with and without consigned items.
#include <optional>

#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "schema/tables.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

struct ValueGroup {
  int number;
  const char* title;
  const char* source;  // a saved query's name or a statement
  const char* nameColumn;
  const char* countLabel;
  // The statement reads every lot through the stock-location index, each with its item's rows:
  // rows all over the file, in no order, and each page for most of the rows it holds. It sums in
  // that order (money: the order of a sum of doubles shows in its last digits), so it keeps it,
  // and keeps the pages it reads in memory instead.
  bool jumpsAbout;
};

constexpr const char* kWarehouseValues =
    "SELECT Distinct I.WAREHOUSE, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As Total FROM INVENTORY I, GITEMS G "
    "Where "
    "I.Item = G.Item GROUP BY I.WAREHOUSE order by Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) desc";
constexpr const char* kWarehouseValuesUnconsigned =
    "SELECT Distinct I.WAREHOUSE, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As Total FROM INVENTORY I, GITEMS G "
    "Where "
    "I.Item = G.Item AND G.CONSIGNED = 'NO' GROUP BY I.WAREHOUSE order by "
    "Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) desc";

const ValueGroup kGroups[] = {
    {14, "Cost Center", "dType5", "CostCenter", "Total Number of Cost Centers: ", false},
    {15, "Cost Center", "dType6", "CostCenter", "Total Number of Cost Centers: ", false},
    {16, "Warehouse", kWarehouseValues, "Warehouse", "Total Number of Warehouses: ", true},
    {17, "Warehouse", kWarehouseValuesUnconsigned, "Warehouse", "Total Number of Warehouses: ", true},
};

BlockEnd valueByGroup(ReportRun& run, const ValueGroup& g) {
  run.add(g.title + spaces(104 - vb::Len(g.title)) + "Value");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  double total = 0;
  {
    dao::Database db = openItemDatabase();
    std::optional<dao::LargeCache> cache;
    if (g.jumpsAbout) cache.emplace(db);
    dao::Recordset rs = db.OpenRecordset(g.source);
    cache.reset();  // the recordset holds its rows by now
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      const vb::Variant value = rs["TOTAL"].Value();
      total += leadingNumber(value);
      run.addPadded(fieldText(rs[g.nameColumn].Value()));
      const std::string text =
          run.showCosts ? shown(formatNumber(vb::Variant(fieldText(value)), "0.00#")) : "[HIDDEN]";
      run.addPadded(spaces(50) + PadRight(text, 59));
      run.add(BlankLine);
    }
  }
  run.add(rule());
  run.add(g.countLabel + std::to_string(count));
  run.add(run.showCosts ? "Total Value: " + shownFormat(total, "###,###,##0.00#")
                        : std::string("Total Value: [HIDDEN]"));
  return BlockEnd::Listed;
}

BlockEnd valueByItemType(ReportRun& run) {
  run.add("Item Type" + spaces(90) + "Total Value");
  run.add(rule());
  long rows = 0;
  double total = 0;
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs =
        db.OpenRecordset(run.number == 40 ? "SELECT GITEMS.ITEMTYPE, SUM(CDBL(INVENTORY.QUANTITY)* "
                                            "CDBL(INVENTORY.COST)) AS TT FROM INVENTORY left "
                                            "JOIN GITEMS ON INVENTORY.ITEM = GITEMS.ITEM GROUP BY "
                                            "GITEMS.ITEMTYPE ORDER BY gITEMS.ITEMTYPE ASC"
                                          : "SELECT GITEMS.ITEMTYPE, SUM(CDBL(INVENTORY.QUANTITY)* "
                                            "CDBL(INVENTORY.COST)) AS TT FROM INVENTORY left "
                                            "JOIN GITEMS ON INVENTORY.ITEM = GITEMS.ITEM WHERE "
                                            "GITEMS.CONSIGNED = 'NO' GROUP BY GITEMS.ITEMTYPE "
                                            "ORDER BY gITEMS.ITEMTYPE ASC");
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++rows;
      run.add("");
      const std::string type = fieldText(rs["ITEMTYPE"].Value());
      const vb::Variant tt = rs["TT"].Value();
      const std::string value = run.showCosts ? shown(formatNumber(tt, "0.00#")) : "[HIDDEN]";
      run.add(type + PadRight(value, static_cast<int>(110 - vb::Len(type))));
      total += vb::CDbl(tt);
    }
  }
  run.add("");
  run.add(rule());
  run.add("Item Type Count: " + std::to_string(rows));
  run.add(run.showCosts ? "Total cost: " + shownFormat(total, "###,###,###,##0.00#")
                        : std::string("Total cost: [HIDDEN]"));
  run.add("");
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock valueGroupBlock(int number) {
  for (const ValueGroup& g : kGroups)
    if (g.number == number) return [&g](ReportRun& run) { return valueByGroup(run, g); };
  if (number == 40 || number == 44) return valueByItemType;
  return {};
}

}  // namespace reports
