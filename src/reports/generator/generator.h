// The built-in report generator: the load of the report viewer. It reads the report selected in
// the report menu's tree, decides whether costs may be shown, writes the opening lines and runs
// the report's block under the retry rule (VM127 after the last attempt). A block appends fixed-
// width lines to the viewer's list, or fills and shows the output window (the grid reports).
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dao/dao.h"
#include "ui/listlines.h"
#include "vb/variant.h"

namespace ui {
class ListBox;
}

namespace reports {

class frmRepDisplay;

// One run of a report: the viewer's list and the cost rule of the run. Lines are collected and
// handed to the list in one step (flush, also when the run ends): a report of a large site has
// hundreds of thousands of them.
struct ReportRun {
  frmRepDisplay& viewer;
  ui::ListBox& lines;
  bool showCosts = false;
  int number = 0;
  ui::ListLines pending{};
  ~ReportRun() { flush(); }
  void add(std::string_view line) { pending.add(line); }
  // The line left-aligned in 180 columns.
  void addPadded(std::string_view text);
  // Appends the collected lines to the list (while the viewer is loaded).
  void flush();
};

// How a block ended.
enum class BlockEnd {
  Listed,    // the viewer shows the lines
  Unloaded,  // the viewer was unloaded (a cancelled prompt, a grid report, a refusal)
};
using ReportBlock = std::function<BlockEnd(ReportRun&)>;

// The load of the viewer.
void GenerateReport(frmRepDisplay& viewer);

// Whether costs may be printed: option A30 clear, or an administrator or super user.
bool reportShowsCosts();

// The item database (gTalm.mdb) or another file of the data folder, for a block's queries.
dao::Database openReportFile(const char* file);
dao::Database openItemDatabase();
// n blanks (none for n below 1).
std::string spaces(long n);
// The warehouse prompt of the reports for one warehouse: the choice bound into `params` and the
// lines "Warehouse: " + the warehouse and a blank line; false when the prompt was cancelled.
bool askWarehouseHeading(ReportRun& run, dao::Params& params);

// Line conventions of the list reports.
std::string rule(int length = 111);
inline constexpr const char* BlankLine = " ";
std::string pattern180(const std::string& text);
// A value formatted with a numeric mask ("0.0##", "0.00#", "###,###,##0.00#") in the program's
// form, which a block may read back; a text that is no number stays as it is.
std::string formatNumber(const vb::Variant& value, const char* mask);
// Figures for the report's reader. A block computes with the program's form ("1.125") and writes
// each figure into its lines (and the output grid) as the user's desktop writes numbers: shown of
// "1.125" is "1,125" on a German desktop, any text that is no figure stays as it is; shownFormat
// writes a value by a mask with the desktop's decimal mark and, where the mask groups thousands,
// its group separator ("14.625,138" for "###,###,##0.00#" there). On a desktop that writes
// numbers as the program does, both give the program's form. The desktop's marks are read once
// a run (readDesktopMarks).
std::string shown(const std::string& programText);
std::string shownFormat(double value, const char* mask);
void readDesktopMarks();
// The number a value stands for: a number as itself, a text as the number it begins with ("0" put
// in front first; 0 for no number).
double leadingNumber(const vb::Variant& value);
// A field value as trimmed text (Null as "").
std::string fieldText(const vb::Variant& value);
// The same of a field of the current row, a text read in place.
std::string fieldText(const dao::Field& field);
// vb::Format of numbers for one run of a report: a site holds few distinct quantities and costs,
// so each is formatted once.
class NumberFormats {
 public:
  // The program's form.
  const std::string& operator()(double value, const char* mask);
  // A text value (formatNumber).
  const std::string& operator()(const std::string& value, const char* mask);
  // The same figure as the report writes it for its reader (shown).
  const std::string& shown(double value, const char* mask);
  const std::string& shown(const std::string& value, const char* mask);

 private:
  struct Formatted {
    std::string program, shown;
  };
  Formatted& entry(const char* mask, const std::string& value);
  Formatted& entry(const char* mask, double value);
  std::unordered_map<std::string, Formatted> formatted_;
  std::string key_;
};
// A report query read once from start to end (the rows are not held in memory), for the reports
// that list the whole site.
dao::Recordset readRows(dao::Database& db, const std::string& sql, const dao::Params& params = {});

// Prompts of a block: false when the prompt was cancelled or could not be shown; the block then
// returns BlockEnd::Unloaded after cancelReport.
bool askValue(std::int16_t kind);
bool askDateRange();
BlockEnd cancelReport(ReportRun& run);

// The grid reports' end: the output window maximized by the menu's preference, shown modally,
// then the viewer unloaded.
BlockEnd showGridReport(ReportRun& run);

// The blocks by report number (each family registers its own).
ReportBlock blockFor(int number);
// The families.
ReportBlock itemListingBlock(int number);
ReportBlock costListingBlock(int number);
ReportBlock expiredBlock(int number);
ReportBlock equipmentBlock(int number);
ReportBlock warehouseBlock(int number);
ReportBlock valueSummaryBlock(int number);
ReportBlock valueGroupBlock(int number);
ReportBlock reorderBlock(int number);
ReportBlock deltaBlock(int number);
ReportBlock gridBlock(int number);
ReportBlock countSheetBlock(int number);
ReportBlock costHistoryBlock(int number);

}  // namespace reports
