// The engine's scratch file and what it leaves beside the data files: a folder that takes no new
// file (a small tmpfs whose inodes are all taken) answers as a full disk and never ends the
// process; super-journals that ended processes left are swept once no journal needs them.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "dao/engine.h"
#include "fixture.h"
#include "support/smalltmpfs.h"

namespace daotest {

namespace {

namespace fs = std::filesystem;

std::string hostName() {
  char buf[256] = {};
  ::gethostname(buf, sizeof buf - 1);
  std::string out = buf[0] ? buf : "localhost";
  for (char& c : out)
    if (c == '/') c = '_';
  return out;
}

// A process id that no process has any more.
pid_t endedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

dao::TableDef numbers() {
  return {"T", {typed("N", dao::DataType::Long)}, {}};
}

}  // namespace

using Engine = DaoTest;

// A commit's super-journal lists its journals; SQLite plays a journal back only while the
// super-journal it names is there. What a process of this host left is swept as its scratch file
// is, when the engine places its own in the folder, unless a journal may still need it or its
// process lives.
TEST_F(Engine, SuperJournalsThatNoJournalNeedsAreSweptWithTheScratchFilesOfEndedProcesses) {
  const pid_t ended = endedProcess();
  const std::string host = hostName();
  const auto scratch = [&](pid_t pid, const std::string& of = {}) {
    return ".tallimar-" + (of.empty() ? host : of) + "-" + std::to_string(pid) + ".main";
  };
  const std::string journal = path("b.mdb-journal");
  std::ofstream(journal) << "a journal of a commit that has not been played back";
  const struct Case {
    std::string name, lists;
    bool swept;
  } cases[] = {
      {scratch(ended), "", true},
      {scratch(ended) + "-mj01A2B39C4", path("a.mdb-journal") + '\0' + path("c.mdb-journal") + '\0', true},
      {scratch(ended) + "-mj0000009FF", "", true},
      {scratch(::getpid()) + "-mj0BCDEF901", path("a.mdb-journal") + '\0', true},
      {scratch(ended) + "-mj11111191F", path("a.mdb-journal") + '\0' + journal + '\0', false},
      // A journal's folder that is not there now (a share not mounted, a folder swapped away) may
      // still hold it.
      {scratch(ended) + "-mj5555559AB", path("gone/a.mdb-journal") + '\0', false},
      {scratch(ended) + "-mj2222229", "", false},
      {scratch(ended) + "-journal", "", false},
      {scratch(::getppid()) + "-mj333333933", "", false},
      {scratch(ended, host + "x") + "-mj444444944", "", false},
  };
  for (const Case& c : cases) std::ofstream(path(c.name), std::ios::binary) << c.lists;
  // Written here, the engine places its scratch file in the folder.
  create("a.mdb", {numbers()}).Execute("Insert into T (N) values (1)");
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(path(c.name)), c.swept) << c.name;
  EXPECT_TRUE(fs::exists(path(scratch(::getpid()))));
}

// The folder of the data files takes no new file: the engine's scratch file goes to the temp
// folder, the files are read, and every write fails as on a full disk (3043), its journal
// refused; no commit over several files is made until the scratch file is back in the folder.
// Where the temp folder takes none either, the connection is gone: every use fails so, the
// transaction is rolled back, and the process lives.
TEST(FolderTakingNoNewFile, AnswersAsAFullDiskAndLives) {
  const testsupport::TmpfsRun run =
      testsupport::runOnSmallTmpfs("FolderTakingNoNewFile.DISABLED_OnSmallTmpfs", 64);
  if (!run.mounted) GTEST_SKIP() << "no mount namespace here (neither root nor user namespaces)";
  EXPECT_TRUE(run.passed) << run.output;
}

TEST(FolderTakingNoNewFile, DISABLED_OnSmallTmpfs) {
  const char* outer = std::getenv("TALLIMAR_OUTER_TMPDIR");
  ASSERT_NE(outer, nullptr);
  const std::string full = fs::temp_directory_path().string();
  const std::string data = full + "/data", file = data + "/a.mdb", other = data + "/b.mdb";
  fs::create_directories(data);
  for (const std::string& name : {file, other}) {
    dao::Database db = dao::CreateDatabase(name, dao::databasePassword());
    db.CreateTable(numbers());
    if (name == file) db.Execute("Insert into T (N) values (1)");
  }
  dao::detail::Engine::instance().detachUnused();
  const auto rowsOf = [](const std::string& name) {
    dao::Database db = dao::OpenDatabase(name);
    dao::Recordset rs = db.OpenRecordset("Select count(*) as C from T");
    return rs["C"].Value().numeric();
  };
  const auto count = [&] { return rowsOf(file); };
  const auto countOther = [&] { return rowsOf(other); };
  const auto insert = [&] { dao::OpenDatabase(file).Execute("Insert into T (N) values (2)"); };
  const auto insertOther = [&] { dao::OpenDatabase(other).Execute("Insert into T (N) values (2)"); };

  // The engine's scratch file is moved to another folder, which then goes; the file system is
  // left with no inode to spare, the temp folder on it.
  testsupport::moveScratchFileAway(outer);
  ASSERT_GT(testsupport::takeEveryInode(data), 0);
  // Placed anew for the data file inside an attempt, the connection is gone.
  dao::BeginTrans();
  EXPECT_EQ(errorOf([&] { count(); }), 3043);
  EXPECT_EQ(errorOf(insert), 3043);
  EXPECT_EQ(errorOf([] { dao::CommitTrans(); }), 3043);
  dao::Rollback();
  EXPECT_FALSE(dao::InTransaction());
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(errorOf([] { dao::BeginTrans(); }), 3043);
    EXPECT_FALSE(dao::InTransaction());
    EXPECT_EQ(errorOf(insert), 3043);
  }

  // The temp folder takes the scratch file: the data file is read; writes fail as on a full
  // disk, inside attempts and outside.
  ::setenv("TMPDIR", outer, 1);
  dao::BeginTrans();
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(errorOf(insert), 3043);
  dao::Rollback();
  EXPECT_EQ(errorOf(insert), 3043);
  EXPECT_EQ(count(), 1);

  // The folder takes files again during an attempt that found the scratch file refused: a write
  // to one file is committed; a commit over two, whose super-journal would lie in the temp
  // folder, fails as on a full disk and keeps nothing.
  dao::BeginTrans();
  testsupport::giveBack(data);
  insert();
  dao::CommitTrans();
  EXPECT_EQ(count(), 2);
  ASSERT_GT(testsupport::takeEveryInode(data), 0);
  dao::BeginTrans();
  testsupport::giveBack(data);
  insert();
  insertOther();
  EXPECT_EQ(errorOf([] { dao::CommitTrans(); }), 3043);
  dao::Rollback();
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(countOther(), 0);

  // The next attempt places the scratch file in the folder: the commit over both is made.
  dao::BeginTrans();
  insert();
  insertOther();
  dao::CommitTrans();
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(countOther(), 1);
  dao::detail::Engine::instance().detachUnused();
}

}  // namespace daotest
