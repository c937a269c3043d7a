// Claims of batch jobs between programs: while one program holds a claim, a second start is
// refused and told who holds it; the claim ends with its run however the run ends (finished or
// killed); a workbook is claimed as the file it is, by whatever name; the lock file is made beside
// what it claims, never through a link.
#include "host/batchclaim.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "host/context.h"
#include "platform/platform.h"
#include "startup_fixture.h"
#include "support/claimelsewhere.h"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const std::string& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BatchClaims : public hosttest::SiteTest {
 protected:
  BatchClaims() { host::ctx().UserName = "ANN"; }
};

TEST_F(BatchClaims, ASecondStartIsRefusedWhileAnotherProgramRunsAndFreeOnceItsRunEnds) {
  const std::string real = site.root + "/sheets/real.xlsx", link = site.root + "/mine/imp.xlsx";
  fs::create_directories(site.root + "/sheets");
  fs::create_directories(site.root + "/mine");
  std::ofstream(real) << "workbook";
  fs::create_symlink("../sheets/real.xlsx", link);
  struct Case {
    const char* what;
    std::function<host::BatchClaim()> there, here;  // the other program's claim and this one's
    std::string lockFile;
  } cases[] = {
      {"a job of the site", [] { return host::BatchClaim::ofSite("JOB"); },
       [] { return host::BatchClaim::ofSite("JOB"); }, site.data + "/.JOB.ldb"},
      {"a workbook, here through a link", [&] { return host::BatchClaim::ofFile(real); },
       [&] { return host::BatchClaim::ofFile(link); }, site.root + "/sheets/.real.xlsx.ldb"},
  };
  const std::string holder = "ANN on " + platform::ComputerName() + ", started ";
  for (const Case& c : cases)
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (killed ? ", killed" : ", run ended"));
      testsupport::ClaimElsewhere other(c.there);
      {
        const host::BatchClaim second = c.here();
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.holder().rfind(holder, 0), 0u) << second.holder();
        EXPECT_EQ(second.refusal("running it", "Nothing was done."),
                  "Another program is running it (" + second.holder() +
                      "). Nothing was done. Try again once it "
                      "has ended.");
      }
      other.end(killed);
      EXPECT_EQ(fs::exists(c.lockFile), killed);  // a killed run leaves its lock file, free
      {
        const host::BatchClaim next = c.here();
        EXPECT_TRUE(next.held());
        EXPECT_EQ(next.refusal("running it", "Nothing was done."), "");
        EXPECT_EQ(contentOf(c.lockFile).rfind(holder, 0), 0u);
        // A second window of this program is refused too.
        EXPECT_FALSE(c.there().held());
      }
      EXPECT_FALSE(fs::exists(c.lockFile));
    }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contentOf(real), "workbook");
}

TEST_F(BatchClaims, TheLockFileIsNeverWrittenThroughALinkAtItsName) {
  const std::string lockFile = site.data + "/.JOB.ldb", target = site.root + "/elsewhere.txt";
  std::ofstream(target) << "kept";
  fs::create_symlink(target, lockFile);
  {
    const host::BatchClaim claim = host::BatchClaim::ofSite("JOB");
    EXPECT_TRUE(claim.held());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockFile)));
  }
  EXPECT_EQ(contentOf(target), "kept");
  EXPECT_FALSE(fs::exists(fs::symlink_status(lockFile)));
}

// A lock file that a program of another account left when it was killed, which this account may
// not write: while that program runs, this one is told who holds the claim; once it ended, the
// claim is free and this program's own lock file takes the old one's place.
TEST_F(BatchClaims, AClaimLeftByAProgramOfAnotherAccountIsFreeOnceItEnded) {
  if (::geteuid() != 0) GTEST_SKIP() << "another account is acted by root";
  constexpr uid_t kOther = 65534;  // the account this program runs under here
  const std::string lockFile = site.data + "/.JOB.ldb";
  for (const std::string& folder : {site.root, site.data}) fs::permissions(folder, fs::perms::all);
  // This program, under the other account: 0 when it took the claim, 1 when it was told the holder.
  const auto startHere = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) ::_exit(3);
      int taken = 2;
      {
        const host::BatchClaim claim = host::BatchClaim::ofSite("JOB");
        taken = claim.held() ? 0 : !claim.holder().empty() ? 1 : 2;
      }
      ::_exit(taken);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  testsupport::ClaimElsewhere other([] { return host::BatchClaim::ofSite("JOB"); });
  ::chmod(lockFile.c_str(), 0644);
  EXPECT_EQ(startHere(), 1);
  other.end(/*killed=*/true);
  ASSERT_TRUE(fs::exists(lockFile));
  EXPECT_EQ(startHere(), 0);
  EXPECT_FALSE(fs::exists(lockFile));
}

