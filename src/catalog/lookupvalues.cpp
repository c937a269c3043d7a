/*
 * Answers questions about items from the database: single fields, the cost center that applies,
 * and how full the stock locations are. Reads run inside host::ignoreErrors and leave a default on
 * failure, except in itemStored, which lets errors through. Most single fields go through
 * firstValue, while the cost-center routines choose between the item's own and its warehouse's.
 * Utilization divides summed stock by the capacity from addLocationMaxima, which needs its rows
 * sorted by location. capacityFigures works this out for one item; CapacityUtilizations reads all
 * items once and then answers from memory.
 */
#include "catalog/lookupvalues.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

namespace {

// Gives the form in which entries are compared and looked up: " ab1 " becomes "AB1".
std::string key(const std::string& item) {
  return vb::UCase(vb::Trim(item));
}

bool blank(const std::string& text) {
  return vb::Trim(text).empty();
}

// The first row's column of a one-row query on gTalm.mdb, trimmed; `missing` for no row or a failure.
std::string firstValue(const std::string& sql, const std::string& param, const std::string& column,
                       const std::string& missing = "") {
  std::string result = missing;
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(sql, {param});
    if (!rs.EOF_()) result = vb::Trim(textOf(rs[column].Value()));
  });
  return result;
}

// The warehouse text chosen in the check-in window, "" when that window is not there.
std::string checkInWarehouse() {
  std::string text;
  host::ignoreErrors([&] {
    if (ui::Form* f = lookupWindow("frmInvIn"); f && f->isLoaded())
      text = vb::Trim(f->combo("Combo1").Text());
  });
  return text;
}

}  // namespace

void CountItems() {
  std::int32_t count = 0;
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select count(Item) as CNT from gItems");
    if (!rs.EOF_()) count = vb::CLng(vb::Variant(vb::valOfPrefixed(textOf(rs["CNT"].Value()))));
  });
  // Stored even when the count could not be read, so a failure sets ItemCount to 0 rather than
  // keeping an earlier number.
  lookupState().ItemCount = count;
}

std::string GetItemDescription(const std::string& item) {
  return firstValue("Select Desc from gItems where Item = ?", key(item), "Desc");
}

std::string GetItemConsigned(const std::string& item) {
  return firstValue("Select Consigned from gItems where Item = ?", key(item), "Consigned");
}

std::string GetItemActive(const std::string& item) {
  return firstValue("Select Active from gItems where Item = ?", key(item), "Active");
}

std::string GetItemCostCenter(const std::string& item) {
  // A blank item is answered without opening the database; any other goes into the query as given,
  // without the trimming that key does in the getters above.
  if (blank(item)) return "";
  return firstValue("Select CostCenter from gItems where Item = ?", item, "CostCenter");
}

std::string GetItemType(const std::string& item) {
  if (blank(item)) return "";
  return firstValue("Select ItemType from gItems where Item = ?", item, "ItemType");
}

bool itemStored(dao::Database& db, const std::string& item) {
  return !db.OpenRecordset("Select Item from gItems where Item = ?", {item}).EOF_();
}

// Returns 2 for "CON", 1 for "NO" and 0 for anything else, so an unknown item or a failed read
// cannot be told from an ordinary one.
std::int16_t GetItemUsageState(dao::Database& sharedDB, const std::string& item) {
  std::int16_t state = 0;
  host::ignoreErrors([&] {
    dao::Recordset rs = sharedDB.OpenRecordset("Select Active from gItems where Item = ?", {item});
    if (rs.EOF_()) return;
    const std::string active = vb::UCase(vb::Trim(textOf(rs["Active"].Value())));
    if (active == "CON")
      state = 2;
    else if (active == "NO")
      state = 1;
  });
  return state;
}

