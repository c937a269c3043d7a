// Opening, creating and compacting data files; workspace transactions; action queries.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <vector>

#include "dao/files.h"
#include "dao/impl.h"
#include "dao/newfiles.h"
#include "dao/paths.h"
#include "dao/schema.h"
#include "dao/soundcopy.h"
#include "dao/stmt.h"
#include "vb/dates.h"
#include "vb/filemode.h"

namespace dao {

using detail::Engine;
using detail::jetError;

namespace {

const std::string& passwordSetting() {
  return Engine::instance().password;
}

// The PWD= value of a connect string ("MS Access;PWD=..." or ";pwd=...").
std::optional<std::string> connectPassword(const std::string& connect) {
  size_t start = 0;
  while (start <= connect.size()) {
    auto end = connect.find(';', start);
    if (end == std::string::npos) end = connect.size();
    std::string item = connect.substr(start, end - start);
    auto eq = item.find('=');
    if (eq != std::string::npos) {
      std::string key = item.substr(0, eq);
      while (!key.empty() && key.front() == ' ') key.erase(key.begin());
      while (!key.empty() && key.back() == ' ') key.pop_back();
      if (detail::sameName(key, "PWD")) return item.substr(eq + 1);
    }
    start = end + 1;
  }
  return std::nullopt;
}

struct Located {
  std::string path;
  struct stat st {};
};

// Resolves a path for an existing file: 3024 when the file is missing, 3044 when its folder is.
// Paths found before are kept by their spelled form (a work on another folder spelled
// otherwise finds its own). The links on the way are judged as a file is opened (refuseLinks).
Located locate(const std::string& path, const char* source) {
  static std::unordered_map<std::string, std::string> resolved;
  Located out;
  const std::string spelled = detail::spelledPath(path);
  if (auto it = resolved.find(spelled);
      it != resolved.end() && ::stat(it->second.c_str(), &out.st) == 0 && S_ISREG(out.st.st_mode)) {
    detail::refuseLinks(it->second, path, &out.st);
    out.path = it->second;
    return out;
  }
  out.path = resolvePath(path);
  if (::stat(out.path.c_str(), &out.st) != 0 || !S_ISREG(out.st.st_mode)) {
    auto slash = out.path.find_last_of('/');
    struct stat dir {};
    if (slash != std::string::npos && slash > 0 &&
        (::stat(out.path.substr(0, slash).c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)))
      throw jetError(3044, source, path);
    throw jetError(3024, source, path);
  }
  if (resolved.size() > 1000) resolved.clear();
  resolved[spelled] = out.path;
  return out;
}

// The existing file at `path`, attached to the engine for a whole-file operation; 3031 when
// `password` is not the file's.
struct Attached {
  Located at;
  detail::FileEntry& file;
};
Attached attachFile(Engine& engine, const std::string& path, const std::string& password) {
  Located at = locate(path, detail::kSrcDBEngine);
  detail::FileEntry& file = engine.attach(at.path, at.st.st_dev, at.st.st_ino);
  if (!file.password.empty() && password != file.password) throw jetError(3031, detail::kSrcDBEngine);
  return {std::move(at), file};
}

// The existing file at `path` attached for a compaction, held alone before anything of it is
// read: refused at once (3045) while another process has it open, never kept waiting by that
// process's commits until the busy wait runs out. An entry this process has is taken over alone as
// `holdKnown` does it (the shared lock is given back when attaching fails); 3031 when `password`
// is not the file's.
Attached attachAlone(Engine& engine, const std::string& path, const std::string& password,
                     const std::function<void(detail::FileEntry&)>& holdKnown) {
  Located at = locate(path, detail::kSrcDBEngine);
  detail::FileEntry* known = engine.byPath(at.path);
  if (known) holdKnown(*known);
  const int lock = known ? -1 : detail::lockExclusiveIfAny(at.path, detail::kSrcDBEngine);
  try {
    detail::FileEntry& file = engine.attach(at.path, at.st.st_dev, at.st.st_ino, true, lock);
    if (!file.password.empty() && password != file.password) throw jetError(3031, detail::kSrcDBEngine);
    return {std::move(at), file};
  } catch (...) {
    if (detail::FileEntry* entry = engine.byPath(at.path); entry && entry->lockFd >= 0)
      ::flock(entry->lockFd, LOCK_SH);
    throw;
  }
}

// Writes the file's compacted copy to `target`.
void vacuumInto(Engine& engine, detail::FileEntry& file, const std::string& target) {
  // The copy is attached while it is written: it needs a slot of its own.
  engine.use(file, detail::Access::Write);
  engine.freeSlot();
  detail::Stmt s(detail::prepare(engine.db(), "VACUUM " + detail::quoteId(file.alias) + " INTO ?", false));
  s.bindText(1, target);
  s.step(detail::kSrcDBEngine);
}

// Exclusive access to a data file for its replacement, given up at the end: through the
// process's entry of the file, or a lock of its own when there is none.
struct Exclusive {
  Engine& engine;
  std::string path;
  detail::FileEntry* file;
  int fd;
  ~Exclusive() {
    try {
      if (file) release();
    } catch (const Error&) {
    }
    detail::unlock(fd, path);
  }
  // Lets SQLite go of the file before it is replaced; the lock stays held.
  void release() {
    fd = engine.forget(*file);
    file = nullptr;
  }
};

// Writes the compacted copy of `file` into `target`, a new file made here with `mode` (less the
// umask); returns it open, for the caller to put in place.
int vacuumIntoNew(Engine& engine, detail::FileEntry& file, const std::string& target, mode_t mode,
                  bool leftoverAllowed) {
  const int fd = leftoverAllowed ? detail::createFresh(target, mode) : detail::createExclusive(target, mode);
  if (fd < 0) throw jetError(errno == EEXIST ? 3204 : 3043, detail::kSrcDBEngine);
  try {
    // Nothing that a file once of that name left beside it is played into the copy.
    if (!detail::settleBeside(target)) throw jetError(3043, detail::kSrcDBEngine);
    vacuumInto(engine, file, target);
    if (!detail::stillNamed(fd, target)) throw jetError(3043, detail::kSrcDBEngine);
  } catch (...) {
    if (detail::stillNamed(fd, target)) detail::removeFile(target);
    ::close(fd);
    throw;
  }
  return fd;
}

// Writes all `n` bytes of `data` to `fd`.
bool writeAll(int fd, const char* data, size_t n) {
  for (size_t written = 0; written < n;) {
    const ssize_t w = ::write(fd, data + written, n - written);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    written += static_cast<size_t>(w);
  }
  return true;
}

// Puts the complete copy open on `fd` (closed here) in the place of `target` in one step, with
// the mode and group the replaced file had (its owner too where this account may give it), and
// makes both last. The copy's name must still be the copy: the target never becomes a link or a
// file put there by someone else.
// A file this account may not write is not replaced, though its folder would let it be: the
// copy put in its place would be this account's, and the file's owner could no longer write it.
void requireWritable(const std::string& target, const std::string& name) {
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    throw jetError(3051, detail::kSrcDBEngine, name);
}

void putInPlace(int fd, const std::string& copy, const std::string& target, const struct stat& original,
                const std::string& name) {
  const bool kept = vb::keepModeAndGroup(fd, original);
  const bool synced = ::fsync(fd) == 0;
  const bool same = detail::stillNamed(fd, copy);
  ::close(fd);
  if (!kept) throw jetError(3051, detail::kSrcDBEngine, name);
  // The replaced file as SQLite recovers it, and nothing of it left beside the name: a journal
  // there would be played back into the copy.
  if (!synced || !same || !detail::settleBeside(target) || !detail::renameOver(copy, target))
    throw jetError(3043, detail::kSrcDBEngine);
  detail::syncFolderOf(target);
}

// Lets go of the file at `path` that this process opened and closed again (a copy, before it is
// put in place): detached, and its lock given up. 3045 while a Database still has it open.
void letGo(Engine& engine, const std::string& path) {
  detail::FileEntry* entry = engine.byPath(path);
  if (!entry) return;
  if (entry->openCount > 0) throw jetError(3045, detail::kSrcDBEngine, path);
  detail::unlock(engine.forget(*entry), path);
}

// The file at `resolved` held alone for its replacement, rename or removal: the engine lets go
// of it (3045 while a Database of this process has it open), and no other process has it open
// (3045). Returns its lock file, locked, for detail::unlock.
int holdAlone(Engine& engine, const std::string& resolved, const std::string& name) {
  detail::FileEntry* entry = engine.byPath(resolved);
  if (!entry) return detail::lockExclusive(resolved, detail::kSrcDBEngine);
  if (entry->openCount > 0) throw jetError(3045, detail::kSrcDBEngine, name);
  const int fd = engine.forget(*entry);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    throw jetError(3045, detail::kSrcDBEngine, name);
  }
  return fd;
}

}  // namespace

