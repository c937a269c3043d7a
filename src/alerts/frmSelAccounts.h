// The recipients of one notification rule: the host accounts with a check box each, ticked for
// the accounts the rule's list in the rules window holds; confirming replaces that list (and its
// count) with the ticked names. Nothing is written to a database here.
#pragma once

#include "ui/form.h"

namespace alerts {

class frmSelAccounts : public ui::Form {
 public:
  frmSelAccounts();
  // Lists the host accounts and ticks the rule's current recipients (retried as VM267).
  void LoadNotifyAccounts();

  void cmdSave_Click();    // hand the ticked names to the rules window
  void cmdYesSel_Click();  // tick every entry
  void cmdNoSel_Click();   // untick every entry
  void cmdClose_Click();

 private:
  void Form_Load();
  void tickAll(bool on);
  bool loaded_ = false;  // the accounts and the rule's recipients were read
};

}  // namespace alerts
