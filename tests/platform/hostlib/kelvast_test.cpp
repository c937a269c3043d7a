/*
 * Drives a hostlib::ClsKelvast against a temporary folder and reads back the files it leaves
 * there. An object takes its calls in a fixed order: access value, date format, then, for the log
 * and the company texts, the folder; the tests walk that order, break it, and compare error
 * numbers. The clock, access value, month order and hooks belong to the process rather than to an
 * object, so whoever changes one puts it back. The tests that need root plant links, pipes and
 * swapped folders, then check that the file behind them kept its bytes.
 */
#include "hostlib/kelvast.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/filemodes.h"
#include "vb/dates.h"

namespace {

// A log that was never made reads as "", because the stream does not open and the iterator is at
// its end at once. So a comparison with "" means that no line was written, not that the file
// exists.
std::string readLog(const QTemporaryDir& dir) {
  std::ifstream in(std::filesystem::path(dir.path().toStdString()) / hostlib::LogFileName);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder of
// its own, removed when `dir` is destroyed.
class KelvastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so nothing is written relative to an
    // invalid folder path.
    ASSERT_TRUE(dir.isValid());
    // Day 5 and month 3 differ, so the date order shows in the text: day first gives 05/03/2024,
    // month first 03/05/2024.
    vb::setClock([] { return vb::fromCivil({2024, 3, 5, 14, 7, 9}); });
  }
  void TearDown() override {
    // Both settings outlive the fixture object; left in place, the fixed time or a changed access
    // value would reach the next test of the process.
    vb::setClock({});
    hostlib::setAccessValue(hostlib::defaultAccessValue());
  }
  QTemporaryDir dir;
};

TEST_F(KelvastTest, WritesOneLinePerEntryInTheGivenDateFormat) {
  // Each entry goes through a new object, so the second line also proves that an existing log is
  // appended to and not started over.
  for (const char* text : {"ERROR: VM003 : Retrieval Error (Tallimar)", "two\r\nlines (Tallimar)"}) {
    auto lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(hostlib::accessValue());
    lib->setDTFormat("dd/mm/yyyy");
    lib->KelvastPath(dir.path().toStdString());
    lib->writeLog(text, "JSMITH");
  }
  // The carriage return and the line feed each become one space, hence the two spaces in "two
  // lines"; that is what keeps an entry on one line.
  EXPECT_EQ(readLog(dir),
            "05/03/2024\t14:07:09\tJSMITH\tERROR: VM003 : Retrieval Error (Tallimar)\n"
            "05/03/2024\t14:07:09\tJSMITH\ttwo  lines (Tallimar)\n");
}

