// Nobody waits inside an open data attempt (a workspace transaction of the dao layer): it holds
// its files' locks, so another process's writes fail meanwhile, and whatever runs during the wait
// would be undone with the attempt. A box, an input box, a modal window, a pop-up menu, a common
// dialog or DoEvents reached while one is open is a fault of its caller: the layer hands it to
// the handler set here (the tests fail the running test); without one it is written to standard
// error, and a debug build stops there.
#pragma once

#include <functional>
#include <string>

namespace ui {

using WaitInAttemptHandler = std::function<void(const std::string& what)>;
void setWaitInAttemptHandler(WaitInAttemptHandler handler);
// Used by the layer before it waits: true (and reported) when a data attempt is open.
bool reportWaitInAttempt(const std::string& what);

// A long run that keeps its window alive while its attempt stays open (an import's batch):
// while one lives, DoEvents inside the attempt is allowed. What runs in such a yield must not
// join the attempt: served host requests wait until it is closed.
class YieldingRun {
 public:
  YieldingRun();
  ~YieldingRun();
  YieldingRun(const YieldingRun&) = delete;
  YieldingRun& operator=(const YieldingRun&) = delete;
};

}  // namespace ui
