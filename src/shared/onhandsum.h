// On-hand sums: the stock of an item that can be issued, the figure every window, print, report
// and mail calls on hand; and the sum of an item's lots, expired or not, at one warehouse and
// stock location or over all of them: the physical stock that the transaction log records beside
// each stock movement and that the item editor's stock levels show for each location.
#pragma once

#include <string>
#include <unordered_map>

#include "dao/dao.h"

namespace shared {

// Whether a check-out may take expired lots (option A12 of this process): then they can be issued
// and count as on hand wherever the stock that can be issued is counted.
bool expiredLotsIssuable();
// The same option as the site in `dataFolder` stores it (its gCtrl.mdb): clear when it cannot be
// read.
bool expiredLotsIssuableAt(const std::string& dataFolder);

// The SQL quantity of a lot i of item g that can be issued: the expiry rule of every count of
// available stock, or the whole lot where expired lots can be issued.
const char* issuableLotQuantity(bool expiredIssuable = expiredLotsIssuable());

// The stock of an item that can be issued, as the main window shows it on hand: every lot of an
// item that does not expire, the fresh lots of one that does (every lot where expired lots can be
// issued); each warehouse and stock location adds its sum, a negative sum adding nothing; 0 for
// an item without a gItems row. On the caller's open connection to gTalm.mdb; raises the engine's
// error when the lots cannot be read.
double issuableOnHand(dao::Database& itemsDB, const std::string& item,
                      bool expiredIssuable = expiredLotsIssuable());
// The same for every item with lots at once, keyed by the item upper-cased as stored: each figure
// as issuableOnHand gives it to the last of three decimals (the lots of several locations may be
// summed in another order).
std::unordered_map<std::string, double> issuableOnHandOfAll(dao::Database& itemsDB);

// The rows of the saved query LowItemsF: each stock location at which an item's stock that can be
// issued has fallen below (or to) its reorder point. Where expired lots can be issued, and the
// low-item queries still hold the texts this program installs, the rows count expired lots too;
// queries a user wrote are run as they stand.
dao::Recordset openLowItems(dao::Database& itemsDB);
// issuableOnHand as "0.0##", opening gTalm.mdb itself; "" after the VM197 report. The caller's
// RetryCount is the same after the call as before it.
std::string GetIssuableOnHandQuantity(const std::string& item);

// warehouse "*" (exactly): every lot of the item, stockLoc ignored; otherwise the lots at the
// warehouse and stock location. The sum as "0.0##"; "" when no lot matches; "" after the VM197
// report. The caller's RetryCount is the same after the call as before it.
std::string GetOnHandQuantity(const std::string& warehouse, const std::string& stockLoc,
                              const std::string& item);

}  // namespace shared
