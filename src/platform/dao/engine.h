// The process-wide engine: one SQLite connection to which every open data file is attached
// under an alias of its own, the statement cache, workspace transactions and the settings.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dao/catalog.h"
#include "dao/stmt.h"
#include "jetsql/jetsql.h"

namespace dao::detail {

// An attached data file.
struct FileEntry {
  std::string path;   // resolved
  std::string alias;  // "f1", "f2", ... (never reused)
  dev_t dev = 0;
  ino_t ino = 0;
  std::string password;  // as stored in the file
  int openCount = 0;     // open Database objects
  bool exclusive = false;
  std::int64_t dataVersion = -1;
  std::chrono::steady_clock::time_point checked;  // when dataVersion was last read
  std::uint64_t lastUse = 0;
  std::unique_ptr<FileCatalog> catalog;
};

// A translated statement with its prepared SQLite statement (none for DDL).
struct JetStatement {
  std::shared_ptr<const jetsql::Statement> st;
  Stmt stmt;
};

class Engine {
 public:
  static Engine& instance();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  sqlite3* db();

  // The entry of a resolved, existing file: attached now or found attached (re-attached when
  // the file on disk was replaced). Throws 3343 when it is not a data file, 3048 when full.
  FileEntry& attach(const std::string& resolved, dev_t dev, ino_t ino);
  // A file attached with the default password setting for "IN 'path'" clauses.
  FileEntry& foreign(const std::string& path);

  // A cached prepared statement of SQLite SQL (the layer's own).
  Stmt native(const std::string& sql);
  // Jet SQL translated against `file` and prepared; cached by text.
  JetStatement jet(FileEntry& file, const std::string& jetSql);
  // Detaches every file that no Database holds open (outside transactions).
  void detachUnused();
  // Forgets cached statements and catalogs (after a schema change or a detach).
  void schemaChanged();

  // Workspace transactions (savepoints, so they nest).
  void begin();
  void commit();
  void rollback();
  int depth() const { return depth_; }

  std::string password = "quokka";  // the database password setting

 private:
  Engine() = default;
  ~Engine() = default;
  void open();
  void detachOne();
  void checkVersion(FileEntry& f);

  struct CacheEntry {
    std::shared_ptr<const jetsql::Statement> st;
    std::shared_ptr<Prepared> prepared;
    std::list<std::string>::iterator lru;
  };
  std::shared_ptr<Prepared> cached(const std::string& key, const std::string& sql, CacheEntry*& entry);

  sqlite3* db_ = nullptr;
  std::string mainPath_;
  std::vector<std::unique_ptr<FileEntry>> files_;
  int nextAlias_ = 1;
  std::uint64_t clock_ = 0;
  int depth_ = 0;
  std::unordered_map<std::string, CacheEntry> cache_;
  std::list<std::string> lru_;  // most recent first
  std::string key_;             // reused to look up the cache without allocating
};

}  // namespace dao::detail
