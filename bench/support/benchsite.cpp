/*
 * Builds a large throw-away site on disk and points the host context at it, so that benchmarks run
 * against realistic volumes. The first call of site() generates it: the demo site is laid down,
 * then items, work orders and log rows are inserted. Later calls only set the context again. A
 * benchmark that changes a data file saves it first and restores it afterwards, and runBenchmarks
 * frames the whole program run.
 */
#include "support/benchsite.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "dao/dao.h"
#include "dao/engine.h"
#include "demosite.h"
#include "host/context.h"
#include "host/settings.h"
#include "schema/install.h"
#include "ui/form.h"
#include "vb/cnumbers.h"

namespace benchsite {

namespace {

namespace fs = std::filesystem;

std::string itemName(int i) {
  return "P-" + std::to_string(100000 + i);
}

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Warehouses and bins go in first, then the items that refer to them.
void addItemsAndLots(dao::Database& db) {
  for (const char* wh : Warehouses) {
    db.Execute("Insert into gWH (Warehouse, CostCenter, Locked, State) values (?, 'MAINT', '0', '0')", {wh});
    for (int b = 0; b < 50; ++b)
      db.Execute("Insert into StockLoc (StkLoc, Warehouse) values (?, ?)", {"BIN" + std::to_string(b), wh});
  }
  // XFER-TO and MOVE-B get no lots here, so they start empty.
  for (const char* loc : {"OUT20", "XFER", "XFER-TO", "MOVE-A", "MOVE-B", "WO"})
    db.Execute("Insert into StockLoc (StkLoc, Warehouse) values (?, 'MAIN')", {loc});
  for (int i = 0; i < Items; ++i) {
    const std::string item = itemName(i);
    db.Execute(
        "Insert into gItems (Item, [Desc], ItemType, Active, Consigned, StockMeth, Cost, UseWHCC, Expires, "
        "DAR) "
        "values (?, ?, ?, 'YES', 'NO', 'FIFO', '2.50', 'YES', 'NO', '0')",
        {item, "PART NUMBER " + std::to_string(i), ItemTypes[i % 8]});
    // Both warehouse and bin shift with the lot, so an item has one lot in each warehouse: item 4
    // lies in EAST/BIN4, WEST/BIN5 and MAIN/BIN6.
    for (int w = 0; w < 3; ++w)
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, ReOrderPT, "
          "ReOrderQty, MaxQty) values (?, ?, ?, '1.0', '12/01/2025 08:00:00 AM', '2.50', '0.0', '0.0', "
          "'100.0')",
          {item, Warehouses[(i + w) % 3], "BIN" + std::to_string((i + w) % 50)});
    if (i % 10 == 0)
      db.Execute("Insert into gAssoc (aItem, AssocItem) values (?, ?)",
                 {item, "EQ-" + std::to_string(i % 200)});
  }
}

// An item of the engines' benchmarks with `lots` lots at MAIN/`loc`, each holding `quantity`.
void addEngineItem(dao::Database& db, const std::string& item, const std::string& loc, int lots,
                   const std::string& quantity) {
  db.Execute(
      "Insert into gItems (Item, [Desc], ItemType, Active, Consigned, StockMeth, Cost, UseWHCC, Expires, "
      "DAR) "
      "values (?, ?, 'PUMP', 'YES', 'NO', 'FIFO', '3.00', 'YES', 'NO', '0')",
      {item, "BENCH " + item});
  // The receipt dates are one January day apart, which gives the lots a distinct age order; more
  // than 31 lots would run past the month's end.
  for (int l = 0; l < lots; ++l)
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, ReOrderPT, "
        "ReOrderQty, MaxQty) values (?, 'MAIN', ?, ?, ?, '3.00', '0.0', '0.0', '100000.0')",
        {item, loc, quantity, "01/" + twoDigits(l + 1) + "/2025 08:00:00 AM"});
}

void addWorkOrders(dao::Database& db) {
  for (int w = 0; w < WorkOrders; ++w) {
    // Pads to five digits: w = 37 gives 10037, then 0037, then WO-00037.
    const std::string order = "WO-" + std::string(w < 10000 ? "0" : "") + std::to_string(10000 + w).substr(1);
    // The factor 3 spreads the reservations over the catalog without repeating an item: order 37,
    // r = 4 reserves item 374 * 3 = 1122, and the highest, 59997, stays below Items.
    for (int r = 0; r < ReservationsPerOrder; ++r)
      db.Execute(
          "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, '1.0', ?, "
          "'11/02/2026')",
          {itemName((w * ReservationsPerOrder + r) * 3 % Items), order});
  }
  addEngineItem(db, "ENGINE-OUT", "OUT20", 20, "1.0");
  addEngineItem(db, "ENGINE-XFER", "XFER", 20, "1.0");
  addEngineItem(db, "ENGINE-MOVE", "MOVE-A", 20, "1.0");
  for (int p = 0; p < 20; ++p) {
    const std::string part = "WO-PART-" + twoDigits(p);
    addEngineItem(db, part, "WO", 1, "1000000.0");
    db.Execute(
        "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, '1.0', 'WO-BENCH', "
        "'11/02/2026')",
        {part});
  }
}

