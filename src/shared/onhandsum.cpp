#include "shared/onhandsum.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// Each item's lots summed whole, of whatever item, with the least lot.
constexpr const char* WholeLotsByItem =
    "Select i.Item, Sum(CDbl(i.Quantity)) as Qty, Min(CDbl(i.Quantity)) as Least from Inventory i group by "
    "i.Item";

// Items read one by one beyond which the join reads the lots faster.
constexpr std::size_t FewAlone = 500;

// A row's item upper-cased, as the totals are keyed; false for a Null item.
bool itemKey(const dao::Field& item, std::string& key) {
  std::string_view text;
  if (item.viewText(text)) {
    key = vb::UCase(text);
    return true;
  }
  const vb::Variant value = item.Value();
  if (value.isNull()) return false;
  key = vb::UCase(shared::textOf(value));
  return true;
}

// The rows of each location's sum: its item as the totals are keyed, and the sum.
class LocationTotals {
 public:
  explicit LocationTotals(dao::Recordset& rs) : item_(rs["Item"]), qty_(rs["Qty"]) {}
  // The current row's item upper-cased, false for a Null item.
  bool key(std::string& key) {
    std::string_view text;
    std::string held;
    if (!item_.viewText(text)) {
      const vb::Variant value = item_.Value();
      if (value.isNull()) return false;
      text = held = shared::textOf(value);
    }
    // An item's locations come one after another: it is upper-cased once for them.
    if (!known_ || text != last_) {
      last_.assign(text);
      lastKey_ = vb::UCase(text);
      known_ = true;
    }
    key = lastKey_;
    return true;
  }
  double quantity() const { return vb::valOfPrefixed(qty_.Value()); }

 private:
  dao::Field item_, qty_;
  std::string last_, lastKey_;
  bool known_ = false;
};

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

std::unordered_map<std::string, double> issuableOnHandOfAll(dao::Database& itemsDB) {
  const bool expiredIssuable = expiredLotsIssuable();
  // Joining every lot to its item and summing it by location costs most of the read. An item with
  // one row that does not expire and no lot below 0 has no location below 0: the sum of its lots
  // is its figure, which the lots alone give. An item that expires or has a lot below 0 is read
  // as issuableOnHand reads it. Two rows of one item (each lot joins both), or many items read
  // one by one, take the join.
  //
  // Each item's total starts as NaN, "no lot yet": the items left so at the end have no lot.
  constexpr double NoLot = std::numeric_limits<double>::quiet_NaN();
  std::unordered_map<std::string, double> totals;
  std::unordered_set<std::string> expiring;  // items whose expired lots cannot be issued
  bool whole = true;
  {
    // Room for every item at once: the table grows no further while it is filled.
    dao::Recordset count = itemsDB.OpenRecordset("Select Count(*) as N from gItems");
    totals.reserve(static_cast<std::size_t>(vb::CDbl(count["N"].Value())));
  }
  {
    dao::Recordset rs = itemsDB.OpenRecordset("Select Item, IIf(Expires = 'YES', 1, 0) as X from gItems", {},
                                              dao::RecordsetType::ForwardOnly);
    const dao::Field item = rs["Item"], expires = rs["X"];
    std::string key;
    for (; whole && !rs.EOF_(); rs.MoveNext()) {
      if (!itemKey(item, key)) continue;  // joins no lot
      const bool rule = !expiredIssuable && vb::CDbl(expires.Value()) != 0;
      if (rule) {
        whole = expiring.insert(key).second && expiring.size() <= FewAlone;
        if (!whole) break;
      }
      whole = totals.try_emplace(std::move(key), NoLot).second;
    }
  }
  if (whole) {
    std::vector<std::string> alone;
    dao::Recordset rs = itemsDB.OpenRecordset(WholeLotsByItem, {}, dao::RecordsetType::ForwardOnly);
    const dao::Field item = rs["Item"], qty = rs["Qty"], least = rs["Least"];
    std::string key;
    for (; !rs.EOF_(); rs.MoveNext()) {
      if (!itemKey(item, key)) continue;
      const auto it = totals.find(key);
      if (it == totals.end()) continue;  // lots of no item
      const vb::Variant lowest = least.Value();
      if ((!expiring.empty() && expiring.count(key) != 0) || (!lowest.isNull() && vb::CDbl(lowest) < 0)) {
        alone.push_back(std::move(key));
      } else {
        double& total = it->second;
        total = (std::isnan(total) ? 0 : total) + vb::valOfPrefixed(qty.Value());
      }
    }
    if (alone.size() <= FewAlone) {
      for (const std::string& one : alone) totals[one] = issuableOnHand(itemsDB, one, expiredIssuable);
      std::erase_if(totals, [](const auto& entry) { return std::isnan(entry.second); });
      return totals;
    }
  }
  totals.clear();
  dao::Recordset rs =
      itemsDB.OpenRecordset(issuableByLocation("", expiredIssuable), {}, dao::RecordsetType::ForwardOnly);
  LocationTotals rows(rs);
  std::string key, current;
  double* total = nullptr;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (!rows.key(key)) continue;
    // An item's locations come one after another: its total is looked up once for them.
    if (total == nullptr || key != current) {
      current = key;
      total = &totals[key];
    }
    *total += rows.quantity();
  }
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