std::string connectString() {
  return "MS Access;PWD=" + passwordSetting();
}
std::string databasePassword() {
  return passwordSetting();
}
void setDatabasePassword(const std::string& password) {
  Engine::instance().password = password;
}
void setMonthFirst(bool monthFirst) {
  vb::setMonthFirst(monthFirst);
  jetsql::setMonthFirst(monthFirst);
}

// ---- DatabaseImpl ----

void DatabaseImpl::close() {
  if (!file_) return;
  --file_->openCount;
  if (exclusive_) file_->exclusive = false;
  file_ = nullptr;
}

detail::FileEntry& DatabaseImpl::file(const char* source) const {
  if (!file_) throw jetError(3420, source);
  return *file_;
}

detail::FileEntry& DatabaseImpl::operation(const char* source) const {
  detail::FileEntry& f = file(source);
  Engine::instance().startOperation(f);
  return f;
}

void DatabaseImpl::checkWritable(const char* source) const {
  detail::FileEntry& f = file(source);
  if (readOnly_) throw jetError(3027, source);
  Engine::instance().use(f, detail::Access::Write);
}

void DatabaseImpl::bindParams(detail::Stmt& stmt, const Params& params, const char* source) {
  const int n = stmt.parameterCount();
  if (static_cast<int>(params.size()) < n)
    throw jetError(3061, source, std::to_string(n - static_cast<int>(params.size())));
  for (int i = 0; i < n; ++i) stmt.bind(i + 1, params[static_cast<size_t>(i)], true);
}

