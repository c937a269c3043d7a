/*
 * Turns a stored report statement into one that can run and shows its rows in the output window.
 * RunReportQuery picks the built-in check-out report or runStoredReport, which reads the
 * statement, chooses the database, has prepareStatement restore the apostrophes and replace the
 * macros, then hands the result to the data control. The prompts answer through the shared
 * ReportState: PromptStatus tells whether one was cancelled, and the selected value or range is
 * read right after the prompt that set it.
 */
#include "reports/custom/reportsql.h"

#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "host/settings.h"
#include "reports/custom/frmRepQuery.h"
#include "reports/custom/titles.h"
#include "reports/output/frmOutput.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "ui/datacontrol.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

std::string textOf(const vb::Variant& v) {
  return v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v);
}

// A value for its place in a statement: `context` is the delimiter the macro stands inside
// ('\'', '"', '#', '[') or 0 outside any.
std::string escapedFor(const std::string& value, char context) {
  // O'Neil becomes O''Neil inside single quotes, and 'O''Neil' with quotes of its own outside any
  // delimiter, where even 5 goes in as '5'. For a date or a bracketed name the closing delimiter
  // is taken out, not doubled.
  switch (context) {
    case '\'':
      return vb::Replace(value, "'", "''");
    case '"':
      return vb::Replace(value, "\"", "\"\"");
    case '#':
      return vb::Replace(value, "#", "");
    case '[':
      return vb::Replace(value, "]", "");
    default:
      return "'" + vb::Replace(value, "'", "''") + "'";
  }
}

struct PromptMacro {
  const char* macro;
  std::int16_t kind;
};
// The order here is the order of asking. The closing brace is part of each macro, so {SELITEM}
// does not match the start of {SELITEMTYPE}.
constexpr PromptMacro kPromptMacros[] = {
    {"{SELITEM}", SelectItem},
    {"{SELWAREHOUSE}", SelectWarehouse},
    {"{SELSTOCK}", SelectStockLocation},
    {"{SELITEMTYPE}", SelectItemType},
    {"{SELSUBTYPE}", SelectSubType},
    {"{SELSTOCKMETHOD}", SelectStockMethod},
    {"{SELUSAGESTATE}", SelectUsageState},
    {"{SELMFG}", SelectCompany},
};

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The stored statement of a report; a title without a row fails as reading an empty result does.
std::string readStoredStatement(const std::string& title) {
  dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gTalm);
  dao::Recordset rs = db.OpenRecordset("Select RepSQL from Reports where RepTitle = ?", {title});
  if (rs.EOF_()) throw dao::Error("DAO.Field", 3021, "No current record.");
  const std::string stored = textOf(rs["RepSQL"].Value());
  rs.Close();
  db.Close();
  return stored;
}

}  // namespace

std::string reportDatabase(const std::string& stored) {
  // Any occurrence counts: a statement with TRANSFER in it runs on GXACT.mdb too. runStoredReport
  // passes the text before macros are replaced, so an answer to a prompt has no say in the choice.
  const bool log = contains(vb::UCase(vb::Trim(stored)), "TRANS");
  return host::ctx().DataPath + (log ? "\\GXACT.mdb" : "\\GTALM.MDB");
}

std::string insertValue(const std::string& sql, const std::string& macro, const std::string& value) {
  // An empty macro would match at each position without moving `i`, and the loop would not end.
  if (macro.empty()) return sql;
  std::string out;
  char context = 0;
  // One pass from left to right, with `context` as the delimiter now open. The value goes straight
  // to `out` and the scan steps over the macro, so quotes within the value do not change the
  // context, and a macro inside its own value is not expanded again.
  for (std::size_t i = 0; i < sql.size();) {
    if (sql.compare(i, macro.size(), macro) == 0) {
      out += escapedFor(value, context);
      i += macro.size();
      continue;
    }
    const char c = sql[i];
    if (context == 0) {
      if (c == '\'' || c == '"' || c == '#' || c == '[') context = c;
    } else if (context == '[') {
      if (c == ']') context = 0;
    } else if (c == context) {
      if (context != '#' && i + 1 < sql.size() && sql[i + 1] == c) {  // a doubled quote stays inside
        out += c;
        out += c;
        i += 2;
        continue;
      }
      context = 0;
    }
    out += c;
    ++i;
  }
  return out;
}

