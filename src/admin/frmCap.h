// The capacity indicator settings: the lower and upper limits of the normal band of an item's
// capacity utilisation and the colours of the three bands. Opened from the defaults window.
#pragma once

#include "admin/settingsdata.h"
#include "ui/form.h"

namespace admin {

class frmCap : public ui::Form {
 public:
  frmCap();

  void cmdLower_Click();
  void cmdUpper_Click();
  void Command5_Click();  // reset the limits
  void cmdReset_Click();  // reset the colours
  void cmdSaveDef_Click();
  void Command2_Click();
  void chooseColour(const char* box);

 private:
  void Form_Load();
  void showPointer();
  // The five settings as the window holds them now, CAPLOW to CAPBGHIGH.
  StoredKeys::Values values();
  StoredKeys stored_;
};

}  // namespace admin