// ---- Database ----

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::shared_ptr<DatabaseImpl> impl) : impl_(std::move(impl)) {}

bool Database::isOpen() const {
  return impl_ && impl_->isOpen();
}

const std::string& Database::Name() const {
  static const std::string none;
  return impl_ ? impl_->name() : none;
}

void Database::Close() {
  if (impl_) impl_->close();
}

LargeCache::LargeCache(const Database& db) {
  if (!db.impl_) throw jetError(3420);
  detail::FileEntry& file = db.impl_->file();
  constexpr std::int64_t kKiB = 256 * 1024;  // negative: in KiB, as SQLite's default is given
  previous_ = Engine::instance().setCacheSize(file, -kKiB, onReader_);
  alias_ = file.alias;
}

LargeCache::~LargeCache() {
  Engine::instance().restoreCacheSize(alias_, onReader_, previous_);
}

long Database::RecordsAffected() const {
  return impl_ ? impl_->affected : 0;
}

long Database::Execute(const std::string& sql, const Params& params) {
  if (!impl_) throw jetError(3420);
  Engine& engine = Engine::instance();
  detail::FileEntry& file = impl_->operation();
  // A saved action query runs by its name.
  std::string savedSql;
  if (auto name = detail::singleName(sql))
    if (const QueryDef* saved = file.catalog->findQuery(*name)) savedSql = saved->SQL;
  detail::JetStatement js = engine.jet(file, savedSql.empty() ? sql : savedSql);
  const jetsql::Statement& st = *js.st;
  impl_->affected = 0;
  if (st.kind == jetsql::StatementKind::Select) throw jetError(3065);
  impl_->checkWritable();
  switch (st.kind) {
    case jetsql::StatementKind::Insert:
    case jetsql::StatementKind::Update:
    case jetsql::StatementKind::Delete:
      DatabaseImpl::bindParams(js.stmt, params, detail::kSrcDatabase);
      js.stmt.step();
      impl_->affected = sqlite3_changes(engine.db());
      break;
    case jetsql::StatementKind::SelectInto: {
      if (!st.tableDef) throw jetError(3219);
      // The new table goes into this file, or into the file of INTO ... IN 'file'.
      detail::FileEntry* target = st.intoSchema.empty() ? &file : engine.byAlias(st.intoSchema);
      if (!target) throw jetError(3219);
      js.stmt = detail::Stmt();
      detail::Savepoint sp(engine.db());
      detail::createCheckedTable(*target, *st.tableDef);
      std::string cols;
      for (const auto& f : st.tableDef->Fields) cols += (cols.empty() ? "" : ", ") + detail::quoteId(f.Name);
      detail::Stmt insert(detail::prepare(engine.db(),
                                          "INSERT INTO " + detail::quoteId(target->alias) + "." +
                                              detail::quoteId(st.tableDef->Name) + " (" + cols + ") " +
                                              st.sql,
                                          false));
      DatabaseImpl::bindParams(insert, params, detail::kSrcDatabase);
      insert.step();
      impl_->affected = sqlite3_changes(engine.db());
      sp.commit();
      break;
    }
    case jetsql::StatementKind::CreateTable:
      if (!st.tableDef) throw jetError(3219);
      CreateTable(*st.tableDef);
      break;
    case jetsql::StatementKind::DropTable:
      if (!impl_->catalog().findTable(st.table)) throw jetError(3376, detail::kSrcDatabase, st.table);
      DeleteTable(st.table);
      break;
    case jetsql::StatementKind::AlterAddColumn:
      if (!st.field) throw jetError(3219);
      AppendField(st.table, *st.field);
      break;
    case jetsql::StatementKind::AlterAlterColumn:
      if (!st.field) throw jetError(3219);
      AlterField(st.table, st.field->Name, *st.field);
      break;
    case jetsql::StatementKind::AlterDropColumn:
      DeleteField(st.table, st.columnName);
      break;
    case jetsql::StatementKind::CreateIndex:
      if (!st.index) throw jetError(3219);
      CreateIndex(st.table, *st.index);
      break;
    case jetsql::StatementKind::DropIndex: {
      const TableDef* def = impl_->catalog().findTable(st.table);
      if (!def || !st.index) throw jetError(3371);
      detail::dropIndex(engine, file, *def, st.index->Name);
      break;
    }
    default:
      throw jetError(3219);
  }
  return impl_->affected;
}

