// The Add Stock Location dialog: adds one stock location after another to the warehouse its
// opener (frmStock) names, and hands the last name saved back in StockLocResult.
#pragma once

#include "ui/form.h"

namespace stock {

class frmAddStock : public ui::Form {
 public:
  frmAddStock();

  void Command3_Click();  // save
  void Command2_Click();  // close

 private:
  void chkKeep_Click();
  void Text1_GotFocus();
  void Text1_KeyPress(ui::EventArgs& e);
};

}  // namespace stock
