// The check-out engine: books the check-out that the check-out details window frmInvOut holds,
// either as a reservation on an open work order or by lowering the batches of the chosen stock
// location in stocking-method order (one "CHECK-OUT" log row per batch, and a part row per
// batch for a closed work order), then completes it: receipt, e-mail notice, low-quantity alert,
// reorder requests.
#pragma once

#include <cstdint>
#include <string>

namespace stock {

// Modes: 0 plain (or to equipment), 1 open work order, 2 closed work order, 3 one row of the
// spreadsheet import (ImportWOState decides), 4 cost center. 0 when the check-out was booked;
// 1 when it was refused (its box shown, except in mode 3, nothing written), the reservation on
// the open work order failed (nothing reserved), or it failed (VM159).
std::int16_t ProcessCheckOut(std::uint8_t mode);

// What a booked check-out hands to its completion.
struct CheckOutDone {
  std::uint8_t mode = 0;
  std::string item, quantityText, warehouse, stockLoc, notes, transaction;
  std::string workOrderText;  // what the receipt shows as the work order ("" when none)
  bool reserved = false;      // booked as a reservation on an open work order
};
// Fills the receipt, refreshes the main window's on-hand box, sends the "OUTITEM" notices,
// raises the low-quantity alert, queues reorder requests, closes the check-out windows and,
// except in mode 3, shows the receipt.
void CompleteCheckOut(const CheckOutDone& done);

}  // namespace stock
