// Physical count sheets: every item at every stock location with a line for the counted quantity,
// with or without the recorded quantity, for all warehouses or one.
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

constexpr const char* kAllLocations =
    "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM GROUP BY G.ITEM, "
    "G.[DESC], i.Warehouse, i.StockLoc Order by i.Warehouse, i.StockLoc, g.Item, g.[Desc] asc";
constexpr const char* kOneWarehouse =
    "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM WHERE i.Warehouse "
    "= ? "
    "GROUP BY G.ITEM, G.[DESC], i.Warehouse, i.StockLoc  Order by i.Warehouse, i.StockLoc, g.Item, g.[Desc] "
    "asc";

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
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(oneWarehouse ? kOneWarehouse : kAllLocations, params);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string quantity = "0" + fieldText(rs["Quantity"].Value());
      ++count;
      total += leadingNumber(vb::Variant(quantity));
      run.addPadded(fieldText(rs["Item"].Value()) + ": " + fieldText(rs["DESC"].Value()));
      const std::string warehouse = fieldText(rs["Warehouse"].Value()),
                        location = fieldText(rs["StockLoc"].Value());
      const bool located = !warehouse.empty() && !location.empty();
      run.add(located ? "Warehouse: " + warehouse + " - Stock Location: " + location
                      : "No stock locations defined.");
      if (withQuantities)
        run.addPadded(std::string(37, ' ') + PadRight(vb::Format(vb::Variant(quantity), "0.0##"), 59) +
                      (located ? "  __________" : "  ____xx____"));
      else
        run.addPadded(std::string(47, ' ') + PadRight(located ? "_________" : "___xx____", 59));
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
