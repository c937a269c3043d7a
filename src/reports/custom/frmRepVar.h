// The macro list "Report Variables": the macros a report statement may carry.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace reports {

class frmRepVar : public ui::Form {
 public:
  frmRepVar();
  void Command5_Click();  // close

 private:
  void Form_Load();
};

// The 21 lines of the list.
const std::vector<std::string>& reportVariableLines();
// Fills the window (logo of the editor, the lines and their count) and shows it modally.
void ShowReportVariables();

}  // namespace reports
