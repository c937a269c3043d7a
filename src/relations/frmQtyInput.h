// The quantity dialog of a parent relationship: takes the current quantity from RelationQty and
// leaves the new one there, formatted with at least one decimal ("" when cancelled).
#pragma once

#include "ui/form.h"

namespace relations {

class frmQtyInput : public ui::Form {
 public:
  frmQtyInput();

  void cmdSave_Click();
  void cmdExit_Click();

 private:
  void Form_Load();
  void Text14_KeyPress(ui::EventArgs& e);
};

}  // namespace relations
