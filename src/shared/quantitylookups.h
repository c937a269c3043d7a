// Quantity lookups for other screens: the quantity of an item on open purchase requisitions of
// the purchasing add-in (requested, and still on order), and the item's reserved quantity. None
// of them reports or retries: a step that fails gives the value the step would have given for
// no rows. Results are "0.0##" texts, "UNK" when the purchasing add-in is absent.
#pragma once

#include <set>
#include <string>

#include "dao/dao.h"

namespace shared {

// On the caller's open connection to the purchasing add-in's GOBMAIN.MDB (ReportDB2): the total
// requested on open requisitions; "0.0" when the query fails; "" when its total is unreadable.
std::string GetRequestedQuantity(dao::Database& reportDB2, const std::string& item);

// Requested minus received on open requisitions (opens GOBMAIN.MDB itself).
std::string GetOnOrderQuantity(const std::string& item);

// The items (upper-cased and trimmed) of which open requisitions still await a quantity
// (requested above received); none when the purchasing add-in is absent or cannot be read.
std::set<std::string> itemsOnOpenRequisitions();

// On the caller's open connection to gTalm.mdb: the reserved total ("0.0" without reservations);
// raises the engine's error when it cannot be read.
std::string GetReservedQuantity(dao::Database& sharedDB, const std::string& item);

// GOBMAIN.MDB of the purchasing add-in, opened shared and writable.
dao::Database openPurchasingDatabase();

}  // namespace shared