// A claim whose lock file is removed, or replaced by another file, while its run holds it is no
// longer held, and the run is told why it stops: another program can claim the job anew meanwhile.
// Its end leaves the other program's lock file alone.
TEST_F(BatchClaims, AClaimWhoseLockFileWasRemovedIsNoLongerHeld) {
  const std::string lockFile = site.data + "/.JOB.ldb";
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    std::optional<testsupport::ClaimElsewhere> other;
    {
      const host::BatchClaim claim = host::BatchClaim::ofSite("JOB");
      ASSERT_TRUE(claim.stillHeld());
      EXPECT_EQ(claim.lost("running it"), "");
      ASSERT_TRUE(fs::remove(lockFile));
      if (replaced) std::ofstream(lockFile) << "";
      EXPECT_FALSE(claim.stillHeld());
      EXPECT_EQ(claim.lost("running it"),
                "The lock file " + lockFile +
                    ", which keeps other programs from running it meanwhile, was removed or replaced while "
                    "this run held it.");
      other.emplace([] { return host::BatchClaim::ofSite("JOB"); });  // takes it
    }
    EXPECT_TRUE(fs::exists(lockFile));
    EXPECT_FALSE(host::BatchClaim::ofSite("JOB").held());
    other->end();
    EXPECT_FALSE(fs::exists(lockFile));
  }
}

// A workbook whose name leaves no room for the lock file's ".ldb" (a name of 255 bytes): its claim
// has a shortened name beside it, the same in every program.
TEST_F(BatchClaims, AWorkbookWithALongNameIsClaimedBesideIt) {
  std::string name = "Entnahmen ";
  while (name.size() < 250) name += "\xC3\xA4";  // ä
  for (const std::string& file : {std::string(245, 'w') + ".xlsx", name + ".xlsx"}) {
    SCOPED_TRACE(file.size());
    const std::string folder = site.root + "/sheets" + std::to_string(file.size());
    fs::create_directories(folder);
    std::ofstream(folder + "/" + file) << "workbook";
    testsupport::ClaimElsewhere other([&] { return host::BatchClaim::ofFile(folder + "/" + file); });
    const host::BatchClaim second = host::BatchClaim::ofFile(folder + "/" + file);
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(second.holder().empty());
    int lockFiles = 0;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().ends_with(".ldb")) {
        ++lockFiles;
        EXPECT_LE(e.path().filename().string().size(), 255u);
      }
    EXPECT_EQ(lockFiles, 1);
    other.end();
  }
}

// A lock file that cannot be made, in a folder this account may not write, refuses the run with
// the true reason.
TEST_F(BatchClaims, ALockFileThatCannotBeMadeIsRefusedWithItsReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "another account is acted by root";
  constexpr uid_t kOther = 65534;
  const std::string shared = site.root + "/shared";
  fs::create_directories(shared);
  std::ofstream(shared + "/book.xlsx") << "workbook";
  fs::permissions(site.root, fs::perms::all);
  for (const std::string& folder : {shared, site.data})
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  struct Case {
    const char* what;
    std::function<host::BatchClaim()> take;
    std::string lockFile;
  } cases[] = {
      {"a workbook", [&] { return host::BatchClaim::ofFile(shared + "/book.xlsx"); },
       shared + "/.book.xlsx.ldb"},
      {"a job of the site", [] { return host::BatchClaim::ofSite("JOB"); }, site.data + "/.JOB.ldb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The refusal as this program, under the other account, gives it.
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) ::_exit(3);
      const std::string refusal = c.take().refusal("running it", "Nothing was done.");
      ::_exit(::write(answer[1], refusal.data(), refusal.size()) == static_cast<ssize_t>(refusal.size()) ? 0
                                                                                                         : 4);
    }
    ::close(answer[1]);
    std::string refusal;
    char buffer[512];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) refusal.append(buffer, n);
    ::close(answer[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(refusal,
              "This program cannot tell the other programs of the site that it is running it: the lock "
              "file " +
                  c.lockFile + " cannot be made (" + std::strerror(EACCES) + "). Nothing was done.");
    EXPECT_FALSE(fs::exists(c.lockFile));
  }
}

}  // namespace
