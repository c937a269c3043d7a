#include "dao/vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "dao/errors.h"
#include "dao/newfiles.h"

namespace dao::detail {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs layer{};
std::uint64_t removed = 0;
// The link that the last open refused: its name, and why.
struct Refusal {
  std::string path;
  std::string reason;
};
std::optional<Refusal> refused;
// Whether the last failed open was of a file beside a data file that the folder did not make.
bool createRefused = false;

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

// SQLite makes a super-journal with its own default mode, 0644 less the umask. It is made here
// first, exclusively as SQLite asks, with 0666 less the umask as every file beside the data files
// is, and SQLite opens the file made.
int openSuperJournal(const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int made = createExclusive(name);
  if (made < 0) return SQLITE_CANTOPEN;
  ::close(made);
  const int rc = base->xOpen(base, name, file, flags & ~SQLITE_OPEN_EXCLUSIVE, outFlags);
  if (rc != SQLITE_OK) ::unlink(name);
  return rc;
}

// SQLite gives a journal the data file's mode, and as root its owner and group too. The journal
// of another account gets the data file's group here, where the account is a member of it: the
// other accounts of the group can then recover the file from it after a crash.
void giveDataFilesGroup(const char* journal) {
  const uid_t self = ::geteuid();
  if (self == 0) return;
  const char* data = sqlite3_filename_database(journal);
  struct stat file {
  }, made{};
  if (data == nullptr || ::stat(data, &file) != 0 || ::lstat(journal, &made) != 0 || !S_ISREG(made.st_mode) ||
      made.st_uid != self || made.st_gid == file.st_gid)
    return;
  if (::lchown(journal, static_cast<uid_t>(-1), file.st_gid) != 0) {
    // Not a member of the data file's group: the journal keeps this account's.
  }
}

// SQLite follows the links on the way to a data file as it makes the file's full name, and opens
// every file with O_NOFOLLOW at that name. So a data file's name is judged here, as SQLite is given
// it (the engine judged it before, this closes the moment since); a journal planted as a link
// beside a data file is never opened through it, whoever made it, and only its refusal is named
// after the open fails.
int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  if (name != nullptr) {
    if (std::optional<RefusedLink> link = refusedLink(name)) {
      refused = Refusal{link->path, refusalReason(*link)};
      return SQLITE_CANTOPEN;
    }
  }
  return base->xFullPathname(base, name, size, out);
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (name != nullptr && (flags & SQLITE_OPEN_SUPER_JOURNAL) && (flags & SQLITE_OPEN_CREATE))
    return openSuperJournal(name, file, flags, outFlags);
  const int rc = base->xOpen(base, name, file, flags, outFlags);
  if (rc == SQLITE_OK && name != nullptr && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)))
    giveDataFilesGroup(name);
  struct stat st {};
  if (rc != SQLITE_OK && name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) == 0 && ::lstat(name, &st) == 0 &&
      S_ISLNK(st.st_mode)) {
    const std::optional<RefusedLink> link = refusedLink(name);
    refused = Refusal{name, link ? refusalReason(*link)
                                 : "'" + std::string(name) +
                                       "' is a symbolic link; a journal beside a data file is never opened "
                                       "through a link, whoever made it."};
  } else if ((rc & 0xff) == SQLITE_CANTOPEN && name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) == 0 &&
             (flags & SQLITE_OPEN_CREATE) && errno == ENOENT) {
    // Not there and not made, in a folder that lets it be made (else SQLite says read-only): the
    // file system refused a new file (no inode left, a quota, an I/O error, a stale share).
    createRefused = true;
  }
  return rc;
}

}  // namespace

bool takeRefusedCreate() {
  return std::exchange(createRefused, false);
}

const char* vfsName() {
  static const char* const name = [] {
    base = sqlite3_vfs_find(nullptr);
    layer = *base;
    layer.zName = "tallimar";
    layer.xDelete = deleteFile;
    layer.xOpen = openFile;
    layer.xFullPathname = fullPathname;
    sqlite3_vfs_register(&layer, 0);
    return layer.zName;
  }();
  return name;
}

std::uint64_t superJournalsRemoved() {
  return removed;
}

std::optional<Error> takeRefusedLink() {
  std::optional<Refusal> link = std::exchange(refused, std::nullopt);
  struct stat st {};
  if (!link || ::lstat(link->path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  return refusedLinkError(link->path, link->reason);
}

}  // namespace dao::detail
