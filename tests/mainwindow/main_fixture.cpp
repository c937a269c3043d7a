/*
 * Gives each main-window test the same starting state, although the window reads its settings from
 * process-wide objects that outlive a test. The constructor clears those objects and then fills in
 * the values the tests rely on; the destructor clears them again for the next test. In between, a
 * test adds its rows to the temporary site, calls init to fill the window from them, and reads the
 * list and the message boxes back as plain strings.
 */
#include "main_fixture.h"

#include "browser/browserstate.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/gating.h"
#include "host/options.h"
#include "host/settings.h"
#include "host/startup.h"
#include "host/utilities.h"
#include "mainwindow/initmain.h"
#include "mainwindow/launchers.h"
#include "registry/registry.h"
#include "ui/lists.h"
#include "ui/screen.h"

namespace maintest {

namespace {

// The forms go first, so that no window outlives the state emptied after it. The host context is
// not reset here, which is why the constructor assigns the fields it needs each time.
void resetAll() {
  ui::destroyForms();
  browser::resetState();
  mainwindow::resetState();
  host::settings() = {};
  host::options() = {};
  host::gating() = {};
  host::utilities() = {};
  registry::state() = {};
}

}  // namespace

MainWindowTest::MainWindowTest() {
  boxes.onUnexpected(
      [](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected box: " << b.title << ": " << b.prompt; });
  // The store file is switched before the window can load, so registry reads and writes stay in
  // the test's own directory.
  registry::setStoreFile(dir.filePath("registry.conf").toStdString());
  host::startup().Hooks.EndProgram = [this] { ++endProgramCalls; };
  // This has to come before the assignments below, because it would wipe the default filters and
  // the window size again.
  resetAll();
  host::folders().AppPath = site.programPath();
  host::HostContext& c = host::ctx();
  c.UserName = "ALICE";
  c.UserLevel = "2";
  c.DateFormat = "MM/DD/YYYY";
  c.OptionFlags = std::string(56, '0');
  c.RetryLimit = 2;
  host::settings().DefaultWHFilter = " ALL WAREHOUSES";
  host::settings().DefaultLocFilter = " ALL LOCATIONS";
  host::settings().DefaultTypeFilter = " ALL ITEM TYPES";
  host::settings().MainWidth = 13875;
  host::settings().MainHeight = 9360;
}

MainWindowTest::~MainWindowTest() {
  // The forms are destroyed while the EndProgram hook still points to a live fixture; the next
  // line then drops the hook, which captured this.
  resetAll();
  host::startup() = {};
  registry::setStoreFile("");
  ui::setTwipsPerPixel(15, 15);
}

void MainWindowTest::addItem(const std::string& item, const std::string& desc, const std::string& type) {
  items().Execute(
      "Insert into gItems (Item, [Desc], ItemType, Active, Consigned) values (?, ?, ?, 'YES', 'NO')",
      {item, desc, type});
}

// Every call adds a lot of quantity 1.0, but the location and the warehouse only when they are
// missing. Two lots at A1 in MAIN give two Inventory rows and one StockLoc row, while A1 in a
// second warehouse gets a StockLoc row of its own.
void MainWindowTest::addLot(const std::string& item, const std::string& warehouse,
                            const std::string& location) {
  dao::Database db = items();
  db.Execute("Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values (?, ?, ?, '1.0')",
             {item, warehouse, location});
  if (db.OpenRecordset("Select * from StockLoc where Warehouse = ? and StkLoc = ?", {warehouse, location})
          .EOF_())
    db.Execute("Insert into StockLoc (StkLoc, Warehouse) values (?, ?)", {location, warehouse});
  if (db.OpenRecordset("Select * from gWH where Warehouse = ?", {warehouse}).EOF_())
    db.Execute("Insert into gWH (Warehouse) values (?)", {warehouse});
}

void MainWindowTest::init() {
  mainwindow::InitMainWindow(main());
}

std::vector<std::string> MainWindowTest::listed() {
  std::vector<std::string> out;
  ui::ListBox& list = main().list("List2");
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

std::vector<std::string> MainWindowTest::boxTitles() const {
  std::vector<std::string> out;
  for (const ui::ShownBox& b : boxes.transcript()) out.push_back(b.title);
  return out;
}

StandInWindow::StandInWindow(const char* name, std::span<const ui::ControlSpec> controls)
    : Form(ui::FormSpec{name, name, 6000, 4000}, controls) {}

}  // namespace maintest
