// Restores after and amid crashes: a writer of another process killed in the middle of its
// transaction beside the live file, the restore's own writes, syncs and removals failing in turn,
// and the restore's process ending at each of them. The live file is the backup afterwards, or
// the file it was as SQLite recovers it; nothing of the replaced file plays into the restored one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "admin/restore.h"
#include "admin/restore_fixture.h"
#include "dao/engine.h"
#include "stock/receipt.h"
#include "support/iofaults.h"
#include "support/sitefiles.h"
#include "support/storedfiles.h"

namespace admintest {
namespace {

const bool kFaultLayer = (iofaults::install(), true);

namespace fs = std::filesystem;

// A process's exit status, or 128 + the signal that ended it.
int statusOf(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class RestoreAfterCrash : public Restore {
 protected:
  void SetUp() override {
    Restore::SetUp();
    // Stock enough that a writer's changes spill from its cache into the file before it commits.
    dao::Database db = items();
    dao::BeginTrans();
    for (int i = 0; i < 40; ++i) {
      const std::string item = "PART-" + std::to_string(i);
      db.Execute("Insert into gItems (Item, [Desc]) values (?, 'Spare part')", {item});
      for (const char* wh : {"MAIN", "EAST"})
        db.Execute("Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values (?, ?, 'A1', '5.0')",
                   {item, wh});
    }
    dao::CommitTrans();
  }

  // The backup taken through the window, then the live file changed as users go on working.
  void backupThenWork() {
    ASSERT_EQ(backup(), std::vector<std::string>{"Success"});
    items().Execute("Update Inventory set Quantity = '4.0' where Warehouse = 'EAST'");
    items().Execute("Delete from Inventory where Item = 'PART-7'");
    dao::detail::Engine::instance().detachUnused();
  }

  // A writer of another process on the live file, plain SQLite as any program writes: a receipt
  // into every lot, a note on every item and a log row a lot, in one transaction over the item
  // file and the log. With `killedAfterSpill` it waits once its changes have spilled into the item
  // file and is killed there (SIGKILL); otherwise it commits, ending itself at its `sync`th sync
  // (0: never). Its exit status: 9 where it ended itself, 0 when it committed.
  int writer(bool killedAfterSpill, int sync) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      ::alarm(60);
      if (sync > 0) iofaults::exitAt(iofaults::Kind::Sync, sync);
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(live().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(2);
      jetsql::registerFunctions(db);  // the text order of the indexes
      const std::string work =
          "ATTACH '" + site->dataPath() +
          "/gXact.mdb' AS x; PRAGMA main.cache_size = 10; BEGIN;"
          "UPDATE Inventory SET Quantity = '6.0';"
          "UPDATE gItems SET Notes = hex(randomblob(800));"
          "INSERT INTO x.Trans (xType, xItem, xQty) SELECT 'CHECK-IN', Item, '1' FROM Inventory;";
      if (sqlite3_exec(db, work.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
      if (killedAfterSpill) {
        const char spilled = 's';
        if (::write(ready[1], &spilled, 1) != 1) ::_exit(4);
        for (;;) ::pause();
      }
      ::_exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 5);
    }
    ::close(ready[1]);
    char spilled = 0;
    if (killedAfterSpill && ::read(ready[0], &spilled, 1) == 1) ::kill(child, SIGKILL);
    ::close(ready[0]);
    return statusOf(child);
  }

  // Whether a journal that SQLite would play back lies beside the live file.
  bool hotJournal() const {
    const std::string journal = bytesOf(live() + "-journal");
    return !journal.empty() && journal[0] != 0;
  }

  // The live file's rows as SQLite recovers it (its journal played back), read from a copy.
  std::string recovered() const {
    const std::string folder = site->root() + "/recovered";
    fs::remove_all(folder);
    fs::create_directory(folder);
    for (const char* name : {"gTalm.mdb", "gTalm.mdb-journal"})
      if (fs::exists(site->dataPath() + "/" + name))
        fs::copy_file(site->dataPath() + "/" + name, folder + "/" + name);
    const std::string rows = testsupport::fileRows(folder + "/gTalm.mdb", "");
    fs::remove_all(folder);
    return rows;
  }

  // An older backup (taken before the SubType step) in GTALM.BAK and a writer killed beside the
  // live file; the site's files saved, the live file's rows as SQLite recovers it (`before`) and as
  // a restore without faults makes them (`after`).
  void olderBackupBesideAKilledWriter() {
    fs::copy_file(olderItemFile(site->root() + "/older", 9), backupFile(),
                  fs::copy_options::overwrite_existing);
    fs::remove_all(site->root() + "/older");
    dao::detail::Engine::instance().detachUnused();
    ASSERT_EQ(writer(true, 0), 128 + SIGKILL);
    before = recovered();
    saved = std::make_unique<testsupport::SavedFiles>(site->root());
    ASSERT_EQ(restore(), std::vector<std::string>{"Success"});
    after = testsupport::fileRows(live(), "");
  }

  std::unique_ptr<testsupport::SavedFiles> saved;
  std::string before, after;
};

// A writer killed beside the live file left its journal there, with the pages it had changed in
// the file already (its cache spilled), or in the middle of its commit over the item file and the
// log: the restore through the window gives back the backup exactly, row for row and byte for byte.
TEST_F(RestoreAfterCrash, AfterAWriterWasKilledBesideTheLiveFileTheRestoreGivesBackExactlyTheBackup) {
  backupThenWork();
  const std::string backup = bytesOf(backupFile()), backupRows = testsupport::fileRows(backupFile(), "");
  const testsupport::SavedFiles start(site->root());
  const auto restoredIsTheBackup = [&] {
    EXPECT_EQ(restore(), std::vector<std::string>{"Success"});
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_EQ(testsupport::changedRows(backupRows, testsupport::fileRows(live(), "")), "");
    EXPECT_TRUE(bytesOf(live()) == backup);
  };

  ASSERT_EQ(writer(true, 0), 128 + SIGKILL);
  ASSERT_TRUE(hotJournal());
  restoredIsTheBackup();

  int commits = 0;
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE("the writer ended at its sync " + std::to_string(n));
    ui::destroyForms();
    start.restore();
    const int status = writer(false, n);
    if (status == 0) break;
    ASSERT_EQ(status, 9);
    ++commits;
    restoredIsTheBackup();
  }
  EXPECT_GT(commits, 3);
}

// Another program on the backup itself (plain SQLite, as any tool opens a file), killed in the
// middle of a transaction whose changes spilled into the file, left its journal hot beside the
// backup: the restore gives back the backup as SQLite reads it, that journal played back, and
// nothing of the killed transaction.
TEST_F(RestoreAfterCrash, AJournalLeftBesideTheBackupIsPlayedBackBeforeTheBackupIsTaken) {
  backupThenWork();
  const std::string backupRows = testsupport::fileRows(backupFile(), "");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ::alarm(60);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(backupFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(2);
    jetsql::registerFunctions(db);  // the text order of the indexes
    const char* work =
        "PRAGMA cache_size = 10; BEGIN; UPDATE Inventory SET Quantity = '6.0';"
        "UPDATE gItems SET Notes = hex(randomblob(800));";
    if (sqlite3_exec(db, work, nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
    const char spilled = 's';
    if (::write(ready[1], &spilled, 1) != 1) ::_exit(4);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char spilled = 0;
  if (::read(ready[0], &spilled, 1) == 1) ::kill(child, SIGKILL);
  ::close(ready[0]);
  ASSERT_EQ(statusOf(child), 128 + SIGKILL);
  ASSERT_NE(bytesOf(backupFile() + "-journal")[0], 0);

  EXPECT_EQ(restore(), std::vector<std::string>{"Success"});
  EXPECT_EQ(testsupport::changedRows(backupRows, testsupport::fileRows(live(), "")), "");
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(backupFile() + "-journal"));
}

// The restore of an older backup beside a killed writer's journal meets a failure at each of its
// writes, syncs and journal removals in turn: it says "Success" and the live file is the backup
// brought to the current layout, or it fails (VM205) and the live file is as it was, as SQLite
// recovers it; no copy is left.
TEST_F(RestoreAfterCrash, ARestoreThatMeetsAFaultLeavesTheLiveFileOrTheWholeBackup) {
  ASSERT_NO_FATAL_FAILURE(olderBackupBesideAKilledWriter());
  const testsupport::SavedFiles& start = *saved;

  int failures = 0;
  std::vector<std::string> titles;
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        ui::destroyForms();
        start.restore();
        iofaults::arm(fault);
        titles = restore();
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        for (const std::string& name : leftovers()) EXPECT_EQ(name, "gTalm.mdb-journal");
        const std::string now = testsupport::fileRows(live(), "");
        if (titles == std::vector<std::string>{"Success"}) {
          EXPECT_EQ(leftovers(), std::vector<std::string>{});
          EXPECT_EQ(testsupport::changedRows(after, now), "");
          return;
        }
        ++failures;
        EXPECT_EQ(titles, std::vector<std::string>{"VM205 : Activity Failed"});
        EXPECT_EQ(testsupport::changedRows(before, now), "");
      });
  EXPECT_GT(failures, 0);
}

// The restore's process ends at each of its syncs and journal removals in turn (the points where
// what it wrote so far is made to last: of its copy, of the copy's upgrade, of the live file's
// recovery): the live file is as it was, as SQLite recovers it, and the next restore through the
// window completes whatever the ended one left.
TEST_F(RestoreAfterCrash, ARestoreEndedAtAnyStepLeavesTheLiveFileAndTheNextOneCompletes) {
  ASSERT_NO_FATAL_FAILURE(olderBackupBesideAKilledWriter());
  const testsupport::SavedFiles& start = *saved;

  std::set<iofaults::Kind> stopped;
  for (iofaults::Kind kind : {iofaults::Kind::Sync, iofaults::Kind::Unlink}) {
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE((iofaults::Fault{kind, n}.label()));
      ui::destroyForms();
      start.restore();
      dao::detail::Engine::instance().detachUnused();
      const pid_t child = ::fork();
      if (child == 0) {
        ::alarm(60);
        iofaults::exitAt(kind, n);
        try {
          ::_exit(admin::restoreItemDatabase(live(), backupFile()).empty() ? 0 : 1);
        } catch (...) {
          ::_exit(2);
        }
      }
      const int status = statusOf(child);
      if (status == 0) break;
      ASSERT_EQ(status, 9);
      stopped.insert(kind);
      EXPECT_EQ(testsupport::changedRows(before, testsupport::fileRows(live(), "")), "");
      EXPECT_EQ(restore(), std::vector<std::string>{"Success"});
      EXPECT_EQ(testsupport::changedRows(after, testsupport::fileRows(live(), "")), "");
      EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
  }
  EXPECT_EQ(stopped.size(), 2u);
}

// An item file in WAL mode, restored from a backup in WAL mode (a commit still in the WAL beside
// the backup) or put so by another program, is written with a rollback journal: a host receipt
// ended at any of its syncs keeps its lot and its log row together or neither, as on a site in
// rollback-journal mode. The restored file is in rollback-journal mode with the WAL's commit in it.
TEST_F(Restore, AReceiptOnAnItemFileInWalModeKeepsItsLotAndItsLogRowTogether) {
  items().Execute(
      "Insert into gItems (Item, [Desc], Active, ROReq) values ('FLT-AIR-2020', 'AIR FILTER', 'YES', '0')");
  items().Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost) "
      "values ('FLT-AIR-2020', 'MAIN', 'A1', '5.0', '2.0', '4.0', '20.0', '2.25')");
  dao::detail::Engine::instance().detachUnused();
  const char* const sixOnHand = "UPDATE Inventory SET Quantity = '6.0' WHERE Item = 'FLT-AIR-2020'";

