// The Warehouses window: the list of warehouses with the details and the transaction state of
// the selected one, an editor panel to add, edit or copy a warehouse, and the buttons that
// delete, rename, freeze or thaw warehouses and open the stock locations of one. The warehouse
// routines (stock/warehouses.h) read and fill its controls. Opened by OpenWarehousesWindow.
#pragma once

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace stock {

class frmWH : public ui::Form {
 public:
  frmWH();

  // Which list buttons the user may press (level, super user, options A14 to A16); Stock
  // locations only while the stock locations window is not shown.
  void applyPermissions();

  void Command11_Click();  // add
  void Command12_Click();  // edit
  void Command14_Click();  // copy
  void Command3_Click();   // save
  void Command4_Click();   // cancel the editor panel
  void Command1_Click();   // building lookup
  void Command6_Click();   // cost-center lookup
  void Command13_Click();  // delete
  void Command5_Click();   // freeze all
  void Command7_Click();   // thaw all
  void Command25_Click();  // rename
  void Command8_Click();   // stock locations
  void Command2_Click();   // close

  // The selected warehouse's row as its details were read: an edit, a delete or a rename writes
  // over it only while it is still stored so.
  shared::LoadedRows shownWarehouse;

 private:
  void Form_Load();
  void Form_Activate();
  void List1_Click();
  void List1_DblClick();
  void List1_KeyDown(ui::EventArgs& e);
  void List1_KeyPress(ui::EventArgs& e);
  void Text1_GotFocus();
  void Text1_KeyPress(ui::EventArgs& e);
  void Combo6_KeyDown(ui::EventArgs& e);
  void Combo6_KeyPress(ui::EventArgs& e);
  void Combo1_KeyDown(ui::EventArgs& e);
  void Combo1_KeyPress(ui::EventArgs& e);

  enum class Mode { Add, Edit, Copy };
  void openEditor(Mode mode);
  void setEditing(bool editing);
  void lookup(bool costCenters);
  void freezeOrThaw(bool freeze);

  bool activatedOnce_ = false;  // set by the first activation after loading, cleared by Close
};

}  // namespace stock
