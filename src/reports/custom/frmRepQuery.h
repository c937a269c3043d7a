// The custom reports list: the user-defined reports the signed-in user may run; the run button
// (or a double-click) runs the selected one into the report output window and shows it.
#pragma once

#include "ui/form.h"

namespace reports {

class frmRepQuery : public ui::Form {
 public:
  frmRepQuery();
  void Command4_Click();  // run
  void Command5_Click();  // close

 private:
  void Form_Load();
};

}  // namespace reports
