#include "dao/engine.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "dao/errors.h"
#include "dao/schema.h"

namespace dao::detail {

namespace {
constexpr size_t kCacheSize = 256;
}

Engine& Engine::instance() {
  // Never destroyed: Database objects held in static storage elsewhere may close after
  // everything else has gone. Only the scratch file is removed at exit.
  static Engine* engine = [] {
    std::atexit([] {
      if (!instance().mainPath_.empty()) std::remove(instance().mainPath_.c_str());
    });
    return new Engine;
  }();
  return *engine;
}

sqlite3* Engine::db() {
  if (!db_) open();
  return db_;
}

void Engine::open() {
  // The main database is a scratch file of its own so that commits spanning several attached
  // files are atomic (SQLite needs a real main file for its super-journal).
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  // Scratch files of processes that ended without removing theirs are removed here.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    int pid = 0;
    if (std::sscanf(name.c_str(), "tallimar-%d-main.db", &pid) == 1 && pid > 0 && ::kill(pid, 0) != 0 &&
        errno == ESRCH)
      std::filesystem::remove(e.path(), ec);
  }
  mainPath_ = (dir / ("tallimar-" + std::to_string(::getpid()) + "-main.db")).string();
  std::remove(mainPath_.c_str());
  // One thread uses the connection: no SQLite mutexes.
  int rc = sqlite3_open_v2(mainPath_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    Error e = sqliteError(db_, rc, kSrcDBEngine);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw e;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  execSql(db_, "PRAGMA journal_mode = DELETE", kSrcDBEngine);
  jetsql::registerFunctions(db_);
  registerDateText(db_);
}

void Engine::checkVersion(FileEntry& f) {
  // Another process may change a file's tables or saved queries; looking at most four times a
  // second keeps reopening a file cheap.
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

FileEntry& Engine::attach(const std::string& resolved, dev_t dev, ino_t ino) {
  db();
  for (auto it = files_.begin(); it != files_.end(); ++it) {
    FileEntry& f = **it;
    if (f.path != resolved) continue;
    if (f.dev == dev && f.ino == ino) {
      f.lastUse = ++clock_;
      checkVersion(f);
      return f;
    }
    // The file was replaced on disk (a compaction, a restored copy): attach it afresh.
    if (f.openCount > 0 || depth_ > 0) throw jetError(3045, kSrcWorkspace, resolved);
    execSql(db_, "DETACH " + quoteId(f.alias));
    files_.erase(it);
    schemaChanged();
    break;
  }
  if (static_cast<int>(files_.size()) >= sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1)) detachOne();
  auto entry = std::make_unique<FileEntry>();
  entry->path = resolved;
  entry->alias = std::string("f").append(std::to_string(nextAlias_++));
  entry->dev = dev;
  entry->ino = ino;
  {
    Stmt s = native("ATTACH ? AS " + quoteId(entry->alias));
    s.bindText(1, resolved);
    s.step(kSrcWorkspace);
  }
  try {
    Stmt s = native("SELECT count(*) FROM " + quoteId(entry->alias) +
                    ".sqlite_master WHERE name = '_tallimar_info'");
    s.step(kSrcWorkspace);
    if (s.columnInt(0) > 0) {
      Stmt p =
          native("SELECT value FROM " + quoteId(entry->alias) + "._tallimar_info WHERE key = 'password'");
      if (p.step(kSrcWorkspace)) entry->password = p.columnText(0);
    }
  } catch (const Error&) {
    execSql(db_, "DETACH " + quoteId(entry->alias));
    throw jetError(3343, kSrcWorkspace, resolved);
  }
  entry->catalog = std::make_unique<FileCatalog>(*this, *entry);
  entry->lastUse = ++clock_;
  files_.push_back(std::move(entry));
  checkVersion(*files_.back());
  return *files_.back();
}

FileEntry& Engine::foreign(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw jetError(3024, kSrcDatabase, path);
  return attach(path, st.st_dev, st.st_ino);
}

void Engine::detachOne() {
  FileEntry* victim = nullptr;
  if (depth_ == 0 && sqlite3_get_autocommit(db_)) {
    for (auto& f : files_)
      if (f->openCount == 0 && (!victim || f->lastUse < victim->lastUse)) victim = f.get();
  }
  if (!victim) throw jetError(3048, kSrcWorkspace);
  schemaChanged();
  execSql(db_, "DETACH " + quoteId(victim->alias), kSrcWorkspace);
  std::erase_if(files_, [victim](const auto& f) { return f.get() == victim; });
}

void Engine::detachUnused() {
  if (!db_ || depth_ > 0 || !sqlite3_get_autocommit(db_)) return;
  schemaChanged();
  std::erase_if(files_, [this](const std::unique_ptr<FileEntry>& f) {
    return f->openCount == 0 &&
           sqlite3_exec(db_, ("DETACH " + quoteId(f->alias)).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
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

Stmt Engine::native(const std::string& sql) {
  CacheEntry* entry = nullptr;
  auto p = cached("N\n" + sql, sql, entry);
  if (p->busy) return Stmt(prepare(db(), sql, false));
  return Stmt(p);
}

JetStatement Engine::jet(FileEntry& file, const std::string& jetSql) {
  db();
  key_.assign(1, 'J');
  key_.append(file.alias).append(1, '\n').append(jetSql);
  CacheEntry* entry = nullptr;
  if (auto it = cache_.find(key_); it != cache_.end()) {
    entry = &it->second;
    lru_.splice(lru_.begin(), lru_, entry->lru);
  } else {
    auto st = std::make_shared<const jetsql::Statement>(jetsql::translate(jetSql, *file.catalog));
    const std::string key = key_;
    cached(key, {}, entry);
    entry->st = std::move(st);
  }
  JetStatement out{entry->st, Stmt()};
  if (!out.st->sql.empty()) {
    if (!entry->prepared) entry->prepared = prepare(db_, out.st->sql, true);
    out.stmt = entry->prepared->busy ? Stmt(prepare(db_, out.st->sql, false)) : Stmt(entry->prepared);
  }
  return out;
}

void Engine::schemaChanged() {
  cache_.clear();
  lru_.clear();
  for (auto& f : files_) f->catalog->invalidate();
}

void Engine::begin() {
  execSql(db(), "SAVEPOINT dao_trans", kSrcWorkspace);
  ++depth_;
}

void Engine::commit() {
  if (depth_ == 0) throw jetError(3034, kSrcWorkspace);
  execSql(db_, "RELEASE dao_trans", kSrcWorkspace);
  --depth_;
}

void Engine::rollback() {
  if (depth_ == 0) throw jetError(3034, kSrcWorkspace);
  --depth_;
  execSql(db_, "ROLLBACK TO dao_trans; RELEASE dao_trans", kSrcWorkspace);
  schemaChanged();  // a rolled-back schema change leaves cached definitions stale
}

}  // namespace dao::detail
