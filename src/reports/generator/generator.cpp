/*
 * Runs the report chosen in the menu tree and gives the report blocks their shared tools for
 * prompts, queries, text and figures. GenerateReport finds the block by number and calls it under
 * a retry loop; the block collects lines in the run, and flush hands them to the viewer's list.
 * Prompts pass their answers through the shared report state, and figures are written with number
 * marks read at the start of the run. A block may unload the viewer, so the list is touched only
 * after a check that it is still loaded.
 */
#include "reports/generator/generator.h"

#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/menu/frmReports.h"
#include "reports/output/frmOutput.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

// Hands over the number of trailing blanks instead of building the padded text: 40 characters get
// 140 blanks. Text of 180 or more is kept whole, not cut.
void ReportRun::addPadded(std::string_view text) {
  const long n = 180 - vb::Len(text);
  pending.add(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Leaves the collection empty in either case, so the second call from the run's destructor adds
// nothing twice.
void ReportRun::flush() {
  // A block that unloaded the viewer (a cancelled prompt, a grid report) leaves no list to fill.
  if (!pending.empty() && viewer.isLoaded()) lines.AddItems(std::move(pending));
  pending.clear();
}

dao::Database openReportFile(const char* file) {
  return dao::OpenDatabase(host::ctx().DataPath + "\\" + file);
}

dao::Database openItemDatabase() {
  return openReportFile(schema::file::gTalm);
}

std::string spaces(long n) {
  return std::string(static_cast<std::size_t>(std::max(0L, n)), ' ');
}

// On a cancelled prompt neither the parameters nor the lines are touched. The warehouse is
// appended to the parameters, so its placeholder must stand in the same position in the query.
bool askWarehouseHeading(ReportRun& run, dao::Params& params) {
  if (!askValue(SelectWarehouse)) return false;
  params.push_back(reportState().SelectedValue);
  run.add("Warehouse: " + reportState().SelectedValue);
  run.add(BlankLine);
  return true;
}

std::string rule(int length) {
  return std::string(static_cast<std::size_t>(length), '-');
}

std::string pattern180(const std::string& text) {
  const long n = 180 - vb::Len(text);
  return n > 0 ? text + std::string(static_cast<std::size_t>(n), ' ') : text;
}

std::string fieldText(const vb::Variant& value) {
  return value.isNull() || value.isEmpty() ? std::string() : vb::Trim(vb::CStr(value));
}

// Trims a view of the field's own text and copies only the result; a field that offers no view
// goes through its Variant. For "  AB " the first character is at 2 and the last at 3, so two are
// copied. All blanks give an empty text.
std::string fieldText(const dao::Field& field) {
  std::string_view text;
  if (!field.viewText(text)) return fieldText(field.Value());
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The key is the mask followed by the bytes of the number, so only bit-identical values share an
// entry. The returned reference outlives later insertions, since an unordered_map does not move
// its elements when it grows.
NumberFormats::Formatted& NumberFormats::entry(const char* mask, double value) {
  key_.assign(mask);
  key_.append(reinterpret_cast<const char*>(&value), sizeof value);
  auto [it, added] = formatted_.try_emplace(key_);
  if (added) {
    it->second.program = vb::Format(vb::Variant(value), mask);
    it->second.shown = reports::shown(it->second.program);
  }
  return it->second;
}

NumberFormats::Formatted& NumberFormats::entry(const char* mask, const std::string& value) {
  key_.assign(mask);
  // The zero byte parts mask and value. Without it "0.0#" with "#1" and "0.0##" with "1" would
  // both give the key "0.0##1".
  key_.push_back('\0');
  key_.append(value);
  auto [it, added] = formatted_.try_emplace(key_);
  if (added) {
    it->second.program = formatNumber(vb::Variant(value), mask);
    it->second.shown = reports::shown(it->second.program);
  }
  return it->second;
}

const std::string& NumberFormats::operator()(double value, const char* mask) {
  return entry(mask, value).program;
}

const std::string& NumberFormats::operator()(const std::string& value, const char* mask) {
  return entry(mask, value).program;
}

const std::string& NumberFormats::shown(double value, const char* mask) {
  return entry(mask, value).shown;
}

const std::string& NumberFormats::shown(const std::string& value, const char* mask) {
  return entry(mask, value).shown;
}

namespace {

// The desktop's marks of the run (the report's lines are written with them).
ui::NumberMarks& desktopMarks() {
  static ui::NumberMarks marks = ui::desktopNumberMarks();
  return marks;
}

}  // namespace

// Called at the start of each run so that one report uses one set of marks. NumberFormats keeps
// texts made with the marks of its time, so an instance should not be carried into another run.
void readDesktopMarks() {
  desktopMarks() = ui::desktopNumberMarks();
}

std::string shown(const std::string& programText) {
  const ui::NumberMarks& marks = desktopMarks();
  if (marks.decimal == ".") return programText;  // written as the program writes it
  return ui::shownFigure(QString::fromStdString(programText), marks).toStdString();
}

std::string shownFormat(double value, const char* mask) {
  return ui::shownFormat(vb::Variant(value), mask, desktopMarks());
}

dao::Recordset readRows(dao::Database& db, const std::string& sql, const dao::Params& params) {
  return db.OpenRecordset(sql, params, dao::RecordsetType::ForwardOnly);
}

// Null and Empty count as zero, so the mask "0.0##" gives "0.0" for them.
std::string formatNumber(const vb::Variant& value, const char* mask) {
  if (value.isNull() || value.isEmpty()) return vb::Format(vb::Variant(0.0), mask);
  return vb::Format(value, mask);
}

double leadingNumber(const vb::Variant& value) {
  if (value.isNull() || value.isEmpty()) return 0;
  if (value.isNumeric()) return value.numeric();
  return vb::valOfPrefixed(vb::CStr(value));
}

bool reportShowsCosts() {
  const host::HostContext& c = host::ctx();
  // Mid counts from 1, so this is the 31st character. A shorter option text gives "", which is not
  // "0", and the user's level then decides.
  if (vb::Mid(c.OptionFlags, 31, 1) == "0") return true;
  return vb::Val(c.UserLevel) == 2 || c.SuperUser == 1;
}

bool askValue(std::int16_t kind) {
  reportState().PromptStatus = " ";  // a prompt that could not be shown ends the report
  ShowVariableSelection(kind);
  return !vb::Trim(reportState().PromptStatus).empty();
}

// A range with either end blank counts as cancelled, so a block that goes on has both ends.
bool askDateRange() {
  ReportState& s = reportState();
  s.PromptStatus = " ";
  ShowDateRange();
  return !vb::Trim(s.PromptStatus).empty() && !vb::Trim(s.RangeStart).empty() &&
         !vb::Trim(s.RangeEnd).empty();
}

// Lines collected so far are dropped by the next flush, because the viewer is no longer loaded.
BlockEnd cancelReport(ReportRun& run) {
  run.viewer.Unload();
  return BlockEnd::Unloaded;
}

// The grid must be filled before this call: the modal Show returns only when the user has closed
// the window, and the viewer goes after that. A failure to maximize does not stop the report.
BlockEnd showGridReport(ReportRun& run) {
  frmOutput& output = ui::form<frmOutput>();
  host::ignoreErrors([&] {
    if (maximizeOutput()) output.setWindowState(ui::vbMaximized);
  });
  output.Show(ui::vbModal);
  run.viewer.Unload();
  return BlockEnd::Unloaded;
}

// The first family that returns a block wins; an empty function means the number is not its own.
ReportBlock blockFor(int number) {
  for (auto family :
       {itemListingBlock, costListingBlock, expiredBlock, equipmentBlock, warehouseBlock, valueSummaryBlock,
        valueGroupBlock, reorderBlock, deltaBlock, gridBlock, countSheetBlock, costHistoryBlock})
    if (ReportBlock block = family(number)) return block;
  return {};
}

void GenerateReport(frmRepDisplay& viewer) {
  frmReports& menu = ui::form<frmReports>();
  readDesktopMarks();
  copyMainPicture("Picture3", viewer.picture("Picture3"));
  ReportRun run{viewer, viewer.list("List1")};
  run.showCosts = reportShowsCosts();
  menu.showWaitNotice(true);
  // Lets the wait notice be painted before the queries occupy the thread.
  ui::DoEvents();
  host::ignoreErrors([&] { autoSizeViewer(viewer); });
  host::ignoreErrors([&] {
    if (maximizeOutput()) viewer.setWindowState(ui::vbMaximized);
  });
  ui::Node* node = menu.tree("TV1").SelectedItem();
  // A key such as "_37" becomes "37". No selection or a key that is no number gives report 0,
  // which has no block, so past the check below node is not null.
  const std::string key = node ? vb::Replace(node->Key(), "_", "") : "";
  const auto number = vb::parseNumber(key);
  run.number = number ? static_cast<int>(*number) : 0;
  const ReportBlock block = run.number != 0 ? blockFor(run.number) : ReportBlock{};
  if (!block) {
    menu.showWaitNotice(false);
    return;
  }
  run.lines.Clear();
  run.pending.clear();
  run.add(vb::Trim(vb::UCase(node->Text())));
  run.add(vb::Format(vb::Now(), host::ctx().DateFormat + " hh:nn:ss AM/PM"));
  run.add(BlankLine);

  host::HostContext& c = host::ctx();
  c.RetryCount = 0;
  // At least one attempt is made. With a limit of 3 the first two failures start the block again
  // and the third is reported.
  const int limit = std::max<int>(1, c.RetryLimit);
  // Title, time and blank line make this 3; a retry cuts back to them. That works only on lines
  // still pending, so a block should leave flushing to this loop.
  const std::size_t opening = run.pending.size();
  for (int failed = 0;;) {
    try {
      // A retry runs the whole block again, its prompts included.
      block(run);
      run.flush();
      break;
    } catch (...) {
      host::recordLastError();
      c.RetryCount = ++failed;
      if (!viewer.isLoaded()) return;
      if (failed < limit) {
        // The lines of a failed attempt go; the next attempt lists the report again.
        run.pending.truncate(opening);
        continue;
      }
      run.flush();  // the last attempt's lines stay
      menu.showWaitNotice(false);
      host::WriteHostLog("ERROR: VM127 : Retrieval Error");
      ui::MsgBox("Could not retrieve data from database.\r\n(" + c.LastError + ")", ui::vbCritical,
                 "VM127 : Retrieval Error");
      return;
    }
  }
  menu.showWaitNotice(false);
}

}  // namespace reports
