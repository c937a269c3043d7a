// What one stock location holds: the items at the location selected in the stock locations window,
// each with the sum of its quantities there, the number of items and the location's total, shown
// in the shared on-hand window (frmOHQ) with its single-item buttons switched off.
#pragma once

namespace stock {

// Runs for the location selected in frmStock (List1) of the warehouse shown there (Combo1);
// nothing when no location is selected. VM103 after the last failed attempt (the window is then
// not shown).
void ShowStockLocationContents();

}  // namespace stock
