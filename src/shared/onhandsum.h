// The on-hand sum of an item's lots, expired or not, at one warehouse and stock location or over
// all of them: the figure that the transaction log records beside each stock movement and that
// the item editor shows for each location.
#pragma once

#include <map>
#include <string>

#include "dao/dao.h"

namespace shared {

// The stock of an item that can be issued, as the main window shows it on hand: every lot of an
// item that does not expire, the fresh lots of one that does (the expiry rule of every count of
// available stock); each warehouse and stock location adds its sum, a negative sum adding
// nothing; 0 for an item without a gItems row. On the caller's open connection to gTalm.mdb;
// raises the engine's error when the lots cannot be read.
double issuableOnHand(dao::Database& itemsDB, const std::string& item);
// The same for every item with lots at once, keyed by the item upper-cased as stored.
std::map<std::string, double> issuableOnHandOfAll(dao::Database& itemsDB);
// issuableOnHand as "0.0##", opening gTalm.mdb itself; "" after the VM197 report. The caller's
// RetryCount is the same after the call as before it.
std::string GetIssuableOnHandQuantity(const std::string& item);

// warehouse "*" (exactly): every lot of the item, stockLoc ignored; otherwise the lots at the
// warehouse and stock location. The sum as "0.0##"; "" when no lot matches; "" after the VM197
// report. The caller's RetryCount is the same after the call as before it.
std::string GetOnHandQuantity(const std::string& warehouse, const std::string& stockLoc,
                              const std::string& item);

}  // namespace shared
