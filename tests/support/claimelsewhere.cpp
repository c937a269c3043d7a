/*
 * Forks a child that takes the claim, reports the outcome through one pipe and then blocks on a
 * second. Ending it means writing to that second pipe or killing the child, then reaping it.
 */
#include "support/claimelsewhere.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

ClaimElsewhere::ClaimElsewhere(const std::function<host::BatchClaim()>& take) {
  int ready[2], release[2];
  EXPECT_EQ(::pipe(ready), 0);
  EXPECT_EQ(::pipe(release), 0);
  pid_ = ::fork();
  if (pid_ == 0) {
    char c = 0;
    {
      // The inner block destroys the claim before _Exit, which runs no destructors.
      const host::BatchClaim claim = take();
      c = claim.held() ? 'y' : 'n';
      if (::write(ready[1], &c, 1) != 1) std::_Exit(1);
      if (::read(release[0], &c, 1) < 0) std::_Exit(1);
    }
    std::_Exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char c = 0;
  EXPECT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y') << "the other program could not take the claim";
  ::close(ready[0]);
}

ClaimElsewhere::~ClaimElsewhere() {
  if (pid_ > 0) end(true);
}

void ClaimElsewhere::end(bool killed) {
  if (pid_ <= 0) return;
  if (killed)
    ::kill(pid_, SIGKILL);
  else
    EXPECT_EQ(::write(release_, "x", 1), 1);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ::close(release_);
  // Makes a second end(), or the destructor after it, do nothing.
  pid_ = -1;
}

}  // namespace testsupport
