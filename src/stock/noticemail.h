// The e-mail notices of a check-in ("RECITEM") and of a check-out ("OUTITEM"): one HTML message
// to every account of the rule, through the e-mail add-in when it is present.
#pragma once

#include <string>

namespace stock {

struct CheckInNotice {
  std::string item, transaction, company, quantity, warehouse, stockLoc, receiptDate, notes;
};
struct CheckOutNotice {
  std::string item, transaction, quantity, warehouse, stockLoc, workOrder, equipment, costCenter, notes;
  bool reserved = false;  // only reserved on an open work order, nothing issued
};

std::string checkInNoticeBody(const CheckInNotice& n, const std::string& description);
std::string checkOutNoticeBody(const CheckOutNotice& n, const std::string& description);
// "Item removed from Inventory: " and the item, or for a reservation the subject that says so.
std::string checkOutNoticeSubject(const CheckOutNotice& n);

// Sends the notice to every account of the rule; nothing without the e-mail add-in. A failure
// of the rule read or of the e-mail add-in is thrown to the caller.
void sendNotice(const std::string& rule, const std::string& item, const std::string& subject,
                const std::string& body);

}  // namespace stock
