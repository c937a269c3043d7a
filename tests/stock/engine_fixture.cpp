/*
 * Builds a throwaway site for each stock engine test and reads back what the engines leave in it.
 * The constructor copies the shared template's data files into the site and resets the host
 * context, the settings and the engine state, which are process-wide and would otherwise carry
 * over between tests. Tests then add rows through exec, fill the check-out window, run an engine
 * and compare the text rows that rows returns. Failures are provoked by triggers planted in the
 * data files.
 */
#include "stock/engine_fixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "catalog/lookupstate.h"
#include "dao/engine.h"
#include "host/context.h"
#include "host/settings.h"
#include "hostlib/kelvast.h"
#include "schema/install.h"
#include "stock/enginestate.h"
#include "stock/frmInvOut.h"
#include "support/maintenance.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

namespace enginetest {

// Declared ahead of site in the class, so the shared template exists before the test's own site is
// constructed.
EngineTest::TemplateFiles::TemplateFiles() {
  testsupport::TempSite::shared();
}

EngineTest::EngineTest() {
  // Files of earlier tests stay attached to the engine; a transaction cannot attach more than ten.
  dao::detail::Engine::instance().detachUnused();
  site.copyDataFrom(testsupport::TempSite::shared());
  host::HostContext& c = host::ctx();
  c.UserName = "Jo Smith";
  c.UserLevel = "2";
  c.MonthFirst = true;
  c.DateFormat = "MM/DD/YYYY";
  // One character per option, indexed from zero by setOption, so n must stay below 56.
  c.OptionFlags = std::string(56, '0');
  c.RetryLimit = 2;
  c.HostLogPath = site.root();
  host::settings().TransLogDays = 730;
  stock::resetEngineState();
  // A box that no test scripted fails the test with its title and prompt.
  boxes.onUnexpected(
      [](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected box " << b.title << ": " << b.prompt; });
}

ui::Form& EngineTest::checkOutWindow(const std::string& item, const std::string& method,
                                     const std::string& quantity, const std::string& workOrder) {
  stock::frmInvOut& w = ui::form<stock::frmInvOut>();
  w.text("Text2").setText(item);
  w.text("txtStockMethod").setText(method);
  // A refused check-out leaves the window loaded, so the list is emptied first; otherwise a second
  // call would add MAIN again.
  w.combo("Combo1").Clear();
  w.combo("Combo1").AddItem("MAIN");
  w.combo("Combo1").setListIndex(0);
  w.combo("Combo2").setText("A1");
  w.text("Text1").setText(quantity);
  w.text("txtWO").setText(workOrder);
  return w;
}

EngineTest::~EngineTest() {
  // Runs before the members are destroyed, so the forms go while the site and the box and modal
  // scripts still exist.
  ui::destroyForms();
  host::settings() = host::SettingsState{};
  stock::resetEngineState();
}

void EngineTest::addItem(const ItemSpec& i) {
  exec("gTalm.mdb",
       "Insert into gItems (Item, [Desc], StockMeth, Expires, DAR, Cost, Active, UseWHCC, CostCenter) values "
       "(?, ?, ?, ?, ?, ?, ?, ?, ?)",
       {i.Item, i.Desc.empty() ? "Desc of " + i.Item : i.Desc, i.StockMeth, i.Expires, i.DAR, i.Cost,
        i.Active, i.UseWHCC, i.CostCenter});
}

void EngineTest::addWarehouse(const std::string& warehouse, const std::string& locked,
                              const std::string& state, const std::string& costCenter) {
  exec("gTalm.mdb", "Insert into gWH (Warehouse, Locked, State, CostCenter) values (?, ?, ?, ?)",
       {warehouse, locked, state, costCenter});
}

void EngineTest::addLot(const LotSpec& l) {
  exec("gTalm.mdb",
       "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
       "DateReceived, "
       "UserReceived, Cost) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
       {l.Item, l.Warehouse, l.StockLoc, l.Quantity, l.ReOrderPT, l.ReOrderQty, l.MaxQty, l.DateReceived,
        l.UserReceived, l.Cost});
}

void EngineTest::exec(const std::string& file, const std::string& sql,
                      const std::vector<std::string>& params) {
  dao::Params p(params.begin(), params.end());
  site.open(file).Execute(sql, p);
}

// Values keep the order of the select list, and a query without rows gives an empty vector.
std::vector<Row> EngineTest::rows(const std::string& file, const std::string& sql) {
  std::vector<Row> out;
  dao::Database db = site.open(file);
  dao::Recordset rs = db.OpenRecordset(sql);
  for (; !rs.EOF_(); rs.MoveNext()) {
    Row row;
    for (int i = 0; i < rs.fieldCount(); ++i) row.push_back(shared::textOf(rs[i].Value()));
    out.push_back(row);
  }
  return out;
}

// Tests pick columns by position, such as r[3] for the quantity, so a new column belongs at the
// end of the list.
std::vector<Row> EngineTest::lots(const std::string& item) {
  return rows(
      "gTalm.mdb",
      "Select InvID, Warehouse, StockLoc, Quantity, DateReceived, Cost, ReOrderPT, ReOrderQty, MaxQty, "
      "UserReceived from Inventory where Item = '" +
          item + "' order by InvID");
}

std::vector<Row> EngineTest::logRows() {
  return rows(
      "gXact.mdb",
      "Select xType, xItem, xFromWH, xFromST, xToWH, xToST, xQty, xPrev, xNew, Notes, xCost, xCostCenter, "
      "xCustNotes, xSLohq, xTOTohq, xUser from Trans where xDate is not null order by txID");
}

std::vector<std::string> EngineTest::hostLog() const {
  std::vector<std::string> texts;
  std::ifstream in(std::filesystem::path(site.root()) / hostlib::LogFileName);
  // Keeps what follows the last tab. Without a tab, rfind gives npos, and npos + 1 wraps to 0, so
  // the whole line is kept. A log that was not written gives no lines.
  for (std::string line; std::getline(in, line);) texts.push_back(line.substr(line.rfind('\t') + 1));
  return texts;
}

std::vector<std::string> EngineTest::boxTitles() const {
  std::vector<std::string> titles;
  for (const ui::ShownBox& b : boxes.transcript()) titles.push_back(b.title);
  return titles;
}

// Uses its own SQLite connection, but the trigger is stored in the file, so it also acts on the
// engine's connections. With UPDATE, Inventory and "old.InvID = 2", updating lot 1 succeeds and
// updating lot 2 aborts. ABORT undoes that statement alone; earlier changes of the transaction
// stay until the caller rolls back.
void EngineTest::failOn(const std::string& file, const std::string& table, const std::string& event,
                        const std::string& condition) {
  sqlite3* db = nullptr;
  const std::string path = site.dataPath() + "/" + file;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  // Counts across the whole program, so several triggers in one file get different names.
  static int n = 0;
  const std::string sql = "CREATE TRIGGER fail" + std::to_string(++n) + " BEFORE " + event + " ON " + table +
                          " WHEN " + condition + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases the text, since the throw below still needs it.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(message);
}

void EngineTest::addMaintenanceAddIn() {
  // Sits beside the data folder, which is why tests name its files as "../sorbeck/gTasks.mdb".
  testsupport::createMaintenanceAddIn(site.root() + "/sorbeck");
}

void EngineTest::setOption(int n, bool on) {
  host::ctx().OptionFlags[static_cast<std::size_t>(n)] = on ? '1' : '0';
}

}  // namespace enginetest
