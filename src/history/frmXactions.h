// The transaction log window "Inventory Transaction Log": the log grid that DispLogs fills from
// the live log or an archive, with its type and date filter panel, the heading sort, the
// adjustment shortcut, and the maintenance buttons (delete one, reset, export, activity chart).
#pragma once

#include <string>
#include <vector>

#include "history/logdata.h"
#include "ui/form.h"

namespace history {

class frmXactions : public ui::Form {
 public:
  frmXactions();

  // Fills the grid with the rows of `query` (a selection over Trans without an order) under the
  // window's filters, newest first, and shows `title` in the heading. Mode 0 when another window
  // opens the log (it may drive the administration window's progress bar), 1 for a redisplay.
  // Loads the window first when it is not loaded.
  void DispLogs(const std::string& query, const std::string& title, int mode);

  const std::string& LogQuery() const { return logQuery_; }
  const std::string& LogTitle() const { return logTitle_; }

  void Command1_Click();  // opens the filter panel
  void Command3_Click();  // closes it without applying
  void Command4_Click();  // applies the filter
  void Command5_Click();  // ticks every type
  void Command6_Click();  // clears every tick
  void Option11_Click();
  void Option12_Click();
  void Command7_Click();   // calendar of the starting date
  void Command8_Click();   // calendar of the ending date
  void Command26_Click();  // adjustment shortcut
  void Check1_Click();
  void Command2_Click();
  void cmdDel_Click();
  void cmdReset_Click();
  void Command12_Click();  // Excel export
  void Command10_Click();  // activity chart

 private:
  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void Flx1_MouseDown();
  void Flx1_DblClick();
  void Flx1_KeyDown(ui::EventArgs& e);
  void Label17_DblClick();
  void pickDate(const char* box, const char* code);
  void redisplay();
  void writeHeading();

  std::string logQuery_, logTitle_;
  std::vector<LogRow> shownRows_;  // as the grid shows them, in the order read
  bool headerSortDescending_ = false;
};

}  // namespace history
