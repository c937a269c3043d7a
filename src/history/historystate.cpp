#include "history/historystate.h"

namespace history {

namespace {
HistoryState state;
}

HistoryState& historyState() {
  return state;
}

void resetHistoryState() {
  state = HistoryState{};
}

}  // namespace history
