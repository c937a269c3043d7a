// The restore of the item database through the backup window: a site, its GTALM.BAK beside the
// data folder, and the window driven by a real click.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "admin/admin_fixture.h"
#include "admin/adminstate.h"
#include "admin/frmBackup.h"
#include "jetsql/jetsql.h"
#include "support/paste.h"
#include "ui/controls.h"

namespace admintest {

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

  // Chooses the backup in the backup window and clicks its button; the titles of the boxes.
  std::vector<std::string> backup() {
    admin::frmBackup& w = ui::form<admin::frmBackup>();
    w.label("Label4").setCaption(site->dataPath());
    w.label("Label5").setCaption(site->root());
    w.Show();
    boxes().answer(ui::vbOK);
    testsupport::click(w.button("Command1"));
    return boxTitles();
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
  // Files beside the live one that a restore made and left: its copy, and what SQLite keeps
  // beside a file.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(site->dataPath())) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("gTalm.mdb.") || name == "gTalm.mdb-journal" || name == "gTalm.mdb-wal" ||
          name == "gTalm.mdb-shm")
        names.push_back(name);
    }
    return names;
  }

  int ended = 0;
};

// Plain SQLite on a copy of the item database: `sql` run on it.
inline void change(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  jetsql::registerFunctions(db);  // the text order of the indexes
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Another program puts the file in WAL mode and commits `sql` there; it leaves that commit in the
// WAL beside the file, as a program that ended before its last close does.
inline void walCommit(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  jetsql::registerFunctions(db);  // the text order of the indexes
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(std::filesystem::exists(file + "-wal"));
}

// Whether the file's header asks for WAL mode (bytes 18 and 19: 2 for WAL, 1 for a rollback
// journal).
inline bool walHeader(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char header[20] = {};
  in.read(header, sizeof header);
  return header[18] == 2 || header[19] == 2;
}

// The item database of a site whose program was older: a new installation's files in `folder`,
// one item (its manufacturer and its parent in the item's row, as then) with a lot, brought up by
// the first `steps` upgrade steps, and by what follows them when `afterSteps`. Its path.
std::string olderItemFile(const std::string& folder, std::size_t steps, bool afterSteps = false);

}  // namespace admintest
