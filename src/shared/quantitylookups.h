// Quantity lookups for other screens: the quantity of an item still on order (on open purchase
// requisitions of the purchasing add-in, requested minus received), and the item's reserved
// quantity. None of them reports or retries: a step that fails gives the value the step would
// have given for no rows. Results are "0.0##" texts, "UNK" when the purchasing add-in is absent.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "dao/dao.h"

namespace shared {

// What open requisitions still await of the item: on each of their lines the quantity requested
// minus what was already received on it (received stock is on hand, no longer on order), a line
// received in full or beyond counting 0, summed over the lines. Every
// screen, report and check that tells what is on order uses it. "0.0" without such lines; ""
// when the lines cannot be read (a quantity that is no number, tables missing). On the caller's
// open connection to the purchasing add-in's GOBMAIN.MDB (ReportDB2), or opening it itself.
std::string GetOnOrderQuantity(dao::Database& reportDB2, const std::string& item);
std::string GetOnOrderQuantity(const std::string& item);

// GetOnOrderQuantity of every item on open requisitions at once, keyed by the item upper-cased as
// the requisitions hold it (GetOnOrderQuantity matches the upper-cased trimmed item); nullopt when
// the lines cannot be read together, so that callers ask item by item.
std::optional<std::map<std::string, std::string>> onOrderQuantities(dao::Database& reportDB2);

// The items (upper-cased) of which open requisitions still await a quantity (GetOnOrderQuantity
// above 0); none when the purchasing add-in is absent or cannot be read.
std::set<std::string> itemsOnOpenRequisitions();

// On the caller's open connection to gTalm.mdb: the reserved total ("0.0" without reservations);
// raises the engine's error when it cannot be read.
std::string GetReservedQuantity(dao::Database& sharedDB, const std::string& item);

// GOBMAIN.MDB of the purchasing add-in, opened shared and writable.
dao::Database openPurchasingDatabase();

}  // namespace shared
