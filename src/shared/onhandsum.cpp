#include "shared/onhandsum.h"

#include <functional>

#include "host/context.h"
#include "host/retry.h"
#include "schema/sqltexts.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace shared {

namespace {

// Each location's stock that can be issued, with `where` added to the join.
std::string issuableByLocation(const char* where) {
  return std::string("Select i.Item, Sum(") + schema::sql::IssuableLotQuantity +
         ") as Qty from Inventory i, gItems g where i.Item = g.Item" + where +
         " group by i.Item, i.Warehouse, i.StockLoc";
}

}  // namespace

double issuableOnHand(dao::Database& itemsDB, const std::string& item) {
  double total = 0;
  dao::Recordset rs = itemsDB.OpenRecordset(issuableByLocation(" and i.Item = ?"), {item});
  for (; !rs.EOF_(); rs.MoveNext()) total += vb::valOfPrefixed(rs["Qty"].Value());
  return total;
}

std::map<std::string, double> issuableOnHandOfAll(dao::Database& itemsDB) {
  std::map<std::string, double> totals;
  dao::Recordset rs = itemsDB.OpenRecordset(issuableByLocation(""), {}, dao::RecordsetType::Snapshot);
  for (; !rs.EOF_(); rs.MoveNext())
    totals[vb::UCase(shared::textOf(rs["Item"].Value()))] += vb::valOfPrefixed(rs["Qty"].Value());
  return totals;
}

namespace {

// A read of gTalm.mdb under the VM197 report; "" after it. The caller's RetryCount is kept.
std::string readOnHand(const std::function<std::string(dao::Database&)>& read) {
  const double callersCount = host::ctx().RetryCount;
  std::string result;
  const bool ok =
      host::runDataRoutine({"VM197", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = shared::openItemDatabase();
        result = read(db);
      });
  if (!ok) result.clear();
  host::ctx().RetryCount = callersCount;
  return result;
}

}  // namespace

std::string GetOnHandQuantity(const std::string& warehouse, const std::string& stockLoc,
                              const std::string& item) {
  return readOnHand([&](dao::Database& db) -> std::string {
    dao::Recordset rs =
        warehouse == "*"
            ? db.OpenRecordset("Select sum(cdbl(Quantity)) as Qty from Inventory where Item = ?", {item})
            : db.OpenRecordset(
                  "Select sum(cdbl(Quantity)) as Qty from Inventory where Warehouse = ? and StockLoc = ? "
                  "and Item = ?",
                  {warehouse, stockLoc, item});
    if (rs.EOF_()) return "0";
    const std::string sum = vb::Trim(shared::textOf(rs["Qty"].Value()));
    return sum.empty() ? "" : vb::Format(vb::Variant(sum), "0.0##");
  });
}

std::string GetIssuableOnHandQuantity(const std::string& item) {
  return readOnHand(
      [&](dao::Database& db) { return vb::Format(vb::Variant(issuableOnHand(db, item)), "0.0##"); });
}

}  // namespace shared
