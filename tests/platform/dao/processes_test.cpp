// Two processes on one site: a crash in the middle of a commit over several files, compaction
// beside a writer, and two writers at once.
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

#include "dao/engine.h"
#include "dao/files.h"
#include "fixture.h"
#include "jetsql/jetsql.h"
#include "support/filemodes.h"
#include "vb/convert.h"

extern char** environ;

namespace daotest {
namespace {

namespace fs = std::filesystem;
using dao::DataType;

constexpr double kFirstStock = 10;

std::vector<std::string> lines(const std::string& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class Processes : public DaoTest {
 protected:
  // A site of three files: lot A1 with the first stock, an empty log and a counter.
  std::string makeSite(const std::string& name) {
    fs::create_directory(dir_ / name);
    create(name + "/gTalm.mdb",
           {{"Inventory", {text("Item", 70), typed("Quantity", DataType::Double)}, {}},
            {"WOParts", {text("WO", 20), text("Item", 70), typed("Quantity", DataType::Double)}, {}}})
        .Execute("INSERT INTO Inventory (Item, Quantity) VALUES ('A1', 10)");
    create(name + "/gXact.mdb",
           {{"Trans", {text("xItem", 70), text("xType", 20), typed("xQty", DataType::Double)}, {}}})
        .Close();
    create(name + "/gCtrl.mdb", {{"Counter", {typed("NextNo", DataType::Long)}, {}}})
        .Execute("INSERT INTO Counter (NextNo) VALUES (1)");
    dao::detail::Engine::instance().detachUnused();
    return path(name);
  }
  std::string copySite(const std::string& from, const std::string& to) {
    fs::create_directory(dir_ / to);
    for (const char* f : {"gTalm.mdb", "gXact.mdb", "gCtrl.mdb"})
      fs::copy_file(dir_ / from / f, dir_ / to / f);
    return path(to);
  }
  static pid_t spawn(const std::vector<std::string>& args) {
    std::vector<std::string> all{DAO_CHILD};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, DAO_CHILD, nullptr, nullptr, argv.data(), environ), 0);
    return pid;
  }
  // The exit status of the child (its signal number + 128 when a signal ended it).
  static int wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  static int run(const std::vector<std::string>& args) { return wait(spawn(args)); }
  static int mode(const std::string& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return static_cast<int>(st.st_mode & 0777);
  }
};

// One value read with plain SQLite, as any other program would open the file.
std::string plainValue(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  jetsql::registerFunctions(db);
  sqlite3_stmt* s = nullptr;
  std::string out = "<error>";
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    out = std::to_string(sqlite3_column_int(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// Reads the lot and the log with plain SQLite.
std::string plainRead(const std::string& site, const std::string& items = "gTalm.mdb") {
  // The log first: its journal alone must lead back to the lot's.
  const std::string log = plainValue(site + "/gXact.mdb", "SELECT count(*) FROM Trans");
  return plainValue(site + "/" + items, "SELECT Quantity FROM Inventory WHERE Item = 'A1'") + " " + log;
}

// The item file (header bytes 18 and 19) says WAL mode.
bool walHeader(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char header[20] = {};
  in.read(header, sizeof header);
  return header[18] == 2 || header[19] == 2;
}

// Another program put the item file in WAL mode and left a commit of its own (a row for lot B1)
// in its WAL, as one ended before its last close does.
void putInWal(const std::string& site) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((site + "/gTalm.mdb").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  jetsql::registerFunctions(db);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(
      sqlite3_exec(db, "PRAGMA journal_mode = WAL; INSERT INTO Inventory (Item, Quantity) VALUES ('B1', 1)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(fs::exists(site + "/gTalm.mdb-wal"));
}

// A writer ends itself at each sync and removal of its commit over the item file, the log and the
// counter in turn: each site holds the whole commit or nothing of it. So also where another program
// put the item file in WAL mode, before the writer opened it or after it had opened and read it:
// the file is written in rollback-journal mode all the same, the other program's commit kept.
TEST_F(Processes, ACrashAtAnyPointOfACommitKeepsAllOfItOrNothing) {
  makeSite("first");
  struct Case {
    std::string kind;  // the writer's work: a check-out, or a consumption
    std::string wal;   // "before": WAL mode before the writer opens the files; "after": after
  };
  const Case cases[] = {{"checkout", ""}, {"consume", ""}, {"checkout", "before"}, {"consume", "after"}};
  for (const Case& c : cases) {
    const std::string name = c.kind + c.wal;
    SCOPED_TRACE(name);
    // The writer on a fresh copy of the first site, ended at its n-th point (0: never).
    const auto writer = [&](const std::string& site, int n, const std::string& out) {
      if (c.wal == "before") putInWal(site);
      std::vector<std::string> args{"commit", site, c.kind, std::to_string(n), out};
      if (c.wal == "after") args.emplace_back("wal");
      return run(args);
    };
    const std::string whole = copySite("first", name + "0");
    ASSERT_EQ(writer(whole, 0, path("points")), 0);
    const int points = std::stoi(lines(path("points")).at(0));
    ASSERT_GE(points, 4);
    for (const auto& e : fs::directory_iterator(whole))  // nothing of the commit's own is left
      EXPECT_EQ(e.path().extension() == ".mdb" || e.path().extension() == ".ldb", true) << e.path();
    EXPECT_FALSE(walHeader(whole + "/gTalm.mdb"));

    std::vector<std::string> sites{whole};
    std::map<std::string, std::string> plain;
    for (int n = 1; n <= points; ++n) {
      const std::string site = copySite("first", name + std::to_string(n));
      ASSERT_EQ(writer(site, n, path("unused")), 9);
      // Every other site is opened by plain SQLite first, the others by a new process.
      if (n % 2 == 1) plain[site] = plainRead(site);
      sites.push_back(site);
    }
    std::vector<std::string> args{"verify", path("found")};
    args.insert(args.end(), sites.begin(), sites.end());
    ASSERT_EQ(run(args), 0);
    int committed = 0;
    for (const auto& line : lines(path("found"))) {
      std::istringstream in(line);
      std::string site;
      double quantity = 0;
      int log = 0, uses = 0, counter = 0;
      in >> site >> quantity >> log >> uses >> counter;
      const bool done = quantity == kFirstStock - 2;
      committed += done;
      EXPECT_EQ(log, done ? 1 : 0) << line;
      EXPECT_EQ(uses, done && c.kind == "consume" ? 1 : 0) << line;
      EXPECT_EQ(counter, done && c.kind == "consume" ? 2 : 1) << line;
      if (plain.count(site)) {
        EXPECT_EQ(plain[site], done ? "8 1" : "10 0") << line;
      }
      // The other program's commit stays, whatever became of the writer's.
      if (!c.wal.empty()) {
        EXPECT_EQ(plainValue(site + "/gTalm.mdb", "SELECT count(*) FROM Inventory WHERE Item = 'B1'"), "1")
            << line;
      }
    }
    EXPECT_GE(committed, 2);  // the whole commit, and crashes after its last file was written
    EXPECT_LE(committed, points);
  }
}

// A writer that crashed in the middle of its commit left journals beside the files. A file then
// replaced by a copy (a restore), compacted in place or renamed takes nothing of its journal
// over: it reads as the copy put in its place, or as SQLite recovers it (the crashed commit whole
// or not at all, in step with the log), and nothing is left beside either name.
TEST_F(Processes, AFileReplacedOrRenamedAfterACrashTakesNothingOfItsJournalOver) {
  makeSite("first");
  ASSERT_EQ(run({"commit", copySite("first", "whole"), "checkout", "0", path("points")}), 0);
  const int points = std::stoi(lines(path("points")).at(0));
  fs::copy_file(path("first/gTalm.mdb"), path("backup.mdb"));
  dao::OpenDatabase(path("backup.mdb")).Execute("UPDATE Inventory SET Quantity = 77");
  dao::detail::Engine::instance().detachUnused();
  struct Case {
    const char* what;
    std::function<std::string(const std::string& site)> run;  // the item file's name after it
  };
  const std::vector<Case> cases = {
      {"restore",
       [&](const std::string& site) {
         dao::ReplaceDatabase(site + "/gTalm.mdb", path("backup.mdb"), {"Inventory"});
         return "gTalm.mdb";
       }},
      {"compaction",
       [&](const std::string& site) {
         dao::CompactInPlace(site + "/gTalm.mdb", site + "/GTALMX.MDB", dao::connectString().substr(14));
         return "gTalm.mdb";
       }},
      {"rename",
       [&](const std::string& site) {
         dao::RenameDatabase(site + "/gTalm.mdb", site + "/gMoved.mdb");
         return "gMoved.mdb";
       }},
  };
  int replayable = 0;
  for (int n = 1; n <= points; ++n) {
    const std::string twin = copySite("first", "twin" + std::to_string(n));
    ASSERT_EQ(run({"commit", twin, "checkout", std::to_string(n), path("unused")}), 9);
    replayable += fs::exists(twin + "/gTalm.mdb-journal");
    const std::string recovered = plainRead(twin);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + std::string(" after a crash at point ") + std::to_string(n));
      const std::string site = copySite("first", c.what + std::to_string(n));
      ASSERT_EQ(run({"commit", site, "checkout", std::to_string(n), path("unused")}), 9);
      const std::string items = c.run(site);
      dao::detail::Engine::instance().detachUnused();
      for (const auto& e : fs::directory_iterator(site))
        EXPECT_FALSE(e.path().filename().string().starts_with("gTalm.mdb-")) << e.path();
      const std::string read = plainRead(site, items);
      if (std::string(c.what) == "restore")
        EXPECT_EQ(read, "77 " + recovered.substr(recovered.find(' ') + 1));
      else
        EXPECT_EQ(read, recovered);
    }
  }
  EXPECT_GT(replayable, 0);
}

// Two accounts of one group share a site (its files and folder group-writable, the folder without
// the setgid bit). The first account's program dies at the commit point of a commit over two
// files: the journals it leaves have the data files' mode and group, not its own group, and the
// files the engine made beside the data files (the super-journal, the lock files, its scratch
// file) the modes its umask 002 allows. The second account's program then recovers the files,
// and compacts one.
TEST_F(Processes, AnotherAccountsJournalsTakeTheDataFilesModeAndGroupSoTheGroupRecovers) {
  if (::geteuid() != 0) GTEST_SKIP() << "the accounts are acted by root";
  constexpr gid_t kShared = 4242;                   // the site's group
  constexpr uid_t kFirst = 65534, kSecond = 65533;  // primary group: their own uid's number
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  makeSite("first");
  ASSERT_EQ(run({"commit", copySite("first", "whole"), "checkout", "0", path("points")}), 0);
  const int points = std::stoi(lines(path("points")).at(0));
  // `args` run by dao_child as the account `uid` of the site's group, under umask 002; its copy in
  // the test's folder, which those accounts may reach wherever the build tree lies.
  const std::string child = testsupport::runnableByOthers(DAO_CHILD, dir_);
  const auto as = [&child](uid_t uid, std::vector<std::string> args) {
    args.insert(args.begin(), child);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const gid_t groups[] = {kShared};
      if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(3);
      ::umask(002);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(child.c_str(), argv.data());
      ::_exit(4);
    }
    return wait(pid);
  };
  bool seen = false;
  for (int n = 1; n <= points && !seen; ++n) {
    SCOPED_TRACE("a crash at point " + std::to_string(n));
    const std::string site = copySite("first", "shared" + std::to_string(n));
    for (const std::string& file : {site, site + "/gTalm.mdb", site + "/gXact.mdb", site + "/gCtrl.mdb"}) {
      ASSERT_EQ(::chown(file.c_str(), 0, kShared), 0);
      ASSERT_EQ(::chmod(file.c_str(), file == site ? 0775 : 0660), 0);
    }
    ASSERT_EQ(as(kFirst, {"commit", site, "checkout", std::to_string(n), site + "/unused"}), 9);
    std::string super;
    for (const auto& e : fs::directory_iterator(site))
      if (e.path().filename().string().find("-mj") != std::string::npos) super = e.path().string();
    if (super.empty()) continue;  // the crash came before or after the commit's super-journal
    seen = true;
    for (const char* journal : {"/gTalm.mdb-journal", "/gXact.mdb-journal"}) {
      SCOPED_TRACE(journal);
      EXPECT_EQ(testsupport::modeOf(site + journal), 0660);
      EXPECT_EQ(testsupport::groupOf(site + journal), kShared);
    }
    int made = 0;
    for (const auto& e : fs::directory_iterator(site)) {
      const std::string name = e.path().filename().string();
      if (name.ends_with(".ldb") || name.ends_with(".main") || e.path() == super) {
        ++made;
        EXPECT_EQ(testsupport::modeOf(e.path()), 0664) << name;
      }
    }
    EXPECT_GE(made, 4);  // the super-journal, the scratch file, two lock files at least
    // The second account opens the files as its programs do: the commit is rolled back. It then
    // compacts the item file, which it does not own: the file keeps its mode and group.
    ASSERT_EQ(as(kSecond, {"verify", site + "/found", site}), 0);
    EXPECT_EQ(lines(site + "/found"), std::vector<std::string>{site + " 10 0 0 1"});
    EXPECT_EQ(as(kSecond, {"compact", site + "/gTalm.mdb", site + "/GTALMX.MDB"}), 0);
    EXPECT_EQ(testsupport::modeOf(site + "/gTalm.mdb"), 0660);
    EXPECT_EQ(testsupport::groupOf(site + "/gTalm.mdb"), kShared);
    // A file the group may only read is not put in another's place, though the folder would let
    // the second account do it: its owner could no longer write the file that took its place.
    ASSERT_EQ(as(kSecond, {"backup", site + "/gTalm.mdb", site + "/GTALM.BAK"}), 0);
    std::filesystem::copy_file(site + "/GTALM.BAK", site + "/LAST.BAK");
    for (const char* file : {"/gTalm.mdb", "/LAST.BAK"}) {
      ASSERT_EQ(::chown((site + file).c_str(), 0, kShared), 0);
      ASSERT_EQ(::chmod((site + file).c_str(), 0640), 0);
    }
    const auto statOf = [](const std::string& file) {
      struct stat st {};
      ::lstat(file.c_str(), &st);
      return std::tuple(st.st_ino, st.st_uid, st.st_mode & 07777);
    };
    const auto items = statOf(site + "/gTalm.mdb"), last = statOf(site + "/LAST.BAK");
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"compact", site + "/gTalm.mdb", site + "/GTALMX.MDB"},
          {"restore", site + "/gTalm.mdb", site + "/GTALM.BAK"},
          {"backup", site + "/gTalm.mdb", site + "/LAST.BAK"}}) {
      SCOPED_TRACE(refused.front());
      EXPECT_EQ(as(kSecond, refused), 1);
      EXPECT_EQ(statOf(site + "/gTalm.mdb"), items);
      EXPECT_EQ(statOf(site + "/LAST.BAK"), last);
    }
  }
  EXPECT_TRUE(seen);
}

