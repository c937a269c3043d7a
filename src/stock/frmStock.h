// The Stock Locations window: the stock locations of one warehouse at a time, with the buttons
// that add (frmAddStock), delete and rename (frmRenWH) a location, show what a location holds and
// open the Warehouses window. Opened by OpenStockLocationsWindow and by frmWH's Command8.
#pragma once

#include <map>
#include <string>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace stock {

class frmStock : public ui::Form {
 public:
  frmStock();

  void Command11_Click();  // add
  void Command13_Click();  // delete
  void Command25_Click();  // rename
  void Command24_Click();  // contents of the location
  void Command15_Click();  // warehouses
  void Command2_Click();   // close

  // The listed locations' rows as the list was filled, by the name the list shows; a delete or a
  // rename writes over a location only while its row is still stored so.
  std::map<std::string, shared::LoadedRows> loadedLocations;
  shared::LoadedRows loadedLocation(const std::string& listed) const;

 private:
  void Form_Load();
  void Combo1_Click();
  void List1_KeyDown(ui::EventArgs& e);
  void List1_KeyPress(ui::EventArgs& e);
  void reload();
};

}  // namespace stock
