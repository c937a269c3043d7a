// The defaults window: the report output grid's font size, column width and colours, the main
// window's start-up filters and the reorder trigger; it opens the capacity settings and the
// e-mail notification rules. The administration window fills it before showing it.
#pragma once

#include "admin/settingsdata.h"
#include "ui/form.h"

namespace admin {

class frmDefaults : public ui::Form {
 public:
  frmDefaults();

  void cmdSaveDef_Click();
  void cmdExitFilter_Click();
  void cmdReset_Click();
  void Command1_Click();   // capacity settings
  void Command11_Click();  // e-mail notification rules
  // The colour buttons: Command3, Command4, Command6, Command7, Command8.
  void chooseColour(const char* box);
  // Once the administration window has filled it: the values shown, and their rows as stored,
  // against which a save tells what its user changed and what others changed meanwhile.
  void keepShownValues();

 private:
  void Form_Load();
  void digitsOnly(ui::EventArgs& e);
  // The ten settings and the reorder trigger (REQOPT) as the window holds them now.
  StoredKeys::Values values();
  StoredKeys stored_;
};

// Appends the main window's warehouse, stock-location and item-type filter entries to the
// defaults window's Combo3, Combo1 and Combo2 and selects the saved start-up filters.
void LoadDefaultLists();

}  // namespace admin
