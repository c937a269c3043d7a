// Physical count sheets: every item at every stock location with a line for the counted quantity,
// with or without the recorded quantity, for all warehouses or one.
#include <unordered_map>

#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "vb/format.h"

namespace reports {

namespace {

// Grouped in the order of the listing, so that one sort serves both.
constexpr const char* kAllLocations =
    "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM GROUP BY "
    "i.Warehouse, i.StockLoc, G.ITEM, G.[DESC] Order by i.Warehouse, i.StockLoc, g.Item, g.[Desc] asc";
constexpr const char* kOneWarehouse =
    "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM WHERE i.Warehouse "
    "= ? GROUP BY i.Warehouse, i.StockLoc, G.ITEM, G.[DESC] Order by i.Warehouse, i.StockLoc, g.Item, "
    "g.[Desc] asc";

// A quantity as the sheet shows it and as it counts in the total. Sites hold few distinct
// quantities, so each is formatted once a run.
struct Quantity {
  std::string shown;
  double value = 0;
};

BlockEnd countSheet(ReportRun& run) {
  const bool oneWarehouse = run.number == 24 || run.number == 26;
  const bool withQuantities = run.number == 23 || run.number == 24;
  dao::Params params;
  if (oneWarehouse && !askWarehouseHeading(run, params)) return cancelReport(run);
  run.add("Item" + std::string(88, ' ') + "On-Hand Quantity");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  double total = 0;
  {
    std::unordered_map<std::string, Quantity> quantities;
    const std::string located = std::string(37, ' '), unlocated = std::string(47, ' ');
    dao::Database db = openItemDatabase();
    dao::Recordset rs = readRows(db, oneWarehouse ? kOneWarehouse : kAllLocations, params);
    const dao::Field item = rs["Item"], desc = rs["DESC"], quantity = rs["Quantity"],
                     warehouse = rs["Warehouse"], stockLoc = rs["StockLoc"];
    for (; !rs.EOF_(); rs.MoveNext()) {
      auto [it, added] = quantities.try_emplace("0" + fieldText(quantity));
      if (added) {
        it->second.shown = PadRight(vb::Format(vb::Variant(it->first), "0.0##"), 59);
        it->second.value = leadingNumber(vb::Variant(it->first));
      }
      ++count;
      total += it->second.value;
      run.addPadded(fieldText(item) + ": " + fieldText(desc));
      const std::string wh = fieldText(warehouse), location = fieldText(stockLoc);
      const bool isLocated = !wh.empty() && !location.empty();
      run.add(isLocated ? "Warehouse: " + wh + " - Stock Location: " + location
                        : "No stock locations defined.");
      if (withQuantities)
        run.addPadded(located + it->second.shown + (isLocated ? "  __________" : "  ____xx____"));
      else
        run.addPadded(unlocated + PadRight(isLocated ? "_________" : "___xx____", 59));
      run.add(BlankLine);
    }
  }
  run.add(rule());
  run.add("Total Number of Records: " + std::to_string(count));
  if (run.number == 23) run.add("Total Quantity: " + vb::Format(vb::Variant(total), "0.0##"));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock countSheetBlock(int number) {
  if (number >= 23 && number <= 26) return countSheet;
  return {};
}

}  // namespace reports