// Each case runs its steps on a new object until one throws, and only the number of that error is
// compared, not which step raised it.
TEST_F(KelvastTest, RefusesWrongAccessValueOrderAndMissingFolder) {
  using Step = std::function<void(hostlib::ClsKelvast&)>;
  const std::string folder = dir.path().toStdString();
  // The first step of the cases that must get past the access value, so that the refusal they see
  // comes from a later rule.
  const Step unlock = [](hostlib::ClsKelvast& l) { l.setBSLMS(hostlib::accessValue()); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int number;
  };
  const std::vector<Case> cases{
      {"wrong access value", {[](hostlib::ClsKelvast& l) { l.setBSLMS("WRONG"); }}, hostlib::AccessDenied},
      {"date format before access value",
       {[](hostlib::ClsKelvast& l) { l.setDTFormat(""); }},
       hostlib::AccessDenied},
      {"path before date format",
       {unlock, [&](hostlib::ClsKelvast& l) { l.KelvastPath(folder); }},
       hostlib::AccessDenied},
      {"write before path",
       {unlock, [](hostlib::ClsKelvast& l) { l.setDTFormat(""); },
        [](hostlib::ClsKelvast& l) { l.writeLog("x", "u"); }},
       hostlib::AccessDenied},
      {"no folder",
       {unlock, [](hostlib::ClsKelvast& l) { l.setDTFormat(""); },
        [](hostlib::ClsKelvast& l) { l.KelvastPath(""); },
        [](hostlib::ClsKelvast& l) { l.writeLog("x", "u"); }},
       hostlib::PathNotFound},
      {"missing folder",
       {unlock, [](hostlib::ClsKelvast& l) { l.setDTFormat(""); },
        [&](hostlib::ClsKelvast& l) { l.KelvastPath(folder + "/absent"); },
        [](hostlib::ClsKelvast& l) { l.writeLog("x", "u"); }},
       hostlib::PathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lib = hostlib::CreateClsKelvast();
    // Stays 0 when no step throws, so a call that is wrongly accepted shows up as a mismatch with
    // the expected number.
    int number = 0;
    try {
      for (const Step& step : c.steps) step(*lib);
    } catch (const hostlib::Error& e) {
      number = e.number();
    }
    EXPECT_EQ(number, c.number);
  }
  // Covers the cases together: none of the refused sequences left a line in the folder.
  EXPECT_EQ(readLog(dir), "");
}

TEST_F(KelvastTest, AccessValueIsASetting) {
  // Set before the object is made; from then on the default value is refused like any other wrong
  // one.
  hostlib::setAccessValue("ABCDE");
  auto lib = hostlib::CreateClsKelvast();
  EXPECT_THROW(lib->setBSLMS(hostlib::defaultAccessValue()), hostlib::Error);
  // A second object, so that the result does not depend on the state a refusal leaves the first
  // one in.
  auto other = hostlib::CreateClsKelvast();
  EXPECT_NO_THROW(other->setBSLMS("ABCDE"));
  EXPECT_EQ(hostlib::defaultAccessValue().size(), 5u);
}

// A library object ready for calls: unlocked and given a date format.
std::unique_ptr<hostlib::ClsKelvast> readyLibrary(const std::string& dateFormat) {
  // Stops short of KelvastPath: callers that write the log must still give the folder, while
  // CAlert and RemCreate take theirs as an argument. An empty `dateFormat` is accepted and gives
  // dates such as 2024-03-05.
  auto lib = hostlib::CreateClsKelvast();
  lib->setBSLMS(hostlib::accessValue());
  lib->setDTFormat(dateFormat);
  return lib;
}

TEST_F(KelvastTest, AlertsKeepEveryFieldAndOneLineEach) {
  std::string hostDB = dir.path().toStdString(), userDB = "/host/users", account = "JS1", user = "Jo Smith";
  // Line breaks, an empty line, a tab and a backslash are what could split or garble a stored
  // record. Unlike the log, which turns line breaks into spaces, an alert must give this text back
  // unchanged.
  std::string message = "first line\r\n\r\nA1: tab\there \\ back";
  std::string item = "A1: PUMP";
  std::int16_t priority = 1;
  readyLibrary("mm/dd/yyyy")
      ->CAlert(hostDB, userDB, account, user, "TALLIMAR", "PAT", "03/12/2024", priority, message,
               "TALLIMAR.CLSMAIN", item);
  std::string none;
  // The second alert takes the highest priority allowed and leaves recipient and item empty, to
  // show that empty fields do not shift their neighbours.
  priority = 4;
  readyLibrary("")->CAlert(hostDB, userDB, account, user, "TALLIMAR", "", "03/12/2024", priority, message,
                           "TALLIMAR.CLSMAIN", none);

  // Alerts come back in the order they were raised, so index 0 is the one with priority 1.
  const std::vector<hostlib::HostAlert> alerts = hostlib::readAlerts(hostDB);
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].raised, "03/05/2024 14:07:09");
  EXPECT_EQ(alerts[0].userAccount, "JS1");
  EXPECT_EQ(alerts[0].userName, "Jo Smith");
  EXPECT_EQ(alerts[0].caller, "TALLIMAR");
  EXPECT_EQ(alerts[0].recipient, "PAT");
  EXPECT_EQ(alerts[0].dueDate, "03/12/2024");
  EXPECT_EQ(alerts[0].priority, 1);
  EXPECT_EQ(alerts[0].message, message);
  EXPECT_EQ(alerts[0].progID, "TALLIMAR.CLSMAIN");
  EXPECT_EQ(alerts[0].item, "A1: PUMP");
  // With an empty date format the stamp falls back to year, month, day; the first alert has the
  // same moment as 03/05/2024 under mm/dd/yyyy.
  EXPECT_EQ(alerts[1].raised, "2024-03-05 14:07:09");
  EXPECT_EQ(alerts[1].recipient, "");
  EXPECT_EQ(alerts[1].priority, 4);
  EXPECT_EQ(alerts[1].item, "");
}

