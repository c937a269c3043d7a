// What the stock engines ask of the work orders without reaching into them: the booking of a
// checked-out part on a work order and the allocation dialog of a receipt. The program wires the
// booking at start-up and the allocation dialog's opener ("frmMultiAdd").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stock {

struct WorkOrderBooking {
  // The part reserved on the open work order (its reservations resynchronised): 0 when written,
  // 1 after the report.
  std::function<std::uint8_t(const std::string& workOrder, const std::string& item,
                             const std::string& quantity)>
      AddWorkOrderPart;
  // The consumed part added to the closed work order at its unit cost: 0 when written, 1 after
  // the report.
  std::function<std::uint8_t(const std::string& workOrder, const std::string& item,
                             const std::string& quantity, double unitCost)>
      AddClosedWorkOrderPart;
};

// The one booking of the process; a routine that is not wired books nothing and answers 1.
WorkOrderBooking& workOrderBooking();

// A received quantity as the user split it over stock locations in the allocation dialog
// (opened as "frmMultiAdd" with the item and the quantity).
struct Allocation {
  bool cancelled = true;  // also the answer when no dialog is wired
  struct Share {
    std::string warehouse, stockLoc;
    double quantity = 0;
  };
  std::vector<Share> shares;
};

}  // namespace stock
