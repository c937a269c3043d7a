#include "host/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "host/context.h"
#include "host/folders.h"
#include "host/utilities.h"
#include "platform/platform.h"
#include "schema/upgrade.h"
#include "startup_fixture.h"
#include "vb/strings.h"

namespace {

struct Refusal {
  const char* name;
  std::function<void(hosttest::SiteTest&)> setup;
  std::string title;  // "" when the start-up passes
};

struct Calls {
  int ended = 0, initMainWindow = 0, lowQuantities = 0;
  std::vector<std::string> sortTypes;
};

class StartupTest : public hosttest::SiteTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  StartupTest() {
    setenv("TALLIMAR_SHORT_DATE", "M/d/yyyy", 1);
    host::StartupHooks& h = host::startup().Hooks;
    h.screenTwips = [this] { return std::pair{width * 15.0, height * 15.0}; };
    h.EndProgram = [this] { ++calls.ended; };
    h.InitMainWindow = [this] { ++calls.initMainWindow; };
    h.CheckLowQuantities = [this] { ++calls.lowQuantities; };
    h.fillSortTypeList = [this](const std::vector<std::string>& entries) { calls.sortTypes = entries; };
  }
  ~StartupTest() override { unsetenv("TALLIMAR_SHORT_DATE"); }

 public:
  int width = 1024, height = 768;
  Calls calls;
  using SiteTest::addSuperUser;
  using SiteTest::setOption;
};

TEST_P(StartupTest, RefusesOrShows) {
  const Refusal& r = GetParam();
  r.setup(*this);
  const host::StartupOutcome outcome = host::RunStartup();
  if (r.title.empty()) {
    EXPECT_EQ(outcome, host::StartupOutcome::Shown);
    EXPECT_TRUE(boxes.transcript().empty()) << boxes.transcript().front().title;
    EXPECT_EQ(calls.initMainWindow, 1);
    EXPECT_EQ(calls.ended, 0);
  } else {
    EXPECT_EQ(outcome, host::StartupOutcome::Ended);
    ASSERT_EQ(boxes.transcript().size(), 1u);
    EXPECT_EQ(boxes.transcript().front().title, r.title);
    EXPECT_EQ(calls.ended, 1);
    EXPECT_EQ(calls.initMainWindow, 0);
  }
}

void screen(hosttest::SiteTest& t, int w, int h) {
  auto& s = static_cast<StartupTest&>(t);
  s.width = w;
  s.height = h;
}

void dates(const char* pattern, const char* hostFormat) {
  setenv("TALLIMAR_SHORT_DATE", pattern, 1);
  host::ctx().DateFormat = hostFormat;
}

