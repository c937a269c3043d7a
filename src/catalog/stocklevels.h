// The pending stock levels of the item being edited: loaded from the item's lots when it is
// opened for editing or copying, shown in the stock-levels window by the editor's stock-levels
// button, and applied to Inventory by the item save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace catalog {

// The six parallel lists (element 0 unused, rows 1 to the upper bound) and their counters.
struct PendingStockLevels {
  std::vector<std::string> SLWarehouse{""};
  std::vector<std::string> SLStockLoc{""};
  std::vector<std::string> SLOnHand{""};      // "0.0##"
  std::vector<std::string> SLReOrderPT{""};   // "0.0##" or "DEL"
  std::vector<std::string> SLReOrderQty{""};  // "0.0##" or "DEL"
  std::vector<std::string> SLMaxQty{""};      // "0.0##" or "DEL"
  double SLCount = 0;                         // rows 1 to SLCount are the ones the item save applies
  std::int16_t SLAddedCount = 0;              // rows the stock-levels window added since it was loaded
  double SLGridRows = 0;                      // sizes the stock-levels window's grid when it opens
};
PendingStockLevels& pendingLevels();

// Empties the six lists to bounds 0 to 0.
void emptyPendingLevels();

// Replaces the pending lists with the stock levels of the item selected in the main list: one
// row per warehouse, stock location and distinct set of levels, with the on-hand quantity there.
// SLCount becomes the number of rows. VM196 after the last failed attempt.
void LoadItemLocations();

}  // namespace catalog
