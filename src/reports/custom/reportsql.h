// User-defined report statements: their stored form (every apostrophe as "~"), the database they
// run on, the macros (fixed ones replaced by values of the run, prompt ones by the answers of the
// report prompts), and the runs into the output window's grid: RunReportQuery for the custom
// reports list and the report editor's test run. Statements only ever select: the output
// window's data control opens the file read-only and refuses anything but a SELECT.
//
// Values that macros insert can never change what a statement does: inside a string literal they
// are escaped for it, inside a #date# or [name] they lose the delimiter, and anywhere else they go
// in as a quoted text.
#pragma once

#include <string>

namespace ui {
class FlexGrid;
}

namespace reports {

// The database a stored statement runs on: gXact.mdb when it holds "TRANS" (any case), else
// gTalm.mdb; the full path in DataPath.
std::string reportDatabase(const std::string& stored);

// Every occurrence of `macro` (exact case) in `sql` replaced by `value`, inserted as the macro's
// place in the statement needs it (see above).
std::string insertValue(const std::string& sql, const std::string& macro, const std::string& value);

// The fixed macros "_!DF_" ... "_&GXACT_" replaced, in their order. The two database references
// carry no password: the engine opens the site's files with its own.
std::string applyFixedMacros(const std::string& sql);

// The prompt macros ("{SELITEM}" ... "{SELDATEEND}", any case): each asked once, in order, the
// statement upper-cased before each insertion. False when a prompt was cancelled (or could not be
// shown, or a date stayed empty): the run ends.
bool applyPromptMacros(std::string& sql);

// The statement a report runs with, after the apostrophes are restored and every macro replaced;
// false when a prompt ended the run.
bool prepareStatement(const std::string& stored, std::string& sql);

// Column widths after a run: column 0 200 twips, columns 1 to `last` OutCellWidth (when it is a
// number); columns the grid lacks are skipped.
void setReportColumnWidths(ui::FlexGrid& grid, int last);

// How a run reports its failures: readCode a statement that cannot be read (after the retries),
// sqlCode with sqlText one the engine refuses (at once).
struct RunCodes {
  const char* readCode;
  const char* sqlCode;
  const char* sqlText;
};
// The custom reports list's run (its refusal names the statement's problem first) and the
// report editor's test run.
inline constexpr RunCodes ListRunCodes{
    "VM230", "VM231", "There is a problem with your SQL statement.\r\nCould not process request."};
inline constexpr RunCodes TestRunCodes{
    "VM222", "VM223", "Could not process request.\r\nThere is a problem with your SQL statement."};
// Runs the stored statement of `title` into frmOutput's grid; true when the grid was filled.
bool runStoredReport(const std::string& title, const RunCodes& codes);

// The custom reports list's run of its selected title (the built-in check-out report included);
// PromptStatus is "X" when the grid was filled and " " otherwise.
void RunReportQuery();
// The built-in "TRANSACTION REPORT - CHECKED OUT ITEMS" into frmOutput's grid (VM230).
bool RunCheckedOutReport();

}  // namespace reports
