/*
 * Keeps the process-wide booking hooks in a function-local static, built on first use.
 */
#include "stock/workorderhooks.h"

namespace stock {

WorkOrderBooking& workOrderBooking() {
  static WorkOrderBooking booking;
  return booking;
}

}  // namespace stock
