// Warehouse and stock location listings.
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "vb/convert.h"

namespace reports {

namespace {

// Writes a line for each distinct pair of warehouse and location, so a warehouse with several
// locations is named again on each of its lines.
BlockEnd warehouseListing(ReportRun& run) {
  run.add("Warehouse : Location");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs =
        db.OpenRecordset("SELECT distinct Warehouse, Location from gWH ORDER BY WAREHOUSE, LOCATION ASC");
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      run.addPadded(fieldText(rs["Warehouse"].Value()) + ": " + fieldText(rs["Location"].Value()));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add("Total Number of Warehouses: " + std::to_string(count));
  return BlockEnd::Listed;
}

// Serves two reports. Number 29 asks for a warehouse first and lists that one alone, without the
// warehouse count at the foot; number 28 lists them all.
BlockEnd stockLocationListing(ReportRun& run) {
  const bool one = run.number == 29;
  // Stays empty for the full listing, whose statement has no placeholder. The values here must
  // match the question marks in the statement chosen below.
  dao::Params params;
  if (one) {
    if (!askValue(SelectWarehouse)) return cancelReport(run);
    params.push_back(reportState().SelectedValue);
  }
  run.add("Warehouse        Stock Location");
  run.add(rule());
  long locations = 0, warehouses = 0;
  // Starts empty, so leading rows whose warehouse is Null or empty open no heading and add nothing
  // to the warehouse count.
  std::string remembered;
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(one ? "SELECT WAREHOUSE, STKLOC From STOCKLOC where Warehouse = ? "
                                               "GROUP BY WAREHOUSE, STKLOC ORDER BY "
                                               "WAREHOUSE, STKLOC ASC;"
                                             : "SELECT WAREHOUSE, STKLOC From STOCKLOC GROUP BY WAREHOUSE, "
                                               "STKLOC ORDER BY WAREHOUSE, STKLOC ASC;",
                                         params);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const vb::Variant stored = rs["WAREHOUSE"].Value();
      const std::string warehouse = stored.isNull() ? std::string() : vb::CStr(stored);
      // A heading is written when the warehouse changes, which works because the rows come ordered
      // by warehouse: A/1, A/2, B/1 give two warehouses and three locations.
      if (warehouse != remembered) {
        ++warehouses;
        run.add(BlankLine);
        run.addPadded(fieldText(stored));
        remembered = fieldText(stored);
      }
      ++locations;
      // Seventeen spaces equal "Warehouse" and the gap after it in the heading, so locations start
      // under "Stock Location".
      run.addPadded(std::string(17, ' ') + fieldText(rs["STKLOC"].Value()));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  if (!one) run.add("Total Number of Warehouses: " + std::to_string(warehouses));
  run.add("Total Number of Stock Locations: " + std::to_string(locations));
  return BlockEnd::Listed;
}

}  // namespace

// Numbers 28 and 29 share a function that tells them apart by run.number, so the run must carry
// the same number as the one asked for here.
ReportBlock warehouseBlock(int number) {
  if (number == 27) return warehouseListing;
  if (number == 28 || number == 29) return stockLocationListing;
  return {};
}

}  // namespace reports
