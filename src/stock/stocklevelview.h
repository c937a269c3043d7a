// The stock levels of one item as they stand in Inventory, shown read-only in the stock levels
// window (frmLevels).
#pragma once

#include <string>

namespace ui {
class Form;
}

namespace stock {

// Fills the stock levels window `w` for the item (passed as given: callers trim and upper-case it): one grid
// row per distinct warehouse, stock location and levels of the item's Inventory rows, their number in
// lblCount and the total of their maximum quantities in lblMaxQty. Does not show the window.
// VM154 after the last failed attempt.
void ShowStockLevels(ui::Form& w, const std::string& item);

// The openers' steps around it: Label17 takes `heading`, the grid is filled for `item`, the main
// window's logo is copied and the window is shown modally.
void ShowStockLevelsWindow(ui::Form& w, const std::string& heading, const std::string& item);
// The stock levels window of the item, opened with those steps.
void OpenStockLevelsView(const std::string& heading, const std::string& item);

}  // namespace stock
