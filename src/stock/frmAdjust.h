// The inventory adjustment window: the lots of one item in a grid, edited one at a time in the
// adjustment editor, deleted (with a log row) or exported to a workbook. Any item of the catalogue
// can be picked from its list.
#pragma once

#include <map>
#include <string>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace stock {

class frmAdjust : public ui::Form {
 public:
  frmAdjust();

  void Combo3_Click();     // fills the grid with the item's lots
  void Command12_Click();  // edits the selected lot
  void Command13_Click();  // deletes the selected lot
  void Command1_Click();   // exports the grid
  void Command2_Click();   // refreshes the main window's on-hand box and closes

 private:
  void Form_Load();
  void Form_Resize();
  // The selection rule of the edit and the delete: a lot row and a cell with a value.
  bool lotSelected();
  int columnWidth(int col);
  // The selected row's lot as the grid was filled from it (none read for a row of no lot).
  shared::LoadedRows lotAsLoaded(int row);
  std::map<std::string, shared::LoadedRows> loadedLots_;  // by InvID as the grid shows it
};

// Fills the item list with every item of the catalogue, selects `entry` (which fills the grid),
// gives the window the main window's logo and shows it modally.
void OpenAdjustmentWindow(const std::string& entry);

}  // namespace stock
