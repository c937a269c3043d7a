// The warehouse routines behind the Warehouses window: list, save and show warehouses, delete one
// with its stock locations, freeze or thaw them all. Each change is one atomic attempt that also
// writes its transaction-log rows; boxes are shown outside the attempts.
#pragma once

namespace stock {

// Fills the warehouse lists of frmWH (List1, count in Label5), frmStock (Combo1; its only entry
// is selected, and then the first stock location) and, when it is loaded, frmPoints (Combo1).
// VM134 after the last failed attempt.
void LoadWarehouses();

// Stores the warehouse of frmWH's editor panel as WHEditMode says (add, copy with the stock
// locations when the user wants them, or edit), logs it, reloads the lists, closes the panel and
// selects the warehouse. An edited warehouse that another user changed or removed since its
// details were shown is not stored: the user is told, and the panel closes on the lists as they
// are now. False when nothing was stored for a duplicate name, or VM198 after the last failed
// attempt; the panel then stays open.
bool SaveWarehouse();

// Fills the details and the status of frmWH for the selected warehouse. VM135.
void ShowWarehouseDetails();

// Deletes the selected warehouse and its stock locations unless Inventory rows lie in it
// ("Active Item"), or another user changed or removed it since its details were shown (told, the
// lists read again). True when it was deleted. VM136.
bool DeleteWarehouse();

// Freezes (thaws) every warehouse, logs it and shows the same selection again. VM137 (VM138).
void FreezeAllWarehouses();
void ThawAllWarehouses();

}  // namespace stock
