// Claims of batch jobs between programs: while one program holds a claim, a second start is
// refused and told who holds it; the claim ends with its run however the run ends (finished or
// killed); a workbook is claimed as the file it is, by whatever name; the lock file is made beside
// what it claims, never through a link.
#include "host/batchclaim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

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

}  // namespace
