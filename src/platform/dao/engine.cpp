#include "dao/engine.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "dao/dao.h"
#include "dao/errors.h"
#include "dao/newfiles.h"
#include "dao/schema.h"
#include "dao/vfs.h"
#include "vb/links.h"
#include "vb/strings.h"

namespace dao::detail {

namespace {
constexpr size_t kCacheSize = 256;

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const std::string& hostName() {
  static const std::string name = [] {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) return std::string("localhost");
    std::string out = buf;
    for (char& c : out)
      if (c == '/') c = '_';
    return out;
  }();
  return name;
}

std::string scratchName(long pid) {
  return ".tallimar-" + hostName() + "-" + std::to_string(pid) + ".main";
}

// Whether `name` is a super-journal that SQLite made beside the scratch file `scratch`: the
// scratch file's name, "-mj", six hex digits, "9" and two more.
bool superJournalOf(const std::string& name, const std::string& scratch) {
  if (name.size() != scratch.size() + 12 || name.compare(0, scratch.size(), scratch) != 0) return false;
  const std::string tail = name.substr(scratch.size());
  if (tail.compare(0, 3, "-mj") != 0 || tail[9] != '9') return false;
  return std::all_of(tail.begin() + 3, tail.end(), [](char c) { return std::isxdigit(c) != 0; });
}

// Whether a super-journal no journal may still need: it lists the journals of its commit (names
// ended by a zero byte), and SQLite plays a journal back only while the super-journal it names
// exists. One that cannot be read, or that lists a journal still present (or one that cannot be
// looked at), is kept; SQLite removes it itself once that journal has been played back.
bool superJournalSpent(const std::string& path) {
  vb::HeldPlace place;
  const std::string held = heldName(path, place);
  if (held.empty()) return false;
  const int fd = ::open(held.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  std::string names;
  char buf[4096];
  bool read = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || names.size() > (1u << 20)) read = false;
    if (n <= 0 || !read) break;
    names.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!read) return false;
  for (std::size_t start = 0; start < names.size();) {
    std::size_t end = names.find('\0', start);
    if (end == std::string::npos) end = names.size();
    if (end > start) {
      // Looked for in its folder as judged: a journal whose folder is missing, refused or swapped
      // away meanwhile may still be there to play back.
      vb::HeldPlace journalPlace;
      const std::string journal = heldName(names.substr(start, end - start), journalPlace);
      struct stat st {};
      if (journal.empty() || ::lstat(journal.c_str(), &st) == 0 || errno != ENOENT) return false;
    }
    start = end + 1;
  }
  return true;
}

// Removes what processes of this host left in `folder`: the scratch files of ended processes
// (only files of exactly that name; never a journal beside one, which SQLite may still need after
// a crash), and the super-journals of their commits, and of this process's own earlier ones (it is
// between commits here), that no journal needs any more. A live process's are never touched: it
// may be writing one.
void removeDeadScratch(const std::string& folder) {
  const std::string prefix = ".tallimar-" + hostName() + "-";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0) continue;
    const bool own = pid == ::getpid();
    const bool ended = !own && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if (name == scratchName(pid)) {
      if (ended) removeFile(e.path().string());
    } else if ((own || ended) && superJournalOf(name, scratchName(pid)) &&
               superJournalSpent(e.path().string())) {
      removeFile(e.path().string());
    }
  }
}

// Waits up to `ms` for the lock; false when another process keeps it.
bool waitForLock(int fd, int operation, int ms) {
  for (int waited = 0;; waited += 2) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (waited >= ms) return false;
    ::usleep(2000);
  }
}

// Whether the locked file is still the one at `lock` (its last user may have removed it).
bool stillThere(int fd, const std::string& lock) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(lock.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// The lock file at `lock` opened, made when missing (0666 less the umask); never through a link
// planted at its name (one found there is removed) and never anything but a plain file. Read-only
// where it cannot be written, unless `writable`. -1 when there is none and none can be made (a
// folder that cannot be written).
int openLockFile(const std::string& lock, bool writable) {
  for (int tries = 0; tries < 100; ++tries) {
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(lock.c_str(), O_RDWR | flags);
    if (fd < 0 && errno == ENOENT) {
      fd = createExclusive(lock);
      if (fd < 0 && errno == EEXIST) continue;  // made by another process meanwhile
      if (fd < 0) return -1;                    // none there, and why none can be made (errno)
    }
    if (fd < 0 && errno == ELOOP) {
      if (!removeLeftover(lock)) return -1;
      continue;
    }
    if (fd < 0 && errno != ENOENT && !writable) fd = ::open(lock.c_str(), O_RDONLY | flags);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  return -1;
}

// The lock file of `path` opened and locked; -1 when there is none and none can be made (a
// folder that cannot be written: the file can still be read). Throws 3045 while another process
// keeps a lock that excludes this one for longer than `waitMs`.
int lockFile(const std::string& path, int operation, int waitMs, const char* source) {
  vb::HeldPlace place;
  const std::string lock = heldName(lockPath(path), place);
  if (lock.empty()) return -1;
  for (;;) {
    const int fd = openLockFile(lock, false);
    if (fd < 0) return -1;
    if (!waitForLock(fd, operation, waitMs)) {
      ::close(fd);
      throw jetError(3045, source, path);
    }
    if (stillThere(fd, lock)) return fd;
    ::close(fd);
  }
}

// `fd` locked exclusively without waiting; false, `fd` closed and flock's errno kept, while another
// holds it.
bool lockNow(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  const int error = errno;
  ::close(fd);
  errno = error;
  return false;
}

}  // namespace

std::string lockPath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  // Within the file system's limit on a name, for a data file whose name takes all of it.
  return folder + vb::fileNameWithin(".", name, ".ldb");
}

