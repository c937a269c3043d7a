// The equipment listing: every equipment of the equipment add-in; a double-click filters the main
// item list by that equipment, and the model panel sets the equipment-model filter (EquipFilter)
// that the main item list and tree apply.
#pragma once

#include "ui/form.h"

namespace relations {

class frmEquipListing : public ui::Form {
 public:
  frmEquipListing();

  void List2_DblClick();   // filter the main list by the equipment
  void Command24_Click();  // the equipment add-in's view of the equipment
  void Command2_Click();   // open the model panel
  void Command1_Click();   // close the model panel
  void Command3_Click();   // apply the model filter
  void Command4_Click();   // remove the model filter
  void Command7_Click();   // find an entry (also Ctrl+F)
  void Command5_Click();   // close

 private:
  void Form_Load();
  void panel(bool open);
};

}  // namespace relations
