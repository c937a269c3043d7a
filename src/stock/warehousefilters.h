// The main window's warehouse and stock-location filters as the warehouse windows keep them up to
// date: the text a filter shows before a change, and the refill afterwards that puts that text
// back (the filter's own Click handling then refreshes the item list). Nothing happens while the
// main window is not loaded.
#pragma once

#include <string>

namespace stock {

// The text the warehouse filter (frmMain Combo1) and the stock-location filter (Combo2) show;
// "" without the main window.
std::string mainWarehouseFilterText();
std::string mainLocationFilterText();

// Refills the warehouse filter (it ends on " ALL WAREHOUSES") and selects `text` again. False when
// the refilled list does not hold `text` (the filter then stays on " ALL WAREHOUSES").
bool restoreMainWarehouseFilter(const std::string& text);
// Refills the stock-location filter and selects the entry equal to `text` without regard to case,
// or " ALL LOCATIONS" when the list no longer holds it.
void restoreMainLocationFilter(const std::string& text);
// Both filters back to " ALL WAREHOUSES" and " ALL LOCATIONS".
void resetMainFilters();

}  // namespace stock
