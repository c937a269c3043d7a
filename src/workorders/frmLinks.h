// The links window: opens the selected item's work orders in the maintenance add-in and its
// purchase orders in the purchasing add-in. The main window's item-list pop-up calls the same
// two handlers.
#pragma once

#include "ui/form.h"

namespace workorders {

class frmLinks : public ui::Form {
 public:
  frmLinks();

  void Command3_Click();  // the item's work orders
  void Command4_Click();  // the item's purchase orders
  void Command5_Click();  // close

 private:
  void Form_Load();
};

}  // namespace workorders
