// The purchase-order receipt that the host hands over through AddInventory, and the question it
// may ask first through CheckAddRestrictions: whether a quantity of an item may be received.
#pragma once

#include <string>

namespace stock {

// Books the received quantity as new batches: at the item's only stock location, or split over
// its locations as the user allocates it in frmMultiAdd. One "PO RECEIVE" log row per receiving
// location. False when the quantity is no plain positive number or the unit cost no plain decimal
// number (a host log line says which), the user cancelled the allocation, the item has no stock
// location, or the booking failed (then nothing is booked).
bool ReceivePurchaseOrder(const std::string& item, const std::string& qty, const std::string& unitCost,
                          const std::string& userName, const std::string& poNumber);

// Whether the quantity and the unit cost of a receipt are plain decimal numbers, a quantity a
// positive one; false with the host log line that names the one that is not.
bool ReceiptArgumentsValid(const std::string& item, const std::string& qty, const std::string& unitCost);

// "" when the quantity may be received, else the sentence that names the reason. `item` comes
// back upper-cased and trimmed.
std::string CheckReceiveRestrictions(std::string& item, const std::string& quantity);

// Loads TransLogDays from the Tlog row of gCtrl.mdb (730 when it is missing or blank); throws
// when the value is no number.
void loadRetentionDays();

}  // namespace stock
