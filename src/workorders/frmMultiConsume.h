// The consumption allocation dialog: asks how much of a work order's reserved quantity of an item
// to take from each of its stock locations. Lists the locations with their unexpired stock, marks
// the ones that may not be drawn from (frozen, check-in only), keeps a running total, and hands
// the split back in the allocation result when OK finds the total equal to the quantity. A
// confirmed cancel abandons the work order's consumption and deletes all its reservations, as the
// consumption read them: ones another user or program changed since stand, and the user is told.
#pragma once

#include "shared/loadedrows.h"
#include "workorders/allocationdialog.h"

namespace workorders {

class frmMultiConsume : public AllocationDialog {
 public:
  frmMultiConsume();
  // The work order asked about, with its reservations as the consumption read them.
  void forWorkOrder(const std::string& workOrder, shared::LoadedRows reservations);

 private:
  void LoadAllocationRows() override;
  bool unusableWarehouse(double locked, double state) const override;
  bool takeAll(int row) override;
  bool refuseEntry(int row, double entered) override;
  void cancelConfirmed() override;
  const char* cancelQuestion() const override;
  shared::LoadedRows reservations_;
};

}  // namespace workorders
