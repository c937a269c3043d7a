// The rebuild of the reservation table InvReserved from the parts that the stockroom issued to the
// maintenance add-in's open work orders (the inventoried rows of WOParts in gTasks.mdb).
#pragma once

#include <cstdint>

namespace workorders {

// silent non-zero: no question and no message (after a check-out to an open work order);
// 0: checks for the maintenance add-in, asks first and confirms at the end. When the parts cannot
// be read the reservations stay as they were.
void ResyncReservations(std::uint8_t silent);

}  // namespace workorders