void addLog(dao::Database& db) {
  constexpr const char* types[] = {"CHECK-IN", "CHECK-OUT", "TRANSFER", "ADJUSTMENT", "WO CONSUME"};
  for (int n = 0; n < LogRows; ++n) {
    // HotItem gets 25,000 rows from this rule, all of them CHECK-IN because 40 is a multiple of
    // the five types; the others step through the catalog by seven, so row 3 logs P-100021.
    const std::string item = n % 40 == 0 ? std::string(HotItem) : itemName((n * 7) % Items);
    // Rows of a day lie five minutes apart; the last, 255 * 300 = 76500, is 09:15:00 PM, so no row
    // spills into the next day.
    const int second = (n % LogRowsPerDay) * 300;
    // On the 12-hour clock, hours 0 and 12 both show as 12: second 0 is 12:00:00 AM and 43200 is
    // 12:00:00 PM.
    const std::string time = twoDigits(second / 3600 % 12 == 0 ? 12 : second / 3600 % 12) + ":" +
                             twoDigits(second / 60 % 60) + ":" + twoDigits(second % 60) +
                             (second < 43200 ? " AM" : " PM");
    db.Execute(
        "Insert into Trans (xDate, xTime, xUser, xType, xItem, xFromWH, xFromST, xToWH, xToST, xQty, xPrev, "
        "xNew, xCost, xSLohq, xTOTohq, Notes, xCostCenter, xCustNotes) values (?, ?, 'ADMINISTRATOR', ?, ?, "
        "'MAIN', 'BIN1', ' ', ' ', '1.0', '3.0', '2.0', '2.50', '2.0', '2.0', ?, 'MAINT', ' ')",
        {logDate(n / LogRowsPerDay), time, types[n % 5], item,
         "Generated movement - Tx #" + std::to_string(n)});
  }
}

void pointContext(const Site& s) {
  host::HostContext& c = host::ctx();
  c.DataPath = s.data;
  c.HostPath1 = c.HostDBPath = c.HostSysPath = c.UserDBPath = c.HostSDatPath = c.HostLibPath =
      s.root + "/host";
  c.HostLogPath = s.root + "/host/log";
  c.UserAccount = "ADMIN";
  c.UserName = "ADMINISTRATOR";
  c.UserLevel = "2";
  c.DateFormat = "MM/DD/YYYY";
  c.MonthFirst = true;
  // Flags that are too short are replaced as a whole by zeros, not padded.
  if (c.OptionFlags.size() < 56) c.OptionFlags = std::string(56, '0');
  if (c.RetryLimit == 0) c.RetryLimit = 3;
  c.SorbeckDataPath = demo::siblingDataFolder(s.root, "sorbeck").string();
  host::settings().TransLogDays = 9999;
}

// The process id in the folder name keeps concurrent runs apart, and a leftover folder of the same
// name is cleared first.
Site generate() {
  Site s;
  s.root = (fs::temp_directory_path() / ("tallimar-bench-site-" + std::to_string(::getpid()))).string();
  fs::remove_all(s.root);
  s.program = s.root + "/program";
  s.data = s.root + "/data";
  std::fprintf(stderr, "generating the benchmark site in %s ...\n", s.root.c_str());
  demo::buildDemoSite(s.root);
  pointContext(s);
  dao::Database items = dao::OpenDatabase(s.data + "\\gTalm.mdb", false, false, dao::connectString());
  dao::Database log = dao::OpenDatabase(s.data + "\\gXact.mdb", false, false, dao::connectString());
  dao::BeginTrans();
  addItemsAndLots(items);
  addWorkOrders(items);
  dao::CommitTrans();
  // The log is a separate file and gets its own transaction, so its million rows share one commit.
  dao::BeginTrans();
  addLog(log);
  dao::CommitTrans();
  items.Close();
  log.Close();
  // Removed at exit by a copy of its name: the site itself is gone by then.
  static const std::string* removed = new std::string(s.root);
  // atexit takes a plain function, so the lambda captures nothing and reaches the name through the
  // static pointer, whose string is never deleted.
  std::atexit([] { fs::remove_all(*removed); });
  return s;
}

}  // namespace

std::string logDate(int day) {
  // Days from 01/01/2016 as a calendar date.
  int y = 2016, d = day;
  // Takes off whole years, then whole months: day 400 leaves 34 in 2017, then 3 in February,
  // giving 02/04/2017. The day must not be negative.
  for (;;) {
    const int days = (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    if (d < days) break;
    d -= days;
    ++y;
  }
  const int lengths[] = {
      31, (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int m = 0;
  while (d >= lengths[m]) d -= lengths[m++];
  return twoDigits(m + 1) + "/" + twoDigits(d + 1) + "/" + std::to_string(y);
}

const Site& site() {
  static const Site s = generate();
  // Repeated on every call, so context fields changed by one benchmark do not carry over to the
  // next.
  pointContext(s);
  return s;
}

// Call it before the file is changed: a copy already there is kept, so later calls save nothing.
void saveDataFile(const std::string& name) {
  const Site& s = site();
  fs::create_directories(s.root + "/saved");
  if (!fs::exists(s.root + "/saved/" + name)) fs::copy_file(s.data + "/" + name, s.root + "/saved/" + name);
}

// Needs an earlier saveDataFile of the same name; without the saved copy, copy_file throws.
void restoreDataFile(const std::string& name) {
  const Site& s = site();
  // The engine keeps files attached between opens: the copy replaces a detached file.
  dao::detail::Engine::instance().detachUnused();
  fs::copy_file(s.root + "/saved/" + name, s.data + "/" + name, fs::copy_options::overwrite_existing);
}

int runBenchmarks(int argc, char** argv) {
  // Qt picks its platform when the QApplication is constructed, so the variable must be set before
  // that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vb::useCNumbers();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The windows must go while the QApplication still exists; it is destroyed on return.
  ui::destroyForms();
  return 0;
}

}  // namespace benchsite
