// The start-up window sizing: the administrator drags this window to the size the main window
// should open at and saves it (eKeys _WSIZ and _HSIZ); it applies from the next start-up.
#pragma once

#include "admin/settingsdata.h"
#include "ui/form.h"

namespace admin {

class frmSizing : public ui::Form {
 public:
  frmSizing();
  void Command1_Click();  // reset
  void Command2_Click();  // cancel
  void Command3_Click();  // save

 private:
  void Form_Load();
  void Form_Resize();
  // _WSIZ and _HSIZ as the window's size gives them now.
  StoredKeys::Values values();
  StoredKeys stored_;
};

}  // namespace admin
