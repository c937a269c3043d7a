// The report output window: one report as rows and columns of the grid MFG1 (titles in row 0,
// records from row 1, column 0 an empty narrow fixed column). Its callers fill and dress the grid
// and show it modally; the window copies a cell, sorts by a double-clicked title, exports to a
// CSV file or a workbook and prints the grid through the template rptpnt.htm.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"

namespace ui {
class FlexGrid;
}

namespace reports {

class frmOutput : public ui::Form {
 public:
  frmOutput();
  void Command1_Click();   // export to a workbook
  void Command2_Click();   // copy the current cell
  void Command3_Click();   // export to a CSV file
  void Command10_Click();  // print
  void Command5_Click();   // close
  void MFG1_Click();
  void MFG1_MouseDown(ui::EventArgs& e);
  void MFG1_DblClick();
  // The sort direction of the next title double-click: 1 descending, 0 ascending. It belongs to
  // the window object and outlives an unload.
  std::uint8_t SortDirection = 0;
  // The report's title: the caption after its prefix ("" when the caption has none).
  std::string reportTitle() const;

 private:
  void Form_Resize();
};

// "Report (Output) - ": the caption's prefix before the report's title.
inline constexpr const char* OutputCaptionPrefix = "Report (Output) - ";

// The output settings applied to a grid: font size OutFont; colours OutBg, OutFg, OutFg2, OutBg2
// and RepBg (decimal or &H..& texts). A setting that is not a number leaves its property alone.
void applyOutputStyle(ui::FlexGrid& grid);
// Dressing of a report run: logo from `logoFrom`'s picture box `logo`, caption, grid style.
void dressOutput(const std::string& title, ui::Form* logoFrom, const std::string& logo);

// The last row holding text in a report column (0 for titles alone): the grid reports keep an
// empty row after their records, which neither sorts nor exports.
int lastFilledRow(const ui::FlexGrid& grid);
// The grid as CSV text: rows 0 to the last filled row, columns 1 to Cols - 1 separated by ",",
// lines ended by CR LF; a cell holding , ' " or a line break is quoted, its quotes doubled. Each
// cell is written as the grid shows it, a figure as the desktop writes it ("6,375" on a German
// desktop, quoted): a spreadsheet program on the same desktop reads it as the same number.
std::string gridCsv(const ui::FlexGrid& grid);
// Whether a cell goes into a workbook as a number: a plain decimal (a sign, digits in thousands
// groups or none, a decimal part) that is no code with leading zeros. Texts the runtime would also
// read as numbers (an exponent as in a part number 6204E2, &H, stray commas) stay texts.
bool exportsAsNumber(const std::string& text);
// What the cells of a grid put into a workbook (workbook::Workbook::setValue), line breaks as blanks: a
// number, from the program's form that a figure cell keeps, as exportsAsNumber takes it; any other
// cell as a text, as the grid shows it. A text with thousands groups by "," is a number only where
// the desktop's decimal mark is "." (on a German desktop "1,125" is a figure as its user writes
// one, never read as 1125).
class WorkbookCells {
 public:
  explicit WorkbookCells(const ui::FlexGrid& grid);
  std::string operator()(int row, int col) const;

 private:
  const ui::FlexGrid& grid_;
  bool commaGroups_;  // the desktop's decimal mark is "." and "," may group thousands
};
// The records of a statement's run (rows below the fixed ones, columns right of them): a column
// whose every value is a figure in the program's form (digits with at most one ".", a "-" before
// them, thousands grouped by "," or not, a "%" after them; empty cells aside) shows its figures as
// the desktop writes them ("1.234,50" on a German desktop for "1,234.50"), and keeps the figure
// without its groups, by which the window sorts and exports them (ui::FlexGrid::setFigureMatrix).
// Any other column, a code or a name among its values, stays as the statement gave it.
void showFigureColumns(ui::FlexGrid& grid);
// Writes the CSV file (raising a file error when it cannot).
void writeCsvFile(const ui::FlexGrid& grid, const std::string& path);

// The output-grid printout: rptpnt.htm merged with the grid as a table of records and their
// count (VM234).
void PrintOutputGrid(frmOutput& output);
// The record table of the printout: one two-cell row (title, value) per column of each record up
// to the last filled row (the empty row a grid report keeps after its records is no record),
// records on alternating backgrounds, followed by "</TABLE>".
std::string outputRecordTable(const ui::FlexGrid& grid, const std::function<void(int row)>& afterRecord = {});

}  // namespace reports
