// A file import while the files beneath fail: for each write, full disk, sync and journal removal
// of the run in turn, the counts and entries the window shows match what the files hold. A batch
// whose commit failed runs again record by record and books each record once; a batch committed
// though SQLite reported an error after its commit point is not run again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "bulk/frmFileImport.h"
#include "bulk_fixture.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "support/sitefiles.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/dates.h"

namespace bulktest {
namespace {

const bool kFaultLayer = (iofaults::install(), true);

class ImportFaults : public BulkTest {
 protected:
  ImportFaults() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(9, 30, 0).serial}; });
    items().Execute(
        "Insert into gWH (Warehouse, CostCenter, Locked, State) values ('MAIN', 'WH-CC', '0', '0')");
    host::ctx().HostLogPath = site.root();
  }
  ~ImportFaults() override {
    vb::setClock({});
    bulk::importBatchLimit() = {};
  }
  bulk::frmFileImport& window() { return ui::form<bulk::frmFileImport>(); }
  // Runs the import of the file with the window's run button, every entry shown.
  void run(const std::string& path) {
    bulk::frmFileImport& w = window();
    w.Show();
    w.text("Text1").setText(path);
    w.check("Check1").setValue(0);
    testsupport::click(w.button("Command13"));
  }
  struct Shown {
    std::string good, bad;
    std::vector<std::string> entries;
  };
  // The host log's lines.
  std::vector<std::string> hostLog() const {
    std::vector<std::string> lines;
    std::ifstream in(std::filesystem::path(site.root()) / hostlib::LogFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  Shown shown() {
    Shown s{window().label("txtGood").Caption(), window().label("txtBad").Caption(), {}};
    ui::ListBox& l = window().list("List1");
    for (int i = 0; i < l.ListCount(); ++i) s.entries.push_back(l.List(i));
    return s;
  }
};

// Three new items, each with its own type, unit and cost center: every record writes the item
// file and the equipment add-in's file, and the batch commits over both.
TEST_F(ImportFaults, CountsMatchWhatIsStoredAndARetriedBatchBooksEachRecordOnce) {
  const std::string path = site.root() + "/import.csv";
  std::ofstream(path, std::ios::binary) << "P-1,Belt,BELT,CC-1,5,2,EA,MAIN,A1,1,2,10\r\n"
                                           "P-2,Hose,HOSE,CC-2,3,2,FT,MAIN,A2,1,2,10\r\n"
                                           "P-3,Gear,GEAR,CC-3,4,2,BOX,MAIN,A3,1,2,10\r\n";
  bulk::importBatchLimit() = {.records = 500, .time = std::chrono::hours(1)};
  ui::destroyForms();
  const testsupport::SavedFiles start(site.root());
  const std::string before = testsupport::tablesUnder(site.root());
  run(path);
  const Shown plain = shown();
  ASSERT_EQ(plain.good + "/" + plain.bad, "3/0");
  const std::string after = testsupport::tablesUnder(site.root());
  ASSERT_NE(after, before);

  int warned = 0;
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        ui::destroyForms();
        start.restore();
        window();
        iofaults::arm(fault);
        run(path);
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        const Shown now = shown();
        // Each record counted once, each counted good stored once with its lot.
        EXPECT_EQ(std::stol(now.good) + std::stol(now.bad), 3);
        const std::vector<std::string> stored = column(items(), "Select Item from gItems order by Item");
        EXPECT_EQ(std::to_string(stored.size()), now.good);
        EXPECT_EQ(column(items(), "Select Item from Inventory order by Item"), stored);
        const std::vector<std::string> log = hostLog();
        if (!log.empty() &&
            log.back().find("WARNING: Changes saved; the database reported an error") != std::string::npos) {
          // Committed though SQLite reported an error after the commit point: not run again.
          ++warned;
          EXPECT_EQ(now.bad, "0");
        }
        if (now.bad != "0") return;
        EXPECT_EQ(now.entries, plain.entries);
        EXPECT_EQ(testsupport::tablesUnder(site.root()), after);
      });
  EXPECT_GT(warned, 0);
}

}  // namespace
}  // namespace bulktest
