// The receipt allocation dialog: asks how much of a purchase-order quantity to add to each stock
// location of an item. Lists the locations with their unexpired stock and maximum, marks the
// ones that may not receive (frozen, check-out only), keeps a running total, and hands the split
// back in the allocation result when OK finds the total equal to the quantity.
#pragma once

#include "ui/form.h"

namespace workorders {

class frmMultiAdd : public ui::Form {
 public:
  frmMultiAdd();

  void Flx1_DblClick();   // edit a row, or fill it from its "All" cell
  void Command1_Click();  // accept the entered quantity
  void Command2_Click();  // abandon the edit
  void Picture5_Click();  // reset every quantity
  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  void Form_Load();
  void Form_Activate();
  void LoadAllocationRows();
  void MarkUnavailableRows();
  void ShowAllocationMatch();
  void setEditing(bool editing);
  void addToTotal(double amount);
  bool unavailable(int row);
  bool filled_ = false;
};

}  // namespace workorders