// Checks the site against the writers' answers: every answered request booked once with its log
// row, no other, and the stock equals the first stock plus the logged movements.
void checkBooks(const std::string& site, const std::vector<std::string>& results, int* failed) {
  dao::Database items = dao::OpenDatabase(site + "/gTalm.mdb");
  dao::Database log = dao::OpenDatabase(site + "/gXact.mdb");
  std::map<std::string, std::pair<double, int>> logged;  // id: movement, rows
  double moved = 0;
  for (dao::Recordset rs = log.OpenRecordset("SELECT xItem, xQty FROM Trans"); !rs.EOF_(); rs.MoveNext()) {
    auto& row = logged[vb::CStr(rs["xItem"].Value())];
    row.first += vb::CDbl(rs["xQty"].Value());
    ++row.second;
    moved += vb::CDbl(rs["xQty"].Value());
  }
  double onHand = 0;
  for (dao::Recordset rs = items.OpenRecordset("SELECT Quantity FROM Inventory"); !rs.EOF_(); rs.MoveNext())
    onHand += vb::CDbl(rs["Quantity"].Value());
  EXPECT_EQ(onHand, kFirstStock + moved);
  size_t booked = 0;
  for (const auto& file : results)
    for (const auto& line : lines(file)) {
      std::istringstream in(line);
      std::string id;
      double delta = 0;
      int ok = 0;
      in >> id >> delta >> ok;
      *failed += !ok;
      if (ok && delta != 0) {
        ++booked;
        EXPECT_EQ(logged[id], std::make_pair(delta, 1)) << line;
      } else {
        EXPECT_EQ(logged.count(id), 0u) << line;
      }
    }
  EXPECT_EQ(logged.size(), booked);
}

