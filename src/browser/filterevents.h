// The events of the six filter lists, their reset buttons, "Reset All Filters" and the refresh
// button: each change of a filter rebuilds the item list once.
#pragma once

namespace ui {
class Form;
}

namespace browser {

// Combo1: the stock-location list refilled for the warehouse, the item list rebuilt, then
// " ALL LOCATIONS" selected (which rebuilds it once more).
void Combo1_Click(ui::Form& w);
// Combo2 to Combo6: the item list rebuilt.
void FilterList_Click(ui::Form& w);

// The reset buttons Command30 (Combo1), Command34 (Combo2), Command33 (Combo3), Command32 (Combo4),
// Command40 (Combo6) and Command38 (Combo5, which also switches the equipment-listing filter off).
void ResetButton_Click(ui::Form& w, const char* button);

// Switches the equipment-listing filter off: Combo5 enabled and shown again, Picture9 hidden.
// Selecting " ALL EQUIPMENT" afterwards is the caller's.
void clearEquipmentListing(ui::Form& w);

// "Reset All Filters": warehouse, location and item type back to the saved filters, the others
// to their ALL entries, the equipment-listing filter off, and one rebuild.
void menResetAll_Click(ui::Form& w);

// The refresh button: the list rebuilt under the processing banner, the item selected before
// selected again with its figures read afresh, and, with automatic reordering on, the
// low-quantity check run.
void Command36_Click(ui::Form& w);

}  // namespace browser