// Only "NO" in UseWHCC selects the item's own cost center; an empty or different value selects
// that of the warehouse chosen in the check-in window. The result is "" when the item or the
// warehouse is missing.
std::string GetReceiptCostCenter(const std::string& item) {
  if (blank(item)) return "";
  bool useWarehouse = false;
  std::string result;
  const bool read = host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select UseWHCC, CostCenter from gItems where Item = ?", {item});
    if (rs.EOF_()) return;
    if (vb::UCase(vb::Trim(textOf(rs["UseWHCC"].Value()))) == "NO")
      result = vb::Trim(textOf(rs["CostCenter"].Value()));
    else
      useWarehouse = true;
  });
  // The choice is carried out of the guarded block, so the item query has ended before the window
  // and the second query are used.
  if (!read || !useWarehouse) return result;
  const std::string warehouse = checkInWarehouse();
  if (warehouse.empty()) return "";
  return vb::UCase(firstValue("Select CostCenter from gWH where Warehouse = ?", warehouse, "CostCenter"));
}

// Makes the same choice as GetReceiptCostCenter, but takes the warehouse from the caller and
// answers a single space when there is no matching row or a read fails.
std::string GetEffectiveCostCenter(const std::string& item, const std::string& warehouse) {
  std::string result = " ";
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs =
        db.OpenRecordset("Select UseWHCC, CostCenter from gItems where item = ?", {key(item)});
    if (rs.EOF_()) return;
    if (vb::UCase(vb::Trim(textOf(rs["UseWHCC"].Value()))) == "NO") {
      result = key(textOf(rs["CostCenter"].Value()));
      return;
    }
    rs.Close();
    rs = db.OpenRecordset("Select CostCenter from gWH where warehouse = ?", {key(warehouse)});
    if (rs.EOF_()) return;
    const std::string costCenter = key(textOf(rs["CostCenter"].Value()));
    // An empty cost center on the warehouse keeps the single space; the item's own, set above, is
    // returned even when empty.
    if (!costCenter.empty()) result = costCenter;
  });
  return result;
}

namespace {

// The stock against the added maximum quantities.
std::string utilization(double stock, double capacity) {
  // Avoids a division by zero and prints without a decimal, unlike the general case: stock 30
  // against capacity 120 gives "25.0%".
  if (capacity == 0) return "0%";
  return vb::Format(vb::Variant(stock / capacity), "0.0%");
}

// A value as the statements compare it: text without regard to case, a Null apart from any text.
std::string compareKey(const dao::Field& field) {
  std::string_view text;
  if (field.viewText(text)) return vb::UCase(text);
  const vb::Variant value = field.Value();
  // The single zero character keeps a Null apart from an empty text, which gives "".
  return value.isNull() ? std::string(1, '\0') : vb::UCase(textOf(value));
}

// The lots of one or more items in order of item, warehouse, stock location and lot: the maximum
// quantities of each location are added to its item's capacity, each distinct maximum once.
constexpr const char* kLocationMaxima = "Select Item, Warehouse, StockLoc, MaxQty From Inventory";
constexpr const char* kLocationOrder = " Order by Item, Warehouse, StockLoc, InvID";

template <class CapacityOf>
void addLocationMaxima(dao::Recordset& rs, CapacityOf&& capacityOf) {
  std::array<std::string, 3> location;  // item, warehouse, stock location
  std::vector<std::string> seen;        // the maxima of the location so far
  double* capacity = nullptr;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string item = compareKey(rs[0]), warehouse = compareKey(rs[1]), stockLoc = compareKey(rs[2]);
    bool newLocation = warehouse != location[1] || stockLoc != location[2];
    // The null test covers the first row, whose item could equal the empty starting text.
    // capacityOf is called once for each run of an item, and its reference is used only until the
    // next call, so that call may grow the storage behind it.
    if (capacity == nullptr || item != location[0]) {
      capacity = &capacityOf(item);
      location[0] = std::move(item);
      // The same warehouse and stock location under another item is a new location, so its maxima
      // count afresh.
      newLocation = true;
    }
    if (newLocation) {
      location[1] = std::move(warehouse);
      location[2] = std::move(stockLoc);
      seen.clear();
    }
    const dao::Field maxQty = rs[3];
    std::string key = compareKey(maxQty);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(std::move(key));
    // Text that is not a number adds nothing, though it has been noted as seen.
    if (const auto max = vb::parseNumber(textOf(maxQty.Value()))) *capacity += *max;
  }
}

}  // namespace