TEST_F(KelvastTest, AlertRefusals) {
  struct Case {
    const char* name;
    std::string hostDB, userDB, account;
    std::int16_t priority;
    // False leaves out only setDTFormat; the access value is given in every case.
    bool unlocked;
    int number;
  };
  const std::string folder = dir.path().toStdString();
  // Each row departs from a valid call in one respect. Priorities 0 and 5 lie just outside the
  // range, whose ends 1 and 4 are accepted in AlertsKeepEveryFieldAndOneLineEach.
  const std::vector<Case> cases{
      {"before the date format", folder, "u", "a", 1, false, hostlib::AccessDenied},
      {"missing folder", folder + "/absent", "u", "a", 1, true, hostlib::PathNotFound},
      {"no folder", "", "u", "a", 1, true, hostlib::PathNotFound},
      {"no user database", folder, "", "a", 1, true, hostlib::InvalidCall},
      {"no account", folder, "u", "", 1, true, hostlib::InvalidCall},
      {"priority 0", folder, "u", "a", 0, true, hostlib::InvalidCall},
      {"priority 5", folder, "u", "a", 5, true, hostlib::InvalidCall},
  };
  // Copied because the table is const, while the call gets the fields of `c` as modifiable
  // variables.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    auto lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(hostlib::accessValue());
    if (c.unlocked) lib->setDTFormat("");
    std::string user = "U", message = "m", item = "i";
    int number = 0;
    try {
      lib->CAlert(c.hostDB, c.userDB, c.account, user, "TALLIMAR", "R", "d", c.priority, message, "P", item);
    } catch (const hostlib::Error& e) {
      number = e.number();
    }
    EXPECT_EQ(number, c.number);
  }
  EXPECT_TRUE(hostlib::readAlerts(folder).empty());
}

// The log, alert and reminder files planted as symbolic links by an account that does not own their folder
// are refused, naming the link; nothing is written through them.
TEST_F(KelvastTest, FilesPlantedAsAnotherAccountsLinksAreNotWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another account takes root";
  const std::string folder = dir.path().toStdString(), other = folder + "/other.txt";
  std::ofstream(other) << "another site's file\n";
  for (const char* name : {hostlib::LogFileName, hostlib::AlertFileName, hostlib::ReminderFileName}) {
    const std::string link = folder + "/" + name;
    std::filesystem::create_symlink(other, link);
    // lchown changes the owner of the link itself; chown would follow it and give away other.txt,
    // leaving the link with the account that runs the test.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  }
  std::string user = "U", account = "A", message = "m", item = "i", hostDB = folder, userDB = folder;
  std::int16_t priority = 1;
  // One writer for each of the three planted names: log, alerts, reminders.
  const std::function<void(hostlib::ClsKelvast&)> writes[] = {
      [&](hostlib::ClsKelvast& l) {
        l.KelvastPath(folder);
        l.writeLog("x", "u");
      },
      [&](hostlib::ClsKelvast& l) {
        l.CAlert(hostDB, userDB, account, user, "TALLIMAR", "R", "d", priority, message, "P", item);
      },
      [&](hostlib::ClsKelvast& l) { l.RemCreate(folder, "Jo", "a", "b", "", 0, "S", "T", "A", folder); },
  };
  for (const auto& write : writes) {
    try {
      write(*readyLibrary(""));
      // Not fatal, so the remaining writers are still tried after one gets through.
      ADD_FAILURE() << "written through the link";
    } catch (const hostlib::Error& e) {
      EXPECT_EQ(e.number(), hostlib::WriteFailed);
      EXPECT_NE(std::string(e.what()).find("is a symbolic link that nobody (uid 65534) made in the folder"),
                std::string::npos)
          << e.what();
    }
  }
  std::ifstream in(other);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another site's file\n");
}

// A member of a shared site swaps its host folder with a link of hers to the owner's other site's
// host folder, over and over, while the program writes its log: every line written lands in the
// shared site's log, none in the other's.
TEST_F(KelvastTest, NoLineLandsInAnotherSitesLogWhileAMemberSwapsTheFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "the accounts of the group are acted by root";
  namespace fs = std::filesystem;
  constexpr uid_t owner = 64101, member = 64102;
  constexpr gid_t group = 64100;
  const fs::path root = dir.path().toStdString();
  fs::create_directories(root / "shared/host");
  fs::create_directories(root / "private/host");
  std::ofstream(root / "private/host" / hostlib::LogFileName) << "the other site's line\n";
  // The shared folders are writable by the group, which lets the member rename entries in them,
  // and their set-group-ID bit hands the group on to new files. The private ones are writable by
  // their owner alone.
  for (const auto& [folder, folderGroup, mode] : {std::tuple{"shared", group, 02775},
                                                  {"shared/host", group, 02775},
                                                  {"private", owner, 0755},
                                                  {"private/host", owner, 0755}}) {
    ASSERT_EQ(::chown((root / folder).c_str(), owner, folderGroup), 0);
    ASSERT_EQ(::chmod((root / folder).c_str(), mode), 0);
  }
  fs::create_symlink(root / "private/host", root / "shared/hx");
  ASSERT_EQ(::lchown((root / "shared/hx").c_str(), member, member), 0);
  const pid_t child = testsupport::exchangingAs(member, group, root / "shared", "host", "hx");
  int written = 0, tries = 0;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(testsupport::swapSeconds());
       std::chrono::steady_clock::now() < end; ++tries) {
    try {
      // A new object for each try is given the path again, so tries meet the folder in different
      // moments of the swap.
      auto lib = readyLibrary("");
      lib->KelvastPath((root / "shared/host").string());
      lib->writeLog("a line", "U");
      // Reached only when writeLog returned. A try that throws is allowed and merely left out of
      // the count.
      ++written;
    } catch (const hostlib::Error&) {
    }
  }
  // The child has to stop before the logs are read: until then "shared/host" may be the link, and
  // reading through it would show the private log.
  testsupport::stopExchanging(child, root / "shared", "host", "hx");
  std::cout << written << " of " << tries << " lines written\n";
  EXPECT_GT(written, 0);
  std::ifstream other(root / "private/host" / hostlib::LogFileName);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "the other site's line\n");
  std::ifstream shared(root / "shared/host" / hostlib::LogFileName);
  int lines = 0;
  for (std::string line; std::getline(shared, line);) ++lines;
  // Equality checks both directions: a write that returned has its line in the shared log, and a
  // write that threw left none there.
  EXPECT_EQ(lines, written);
}

