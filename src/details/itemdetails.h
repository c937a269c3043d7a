// The main window's detail pane for the item selected in the item list: the item's fields, its
// cost (hidden by option A30 from users who may not see costs), the usage-state badge, the
// consignment, warehouse-cost-center and reorder-bypass marks, the last save, the picture, and
// the stock figures (parent relations, attachments, on hand, expired, reserved, stock locations,
// capacity); at its end the side grids' timer is started. Also keeps the item details window's
// usage, stocking-method and expiry controls in step with the item when that window exists.
#pragma once

#include <string>

namespace ui {
class Form;
}

namespace details {

// Reads the item of List2's selected entry. VM152 after the last failed attempt to read its row;
// the stock figures then keep the former item's values.
void ShowItemDetails(ui::Form& w);
void ShowItemDetails();

// The stock figures of the pane for an item (run by ShowItemDetails); every step that fails is
// skipped. `expires` is the item's Expires value, upper-cased and trimmed.
void ShowStockFigures(ui::Form& w, const std::string& item, const std::string& expires);
// The stock figures again after a movement of stock, with the item's Expires value read afresh.
void RefreshStockFigures(ui::Form& w, const std::string& item);

}  // namespace details
