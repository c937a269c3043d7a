#include "workorders/workorderstate.h"

#include "vb/format.h"
#include "vb/strings.h"

namespace workorders {

WorkOrderState& workOrders() {
  static WorkOrderState state;
  return state;
}

void resetWorkOrderState() {
  workOrders() = WorkOrderState{};
}

std::string workOrderNumber(const std::string& text) {
  if (vb::Left(text, 1) == "*") return text;
  return vb::Format(vb::Variant(text), "000000");
}

}  // namespace workorders
