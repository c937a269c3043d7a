// The export buttons of the read-only stock windows (on-hand quantities, stock levels, inventory
// details): the window's grid copied into a new workbook handed to the user, header row included.
#pragma once

#include <string>

namespace ui {
class FlexGrid;
class Label;
}  // namespace ui

namespace details {

// Shows `notice` and `progress` over the hidden grid while the cells are written; a failure shows
// the box titled code + " : Object Creation Error" ("Could not create an Excel object." and the
// error). The grid is visible and both labels hidden again afterwards.
void ExportGridToWorkbook(ui::FlexGrid& grid, ui::Label& notice, ui::Label& progress,
                          const std::string& code);

}  // namespace details