int lockExclusive(const std::string& path, const char* source) {
  const int fd = lockExclusiveIfAny(path, source);
  if (fd < 0) throw jetError(3051, source, path);
  return fd;
}

int lockExclusiveIfAny(const std::string& path, const char* source) {
  return lockFile(path, LOCK_EX, 0, source);
}

void unlock(int fd, const std::string& path) {
  releaseLockFile(fd, lockPath(path));
}

int takeLockFile(const std::string& named) {
  vb::HeldPlace place;
  const std::string lock = heldName(named, place);
  if (lock.empty()) return -1;
  for (;;) {
    int fd = openLockFile(lock, true);
    // One that a program of another account left behind, which this account may not write: taken
    // read-only, it is free when no one holds it; it is then removed and one of this program's own
    // made in its place (the folder may be written), so that the holder's note can be written.
    if (fd < 0 && errno == EACCES) {
      fd = openLockFile(lock, false);
      if (fd < 0) return -1;
      if (!lockNow(fd)) return -1;
      if (!stillThere(fd, lock)) {  // removed by its last user meanwhile
        ::close(fd);
        continue;
      }
      const bool removed = ::unlink(lock.c_str()) == 0;
      const int error = errno;
      ::close(fd);
      if (!removed) {
        errno = error;
        return -1;
      }
      continue;
    }
    if (fd < 0) return -1;
    if (!lockNow(fd)) return -1;
    if (stillThere(fd, lock)) return fd;
    ::close(fd);  // removed by its last user meanwhile: a new one is made
  }
}

void releaseLockFile(int fd, const std::string& named) {
  if (fd < 0) return;
  vb::HeldPlace place;
  const std::string lock = heldName(named, place);
  // The last user removes the lock file; one that locked it meanwhile finds it gone and makes
  // a new one.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillThere(fd, lock)) ::unlink(lock.c_str());
  ::close(fd);
}

FileEntry::~FileEntry() {
  unlock(lockFd, path);
}

Engine& Engine::instance() {
  // Never destroyed: Database objects held in static storage elsewhere may close after
  // everything else has gone. Only the scratch file is removed at exit.
  static Engine* engine = [] {
    std::atexit([] {
      if (!instance().mainPath_.empty()) removeFile(instance().mainPath_);
    });
    return new Engine;
  }();
  return *engine;
}

sqlite3* Engine::db() {
  if (!db_) open({});
  return db_;
}

// A connection set up as the layer needs it: Jet's functions and collation, a busy wait. One
// thread uses it: no SQLite mutexes.
sqlite3* openConnection(const std::string& path, int busyWaitMs, bool create) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db,
                           SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX,
                           vfsName());
  if (rc != SQLITE_OK) {
    Error e = sqliteError(db, rc, kSrcDBEngine);
    sqlite3_close_v2(db);
    throw e;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyWaitMs);
  jetsql::registerFunctions(db);
  registerDateText(db);
  return db;
}

bool rollbackJournal(const std::string& mode) {
  return mode == "delete" || mode == "truncate" || mode == "persist";
}

