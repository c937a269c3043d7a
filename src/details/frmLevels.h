// The read-only Stock Levels window of one item: its stock levels per warehouse and stock
// location, the number of stock areas and the total allowable quantity. Its opener hands it to
// stock::ShowStockLevelsWindow, which sets Label17, fills it, copies the main window's logo into
// Picture3 and shows it modally.
#pragma once

#include "ui/form.h"

namespace details {

class frmLevels : public ui::Form {
 public:
  frmLevels();

 private:
  void Form_Load();
};

}  // namespace details
