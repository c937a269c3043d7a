// The stock levels of one item as they stand in Inventory, shown read-only in frmLevels.
#pragma once

#include <string>

namespace stock {

// Fills frmLevels for the item (passed as given: callers trim and upper-case it): one grid row per
// distinct warehouse, stock location and levels of the item's Inventory rows, their number in
// lblCount and the total of their maximum quantities in lblMaxQty. Does not show the window.
// VM154 after the last failed attempt.
void ShowStockLevels(const std::string& item);

// The openers' steps around it: frmLevels' Label17 takes `heading`, the grid is filled for `item`,
// the main window's logo is copied and the window is shown modally.
void OpenStockLevelsView(const std::string& heading, const std::string& item);

}  // namespace stock
