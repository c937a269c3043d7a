/*
 * Wraps SQLite statements, savepoints and SQL quoting so that failures in preparing, stepping and
 * executing surface as exceptions. prepare compiles SQL into a shared Prepared, which finalizes
 * the statement when its last owner goes; a Stmt binds, steps and reads it, and hands it back on
 * release. Parameters count from 1, columns from 0.
 */
#include "dao/stmt.h"

#include <sqlite3.h>

#include "dao/errors.h"
#include "dao/values.h"
#include "jetsql/jetsql.h"

namespace dao::detail {

Prepared::~Prepared() {
  sqlite3_finalize(stmt);
}

std::shared_ptr<Prepared> prepare(sqlite3* db, const std::string& sql, bool persistent, const char* source) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              persistent ? SQLITE_PREPARE_PERSISTENT : 0, &s, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(s);
    throw sqliteError(db, rc, source);
  }
  return std::make_shared<Prepared>(s);
}

Stmt& Stmt::operator=(Stmt&& o) noexcept {
  if (this != &o) {
    release();
    p_ = std::move(o.p_);
    s_ = o.s_;
    o.s_ = nullptr;
  }
  return *this;
}

// Reset and cleared bindings leave the statement ready for its next user, without old values. This
// has to precede p_.reset(), which may finalize it. A second call does nothing.
void Stmt::release() {
  if (!s_) return;
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
  p_->busy = false;
  p_.reset();
  s_ = nullptr;
}

bool Stmt::step(const char* source) {
  int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3* db = sqlite3_db_handle(s_);
  // The error is built before the reset touches the statement's state.
  Error e = sqliteError(db, rc, source);
  sqlite3_reset(s_);
  throw e;
}

void Stmt::bind(int index, const vb::Variant& v, bool keep) {
  bindVariant(s_, index, v, keep);
}
void Stmt::bindText(int index, const std::string& s) {
  sqlite3_bind_text(s_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}
void Stmt::bindInt(int index, std::int64_t v) {
  sqlite3_bind_int64(s_, index, v);
}
void Stmt::bindNull(int index) {
  sqlite3_bind_null(s_, index);
}
int Stmt::parameterCount() const {
  return sqlite3_bind_parameter_count(s_);
}
int Stmt::columnCount() const {
  return sqlite3_column_count(s_);
}
std::string Stmt::columnName(int i) const {
  const char* n = sqlite3_column_name(s_, i);
  return n ? n : "";
}
int Stmt::columnType(int i) const {
  return sqlite3_column_type(s_, i);
}
bool Stmt::isNull(int i) const {
  return sqlite3_column_type(s_, i) == SQLITE_NULL;
}
std::int64_t Stmt::columnInt(int i) const {
  return sqlite3_column_int64(s_, i);
}
double Stmt::columnDouble(int i) const {
  return sqlite3_column_double(s_, i);
}
std::string Stmt::columnText(int i) const {
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // length. NULL reads as an empty string; isNull tells them apart.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, i))) : std::string();
}

void execSql(sqlite3* db, const std::string& sql, const char* source) {
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw sqliteError(db, rc, source);
}

namespace {
int openSavepoints = 0;
}

int Savepoint::open() {
  return openSavepoints;
}

// If SAVEPOINT fails, the constructor throws before counting, and no destructor runs.
Savepoint::Savepoint(sqlite3* db, const char* name) : db_(db), name_(name) {
  execSql(db_, "SAVEPOINT " + name_);
  ++openSavepoints;
}

Savepoint::~Savepoint() {
  if (!done_) {
    // ROLLBACK TO undoes the work but keeps the savepoint open, so RELEASE must follow. Errors are
    // ignored because a destructor must not throw.
    sqlite3_exec(db_, ("ROLLBACK TO " + name_ + "; RELEASE " + name_).c_str(), nullptr, nullptr, nullptr);
    --openSavepoints;
  }
}

void Savepoint::commit() {
  // If RELEASE throws, done_ stays false and the destructor rolls back and lowers the count.
  execSql(db_, "RELEASE " + name_);
  done_ = true;
  --openSavepoints;
}

// Doubles embedded quotes: a"b becomes "a""b".
std::string quoteId(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string quoteText(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

}  // namespace dao::detail

namespace dao {

std::string textSortKey(std::string_view text) {
  return jetsql::noCaseSortKey(text);
}

std::string sqlText(const std::string& value) {
  return detail::quoteText(value);
}

}  // namespace dao
