// The work-order module's shared state: the result of the allocation dialogs, which the
// dialogs fill and the receipt and consumption engines read after the dialog has closed. Each
// opening of a dialog starts from a cleared result.
#pragma once

#include <string>
#include <vector>

namespace workorders {

struct WorkOrderState {
  // Entry 0 holds nothing; entries 1 upward, one per location the user could allocate to.
  std::vector<std::string> AllocWH{""};
  std::vector<std::string> AllocLoc{""};
  std::vector<double> AllocQty{0};
  // No split was handed back: the dialog's Cancel, or it closed without OK.
  bool AllocCancelled = false;
};

// The one work-order state of the process.
WorkOrderState& workOrders();
// Back to the fresh-process state (tests).
void resetWorkOrderState();

// The date and time a reservation is written with, "MM/DD/YYYY HH:MM:SS AM/PM": now, or for a
// day-first site now written day-first and read back in the workstation's date order.
std::string reservationDate();

}  // namespace workorders