// The log folder as a member of the site's group left it: made by her program (ordinary work), it
// takes the lines; put by her in place of the site's, holding links to another account's file,
// nothing is written through them; a pipe at a file's name is never written, nor waited on.
TEST_F(KelvastTest, OnlyARegularFileReachedThroughFollowedLinksTakesTheLines) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving folders and links to other accounts takes root";
  namespace fs = std::filesystem;
  const uid_t keeperA = 64101, keeperB = 64102;
  const fs::path site = fs::path(dir.path().toStdString()) / "site",
                 other = site.parent_path() / "private.txt";
  std::ofstream(other) << "A's private file\n";
  // The group gets the same number as the owner, so the two accounts share no group through these
  // folders.
  const auto folderOf = [&](const fs::path& folder, uid_t owner) {
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  };
  folderOf(site, keeperA);
  folderOf(site / "made", keeperB);  // B's program logged first
  // The log already exists and belongs to B, so the first write must append to another account's
  // file.
  std::ofstream(site / "made" / hostlib::LogFileName) << "";
  ASSERT_EQ(::chown((site / "made" / hostlib::LogFileName).c_str(), keeperB, keeperB), 0);
  folderOf(site / "swapped", keeperB);  // B's, put in place of the site's log folder
  for (const char* name : {hostlib::LogFileName, hostlib::AlertFileName, hostlib::ReminderFileName}) {
    // Here the links belong to the same account as the folder holding them, so comparing those two
    // owners finds nothing odd. What decides is that B's folder lies in a folder of A's.
    fs::create_symlink(other, site / "swapped" / name);
    ASSERT_EQ(::lchown((site / "swapped" / name).c_str(), keeperB, keeperB), 0);
  }
  fs::create_directories(site / "piped");
  // Opening a pipe for writing normally waits for a reader, and there is none here; a writer that
  // waited would hang the test instead of failing it.
  for (const char* name : {hostlib::LogFileName, hostlib::AlertFileName, hostlib::ReminderFileName})
    ASSERT_EQ(::mkfifo((site / "piped" / name).c_str(), 0666), 0);
  std::string user = "U", account = "A", message = "m", item = "i";
  std::int16_t priority = 1;
  const auto writes = [&](const std::string& folder) {
    // The steps run after this lambda has returned, when its locals and the temporary string
    // behind `folder` are gone, so they hold copies. The variables taken by reference live in the
    // test body.
    std::string hostDB = folder, userDB = folder;
    return std::vector<std::function<void(hostlib::ClsKelvast&)>>{
        [=](hostlib::ClsKelvast& l) {
          l.KelvastPath(folder);
          l.writeLog("x", "u");
        },
        [&, hostDB, userDB](hostlib::ClsKelvast& l) mutable {
          l.CAlert(hostDB, userDB, account, user, "TALLIMAR", "R", "d", priority, message, "P", item);
        },
        [=](hostlib::ClsKelvast& l) { l.RemCreate(folder, "Jo", "a", "b", "", 0, "S", "T", "A", folder); },
    };
  };
  // No error is caught here: an exception from one of the three writers fails the test.
  for (const auto& write : writes((site / "made").string())) write(*readyLibrary(""));
  std::ifstream made(site / "made" / hostlib::LogFileName);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(made), {}), "2024-03-05\t14:07:09\tu\tx\n");
  // Each folder is paired with a part of its error message, because the error number, WriteFailed,
  // is the same for both.
  const std::pair<const char*, const char*> refused[] = {
      {"swapped", "It is not followed: that folder belongs to uid 64102 and lies in the folder '"},
      {"piped", " is not a regular file)"},
  };
  for (const auto& [folder, why] : refused) {
    for (const auto& write : writes((site / folder).string())) {
      SCOPED_TRACE(folder);
      try {
        write(*readyLibrary(""));
        ADD_FAILURE() << "written";
      } catch (const hostlib::Error& e) {
        EXPECT_EQ(e.number(), hostlib::WriteFailed);
        EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
      }
    }
  }
  std::ifstream in(other);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "A's private file\n");
}

}  // namespace

