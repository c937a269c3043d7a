// The e-mail notification rules: four lists of host accounts, one per automatic notification
// ('REORDERPT', 'RECITEM', 'OUTITEM', 'XFERITEM'). The lists are edited through the recipient
// window; a save rewrites the rows of each rule whose list changed. Also opens the manual e-mail
// parameters.
#pragma once

#include "shared/loadedrows.h"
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

  // The NotifyRules rows of rule 0 to 3 as the lists were loaded from them.
  const shared::LoadedRows& loadedRule(int rule) const { return loaded_[rule]; }

 private:
  void Form_Load();
  void editRule(const char* rule);
  shared::LoadedRows loaded_[4];
};

// The list and count label of the rules window that hold the recipients of rule 0 to 3.
inline constexpr const char* RuleLists[] = {"List1", "List2", "List3", "List4"};
inline constexpr const char* RuleCounts[] = {"lblCount", "lblCount2", "lblCount3", "lblCount4"};

// Rewrites the NotifyRules rows of each rule whose list differs from the rows loaded (retried as
// VM268); false after a failure, or with `changedMeanwhile` set (nothing written) when the rows of
// such a rule were changed since the window loaded them. Entries are stored trimmed and
// upper-cased; blank entries are left out.
bool SaveNotifyRules(frmMailNotify& window, bool& changedMeanwhile);

}  // namespace alerts
