// The restore of the item database through the backup window: only a backup that reads as a sound
// item database takes the live file's place, whole; anything else leaves the live file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "admin/frmAdmin.h"
#include "admin/restore_fixture.h"
#include "alerts/lowquantity.h"
#include "alerts/lowview.h"
#include "dao/engine.h"
#include "details/itemdetails.h"
#include "host/context.h"
#include "host/settings.h"
#include "hostlib/kelvast.h"
#include "mainwindow/frmMain.h"
#include "schema/tables.h"
#include "schema/upgrade.h"
#include "support/iofaults.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace admintest {
namespace {

const bool kFaultLayer = (iofaults::install(), true);

namespace fs = std::filesystem;

TEST_F(Restore, ABackupThatIsNoSoundItemDatabaseIsRefusedAndTheLiveFileStays) {
  const std::string before = bytesOf(live());
  ASSERT_GT(before.size(), 8192u);
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a cut-off copy", [&] { write(backupFile(), before.substr(0, before.size() / 2)); }, "it is damaged"},
      {"a text file", [&] { write(backupFile(), "not a database\n"); }, "it is not a database file"},
      {"a copy of the log",
       [&] {
         fs::copy_file(site->dataPath() + "/gXact.mdb", backupFile(), fs::copy_options::overwrite_existing);
       },
       "it has no table gItems"},
      {"another site's item database",
       [&] {
         write(backupFile(), before);
         change(backupFile(), "UPDATE _tallimar_info SET value = 'other' WHERE key = 'password'");
       },
       "it does not open with the database password"},
      // The column catalogue does not describe the tables: values would be read under other
      // columns or types.
      {"a column the catalogue does not list",
       [&] {
         write(backupFile(), before);
         change(backupFile(), "ALTER TABLE gItems ADD COLUMN Barcode TEXT");
       },
       "it is damaged"},
      {"a column the catalogue lists as another kind",
       [&] {
         write(backupFile(), before);
         change(backupFile(),
                "UPDATE _tallimar_columns SET type = 7 WHERE tbl = 'Inventory' AND name = 'Quantity'");
       },
       "it is damaged"},
      {"a table the catalogue lists and the file lacks",
       [&] {
         write(backupFile(), before);
         change(backupFile(),
                "INSERT INTO _tallimar_columns (tbl, ord, name, type) VALUES ('gBins', 0, 'Bin', 10)");
       },
       "it is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_EQ(restore(), std::vector<std::string>{"Invalid Database"});
    EXPECT_EQ(prompt(), "The GTALM.BAK database in the backup path is not a sound item database: " +
                            std::string(c.reason) +
                            ".\r\n\r\nRestoring your database could not be performed.");
    EXPECT_TRUE(bytesOf(live()) == before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_TRUE(ui::form<admin::frmBackup>().isLoaded());
  }
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(logTexts(), std::vector<std::string>{});
  EXPECT_EQ(column(items(), "Select Item from gItems", "Item"), std::vector<std::string>{"LIVE"});
}

// A backup folder behind a symbolic link, as a shared stockroom keeps it on a larger disk: the
// backup is made where the folder's owner made the link; where another account put the link into
// a folder it does not own, the backup and the restore are refused saying which link and why, and
// nothing is written behind it.
TEST_F(Restore, ABackupFolderBehindALinkIsUsedWhereItsMakerMayPutIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "making links and folders of other accounts takes root";
  const fs::path shared = fs::path(site->root()) / "shared", disk = fs::path(site->root()) / "bigdisk";
  fs::create_directories(shared);
  fs::create_directories(disk);
  ASSERT_EQ(::chown(shared.c_str(), 64101, 64101), 0);
  const fs::path link = shared / "backups";
  const std::string why =
      "'" + fs::canonical(shared).string() + "/backups' is a symbolic link that uid 64102 made";
  const auto run = [&](bool backingUp) {
    admin::frmBackup& w = ui::form<admin::frmBackup>();
    w.label("Label4").setCaption(site->dataPath());
    w.label("Label5").setCaption(link.string());
    w.option(backingUp ? "Option1" : "Option2").setValue(true);
    w.Show();
    boxes().answer(ui::vbOK);
    testsupport::click(w.button("Command1"));
    return boxTitles();
  };
  for (const auto& [maker, followed] : {std::pair{64101u, true}, std::pair{64102u, false}}) {
    SCOPED_TRACE(maker);
    fs::create_symlink("../bigdisk", link);
    ASSERT_EQ(::lchown(link.c_str(), maker, maker), 0);
    EXPECT_EQ(run(true), std::vector<std::string>{followed ? "Success" : "VM205 : Activity Failed"});
    EXPECT_EQ(fs::exists(disk / "GTALM.BAK"), followed);
    if (!followed) {
      EXPECT_NE(prompt().find("Activity has failed. Please re-start the activity.\r\n\r\n" + why),
                std::string::npos)
          << prompt();
      write((disk / "GTALM.BAK").string(), bytesOf(live()));
      EXPECT_EQ(run(false), std::vector<std::string>{"No Database Found"});
      EXPECT_NE(prompt().find(why), std::string::npos) << prompt();
    }
    fs::remove(link);
    fs::remove(disk / "GTALM.BAK");
  }
  EXPECT_EQ(ended, 0);
}

// The copy that takes the live file's place fails at each of its writes and its sync in turn: the
// live file stays as it was, or the whole backup has taken its place.
TEST_F(Restore, ACopyThatCannotBeWrittenWholeLeavesTheLiveFile) {
  write(backupFile(), bytesOf(live()));
  change(backupFile(), "INSERT INTO gItems (Item) VALUES ('RESTORED')");
  const std::string before = bytesOf(live()), backup = bytesOf(backupFile());
  int failures = 0;
  std::vector<std::string> titles;
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        ui::destroyForms();
        write(live(), before);
        iofaults::arm(fault);
        titles = restore();
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        if (titles == std::vector<std::string>{"Success"}) {
          EXPECT_TRUE(bytesOf(live()) == backup);
          return;
        }
        ++failures;
        EXPECT_EQ(titles, std::vector<std::string>{"VM205 : Activity Failed"});
        EXPECT_TRUE(bytesOf(live()) == before);
      });
  EXPECT_GT(failures, 0);
  EXPECT_EQ(column(items(), "Select Item from gItems order by Item", "Item"),
            (std::vector<std::string>{"LIVE", "RESTORED"}));
}

