// The value prompt "Variable Selection": one pick-only list filled by ShowVariableSelection.
#pragma once

#include "ui/form.h"

namespace reports {

class frmSelItem : public ui::Form {
 public:
  frmSelItem();
  void Command3_Click();   // continue
  void Command15_Click();  // exit

 private:
  void Form_Load();
};

}  // namespace reports