bool toRollbackJournal(const std::string& path, int busyWaitMs) {
  sqlite3* db = nullptr;
  try {
    db = openConnection(path, busyWaitMs, false);
  } catch (const Error&) {
    return false;
  }
  // SQLite takes a file out of WAL mode only while no other connection has it open in WAL mode:
  // it checkpoints the whole WAL into the file, removes it and marks the header for a rollback
  // journal. Anything else leaves the mode as it was.
  bool done = false;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    done = rollbackJournal(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  sqlite3_close_v2(db);
  return done;
}

void Engine::open(const std::string& folder) {
  std::error_code ec;
  std::string temp = std::filesystem::temp_directory_path(ec).string();
  if (ec) temp = "/tmp";
  std::string dir = folder;
  if (dir.empty() || !isFolder(dir) || ::access(dir.c_str(), W_OK | X_OK) != 0) dir = temp;
  bool misplaced = false;
  std::string path;
  for (;;) {
    removeDeadScratch(dir);
    path = (std::filesystem::path(dir) / scratchName(::getpid())).string();
    removeFile(path);
    // Made here, as every file beside the data files is, with 0666 less the umask (SQLite would
    // make it 0644 less the umask), in the folder judged.
    const int made = createExclusive(path);
    if (made >= 0) ::close(made);
    if (made >= 0 || errno == EEXIST) break;  // one left in place is opened as it is
    // The folder takes no new file (no inode left, a quota, an I/O error, a stale share): the
    // scratch file goes to the temp folder, as for a folder that cannot be written, and no
    // commit over several files is made until it can be placed in its folder. Where no folder
    // takes it, every use fails as on a full disk.
    if (dir == temp) throw jetError(3043, kSrcDBEngine);
    dir = temp;
    misplaced = true;
  }
  sqlite3* db = openConnection(path, busyWaitMs);
  try {
    // The scratch file is the main file of every commit over several files: SQLite writes their
    // super-journal beside it. Normal locking applies to every file attached later too.
    execSql(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA locking_mode = NORMAL",
            kSrcDBEngine);
  } catch (...) {
    sqlite3_close_v2(db);
    removeFile(path);
    throw;
  }
  db_ = db;
  mainPath_ = path;
  // Placed for no file yet: moved to the first file's folder.
  provisional_ = folder.empty();
  misplaced_ = misplaced;
  mainFolder_ = folder.empty() ? dir : folder;
}

bool Engine::idle() const {
  if (!db_) return true;
  if (Savepoint::open() > 0 || (depth_ == 0 && !sqlite3_get_autocommit(db_))) return false;
  if (sqlite3_txn_state(db_, nullptr) != SQLITE_TXN_NONE) return false;
  // Every statement of the connection is one the cache alone holds.
  int statements = 0, free = 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) ++statements;
  for (const auto& [key, e] : cache_)
    if (e.prepared && !e.prepared->busy) ++free;
  return statements == free;
}

