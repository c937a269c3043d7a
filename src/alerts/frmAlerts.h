// The alert conditions: lists the rows of Alerts (which host account is alerted of which item
// event, with which priority), deletes them, and opens the condition editor to add or change one.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace alerts {

class frmAlerts : public ui::Form {
 public:
  frmAlerts();
  // Empties the grid to its heading row.
  void SetGrid();
  // Appends one grid row per condition (retried as VM259).
  void LoadAlerts();

  void Command14_Click();  // ADD
  void Command12_Click();  // EDIT the selected condition
  void Command13_Click();  // DELETE the selected condition
  void Command15_Click();  // close

 private:
  void Form_Load();
  void m1_KeyDown(ui::EventArgs& e);
  // The selected condition's row, or 0 when none is selected.
  int selectedRow();
  // Deletes every condition equal to the grid's row (retried as VM260); false after a failure, or
  // with `changedMeanwhile` set (nothing deleted) when its rows were changed since they were listed.
  bool DeleteAlert(int row, bool& changedMeanwhile);
  // The Alerts rows of the grid row's account and type as listed.
  shared::LoadedRows loadedCondition(int row);
  // The editor with this window's header pictures, in `mode` ("0" add, "1" edit).
  ui::Form& prepareEditor(const char* mode);
  std::map<std::pair<std::string, std::string>, shared::LoadedRows> loaded_;  // by type and account
};

}  // namespace alerts