  // The lot's stock and the receipts logged, as the next program reads them.
  const auto books = [&] {
    double stock = 0;
    for (const std::string& q :
         column(items(), "Select Quantity from Inventory where Item = 'FLT-AIR-2020'", "Quantity"))
      stock += std::stod(q);
    const auto receipts =
        column(site->open("gXact.mdb"), "Select xQty from Trans where xType = 'PO RECEIVE'", "xQty");
    return std::to_string(stock) + " " + std::to_string(receipts.size());
  };
  // A receipt of 3 ended by its process at each of its syncs in turn, each run from the files as
  // `start` holds them with `eachRun` done to them: each ended run leaves the new lot and its
  // "PO RECEIVE" row together or neither; the run that ends on its own books them. How many ended
  // runs kept the receipt, and how many did not.
  const auto endedAtEachSync = [&](const testsupport::SavedFiles& start, const std::function<void()>& eachRun,
                                   double onHand) {
    const std::string none = std::to_string(onHand) + " 0", whole = std::to_string(onHand + 3) + " 1";
    std::pair<int, int> keptLost{0, 0};
    for (int n = 1; n < 100; ++n) {
      SCOPED_TRACE("the receipt ended at its sync " + std::to_string(n));
      start.restore();
      eachRun();
      dao::detail::Engine::instance().detachUnused();
      const pid_t child = ::fork();
      if (child == 0) {
        ::alarm(60);
        iofaults::exitAt(iofaults::Kind::Sync, n);
        ::_exit(stock::ReceivePurchaseOrder("FLT-AIR-2020", "3", "2.25", "ann", "PO-7") ? 0 : 1);
      }
      const int status = statusOf(child);
      const std::string now = books();
      if (status == 0) {
        EXPECT_EQ(now, whole);
        break;
      }
      EXPECT_EQ(status, 9);
      EXPECT_TRUE(now == none || now == whole) << now;
      ++(now == whole ? keptLost.first : keptLost.second);
    }
    return keptLost;
  };

  const testsupport::SavedFiles rollback(site->root());
  fs::copy_file(live(), backupFile(), fs::copy_options::overwrite_existing);
  walCommit(backupFile(), sixOnHand);
  ASSERT_EQ(restore(), std::vector<std::string>{"Success"});
  EXPECT_FALSE(walHeader(live()));
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  EXPECT_EQ(column(items(), "Select Quantity from Inventory where Item = 'FLT-AIR-2020'", "Quantity"),
            std::vector<std::string>{"6.0"});
  const testsupport::SavedFiles restored(site->root());
  const auto [keptRestored, lostRestored] = endedAtEachSync(
      restored, [] {}, 6);
  EXPECT_GT(keptRestored, 0);
  EXPECT_GT(lostRestored, 0);

  const auto [keptSwitched, lostSwitched] = endedAtEachSync(
      rollback, [&] { walCommit(live(), sixOnHand); }, 6);
  EXPECT_GT(keptSwitched, 0);
  EXPECT_GT(lostSwitched, 0);
}

}  // namespace
}  // namespace admintest
