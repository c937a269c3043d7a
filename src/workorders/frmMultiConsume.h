// The consumption allocation dialog: asks how much of a work order's reserved quantity of an item
// to take from each of its stock locations. Lists the locations with their unexpired stock, marks
// the ones that may not be drawn from (frozen, check-in only), keeps a running total, and hands
// the split back in the allocation result when OK finds the total equal to the quantity. A
// confirmed cancel abandons the work order's consumption and deletes all its reservations.
#pragma once

#include "workorders/allocationdialog.h"

namespace workorders {

class frmMultiConsume : public AllocationDialog {
 public:
  frmMultiConsume();

 private:
  void LoadAllocationRows() override;
  bool unusableWarehouse(double locked, double state) const override;
  bool takeAll(int row) override;
  bool refuseEntry(int row, double entered) override;
  void cancelConfirmed() override;
  const char* cancelQuestion() const override;
};

}  // namespace workorders
