// The part assignment hierarchy window: the items assigned to one piece of equipment, under one
// node per item type. Opened from the item details window's equipment list, whose selected entry
// gives the equipment; the tree is built when the window loads.
#pragma once

#include <string>

#include "ui/form.h"

namespace relations {

class frmEquipHier : public ui::Form {
 public:
  frmEquipHier();

  void Command1_Click();   // expand all
  void Command3_Click();   // collapse all
  void Command4_Click();   // go to the selected item
  void Command5_Click();   // on-hand quantity of the selected item
  void Command31_Click();  // copy
  void Command2_Click();   // close

 private:
  void Form_Load();
  void Form_Resize();
  void expandAll(bool expanded);
  // The selected item node; nullptr for none, a type node or a blank text.
  const ui::Node* selectedItemNode();
};

// The item details window's road: the heading names the equipment, shown modally.
void OpenEquipmentHierarchy(const std::string& equipment);

}  // namespace relations
