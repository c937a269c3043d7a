// The transaction history's shared state: the archive file the log window reads instead of the
// live log while the archive viewer has it open, and whether the log grid was re-sorted by the
// user since the window loaded.
#pragma once

#include <string>

namespace history {

struct HistoryState {
  std::string ArchivePath;     // "" for the live log; else the archive file's full path, upper case
  bool LogGridSorted = false;  // set by every double-click on the log grid
};

HistoryState& historyState();
// Back to the fresh-process state (tests).
void resetHistoryState();

}  // namespace history
