// The item editor's manufacturer/vendor grid (frmAdd Flx1): its layout for a new item, its fill
// from an item's MfgVend rows (manufacturers first, then vendors, each by company), and the
// company lists of the printed item sheet. None of these reports an error.
#pragma once

#include <array>
#include <string>

namespace shared {
class LoadedRows;
}

namespace ui {
class FlexGrid;
class Label;
}  // namespace ui

namespace catalog {

// Text colours of a grid row by its active state.
inline constexpr int ActiveRowColour = 0x000000;
inline constexpr int InactiveRowColour = 0x969696;  // RGB(150, 150, 150)

// The cost cell of a row: the CPU as "0.00#" (other texts unchanged, blank empty), or
// "(Hidden)" for a user from whom costs are hidden.
std::string mfgVendCostCell(const std::string& cpu);

// Writes a row's seven cells; the cost (column 4) is a figure cell, shown as the desktop writes it
// and read back in the program's form.
void writeMfgVendRow(ui::FlexGrid& grid, int row, const std::array<std::string, 7>& cells);
// Header row only: seven columns "M/V", "Company", "Part No.", "Model", "Cost", "Lead Time", "·",
// left-bottom aligned, headers bold; the count label is not touched.
void InitItemMfgVendGrid(ui::FlexGrid& grid);
// The item's rows after the header; the count label gets the number of rows loaded; the current
// row is left on the last data row (row 0 when there is none).
void LoadItemMfgVendGrid(ui::FlexGrid& grid, ui::Label& count, const std::string& item);
// The same on frmAdd's Flx1 and Label6.
void InitItemMfgVendGrid();
void LoadItemMfgVendGrid(const std::string& item);

// "ACME<BR>BOLT (Inactive)<BR>": one entry per distinct company and state of the item's
// manufacturers (type '1') or vendors (type '2'); "" when there is none.
std::string GetManufacturerList(const std::string& item);
std::string GetVendorList(const std::string& item);

}  // namespace catalog
