// The rename dialog of warehouses and stock locations: the opener (frmWH or frmStock) prepares it
// for its subject and current name; a save renames every row that carries the name, logs it,
// refreshes the opener's list and closes.
#pragma once

#include <string>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace stock {

class frmRenWH : public ui::Form {
 public:
  frmRenWH();

  enum class Subject { Warehouse, StockLocation };
  // Mode label, captions and the current name as the opener sets them; the new-name box empty.
  // `loaded` is the row of the warehouse or stock location as the opener read it: the save renames
  // the rows of the name it was read under, and only while it is still stored so.
  void prepare(Subject subject, const std::string& currentName, shared::LoadedRows loaded);

  void cmdSave_Click();
  void cmdClose_Click();

 private:
  void Form_Load();
  void Text1_GotFocus();
  void Text1_KeyPress(ui::EventArgs& e);

  shared::LoadedRows loaded_;
};

}  // namespace stock
