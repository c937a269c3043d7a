// The restore of the item database through the backup window: only a backup that reads as a sound
// item database takes the live file's place, whole; anything else leaves the live file as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "admin/restore_fixture.h"
#include "dao/engine.h"
#include "details/itemdetails.h"
#include "host/context.h"
#include "mainwindow/frmMain.h"
#include "schema/tables.h"
#include "schema/upgrade.h"
#include "support/iofaults.h"
#include "ui/lists.h"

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

}  // namespace
}  // namespace admintest