TEST_F(KelvastTest, CompanyAndSupportTextsComeFromTheFileOfTheLibraryFolder) {
  // Makes a new object for each use, so texts read before the file existed cannot carry over to
  // the later checks.
  auto open = [&] {
    auto lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(hostlib::accessValue());
    lib->setDTFormat("mm/dd/yyyy");
    lib->KelvastPath(dir.path().toStdString());
    return lib;
  };
  EXPECT_EQ(open()->compinfo(1), "") << "no file: empty texts";
  {
    // The enclosing block closes the stream, which puts the text on disk before the next object
    // reads it.
    std::ofstream ini(std::filesystem::path(dir.path().toStdString()) / hostlib::CompanyFileName);
    ini << "[Company]\nName=Acme Works\nCity=Springfield\nWebSite=acme.example\n"
           "[Support]\nAdministrator=Pat Doe\nSupportEMail=help@acme.example\n";
  }
  auto lib = open();
  // The number picks the key: 1 is Name, 4 City, 9 WebSite. Number 2 is valid but has no key in
  // this file, so it gives an empty text, while 10 is out of range and throws. gSupport has a
  // numbering of its own, where 1 is Administrator and 4 SupportEMail.
  EXPECT_EQ(lib->compinfo(1), "Acme Works");
  EXPECT_EQ(lib->compinfo(4), "Springfield");
  EXPECT_EQ(lib->compinfo(9), "acme.example");
  EXPECT_EQ(lib->compinfo(2), "");
  EXPECT_EQ(lib->gSupport(1), "Pat Doe");
  EXPECT_EQ(lib->gSupport(4), "help@acme.example");
  EXPECT_ANY_THROW(lib->compinfo(10));

  auto missing = hostlib::CreateClsKelvast();
  missing->setBSLMS(hostlib::accessValue());
  missing->setDTFormat("mm/dd/yyyy");
  // A missing folder is accepted at this point and refused when a text is asked for, unlike an
  // existing folder without the file, which gives empty texts.
  missing->KelvastPath(dir.path().toStdString() + "/nowhere");
  EXPECT_THROW(missing->compinfo(1), hostlib::Error);
  EXPECT_THROW(hostlib::CreateClsKelvast()->gSupport(1), hostlib::Error) << "BSLMS first";
}

