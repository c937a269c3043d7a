// The on-hand sum of an item's lots, expired or not, at one warehouse and stock location or over
// all of them: the figure that the transaction log records beside each stock movement and that
// the item editor shows for each location.
#pragma once

#include <string>

namespace shared {

// warehouse "*" (exactly): every lot of the item, stockLoc ignored; otherwise the lots at the
// warehouse and stock location. The sum as "0.0##"; "" when no lot matches; "" after the VM197
// report. The caller's RetryCount is the same after the call as before it.
std::string GetOnHandQuantity(const std::string& warehouse, const std::string& stockLoc,
                              const std::string& item);

}  // namespace shared
