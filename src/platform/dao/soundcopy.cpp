#include "dao/soundcopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "dao/catalog.h"
#include "dao/engine.h"
#include "dao/errors.h"
#include "dao/newfiles.h"
#include "dao/stmt.h"
#include "dao/vfs.h"

namespace dao::detail {

namespace {

// A file opened through a SQLite file system, closed when it goes.
class VfsFile {
 public:
  VfsFile(sqlite3_vfs* vfs, const std::string& path) : memory_(new std::max_align_t[slots(vfs)]()) {
    // The file system may read parameters after the name's end: they end with two more NULs.
    name_ = path;
    name_.append(3, '\0');
    int flags = 0;
    if (vfs->xOpen(vfs, name_.c_str(), file(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_DB, &flags) ==
        SQLITE_OK)
      open_ = true;
  }
  ~VfsFile() {
    if (open_ && file()->pMethods) file()->pMethods->xClose(file());
  }
  VfsFile(const VfsFile&) = delete;
  VfsFile& operator=(const VfsFile&) = delete;

  bool isOpen() const { return open_; }
  bool write(const char* data, int n, sqlite3_int64 offset) {
    return file()->pMethods->xWrite(file(), data, n, offset) == SQLITE_OK;
  }
  bool sync() { return file()->pMethods->xSync(file(), SQLITE_SYNC_NORMAL) == SQLITE_OK; }

 private:
  static std::size_t slots(sqlite3_vfs* vfs) {
    return (static_cast<std::size_t>(vfs->szOsFile) + sizeof(std::max_align_t) - 1) /
           sizeof(std::max_align_t);
  }
  sqlite3_file* file() const { return reinterpret_cast<sqlite3_file*>(memory_.get()); }
  std::unique_ptr<std::max_align_t[]> memory_;
  std::string name_;
  bool open_ = false;
};

// What SQLite keeps beside a data file: its rollback journal, its WAL and the WAL's shared memory.
constexpr const char* kBeside[] = {"-journal", "-wal", "-shm"};

bool present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The size of the plain file at `path`; 0 when there is none.
off_t sizeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

// Whether SQLite would play the journal at `path` back: it reads a journal whose first byte is not
// 0 as hot. One that cannot be read counts as such; a link is none of SQLite's.
bool liveJournal(const std::string& path) {
  vb::HeldPlace place;
  const std::string at = heldName(path, place);
  const int fd = at.empty() ? -1 : ::open(at.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno != ENOENT && errno != ELOOP;
  char first = 0;
  const ssize_t n = ::read(fd, &first, 1);
  ::close(fd);
  return n < 0 || (n == 1 && first != 0);
}

// Lets SQLite recover the file as any reader would: the read rolls a hot journal back, and the
// close of the last connection checkpoints a WAL into the file and removes it.
void recover(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, vfsName()) == SQLITE_OK)
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
}

// The kind of SQLite column that the engine makes for a column of `type`: what its values are
// stored and checked as.
const char* declaredKind(int type, bool autoNumber) {
  switch (static_cast<DataType>(type)) {
    case DataType::Text:
    case DataType::Memo:
      return "TEXT";
    case DataType::Boolean:
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long:
      return "INTEGER";
    default:
      return autoNumber ? "INTEGER" : "REAL";
  }
}

// Whether the column catalogue that the engine keeps beside the tables describes them: every
// table it names is there with exactly its columns, in its order and of its kinds. Reads under
// any other description would take values for other columns or types. Tables it does not name
// (made by another program) have no catalogue to agree with.
bool catalogueAgrees(sqlite3* db) {
  try {
    std::vector<std::string> described;
    {
      Stmt t(prepare(db, "SELECT DISTINCT tbl FROM _tallimar_columns", false));
      while (t.step(kSrcDBEngine)) described.push_back(t.columnText(0));
    }
    for (const std::string& table : described) {
      Stmt there(prepare(
          db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", false));
      there.bindText(1, table);
      if (!there.step(kSrcDBEngine)) return false;
      const std::string name = there.columnText(0);
      Stmt held(prepare(db, "SELECT name, upper(type) FROM pragma_table_info(?) ORDER BY cid", false));
      held.bindText(1, name);
      Stmt listed(
          prepare(db, "SELECT name, type, autonum FROM _tallimar_columns WHERE tbl = ? ORDER BY ord", false));
      listed.bindText(1, table);
      for (;;) {
        const bool more = held.step(kSrcDBEngine);
        if (more != listed.step(kSrcDBEngine)) return false;
        if (!more) break;
        if (!sameName(held.columnText(0), listed.columnText(0)) ||
            held.columnText(1) !=
                declaredKind(static_cast<int>(listed.columnInt(1)), listed.columnInt(2) != 0))
          return false;
      }
    }
  } catch (const Error&) {
    return false;
  }
  return true;
}

}  // namespace

bool settleBeside(const std::string& path) {
  bool any = false;
  for (const char* suffix : kBeside) any = any || present(path + suffix);
  if (!any) return true;
  // A file that is not there or is empty has nothing to recover: SQLite discards what lies
  // beside it.
  if (sizeOf(path) > 0) {
    recover(path);
    if (liveJournal(path + "-journal") || sizeOf(path + "-wal") > 0) return false;
  }
  sqlite3_vfs* vfs = sqlite3_vfs_find(vfsName());
  for (const char* suffix : kBeside) {
    const std::string name = path + suffix;
    if (present(name) && vfs->xDelete(vfs, name.c_str(), 0) != SQLITE_OK) return false;
  }
  syncFolderOf(path);
  return true;
}

bool copyThroughEngine(const std::string& source, const std::string& copy) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(vfsName());
  if (!vfs) return false;
  std::optional<vb::RefusedLink> refused;
  const int in = vb::openFollowed(source, O_RDONLY, 0, refused);
  if (in < 0) return false;
  bool done = false;
  {
    VfsFile out(vfs, copy);
    std::vector<char> buffer(1 << 16);
    sqlite3_int64 offset = 0;
    for (done = out.isOpen(); done;) {
      const ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        done = n == 0;
        break;
      }
      done = out.write(buffer.data(), static_cast<int>(n), offset);
      offset += n;
    }
    done = done && out.sync();
  }
  ::close(in);
  return done;
}

void checkDataFile(const std::string& path, const std::string& password,
                   const std::vector<std::string>& tables, const std::string& name) {
  sqlite3* db = nullptr;
  try {
    db = openConnection(path, Engine::instance().busyWaitMs);
  } catch (const Error&) {
    throw jetError(3343, kSrcDBEngine, name);
  }
  struct Closing {
    sqlite3* db;
    ~Closing() { sqlite3_close_v2(db); }
  } closing{db};
  // Its schema, read as the engine reads it when it opens a file.
  bool info = false;
  try {
    Stmt s(prepare(db, "SELECT count(*) FROM sqlite_master WHERE name = '_tallimar_info'", false));
    s.step(kSrcDBEngine);
    info = s.columnInt(0) > 0;
  } catch (const Error&) {
    // A header SQLite does not know is no database; one it knows over pages it cannot read is
    // a damaged one.
    throw jetError((sqlite3_extended_errcode(db) & 0xff) == SQLITE_NOTADB ? 3343 : 3049, kSrcDBEngine, name);
  }
  bool whole = false;
  try {
    Stmt s(prepare(db, "PRAGMA integrity_check", false));
    whole = s.step(kSrcDBEngine) && s.columnText(0) == "ok" && !s.step(kSrcDBEngine);
  } catch (const Error&) {
  }
  if (!whole) throw jetError(3049, kSrcDBEngine, name);
  if (info) {
    Stmt p(prepare(db, "SELECT value FROM _tallimar_info WHERE key = 'password'", false));
    if (p.step(kSrcDBEngine) && !p.columnText(0).empty() && p.columnText(0) != password)
      throw jetError(3031, kSrcDBEngine);
    if (!catalogueAgrees(db)) throw jetError(3049, kSrcDBEngine, name);
  }
  for (const std::string& table : tables) {
    Stmt t(
        prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", false));
    t.bindText(1, table);
    if (!t.step(kSrcDBEngine)) throw jetError(3078, kSrcDBEngine, table);
  }
}

}  // namespace dao::detail
