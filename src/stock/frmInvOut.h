// The check-out details window: the second step of a manual check-out. The opener has put the
// item and its stocking method in and filled the warehouse list; the user enters the quantity,
// the stock location and, optionally, a work order or a cost center and an equipment item, and
// OK chooses the engine mode and hands the window to ProcessCheckOut. The spreadsheet import
// uses the window, hidden, as the carrier of one imported row.
#pragma once

#include <cstdint>
#include <string>

#include "ui/form.h"

namespace stock {

class frmInvOut : public ui::Form {
 public:
  frmInvOut();

  void Combo1_Click();    // the stock locations of the chosen warehouse
  void Combo2_Click();    // proposes a cost center when one is required
  void Combo4_Click();    // copies the equipment's cost center
  void Command1_Click();  // OK: validates, chooses the mode and checks out
  void Command2_Click();  // close

  // The work order's state in the maintenance add-in: 0 not found (or the add-in absent),
  // 1 open, 2 closed, 3 skipped.
  static std::uint8_t GetWorkOrderState(const std::string& number);
  void LoadCheckOutCostCenters();
  void LoadCheckOutEquipment();
  // The cost center chosen in the list, trimmed; "" when none is, including the "NONE" that the
  // list shows without the equipment add-in.
  std::string chosenCostCenter();

 private:
  void Form_Load();
  void Text1_KeyPress(ui::EventArgs& e);
  void txtWO_KeyPress(ui::EventArgs& e);
  void clearOnDelete(const char* list, ui::EventArgs& e);
  // The checks of OK in their order; false after a refusal (its box shown).
  bool entriesValid();
  // The mode the entries ask for; -1 when the work order is refused (its box shown).
  int chooseMode();
};

}  // namespace stock
