// The start-up on a site whose file system takes no new file (a small tmpfs with every inode
// taken): the program never dies before its main window; it shows the boxes a full disk gives and
// ends or goes on as it does then, whether the temp folder takes the engine's scratch file or not.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/context.h"
#include "host/startup.h"
#include "hostlib/kelvast.h"
#include "startup_fixture.h"
#include "support/smalltmpfs.h"

namespace {

TEST(StartupOnAFolderTakingNoNewFile, GivesTheBoxesOfAFullDiskAndLives) {
  const testsupport::TmpfsRun run =
      testsupport::runOnSmallTmpfs("StartupOnAFolderTakingNoNewFile.DISABLED_OnSmallTmpfs", 400);
  if (!run.mounted) GTEST_SKIP() << "no mount namespace here (neither root nor user namespaces)";
  EXPECT_TRUE(run.passed) << run.output;
}

class StartupOnAFolderTakingNoNewFile : public hosttest::SiteTest {
 protected:
  StartupOnAFolderTakingNoNewFile() {
    ::setenv("TALLIMAR_SHORT_DATE", "M/d/yyyy", 1);
    host::ctx().HostLogPath = site.root;
    std::ofstream(std::filesystem::path(site.root) / hostlib::LogFileName, std::ios::app);
  }
  ~StartupOnAFolderTakingNoNewFile() override { ::unsetenv("TALLIMAR_SHORT_DATE"); }
};

TEST_F(StartupOnAFolderTakingNoNewFile, DISABLED_OnSmallTmpfs) {
  const std::string outer = std::getenv("TALLIMAR_OUTER_TMPDIR"), full = std::getenv("TMPDIR");
  for (const std::string& temp : {full, outer}) {
    SCOPED_TRACE("temp folder " + temp);
    host::StartupHooks& h = host::startup().Hooks;
    int ended = 0, shown = 0;
    h.screenTwips = [] { return std::pair{1024 * 15.0, 768 * 15.0}; };
    h.EndProgram = [&] { ++ended; };
    h.InitMainWindow = [&] { ++shown; };
    ::setenv("TMPDIR", temp.c_str(), 1);
    testsupport::moveScratchFileAway(outer);
    ASSERT_GT(testsupport::takeEveryInode(site.data), 0);
    for (int i = 0; i < 10; ++i) boxes.answer(ui::vbOK);
    const std::size_t before = boxes.transcript().size();
    const host::StartupOutcome outcome = host::RunStartup();
    testsupport::giveInodesBack(site.data);
    std::string shownBoxes;
    for (std::size_t i = before; i < boxes.transcript().size(); ++i)
      shownBoxes += boxes.transcript()[i].title + ": " + boxes.transcript()[i].prompt + "\n";
    ADD_FAILURE() << (outcome == host::StartupOutcome::Shown ? "shown" : "ended") << " " << ended << " "
                  << shown << "\n"
                  << shownBoxes;
  }
}

}  // namespace
