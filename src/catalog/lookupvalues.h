// Single-value lookups about one item (or one item at one warehouse) in gTalm.mdb, and the item
// count taken at start-up. None of them reports, retries or logs: whatever goes wrong, the caller
// receives the value for a missing row. Keys are bound as parameters, never pasted into SQL.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "dao/dao.h"

namespace catalog {

// Sets ItemCount to the number of items (0 after any failure).
void CountItems();

// Key upper-cased and trimmed; "" for a missing item.
std::string GetItemDescription(const std::string& item);
std::string GetItemConsigned(const std::string& item);
std::string GetItemActive(const std::string& item);

// Key used unchanged; a key that is blank gives "" at once.
std::string GetItemCostCenter(const std::string& item);
std::string GetItemType(const std::string& item);

// On the caller's open connection to gTalm.mdb (inside a save's attempt): whether an item is stored
// under the number. Errors reach the caller, whose attempt fails.
bool itemStored(dao::Database& db, const std::string& item);

// On the caller's open connection to gTalm.mdb: 2 consume only ("CON"), 1 inactive ("NO"),
// 0 for anything else, a missing item or a failure.
std::int16_t GetItemUsageState(dao::Database& sharedDB, const std::string& item);

// The cost center proposed on the check-in window: the item's own one when it does not use the
// warehouse's, else the cost center of the warehouse chosen in that window's Combo1.
std::string GetReceiptCostCenter(const std::string& item);

// The cost center a stock movement of the item at the warehouse is booked to; " " when there is
// none.
std::string GetEffectiveCostCenter(const std::string& item, const std::string& warehouse);

// How full an item's stock locations are: the stock its lots hold, expired or not (they fill the
// bins until they are taken out, and every capacity check of a movement counts them), and the
// maximum quantities of its locations, each distinct maximum of a location once. Every window and
// report that shows an item's capacity reads these. A step that fails leaves its figure 0.
struct CapacityFigures {
  double stock = 0;
  double capacity = 0;
};
CapacityFigures capacityFigures(const std::string& item);

// The stock against the maximum quantities (capacityFigures), "0.0%"; "0%" without capacity; ""
// for a blank key.
std::string GetCapacityUtilization(const std::string& item);

// The same figure for every item at once: the lots are read in two grouped statements when it is
// built, in place of two statements per item. A read that fails leaves "0%" (or what was read).
// Look-ups in the order of the items (as "order by Item" gives them) are the quickest.
class CapacityUtilizations {
 public:
  CapacityUtilizations();
  // What GetCapacityUtilization(item) gives for the lots as they were read.
  std::string of(const std::string& item) const;

 private:
  struct Figures {
    std::string key;          // the item upper-cased, the way the statements compare items
    std::string total = "0";  // the sum of the quantities as the statement gives it
    double capacity = 0;      // the maximum quantities of its distinct locations, added
  };
  Figures& figuresOf(const std::string& key, std::size_t& hint);
  const Figures* find(const std::string& key, std::size_t& hint) const;

  std::vector<Figures> items_;                            // in the order of the statements
  std::unordered_map<std::string, std::size_t> indexOf_;  // key -> place in items_
  mutable std::size_t next_ = 0;                          // where the next look-up is expected
};

}  // namespace catalog
