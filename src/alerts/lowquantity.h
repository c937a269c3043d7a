// Low quantities: the host alert for an item that has fallen to its reorder point, and the
// reorder requests queued for the purchasing add-in. Both read the rows of the saved query
// LowItemsF through shared::openLowItems (expired lots counted where a check-out may take them).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace alerts {

// Raises the reorder-point alert (kind 4) when LowItemsF lists the item as active ("YES").
// Silent: any failure means no alert.
void RaiseLowQuantityAlert(const std::string& item);

// Queues one reorder request per low, usable item in frmOrderReq and starts its timer; nothing is
// queued while the purchasing add-in is absent, nor for an item whose request still waits
// (requestsWaiting) or that open requisitions already await. Its only report is the host log line
// "ERROR: Fx:CheckLowQuantities Failure".
void CheckLowQuantities();

// The items (upper-cased and trimmed) of the site in DataPath whose reorder request the purchasing
// add-in took while this program runs and that have not been found above their reorder point
// since: their request is still waiting, so the low-quantity check queues none again until the
// item is no longer low. Each site has its own.
std::set<std::string>& requestsWaiting();

// A low row collected for a request: item, warehouse, stock location, reorder quantity and the
// item's usage text, each trimmed and upper-cased.
struct ReorderRequest {
  std::string Item, Warehouse, StockLoc, Quantity, Active;
};
// Merges the requests of one item into its first one (quantities added) and returns the
// reorder-request lines of the active ("YES") items: item·warehouse·stock location·quantity.
std::vector<std::string> reorderRequestLines(std::vector<ReorderRequest> requests);

// The separator of a reorder-request line's fields (U+00B7).
inline constexpr const char* RequestSeparator = "\u00B7";

}  // namespace alerts
