// The transfer and move notification: after a quantity transfer (kind 0) or the move of a whole
// stock location (kind 1), e-mails every account of the notification rule 'XFERITEM' what moved,
// as the transfer success window and the transfer window show it.
#pragma once

#include <cstdint>
#include <string>

namespace alerts {

// Reads frmLXSuccess (Text1 to Text7) and frmLocXfer (txtXFERNotes) and sends the notification;
// nothing without the e-mail add-in. One attempt: a failure is reported as VM275 and the
// remaining recipients get nothing. The mail names `item`, else (empty) the item of the receipt's
// entry ("ITEM: description"; an item number holding ":" needs `item`).
void SendTransferNotification(std::uint8_t kind, const std::string& item = {});

// What the notification shows, as the windows hold it (each trimmed).
struct TransferFields {
  std::string ItemEntry, TransNo, Quantity, FromWH, FromLoc, ToWH, ToLoc, Notes;
};
// The HTML body for an item, its description and the fields.
std::string transferNotificationBody(std::uint8_t kind, const std::string& item,
                                     const std::string& description, const TransferFields& f);

}  // namespace alerts
