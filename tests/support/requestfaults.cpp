/*
 * Turns each injected fault into a pass or fail verdict on one request: the first callback runs
 * the request under the fault, the second compares its answer with the stored rows and the new log
 * lines. The two share the answer and the log length through captured locals.
 */
#include "support/requestfaults.h"

#include <gtest/gtest.h>

#include "support/iofaults.h"
#include "support/storedfiles.h"

namespace testsupport {

int eachFaultOfRequest(const RequestFaults& r) {
  bool answer = false;
  std::size_t logged = 0;
  int refused = 0;
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        // Measured before arming, so that no file operation made by reading the log can use up the
        // fault.
        logged = r.log().size();
        iofaults::arm(fault);
        answer = r.request();
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        const std::vector<std::string> log = r.log();
        // Only lines added by this request count; the min keeps the range valid if the log has
        // become shorter.
        const std::vector<std::string> lines(log.begin() + static_cast<long>(std::min(logged, log.size())),
                                             log.end());
        if (answer) {
          // Stored whole; an error after the commit point is kept as a warning.
          EXPECT_EQ(testsupport::changedRows(r.done, r.stored()), "");
          for (const std::string& line : lines) EXPECT_EQ(line.rfind("WARNING: ", 0), 0u) << line;
        } else {
          ++refused;
          EXPECT_EQ(testsupport::changedRows(r.before, r.stored()), "");
          EXPECT_EQ(lines.size(), 1u);
          if (!lines.empty()) EXPECT_EQ(lines[0].rfind(r.error, 0), 0u) << lines[0];
          // Sent again, it is stored once.
          EXPECT_TRUE(r.request());
          EXPECT_EQ(testsupport::changedRows(r.done, r.stored()), "");
        }
        // Either branch can leave the rows stored, so the files go back before the next fault.
        r.restore();
      });
  return refused;
}

}  // namespace testsupport
