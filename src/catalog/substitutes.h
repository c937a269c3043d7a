// The two lists of the substitute window, filled into the list its opener hands over: the viewer
// of the main window's item's substitutes (sorted) and the item editor's picker (a tick per item:
// every other item of the catalogue, the editor's chosen substitutes ticked).
#pragma once

namespace ui {
class ListBox;
}

namespace catalog {

// The viewer: "ITEM: description" of each substitute of the main window's item that is in the
// catalogue. VM156 after the last failed attempt.
void LoadSubstitutes(ui::ListBox& viewer);
// The picker: every item but the editor's own, ascending, the chosen ones ticked. VM155.
void LoadOtherItems(ui::ListBox& picker);

}  // namespace catalog
