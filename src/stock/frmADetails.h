// The adjustment editor: changes one lot's quantity, received date and unit cost; every value that
// differs from the one shown at opening is logged as an "ADJUSTMENT" row.
#pragma once

#include <utility>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace stock {

class frmADetails : public ui::Form {
 public:
  frmADetails();

  void Command13_Click();  // saves the lot
  void Command2_Click();   // closes without saving

  // The lot's row as the opener read it: the save writes over it only while it is still stored so.
  void setLoadedLot(shared::LoadedRows lot) { loadedLot_ = std::move(lot); }

 private:
  void Form_Load();
  void numberKeys(ui::EventArgs& e, const char* box, const char* next);
  shared::LoadedRows loadedLot_;
};

}  // namespace stock
