// The receipt allocation dialog: asks how much of a purchase-order quantity to add to each stock
// location of an item. Lists the locations with their unexpired stock and maximum, marks the
// ones that may not receive (frozen, check-out only), keeps a running total, and hands the split
// back in the allocation result when OK finds the total equal to the quantity.
#pragma once

#include <string>

#include "stock/workorderhooks.h"
#include "workorders/allocationdialog.h"

namespace workorders {

class frmMultiAdd : public AllocationDialog {
 public:
  frmMultiAdd();

 private:
  void LoadAllocationRows() override;
  bool unusableWarehouse(double locked, double state) const override;
  bool takeAll(int row) override;
  bool refuseEntry(int row, double entered) override;
  const char* cancelQuestion() const override;
};

// The receipt's road: the dialog for the item and quantity, shown modally (top-most); the split
// the user accepted, or cancelled.
stock::Allocation AllocateReceipt(const std::string& item, double quantity);

}  // namespace workorders
