// The item-type breakdown: how the catalogue's items spread over the item types (categories),
// drawn as one bar per type in frmResource, and the lists of the category transfer frmXFer.
#pragma once

#include <string>

namespace details {

// Fills the chart and TypeChartNames/TypeChartCounts with the (up to twenty, ties included) types
// with the most items, gives frmResource the main window's logo and shows it modally. VM191
// after the last failed attempt (the window is then not shown).
void ShowItemTypeChart();

// Fills frmXFer's FROM and TO lists with every item type, trimmed and upper-cased. VM192.
void LoadCategoryTransferLists();

// Moves every item of the type `from` to the type `to` (one statement; the stored types compare
// without regard to case). False after the VM190 report.
bool TransferCategory(const std::string& from, const std::string& to);

}  // namespace details
