#include "dao/vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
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

// Every file is opened in a folder held by a descriptor since its name was judged: SQLite is given
// the name it knows the file by (journals and super-journals are named after it, and those names
// are written into journals for other processes), and the base file system the same name through
// "/proc/self/fd/N/", N the folder held for as long as the file is open.
struct Placed {
  std::shared_ptr<const vb::Held> folder;
  const char* mainName = nullptr;  // the main file's name as SQLite gave it, for its journal or WAL
  std::string opened;              // four zero bytes, the name through the held folder, two zero bytes
  const char* at() const { return opened.c_str() + 4; }
};

Placed placedIn(std::shared_ptr<const vb::Held> folder, const std::string& name) {
  const std::string leaf = name.substr(name.find_last_of('/') + 1);
  return {folder, nullptr, std::string(4, '\0') + folder->pathOf(leaf) + std::string(2, '\0')};
}

// The name the last full name was made for, with its folder held, for the open that follows it.
struct Pending {
  std::string name;
  std::shared_ptr<const vb::Held> folder;
} pending;

// The files open: the methods SQLite's file system gave each (its close is taken here, to let the
// folder go after it), where it was opened, and the main file's name as SQLite gave it.
struct OpenFile {
  const sqlite3_io_methods* methods;
  Placed placed;
  const char* mainName;
};
std::unordered_map<sqlite3_file*, OpenFile> openFiles;
std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> withClose;

