// The account picker of the administration window: host accounts not yet super users; a
// double-click (or Enter) moves one into the administration window's super-user list.
#pragma once

#include "ui/form.h"

namespace admin {

class frmAccts : public ui::Form {
 public:
  frmAccts();
  // Moves the selected account into frmAdmin's List2.
  void List1_DblClick();
  void Command2_Click();

 private:
  void Form_Load();
  void Form_Activate();
  void List1_KeyDown(ui::EventArgs& e);
};

}  // namespace admin
