// The associated-equipment picker of the item editor: every equipment record of the equipment
// add-in with a tick box, the item's current associations ticked (filled by LoadEquipmentList).
// OK rebuilds the editor's association list from the ticked rows. Also the equipment add-in's
// own view of one piece of equipment, used by the picker, the editor and the details window.
#pragma once

#include <string>

#include "ui/form.h"

namespace catalog {

class ascItem : public ui::Form {
 public:
  ascItem();
  void Form_Load();
  void Form_Resize();
  void Command13_Click();  // OK
  void Command4_Click();   // tick all
  void Command3_Click();   // untick all
  void Command24_Click();  // equipment view
  void Command2_Click();   // close
};

// Shows the equipment of an equipment-list entry ("ID: description") in the equipment add-in;
// "Missing Information" when it does not know it, "Invalid Link" when it is not installed.
void ShowEquipmentInfo(const std::string& entry);

// Fills the picker with every equipment record, the item editor's associations ticked. Nothing
// (an empty, hidden list) when the equipment add-in is absent. VM146.
void LoadEquipmentList();

}  // namespace catalog
