// The start-up on a site whose file system takes no new file (a small tmpfs with every inode
// taken): the program never dies before its main window. Where the temp folder takes the engine's
// scratch file, it goes on as on a disk full by blocks; where nothing takes a file, it says so and
// ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/context.h"
#include "host/startup.h"
#include "hostlib/kelvast.h"
#include "startup_fixture.h"
#include "support/smalltmpfs.h"

namespace {

TEST(StartupOnAFolderTakingNoNewFile, GivesTheBoxesOfAFullDiskAndLives) {
  const testsupport::TmpfsRun run =
      testsupport::runOnSmallTmpfs("StartupOnSmallTmpfs.DISABLED_Run", 400);
  if (!run.mounted) GTEST_SKIP() << "no mount namespace here (neither root nor user namespaces)";
  EXPECT_TRUE(run.passed) << run.output;
}

class StartupOnSmallTmpfs : public hosttest::SiteTest {
 protected:
  StartupOnSmallTmpfs() {
    ::setenv("TALLIMAR_SHORT_DATE", "M/d/yyyy", 1);
    host::ctx().HostLogPath = site.root;
    std::ofstream(std::filesystem::path(site.root) / hostlib::LogFileName, std::ios::app);
  }
  ~StartupOnSmallTmpfs() override { ::unsetenv("TALLIMAR_SHORT_DATE"); }
};

TEST_F(StartupOnSmallTmpfs, DISABLED_Run) {
  const std::string outer = std::getenv("TALLIMAR_OUTER_TMPDIR"), full = std::getenv("TMPDIR");
  struct Outcome {
    host::StartupOutcome outcome;
    int ended = 0, shown = 0;
    std::vector<std::string> boxes;  // title: prompt
  };
  const auto startOn = [&](bool blocks, const std::string& temp) {
    Outcome o;
    host::StartupHooks& h = host::startup().Hooks;
    h.screenTwips = [] { return std::pair{1024 * 15.0, 768 * 15.0}; };
    h.EndProgram = [&] { ++o.ended; };
    h.InitMainWindow = [&] { ++o.shown; };
    ::setenv("TMPDIR", temp.c_str(), 1);
    testsupport::moveScratchFileAway(outer);
    EXPECT_GT(blocks ? testsupport::takeEveryBlock(site.data) : testsupport::takeEveryInode(site.data), 0);
    for (int i = 0; i < 5; ++i) boxes.answer(ui::vbOK);
    const std::size_t before = boxes.transcript().size();
    o.outcome = host::RunStartup();
    testsupport::giveBack(site.data);
    for (std::size_t i = before; i < boxes.transcript().size(); ++i)
      o.boxes.push_back(boxes.transcript()[i].title + ": " + boxes.transcript()[i].prompt);
    return o;
  };
  // A disk full by blocks: the files are read and the main window shows.
  const Outcome blocks = startOn(true, full);
  EXPECT_EQ(blocks.outcome, host::StartupOutcome::Shown);
  EXPECT_EQ(blocks.shown, 1);
  // No inode left, the temp folder elsewhere: the same.
  const Outcome inodes = startOn(false, outer);
  EXPECT_EQ(inodes.outcome, blocks.outcome);
  EXPECT_EQ(inodes.shown, blocks.shown);
  EXPECT_EQ(inodes.boxes, blocks.boxes);
  // No inode left anywhere: every read fails as a full disk's write does; the host's key and the
  // site are said so, and the program ends by its own road.
  const Outcome none = startOn(false, full);
  EXPECT_EQ(none.outcome, host::StartupOutcome::Ended);
  EXPECT_EQ(none.ended, 1);
  EXPECT_EQ(none.shown, 0);
  ASSERT_EQ(none.boxes.size(), 2u);
  EXPECT_EQ(none.boxes[0].rfind("VM003 : Retrieval Error: Could not retrieve key from Console.", 0), 0u);
  EXPECT_EQ(none.boxes[1].rfind("Site Unavailable: ", 0), 0u);
  for (const std::string& box : none.boxes) EXPECT_NE(box.find("3043: Disk or network error."), std::string::npos);
}

}  // namespace
