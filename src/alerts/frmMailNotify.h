// The e-mail notification rules: four lists of host accounts, one per automatic notification
// ('REORDERPT', 'RECITEM', 'OUTITEM', 'XFERITEM'). The lists are edited through the recipient
// window; a save rewrites NotifyRules from them. Also opens the manual e-mail parameters.
#pragma once

#include "ui/form.h"

namespace alerts {

class frmMailNotify : public ui::Form {
 public:
  frmMailNotify();
  // Refills the four lists and their counts from NotifyRules (retried as VM269).
  void LoadNotifyRules();

  void cmdEdit_Click();   // recipients of 'REORDERPT'
  void Command2_Click();  // recipients of 'RECITEM'
  void Command3_Click();  // recipients of 'OUTITEM'
  void Command4_Click();  // recipients of 'XFERITEM'
  void Command1_Click();  // manual e-mail parameters
  void cmdSave_Click();
  void cmdClose_Click();

 private:
  void Form_Load();
  void editRule(const char* rule);
};

// The list and count label of the rules window that hold the recipients of rule 0 to 3.
inline constexpr const char* RuleLists[] = {"List1", "List2", "List3", "List4"};
inline constexpr const char* RuleCounts[] = {"lblCount", "lblCount2", "lblCount3", "lblCount4"};

// Rewrites NotifyRules from the window's four lists (retried as VM268); false after a failure.
// Entries are stored trimmed and upper-cased; blank entries are left out.
bool SaveNotifyRules(frmMailNotify& window);

}  // namespace alerts