std::string applyFixedMacros(const std::string& sql) {
  const host::HostContext& c = host::ctx();
  std::string s = sql;
  s = insertValue(s, "_!DF_", c.DateFormat);
  s = insertValue(s, "_!CD_", vb::Format(vb::Now(), c.DateFormat));
  s = insertValue(s, "_!CT_", vb::Format(vb::Now(), "hh:nn:ss AM/PM"));
  s = insertValue(s, "_!CU_", c.UserAccount);
  s = insertValue(s, "_!UN_", c.UserName);
  s = insertValue(s, "_!UT_", c.UserTitle);
  s = insertValue(s, "_!UC_", c.UserClass);
  // The formats go in as quoted text like other values: Format(XCOST, _!C$_) becomes Format(XCOST,
  // '0.00#').
  s = insertValue(s, "_!C$_", "0.00#");
  s = insertValue(s, "_!F$_", "0.0##");
  // Plain replacement, because insertValue would turn the bracketed database reference into a
  // quoted text. The brackets also keep an apostrophe in the path from opening a string when the
  // prompt macros are inserted later.
  s = vb::Replace(s, "_&GTALM_", "[;database=" + c.DataPath + "\\GTALM.MDB]");
  s = vb::Replace(s, "_&GXACT_", "[;database=" + c.DataPath + "\\GXACT.MDB]");
  return s;
}

bool applyPromptMacros(std::string& sql) {
  ReportState& s = reportState();
  for (const PromptMacro& p : kPromptMacros) {
    // A macro used twice is asked once, since insertValue fills each of its places with the one
    // answer.
    if (!contains(vb::UCase(sql), p.macro)) continue;
    s.PromptStatus = " ";  // a prompt that cannot be shown ends the run as a cancelled one does
    ShowVariableSelection(p.kind);
    if (vb::Trim(s.PromptStatus).empty()) return false;
    // insertValue matches exact case, so the statement is upper-cased to fit the table's spelling;
    // its literals change with it.
    sql = insertValue(vb::UCase(sql), p.macro, s.SelectedValue);
  }
  const std::string upper = vb::UCase(sql);
  if (contains(upper, "{SELDATESTART}") || contains(upper, "{SELDATEEND}")) {
    s.PromptStatus = " ";
    ShowDateRange();
    // Both ends must be filled even when the statement uses just one of the two macros.
    if (vb::Trim(s.PromptStatus).empty() || vb::Trim(s.RangeStart).empty() || vb::Trim(s.RangeEnd).empty())
      return false;
    sql = insertValue(vb::UCase(sql), "{SELDATESTART}", s.RangeStart);
    sql = insertValue(vb::UCase(sql), "{SELDATEEND}", s.RangeEnd);
  }
  return true;
}

bool prepareStatement(const std::string& stored, std::string& sql) {
  // The apostrophes come back before any value goes in: insertValue needs them to see that in ITEM
  // = ~{SELITEM}~ the macro stands inside a literal, and a tilde in an inserted value stays a
  // tilde.
  sql = applyFixedMacros(vb::Replace(stored, "~", "'"));
  return applyPromptMacros(sql);
}

void setReportColumnWidths(ui::FlexGrid& grid, int last) {
  host::ignoreErrors([&] { grid.setColWidth(0, 200); });
  const auto width = vb::parseNumber(host::settings().OutCellWidth);
  if (!width) return;
  for (int k = 1; k <= last && k < grid.Cols(); ++k) host::ignoreErrors([&] { grid.setColWidth(k, *width); });
}