TEST_F(Processes, CompactionRunsOnlyWhileNoOtherProcessHasTheFile) {
  const std::string site = makeSite("site");
  const std::string items = site + "/gTalm.mdb", log = site + "/gXact.mdb";
  ::chmod(items.c_str(), 0600);
  ::chmod(log.c_str(), 0640);
  auto compact = [&](const std::string& file, const char* temp) {
    return errorOf([&] { dao::CompactInPlace(file, site + "/" + temp, dao::connectString().substr(14)); });
  };

  // A writer that keeps the files open: refused, nothing changed. So also while it is in the
  // middle of a commit (the item file's write lock held, here by a connection of this process):
  // at once, never kept waiting by the commit until the busy wait runs out.
  const pid_t holder = spawn({"work", site, "1", "6", "hold", path("held")});
  while (lines(path("held")).size() < 6) ::usleep(2000);
  struct stat before {};
  ::stat(items.c_str(), &before);
  fs::copy_file(items, path("backup.mdb"));
  for (const bool committing : {false, true}) {
    SCOPED_TRACE(committing ? "in the middle of a commit" : "between commits");
    dao::detail::Engine::instance().detachUnused();  // this process lets the file go meanwhile
    sqlite3* commit = nullptr;
    if (committing) {
      ASSERT_EQ(sqlite3_open_v2(items.c_str(), &commit, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(commit, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(compact(items, "GTALMX.MDB"), 3045);
    EXPECT_EQ(
        errorOf([&] { dao::CompactDatabase(items, path("copy.mdb"), dao::connectString().substr(14)); }),
        3045);
    EXPECT_EQ(errorOf([&] { dao::ReplaceDatabase(items, path("backup.mdb"), {}); }), 3045);  // a restore
    sqlite3_close(commit);
  }
  struct stat after {};
  ::stat(items.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_FALSE(fs::exists(site + "/GTALMX.MDB"));
  EXPECT_FALSE(fs::exists(path("copy.mdb")));
  std::ofstream(path("held.stop")).close();
  EXPECT_EQ(wait(holder), 0);
  EXPECT_EQ(compact(items, "GTALMX.MDB"), 0);
  EXPECT_EQ(mode(items), 0600);
  EXPECT_FALSE(fs::exists(site + "/.gTalm.ldb"));  // the last user removes the lock file

  // A writer that lets the files go between requests, against compaction in a loop.
  const pid_t writer = spawn({"work", site, "2", "80", "release", path("loop")});
  int done = 0, refused = 0;
  for (int status = 0; ::waitpid(writer, &status, WNOHANG) == 0; ::usleep(20000)) {
    for (const auto& [file, temp] : {std::pair{items, "GTALMX.MDB"}, std::pair{log, "GXACTX.MDB"}}) {
      const int error = compact(file, temp);
      EXPECT_TRUE(error == 0 || error == 3045) << error;
      (error == 0 ? done : refused)++;
    }
  }
  EXPECT_EQ(mode(items), 0600);
  EXPECT_EQ(mode(log), 0640);
  int failed = 0;
  checkBooks(site, {path("held"), path("loop")}, &failed);
  EXPECT_EQ(lines(path("loop")).size(), 80u);
  RecordProperty("compactions", done);
  RecordProperty("refusals", refused);
}

// What plain SQLite finds in a copy of a file with lot A1 and its log: "ok <stock + logged
// moves>", or the integrity check's complaint.
std::string copyBooks(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  jetsql::registerFunctions(db);
  auto one = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  };
  std::string out = one("PRAGMA integrity_check");
  if (out == "ok")
    out += " " + one("SELECT CAST((SELECT Quantity FROM Inventory WHERE Item = 'A1') - "
                     "(SELECT total(xQty) FROM Trans) AS INTEGER)");
  sqlite3_close(db);
  return out;
}

TEST_F(Processes, BackupsBesideAWriterAreEachOneCommittedState) {
  {
    // The lot and its log on the first pages, a few megabytes after them, where the log grows.
    dao::Database db = create(
        "gTalm.mdb", {{"Inventory", {text("Item", 70), typed("Quantity", DataType::Double)}, {}},
                      {"Trans", {text("xItem", 70), text("xType", 20), typed("xQty", DataType::Double)}, {}},
                      {"Filler", {typed("Pad", DataType::Memo)}, {}}});
    db.Execute("INSERT INTO Inventory (Item, Quantity) VALUES ('A1', 1000000)");
    dao::BeginTrans();
    for (int i = 0; i < 8000; ++i)
      db.Execute("INSERT INTO Filler (Pad) VALUES (?)", {vb::Variant(std::string(2000, 'x'))});
    dao::CommitTrans();
  }
  dao::detail::Engine::instance().detachUnused();
  const std::string pwd = dao::connectString().substr(dao::connectString().find('=') + 1);
  const pid_t writer = spawn({"move", path("gTalm.mdb"), path("moves")});
  auto commits = [&] {
    const auto l = lines(path("moves"));
    return l.empty() || l[0].empty() ? 0 : std::stoi(l[0]);
  };
  // Until the writer has committed once more (false when it has ended).
  auto nextCommit = [&] {
    int status = 0;
    for (const int before = commits(); commits() == before; ::usleep(200))
      if (::waitpid(writer, &status, WNOHANG) != 0) return false;
    return true;
  };
  // The writer goes on and ends, also when an assertion ends the test early.
  struct Ending {
    pid_t pid;
    std::string stop;
    ~Ending() {
      ::kill(pid, SIGCONT);
      std::ofstream(stop).close();
    }
  };
  int first = 0;
  {
    Ending ending{writer, path("moves.stop")};
    ASSERT_TRUE(nextCommit());
    first = commits();
    for (int i = 0; i < 40; ++i) {
      SCOPED_TRACE(i);
      // The writer runs while the backup is taken and stops while the copy is checked.
      ::kill(writer, SIGCONT);
      ASSERT_TRUE(nextCommit());
      ASSERT_EQ(errorOf([&] { dao::BackupDatabase(path("gTalm.mdb"), path("GTALM.BAK"), pwd); }), 0);
      ::kill(writer, SIGSTOP);
      EXPECT_EQ(copyBooks(path("GTALM.BAK")), "ok 1000000");
    }
  }
  EXPECT_EQ(wait(writer), 0);
  EXPECT_GT(commits(), first);
  EXPECT_FALSE(fs::exists(path("GTALM.BAK.partial")));
}

TEST_F(Processes, TwoWritersOnOneSiteBothSucceed) {
  const std::string site = makeSite("site");
  const pid_t one = spawn({"work", site, "1", "60", "plain", path("one")});
  const pid_t two = spawn({"work", site, "2", "60", "plain", path("two")});
  EXPECT_EQ(wait(one), 0);
  EXPECT_EQ(wait(two), 0);
  int failed = 0;
  checkBooks(site, {path("one"), path("two")}, &failed);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(lines(path("one")).size() + lines(path("two")).size(), 120u);
}

}  // namespace
}  // namespace daotest
