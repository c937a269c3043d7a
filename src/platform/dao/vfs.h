// The file system under the engine's connections: SQLite's own, with the removals of
// super-journals at the commit point counted. A commit over several files takes effect when its
// super-journal is removed there; an error that SQLite reports after that (a failed sync of the
// folder) leaves the commit in place, and the count tells the engine so. A super-journal that
// SQLite removes when it gives a commit up does not count. A data file behind a link that is not
// followed (paths.h) is never opened, nor a file beside one (a journal) that is a link: the
// engine's error names the link. Every file is opened in the folder its name was judged to reach,
// held by a descriptor while the file is open (so a folder renamed on the way meanwhile changes
// nothing); SQLite knows each file by its path. Super-journals are made with 0666 less the umask,
// as every file beside the data files; a journal or WAL takes the data file's mode (SQLite's own
// rule) and group (where the account may give it).
#pragma once

#include <cstdint>
#include <optional>

#include "dao/paths.h"

namespace dao::detail {

// The name it is registered under (on the first call), for sqlite3_open_v2.
const char* vfsName();
// How many super-journals the connections of this process have removed at a commit point.
std::uint64_t superJournalsRemoved();
// 3051 naming the link that the last refused open would have gone through, and why, taken by the
// error that follows; none when it is no longer a link.
std::optional<Error> takeRefusedLink();
// Whether the last open that failed was of a journal that its folder would not make (no inode
// left, a quota, an I/O error): the error that follows is a full disk's. Taken once.
bool takeRefusedCreate();

}  // namespace dao::detail