bool runStoredReport(const std::string& title, const RunCodes& codes) {
  frmOutput& output = ui::form<frmOutput>();
  ui::DataControl& data = output.data("Data1");
  std::string stored;
  const bool read =
      host::runDataRoutine({codes.readCode, "Retrieval Error", "Could not retrieve data from database."},
                           [&] { stored = readStoredStatement(title); });
  if (!read) return false;
  data.setDatabaseName(reportDatabase(stored));
  std::string sql;
  if (!prepareStatement(stored, sql)) return false;
  try {
    data.setRecordSource(sql);
    data.Refresh();
    showFigureColumns(output.grid("MFG1"));
  } catch (...) {
    host::recordLastError();
    host::WriteHostLog(std::string("ERROR: ") + codes.sqlCode + " : Retrieval Error");
    ui::MsgBox(codes.sqlText, ui::vbCritical, std::string(codes.sqlCode) + " : Retrieval Error");
    return false;
  }
  setReportColumnWidths(output.grid("MFG1"), 20);
  return true;
}

bool RunCheckedOutReport() {
  ui::FlexGrid& g = ui::form<frmOutput>().grid("MFG1");
  static const char* const headers[] = {"DATE",     "USER", "ITEM", "ITEM TYPE",   "FROM WH",
                                        "FROM STK", "QTY",  "COST", "COST CENTER", "NOTES"};
  const bool ok =
      host::runDataRoutine({"VM230", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        g.setCols(11);
        // Each attempt starts from a heading row and one blank row, so rows left by a failed
        // attempt or an earlier run are dropped.
        g.setRows(2);
        for (int c = 1; c <= 10; ++c) g.setTextMatrix(0, c, headers[c - 1]);
        for (int c = 0; c <= 10; ++c) g.setTextMatrix(1, c, "");
        dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gXact);
        dao::Recordset rs = db.OpenRecordset(
            "SELECT XDATE, XUSER, XITEM, XFROMWH, XFROMST, XQTY, XCOST, NOTES, XCOSTCENTER From TRANS WHERE "
            "XTYPE = "
            "'CHECK-OUT' ORDER BY XITEM ASC");
        int row = 1;
        for (; !rs.EOF_(); rs.MoveNext()) {
          auto field = [&](const char* name) { return vb::Trim(textOf(rs[name].Value())); };
          const std::string item = field("XITEM"), costCenter = field("XCOSTCENTER");
          const std::string cells[] = {field("XDATE"),
                                       field("XUSER"),
                                       item,
                                       catalog::GetItemType(item),
                                       field("XFROMWH"),
                                       field("XFROMST"),
                                       field("XQTY"),
                                       field("XCOST"),
                                       costCenter.empty() ? catalog::GetItemCostCenter(item) : costCenter,
                                       field("NOTES")};
          for (int c = 1; c <= 10; ++c) {
            // The quantity and the cost are figures, shown as the desktop writes them.
            if (c == 7 || c == 8)
              g.setFigureMatrix(row, c, cells[c - 1]);
            else
              g.setTextMatrix(row, c, cells[c - 1]);
          }
          ++row;
          g.setRows(row + 1);
        }
        rs.Close();
        db.Close();
        // Drops the spare row that the loop keeps below the data. Three records take the grid from
        // 2 rows to 5, and 4 remain: the heading and the three. With no record only the heading
        // stays.
        g.setRows(g.Rows() - 1);
      });
  if (ok) setReportColumnWidths(g, 10);
  return ok;
}

void RunReportQuery() {
  const std::string title = ui::form<frmRepQuery>().list("List1").Text();
  const bool filled = vb::UCase(vb::Trim(title)) == CheckedOutTitle ? RunCheckedOutReport()
                                                                    : runStoredReport(title, ListRunCodes);
  // Set after the run, because the prompts write PromptStatus on the way.
  reportState().PromptStatus = filled ? "X" : " ";
}

}  // namespace reports
