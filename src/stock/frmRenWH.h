// The rename dialog of warehouses and stock locations: the opener (frmWH or frmStock) prepares it
// for its subject and current name; a save renames every row that carries the name, logs it,
// refreshes the opener's list and closes.
#pragma once

#include <string>

#include "ui/form.h"

namespace stock {

class frmRenWH : public ui::Form {
 public:
  frmRenWH();

  enum class Subject { Warehouse, StockLocation };
  // Mode label, captions and the current name as the opener sets them; the new-name box empty.
  void prepare(Subject subject, const std::string& currentName);

  void cmdSave_Click();
  void cmdClose_Click();

 private:
  void Form_Load();
  void Text1_GotFocus();
  void Text1_KeyPress(ui::EventArgs& e);
};

}  // namespace stock
