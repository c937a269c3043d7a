// The reservations window: the work orders that reserve one item (the item of the visible on-hand
// quantity window, else the main window's item), with quantity and date. From it the user deletes
// a work order's reservations, rebuilds every reservation from the maintenance add-in, or opens a
// work order in the add-in's own screen.
#pragma once

#include <map>
#include <string>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace workorders {

class frmReserves : public ui::Form {
 public:
  frmReserves();

  void Command13_Click();  // delete the selected work order's reservations (also the Delete key)
  void Command1_Click();   // rebuild the reservations from the maintenance add-in
  void Command2_Click();   // close
  void Flx1_DblClick();    // open the selected work order in the maintenance add-in

  // Fills the grid and the count with the reservations of the item shown (VM183 on failure).
  void LoadReservations();

 private:
  void Form_Load();
  std::string itemShown();
  std::string selectedWorkOrder();
  // Each listed work order's reservations (of every item) as the grid was filled.
  std::map<std::string, shared::LoadedRows> loadedOrders_;
};

// The openers' steps: the window loaded and filled, its rebuild button disabled while the
// maintenance add-in is absent, shown modally.
void OpenReservationsWindow();

}  // namespace workorders
