// The detail pane's empty state and the layout of its two side grids: the manufacturer/vendor
// grid Flx1 and the associated-equipment grid flxAE.
#pragma once

#include <string>

namespace ui {
class Form;
class FlexGrid;
}  // namespace ui

namespace browser {

// Empties every field, badge, count, picture and grid of the detail pane, then gives the
// focus to Command27. Each step that fails is skipped.
void ClearItemDetails(ui::Form& w);
void ClearItemDetails();

// Both side grids back to their header rows, laid out afresh.
void ResetItemGrids(ui::Form& w);
void ResetItemGrids();

// A side grid cut to its header row: cells cleared, headers written, every column aligned
// left-bottom, header cells bold.
void layoutMfgVendGrid(ui::FlexGrid& grid);
void layoutEquipmentGrid(ui::Form& w, ui::FlexGrid& grid);

// The plain headings of the two grids' captions.
inline constexpr const char* MfgVendHeading = "Manufacturer / Vendor Listing:";
inline constexpr const char* EquipmentHeading = "Associated Equipment:";

}  // namespace browser