// The folder of a name of SQLite's, held: the main file's for its journal and WAL, else the
// folder walked afresh. None where the folder is missing, and where a link on the way is not
// followed (`refusedNow` set, the refusal kept).
std::optional<Placed> place(const char* name, bool* refusedNow = nullptr) {
  for (const auto& [file, open] : openFiles)
    if (open.mainName != nullptr &&
        (sqlite3_filename_journal(open.mainName) == name || sqlite3_filename_wal(open.mainName) == name)) {
      Placed placed = placedIn(open.placed.folder, name);
      placed.mainName = open.mainName;
      return placed;
    }
  const std::string path = name;
  // A super-journal lies beside the main file it is named after.
  for (const auto& [file, open] : openFiles)
    if (open.mainName != nullptr && superJournal(name) &&
        path.starts_with(std::string(open.mainName) + "-mj"))
      return placedIn(open.placed.folder, name);
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  vb::LinkWalk walk = vb::walkLinks(slash == 0 ? "/" : path.substr(0, slash));
  if (walk.refused) {
    refused = Refusal{walk.refused->path, refusalReason(*walk.refused)};
    if (refusedNow != nullptr) *refusedNow = true;
    return std::nullopt;
  }
  struct stat st {};
  if (!walk.at || ::fstat(walk.at->fd(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return placedIn(walk.at, name);
}

int closeFile(sqlite3_file* file) {
  const auto it = openFiles.find(file);
  file->pMethods = it->second.methods;
  const int rc = file->pMethods->xClose(file);
  openFiles.erase(it);
  return rc;
}

// The file opened at `placed` kept open with it, its close taken.
void keep(sqlite3_file* file, Placed placed, const char* mainName) {
  if (file->pMethods == nullptr) return;
  std::unique_ptr<sqlite3_io_methods>& methods = withClose[file->pMethods];
  if (!methods) {
    methods = std::make_unique<sqlite3_io_methods>(*file->pMethods);
    methods->xClose = closeFile;
  }
  openFiles[file] = OpenFile{file->pMethods, std::move(placed), mainName};
  file->pMethods = methods.get();
}

// SQLite removes a super-journal with a sync of its folder at the commit point only; when it gives
// a commit up (a failed write or sync of the super-journal, or once it has played the journals
// back) it removes it without. So only the first kind of removal, when it happened, counts.
int deleteFile(sqlite3_vfs*, const char* name, int syncFolder) {
  bool refusedNow = false;
  const std::optional<Placed> placed = place(name, &refusedNow);
  if (!placed) return refusedNow ? SQLITE_IOERR_DELETE : SQLITE_IOERR_DELETE_NOENT;
  const char* at = placed->at();
  if (!superJournal(name) || !(syncFolder & 1)) return base->xDelete(base, at, syncFolder);
  const int rc = base->xDelete(base, at, syncFolder);
  int exists = 1;
  if (rc == SQLITE_OK || (base->xAccess(base, at, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists))
    ++removed;
  return rc;
}

int access(sqlite3_vfs*, const char* name, int flags, int* result) {
  bool refusedNow = false;
  const std::optional<Placed> placed = place(name, &refusedNow);
  if (!placed && !refusedNow) *result = 0;  // no folder, no file
  if (!placed) return refusedNow ? SQLITE_IOERR_ACCESS : SQLITE_OK;
  return base->xAccess(base, placed->at(), flags, result);
}

// SQLite makes a super-journal with its own default mode, 0644 less the umask. It is made here
// first, exclusively as SQLite asks, with 0666 less the umask as every file beside the data files
// is, and SQLite opens the file made.
int openSuperJournal(const Placed& placed, sqlite3_file* file, int flags, int* outFlags) {
  const int made = createExclusive(placed.at());
  if (made < 0) return SQLITE_CANTOPEN;
  ::close(made);
  const int rc = base->xOpen(base, placed.at(), file, flags & ~SQLITE_OPEN_EXCLUSIVE, outFlags);
  if (rc != SQLITE_OK) ::unlink(placed.at());
  return rc;
}

// SQLite gives a journal the data file's mode, and as root its owner and group too. The journal
// of another account gets the data file's group here, where the account is a member of it: the
// other accounts of the group can then recover the file from it after a crash.
void giveDataFilesGroup(const Placed& journalAt) {
  const uid_t self = ::geteuid();
  if (self == 0 || journalAt.mainName == nullptr) return;
  const std::string dataAt = placedIn(journalAt.folder, journalAt.mainName).at();
  const char* data = dataAt.c_str();
  const char* journal = journalAt.at();
  struct stat file {
  }, made{};
  if (::stat(data, &file) != 0 || ::lstat(journal, &made) != 0 || !S_ISREG(made.st_mode) ||
      made.st_uid != self || made.st_gid == file.st_gid)
    return;
  if (::lchown(journal, static_cast<uid_t>(-1), file.st_gid) != 0) {
    // Not a member of the data file's group: the journal keeps this account's.
  }
}

// A data file's name is judged as SQLite is given it, by a walk that holds the folder it reaches
// (the engine judged it before; this closes the moment since), and the open that follows is made
// in that folder. The full name is the path reached, each link followed replaced by what it names.
// A journal planted as a link beside a data file is never opened through it, whoever made it, and
// only its refusal is named after the open fails.
int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  pending = {};
  vb::LinkWalk walk = vb::walkLinks(name);
  if (walk.refused) {
    refused = Refusal{walk.refused->path, refusalReason(*walk.refused)};
    return SQLITE_CANTOPEN;
  }
  if (walk.reached.empty() || walk.reached.size() >= static_cast<size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, walk.reached.c_str(), walk.reached.size() + 1);
  if (walk.folder) pending = {walk.reached, std::move(walk.folder)};
  return SQLITE_OK;
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (name == nullptr) return base->xOpen(base, name, file, flags, outFlags);
  std::optional<Placed> placed;
  if ((flags & SQLITE_OPEN_MAIN_DB) && pending.folder && pending.name == name)
    placed = placedIn(std::exchange(pending, {}).folder, name);
  else
    placed = place(name);
  if (!placed) return SQLITE_CANTOPEN;
  flags &= ~SQLITE_OPEN_URI;
  const int rc = (flags & SQLITE_OPEN_SUPER_JOURNAL) && (flags & SQLITE_OPEN_CREATE)
                     ? openSuperJournal(*placed, file, flags, outFlags)
                     : base->xOpen(base, placed->at(), file, flags, outFlags);
  if (rc == SQLITE_OK) {
    if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) giveDataFilesGroup(*placed);
    keep(file, std::move(*placed), (flags & SQLITE_OPEN_MAIN_DB) ? name : nullptr);
    return rc;
  }
  struct stat st {};
  if ((flags & SQLITE_OPEN_MAIN_DB) == 0 && ::lstat(placed->at(), &st) == 0 && S_ISLNK(st.st_mode)) {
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
    layer.xAccess = access;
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