// ---- files ----

Database OpenDatabase(const std::string& path, bool exclusive, bool readOnly, const std::string& connect) {
  Engine& engine = Engine::instance();
  Located at = locate(path, detail::kSrcWorkspace);
  detail::FileEntry& file = engine.attach(at.path, at.st.st_dev, at.st.st_ino);
  if (file.exclusive || (exclusive && file.openCount > 0)) throw jetError(3045, detail::kSrcWorkspace, path);
  if (!file.password.empty() && connectPassword(connect).value_or("") != file.password)
    throw jetError(3031, detail::kSrcWorkspace);
  return Database(std::make_shared<DatabaseImpl>(file, path, readOnly, exclusive));
}

Database CreateDatabase(const std::string& path, const std::string& password) {
  const std::string resolved = resolvePath(path);
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) == 0) throw jetError(3204, detail::kSrcWorkspace);
  // Made here, never through a link planted at its name, before SQLite opens it.
  const int made = detail::createExclusive(resolved);
  if (made < 0) throw jetError(errno == EEXIST ? 3204 : 3044, detail::kSrcWorkspace, path);
  ::close(made);
  // Nothing that a file once of that name left beside it is played into the new one.
  if (!detail::settleBeside(resolved)) {
    detail::removeFile(resolved);
    throw jetError(3044, detail::kSrcWorkspace, path);
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(resolved.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    throw jetError(3044, detail::kSrcWorkspace, path);
  }
  try {
    detail::createMetadata(db, password);
  } catch (...) {
    sqlite3_close_v2(db);
    detail::removeFile(resolved);
    throw;
  }
  sqlite3_close_v2(db);
  return OpenDatabase(path, false, false, ";PWD=" + password);
}

