// The rebuild of the reservation table InvReserved from the parts that the stockroom issued to the
// maintenance add-in's open work orders (the inventoried rows of WOParts in gTasks.mdb).
#pragma once

#include <cstdint>

namespace workorders {

// silent non-zero: no question and no message (after a check-out to an open work order);
// 0: checks for the maintenance add-in, asks first and confirms at the end. When the parts cannot
// be read or a reservation cannot be stored, the reservations stay as they were and the failure
// goes to the host log (and, interactive, to an "Update Failed" box) instead of the confirmation.
void ResyncReservations(std::uint8_t silent);

}  // namespace workorders
