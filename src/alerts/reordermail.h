// The reorder-point notification: e-mails every account of the notification rule 'REORDERPT' the
// item's stock at each of its stock locations, worded by the reorder trigger.
#pragma once

#include <string>
#include <vector>

#include "vb/variant.h"

namespace alerts {

// Sends the notification for `item`, else (empty) for the item of `itemText` ("ITEM:
// description"; an item number holding ":" needs `item`). Nothing when the e-mail add-in is
// absent, the text is blank or the item has no stock rows. Retried as VM271; a recipient that an
// earlier attempt reached is not e-mailed again.
void SendReorderNotification(const std::string& itemText, const std::string& item = {});

// One stock location of the item, as the stock query gives it.
struct ReorderStockRow {
  vb::Variant Desc, ItemType, SubType, Warehouse, StockLoc, ReOrderPT, TQTY;
};
// The subject and the HTML body of the notification for `item` and its stock rows (at least one).
std::string reorderNotificationSubject(const std::string& item);
std::string reorderNotificationBody(const std::string& item, const std::vector<ReorderStockRow>& rows);

}  // namespace alerts
