// The restore of the item database through the backup window: only a backup that reads as a sound
// item database takes the live file's place, whole; anything else leaves the live file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "admin/admin_fixture.h"
#include "admin/adminstate.h"
#include "admin/frmBackup.h"
#include "jetsql/jetsql.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "ui/controls.h"

namespace admintest {
namespace {

const bool kFaultLayer = (iofaults::install(), true);

namespace fs = std::filesystem;

class Restore : public AdminTest {
 protected:
  void SetUp() override {
    AdminTest::SetUp();
    admin::adminState().Services.EndProgram = [this] { ++ended; };
    items().Execute("Insert into gItems (Item) values ('LIVE')");
  }

  std::string live() const { return site->dataPath() + "/gTalm.mdb"; }
  std::string backupFile() const { return site->root() + "/GTALM.BAK"; }
  static std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Chooses the restore in the backup window and clicks its button; the titles of the boxes.
  std::vector<std::string> restore() {
    admin::frmBackup& w = ui::form<admin::frmBackup>();
    w.label("Label4").setCaption(site->dataPath());
    w.label("Label5").setCaption(site->root());
    w.option("Option2").setValue(true);
    w.Show();
    boxes().answer(ui::vbOK);
    testsupport::click(w.button("Command1"));
    return boxTitles();
  }
  std::string prompt() const { return script->transcript().back().prompt; }
  // Files beside the live one that a restore made and left.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(site->dataPath()))
      if (e.path().filename().string().starts_with("gTalm.mdb."))
        names.push_back(e.path().filename().string());
    return names;
  }

  int ended = 0;
};

// Plain SQLite on a copy of the item database: `sql` run on it.
void change(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  jetsql::registerFunctions(db);  // the text order of the indexes
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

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

}  // namespace
}  // namespace admintest
