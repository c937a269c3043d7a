// A grid copied into a new workbook that is handed to the user in the desktop's spreadsheet
// program, header row included; the grid windows of the program share it, each with its own
// error code.
#pragma once

#include <functional>
#include <string>

#include "workbook/workbook.h"

namespace ui {
class FlexGrid;
class Label;
}  // namespace ui

namespace stock {

// The grid's cells as a workbook, header row bold on its fill: numbers stay numbers (a figure cell's
// from the program's form it keeps), every other cell is text as the grid shows it (line breaks as
// blanks), and so is a code with leading zeros ("00123"); reports::WorkbookCells.
// `rowDone` is told each row written.
workbook::Workbook gridWorkbook(const ui::FlexGrid& grid, const std::function<void(int)>& rowDone = {});

// Shows `busy` and `progress` (the percentage of rows written) while the grid is hidden; cells
// as gridWorkbook writes them. On a failure the box titled
// code + " : " + title says "Could not create an Excel object." with the error.
void ExportGridToExcel(ui::FlexGrid& grid, ui::Label& busy, ui::Label& progress, const std::string& code,
                       const std::string& title, const std::string& bookName);

}  // namespace stock
