// Batches: the rows of Inventory in gTalm.mdb, one per receipt of an item at one stock location,
// carrying the location's stock levels. The statements every engine runs on them (the location
// read, the stock levels, the zero-row sweep, the insert), the stored form of the receipt date,
// and the batch order and expiry rule by which stock is taken out of a location.
#pragma once

#include <optional>
#include <string>

#include "dao/dao.h"
#include "shared/receiptdate.h"
#include "vb/variant.h"

namespace stock {

// The on-hand quantity (every row's) and the maximum (the first row's) of an item at a location;
// nullopt when the item has no row there (the location does not exist for it).
struct LocationFigures {
  double onHand = 0;
  double max = 0;
};
std::optional<LocationFigures> readLocation(dao::Database& db, const std::string& item,
                                            const std::string& warehouse, const std::string& stockLoc);

// The three stock levels of an item at a location, each trimmed and "0.0##"; nullopt without a row.
struct StockLevels {
  std::string ReOrderPT, ReOrderQty, MaxQty;
};
std::optional<StockLevels> readStockLevels(dao::Database& db, const std::string& item,
                                           const std::string& warehouse, const std::string& stockLoc);

// Deletes the location's rows of quantity zero while it holds a row whose quantity is not zero.
void sweepZeroRows(dao::Database& db, const std::string& item, const std::string& warehouse,
                   const std::string& stockLoc);

struct Batch {
  std::string Item, Warehouse, StockLoc, Quantity;
  StockLevels Levels;
  std::string DateReceived, UserReceived, Cost;
};
// A batch without a cost (Cost empty) is stored with none (Null).
void insertBatch(dao::Database& db, const Batch& batch);

// The item's stocking method for display: "NONE", "FIFO" or "LIFO"; "" for no item or any other
// value; "NONE" when the lookup fails.
std::string GetStockingMethod(const std::string& item);

// The batches of an item at a location whose quantity is not zero, in the order of the stocking
// method (lotOrderClause); with `unexpiredOnly`
// only the batches that the expiry rule still counts. Columns InvID, Quantity, Cost, DateReceived,
// UserReceived. nullopt for any other method.
std::optional<std::string> batchQuery(const std::string& method, bool unexpiredOnly);
dao::Params batchQueryParams(const std::string& item, const std::string& warehouse,
                             const std::string& stockLoc);

// The expiry rule as a condition, with its leading " AND ", over lots I of an item joined as G
// (gItems): only the lots of an expiring item that the rule still counts. Every count of
// available stock and every engine that takes stock out of an expiring item filters by it.
std::string expiryCondition();

// The quantity of an item available for a check-out, over all its locations.
struct Availability {
  std::string available;  // "0.0##"
  std::string total;      // "0.0##" ("0" without batches)
  bool expiredExists = false;
};
// `expiryText` is the item's Expires, trimmed and upper-cased ("NO" under option A12); only "YES"
// leaves expired lots out.
Availability availableQuantity(dao::Database& db, const std::string& item, const std::string& expiryText);

}  // namespace stock
