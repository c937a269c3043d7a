// Mass manufacturer/vendor changes: one manufacturer or vendor row added to, or deleted from,
// every ticked item at once, or the standard cost of every ticked item recalculated from its
// manufacturer/vendor costs. Opened from the administration window; each operation is one
// atomic attempt over the ticked items.
#pragma once

#include "ui/form.h"

namespace catalog {

class frmMVMass : public ui::Form {
 public:
  frmMVMass();
  void Form_Load();
  void Command25_Click();  // mass update
  void Command13_Click();  // mass deletion
  void Command11_Click();  // standard costs recalculated
  void Command4_Click();   // tick all
  void Command3_Click();   // untick all
  void Command39_Click();  // company view
  void Command2_Click();   // close

  void LoadMassItemList();
  void LoadMassCompanyList();
  void LoadMassLeadTimes();

 private:
  bool checkSelection(bool companyNeeded);
  void busy(bool on);
  // Nothing written: a checked item was removed or renamed since the list was read.
  void reportItemsChanged();
};

}  // namespace catalog
