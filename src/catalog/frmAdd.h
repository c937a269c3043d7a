// The item editor: one modal window through which an item is added, edited or copied. It holds
// the item's fields, its manufacturer/vendor grid, associated equipment, parents, substitutes
// and the hidden holders the side dialogs fill; the save command checks the fields and stores
// them all with SaveItem. The main window's item commands (itemcommands.h) set EditMode, fill
// it and show it; it is unloaded whenever it closes.
#pragma once

#include "ui/form.h"

namespace ui {
class ComboBox;
}

namespace catalog {

class frmAdd : public ui::Form {
 public:
  frmAdd();

  // Set-up and gating, zoom labels, typed input.
  void Form_Load();
  void Label1_Click();
  void Label17_Click();

  // Save and close.
  void Command13_Click();
  void Command2_Click();

  // Field handlers and the lookup buttons of the five lookup combos.
  void Check2_Click();
  void Check3_Click();
  void Combo4_Click();
  void Command1_Click();  // item type
  void Command9_Click();  // sub-type
  void Command4_Click();  // cost center
  void Command7_Click();  // unit of measure
  void Command8_Click();  // currency

  // Side dialogs and the work-order cost synchronisation.
  void Command10_Click();  // picture
  void Command14_Click();  // consignment details
  void Command6_Click();   // ordering details
  void Command5_Click();   // hazardous material
  void Command3_Click();   // substitutes
  void Command22_Click();  // on-hand view
  void Command28_Click();  // attachments
  void Command11_Click();  // synchronise work-order costs
  void Command21_Click();  // stock levels

  // Manufacturer/vendor rows.
  void Picture12_Click();  // add
  void Picture14_Click();  // edit the current row
  void Picture13_Click();  // mark the current row deleted
  void Picture15_Click();  // recalculate the standard cost

  // Parent relations and associated equipment.
  void Picture16_Click();
  void Picture2_Click();
  void Picture4_Click();
  void List1_DblClick();

  // The busy sign while a side window is being filled.
  void showBusy(bool on);

 private:
  // Whether the Standard Cost box holds no cost that may be stored (an empty box passes where
  // `emptyAllowed`): refused with the save's box and the focus on the box.
  bool standardCostRefused(bool emptyAllowed);
  void lookupComboKeyDown(ui::ComboBox& combo, const char* button, ui::EventArgs& e);
  void lookupRoad(const char* combo);
  void textKeyPress(const char* box, ui::EventArgs& e);
};

}  // namespace catalog
