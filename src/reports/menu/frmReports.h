// The report menu: the catalogue of built-in reports as a two-level tree, the run button that
// opens the report viewer for the selected report, the custom reports list, and the preference
// "Maximize output screen." kept in the registry value TQ_RepMax.
#pragma once

#include "ui/form.h"

namespace reports {

class frmReports : public ui::Form {
 public:
  frmReports();
  // Fills the tree with the catalogue (groups collapsed, nothing selected).
  void LoadAvailableReports();
  // The notice "Generating report... please wait." with its picture.
  void showWaitNotice(bool on);
  void Command4_Click();  // run the selected report
  void cmdExpandAll_Click();
  void cmdCollapseAll_Click();
  void Command1_Click();  // custom reports
  void Command2_Click();  // close

 private:
  void Form_Load();
  void TV1_DblClick();
  void TV1_KeyDown(ui::EventArgs& e);
  void expandAll(bool expanded);
};

// The report menu's wait notice, when the menu is loaded.
void showReportWaitNotice(bool on);
// Whether "Maximize output screen." is ticked (reading it loads the menu when it is not).
bool maximizeOutput();

}  // namespace reports
