// The pending stock levels of the item being edited (shared::stockLevels(), shown and changed by
// the stock levels editor of the stock area): loaded from the item's lots when it is opened for
// editing or copying, and applied to Inventory by the item save.
#pragma once

namespace catalog {

// Replaces the pending lists with the stock levels of the item selected in the main list: one
// row per warehouse, stock location and distinct set of levels, with the on-hand quantity there.
// SLCount becomes the number of rows. VM196 after the last failed attempt.
void LoadItemLocations();

}  // namespace catalog
