// The stock levels editor of the item editor: one grid row per warehouse and stock location where
// the item is to be stocked, with its on-hand quantity and three levels. Rows are added under the
// level rules, edited in frmPointsEdit and marked for removal ("DEL"); acceptance copies the grid
// into the pending stock levels (stock/stocklevels.h), which the item save applies. Nothing here
// writes to the database. Opened by OpenStockLevelsEditor.
#pragma once

#include <cstdint>

#include "ui/form.h"

namespace stock {

class frmPoints : public ui::Form {
 public:
  frmPoints();

  void Command11_Click();  // add a row
  void Command12_Click();  // edit the current row
  void Command13_Click();  // mark the current row for removal
  void Command1_Click();   // clear the entry boxes
  void Command3_Click();   // accept
  void Command2_Click();   // cancel

 private:
  void Form_Load();
  void Form_Activate();
  void Combo1_Click();
  void Combo1_KeyPress(ui::EventArgs& e);
  void Combo2_KeyPress(ui::EventArgs& e);
  void lblPart_Click();
  void quantityKey(const char* box, ui::EventArgs& e);
  void Flx1_KeyDown(ui::EventArgs& e);
  void Flx1_KeyPress(ui::EventArgs& e);
  bool onHandLocked();
  void focusQuantity();
  bool rowAccepted(const std::string& warehouse, const std::string& location);
  void close();

  std::uint8_t bytDoOnce_ = 0;  // 1 once the first activation ran; kept across unloads
};

// The item editor's item number as the editor shows it: frmAdd's Text1, trimmed and upper case
// ("" while the item editor is not loaded).
std::string editedItem();

}  // namespace stock
