// Expired item listings: the quantity of expired lots per item, warehouse and stock location,
// over all warehouses or for one.
#include <algorithm>

#include "dao/dao.h"
#include "reports/generator/generator.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "shared/receiptdate.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

// With oneWarehouse the text holds a placeholder for the warehouse, so the flag must agree with
// whether askWarehouseHeading has filled the parameters.
std::string expiredQuery(bool oneWarehouse) {
  // The opposite of the expiry rule by which the lots count elsewhere.
  const std::string age = shared::expiredLotCondition("i.DateReceived");
  // Only lots whose item is in gItems with expires = 'YES' are summed. Within an item the largest
  // quantity comes first.
  return std::string(
             "Select i.Item, sum(cdbl(i.quantity)) as Qty, i.warehouse, i.stockloc from Inventory i, ") +
         "gItems g Where i.Item = g.Item and g.expires = 'YES' and " +
         (oneWarehouse ? "i.Warehouse = ? and " : "") + age +
         " Group by i.Item, i.warehouse, i.stockloc Order by i.Item, sum(cdbl(i.quantity)) desc;";
}

BlockEnd expiredListing(ReportRun& run) {
  const bool oneWarehouse = run.number == 21;
  dao::Params params;
  // The prompt comes before the column headings so that the warehouse line stands above them.
  // Report 20 never asks and runs with empty parameters.
  if (oneWarehouse && !askWarehouseHeading(run, params)) return cancelReport(run);
  run.add("Expired Item" + spaces(39) + "Quantity" + spaces(14) +
          (oneWarehouse ? "Stock Location" : "Warehouse" + spaces(13) + "Stock Location"));
  run.add(rule());
  run.add(BlankLine);
  // Both totals are locals, so a retried attempt counts from zero again.
  long count = 0;
  double total = 0;
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(expiredQuery(oneWarehouse), params);
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      run.addPadded(fieldText(rs["Item"].Value()));
      const vb::Variant qty = rs["Qty"].Value();
      const double quantity = vb::CDbl(qty);
      // 51 blanks are the width of "Expired Item" (12) and the 39 blanks after it, which puts the
      // figure under "Quantity".
      std::string line =
          spaces(51) + shownFormat(quantity, "0.0##") + spaces(20 - vb::Len(vb::numberText(quantity)));
      if (!oneWarehouse) {
        const std::string warehouse = fieldText(rs["warehouse"].Value());
        // Fills the column to 22, the width of "Warehouse" and its 13 blanks: "MAIN" gets 18. A
        // name longer than 22 is written whole with no blanks after it.
        line += warehouse + spaces(22 - vb::Len(vb::Trim(vb::Left(warehouse, 22))));
      }
      line += fieldText(rs["stockloc"].Value());
      run.add(line);
      // Adds the value itself, not the figure as printed, so rounding to three decimals in the
      // lines does not build up in the total.
      total += quantity;
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.addPadded("Total Number of Expired Items: " + std::to_string(count));
  run.addPadded("Total Quantity of Expired Items: " + shownFormat(total, "0.0##"));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock expiredBlock(int number) {
  if (number == 20 || number == 21) return expiredListing;
  return {};
}

}  // namespace reports