void Engine::placeMain(const std::string& folder, bool again) {
  if (!db_) {
    open(folder);
    return;
  }
  if (folder == mainFolder_ && !(again && misplaced_)) return;
  // A transaction that SQLite has ended is not begun again on another connection.
  if (depth_ > 0 && sqlite3_get_autocommit(db_)) return;
  if (!provisional_ && !misplaced_ && folder != writeFolder_ && isFolder(mainFolder_)) return;
  if (!idle() || !isFolder(folder)) return;
  if (::access(folder.c_str(), W_OK | X_OK) != 0 && isFolder(mainFolder_)) return;
  // Everything is attached again when used; the open transaction and its savepoints, which
  // hold nothing yet, are started again on the new connection.
  cache_.clear();
  lru_.clear();
  lastEntry_ = nullptr;
  ++cacheGeneration_;
  for (auto& f : files_) {
    f->attached = false;
    f->dataVersion = -1;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  removeFile(mainPath_);
  mainPath_.clear();
  misplaced_ = false;
  // Where no connection can be opened, the open transaction is gone: its writes and its commit
  // fail (needOpenTransaction), and the next use opens a connection afresh.
  open(folder);
  for (int i = 0; i < depth_; ++i) execSql(db_, i == 0 ? "BEGIN" : "SAVEPOINT dao_trans", kSrcWorkspace);
}

void Engine::setBusyWait(int milliseconds) {
  busyWaitMs = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
  if (reader_) sqlite3_busy_timeout(reader_, milliseconds);
}

std::int64_t Engine::setCacheSize(FileEntry& file, std::int64_t size, bool& onReader) {
  sqlite3* conn = use(file, Access::Read);
  onReader = conn != db_;
  const std::string pragma = "PRAGMA " + quoteId(file.alias) + ".cache_size";
  Stmt get = native(conn, pragma);
  get.step(kSrcWorkspace);
  const std::int64_t previous = get.columnInt(0);
  get = Stmt();
  Stmt set = native(conn, pragma + " = " + std::to_string(size));
  set.step(kSrcWorkspace);
  return previous;
}

void Engine::restoreCacheSize(const std::string& alias, bool onReader, std::int64_t size) noexcept {
  const FileEntry* f = byAlias(alias);
  if (!f || !(onReader ? f->onReader : f->attached)) return;
  try {
    Stmt set = native(onReader ? reader_ : db_,
                      "PRAGMA " + quoteId(alias) + ".cache_size = " + std::to_string(size));
    set.step(kSrcWorkspace);
  } catch (...) {
    // The cache stays as large until the file is detached.
  }
}

sqlite3* Engine::reader() {
  if (!reader_) reader_ = openConnection(":memory:", busyWaitMs);
  return reader_;
}

void Engine::checkVersion(FileEntry& f) {
  // Another process may change a file's tables or saved queries; looking at most four times a
  // second keeps reopening a file cheap.
  if (!f.attached) return;
  const auto now = std::chrono::steady_clock::now();
  if (f.dataVersion != -1 && now - f.checked < std::chrono::milliseconds(250)) return;
  f.checked = now;
  Stmt s = native("PRAGMA " + quoteId(f.alias) + ".data_version");
  s.step();
  const std::int64_t v = s.columnInt(0);
  if (f.dataVersion != v) {
    if (f.dataVersion != -1) schemaChanged();  // another process wrote to the file
    f.dataVersion = v;
  }
}

bool Engine::makeRoom(bool onReader) {
  sqlite3* conn = onReader ? reader() : db();
  int used = 0;
  FileEntry* victim = nullptr;
  for (auto& f : files_) {
    if (!(onReader ? f->onReader : f->attached)) continue;
    ++used;
    // Not a file of the running operation, nor of the open transaction or a running statement.
    if (f->lastUse >= opClock_ || sqlite3_txn_state(conn, f->alias.c_str()) != SQLITE_TXN_NONE) continue;
    if (!victim || f->lastUse < victim->lastUse) victim = f.get();
  }
  if (used < sqlite3_limit(conn, SQLITE_LIMIT_ATTACHED, -1)) return true;
  if (!victim) return false;
  detachFrom(*victim, onReader);
  return true;
}

void Engine::attachOnly(FileEntry& f, bool onReader) {
  sqlite3* conn = onReader ? reader() : db();
  Stmt s(prepare(conn, "ATTACH ? AS " + quoteId(f.alias), false));
  s.bindText(1, f.path);
  s.step(kSrcWorkspace);
  (onReader ? f.onReader : f.attached) = true;
}

void Engine::attachTo(FileEntry& f, bool onReader) {
  attachOnly(f, onReader);
  // The reader connection only reads.
  if (!onReader) setCommitConditions(f);
}

// Every file is checked as it is attached, whatever made it (a restore, a copy, another program):
// a file in WAL mode is taken out of it here where nothing else holds it so, or later
// (checkJournal), and refused for writing where that cannot be done; reading it needs nothing. Synchronous
// and locking mode belong to the connection, not to the file: an attached file starts with full syncs and the
// main file's normal locking, which nothing here changes; they are set where a build of SQLite starts
// otherwise (synchronous only outside a transaction: the commit refuses a file whose syncs are off).
void Engine::setCommitConditions(FileEntry& f) {
  if (journalMode(f) == "wal") {
    try {
      leaveWal(f);
    } catch (const Error&) {
      // It stays in WAL mode; its first write tries again, or is refused.
    }
  }
  const std::string a = quoteId(f.alias);
  if (const std::string mode = journalMode(f); mode != "wal" && !rollbackJournal(mode))
    execSql(db_, "PRAGMA " + a + ".journal_mode = DELETE", kSrcWorkspace);
  if (pragmaText(f, "locking_mode") != "normal")
    execSql(db_, "PRAGMA " + a + ".locking_mode = NORMAL", kSrcWorkspace);
  if (pragmaText(f, "synchronous") != "2" && sqlite3_get_autocommit(db_))
    execSql(db_, "PRAGMA " + a + ".synchronous = FULL", kSrcWorkspace);
}

std::string Engine::pragmaText(FileEntry& f, const char* pragma) {
  Stmt s = native("PRAGMA " + quoteId(f.alias) + "." + pragma);
  return s.step(kSrcWorkspace) ? s.columnText(0) : std::string();
}

std::string Engine::journalMode(FileEntry& f) {
  return pragmaText(f, "journal_mode");
}

bool Engine::walHeader(FileEntry& f) {
  // Read through SQLite's own handle: closing another descriptor of the file would drop the
  // process's locks on it. Bytes 18 and 19 are 2 for WAL mode, 1 for a rollback journal.
  sqlite3_file* handle = nullptr;
  if (sqlite3_file_control(db_, f.alias.c_str(), SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK ||
      !handle || !handle->pMethods)
    return false;
  unsigned char versions[2] = {};
  return handle->pMethods->xRead(handle, versions, 2, 18) == SQLITE_OK &&
         (versions[0] == 2 || versions[1] == 2);
}

bool Engine::leaveWal(FileEntry& f) {
  // A connection holds a file in WAL mode open for as long as it has it attached, this
  // process's own too.
  try {
    detachFrom(f, true);
    detachFrom(f, false);
  } catch (const Error&) {
    return false;  // a running statement of this process still reads it
  }
  const bool done = toRollbackJournal(f.path, busyWaitMs);
  attachOnly(f, false);
  schemaChanged();  // the other program may have changed its tables
  return done;
}

void Engine::requireRollbackJournal(FileEntry& f) {
  checkJournal(f, Access::Write);
}

// A file's pager takes WAL mode over from the header whenever it begins to read the file: a file
// that another program put in WAL mode since it was attached is taken out of it at a transaction's
// first use of the file, before the transaction holds it (a transaction that reads it first would
// otherwise hold it in WAL mode), and before each write outside transactions. Where it cannot be
// done, reading goes on in WAL mode and a write is refused (at the commit, for a file the
// transaction read first).
void Engine::checkJournal(FileEntry& f, Access access) {
  if (!f.attached) return;
  if (depth_ > 0 ? f.journalChecked == stamp_ : access == Access::Read) return;
  if (sqlite3_txn_state(db_, f.alias.c_str()) != SQLITE_TXN_NONE) return;
  if (depth_ > 0) f.journalChecked = stamp_;
  if (!walHeader(f)) return;
  if (leaveWal(f))
    setCommitConditions(f);
  else if (access == Access::Write)
    throw jetError(3045, kSrcWorkspace, f.path);
}

// A commit over several files writes its super-journal beside the scratch file: one that its
// folder refused lies in the temp folder, where the super-journal could be lost (a restart,
// another host) while the journals that name it are not. Such a commit fails as on a full disk.
void Engine::checkCommitJournals() {
  int written = 0;
  for (const auto& f : files_) {
    if (!f->attached || sqlite3_txn_state(db_, f->alias.c_str()) != SQLITE_TXN_WRITE) continue;
    if (!rollbackJournal(journalMode(*f)) || pragmaText(*f, "synchronous") == "0")
      throw jetError(3045, kSrcWorkspace, f->path);
    if (++written > 1 && misplaced_) throw jetError(3043, kSrcWorkspace);
  }
}

void Engine::detachFrom(FileEntry& f, bool onReader) {
  if (!(onReader ? f.onReader : f.attached)) return;
  if (!onReader) {
    // Cached statements may name the file; they are prepared again when needed.
    cache_.clear();
    lru_.clear();
    lastEntry_ = nullptr;
    ++cacheGeneration_;
  }
  execSql(onReader ? reader_ : db_, "DETACH " + quoteId(f.alias), kSrcWorkspace);
  (onReader ? f.onReader : f.attached) = false;
  if (!onReader) f.dataVersion = -1;
}

void Engine::startOperation(FileEntry& file) {
  file.lastUse = ++clock_;
  opClock_ = file.lastUse;
}

// SQLite ends a transaction itself after some failures (an I/O error, a full disk): the
// workspace's transaction is gone then, and a write or a savepoint would run on its own and be
// committed at once, outside it. Each write fails instead, until the transaction is rolled back.
// The same where the connection itself is gone (its scratch file could not be placed anew).
void Engine::needOpenTransaction() {
  if (depth_ > 0 && (!db_ || sqlite3_get_autocommit(db_))) throw jetError(3043, kSrcWorkspace);
}

sqlite3* Engine::use(FileEntry& f, Access access) {
  if (access == Access::Write) {
    needOpenTransaction();
    writeFolder_ = f.folder;
    if (depth_ > 0 && std::find(written_.begin(), written_.end(), f.path) == written_.end())
      written_.push_back(f.path);
  }
  // Outside attempts, each write tries again to place a scratch file that its folder refused.
  const bool again = access == Access::Write && depth_ == 0 && misplaced_;
  if (f.folder != mainFolder_ || !db_ || again) placeMain(f.folder, again);
  if (f.lastUse < opClock_) f.lastUse = ++clock_;
  if (f.attached || makeRoom(false)) {
    if (!f.attached) attachTo(f, false);
    checkJournal(f, access);
    return db_;
  }
  if (access == Access::Write) throw jetError(3048, kSrcWorkspace);
  if (f.onReader) return reader_;
  if (!makeRoom(true)) throw jetError(3048, kSrcWorkspace);
  attachTo(f, true);
  return reader_;
}

void Engine::freeSlot() {
  if (!makeRoom(false)) throw jetError(3048, kSrcWorkspace);
}

FileEntry& Engine::attach(const std::string& resolved, dev_t dev, ino_t ino, bool newOperation, int lock) {
  // The caller's lock goes to the new entry, or is given up where none is made.
  struct Taken {
    int fd;
    const std::string& path;
    ~Taken() { unlock(fd, path); }
  } taken{lock, resolved};
  placeMain(folderOf(resolved));
  for (auto it = files_.begin(); it != files_.end(); ++it) {
    FileEntry& f = **it;
    if (f.path != resolved) continue;
    if (f.dev == dev && f.ino == ino) {
      if (newOperation) startOperation(f);
      use(f, Access::Read);
      checkVersion(f);
      return f;
    }
    // The file was replaced on disk (a compaction, a restored copy): attach it afresh.
    if (f.openCount > 0 || (f.attached && sqlite3_txn_state(db_, f.alias.c_str()) != SQLITE_TXN_NONE))
      throw jetError(3045, kSrcWorkspace, resolved);
    detachFrom(f, false);
    detachFrom(f, true);
    files_.erase(it);
    schemaChanged();
    break;
  }
  // Entries that nothing holds any more are forgotten.
  std::erase_if(files_, [](const std::unique_ptr<FileEntry>& f) {
    return f->openCount == 0 && !f->attached && !f->onReader;
  });
  auto entry = std::make_unique<FileEntry>();
  // The lock first, then the file as it is now: a replacement by another process ends before
  // the shared lock is granted.
  entry->lockFd =
      taken.fd >= 0 ? std::exchange(taken.fd, -1) : lockFile(resolved, LOCK_SH, busyWaitMs, kSrcWorkspace);
  if (entry->lockFd >= 0) {
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      throw jetError(3024, kSrcWorkspace, resolved);
    dev = st.st_dev;
    ino = st.st_ino;
  }
  entry->path = resolved;
  entry->folder = folderOf(resolved);
  entry->alias = std::string("f").append(std::to_string(nextAlias_++));
  entry->dev = dev;
  entry->ino = ino;
  entry->catalog = std::make_unique<FileCatalog>(*this, *entry);
  files_.push_back(std::move(entry));
  FileEntry& f = *files_.back();
  if (newOperation) startOperation(f);
  try {
    sqlite3* conn = use(f, Access::Read);
    const std::string a = quoteId(f.alias);
    Stmt s = native(conn, "SELECT count(*) FROM " + a + ".sqlite_master WHERE name = '_tallimar_info'");
    s.step(kSrcWorkspace);
    if (s.columnInt(0) > 0) {
      Stmt p = native(conn, "SELECT value FROM " + a + "._tallimar_info WHERE key = 'password'");
      if (p.step(kSrcWorkspace)) f.password = p.columnText(0);
      p = Stmt();
      if (conn == db_) reindexIfOld(f);
    }
  } catch (const Error& e) {
    const bool attached = f.attached || f.onReader;
    detachFrom(f, false);
    detachFrom(f, true);
    files_.pop_back();
    if (!attached) throw;  // no room for it
    throw jetError(3343, kSrcWorkspace, resolved);
  }
  checkVersion(f);
  return f;
}

void Engine::reindexIfOld(FileEntry& f) {
  const std::string a = quoteId(f.alias);
  {
    Stmt v = native("SELECT value FROM " + a + "._tallimar_info WHERE key = 'collation'");
    if (v.step(kSrcWorkspace) && v.columnText(0) == jetsql::kCollationVersion) return;
  }
  // Indexes on text were built in an older order: built again, once (a file that cannot be
  // written keeps them until a process that can opens it).
  std::vector<std::string> tables;
  {
    Stmt t =
        native("SELECT name FROM " + a + ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    while (t.step(kSrcWorkspace)) tables.push_back(t.columnText(0));
  }
  try {
    Savepoint sp(db_, "dao_reindex");
    for (const auto& t : tables) execSql(db_, "REINDEX " + a + "." + quoteId(t));
    execSql(db_, "INSERT OR REPLACE INTO " + a + "._tallimar_info(key, value) VALUES ('collation', " +
                     quoteText(jetsql::kCollationVersion) + ")");
    sp.commit();
  } catch (const Error&) {
  }
}

FileEntry& Engine::foreign(const jetsql::ForeignFile& file) {
  const std::string path = resolvePath(file.path);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) throw jetError(3024, kSrcDatabase, file.path);
  // A file named by a statement joins the operation of the statement's own file, on the
  // primary connection with it.
  FileEntry& f = attach(path, st.st_dev, st.st_ino, false);
  if (!f.password.empty() && file.password.value_or(password) != f.password)
    throw jetError(3031, kSrcDatabase);
  use(f, Access::Write);
  return f;
}

FileEntry* Engine::byAlias(const std::string& alias) {
  for (auto& f : files_)
    if (f->alias == alias) return f.get();
  return nullptr;
}

FileEntry* Engine::byPath(const std::string& path) {
  for (auto& f : files_)
    if (f->path == path) return f.get();
  return nullptr;
}

void Engine::detachUnused() {
  if (!db_ || depth_ > 0 || !sqlite3_get_autocommit(db_)) return;
  schemaChanged();
  for (auto& f : files_) {
    if (f->openCount > 0) continue;
    if (f->attached &&
        sqlite3_exec(db_, ("DETACH " + quoteId(f->alias)).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
      f->attached = false;
    if (f->onReader && sqlite3_exec(reader_, ("DETACH " + quoteId(f->alias)).c_str(), nullptr, nullptr,
                                    nullptr) == SQLITE_OK)
      f->onReader = false;
  }
  std::erase_if(files_, [](const std::unique_ptr<FileEntry>& f) {
    return f->openCount == 0 && !f->attached && !f->onReader;
  });
}

std::shared_ptr<Prepared> Engine::cached(const std::string& key, const std::string& sql, CacheEntry*& entry) {
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    entry = &it->second;
    if (!sql.empty() && !entry->prepared) entry->prepared = prepare(db(), sql, true);
    return entry->prepared;
  }
  while (cache_.size() >= kCacheSize) {
    if (auto old = cache_.find(lru_.back()); old != cache_.end() && &old->second == lastEntry_)
      lastEntry_ = nullptr;
    cache_.erase(lru_.back());
    lru_.pop_back();
  }
  lru_.push_front(key);
  CacheEntry& e = cache_[key];
  e.lru = lru_.begin();
  entry = &e;
  if (!sql.empty()) {
    try {
      e.prepared = prepare(db(), sql, true);
    } catch (...) {
      cache_.erase(key);
      lru_.pop_front();
      throw;
    }
  }
  return e.prepared;
}

Stmt Engine::native(sqlite3* conn, const std::string& sql) {
  if (conn != db()) return Stmt(prepare(conn, sql, false));
  CacheEntry* entry = nullptr;
  auto p = cached("N\n" + sql, sql, entry);
  if (p->busy) return Stmt(prepare(db(), sql, false));
  return Stmt(p);
}

JetStatement Engine::jet(FileEntry& file, const std::string& jetSql) {
  db();
  key_.assign(1, 'J');
  key_.append(file.alias).append(1, '\n').append(jetSql);
  std::shared_ptr<const jetsql::Statement> st;
  CacheEntry* hit = lastEntry_ && key_ == lastKey_ ? lastEntry_ : nullptr;
  if (!hit)
    if (auto it = cache_.find(key_); it != cache_.end()) hit = &it->second;
  if (hit) {
    st = hit->st;
  } else {
    const std::string key = key_;
    st = std::make_shared<const jetsql::Statement>(jetsql::translate(jetSql, *file.catalog));
    key_ = key;
  }
  const bool read = st->kind == jetsql::StatementKind::Select && !st->otherFiles;
  const std::uint64_t generation = cacheGeneration_;
  sqlite3* conn = use(file, read ? Access::Read : Access::Write);
  JetStatement out{st, Stmt()};
  if (conn != db_) {
    if (!st->sql.empty()) out.stmt = Stmt(prepare(conn, st->sql, false));
    return out;
  }
  // Looked up again when attaching a file emptied the cache meanwhile.
  CacheEntry* entry = nullptr;
  if (hit && generation == cacheGeneration_) {
    entry = hit;
    lru_.splice(lru_.begin(), lru_, entry->lru);
  } else if (auto it = cache_.find(key_); it != cache_.end()) {
    entry = &it->second;
    lru_.splice(lru_.begin(), lru_, entry->lru);
  } else {
    const std::string key = key_;
    cached(key, {}, entry);
    entry->st = st;
  }
  lastEntry_ = entry;
  if (lastKey_ != key_) lastKey_ = key_;
  if (!st->sql.empty()) {
    if (!entry->prepared) entry->prepared = prepare(db_, st->sql, true);
    out.stmt = entry->prepared->busy ? Stmt(prepare(db_, st->sql, false)) : Stmt(entry->prepared);
  }
  return out;
}

void Engine::schemaChanged() {
  cache_.clear();
  lru_.clear();
  lastEntry_ = nullptr;
  ++cacheGeneration_;
  for (auto& f : files_) f->catalog->invalidate();
}

void Engine::workspaceStatement(const std::string& sql) {
  Stmt s = native(sql);
  s.step(kSrcWorkspace);
}

// The outermost transaction is a plain one; those inside it are savepoints. One that follows
// an attempt that met another process's lock takes the write locks that attempt needed first.
void Engine::begin() {
  // Each attempt tries again to place a scratch file that its folder refused.
  if (depth_ == 0 && db_ && misplaced_) placeMain(mainFolder_, true);
  // Inside a transaction that SQLite has ended, or whose connection is gone, a savepoint would
  // begin a new one: the level is only counted, and its writes and its commit fail.
  if (depth_ > 0 && (!db_ || sqlite3_get_autocommit(db_))) {
    ++depth_;
    return;
  }
  workspaceStatement(depth_ == 0 ? "BEGIN" : "SAVEPOINT dao_trans");
  ++depth_;
  if (depth_ == 1) {
    ++stamp_;
    written_.clear();
    commitWarning_.clear();
    conflictsSeen_ = lockConflicts();
    if (!lockFirst_.empty()) lockForWrite(std::exchange(lockFirst_, {}));
  }
}

void Engine::lockForWrite(std::vector<std::string> paths) {
  // In one order in every process, each from no lock of its own, so that SQLite's busy wait
  // applies (a lock upgraded inside a transaction fails at once instead).
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    auto it = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f->path == path; });
    if (it == files_.end()) continue;
    try {
      FileEntry& f = **it;
      use(f, Access::Write);
      if (sqlite3_txn_state(db_, f.alias.c_str()) == SQLITE_TXN_WRITE) continue;
      execSql(db_, "UPDATE " + quoteId(f.alias) + "._tallimar_info SET key = key WHERE 0", kSrcWorkspace);
    } catch (const Error&) {
      // The attempt's own statements meet the failure again and report it.
    }
  }
}

