// Report boxes that wait for the data attempt to end. A routine that fails inside another one's
// open attempt writes its log line at once; its box waits until no attempt is open (nobody waits
// inside one) and is shown then: by the outermost routine when it ends, or by this call from a
// caller that ran its own transaction.
#pragma once

namespace host {

void showWaitingReports();

}  // namespace host