void CompactDatabase(const std::string& src, const std::string& dst, const std::string& password) {
  Engine& engine = Engine::instance();
  locate(src, detail::kSrcDBEngine);
  const std::string target = resolvePath(dst);
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) throw jetError(3204, detail::kSrcDBEngine);
  if (engine.depth() > 0) throw jetError(3219, detail::kSrcDBEngine);
  // No other process may be writing to it meanwhile; Databases of this one may have it open.
  auto [at, file] = attachAlone(engine, src, password, [&](detail::FileEntry& known) {
    if (known.lockFd >= 0 && !engine.lockAlone(known)) throw jetError(3045, detail::kSrcDBEngine, src);
  });
  // Where the file was replaced on disk since this process had it, its new entry took a shared
  // lock: held alone here too.
  if (file.lockFd >= 0 && !engine.lockAlone(file)) throw jetError(3045, detail::kSrcDBEngine, src);
  struct Shared {
    int fd;
    ~Shared() {
      if (fd >= 0) ::flock(fd, LOCK_SH);
    }
  } shared{file.lockFd};
  const int fd = vacuumIntoNew(engine, file, target, detail::kNewFileMode, false);
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced) {
    detail::removeFile(target);
    throw jetError(3043, detail::kSrcDBEngine);
  }
}

