/*
 * Keeps one process-wide work-order state and writes the current time as month-first text.
 */
#include "workorders/workorderstate.h"

#include "host/context.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace workorders {

WorkOrderState& workOrders() {
  static WorkOrderState state;
  return state;
}

void resetWorkOrderState() {
  // Assigned in place, so references from workOrders() stay valid and the vectors regain their
  // unused entry 0.
  workOrders() = WorkOrderState{};
}

std::string reservationDate() {
  const vb::Variant now(vb::Now());
  if (host::ctx().MonthFirst) return vb::Format(now, "mm/dd/yyyy hh:nn:ss AM/PM");
  const std::string dayFirst = vb::Format(now, "dd/mm/yyyy hh:nn:ss AM/PM");
  return vb::Format(vb::Variant(vb::CDate(vb::Variant(dayFirst))), "mm/dd/yyyy hh:nn:ss AM/PM");
}

}  // namespace workorders
