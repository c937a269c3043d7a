// Loaders of the drop-down lists through which users choose lookup values. Each empties its list
// and adds every value of one column, trimmed and upper-cased; a database failure is retried and
// then reported under the loader's code. The routines without arguments fill the list of the
// window that shows it (nothing happens while the program has no such window); the overloads fill
// the list they are given.
#pragma once

namespace ui {
class ComboBox;
}

namespace catalog {

// Warehouse editor: frmWH Combo6 (cost center), Combo1 (building). "NONE" without the equipment add-in.
void LoadWHCostCenters();
void LoadWHCostCenters(ui::ComboBox& list);
void LoadWHLocations();
void LoadWHLocations(ui::ComboBox& list);

// Item editor: frmAdd Combo4 (cost center), Combo7 (unit), Combo8 (currency), Combo2 (item
// type), Combo1 (sub-type); LoadItemLookups runs all five.
void LoadItemCostCenters();
void LoadItemCostCenters(ui::ComboBox& list);
void LoadUnits();
void LoadUnits(ui::ComboBox& list);
void LoadCurrencies();
void LoadCurrencies(ui::ComboBox& list);
void LoadItemTypes();
void LoadItemTypes(ui::ComboBox& list);
void LoadSubTypes();
void LoadSubTypes(ui::ComboBox& list);
void LoadItemLookups();

// Supplier editor: frmSupplier Combo9 (lead time), Combo6 (company, from the contact add-in).
void LoadSupplierLeadTimes();
void LoadSupplierLeadTimes(ui::ComboBox& list);
void LoadSupplierCompanies();
void LoadSupplierCompanies(ui::ComboBox& list);

// Main window filters: frmMain Combo3 (item types), Combo6 (models).
void LoadItemTypeFilter();
void LoadItemTypeFilter(ui::ComboBox& list);
void LoadModelFilter();
void LoadModelFilter(ui::ComboBox& list);

}  // namespace catalog
