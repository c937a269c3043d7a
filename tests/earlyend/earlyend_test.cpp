// A test executable that ends the process with status 0 in the middle of its run, as the
// program's end does (std::_Exit) when a test reaches it without a hook of its own. CTest must
// count that run failed: the test `earlyend` passes only on the runner's words for it.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(EarlyEnd, EndsTheProcessWithStatusZero) {
  std::_Exit(0);
}

TEST(EarlyEnd, NeverRuns) {
  SUCCEED();
}

}  // namespace
