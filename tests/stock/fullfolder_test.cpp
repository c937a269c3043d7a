// A receipt the host asks for on a site whose file system takes no new file (a small tmpfs with
// every inode taken) answers False with its host log line, as on a disk full by blocks, and the
// program lives: whether the temp folder takes the engine's scratch file or not. Once files can be
// made again, the same receipt is booked once.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/clsmain.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "stock/engine_fixture.h"
#include "support/smalltmpfs.h"

using namespace enginetest;

namespace {

TEST(ReceiptOnAFolderTakingNoNewFile, AnswersFalseAsOnAFullDisk) {
  const testsupport::TmpfsRun run =
      testsupport::runOnSmallTmpfs("ReceiptOnSmallTmpfs.DISABLED_Run", 600);
  if (!run.mounted) GTEST_SKIP() << "no mount namespace here (neither root nor user namespaces)";
  EXPECT_TRUE(run.passed) << run.output;
}

class ReceiptOnSmallTmpfs : public EngineTest {
 protected:
  ReceiptOnSmallTmpfs() {
    addItem({.Item = "P1", .Desc = "Pump"});
    addWarehouse("MAIN", "1", "2");
    addLot({.Item = "P1", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "3.0"});
    host::services().DLOC = [this] { return site.dataPath(); };
  }
  ~ReceiptOnSmallTmpfs() override { host::services().DLOC = {}; }
};

TEST_F(ReceiptOnSmallTmpfs, DISABLED_Run) {
  const std::string outer = std::getenv("TALLIMAR_OUTER_TMPDIR"), full = std::getenv("TMPDIR");
  // The host's log in a folder of its own, which takes its lines whatever the site's disk does.
  const std::string log = outer + "/tallimar-hostlog-" + std::to_string(::getpid());
  std::filesystem::create_directories(log);
  host::ctx().HostLogPath = log;
  const auto lines = [&] {
    std::vector<std::string> out;
    std::ifstream in(std::filesystem::path(log) / hostlib::LogFileName);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const struct Case {
    const char* what;
    bool blocks;       // the disk full by blocks, else by inodes
    std::string temp;  // the temp folder
  } cases[] = {
      {"a disk full by blocks", true, full},
      {"no inode left, the temp folder elsewhere", false, outer},
      {"no inode left, the temp folder on the same disk", false, full},
  };
  app::clsMain main;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("TMPDIR", c.temp.c_str(), 1);
    testsupport::moveScratchFileAway(outer);
    ASSERT_GT(c.blocks ? testsupport::takeEveryBlock(site.dataPath()) : testsupport::takeEveryInode(site.dataPath()),
              0);
    const std::size_t logged = lines().size();
    EXPECT_FALSE(main.AddInventory("P1", "7", "12.5", "ann", "PO-9", true));
    ASSERT_EQ(lines().size(), logged + 1);
    EXPECT_NE(lines().back().find("ERROR: AddInventory : "), std::string::npos) << lines().back();
    EXPECT_NE(lines().back().find("Disk or network error."), std::string::npos) << lines().back();
    testsupport::giveBack(site.dataPath());
    EXPECT_TRUE(logRows().empty());
    EXPECT_EQ(lots("P1").size(), 1u);
  }
  EXPECT_TRUE(main.AddInventory("P1", "7", "12.5", "ann", "PO-9", true));
  EXPECT_EQ(logRows().size(), 1u);
  EXPECT_EQ(lots("P1").size(), 2u);
  EXPECT_TRUE(boxes.transcript().empty());
  std::filesystem::remove_all(log);
}

}  // namespace