// The first table or column of the current layout that the file lacks ("" when none).
std::string lacking(dao::Database&& items) {
  for (const dao::TableDef& t : schema::currentTables(schema::DataFile::Items)) {
    std::optional<dao::TableDef> held = items.GetTableDef(t.Name);
    if (!held) return t.Name;
    for (const dao::FieldDef& f : t.Fields)
      if (!held->field(f.Name)) return t.Name + "." + f.Name;
  }
  return "";
}

// A backup taken before the site's program was upgraded lacks the tables and columns of the later
// steps, though gCtrl.mdb's markers say each step was done: the copy is brought to the current
// layout (the rows moved as each step moves them) before it replaces the live file, and the main
// window's detail pane shows its item.
TEST_F(Restore, ABackupOfAnOlderLayoutIsBroughtToTheCurrentOneBeforeItTakesThePlaceOfTheLiveFile) {
  struct Case {
    const char* lacks;
    std::size_t steps;
    bool afterSteps;
  };
  const Case cases[] = {
      {"every step (a new installation's file)", 0, false},
      {"V25 (the cost centers' width)", 1, false},
      {"V26 (manufacturers in the item's row)", 2, false},
      {"V40 (parents in the item's row, no Alerts)", 7, false},
      {"V42 (no ROReq)", 8, false},
      {"V50 (no SubType)", 9, false},
      {"V60 (no NotifyRules)", 11, false},
      {"the tables added after the last step (no XLBooked)", 15, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("a backup without ") + c.lacks);
    const std::string older =
        olderItemFile(site->root() + "/old" + std::to_string(++n), c.steps, c.afterSteps);
    ASSERT_NE(lacking(dao::OpenDatabase(older)), "");
    fs::copy_file(older, backupFile(), fs::copy_options::overwrite_existing);
    dao::detail::Engine::instance().detachUnused();

    EXPECT_EQ(restore(), std::vector<std::string>{"Success"});
    EXPECT_EQ(ended, n);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_EQ(lacking(items()), "");
    EXPECT_EQ(column(items(), "Select Item & '|' & SubType & '|' & ROReq AS v from gItems", "v"),
              std::vector<std::string>{"OLD-1||0"});
    EXPECT_EQ(column(items(), "Select Quantity & '|' & Cost AS v from Inventory", "v"),
              std::vector<std::string>{"4.0|2.50"});
    EXPECT_EQ(column(items(), "Select CompName from MfgVend where Mitem = 'OLD-1'", "CompName"),
              std::vector<std::string>{"ACME"});
    EXPECT_EQ(column(items(), "Select Parent from Relations where Child = 'OLD-1'", "Parent"),
              std::vector<std::string>{"OLD-P"});

    // The site works: the detail pane reads the item's row whole.
    boxes();
    ui::ListBox& list = ui::form<frmMain>().list("List2");
    list.Clear();
    list.AddItem("OLD-1: OLD PUMP");
    list.setListIndex(0);
    details::ShowItemDetails(ui::form<frmMain>());
    EXPECT_EQ(boxTitles(), std::vector<std::string>{});
    EXPECT_EQ(ui::form<frmMain>().text("Text1").Text(), "OLD-1");
    ui::destroyForms();
  }

  // One that lacks a column every layout has cannot be brought up: refused, and why.
  const std::string before = bytesOf(live());
  const std::string odd = olderItemFile(site->root() + "/odd", 0);
  dao::OpenDatabase(odd).DeleteField("gItems", "Cost");
  fs::copy_file(odd, backupFile(), fs::copy_options::overwrite_existing);
  dao::detail::Engine::instance().detachUnused();
  EXPECT_EQ(restore(), std::vector<std::string>{"Invalid Database"});
  EXPECT_EQ(prompt(),
            "The GTALM.BAK database in the backup path cannot be brought to the current layout: it has no "
            "column Cost of table gItems.\r\n\r\nRestoring your database could not be performed.");
  EXPECT_TRUE(bytesOf(live()) == before);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  EXPECT_EQ(ended, n);
}

