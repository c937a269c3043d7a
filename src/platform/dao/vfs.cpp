#include "dao/vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace dao::detail {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs layer{};
std::uint64_t removed = 0;
std::optional<ForeignLink> refused;

// SQLite names a super-journal after the main file: "-mj", six hex digits, "9", two more.
bool superJournal(const char* name) {
  const std::size_t n = name ? std::strlen(name) : 0;
  return n > 12 && std::strncmp(name + n - 12, "-mj", 3) == 0 && name[n - 3] == '9';
}

// SQLite removes a super-journal with a sync of its folder at the commit point only; when it gives
// a commit up (a failed write or sync of the super-journal, or once it has played the journals
// back) it removes it without. So only the first kind of removal, when it happened, counts.
int deleteFile(sqlite3_vfs*, const char* name, int syncFolder) {
  if (!superJournal(name) || !(syncFolder & 1)) return base->xDelete(base, name, syncFolder);
  const int rc = base->xDelete(base, name, syncFolder);
  int exists = 1;
  if (rc == SQLITE_OK || (base->xAccess(base, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists))
    ++removed;
  return rc;
}

// The data files are checked before they are attached; the journals beside them are made and
// opened by SQLite, through a link planted at their name unless it is refused here.
int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (name != nullptr) {
    if (std::optional<ForeignLink> link = foreignLink(name)) {
      refused = std::move(link);
      file->pMethods = nullptr;
      return SQLITE_CANTOPEN;
    }
  }
  return base->xOpen(base, name, file, flags, outFlags);
}

}  // namespace

const char* vfsName() {
  static const char* const name = [] {
    base = sqlite3_vfs_find(nullptr);
    layer = *base;
    layer.zName = "tallimar";
    layer.xDelete = deleteFile;
    layer.xOpen = openFile;
    sqlite3_vfs_register(&layer, 0);
    return layer.zName;
  }();
  return name;
}

std::uint64_t superJournalsRemoved() {
  return removed;
}

std::optional<ForeignLink> takeRefusedLink() {
  std::optional<ForeignLink> link = std::exchange(refused, std::nullopt);
  if (link && !foreignLink(link->path)) return std::nullopt;
  return link;
}

}  // namespace dao::detail
