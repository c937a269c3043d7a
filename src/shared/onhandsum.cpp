#include "shared/onhandsum.h"

#include "host/context.h"
#include "host/retry.h"
#include "shared/datafiles.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace shared {

std::string GetOnHandQuantity(const std::string& warehouse, const std::string& stockLoc,
                              const std::string& item) {
  const double callersCount = host::ctx().RetryCount;
  std::string result;
  const bool ok =
      host::runDataRoutine({"VM197", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = shared::openItemDatabase();
        dao::Recordset rs =
            warehouse == "*"
                ? db.OpenRecordset("Select sum(cdbl(Quantity)) as Qty from Inventory where Item = ?", {item})
                : db.OpenRecordset(
                      "Select sum(cdbl(Quantity)) as Qty from Inventory where Warehouse = ? and StockLoc = ? "
                      "and Item = ?",
                      {warehouse, stockLoc, item});
        if (rs.EOF_()) {
          result = "0";
          return;
        }
        const std::string sum = vb::Trim(shared::textOf(rs["Qty"].Value()));
        result = sum.empty() ? "" : vb::Format(vb::Variant(sum), "0.0##");
      });
  if (!ok) result.clear();
  host::ctx().RetryCount = callersCount;
  return result;
}

}  // namespace shared
