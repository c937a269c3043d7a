// The report viewer: one built-in list report as fixed-width lines, which can be exported to a
// workbook, copied to the clipboard or printed through the template tblrpt.htm. Its load is the
// report generator, which fills the list (or, for the grid reports, the output window).
#pragma once

#include <string>

#include "ui/form.h"

namespace reports {

class frmRepDisplay : public ui::Form {
 public:
  frmRepDisplay();
  void Command1_Click();  // export to a workbook
  void Command3_Click();  // copy to the clipboard
  void Command8_Click();  // print
  void Command2_Click();  // close

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
};

// Right-aligns the trimmed text in a field `width` characters wide (at most 116 blanks in front);
// a text longer than the field comes back whole.
std::string PadRight(const std::string& text, int width);

// The page lines of the report lines: trailing blanks dropped, escaped, blanks as "&nbsp;",
// "<br>" appended.
std::string reportLineHtml(const std::string& line);
// The report printout of the viewer's lines (VM202).
void PrintReportLines(frmRepDisplay& viewer);

}  // namespace reports
