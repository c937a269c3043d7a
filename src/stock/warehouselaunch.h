// The openers of the warehouse windows, for the buttons of other windows: the main window's
// warehouses (Command15), stock locations (Command19) and stock levels (Command21) buttons, the
// item editor's stock-locations button (Command21) and the stock locations window's warehouses
// button.
#pragma once

namespace stock {

// The Warehouses window as the user may use it (permissions), filled, shown modally.
void OpenWarehousesWindow();
// The Stock Locations window, its warehouse list filled, shown modally.
void OpenStockLocationsWindow();
// The stock levels editor of the item in the item editor, its grid filled from the pending stock
// levels (SLCount becomes their upper bound), shown modally.
void OpenStockLevelsEditor();

}  // namespace stock
