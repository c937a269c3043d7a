// The alert conditions: lists the rows of Alerts (which host account is alerted of which item
// event, with which priority), deletes them, and opens the condition editor to add or change one.
#pragma once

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
  // Deletes every condition equal to the grid's row (retried as VM260); false after a failure.
  bool DeleteAlert(int row);
  // The editor with this window's header pictures, in `mode` ("0" add, "1" edit).
  ui::Form& prepareEditor(const char* mode);
};

}  // namespace alerts
