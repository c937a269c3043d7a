// The check-in details window: the second step of a manual check-in. The opener has put the item,
// its stocking method, the receipt date and the proposed cost center in and filled the warehouse
// list; the user enters the quantity, the stock location, the supplying company, the receipt
// date and comments, and OK hands the window to ProcessCheckIn.
#pragma once

#include "ui/form.h"

namespace stock {

class frmInvIn : public ui::Form {
 public:
  frmInvIn();

  void Combo1_Click();    // the stock locations of the chosen warehouse, the proposed cost center
  void Command1_Click();  // OK: validates and checks in
  void Command3_Click();  // the host calendar for the receipt date
  void Command2_Click();  // close

 private:
  void Form_Load();
  void Text1_KeyPress(ui::EventArgs& e);
  void Text3_KeyDown(ui::EventArgs& e);
};

}  // namespace stock