INSTANTIATE_TEST_SUITE_P(
    Tests, StartupTest,
    ::testing::Values(
        Refusal{"Screen640x480", [](hosttest::SiteTest& site_) { screen(site_, 640, 480); },
                "Invalid Resolution"},
        Refusal{"Screen800x600", [](hosttest::SiteTest& site_) { screen(site_, 800, 600); }, ""},
        Refusal{"ScreenWideButLow", [](hosttest::SiteTest& site_) { screen(site_, 1024, 500); }, ""},
        Refusal{"SecondInstance",
                [](hosttest::SiteTest&) {
                  host::ctx().UserMultiInst = "0";
                  host::utilities().PrevInstance = true;
                },
                "Multiple Instances Prohibited"},
        Refusal{"SecondInstanceAllowed",
                [](hosttest::SiteTest&) {
                  host::ctx().UserMultiInst = "";
                  host::utilities().PrevInstance = true;
                },
                ""},
        Refusal{"MonthFirstBoth", [](hosttest::SiteTest&) { dates("M/d/yyyy", "MM/DD/YYYY"); }, ""},
        Refusal{"MonthFirstDayHost", [](hosttest::SiteTest&) { dates("M/d/yyyy", "DD/MM/YYYY"); },
                "Date Formatting Error"},
        Refusal{"MonthFirstLowerCaseHost", [](hosttest::SiteTest&) { dates("M/d/yyyy", "mm/dd/yyyy"); },
                "Date Formatting Error"},
        Refusal{"DayFirstBoth", [](hosttest::SiteTest&) { dates("dd/MM/yyyy", "DD/MM/YYYY"); }, ""},
        Refusal{"YearFirstBoth", [](hosttest::SiteTest&) { dates("yyyy-MM-dd", "YYYY-MM-DD"); }, ""},
        Refusal{"DayFirstMonthHost", [](hosttest::SiteTest&) { dates("dd/MM/yyyy", "MM/DD/YYYY"); },
                "Date Formatting Error"},
        Refusal{"NoHostFormat", [](hosttest::SiteTest&) { dates("M/d/yyyy", ""); }, "Date Formatting Error"},
        Refusal{"ClosedAdministrator",
                [](hosttest::SiteTest& site_) { static_cast<StartupTest&>(site_).setOption(0, 1); }, ""},
        Refusal{"ClosedSuperUser",
                [](hosttest::SiteTest& site_) {
                  auto& s = static_cast<StartupTest&>(site_);
                  s.setOption(0, 1);
                  s.addSuperUser("ALICE");
                  host::ctx().UserLevel = "1";
                },
                "System Closed"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

class StartupPassTest : public StartupTest {
 protected:
  // Starts the program of the folder `program` on the host's site folder `hostFolder` whose
  // folder pointer names the data folder `data`; its first box is answered OK.
  host::StartupOutcome startSite(const std::filesystem::path& program, const std::string& hostFolder,
                                 const std::string& data) {
    host::folders().AppPath = program.string();
    host::ctx().HostSDatPath = hostFolder;
    dao::OpenDatabase((program / "vMain.mdb").string())
        .Execute("Update eConfig set ActiveDB = ?, BackupDB = ?", {data, data});
    calls = {};
    boxes.answer(ui::vbOK);
    return host::RunStartup();
  }
};

TEST_F(StartupPassTest, LowQuantitiesOnlyWithAutomaticReorder) {
  setOption(33, 0);
  host::RunStartup();
  EXPECT_EQ(calls.lowQuantities, 0);
  EXPECT_TRUE(host::ctx().MonthFirst);
  ASSERT_EQ(calls.sortTypes.size(), 10u);
  EXPECT_EQ(calls.sortTypes.front(), "BY ITEM TYPE");
  EXPECT_EQ(calls.sortTypes.back(), "BY WH CC UTILIZATION");

  setOption(33, 1);
  host::RunStartup();
  EXPECT_EQ(calls.lowQuantities, 1);
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(StartupPassTest, MissingTransactionLogIsReportedAndTheStartUpGoesOn) {
  ASSERT_TRUE(std::filesystem::remove(site.data + "/gXact.mdb"));
  boxes.answer(ui::vbOK);
  EXPECT_EQ(host::RunStartup(), host::StartupOutcome::Shown);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM161 : Retrieval Failed"}));
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_NE(boxes.transcript()[0].prompt.find("3024"), std::string::npos) << boxes.transcript()[0].prompt;
  EXPECT_EQ(calls.initMainWindow, 1);
}

// A site under folders whose names hold lower-case accented letters: the folder pointer names them
// as the user chose them, the settings loader upper-cases them (ö to Ö), and the files are found.
TEST_F(StartupPassTest, ASiteUnderFoldersOfAccentedLettersStartsWithoutABox) {
  const std::string moved = site.root + "/Dépôt site/jörg/lager";
  std::filesystem::create_directories(std::filesystem::path(moved).parent_path());
  std::filesystem::rename(site.data, moved);
  site.open("vMain.mdb").Execute("Update eConfig set ActiveDB = ?, BackupDB = ?", {moved, moved});
  EXPECT_EQ(host::RunStartup(), host::StartupOutcome::Shown);
  EXPECT_TRUE(boxes.transcript().empty())
      << boxes.transcript().front().title << ": " << boxes.transcript().front().prompt;
  EXPECT_EQ(host::ctx().DataPath, vb::UCase(moved));
  EXPECT_EQ(calls.initMainWindow, 1);
}

// A site that cannot be opened is said once, with the file and the reason, and the program ends:
// no box of each later step, no main window.
TEST_F(StartupPassTest, ASiteThatCannotBeOpenedIsSaidOnceAndTheProgramEnds) {
  namespace fs = std::filesystem;
  const struct Case {
    const char* name;
    // Spoils the site; the file the box names, as the program names it.
    std::function<std::string(hosttest::SiteTest::Site&)> spoil;
    const char* error;
  } cases[] = {
      {"the data folder is gone",
       [](auto& s) {
         fs::rename(s.data, s.root + "/elsewhere");
         return vb::UCase(s.data) + "\\gCtrl.mdb";
       },
       "3044"},
      {"the item file is gone",
       [](auto& s) {
         fs::remove(s.data + "/gTalm.mdb");
         return vb::UCase(s.data) + "\\gTalm.mdb";
       },
       "3024"},
      {"the settings file is no data file",
       [](auto& s) {
         std::ofstream(s.data + "/gCtrl.mdb", std::ios::trunc) << "not a data file, only some text in it";
         return vb::UCase(s.data) + "\\gCtrl.mdb";
       },
       "3343"},
      {"the folder pointer is gone",
       [](auto& s) {
         fs::remove(s.program + "/vMain.mdb");
         return s.program + "\\vMain.mdb";
       },
       "3024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hosttest::SiteTest::Site spoilt = site;
    spoilt.root = site.root + "/" + std::to_string(&c - cases);
    spoilt.program = spoilt.root + "/program";
    spoilt.data = spoilt.root + "/data";
    fs::create_directories(spoilt.root);
    fs::copy(site.program, spoilt.program, fs::copy_options::recursive);
    fs::copy(site.data, spoilt.data, fs::copy_options::recursive);
    host::folders().AppPath = spoilt.program;
    spoilt.open("vMain.mdb")
        .Execute("Update eConfig set ActiveDB = ?, BackupDB = ?", {spoilt.data, spoilt.data});
    const std::string file = c.spoil(spoilt);
    calls = {};
    boxes.answer(ui::vbOK);
    const std::size_t before = boxes.transcript().size();
    EXPECT_EQ(host::RunStartup(), host::StartupOutcome::Ended);
    ASSERT_EQ(boxes.transcript().size(), before + 1);
    const ui::ShownBox& box = boxes.transcript().back();
    EXPECT_EQ(box.title, "Site Unavailable");
    EXPECT_NE(box.prompt.find("its site: " + dao::resolvePath(file) + "\r\n"), std::string::npos)
        << box.prompt;
    EXPECT_NE(box.prompt.find(c.error), std::string::npos) << box.prompt;
    EXPECT_EQ(calls.ended, 1);
    EXPECT_EQ(calls.initMainWindow, 0);
  }
}

// A site reached through symbolic links, as the accounts of one group share it: a link made by
// root, by the folder's owner or by the account running the program is followed and the site
// starts without a box; one that another account put into a folder it does not own is refused,
// and the first box says which link, who made it, who owns its folder and which links are
// followed.
TEST_F(StartupPassTest, LinksOnTheWayToTheSiteAreFollowedOrRefusedWithTheirReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "making links and folders of other accounts takes root";
  namespace fs = std::filesystem;
  const uid_t keeper1 = 64101, keeper2 = 64102;
  // Each case's root R holds the program folder, the shared site (R/shared: the host's file and
  // the data folder), a larger disk (R/bigdisk) and a home folder (R/home).
  enum Road { DataMoved, SiteFromHome, HostFromHome, LogMoved };
  const struct Case {
    const char* name;
    Road road;
    uid_t maker, folderOwner;
    std::vector<std::string> titles;  // none: the site starts without a box
  } cases[] = {
      {"data folder moved and linked back by its owner", DataMoved, keeper1, keeper1, {}},
      {"data folder linked by root", DataMoved, 0, keeper1, {}},
      {"data folder link planted by another account", DataMoved, keeper2, keeper1, {"Site Unavailable"}},
      {"site linked from the colleague's own home", SiteFromHome, keeper2, keeper2, {}},
      {"site linked into another account's home", SiteFromHome, keeper2, keeper1, {"Site Unavailable"}},
      {"host's folder linked into another account's home",
       HostFromHome,
       keeper2,
       keeper1,
       {"Link Not Followed"}},
      {"log moved and linked back by the data folder's owner", LogMoved, keeper1, keeper1, {}},
      {"log link planted by another account", LogMoved, keeper2, keeper1, {"Link Not Followed"}},
  };
  // The start-up's upgrade as the program wires it: it opens the log too, and a refused log is
  // still said once, by its own box.
  host::startup().Hooks.UpgradeDatabases = schema::UpgradeDatabases;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path r = fs::path(site.root) / ("links" + std::to_string(&c - cases));
    const fs::path shared = r / "shared", bigdisk = r / "bigdisk", home = r / "home";
    fs::create_directories(shared);
    fs::create_directories(bigdisk);
    fs::create_directories(home);
    fs::copy(site.program, r / "program", fs::copy_options::recursive);
    fs::copy(site.data, (c.road == DataMoved ? bigdisk : shared) / "data", fs::copy_options::recursive);
    fs::copy_file(site.root + "/g_sdat.mdb", shared / "g_sdat.mdb");
    fs::path link, folder;
    std::string reached = shared.string();  // the site as the host names it
    switch (c.road) {
      case DataMoved:
        link = shared / "data";
        fs::create_symlink("../bigdisk/data", link);
        break;
      case SiteFromHome:
      case HostFromHome:
        link = home / "stock";
        fs::create_symlink("../shared", link);
        reached = link.string();
        break;
      case LogMoved:
        link = shared / "data" / "gXact.mdb";
        fs::rename(link, bigdisk / "gXact.mdb");
        fs::create_symlink("../../bigdisk/gXact.mdb", link);
        break;
    }
    folder = link.parent_path();
    ASSERT_EQ(::lchown(link.c_str(), c.maker, c.maker), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    const std::size_t before = boxes.transcript().size();
    const host::StartupOutcome outcome =
        startSite(r / "program", reached, (c.road == HostFromHome ? shared.string() : reached) + "/data");
    std::vector<std::string> titles;
    for (std::size_t i = before; i < boxes.transcript().size(); ++i)
      titles.push_back(boxes.transcript()[i].title);
    EXPECT_EQ(titles, c.titles);
    const bool ends = !c.titles.empty() && c.titles.front() == "Site Unavailable";
    EXPECT_EQ(outcome, ends ? host::StartupOutcome::Ended : host::StartupOutcome::Shown);
    EXPECT_EQ(calls.initMainWindow, ends ? 0 : 1);
    if (c.titles.empty() || titles.empty()) continue;
    // The first box leads with the refusal's reason, not a routine's message with it in parentheses.
    const std::string prompt = boxes.transcript()[before].prompt;
    const std::string why = "'" + (fs::canonical(folder) / link.filename()).string() +
                            "' is a symbolic link that uid 64102 made in the folder '" +
                            fs::canonical(folder).string() +
                            "', which uid 64101 owns. It is not followed: a "
                            "link is followed only when root, the folder's owner or the account the program "
                            "runs as, root (uid 0), made it.";
    EXPECT_NE(prompt.find((ends ? "\r\n\r\n" : ": ") + why), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find("("), prompt.find("(uid")) << prompt;
    // The file the box names is spelled with the system's separators.
    EXPECT_EQ(prompt.find('\\'), std::string::npos) << prompt;
  }
}

// A member's site in the group's folder that root made (chmod 3775 or 2775), its data moved to a
// larger disk and linked back by her, opened by another account's program (root's here): in the
// sticky folder it starts without a box; without the sticky bit "Site Unavailable" names the
// group folder and what an administrator does about it.
TEST_F(StartupPassTest, AMembersSiteInAStickyGroupFolderOpensForAnotherAccount) {
  if (::geteuid() != 0) GTEST_SKIP() << "making links and folders of other accounts takes root";
  namespace fs = std::filesystem;
  const uid_t keeper1 = 64101;
  host::startup().Hooks.UpgradeDatabases = schema::UpgradeDatabases;
  for (const mode_t groupFolder : {03775, 02775}) {
    const bool sticky = groupFolder == 03775;
    SCOPED_TRACE(sticky ? "sticky" : "not sticky");
    const fs::path r = fs::canonical(site.root) / (sticky ? "sticky" : "plain");
    const fs::path stores = r / "srv/stores", shared = stores / "site", bigdisk = r / "bigdisk";
    fs::create_directories(shared);
    fs::create_directories(bigdisk);
    ASSERT_EQ(::chmod(stores.c_str(), groupFolder), 0);
    fs::copy(site.program, r / "program", fs::copy_options::recursive);
    fs::copy(site.data, bigdisk / "data", fs::copy_options::recursive);
    fs::copy_file(site.root + "/g_sdat.mdb", shared / "g_sdat.mdb");
    fs::create_symlink("../../../bigdisk/data", shared / "data");
    ASSERT_EQ(::lchown((shared / "data").c_str(), keeper1, keeper1), 0);
    ASSERT_EQ(::chown(shared.c_str(), keeper1, keeper1), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
    const std::size_t before = boxes.transcript().size();
    const host::StartupOutcome outcome =
        startSite(r / "program", shared.string(), (shared / "data").string());
    EXPECT_EQ(outcome, sticky ? host::StartupOutcome::Shown : host::StartupOutcome::Ended);
    if (sticky) {
      EXPECT_EQ(boxes.transcript().size(), before);
      continue;
    }
    ASSERT_EQ(boxes.transcript().size(), before + 1);
    const ui::ShownBox& box = boxes.transcript()[before];
    EXPECT_EQ(box.title, "Site Unavailable");
    for (const std::string& said :
         {"that folder belongs to uid 64101 and lies in the folder '" + stores.string() +
              "', which root (uid 0) owns and its group may write and which is not sticky",
          "an administrator makes '" + stores.string() + "' sticky (chmod +t '" + stores.string() +
              "', as root)",
          std::string("or root removes the link and makes it again")})
      EXPECT_NE(box.prompt.find(said), std::string::npos) << box.prompt;
  }
}

// A settings row the loader cannot read on a site that opens: its failure is reported once, as
// the loader reports it, and the start-up goes on to the main window.
TEST_F(StartupPassTest, ASettingsFailureOnASiteThatOpensIsReportedOnceAndTheStartUpGoesOn) {
  setKey("_HSIZ", vb::Variant::null());
  boxes.answer(ui::vbOK);
  EXPECT_EQ(host::RunStartup(), host::StartupOutcome::Shown);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM172 : Retrieval Failed"}));
  EXPECT_NE(boxes.transcript()[0].prompt.find(": 94: "), std::string::npos) << boxes.transcript()[0].prompt;
  EXPECT_EQ(calls.initMainWindow, 1);
}

TEST_F(StartupPassTest, SiteIdOfTheHostSiteName) {
  struct Case {
    const char* name;
    int id;
  };
  for (const Case& c : {Case{"North Plant", 7}, Case{"O'Brien Yard", 0}, Case{"", 0}}) {
    host::utilities().HostSiteID = -1;
    host::GetSiteId(c.name);
    EXPECT_EQ(host::utilities().HostSiteID, c.id) << c.name;
  }
}

TEST(InstanceLock, SecondClaimSeesTheFirst) {
  // A path of this run's own: test runs of other checkouts hold theirs at the same time.
  const std::string lock = ::testing::TempDir() + "tallimar-lock-test-" + std::to_string(::getpid());
  EXPECT_FALSE(host::claimInstanceLock(lock));
  EXPECT_TRUE(host::claimInstanceLock(lock));
  std::remove(lock.c_str());
  // A link planted at the lock's place is not followed: no lock, and the link's target untouched.
  const std::string target = lock + "-target";
  ASSERT_EQ(::symlink(target.c_str(), lock.c_str()), 0);
  EXPECT_FALSE(host::claimInstanceLock(lock));
  EXPECT_FALSE(std::filesystem::exists(target));
  std::remove(lock.c_str());
}

TEST(InstanceLock, LivesInTheUsersOwnRuntimeFolder) {
  const std::string folder = platform::UserRuntimeFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(host::instanceLockFile(), folder + "/tallimar.instance");
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_EQ(st.st_mode & 077, 0u);
}

}  // namespace