// A backup made by a newer program holds tables or columns this one does not know (an item save
// would write its rows without them): refused with what it holds, and the live file stays.
TEST_F(Restore, ABackupOfANewerLayoutIsRefusedWithWhatThisVersionDoesNotKnow) {
  const std::string before = bytesOf(live());
  struct Case {
    const char* what;
    std::function<void(dao::Database&)> add;
  };
  dao::FieldDef field;
  field.Name = "Barcode";
  field.Size = 50;
  const Case cases[] = {
      {"table gBins",
       [&](dao::Database& db) {
         db.CreateTable({"gBins", {field}, {}});
       }},
      {"column Barcode of table gItems", [&](dao::Database& db) { db.AppendField("gItems", field); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(backupFile(), before);
    {
      dao::Database newer = dao::OpenDatabase(backupFile());
      c.add(newer);
    }
    dao::detail::Engine::instance().detachUnused();
    EXPECT_EQ(restore(), std::vector<std::string>{"Invalid Database"});
    EXPECT_EQ(prompt(),
              "The GTALM.BAK database in the backup path was made by a newer version of Tallimar: it has " +
                  std::string(c.what) +
                  ", which this version does not know.\r\n\r\nRestoring your database could not be "
                  "performed.");
    EXPECT_TRUE(bytesOf(live()) == before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    ui::destroyForms();
  }
  EXPECT_EQ(ended, 0);
}

// A backup taken under one reorder trigger and restored after Defaults changed it: the restored
// item file follows the site's trigger, so that the low-quantity view, its caption and the host's
// reorder alerts agree with what Defaults shows, whichever way the trigger changed.
TEST_F(Restore, ARestoredItemFileFollowsTheReorderTriggerOfDefaults) {
  {
    dao::Database db = items();
    for (const char* item : {"ELC-CONT-40A", "ELC-FUSE-30A"})
      db.Execute("Insert into gItems (Item, [Desc], Active, ROReq) values (?, 'PART', 'YES', '0')", {item});
    // The contactor at its reorder point, the fuse below it.
    const char* const lot =
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost) "
        "values (?, 'MAIN', ?, ?, ?, '4.0', '50.0', '1.00')";
    db.Execute(lot, {"ELC-CONT-40A", "A1", "2.0", "2.0"});
    db.Execute(lot, {"ELC-FUSE-30A", "A2", "10.0", "12.0"});
    db.Execute(
        "Insert into Alerts (AlertUser, AlertType, AlertPr) values ('MAY', 'BELOW REORDER POINT', 'MEDIUM')");
    db.Execute("Insert into Alerts (AlertUser, AlertType, AlertPr) values ('LEE', 'ADDED', 'LOW')");
  }
  host::ctx().ReminderDays = "7";
  // The trigger chosen in the defaults window and saved, as the administrator does.
  const auto setTrigger = [&](bool atOrBelow) {
    ui::ModalScript modal;
    modal.on("frmDefaults", [&](ui::Form& f) {
      testsupport::click(f.option(atOrBelow ? "Option2" : "Option1"));
      boxes().answer(ui::vbOK);
      testsupport::click(f.button("cmdSaveDef"));
    });
    testsupport::click(admin::freshAdminWindow().button("Command14"));
    EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
    ui::destroyForms();
  };
  // The items the low-quantity view lists, and its caption.
  const auto lowView = [](std::string& caption) {
    std::vector<std::string> listed;
    ui::ModalScript modal;
    modal.on("frmOutput", [&](ui::Form& f) {
      caption = f.Caption();
      ui::FlexGrid& g = f.grid("MFG1");
      for (int r = 1; r < g.Rows(); ++r)
        if (!vb::Trim(g.TextMatrix(r, 1)).empty()) listed.push_back(vb::Trim(g.TextMatrix(r, 1)));
      f.Unload();
    });
    alerts::ShowLowQuantityView();
    return listed;
  };

  for (const bool backedUpAtOrBelow : {true, false}) {
    const bool atOrBelow = !backedUpAtOrBelow;
    SCOPED_TRACE(atOrBelow ? "restored into at or below" : "restored into below");
    setTrigger(backedUpAtOrBelow);
    ASSERT_EQ(backup(), std::vector<std::string>{"Success"});
    ui::destroyForms();
    setTrigger(atOrBelow);
    ASSERT_EQ(restore(), std::vector<std::string>{"Success"});
    ui::destroyForms();
    host::LoadSettings();  // the program started again

    EXPECT_EQ(host::settings().ReorderAtOrBelow, atOrBelow ? 1 : 0);
    EXPECT_EQ(items().GetQueryDef("LowItemsF")->SQL,
              atOrBelow ? "SELECT * From LOWITEMSB WHERE Q <= RP;" : "SELECT * From LOWITEMSB WHERE Q < RP;");
    EXPECT_EQ(
        column(items(), "Select AlertType from Alerts order by AlertUser", "AlertType"),
        (std::vector<std::string>{"ADDED", atOrBelow ? "AT OR BELOW REORDER POINT" : "BELOW REORDER POINT"}));
    std::string caption;
    const std::vector<std::string> low = atOrBelow ? std::vector<std::string>{"ELC-CONT-40A", "ELC-FUSE-30A"}
                                                   : std::vector<std::string>{"ELC-FUSE-30A"};
    EXPECT_EQ(lowView(caption), low);
    EXPECT_EQ(caption, atOrBelow ? "Report (Output) - Items at or below reorder point. [Custom View]"
                                 : "Report (Output) - Items below reorder point. [Custom View]");

    // The fuse, below its reorder point either way, alerts the reorder condition's account.
    const std::size_t sent = hostlib::readAlerts(hostFolder()).size();
    alerts::RaiseLowQuantityAlert("ELC-FUSE-30A");
    const std::vector<hostlib::HostAlert> alerted = hostlib::readAlerts(hostFolder());
    ASSERT_EQ(alerted.size(), sent + 1);
    EXPECT_EQ(alerted.back().recipient, "MAY");
    EXPECT_NE(alerted.back().message.find(atOrBelow ? "is at or below its reorder point:"
                                                    : "is below its reorder point:"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace admintest