void Engine::commit() {
  if (depth_ == 0) throw jetError(3034, kSrcWorkspace);
  if (depth_ > 1) {
    workspaceStatement("RELEASE dao_trans");
  } else {
    // Another program may have put a file in WAL mode since this transaction's first write to it:
    // its pager follows the file's header. Such a commit would not be whole: it is refused, and
    // the next attempt's first write takes the file out of WAL mode.
    needOpenTransaction();
    checkCommitJournals();
    const std::uint64_t removed = superJournalsRemoved();
    try {
      workspaceStatement("COMMIT");
    } catch (const Error& e) {
      // A commit over several files has taken effect once its super-journal is gone: an error
      // reported after that (the folder's sync) leaves every file committed, and SQLite has
      // ended the transaction without playing a journal back.
      if (!sqlite3_get_autocommit(db_) || superJournalsRemoved() == removed) throw;
      commitWarning_ = e.Text();
      schemaChanged();
    }
  }
  --depth_;
  if (depth_ > 0) {
    for (auto& entry : afterCommit_) entry.first = std::min(entry.first, depth_);
    return;
  }
  written_.clear();
  for (auto& entry : std::exchange(afterCommit_, {})) entry.second();
}

void Engine::afterCommit(std::function<void()> done) {
  if (depth_ == 0)
    done();
  else
    afterCommit_.emplace_back(depth_, std::move(done));
}

