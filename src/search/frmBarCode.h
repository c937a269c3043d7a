// The bar-code window: takes an item number from a scanner (the code and Enter) or the keyboard,
// and shows the item in the main window when the catalogue has it; otherwise it says so and waits
// for the next scan.
#pragma once

#include "ui/form.h"

namespace search {

class frmBarCode : public ui::Form {
 public:
  frmBarCode();
  void Command1_Click();  // look the number up
  void Command5_Click();  // close

 private:
  void Text1_KeyPress(ui::EventArgs& e);
};

// The main window's F12: the bar-code window, shown modally.
void ShowBarCodeWindow();

}  // namespace search
