/*
 * Gives each test its own copy of the shared template site, with a fixed user and month-first
 * dates, then adds, reads or blocks rows of the data files. A box that the test did not script is
 * recorded as a test failure. Rows are written and read through the dao layer, while failOn goes
 * to SQLite directly to plant a trigger. Process-wide settings outlive a test, so the destructor
 * puts back those that a test may have changed.
 */
#include "history_fixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "catalog/lookupstate.h"
#include "dao/engine.h"
#include "history/historystate.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "ui/grid.h"

namespace historytest {

namespace {

// Jet keeps no zero-length text in the log: an empty value is stored as Null.
vb::Variant orNull(const std::string& text) {
  return text.empty() ? vb::Variant(vb::NullValue{}) : vb::Variant(text);
}

}  // namespace

// templateFiles is declared before `site`, so the shared site is asked for before the test's own
// site is constructed.
HistoryTest::TemplateFiles::TemplateFiles() {
  testsupport::TempSite::shared();
}

HistoryTest::HistoryTest() {
  dao::detail::Engine::instance().detachUnused();
  site.copyDataFrom(testsupport::TempSite::shared());
  host::HostContext& c = host::ctx();
  c.UserName = "Jo Smith";
  c.UserLevel = "2";
  c.MonthFirst = true;
  c.DateFormat = "MM/DD/YYYY";
  c.OptionFlags = std::string(56, '0');
  c.RetryLimit = 2;
  c.HostLogPath = site.root();
  history::resetHistoryState();
  boxes.onUnexpected(
      [](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected box " << b.title << ": " << b.prompt; });
}

HistoryTest::~HistoryTest() {
  // Undoes dayFirst(): the constructor sets only the host context, so dao would otherwise go on
  // reading dates day first in the next test.
  dao::setMonthFirst(true);
  ui::destroyForms();
  history::resetHistoryState();
  hostlib::setCalendarHook({});
}

void HistoryTest::dayFirst() {
  host::ctx().MonthFirst = false;
  host::ctx().DateFormat = "DD/MM/YYYY";
  dao::setMonthFirst(false);
}

void HistoryTest::addLog(const LogSpec& s) {
  site.open("gXact.mdb")
      .Execute(
          "Insert into Trans (xDate, xTime, xUser, xType, xItem, xFromWH, xFromST, xToWH, xToST, xQty, "
          "xPrev, "
          "xNew, Notes, xCost, xCostCenter, xCustNotes, xSLohq, xTOTohq) values (?, '10:00:00 AM', 'KEEPER', "
          "?, "
          "?, 'MAIN', 'A-1', ' ', ' ', ?, ?, ?, ?, ?, 'CC1', ?, '3', ?)",
          {s.date, s.type, s.item, s.qty, s.prev, s.next, orNull(s.notes), s.cost, orNull(s.custNotes),
           orNull(s.total)});
}

void HistoryTest::addLogs(int count) {
  dao::Database db = site.open("gXact.mdb");
  // One transaction spares a commit for each row, which matters at 20001 rows. The totals count
  // from 0, so the first row holds 0.
  dao::BeginTrans();
  for (int i = 0; i < count; ++i)
    db.Execute(
        "Insert into Trans (xDate, xType, xItem, xQty, xTOTohq) values ('03/15/2026', 'CHECK-IN', 'A1', "
        "'1', ?)",
        {std::to_string(i)});
  dao::CommitTrans();
}

std::vector<Row> HistoryTest::rows(const std::string& file, const std::string& sql) {
  std::vector<Row> out;
  dao::Database db = site.open(file);
  for (dao::Recordset rs = db.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext()) {
    Row row;
    for (int i = 0; i < rs.fieldCount(); ++i) row.push_back(shared::textOf(rs[i].Value()));
    out.push_back(row);
  }
  return out;
}

std::vector<std::string> HistoryTest::hostLog() const {
  std::vector<std::string> texts;
  std::ifstream in(std::filesystem::path(site.root()) / hostlib::LogFileName);
  // Keeps the text after the last tab. Without a tab, rfind gives npos, npos + 1 wraps to 0 and
  // the whole line is kept.
  for (std::string line; std::getline(in, line);) texts.push_back(line.substr(line.rfind('\t') + 1));
  return texts;
}

std::vector<std::string> HistoryTest::boxTitles() const {
  std::vector<std::string> titles;
  for (const ui::ShownBox& b : boxes.transcript()) titles.push_back(b.title);
  return titles;
}

// The trigger has the fixed name "fail", so a data file takes one such call. For a DELETE the
// condition must name `old`, as SQLite has no `new` row there.
void HistoryTest::failOn(const std::string& file, const std::string& table, const std::string& event,
                         const std::string& condition) {
  sqlite3* db = nullptr;
  const std::string path = site.dataPath() + "/" + file;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string sql = "CREATE TRIGGER fail BEFORE " + event + " ON " + table + " WHEN " + condition +
                          " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  // Closed before the result is checked, because a failing ASSERT returns at once and would leave
  // the file open.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK);
}

Row HistoryTest::gridRow(ui::Form& w, int row) {
  ui::FlexGrid& g = w.grid("Flx1");
  Row out;
  for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(row, c));
  return out;
}

}  // namespace historytest
