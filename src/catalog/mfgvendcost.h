// An item's standard cost from the costs per unit of its manufacturer and vendor rows: the
// average of the stored rows (the mass recalculation), of the item editor's grid (before the
// item is saved), and the cost update that the host reports for one supplier of an item.
// Option A42 leaves inactive rows out of all three averages. Only rows that give a cost count;
// where none does, the standard cost stands: no average of nothing is made 0.00.
#pragma once

#include <optional>
#include <string>

#include "vb/variant.h"

namespace ui {
class FlexGrid;
class TextBox;
}  // namespace ui

namespace catalog {

// The cost per unit that a supplier row's CPU gives: a cost as costs from outside are read
// (plain decimal, zero or more, below the bound); a blank, unset, signed or other text gives none.
std::optional<double> SupplierCost(const vb::Variant& cpu);

// The average cost per unit of the item's stored rows that give a cost, "0.00#"; nullopt when
// none does. Reads only; a database failure is thrown to the caller.
std::optional<std::string> GetAverageUnitCost(const std::string& item);

// The average of the editor grid's cost column (column 4) over the data rows not marked "X",
// whose cost is a cost and whose state (column 6) is a number (not 0 under option A42), written
// into `standardCost` as "0.00#"; the box stays as it is when no row counts. The no-argument form
// works on frmAdd's Flx1 and Text14.
void CalcEditorAverageCost(ui::FlexGrid& grid, ui::TextBox& standardCost);
void CalcEditorAverageCost();

// The host's cost report: CPU of every row of the item for that company set to the cost as sent;
// under option A39 the item's standard cost becomes the average of its rows that give a cost, and
// stays as it is when none does. True when done; false after the "Synchronization Failure" box,
// with nothing changed.
bool UpdateVendorCost(const std::string& item, const std::string& costPerUnit, const std::string& company);

}  // namespace catalog
