// The naming dialog "New Report" of the report editor: a new report by its title.
#pragma once

#include "ui/form.h"

namespace reports {

class frmInputBox : public ui::Form {
 public:
  frmInputBox();
  void Command2_Click();  // save
  void Command1_Click();  // cancel

 private:
  void Form_Load();
  void Text2_KeyPress(ui::EventArgs& e);
};

}  // namespace reports
