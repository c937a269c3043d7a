#include "history/historystate.h"

#include "host/workcontext.h"

namespace history {

namespace {
HistoryState state;
}

// The archive the log window reads and the order of its grid belong to the work whose log window
// it is: a host request's log window reads its own site's live log, in the log's order, while the
// store-keeper's shows an archive.
HistoryState& historyState() {
  static const bool parted = [] {
    host::addContextPart(state.ArchivePath, std::string());
    host::addContextPart(state.LogGridSorted, false);
    return true;
  }();
  (void)parted;
  return state;
}

void resetHistoryState() {
  state = HistoryState{};
}

}  // namespace history
