// RAII over SQLite: a move-only statement (owned, or leased from the statement cache and reset
// when the lease ends) and a savepoint that rolls back unless committed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dao/types.h"
#include "vb/variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dao::detail {

// A prepared statement, finalized when the last holder lets go (the cache or a lease).
struct Prepared {
  explicit Prepared(sqlite3_stmt* s) : stmt(s) {}
  ~Prepared();
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;
  sqlite3_stmt* stmt;
  bool busy = false;
};

// Prepares SQL on the connection; throws the mapped engine error on failure.
std::shared_ptr<Prepared> prepare(sqlite3* db, const std::string& sql, bool persistent,
                                  const char* source = "DAO.Database");

// The use of a prepared statement: reset and unbound, and marked free, when it ends.
class Stmt {
 public:
  Stmt() = default;
  explicit Stmt(std::shared_ptr<Prepared> p) : p_(std::move(p)), s_(p_->stmt) { p_->busy = true; }
  ~Stmt() { release(); }
  Stmt(Stmt&& o) noexcept : p_(std::move(o.p_)), s_(o.s_) { o.s_ = nullptr; }
  Stmt& operator=(Stmt&& o) noexcept;
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  explicit operator bool() const { return s_ != nullptr; }
  sqlite3_stmt* get() const { return s_; }

  // true while a row is available; throws the mapped engine error on failure.
  bool step(const char* source = "DAO.Database");
  void bind(int index, const vb::Variant& v, bool keep = false);  // 1-based; keep: see bindVariant
  void bindText(int index, const std::string& s);
  void bindInt(int index, std::int64_t v);
  void bindNull(int index);
  int parameterCount() const;

  int columnCount() const;
  std::string columnName(int i) const;
  int columnType(int i) const;  // SQLITE_INTEGER ...
  bool isNull(int i) const;
  std::int64_t columnInt(int i) const;
  double columnDouble(int i) const;
  std::string columnText(int i) const;

 private:
  void release();
  std::shared_ptr<Prepared> p_;
  sqlite3_stmt* s_ = nullptr;
};

// Runs SQL without results (several statements allowed); throws on failure.
void execSql(sqlite3* db, const std::string& sql, const char* source = "DAO.Database");

// A savepoint: rolled back (and released) unless commit() was called.
class Savepoint {
 public:
  // How many savepoints are open now.
  static int open();

  Savepoint(sqlite3* db, const char* name = "dao_op");
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void commit();

 private:
  sqlite3* db_;
  std::string name_;
  bool done_ = false;
};

// SQL text helpers: an identifier in double quotes, a text in single quotes.
std::string quoteId(const std::string& name);
std::string quoteText(const std::string& text);

}  // namespace dao::detail
