// A receipt the host asks for on a site whose file system takes no new file (a small tmpfs with
// every inode taken) answers False with its host log line, as on a full disk, and the program
// lives: whether the temp folder takes the engine's scratch file or not. Once files can be made
// again, the same receipt is booked once.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/clsmain.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "stock/engine_fixture.h"
#include "support/smalltmpfs.h"

using namespace enginetest;

namespace {

TEST(ReceiptOnAFolderTakingNoNewFile, AnswersFalseAsOnAFullDisk) {
  const testsupport::TmpfsRun run =
      testsupport::runOnSmallTmpfs("ReceiptOnAFolderTakingNoNewFile.DISABLED_OnSmallTmpfs", 600);
  if (!run.mounted) GTEST_SKIP() << "no mount namespace here (neither root nor user namespaces)";
  EXPECT_TRUE(run.passed) << run.output;
}

class ReceiptOnAFolderTakingNoNewFile : public EngineTest {
 protected:
  ReceiptOnAFolderTakingNoNewFile() {
    addItem({.Item = "P1", .Desc = "Pump"});
    addWarehouse("MAIN", "1", "2");
    addLot({.Item = "P1", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "3.0"});
    host::services().DLOC = [this] { return site.dataPath(); };
    std::ofstream(std::filesystem::path(site.root()) / hostlib::LogFileName, std::ios::app);
  }
  ~ReceiptOnAFolderTakingNoNewFile() override { host::services().DLOC = {}; }
};

TEST_F(ReceiptOnAFolderTakingNoNewFile, DISABLED_OnSmallTmpfs) {
  const std::string outer = std::getenv("TALLIMAR_OUTER_TMPDIR"), full = std::getenv("TMPDIR");
  app::clsMain main;
  for (const std::string& temp : {full, outer}) {
    SCOPED_TRACE("temp folder " + temp);
    ::setenv("TMPDIR", temp.c_str(), 1);
    testsupport::moveScratchFileAway(outer);
    ASSERT_GT(testsupport::takeEveryInode(site.dataPath()), 0);
    const std::size_t logged = hostLog().size();
    EXPECT_FALSE(main.AddInventory("P1", "7", "12.5", "ann", "PO-9", true));
    ASSERT_EQ(hostLog().size(), logged + 1);
    EXPECT_EQ(hostLog().back().rfind("ERROR: AddInventory : ", 0), 0u) << hostLog().back();
    EXPECT_NE(hostLog().back().find("Disk or network error."), std::string::npos) << hostLog().back();
    testsupport::giveInodesBack(site.dataPath());
    EXPECT_TRUE(logRows().empty());
    EXPECT_EQ(lots("P1").size(), 1u);
  }
  EXPECT_TRUE(main.AddInventory("P1", "7", "12.5", "ann", "PO-9", true));
  EXPECT_EQ(logRows().size(), 1u);
  EXPECT_EQ(lots("P1").size(), 2u);
  EXPECT_TRUE(boxes.transcript().empty());
}

}  // namespace
