// An item's standard cost from the costs per unit of its manufacturer and vendor rows: the
// average of the stored rows (the mass recalculation), of the item editor's grid (before the
// item is saved), and the cost update that the host reports for one supplier of an item.
// Option A42 leaves inactive rows out of all three averages.
#pragma once

#include <string>

namespace ui {
class FlexGrid;
class TextBox;
}  // namespace ui

namespace catalog {

// The average cost per unit of the item's stored rows, "0.00#" ("0.00" when no row has a cost).
// Rows with a blank CPU are left out; a CPU is read with "0" put in front (a sign reads 0).
// Reads only; a database failure is thrown to the caller.
std::string GetAverageUnitCost(const std::string& item);

// The average of the editor grid's cost column (column 4) over the data rows not marked "X",
// whose cost is not blank and whose state (column 6) is a number (not 0 under option A42),
// written into `standardCost` as "0.00#". The no-argument form works on frmAdd's Flx1 and Text14.
void CalcEditorAverageCost(ui::FlexGrid& grid, ui::TextBox& standardCost);
void CalcEditorAverageCost();

// The host's cost report: CPU of every row of the item for that company set to the cost as sent;
// under option A39 the item's standard cost becomes the average of its rows (a blank CPU counts
// as 0). True when done; false after the "Synchronization Failure" box, with nothing changed.
bool UpdateVendorCost(const std::string& item, const std::string& costPerUnit, const std::string& company);

}  // namespace catalog
