// Emptying the item editor, loading the main window's selected item into it, and emptying the
// item fields of the main window's detail pane after a deletion.
#pragma once

#include <string>

namespace ui {
class ComboBox;
}

namespace catalog {

// Empties the editor's fields (loading the editor on first use); the notes window's text is
// emptied and made editable again, its save button shown.
void CLRFields();

// Fills the editor with the item selected in the main list: its gItems row, substitutes,
// equipment associations (with the equipment descriptions) and parents. "Item doesn't exist!"
// for a missing item; VM167 after the last failed attempt to read it.
void LoadItemForEdit();

// Empties the detail pane's item fields and hides the consigned and warehouse-cost-center badges.
void ClearMainItemFields();

// Sets a drop-down list to a stored value, adding the value to the list first when the list
// does not hold it (so that a value the lookup table lost, or one a list without its add-in
// cannot offer, is still shown and saved as it was).
void setComboValue(ui::ComboBox& combo, const std::string& value);

}  // namespace catalog