void CopyDatabaseWithout(const std::string& src, const std::string& dst,
                         const std::vector<std::string>& emptied, const std::string& connect) {
  Engine& engine = Engine::instance();
  auto [at, file] = attachFile(engine, src, connectPassword(connect).value_or(""));
  const std::string target = resolvePath(dst);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && st.st_dev == at.st.st_dev && st.st_ino == at.st.st_ino)
    throw jetError(3045, detail::kSrcDBEngine, dst);
  // Held alone while it is made (a leftover of this process let go of): no other process takes
  // it for a leftover meanwhile. Made here, before SQLite opens it.
  struct Made {
    int fd = -1;
    int lock = -1;
    std::string path;
    ~Made() {
      if (fd >= 0) ::close(fd);
      detail::unlock(lock, path);
    }
  } held{-1, holdAlone(engine, target, dst), target};
  if (!detail::removeLeftover(target) || !detail::settleBeside(target))
    throw jetError(3051, detail::kSrcDBEngine, dst);
  held.fd = detail::createExclusive(target);
  if (held.fd < 0) throw jetError(3043, detail::kSrcDBEngine);
  sqlite3* db = detail::openConnection(target, engine.busyWaitMs);
  auto run = [&](const std::string& sql) { detail::execSql(db, sql, detail::kSrcDBEngine); };
  try {
    {
      detail::Stmt attach(detail::prepare(db, "ATTACH ? AS src", false));
      attach.bindText(1, at.path);
      attach.step(detail::kSrcDBEngine);
    }
    // One read of the source: its schema and rows as committed when the copy starts.
    run("BEGIN");
    std::vector<std::pair<std::string, std::string>> tables, others;  // name, CREATE statement
    {
      detail::Stmt objects(
          detail::prepare(db,
                          "SELECT type, name, sql FROM src.sqlite_master WHERE sql IS NOT NULL"
                          " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                          false));
      while (objects.step(detail::kSrcDBEngine))
        (objects.columnText(0) == "table" ? tables : others)
            .emplace_back(objects.columnText(1), objects.columnText(2));
    }
    for (const auto& [name, sql] : tables) {
      run(sql);
      const bool empty = std::any_of(emptied.begin(), emptied.end(),
                                     [&](const std::string& t) { return detail::sameName(t, name); });
      if (!empty)
        run("INSERT INTO main." + detail::quoteId(name) + " SELECT * FROM src." + detail::quoteId(name));
    }
    detail::Stmt sequence(
        detail::prepare(db, "SELECT 1 FROM src.sqlite_master WHERE name = 'sqlite_sequence'", false));
    const bool counters = sequence.step(detail::kSrcDBEngine);
    sequence = detail::Stmt();
    // Indexes, views and triggers once the rows are in: no trigger fires on the copy.
    for (const auto& object : others) run(object.second);
    if (counters)
      run("DELETE FROM main.sqlite_sequence; INSERT INTO main.sqlite_sequence SELECT * FROM "
          "src.sqlite_sequence");
    run("COMMIT");
    run("DETACH src");
    if (!detail::stillNamed(held.fd, target)) throw jetError(3043, detail::kSrcDBEngine);
  } catch (...) {
    sqlite3_close_v2(db);
    // With its journal: one left behind would be played back into the next file of that name.
    if (detail::stillNamed(held.fd, target)) {
      detail::removeFile(target);
      detail::settleBeside(target);
    }
    throw;
  }
  sqlite3_close_v2(db);
}

void BackupDatabase(const std::string& src, const std::string& dst, const std::string& password) {
  Engine& engine = Engine::instance();
  auto [at, file] = attachFile(engine, src, password);
  // Pages of an open transaction may be in the file already.
  if (engine.depth() > 0) throw jetError(3219, detail::kSrcDBEngine);
  // A file in WAL mode keeps committed pages in its WAL, which a copy of its bytes would miss: it
  // is taken out of WAL mode first (3045 when another program holds it so).
  engine.use(file, detail::Access::Read);
  engine.requireRollbackJournal(file);
  sqlite3* conn = engine.use(file, detail::Access::Read);
  // A read of the file held until the copy ends: no writer commits meanwhile, so its bytes are
  // one committed state (a crashed writer's journal is rolled back first).
  detail::Stmt reading(
      detail::prepare(conn, "SELECT count(*) FROM " + detail::quoteId(file.alias) + ".sqlite_master", false));
  reading.step(detail::kSrcDBEngine);
  {
    detail::Stmt mode(
        detail::prepare(conn, "PRAGMA " + detail::quoteId(file.alias) + ".journal_mode", false));
    if (!mode.step(detail::kSrcDBEngine) || !detail::rollbackJournal(mode.columnText(0)))
      throw jetError(3045, detail::kSrcDBEngine, src);
  }
  // Read through SQLite's own handle: closing another descriptor of the file would drop the
  // process's locks on it.
  sqlite3_file* handle = nullptr;
  sqlite3_int64 size = 0;
  if (sqlite3_file_control(conn, file.alias.c_str(), SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK ||
      !handle || !handle->pMethods || handle->pMethods->xFileSize(handle, &size) != SQLITE_OK)
    throw jetError(3043, detail::kSrcDBEngine);
  // The copy is written beside the target and renamed over it when complete: a new backup, or
  // one in the place of the last that keeps its mode and group.
  const std::string target = resolvePath(dst);
  const std::string partial = target + ".partial";
  struct stat last {};
  const bool replacing = ::lstat(target.c_str(), &last) == 0 && S_ISREG(last.st_mode);
  if (replacing) requireWritable(target, dst);
  const int out = detail::createFresh(partial, replacing ? detail::kPrivateCopyMode : detail::kNewFileMode);
  if (out < 0) throw jetError(3043, detail::kSrcDBEngine);
  bool done = !replacing || vb::keepModeAndGroup(out, last);
  std::vector<char> buffer(1 << 16);
  for (sqlite3_int64 offset = 0; done && offset < size;) {
    const int n =
        static_cast<int>(std::min<sqlite3_int64>(size - offset, static_cast<sqlite3_int64>(buffer.size())));
    done = handle->pMethods->xRead(handle, buffer.data(), n, offset) == SQLITE_OK &&
           writeAll(out, buffer.data(), static_cast<size_t>(n));
    offset += n;
  }
  done = ::fsync(out) == 0 && done;
  done = detail::stillNamed(out, partial) && done;
  done = ::close(out) == 0 && done;
  if (!done || !detail::renameOver(partial, target)) {
    detail::removeLeftover(partial);
    throw jetError(3043, detail::kSrcDBEngine);
  }
  detail::syncFolderOf(target);
}

void CompactInPlace(const std::string& path, const std::string& temp, const std::string& password) {
  Engine& engine = Engine::instance();
  requireWritable(locate(path, detail::kSrcDBEngine).path, path);
  const std::string copy = resolvePath(temp);
  if (engine.depth() > 0) throw jetError(3219, detail::kSrcDBEngine);
  auto [at, file] = attachAlone(engine, path, password, [&](detail::FileEntry& known) {
    engine.takeExclusive(known, path, detail::kSrcDBEngine);
  });
  // Where the file was replaced on disk since this process had it, its new entry is held so here.
  engine.takeExclusive(file, path, detail::kSrcDBEngine);
  Exclusive held{engine, at.path, &file, -1};
  // A copy left at `temp` by a run that failed is removed, never written through.
  const int fd = vacuumIntoNew(engine, file, copy, detail::kPrivateCopyMode, true);
  try {
    held.release();
  } catch (...) {
    ::close(fd);
    detail::removeLeftover(copy);
    throw;
  }
  try {
    putInPlace(fd, copy, at.path, at.st, path);
  } catch (...) {
    detail::removeLeftover(copy);
    throw;
  }
}

namespace {

// A restore: see ReplaceDatabase. `password` is the one the copy must open with.
void replaceWithCopy(const std::string& path, const std::string& source,
                     const std::vector<std::string>& tables,
                     const std::function<void(const std::string& copy)>& prepare,
                     const std::string& password) {
  Engine& engine = Engine::instance();
  const std::string target = resolvePath(path);
  struct stat original {};
  if (::stat(target.c_str(), &original) != 0 || !S_ISREG(original.st_mode))
    throw jetError(3024, detail::kSrcDBEngine, path);
  requireWritable(target, path);
  // The file may be damaged (the reason for a restore): it is not opened, only its lock taken.
  detail::FileEntry* entry = engine.byPath(target);
  if (entry) engine.takeExclusive(*entry, path, detail::kSrcDBEngine);
  Exclusive held{engine, target, entry, entry ? -1 : detail::lockExclusive(target, detail::kSrcDBEngine)};
  const std::string copy = target + ".partial";
  // A copy left by a run that failed is removed, never written through; so is a journal beside
  // it, which SQLite would play back into the new copy when the check opens it.
  const auto discard = [&] { return detail::removeLeftover(copy) && detail::settleBeside(copy); };
  const int fd = discard() ? detail::createExclusive(copy, detail::kPrivateCopyMode) : -1;
  if (fd < 0) throw jetError(3043, detail::kSrcDBEngine);
  try {
    // The backup as SQLite reads it: a journal beside it played back, a WAL beside it taken in.
    const std::string from = resolvePath(source);
    if (!detail::settleBeside(from) || !detail::copyThroughEngine(from, copy))
      throw jetError(3043, detail::kSrcDBEngine);
    // The copy that takes the file's place is the one checked, before anything is replaced, and
    // it takes the place in rollback-journal mode, whatever mode the backup was in.
    detail::checkDataFile(copy, password, tables, source);
    if (!detail::toRollbackJournal(copy, engine.busyWaitMs)) throw jetError(3043, detail::kSrcDBEngine);
    if (prepare) {
      try {
        prepare(copy);
      } catch (...) {
        try {
          letGo(engine, copy);
        } catch (const Error&) {
        }
        throw;
      }
      letGo(engine, copy);
      // Whatever `prepare` wrote is in the copy itself, nothing of it beside.
      if (!detail::settleBeside(copy)) throw jetError(3043, detail::kSrcDBEngine);
    }
    if (held.file) held.release();
  } catch (...) {
    ::close(fd);
    discard();
    throw;
  }
  try {
    putInPlace(fd, copy, target, original, path);
  } catch (...) {
    discard();
    throw;
  }
}

}  // namespace

void ReplaceDatabase(const std::string& path, const std::string& source,
                     const std::vector<std::string>& tables, const std::string& connect) {
  replaceWithCopy(path, source, tables, {}, connectPassword(connect).value_or(""));
}

void ReplaceDatabase(const std::string& path, const std::string& source,
                     const std::vector<std::string>& tables,
                     const std::function<void(const std::string& copy)>& prepare) {
  replaceWithCopy(path, source, tables, prepare, passwordSetting());
}

void RenameDatabase(const std::string& from, const std::string& to) {
  Engine& engine = Engine::instance();
  if (engine.depth() > 0) throw jetError(3219, detail::kSrcDBEngine);
  const std::string source = resolvePath(from), target = resolvePath(to);
  const int lock = holdAlone(engine, source, from);
  // A journal does not follow its file to the new name: the file is recovered first, and a
  // journal left at the new name by a file once there would be played back into this one.
  struct stat st {};
  int error = 0;
  if (::lstat(target.c_str(), &st) == 0)
    error = EEXIST;
  else if (!detail::settleBeside(target) || !detail::settleBeside(source))
    error = EIO;
  else if (!detail::renameNoReplace(source, target))
    error = errno;
  detail::unlock(lock, source);
  if (error != 0) throw jetError(error == EEXIST ? 3204 : 3043, detail::kSrcDBEngine, to);
  detail::syncFolderOf(target);
}

void DeleteDatabase(const std::string& path) {
  Engine& engine = Engine::instance();
  if (engine.depth() > 0) throw jetError(3219, detail::kSrcDBEngine);
  const std::string resolved = resolvePath(path);
  const int lock = holdAlone(engine, resolved, path);
  const bool removed = detail::removeLeftover(resolved);
  if (removed) detail::settleBeside(resolved);
  detail::unlock(lock, resolved);
  if (!removed) throw jetError(3051, detail::kSrcDBEngine, path);
}

void setBusyWait(int milliseconds) {
  Engine::instance().setBusyWait(milliseconds);
}

// ---- workspace ----

void BeginTrans() {
  Engine::instance().begin();
}
void CommitTrans() {
  Engine::instance().commit();
}
void Rollback() {
  Engine::instance().rollback();
}
bool InTransaction() {
  return Engine::instance().depth() > 0;
}
std::string TakeCommitWarning() {
  return Engine::instance().takeCommitWarning();
}
std::uint64_t TransactionStamp() {
  return Engine::instance().stamp();
}
void AfterCommit(std::function<void()> done) {
  Engine::instance().afterCommit(std::move(done));
}

}  // namespace dao
