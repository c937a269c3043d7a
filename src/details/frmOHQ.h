// The on-hand quantity window: how much of one item lies at each warehouse and stock location,
// with a chart, a capacity gauge and the totals. Its openers set the item label and the buttons,
// have ShowOnHandQuantity fill it and show it modally.
#pragma once

#include <string>

#include "ui/form.h"

namespace details {

class frmOHQ : public ui::Form {
 public:
  frmOHQ();

  void Command1_Click();   // every lot of the item in the inventory details window
  void Flx1_DblClick();    // the lots of the current row's location
  void Command21_Click();  // stock levels of the item
  void Command6_Click();   // location transfer of the item
  void Command3_Click();   // grid export
  void Command2_Click() { Unload(); }

 private:
  void Form_Load();
};

// Fills frmOHQ for the item (only unexpired lots of an expiring item, unless expired lots can be
// issued: the stock the main window shows on hand); does not show it. VM153
// after the last failed attempt.
void ShowOnHandQuantity(const std::string& item);

// The openers' steps around it: the item label (small type past 65 characters), the heading, the
// lot-view button enabled, the fill, the logo, and the transfer button by the user's rights
// (`transferAllowed` false: disabled); then the window is shown modally.
// `lotViewAllowed` false: the lot-view button disabled too (the link tree window).
void OpenOnHandWindow(const std::string& item, bool transferAllowed, bool lotViewAllowed = true);

// The transfer button's rule of the transaction windows: level 0 never; level 2 or a super user;
// level 1 under option A19.
bool userMayTransfer();

}  // namespace details
