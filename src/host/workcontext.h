// The values the program works under, kept apart for each piece of work. The desk (the main window
// and the windows it opens) works under the store-keeper's; a host request under its own: the
// user, level and date order it brings and the values of its site, read from that site's files
// (its folders, the option flags and what LoadOptions and LoadSettings derive from them and from
// the settings rows, the log's retention). Each piece of work has a context holding its own copy
// of these values; the program-wide values (ctx(), options(), settings() and the parts other areas
// add) are always the copy of the context entered last, and entering another context puts them
// away in the one left. A window keeps the context it was shown in and runs its handlers in it
// (ui/carrying.h), so a window a request leaves open goes on reading the request's site; it belongs
// to that work while it is open, and other work gets a window of its own. A window working for
// another site than the desk's names that site in its caption.
//
// What the program keeps about one site's files for later (what the log writer purged, the
// reorder requests sent) is not a value of the work but of the site: it is kept per site, found by
// siteKey().
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace host {

class WorkContext;
using WorkContextPtr = std::shared_ptr<WorkContext>;

// The desk's context: the one the program starts in, and the one the host's own settings (R_PATH,
// R_USER, R_FLAG) and start requests go to.
WorkContextPtr deskContext();
// The context whose values are the program's now.
WorkContextPtr activeContext();
// A new context. When it is first entered it takes the values then current; from then on it keeps
// what its work makes of them.
WorkContextPtr newContext();

// Makes `context` the active one for its lifetime; then the one active before is again.
class ContextScope {
 public:
  explicit ContextScope(WorkContextPtr context);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  WorkContextPtr before_;
};

// Makes a program-wide value a part of every context: `take` copies it out, `put` sets it. A
// context that has not kept the part yet (one older than the part) gets the value the part had when
// it was added. With a `fresh` value, a new context starts with that value instead of the one
// current when it is first entered: a value that only a window of one piece of work sets for
// itself (the archive its log window reads) is never another work's.
void addContextPart(std::function<std::any()> take, std::function<void(std::any)> put, std::any fresh = {});
template <class T>
void addContextPart(T& value) {
  addContextPart([&value] { return std::any(value); },
                 [&value](std::any kept) { value = std::any_cast<T>(std::move(kept)); });
}
template <class T>
void addContextPart(T& value, T fresh) {
  addContextPart([&value] { return std::any(value); },
                 [&value](std::any kept) { value = std::any_cast<T>(std::move(kept)); },
                 std::any(std::move(fresh)));
}

// The data folder of the work now, as the key of what is kept per site: the folder as found on
// disk (where it cannot be, upper case), trimmed, without a trailing separator.
std::string siteKey();

// The work of `context` leaves `window` open for whoever asked for it when it ends (a view a host
// request shows). Once that work has ended, the next work that leaves the same window open takes
// over the windows it left open: the one window is refilled, never another stacked over it. The
// desk's windows are never taken, nor does the desk take another's.
void leavesOpen(const WorkContextPtr& context, const std::string& window);
// The work of `context` is over: what keeps it now is the windows it left open.
void workEnded(const WorkContextPtr& context);

// Windows carry the context they are shown in (called once, when the host context is first used).
void carryContexts();

// Back to a fresh process: the desk's context, new, is the active one; every other is forgotten and
// entering it does nothing (tests).
void resetContexts();

}  // namespace host
