#include "shared/onhandsum.h"

#include <functional>
#include <optional>

#include "host/context.h"
#include "host/gating.h"
#include "host/retry.h"
#include "schema/sqltexts.h"
#include "schema/tables.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace shared {

namespace {

// The whole lot, expired or not.
constexpr const char* WholeLotQuantity = "CDbl(i.Quantity)";

// Each location's stock that can be issued, with `where` added to the join.
std::string issuableByLocation(const char* where, bool expiredIssuable) {
  return std::string("Select i.Item, Sum(") + issuableLotQuantity(expiredIssuable) +
         ") as Qty from Inventory i, gItems g where i.Item = g.Item" + where +
         " group by i.Item, i.Warehouse, i.StockLoc";
}

// An option column as the options loader reads it: set only when it holds the number 1.
bool numberOne(const vb::Variant& v) {
  return !v.isNull() && vb::IsNumeric(v) && vb::CDbl(v) == 1;
}

}  // namespace

bool expiredLotsIssuable() {
  return host::optionSet(12);
}

bool expiredLotsIssuableAt(const std::string& dataFolder) {
  bool set = false;
  host::ignoreErrors([&] {
    dao::Database db = openDataFile(dataFolder, "gCtrl.mdb");
    dao::Recordset rs = db.OpenRecordset("SELECT A12 from Controls");
    for (; !rs.EOF_(); rs.MoveNext()) set = numberOne(rs["A12"].Value());
  });
  return set;
}

const char* issuableLotQuantity(bool expiredIssuable) {
  return expiredIssuable ? WholeLotQuantity : schema::sql::IssuableLotQuantity;
}

double issuableOnHand(dao::Database& itemsDB, const std::string& item, bool expiredIssuable) {
  double total = 0;
  dao::Recordset rs = itemsDB.OpenRecordset(issuableByLocation(" and i.Item = ?", expiredIssuable), {item});
  for (; !rs.EOF_(); rs.MoveNext()) total += vb::valOfPrefixed(rs["Qty"].Value());
  return total;
}

std::map<std::string, double> issuableOnHandOfAll(dao::Database& itemsDB) {
  std::map<std::string, double> totals;
  dao::Recordset rs =
      itemsDB.OpenRecordset(issuableByLocation("", expiredLotsIssuable()), {}, dao::RecordsetType::Snapshot);
  for (; !rs.EOF_(); rs.MoveNext())
    totals[vb::UCase(shared::textOf(rs["Item"].Value()))] += vb::valOfPrefixed(rs["Qty"].Value());
  return totals;
}

dao::Recordset openLowItems(dao::Database& itemsDB) {
  if (expiredLotsIssuable()) {
    namespace sql = schema::sql;
    const std::optional<dao::QueryDef> base = itemsDB.GetQueryDef(schema::query::LowItemsB);
    const std::optional<dao::QueryDef> low = itemsDB.GetQueryDef(schema::query::LowItemsF);
    const char* comparison = !low                                   ? nullptr
                             : low->SQL == sql::LowItemsF_Below     ? " < "
                             : low->SQL == sql::LowItemsF_AtOrBelow ? " <= "
                                                                    : nullptr;
    if (base && base->SQL == sql::LowItemsB_Current && comparison) {
      std::string rows = sql::LowItemsB_ExpiredIssuable;
      rows.pop_back();  // its closing ";"
      return itemsDB.OpenRecordset("SELECT * From (" + rows + ") AS LOWITEMSB WHERE Q" + comparison + "RP");
    }
  }
  return itemsDB.OpenRecordset(schema::query::LowItemsF);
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
