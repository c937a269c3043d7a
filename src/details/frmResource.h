// The item-type breakdown window (a bar per category; selecting a bar tells its count or jumps
// the main window to that category) and the category transfer dialog that moves every item of
// one category to another.
#pragma once

#include "ui/form.h"

namespace details {

class frmResource : public ui::Form {
 public:
  frmResource();

  void m1_SeriesSelected(int series);
  void cmdTransfer_Click();
  void Command3_Click() { Unload(); }

 private:
  void Form_Load();
  void Form_Resize();
};

class frmXFer : public ui::Form {
 public:
  frmXFer();

  void Command2_Click();  // checks the choices, then the transfer
  void Command5_Click() { Unload(); }
  // The transfer of the chosen categories, with its log line, the refreshed chart and item tree.
  void PerformCategoryTransfer();

 private:
  void Form_Load();
};

// The label click of the main window's item count: the breakdown for permitted users
// (administrators, super users, option A25), else "Invalid Access".
void OpenItemTypeBreakdown();

}  // namespace details
