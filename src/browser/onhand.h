// The on-hand box of the detail pane: the total on hand of the item shown, the stock that can be
// issued (expired lots left out for an item that expires, unless a check-out may take them).
// Called after every stock movement of the item.
#pragma once

#include <string>

namespace ui {
class Form;
}

namespace browser {

// The on-hand total of an item, shared::issuableOnHand: every lot of a non-expiring item; for an
// expiring item (Expires "YES" in any case) only the lots younger than DAR days, or all of them
// where expired lots can be checked out (option A12); 0 for an item
// without a gItems row. Each warehouse and stock location adds its sum, a negative sum adding
// nothing. Failures give 0.
double onHandTotal(const std::string& item);

// Text16 = the total of the item in Text1, as "0.0##", with the pane's other stock figures
// (capacity, expired, reserved, locations) shown afresh.
void RefreshOnHandQty(ui::Form& w);
void RefreshOnHandQty();

}  // namespace browser
