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

// The sum of a row: "0" put in front of its text, formatted for the sheet and read for the total.
class Quantities {
 public:
  const Quantity& operator()(const vb::Variant& sum) {
    if (sum.type() == vb::VarType::Double) {
      auto [it, added] = byNumber_.try_emplace(sum.asDouble());
      if (added) it->second = make(sum);
      return it->second;
    }
    auto [it, added] = byText_.try_emplace(fieldText(sum));
    if (added) it->second = make(sum);
    return it->second;
  }

 private:
  static Quantity make(const vb::Variant& sum) {
    const vb::Variant text("0" + fieldText(sum));
    return {PadRight(vb::Format(text, "0.0##"), 59), leadingNumber(text)};
  }
  std::unordered_map<double, Quantity> byNumber_;
  std::unordered_map<std::string, Quantity> byText_;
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
    Quantities quantities;
    const std::string located = std::string(37, ' '), unlocated = std::string(47, ' ');
    dao::Database db = openItemDatabase();
    dao::Recordset rs = readRows(db, oneWarehouse ? kOneWarehouse : kAllLocations, params);
    const dao::Field item = rs["Item"], desc = rs["DESC"], quantity = rs["Quantity"],
                     warehouse = rs["Warehouse"], stockLoc = rs["StockLoc"];
    const std::string blanks[] = {PadRight("___xx____", 59), PadRight("_________", 59)};
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      const Quantity* q = withQuantities ? &quantities(quantity.Value()) : nullptr;
      if (q) total += q->value;
      run.addPadded(fieldText(item) + ": " + fieldText(desc));
      const std::string wh = fieldText(warehouse), location = fieldText(stockLoc);
      const bool isLocated = !wh.empty() && !location.empty();
      run.add(isLocated ? "Warehouse: " + wh + " - Stock Location: " + location
                        : "No stock locations defined.");
      if (q)
        run.addPadded(located + q->shown + (isLocated ? "  __________" : "  ____xx____"));
      else
        run.addPadded(unlocated + blanks[isLocated ? 1 : 0]);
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
