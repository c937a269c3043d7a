// DispLogs: the log grid filled from the live log or an archive, each type in its colours.
#include <array>
#include <unordered_map>
#include <utility>

#include "catalog/lookupstate.h"
#include "history/frmXactions.h"
#include "history/historystate.h"
#include "history/logdata.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/colour.h"
#include "vb/strings.h"

namespace history {

namespace {

constexpr int TypeColumn = 4;

struct TypeColours {
  const char* type;
  std::int32_t fore;
  std::int32_t back;  // -1: the row colour
};

const TypeColours kTypeColours[] = {
    {"CHECK-IN", vb::RGB(0, 0, 200), -1},
    {"CHECK-OUT", vb::RGB(100, 0, 0), -1},
    {"TRANSFER", vb::RGB(200, 0, 0), -1},
    {"WO CONSUME", 0, vb::RGB(200, 200, 0)},
    {"PO RECEIVE", 0, vb::RGB(0, 200, 0)},
    {"ADJUSTMENT", vb::RGB(255, 255, 255), vb::RGB(200, 0, 0)},
    {"EXT. ADJUSTMENT", vb::RGB(255, 255, 255), vb::RGB(200, 0, 0)},
    {"DELETED PART", vb::RGB(255, 255, 255), vb::RGB(30, 0, 0)},
    {"DELETED WH", vb::RGB(255, 255, 255), vb::RGB(30, 0, 0)},
    {"DELETED STOCKLOC", vb::RGB(255, 255, 255), vb::RGB(30, 0, 0)},
    {"FROZE ALL WH", vb::RGB(255, 255, 255), vb::RGB(0, 0, 100)},
    {"THAWED ALL WH", vb::RGB(0, 0, 255), vb::RGB(0, 200, 255)},
};

const TypeColours* coloursOf(const std::string& type) {
  const std::string key = vb::UCase(vb::Trim(type));
  for (const TypeColours& t : kTypeColours)
    if (key == t.type) return &t;
  return nullptr;
}

// Applies `apply` to the cells from (row0, col0) to (row1, col1).
template <class F>
void onRange(ui::FlexGrid& g, int row0, int col0, int row1, int col1, F&& apply) {
  g.setRow(row0);
  g.setCol(col0);
  g.setRowSel(row1);
  g.setColSel(col1);
  apply();
}

// Writes the rows from row 1 on: texts, then the formats by ranges (the rows alternate between a
// light blue and white, columns 14 and 15 keep their greys, listed types have their own colours).
void addRows(ui::FlexGrid& g, const std::vector<LogRow>& rows) {
  const int n = static_cast<int>(rows.size());
  if (n == 0) return;
  g.setRows(n + 1);
  // Dates and numbers repeat from row to row: each stored text is formatted once per column. The
  // figures (the quantity, the previous and new values, the costs and on-hand totals) are figure
  // cells: shown as the desktop writes them, read back in the program's form.
  struct Cell {
    std::string text, shown;
  };
  std::array<std::unordered_map<std::string, Cell>, LogColumns> cells;
  for (int r = 1; r <= n; ++r)
    for (int c = 0; c < LogColumns; ++c) {
      const std::string& stored = rows[r - 1][c];
      const bool figure = c >= 10 && c <= 15;
      if (c != 1 && !figure) {
        g.setTextMatrix(r, c, stored);
        continue;
      }
      auto [it, added] = cells[c].try_emplace(stored);
      if (added) {
        it->second.text = logCellText(c, stored);
        if (figure) it->second.shown = ui::shownFigure(it->second.text);
      }
      if (figure)
        g.setFigureMatrix(r, c, it->second.text, it->second.shown);
      else
        g.setTextMatrix(r, c, it->second.text);
    }
  const int fill = g.FillStyle();
  g.setFillStyle(1);
  onRange(g, 1, 0, n, LogColumns - 1, [&] {
    g.setCellBackColor(vb::RGB(255, 255, 255));
    g.setCellForeColor(0);
  });
  onRange(g, 1, 0, n, 15, [&] { g.setCellAlignment(ui::flexAlignLeftBottom); });
  onRange(g, 1, 16, n, 18, [&] { g.setCellAlignment(ui::flexAlignLeftCenter); });
  for (int r = 1; r <= n; r += 2) {
    onRange(g, r, 0, r, 13, [&] { g.setCellBackColor(vb::RGB(230, 240, 250)); });
    onRange(g, r, 16, r, 18, [&] { g.setCellBackColor(vb::RGB(230, 240, 250)); });
  }
  onRange(g, 1, 14, n, 14, [&] { g.setCellBackColor(vb::RGB(230, 230, 230)); });
  onRange(g, 1, 15, n, 15, [&] { g.setCellBackColor(vb::RGB(200, 200, 200)); });
  g.setFillStyle(0);
  for (int r = 1; r <= n; ++r) {
    const TypeColours* t = coloursOf(rows[r - 1][TypeColumn]);
    if (t == nullptr) continue;
    g.setRow(r);
    g.setCol(TypeColumn);
    g.setCellForeColor(t->fore);
    if (t->back >= 0) g.setCellBackColor(t->back);
    g.setCellFontBold(true);
  }
  g.setFillStyle(fill);
}

// The administration window's progress bar while it is showing.
std::optional<LogProgress> adminProgress() {
  ui::Form* admin = catalog::lookupWindow("frmAdmin");
  if (admin == nullptr || !admin->isLoaded() || !admin->Visible() || !admin->hasControl("pb1"))
    return std::nullopt;
  LogProgress p;
  p.start = [admin](long maximum) { host::ignoreErrors([&] { admin->progress("pb1").setMax(maximum); }); };
  p.step = [admin](long value) { host::ignoreErrors([&] { admin->progress("pb1").setValue(value); }); };
  return p;
}

}  // namespace

void frmXactions::writeHeading() {
  ui::FlexGrid& g = grid("Flx1");
  for (int c = 0; c < LogColumns; ++c) {
    g.setTextMatrix(0, c, LogHeadings[c]);
    g.setRow(0);
    g.setCol(c);
    g.setCellFontBold(true);
    g.setCellAlignment(ui::flexAlignLeftCenter);
  }
}

void frmXactions::DispLogs(const std::string& query, const std::string& title, int mode) {
  Load();
  ui::FlexGrid& g = grid("Flx1");
  g.setVisible(false);
  g.setRedraw(false);
  g.Clear();
  g.setFixedCols(0);
  g.setCols(LogColumns);
  g.setRows(2);
  g.setFixedRows(1);
  logQuery_ = query;
  logTitle_ = title;
  label("lblCount").setCaption("0");

  LogFilter filter;
  filter.typeList = label("lblFilter").Caption();
  filter.filteredDates = option("Option12").Value();
  filter.fromDate = text("Text1").Text();
  filter.toDate = text("Text2").Text();
  const LogStatement statement = buildLogStatement(query, filter, host::ctx().MonthFirst);

  writeHeading();
  label("Label17").setCaption(vb::Trim(title).empty() ? "COMPLETE TRANSACTION HISTORY" : title);

  const std::optional<LogProgress> progress = mode == 0 ? adminProgress() : std::nullopt;
  LogRead read;
  const bool ok = readLog(statement, historyState().ArchivePath, progress ? &*progress : nullptr, read);
  // A failed display keeps the rows of its last attempt, as the grid showed them.
  addRows(g, read.rows);
  const int added = static_cast<int>(read.rows.size());
  if (ok && read.truncated)
    ui::MsgBox(
        "Transaction logs have been truncated to the most recent " + ui::shownFigure("20,000") +
            " records due to memory constraints.\r\n\r\n"
        "All data is still present and is available in the part history. You may also want to reconsider "
        "updating your transaction deletion value.",
        ui::vbInformation, "Notice");
  if (ok) label("lblCount").setCaption(std::to_string(added));
  shownRows_ = std::move(read.rows);
  g.setRedraw(true);
  g.setVisible(true);
  host::ignoreErrors([&] {
    g.setRow(added);
    g.setCol(0);
  });
}

void frmXactions::redisplay() {
  host::ignoreErrors([&] { grid("Flx1").setVisible(false); });
  DispLogs(logQuery_, logTitle_, 1);
  host::ignoreErrors([&] { grid("Flx1").setVisible(true); });
}

}  // namespace history
