// The check-in engine: books the check-in that the check-in details window frmInvIn has
// prepared as one new batch and one "CHECK-IN" log row, e-mails the "RECITEM" accounts, closes
// the check-in windows and shows the receipt.
#pragma once

#include <cstdint>

namespace stock {

// 1 when the check-in was refused (its box shown, nothing written, frmInvIn stays open); 0 when
// it was booked (after the receipt window closed) or failed with the VM160 report.
std::int16_t ProcessCheckIn();

}  // namespace stock
