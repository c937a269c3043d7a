// The value prompt "Variable Selection": one pick-only list filled by ShowVariableSelection.
#pragma once

#include "ui/form.h"

namespace reports {

class frmSelItem : public ui::Form {
 public:
  frmSelItem();
  void Command3_Click();   // continue
  void Command15_Click();  // exit
  // Entries are "item: description" (the value is the text before the first ":"); any other
  // list's entry is the value whole, ":" and all.
  void setItemEntries(bool items) { itemEntries_ = items; }

 private:
  void Form_Load();
  bool itemEntries_ = true;
};

}  // namespace reports
