// The stock level edit dialog: the three levels of one row of the stock levels editor, checked
// under the level rules and written back, formatted, into that row of frmPoints' grid.
#pragma once

#include "ui/form.h"

namespace stock {

class frmPointsEdit : public ui::Form {
 public:
  frmPointsEdit();

  void Command3_Click();  // accept
  void Command2_Click();  // cancel

 private:
  void Form_Load();
  void quantityKey(const char* box, ui::EventArgs& e);
  void zoom(const char* label);
};

}  // namespace stock
