// The location-transfer window: the user picks an item, the FROM and TO warehouse and stock
// location and a quantity (or ticks the move box to move everything at the FROM location) and
// commits; the window checks its fields in a fixed order and hands over to the transfer engines.
#pragma once

#include <string>

#include "ui/form.h"

namespace stock {

class frmLocXfer : public ui::Form {
 public:
  frmLocXfer();

  void Command1_Click();  // commit
  void Command2_Click();  // close
  void chkMove_Click();   // transfer mode / move mode
  void Combo5_Click();    // the stocking method of the chosen item
  // The item of the chosen entry (the item the entry keeps).
  std::string item();

 private:
  void Form_Load();
  void Text1_KeyPress(ui::EventArgs& e);
  void Text1_LostFocus();
  // Enter in a list is swallowed and moves the focus on.
  void enterMovesTo(ui::EventArgs& e, const char* next);
  bool moveMode();
  void showItemDetails();
};

}  // namespace stock
