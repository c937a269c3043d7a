// A grid copied into a new workbook that is handed to the user in the desktop's spreadsheet
// program, header row included; the grid windows of the program share it, each with its own
// error code.
#pragma once

#include <string>

namespace ui {
class FlexGrid;
class Label;
}  // namespace ui

namespace stock {

// Shows `busy` and `progress` (the percentage of rows written) while the grid is hidden; numbers
// stay numbers, every other cell text (line breaks as blanks). On a failure the box titled
// code + " : " + title says "Could not create an Excel object." with the error.
void ExportGridToExcel(ui::FlexGrid& grid, ui::Label& busy, ui::Label& progress, const std::string& code,
                       const std::string& title, const std::string& bookName);

}  // namespace stock
