// The cost-center bulk change window: every item charged to one cost center moves to another,
// and, when asked, the logged transactions with it. Opened from the administration window.
#pragma once

#include "ui/form.h"

namespace bulk {

class frmCCBulk : public ui::Form {
 public:
  frmCCBulk();
  void Form_Load();
  void Command1_Click();   // proceed
  void Command15_Click();  // close
  // Fills both lists with the equipment add-in's cost centers.
  void LoadBulkCostCenters();
};

// The administration window's COST CENTER BULK CHANGE button: refused without the equipment
// add-in; otherwise the window is loaded, given the main window's header logo and the
// administration window's strip, and shown modally.
void OpenCostCenterBulkChange();

}  // namespace bulk