CapacityFigures capacityFigures(const std::string& item) {
  CapacityFigures figures;
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    {
      dao::Recordset rs =
          db.OpenRecordset("Select sum(Quantity) as TOT from Inventory where Item = ?", {item});
      if (!rs.EOF_()) figures.stock = vb::Val(vb::Trim(textOf(rs["TOT"].Value())));
    }
    host::ignoreErrors([&] {
      dao::Recordset rs = db.OpenRecordset(std::string(kLocationMaxima) + " where Item = ?" + kLocationOrder,
                                           {item}, dao::RecordsetType::ForwardOnly);
      // The where clause leaves a single item, so every call can hand back the same total.
      addLocationMaxima(rs, [&](const std::string&) -> double& { return figures.capacity; });
    });
  });
  return figures;
}

std::string GetCapacityUtilization(const std::string& item) {
  if (blank(item)) return "";
  const CapacityFigures figures = capacityFigures(item);
  return utilization(figures.stock, figures.capacity);
}

// Items compare without regard to case in the statements (and so group that way): an upper-cased
// key finds an item's group whatever case either side is stored in.
CapacityUtilizations::CapacityUtilizations() {
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    std::size_t hint = 0;
    {
      dao::Recordset rs = db.OpenRecordset("Select Item, sum(Quantity) as TOT from Inventory Group By Item",
                                           {}, dao::RecordsetType::ForwardOnly);
      // The total is kept as text, and `of` turns it into a number only for the items asked for.
      for (; !rs.EOF_(); rs.MoveNext())
        figuresOf(compareKey(rs[0]), hint).total = vb::Trim(textOf(rs[1].Value()));
    }
    // The lots come item by item in the same order as the totals.
    hint = 0;
    host::ignoreErrors([&] {
      dao::Recordset rs = db.OpenRecordset(std::string(kLocationMaxima) + kLocationOrder, {},
                                           dao::RecordsetType::ForwardOnly);
      addLocationMaxima(rs,
                        [&](const std::string& item) -> double& { return figuresOf(item, hint).capacity; });
    });
  });
}

// The figures of an item, `hint` the place where they are expected (moved past them); new ones when
// the item has none yet.
CapacityUtilizations::Figures& CapacityUtilizations::figuresOf(const std::string& key, std::size_t& hint) {
  // While items arrive in stored order, this comparison replaces a map search. With A, B and C
  // stored and A just found, B matches at once; asking for C instead goes through the map and
  // leaves the hint at 3, past the end.
  if (hint < items_.size() && items_[hint].key == key) return items_[hint++];
  // The index stored in the map must equal the position the new entry gets, so the push_back
  // follows directly; for a known key emplace changes nothing and gives the old index.
  const auto [at, added] = indexOf_.emplace(key, items_.size());
  if (added) items_.push_back(Figures{key});
  hint = at->second + 1;
  return items_[at->second];
}

const CapacityUtilizations::Figures* CapacityUtilizations::find(const std::string& key,
                                                                std::size_t& hint) const {
  if (hint < items_.size() && items_[hint].key == key) return &items_[hint++];
  const auto found = indexOf_.find(key);
  if (found == indexOf_.end()) return nullptr;
  hint = found->second + 1;
  return &items_[found->second];
}

// Moves next_ although it is const, so simultaneous calls on one object would need a lock. Calls
// in stored item order are the quickest.
std::string CapacityUtilizations::of(const std::string& item) const {
  if (blank(item)) return "";
  const Figures* found = find(vb::UCase(item), next_);
  // An item with no inventory rows gets the same "0%" as one without capacity.
  return found == nullptr ? "0%" : utilization(vb::Val(found->total), found->capacity);
}

}  // namespace catalog
