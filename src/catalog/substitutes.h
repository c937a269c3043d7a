// The two lists of the substitute window frmAltPart: the viewer of the main window's item's
// substitutes (List2, sorted) and the item editor's picker (List1, a tick per item: every other
// item of the catalogue, the editor's chosen substitutes ticked).
#pragma once

namespace ui {
class ListBox;
}

namespace catalog {

// The viewer: "ITEM: description" of each substitute of the main window's item that is in the
// catalogue. VM156 after the last failed attempt.
void LoadSubstitutes(ui::ListBox& viewer);
void LoadSubstitutes();
// The picker: every item but the editor's own, ascending, the chosen ones ticked. VM155.
void LoadOtherItems(ui::ListBox& picker);
void LoadOtherItems();

}  // namespace catalog
