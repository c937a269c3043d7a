// Files that another program put in WAL mode: a commit over several files is whole only when each
// file it writes has a rollback journal, so every file is written in that mode, the other
// program's commits taken in, or not written at all.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "dao/engine.h"
#include "fixture.h"
#include "jetsql/jetsql.h"

namespace daotest {
namespace {

namespace fs = std::filesystem;

// Another program's connection on a data file, as plain SQLite opens it: it puts the file in WAL
// mode and commits a row for lot B1 there. Closed, it leaves that commit in the WAL, as a program
// that ended before its last close does.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    jetsql::registerFunctions(db_);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; INSERT INTO Inventory (Item, Quantity) VALUES ('B1', '1.0')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
  }
  ~OtherProgram() { close(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  void close() {
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

class JournalMode : public DaoTest {
 protected:
  void SetUp() override {
    DaoTest::SetUp();
    items = create("gTalm.mdb", {{"Inventory", {text("Item", 70), text("Quantity", 50, false)}, {}}});
    items.Execute("INSERT INTO Inventory (Item, Quantity) VALUES ('A1', '5.0')");
    log = create("gXact.mdb", {{"Trans", {text("xItem", 70), text("xType", 20)}, {}}});
  }
  void TearDown() override {
    items.Close();
    log.Close();
    DaoTest::TearDown();
  }
  // A check-out of one from lot A1 with its log row, in one transaction; the lot is read first.
  void checkOut() {
    dao::BeginTrans();
    try {
      column(items, "SELECT Quantity FROM Inventory WHERE Item = 'A1'", "Quantity");
      items.Execute("UPDATE Inventory SET Quantity = '4.0' WHERE Item = 'A1'");
      log.Execute("INSERT INTO Trans (xItem, xType) VALUES ('A1', 'CHECK-OUT')");
      dao::CommitTrans();
    } catch (...) {
      dao::Rollback();
      throw;
    }
  }
  // The lot, the other program's lot and the log as plain SQLite reads them.
  std::string stored() {
    return rawValue("gTalm.mdb", "SELECT Quantity FROM Inventory WHERE Item = 'A1'") + "|" +
           rawValue("gTalm.mdb", "SELECT count(*) FROM Inventory WHERE Item = 'B1'") + "|" +
           rawValue("gXact.mdb", "SELECT count(*) FROM Trans");
  }
  // The file's header says a rollback journal, and nothing of a WAL lies beside it.
  void inRollbackMode(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[18], 1);
    EXPECT_EQ(header[19], 1);
    EXPECT_FALSE(fs::exists(path(name + "-wal")));
    EXPECT_FALSE(fs::exists(path(name + "-shm")));
  }

  dao::Database items, log;
};

TEST_F(JournalMode, AFileAnotherProgramPutInWalModeIsWrittenWithARollbackJournal) {
  struct Case {
    const char* when;
    std::function<void()> act;  // puts the item file in WAL mode and checks out
  };
  const Case cases[] = {
      {"before it was opened",
       [&] {
         items.Close();
         dao::detail::Engine::instance().detachUnused();
         OtherProgram(path("gTalm.mdb")).close();
         items = dao::OpenDatabase(path("gTalm.mdb"));
         inRollbackMode("gTalm.mdb");
         checkOut();
       }},
      {"while it was open, before a transaction read it",
       [&] {
         OtherProgram(path("gTalm.mdb")).close();
         checkOut();
       }},
      {"while it was open, before a write outside transactions",
       [&] {
         OtherProgram(path("gTalm.mdb")).close();
         items.Execute("UPDATE Inventory SET Quantity = '4.0' WHERE Item = 'A1'");
         log.Execute("INSERT INTO Trans (xItem, xType) VALUES ('A1', 'CHECK-OUT')");
       }},
      {"before a backup was taken of it",
       [&] {
         OtherProgram(path("gTalm.mdb")).close();
         dao::BackupDatabase(path("gTalm.mdb"), path("GTALM.BAK"), dao::databasePassword());
         EXPECT_EQ(rawValue("GTALM.BAK", "SELECT count(*) FROM Inventory WHERE Item = 'B1'"), "1");
         inRollbackMode("GTALM.BAK");
         checkOut();
       }},
  };
  const std::string start = path("start");
  fs::create_directory(start);
  items.Close();
  log.Close();
  dao::detail::Engine::instance().detachUnused();
  for (const char* f : {"gTalm.mdb", "gXact.mdb"}) fs::copy_file(path(f), start + "/" + f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    items.Close();
    log.Close();
    dao::detail::Engine::instance().detachUnused();
    for (const char* f : {"gTalm.mdb", "gXact.mdb"})
      fs::copy_file(start + "/" + f, path(f), fs::copy_options::overwrite_existing);
    items = dao::OpenDatabase(path("gTalm.mdb"));
    log = dao::OpenDatabase(path("gXact.mdb"));
    column(items, "Inventory", "Item");

    EXPECT_EQ(errorOf(c.act), 0);
    EXPECT_EQ(stored(), "4.0|1|1");
    inRollbackMode("gTalm.mdb");
  }
}

// While another program holds the item file open in WAL mode, the file is read as it stands and
// nothing is written to it: a write is refused, and so is the commit of a transaction that read
// the file in WAL mode and wrote it after the other program let it go. The next attempt writes it
// with a rollback journal, the other program's commit taken in.
TEST_F(JournalMode, AFileHeldInWalModeByAnotherProgramIsReadButNotWritten) {
  auto other = std::make_unique<OtherProgram>(path("gTalm.mdb"));
  items.Close();
  dao::detail::Engine::instance().detachUnused();
  items = dao::OpenDatabase(path("gTalm.mdb"));
  EXPECT_EQ(column(items, "SELECT Item FROM Inventory ORDER BY Item", "Item"),
            (std::vector<std::string>{"A1", "B1"}));

  try {
    checkOut();
    ADD_FAILURE() << "written while held in WAL mode";
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.Number(), 3045);
    EXPECT_EQ(e.Description(), "Could not use '" + path("gTalm.mdb") + "'; file already in use.");
  }
  EXPECT_EQ(errorOf([&] { items.Execute("UPDATE Inventory SET Quantity = '4.0' WHERE Item = 'A1'"); }), 3045);
  EXPECT_EQ(stored(), "5.0|1|0");

  // Read in WAL mode by the transaction; written after the other program let go.
  dao::BeginTrans();
  EXPECT_EQ(column(items, "SELECT Quantity FROM Inventory WHERE Item = 'A1'", "Quantity"),
            std::vector<std::string>{"5.0"});
  other.reset();
  items.Execute("UPDATE Inventory SET Quantity = '4.0' WHERE Item = 'A1'");
  log.Execute("INSERT INTO Trans (xItem, xType) VALUES ('A1', 'CHECK-OUT')");
  EXPECT_EQ(errorOf([] { dao::CommitTrans(); }), 3045);
  dao::Rollback();
  EXPECT_EQ(stored(), "5.0|1|0");

  EXPECT_EQ(errorOf([&] { checkOut(); }), 0);
  EXPECT_EQ(stored(), "4.0|1|1");
  inRollbackMode("gTalm.mdb");
}

}  // namespace
}  // namespace daotest