void Engine::rollback() {
  if (depth_ == 0) throw jetError(3034, kSrcWorkspace);
  --depth_;
  ++stamp_;
  std::erase_if(afterCommit_, [&](const auto& entry) { return entry.first > depth_; });
  if (depth_ == 0) {
    if (lockConflicts() != conflictsSeen_) lockFirst_ = written_;
    written_.clear();
  }
  // SQLite ends the transaction itself after some failures (a failed commit, an I/O error), and
  // it is gone with its connection: nothing is left to roll back then, at any depth.
  if (db_ && !sqlite3_get_autocommit(db_))
    execSql(db_, depth_ == 0 ? "ROLLBACK" : "ROLLBACK TO dao_trans; RELEASE dao_trans", kSrcWorkspace);
  schemaChanged();  // a rolled-back schema change leaves cached definitions stale
}

void Engine::takeExclusive(FileEntry& f, const std::string& name, const char* source) {
  if (depth_ > 0) throw jetError(3219, source);
  if (f.openCount > 0 || f.exclusive) throw jetError(3045, source, name);
  if (f.lockFd < 0 || !lockAlone(f)) throw jetError(3045, source, name);
}

bool Engine::lockAlone(FileEntry& f) {
  if (::flock(f.lockFd, LOCK_EX | LOCK_NB) == 0) return true;
  // A failed change of a flock lock gives the shared one up: taken again. Meanwhile the last
  // other user may have removed the lock file, or another process replaced the file.
  const std::string path = f.path;
  struct stat st {};
  if (waitForLock(f.lockFd, LOCK_SH, busyWaitMs) && stillThere(f.lockFd, lockPath(path)) &&
      ::stat(path.c_str(), &st) == 0 && st.st_dev == f.dev && st.st_ino == f.ino)
    return false;
  if (f.openCount == 0) {
    unlock(forget(f), path);  // attached afresh, under a new lock, when used next
    return false;
  }
  // Databases of this process still use the file: shown again on the lock file in its place.
  try {
    if (const int fd = lockFile(path, LOCK_SH, busyWaitMs, kSrcWorkspace); fd >= 0)
      ::close(std::exchange(f.lockFd, fd));
  } catch (const Error&) {
  }
  return false;
}

int Engine::forget(FileEntry& f) {
  if (f.openCount > 0) return -1;
  detachFrom(f, false);
  detachFrom(f, true);
  schemaChanged();
  const int fd = std::exchange(f.lockFd, -1);
  std::erase_if(files_, [&](const std::unique_ptr<FileEntry>& e) { return e.get() == &f; });
  return fd;
}

}  // namespace dao::detail
