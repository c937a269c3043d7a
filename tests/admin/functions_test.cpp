/*
 * These tests call the administration windows' button handlers directly against the database files
 * of a test site, then check the rows, the files, the log and the message boxes that resulted.
 * Answers to the boxes are queued through boxes() before a handler runs, which also starts a new
 * transcript, so boxTitles() covers what came after the latest boxes() call. The backup window
 * takes its source folder from Label4 and its destination from Label5, and restores instead of
 * backing up when Option2 is set. Failures are provoked with real obstacles: a trigger, a removed
 * file, a directory in the way, an open transaction or a lock held by another process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "admin/admin_fixture.h"
#include "admin/adminstate.h"
#include "admin/frmAddinEffects.h"
#include "admin/frmAdmin.h"
#include "admin/frmBackup.h"
#include "admin/frmSummary.h"
#include "dao/engine.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "jetsql/jetsql.h"
#include "support/claimelsewhere.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "vb/strings.h"

// Handed to posix_spawnp below so that the spawned process inherits this one's environment.
// Programs have to declare it themselves, as POSIX puts it in no header.
extern char** environ;

namespace admintest {
namespace {

namespace fs = std::filesystem;
using admin::frmAdmin;

using testsupport::rawExec;

class AdminFunctionsTest : public AdminTest {
 protected:
  // Loads options and settings before the window is created, so the window starts from the files
  // as the test has prepared them. The cast holds because freshAdminWindow hands back a frmAdmin
  // as its base class.
  frmAdmin& open() {
    host::LoadOptions();
    host::LoadSettings();
    return static_cast<frmAdmin&>(admin::freshAdminWindow());
  }
  // Reads in binary mode, so backups can be compared byte for byte. A file that cannot be opened
  // gives an empty string.
  std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// A1 is the only item and W1 the only warehouse here, so a row that names another item or
// warehouse is a candidate for removal. The expectations settle which of those columns count.
TEST_F(AdminFunctionsTest, TheCleanupRemovesOrphansAndRewritesNumbersInTheirPatterns) {
  dao::Database db = items();
  db.Execute("Insert into gItems (Item, Cost) values ('A1', '5')");
  db.Execute("Insert into gWH (Warehouse) values ('W1')");
  // The apostrophe in O'NEIL would end a string literal early if the cleanup pasted item names
  // into its SQL unescaped.
  for (const char* orphan : {"GONE", "O'NEIL"}) {
    db.Execute("Insert into Attach (PartNumber) values (?)", {orphan});
    db.Execute("Insert into gAssoc (aItem, AssocItem) values (?, 'PUMP')", {orphan});
    // gSubs names an item in both columns, so each orphan is entered once on either side. Both
    // rows have to go, even though the other side is the valid A1.
    db.Execute("Insert into gSubs (mItem, altItem) values (?, 'A1')", {orphan});
    db.Execute("Insert into gSubs (mItem, altItem) values ('A1', ?)", {orphan});
    db.Execute("Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values (?, 'W1', 'L1', '1')",
               {orphan});
    db.Execute("Insert into InvReserved (PartNumber) values (?)", {orphan});
    db.Execute("Insert into MfgVend (mItem) values (?)", {orphan});
  }
  // This row stays: an unknown AssocItem is no reason to delete, only an unknown aItem is.
  db.Execute("Insert into gAssoc (aItem, AssocItem) values ('A1', 'NO SUCH PUMP')");
  db.Execute("Insert into StockLoc (StkLoc, Warehouse) values ('L1', 'W1')");
  // WX has no row in gWH, so this location is removed while the same L1 under W1 stays.
  db.Execute("Insert into StockLoc (StkLoc, Warehouse) values ('L1', 'WX')");
  db.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, Cost) values ('A1', 'W1', "
      "'L1', Null, "
      "Null, '2.5')");
  // The lot lies in the unknown warehouse WX but belongs to a known item, so it is kept and only
  // its numbers are rewritten.
  db.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, Cost) values ('A1', 'WX', "
      "'L2', "
      "'1.23456', '5', Null)");
  dao::Database log = site->open("gXact.mdb");
  // An empty date and a Null date are both removed, while text that is no date is kept, so the
  // cleanup looks for absent dates and not for invalid ones.
  log.Execute("Insert into Trans (xDate, xItem) values ('', 'A1')");
  log.Execute("Insert into Trans (xDate, xItem) values (Null, 'A1')");
  log.Execute("Insert into Trans (xDate, xItem) values ('not a date', 'A1')");

  frmAdmin& w = open();
  // Yes confirms the cleanup and OK closes the closing message. The two answers are used up in
  // that order.
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.Command18_Click();

  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Data Cleanup", "Success"}));
  EXPECT_EQ(script->transcript().back().prompt, "Data cleanup complete.");
  EXPECT_TRUE(column(items(), "Select PartNumber from Attach", "PartNumber").empty());
  EXPECT_TRUE(column(items(), "Select PartNumber from InvReserved", "PartNumber").empty());
  EXPECT_TRUE(column(items(), "Select mItem from MfgVend", "mItem").empty());
  EXPECT_TRUE(column(items(), "Select mItem from gSubs", "mItem").empty());
  EXPECT_EQ(column(items(), "Select aItem from gAssoc", "aItem"), std::vector<std::string>{"A1"});
  EXPECT_EQ(column(items(), "Select Warehouse from StockLoc", "Warehouse"), std::vector<std::string>{"W1"});
  // Quantity gets one to three decimals, so Null becomes 0.0 and 1.23456 becomes 1.235. A Null
  // reorder point stays empty, whereas 5 becomes 5.0. Cost gets two decimals, so 2.5 becomes 2.50
  // and Null becomes 0.00.
  EXPECT_EQ(
      column(items(), "Select Quantity & '|' & ReOrderPT & '|' & Cost as Q from Inventory order by StockLoc",
             "Q"),
      (std::vector<std::string>{"0.0||2.50", "1.235|5.0|0.00"}));
  EXPECT_EQ(column(items(), "Select Cost from gItems", "Cost"), std::vector<std::string>{"5.00"});
  // The filter on A1 leaves out the rows that the cleanup itself logs for the orphaned lots it
  // deletes.
  EXPECT_EQ(column(site->open("gXact.mdb"), "Select xDate from Trans where xItem = 'A1'", "xDate"),
            std::vector<std::string>{"not a date"});
  EXPECT_FALSE(w.progress("pb1").Visible());
}

// Deleting orphaned lots and logging the deletion belong together: if the log row is refused, the
// lots have to remain, and a later run can then do both.
TEST_F(AdminFunctionsTest, ACleanupWhoseLogRowFailsKeepsTheLotsAndSaysSo) {
  dao::Database db = items();
  db.Execute("Insert into gItems (Item) values ('A1')");
  db.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, Cost) values ('A1', 'W1', 'L1', '3', "
      "'1.00')");
  db.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, Cost) values ('GONE', 'W1', 'L1', "
      "'2.5', '4.00')");
  db.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, Cost) values ('GONE', 'W2', 'L9', "
      "'1', '4.00')");
  db.Execute("Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('GONE', 'W2', 'L8', '0')");
  // Ordering by InvID gives the lots in the order they were inserted. The database is opened anew
  // at each call, so the result reflects what is stored and not an earlier read.
  const auto lots = [&] { return column(items(), "Select Item from Inventory order by InvID", "Item"); };
  const auto logRows = [&] {
    return column(site->open("gXact.mdb"), "Select xType & '|' & xItem & '|' & xQty as R from Trans", "R");
  };
  frmAdmin& w = open();

  // The trigger makes each insert into Trans fail while the log still opens and reads normally.
  // This reaches the failure after the cleanup has started on the lots, unlike a missing log file.
  ASSERT_TRUE(rawExec(site->dataPath() + "/gXact.mdb",
                      "CREATE TRIGGER refuse_row BEFORE INSERT ON Trans BEGIN SELECT RAISE(ABORT, 'disk I/O "
                      "error'); END"));
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.Command18_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Data Cleanup", "Update Failed"}));
  // rfind with position 0 matches only at the start, so this is a prefix test. The error detail
  // inside the parentheses is left unchecked.
  EXPECT_EQ(script->transcript().back().prompt.rfind("Could not update database.\r\n(", 0), 0u);
  EXPECT_EQ(lots(), (std::vector<std::string>{"A1", "GONE", "GONE", "GONE"}));
  EXPECT_TRUE(logRows().empty());

  ASSERT_TRUE(rawExec(site->dataPath() + "/gXact.mdb", "DROP TRIGGER refuse_row"));
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.Command18_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Data Cleanup", "Success"}));
  EXPECT_EQ(lots(), std::vector<std::string>{"A1"});
  // The three GONE lots, in two warehouses, are logged as one row with their total: 2.5 + 1 + 0 =
  // 3.5.
  EXPECT_EQ(logRows(), std::vector<std::string>{"DELETED PART|GONE|3.5"});
}

// Work that needs no log row, such as removing the Attach orphan, stays done even though the run
// as a whole is reported as failed.
TEST_F(AdminFunctionsTest, ACleanupThatCannotOpenTheLogSaysSoInsteadOfComplete) {
  items().Execute("Insert into Attach (PartNumber) values ('GONE')");
  fs::remove(site->dataPath() + "/gXact.mdb");
  frmAdmin& w = open();
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.Command18_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Data Cleanup", "Update Failed"}));
  EXPECT_EQ(script->transcript().back().prompt.rfind("Could not update database.\r\n(", 0), 0u);
  EXPECT_TRUE(column(items(), "Select PartNumber from Attach", "PartNumber").empty());  // the items part ran
  EXPECT_FALSE(w.progress("pb1").Visible());
}

TEST_F(AdminFunctionsTest, AnsweringNoToTheCleanupChangesNothing) {
  items().Execute("Insert into Attach (PartNumber) values ('GONE')");
  frmAdmin& w = open();
  // Only the confirmation is answered, because a refused cleanup shows no closing message.
  boxes().answer(ui::vbNo);
  w.Command18_Click();
  EXPECT_EQ(column(items(), "Select PartNumber from Attach", "PartNumber"), std::vector<std::string>{"GONE"});
}

// Three runs on one window: a normal one, one that finds a leftover working file, and one that
// meets an open database.
TEST_F(AdminFunctionsTest, CompactionReplacesTheFourFilesOrStopsAtAFileInUse) {
  items().Execute("Insert into gItems (Item) values ('KEEP')");
  frmAdmin& w = open();
  boxes().answer(ui::vbOK);
  w.Command5_Click();
  ASSERT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(column(items(), "Select Item from gItems", "Item"), std::vector<std::string>{"KEEP"});
  EXPECT_FALSE(fs::exists(site->dataPath() + "/GTALMX.MDB"));

  // A working file under this name must not stop the next run. It has to be replaced and then
  // removed.
  std::ofstream(site->dataPath() + "/GXACTX.MDB") << "left over";  // from a run that failed
  boxes().answer(ui::vbOK);
  w.Command5_Click();
  ASSERT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_FALSE(fs::exists(site->dataPath() + "/GXACTX.MDB"));

  // The handle stays open until the test ends, so the compaction finds gXact.mdb in use and must
  // leave it in place.
  dao::Database inUse = site->open("gXact.mdb");
  boxes().answer(ui::vbOK);
  w.Command5_Click();
  ASSERT_EQ(boxTitles(), std::vector<std::string>{"VM204 : Repair Failed"});
  EXPECT_NE(script->transcript()[0].prompt.find("file already in use"), std::string::npos);
  // The style may combine several flags, so only the information bit is compared.
  EXPECT_EQ(script->transcript()[0].style & ui::vbInformation, ui::vbInformation);
  EXPECT_EQ(logTexts().back(), "ERROR: VM204 : Repair Failed (Tallimar)");
  EXPECT_TRUE(fs::exists(site->dataPath() + "/gXact.mdb"));
}

TEST_F(AdminFunctionsTest, ConnectivityShowsEachSiblingByItsDataFolder) {
  // Only this one path is set, which is why a single check box and a single link message report
  // success below.
  host::ctx().DravlinDataPath = "/srv/dravlin";
  frmAdmin& w = open();
  std::vector<std::string> shown;
  ui::ModalScript modal;
  // The callback runs while the window is shown modally. It copies the captions first, since it
  // then unloads the form so that Command1_Click can return.
  modal.on("frmAddinEffects", [&](ui::Form& f) {
    for (const char* check : {"Check8", "Check1", "Check4"})
      shown.push_back(std::to_string(f.check(check).Value()));
    shown.push_back(f.label("Label3").Caption());
    shown.push_back(f.label("Label9").Caption());
    shown.push_back(f.label("Label10").Caption());
    f.Unload();
  });
  w.Command1_Click();
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "0", "1", "0", "S U C C E S S F U L   L I N K !", "N O  L I N K  A V A I L A B L E",
                       "The Corvane Add-In was not detected. E-Mail functionality has been "
                       "disabled."}));
}

TEST_F(AdminFunctionsTest, TheFunctionButtonsOpenTheirWindowsOverTheAdministrationWindow) {
  frmAdmin& w = open();
  // Windows of areas plugged in from outside: a stand-in window for each.
  admin::AdminServices& services = admin::adminState().Services;
  services.frmBulkDelete = []() -> ui::Form& { return ui::form<admin::frmSummary>(); };
  services.frmFileImport = services.frmBulkDelete;
  // Each handler is paired with the one window it should show. An empty name means the button
  // shows no window.
  const std::pair<void (frmAdmin::*)(), std::string> buttons[] = {
      {&frmAdmin::Command12_Click, "frmAlerts"},  {&frmAdmin::Command10_Click, "frmRepHdr"},
      {&frmAdmin::Command4_Click, "frmRepEdit"},  {&frmAdmin::Command17_Click, "frmMVMass"},
      {&frmAdmin::Command16_Click, "frmSummary"}, {&frmAdmin::Command19_Click, "frmSizing"},
      {&frmAdmin::Command15_Click, "frmSummary"}, {&frmAdmin::cmdFileImport_Click, "frmSummary"},
      {&frmAdmin::Command22_Click, ""},           {&frmAdmin::Command23_Click, ""},
  };
  for (const auto& [click, window] : buttons) {
    // A new script for each button makes shown() start empty, so a window from an earlier click
    // cannot count for this one.
    ui::ModalScript modal;
    (w.*click)();
    EXPECT_EQ(modal.shown(), window.empty() ? std::vector<std::string>{} : std::vector<std::string>{window});
    // The windows the button showed go; the main window that they loaded for its pictures stays
    // (its unload would end the program).
    for (const std::string& name : modal.shown())
      if (ui::Form* f = ui::formByName(name); f != nullptr && f != &w && f->isLoaded()) f->Unload();
  }
}

// The service is filled in, so the refusal comes from the check for the add-in and not from a
// missing window.
TEST_F(AdminFunctionsTest, TheCostCenterChangeNeedsTheEquipmentAddIn) {
  bool opened = false;
  // The returned window only satisfies the signature. What matters is the flag, which shows
  // whether the service was called at all.
  admin::adminState().Services.frmCCBulk = [&]() -> ui::Form& {
    opened = true;
    return admin::freshAdminWindow();
  };
  frmAdmin& w = open();
  boxes().answer(ui::vbOK);
  w.Command20_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Function not Supported"});
  EXPECT_FALSE(opened);
}

TEST_F(AdminFunctionsTest, BackupCopiesTheItemDatabaseAndRestoreEndsTheProgram) {
  frmAdmin& w = open();
  w.text("Text2").setText(site->root() + "\\");  // typed, not saved
  int ended = 0;
  // A successful restore ends the program, which would end the test run too, so the call is
  // replaced by a counter.
  admin::adminState().Services.EndProgram = [&] { ++ended; };

  ui::ModalScript modal;
  // Option2 is left alone here, so Command1_Click makes a backup. The caption is checked first
  // because it shows that the unsaved text reached the window, in upper case.
  modal.on("frmBackup", [&](ui::Form& f) {
    EXPECT_EQ(f.label("Label5").Caption(), vb::UCase(site->root() + "\\"));
    f.label("Label5").setCaption(site->root() + "\\");  // the real folder, as the platform spells it
    static_cast<admin::frmBackup&>(f).Command1_Click();
  });
  boxes().answer(ui::vbOK);
  w.Command7_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(bytesOf(site->root() + "/GTALM.BAK"), bytesOf(site->dataPath() + "/gTalm.mdb"));
  EXPECT_EQ(logTexts().back(), "Database backup performed. (Tallimar)");

  // Restore: no backup file in the folder, then one named in lower case.
  admin::frmBackup& backup = ui::form<admin::frmBackup>();
  const fs::path data = site->dataPath() + "/gTalm.mdb";
  // The move does two jobs: it leaves the root folder without a backup for the first run, and it
  // gives the second run a lower-case name to find on a file system that tells case apart.
  fs::rename(site->root() + "/GTALM.BAK", site->programPath() + "/gtalm.bak");
  const std::pair<std::string, std::string> runs[] = {{site->root(), "No Database Found"},
                                                      {site->programPath(), "Success"}};
  for (const auto& [folder, title] : runs) {
    backup.label("Label4").setCaption(site->dataPath());
    backup.label("Label5").setCaption(folder);
    backup.option("Option2").setValue(true);
    boxes().answer(ui::vbOK);
    backup.Command1_Click();
    EXPECT_EQ(boxTitles(), std::vector<std::string>{title});
  }
  // Both runs are counted together, so 1 means that the run without a backup did not end the
  // program.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(bytesOf(data.string()), bytesOf(site->programPath() + "/gtalm.bak"));
}

// The source folder is the site's root, which holds no gTalm.mdb. The failure has to give one box
// and one log entry, and leave the window open for another try.
TEST_F(AdminFunctionsTest, ABackupWithoutTheItemDatabaseFailsOnce) {
  admin::frmBackup& backup = ui::form<admin::frmBackup>();
  backup.label("Label4").setCaption(site->root());
  backup.label("Label5").setCaption(site->root());
  boxes().answer(ui::vbOK);
  backup.Command1_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"VM205 : Activity Failed"});
  EXPECT_EQ(logTexts().back(), "ERROR: VM205 : Activity Failed (Tallimar)");
  EXPECT_TRUE(backup.isLoaded());
}

// Another program backing the site up or restoring it: a backup here says so and copies nothing;
// once that program's run has ended, a backup is made.
TEST_F(AdminFunctionsTest, OneBackupOrRestoreAtATimeAcrossTheSite) {
  testsupport::ClaimElsewhere other([] { return host::BatchClaim::ofSite(admin::BackupJob); });
  admin::frmBackup& backup = ui::form<admin::frmBackup>();
  backup.label("Label4").setCaption(site->dataPath());
  backup.label("Label5").setCaption(site->root());
  // Both answers are queued at once and boxes() is not called again, so the titles of the two runs
  // add up in one transcript.
  boxes().answer(ui::vbOK).answer(ui::vbOK);
  backup.Command1_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"VM205 : Activity Failed"});
  const std::string prompt = script->transcript().back().prompt;
  // The text between this opening and the ending checked below varies, so only the two fixed parts
  // are compared.
  EXPECT_EQ(prompt.rfind("Another program is backing up or restoring this site's database (", 0), 0u)
      << prompt;
  EXPECT_TRUE(prompt.ends_with("). Nothing was done. Try again once it has ended.")) << prompt;
  EXPECT_FALSE(fs::exists(site->root() + "/GTALM.BAK"));
  other.end();
  backup.Command1_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM205 : Activity Failed", "Success"}));
  EXPECT_EQ(bytesOf(site->root() + "/GTALM.BAK"), bytesOf(site->dataPath() + "/gTalm.mdb"));
}

TEST_F(AdminFunctionsTest, AFailedBackupKeepsThePreviousOne) {
  std::ofstream(site->root() + "/GTALM.BAK") << "previous backup";
  // A file cannot be opened for writing where a directory has its name. The backup is first
  // written under this name, so the failure comes before GTALM.BAK is touched.
  fs::create_directory(site->root() + "/GTALM.BAK.partial");  // the new copy cannot be written
  admin::frmBackup& backup = ui::form<admin::frmBackup>();
  backup.label("Label4").setCaption(site->dataPath());
  backup.label("Label5").setCaption(site->root());
  boxes().answer(ui::vbOK);
  backup.Command1_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"VM205 : Activity Failed"});
  EXPECT_EQ(bytesOf(site->root() + "/GTALM.BAK"), "previous backup");
}

// A restore while another process holds the item database's lock, as another Tallimar using the
// site does, says why it cannot run and changes nothing.
TEST_F(AdminFunctionsTest, ARestoreWhileAnotherTallimarHasTheFilesSaysWhy) {
  const std::string data = site->dataPath() + "/gTalm.mdb";
  fs::copy_file(data, site->root() + "/GTALM.BAK");
  // Added after the backup was copied, so the row exists only in the live file. A restore that
  // went through would lose it.
  items().Execute("Insert into gItems (Item) values ('KEPT')");
  const std::string lock = dao::detail::lockPath(data);
  // The flock program takes a shared lock on the file and keeps it while sleep runs, which gives
  // the test a real second process as lock holder.
  std::vector<std::string> args{"flock", "--shared", lock, "sleep", "60"};
  // posix_spawnp wants an array of non-const pointers ended by a null pointer. They point into
  // args, which must stay unchanged until the call.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t holder = 0;
  ASSERT_EQ(::posix_spawnp(&holder, "flock", nullptr, nullptr, argv.data(), environ), 0);
  // Until the other process has the lock, an exclusive one can still be taken.
  bool held = false;
  // waitpid with WNOHANG returns 0 while the child still runs, so the loop also ends if the child
  // exits early, and the assertion after it then fails instead of the test hanging.
  while (!held && ::waitpid(holder, nullptr, WNOHANG) == 0) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    // An exclusive non-blocking request is refused as soon as the other process has its shared
    // lock. If the request succeeds, the close below gives the lock back at once, so the child can
    // take it.
    held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
    if (!held) ::usleep(5000);
  }
  ASSERT_TRUE(held) << "the other process ended before it took the lock";

  admin::frmBackup& backup = ui::form<admin::frmBackup>();
  backup.label("Label4").setCaption(site->dataPath());
  backup.label("Label5").setCaption(site->root());
  backup.option("Option2").setValue(true);
  backup.Show();
  boxes().answer(ui::vbOK);
  // Here the shown window's button is clicked instead of the handler being called.
  testsupport::click(backup.button("Command1"));
  ::kill(holder, SIGTERM);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"VM205 : Activity Failed"});
  EXPECT_EQ(script->transcript().back().prompt,
            "Activity has failed: the database files are in use by another Tallimar.\r\n"
            "Close the other Tallimar, then re-start the activity.");
  EXPECT_EQ(logTexts().back(), "ERROR: VM205 : Activity Failed (Tallimar)");
  EXPECT_EQ(column(items(), "Select Item from gItems", "Item"), std::vector<std::string>{"KEPT"});
  EXPECT_TRUE(backup.isLoaded());
}

// What plain SQLite finds in a backup: its integrity check, then the answer of `sql`.
std::string readBackup(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  // Opened read-only, so that the check cannot alter the backup it examines.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  jetsql::registerFunctions(db);  // the text order of the indexes
  std::string out;
  // The two answers are joined by a space: a sound file whose query yields KEPT reads as "ok
  // KEPT".
  for (const char* q : {"PRAGMA integrity_check", sql}) {
    sqlite3_stmt* s = nullptr;
    out += out.empty() ? "" : " ";
    // Only the first column of the first row is used. A query that cannot be prepared or yields no
    // row adds "<error>", so a damaged file shows up in the comparison instead of ending the test.
    if (sqlite3_prepare_v2(db, q, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
      out += "<error>";
    // Finalizing is harmless when the prepare failed and left a null statement, and the connection
    // can close only once its statements are finalized.
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

TEST_F(AdminFunctionsTest, ABackupHoldsOnlyCommittedData) {
  items().Execute("Insert into gItems (Item) values ('KEPT')");
  const std::string data = site->dataPath() + "/gTalm.mdb", copy = site->root() + "/GTALM.BAK";
  std::ofstream(copy) << "previous backup";
  // Another program is in the middle of a large change: part of it is in the file already.
  const auto size = fs::file_size(data);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(data.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The cache holds 4 pages while the transaction inserts 500 rows of 1000 bytes, about 500 kB, so
  // SQLite has to write uncommitted pages into the database file before any commit.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA cache_size = 4; BEGIN; CREATE TABLE Spill (x); "
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                         "INSERT INTO Spill SELECT randomblob(1000) FROM n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Confirms that the spill happened. Without it the file would hold no uncommitted data and the
  // test would prove nothing.
  ASSERT_GT(fs::file_size(data), size);

  dao::detail::Engine& engine = dao::detail::Engine::instance();
  // The engine is one shared instance, so the old waiting time is kept here and put back after the
  // runs, or later tests would run with the short one.
  const int wait = engine.busyWaitMs;
  dao::setBusyWait(50);
  admin::frmBackup& backup = ui::form<admin::frmBackup>();
  // The folders are set again for each run, and boxes() starts a new transcript, so each run is
  // judged by its own single title.
  auto run = [&](const char* title) {
    backup.label("Label4").setCaption(site->dataPath());
    backup.label("Label5").setCaption(site->root());
    boxes().answer(ui::vbOK);
    backup.Command1_Click();
    EXPECT_EQ(boxTitles(), std::vector<std::string>{title});
  };
  run("VM205 : Activity Failed");  // it waited for the change, which did not end
  // Compared inside EXPECT_TRUE so that a failure does not print the contents of a whole database
  // file.
  EXPECT_TRUE(bytesOf(copy) == "previous backup");

  // The rollback puts the original pages back and releases the locks, so the same backup can now
  // succeed.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  run("Success");
  dao::setBusyWait(wait);
  // A count of 0 shows that the abandoned table is absent, and "ok" that the copy is intact as a
  // database.
  EXPECT_EQ(readBackup(copy, "SELECT count(*) FROM sqlite_master WHERE name = 'Spill'"), "ok 0");
  EXPECT_EQ(readBackup(copy, "SELECT Item FROM gItems"), "ok KEPT");
  EXPECT_TRUE(bytesOf(copy) == bytesOf(data));  // the file's own bytes
}

TEST_F(AdminFunctionsTest, TheSummaryCountsRowsAndShowsZeroForAMissingTable) {
  dao::Database db = items();
  db.Execute("Insert into gItems (Item) values ('A1')");
  db.Execute("Insert into gItems (Item) values ('A2')");
  db.Execute("Insert into gWH (Warehouse) values ('W1')");
  // Dropped before the summary is created, because the captions are read below without any click
  // and so are filled in as the window loads. A count that cannot be made must show 0 and not stop
  // the others.
  db.DeleteTable("SubType");
  admin::frmSummary& summary = ui::form<admin::frmSummary>();
  EXPECT_EQ(summary.label("Label8").Caption(), "2");
  EXPECT_EQ(summary.label("Label12").Caption(), "1");
  EXPECT_EQ(summary.label("Label25").Caption(), "0");
  EXPECT_EQ(summary.label("Label23").Caption(), "0");
}

}  // namespace
}  // namespace admintest
