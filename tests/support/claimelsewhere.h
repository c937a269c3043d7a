// Another program of the site holding a batch claim: a process of its own that takes the claim
// and holds it until its run is ended (the claim given up) or it is killed.
//
// Usage:
//   testsupport::ClaimElsewhere other([] { return host::BatchClaim::ofSite("ARCHIVE"); });
//   ...                     // this program's start is refused
//   other.end(/*killed=*/true);
#pragma once

#include <sys/types.h>

#include <functional>

#include "host/batchclaim.h"

namespace testsupport {

class ClaimElsewhere {
 public:
  // Returns once the other program holds the claim (a test failure when it could not take it).
  explicit ClaimElsewhere(const std::function<host::BatchClaim()>& take);
  ~ClaimElsewhere();
  ClaimElsewhere(const ClaimElsewhere&) = delete;
  ClaimElsewhere& operator=(const ClaimElsewhere&) = delete;
  // Ends its run, giving the claim up, or kills it; waits for its end.
  void end(bool killed = false);

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

}  // namespace testsupport
