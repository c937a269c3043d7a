// The item details window: the usage state, stocking method and expiry of one item (read-only)
// and the equipment it is associated with, from which the equipment add-in's view of a piece of
// equipment and its part assignment hierarchy open. Its openers fill it and show it modally.
#pragma once

#include "ui/form.h"

namespace catalog {

class frmDetails : public ui::Form {
 public:
  frmDetails();
  void Form_Load();
  void Form_Activate();
  void Command24_Click();  // equipment view
  void Command1_Click();   // part assignment hierarchy
  void Command2_Click();   // close
};

}  // namespace catalog