TEST_F(KelvastTest, TheCalendarOpensOnCurDateAndAnswersThePickedDateInTheDateOrder) {
  vb::DateTime seen{};
  int seenStyle = 0;
  // The hook reads this variable by reference, so the test changes the picked date, or cancels by
  // emptying it, without setting a new hook.
  std::optional<vb::DateTime> answer = vb::DateSerial(2024, 2, 29);
  hostlib::setCalendarHook([&](vb::DateTime opensOn, int style) {
    seen = opensOn;
    seenStyle = style;
    return answer;
  });
  auto calendar = [&](const vb::Variant& curDate, int style) {
    auto lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(hostlib::accessValue());
    lib->setDTFormat("dd/mm/yyyy");
    lib->setNoClick(0);
    lib->setCurDate(curDate);
    return lib->gLoadCal(style);
  };
  // The answer is month first although the object was given dd/mm/yyyy: the order follows
  // vb::setMonthFirst, not setDTFormat. The 15 in the date leaves only one possible month.
  EXPECT_EQ(calendar("03/15/2023", 3), "02/29/2024");
  EXPECT_EQ(seen, vb::DateSerial(2023, 3, 15));
  EXPECT_EQ(seenStyle, 3);
  EXPECT_EQ(calendar(vb::Variant(), 2), "02/29/2024");
  EXPECT_EQ(seen, vb::DateSerial(2024, 3, 5)) << "no date: today";
  // The same setting governs both directions: 15/03/2023 is taken in, and 29 February comes back
  // as 29/02/2024.
  vb::setMonthFirst(false);
  EXPECT_EQ(calendar("15/03/2023", 2), "29/02/2024");
  // TearDown does not restore the month order, so it is put back here.
  vb::setMonthFirst(true);
  answer.reset();
  EXPECT_EQ(calendar("03/15/2023", 2), "") << "cancelled";
  // The hook refers to locals of this test and must not outlive them.
  hostlib::setCalendarHook({});
}

namespace {

TEST_F(KelvastTest, RemindersGoToTheUserFolderForTheUserOfDetUser) {
  const std::string folder = dir.path().toStdString();
  auto lib = hostlib::CreateClsKelvast();
  EXPECT_THROW(lib->DetUser("Jo", "jo@x", "Fitter", "JO1"), hostlib::Error);  // before BSLMS
  lib->setBSLMS(hostlib::accessValue());
  // DetUser needs the access value but no date format, whereas RemCreate right after it is refused
  // for want of one.
  lib->DetUser("Jo Smith", "jo@x", "Fitter", "JSMITH");
  EXPECT_THROW(lib->RemCreate(folder, "Jo", "03/05/2024", "03/12/2024", "", 0, "TALLIMAR.CLSMAIN", "P1: Pump",
                              "JSMITH", folder),
               hostlib::Error);  // before setDTFormat
  lib->setDTFormat("mm/dd/yyyy");
  // The name written is "Jo Smith" from DetUser, not the "Jo" passed here. The line break in the
  // item turns into two spaces, as in the log.
  lib->RemCreate(folder, "Jo", "03/05/2024", "03/12/2024", "", 1, "TALLIMAR.CLSMAIN", "P1: Pump\r\nline",
                 "JSMITH", folder);
  std::ifstream in(std::filesystem::path(folder) / hostlib::ReminderFileName);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "03/05/2024\t03/12/2024\tJSMITH\tJo Smith\tTALLIMAR.CLSMAIN\tP1: Pump  line\t\n");
  // Only the first argument names a missing folder; the last one exists and does not save the
  // call.
  try {
    lib->RemCreate(folder + "/missing", "Jo", "a", "b", "", 0, "S", "T", "A", folder);
    ADD_FAILURE() << "no error for a missing folder";
  } catch (const hostlib::Error& e) {
    EXPECT_EQ(e.number(), hostlib::PathNotFound);
  }
}

}  // namespace

TEST_F(KelvastTest, TheBrowserOpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  // Takes the place of a real browser. Answering false for an address with "down" in it plays a
  // browser that could not open the page, which gBrowser must turn into an error.
  hostlib::setBrowserHook([&](const std::string& address) {
    opened.push_back(address);
    return address.find("down") == std::string::npos;
  });
  auto lib = hostlib::CreateClsKelvast();
  lib->setBSLMS(hostlib::accessValue());
  lib->setDTFormat("mm/dd/yyyy");
  lib->gBrowser("https://example.com/stock", 1, 0);
  for (const char* refused : {"file:///bin/sh", "/usr/bin/env", "https://down.example.com"})
    EXPECT_THROW(lib->gBrowser(refused, 1, 0), hostlib::Error) << refused;
  // Cleared before `opened` goes out of scope, since the hook writes to it.
  hostlib::setBrowserHook({});
  // The file address and the bare path were refused before reaching the hook. The "down" address
  // is listed because it was passed on, and failed only there.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/stock", "https://down.example.com"}));
}
