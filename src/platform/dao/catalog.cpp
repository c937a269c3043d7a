/*
 * Keeps the Jet-level description of one data file in memory and writes changes to it back.
 * Lookups go through load(), which fills the table and query lists from the file once and then
 * answers from them until invalidate() clears the flag. The write methods ask the engine for write
 * access, change the metadata rows through the file's schema alias and end by invalidating, so the
 * next lookup reads the file again. Pointers and references handed out point into those lists and
 * last only until that next load.
 */
#include "dao/catalog.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "dao/engine.h"
#include "dao/errors.h"
#include "vb/strings.h"

namespace dao::detail {

bool sameName(const std::string& a, const std::string& b) {
  return vb::equalsText(a, b);
}

std::string trimmedSql(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  // The ";" is in this set but not in the leading one, so "Select 1 ; " becomes "Select 1".
  auto e = s.find_last_not_of(" \t\r\n;");
  return s.substr(b, e - b + 1);
}

// Execute uses this to tell a saved query's name from a statement: "[Order Details];" gives "Order
// Details", while "Select * from x" gives none because of its blanks.
std::optional<std::string> singleName(std::string_view text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return std::nullopt;
  text = text.substr(b, text.find_last_not_of(" \t\r\n;") - b + 1);
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
    // The first "]" must be the last character; otherwise text such as "[a], [b]" would pass as
    // one bracketed name.
    if (text.find(']') != text.size() - 1) return std::nullopt;
    return std::string(text.substr(1, text.size() - 2));
  }
  if (text.empty() || text.find_first_of(" \t\r\n(),") != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

// The test is on the prefix, without regard to case: "_Tallimar_info" is a metadata name,
// "_tallimar" is too short to be one.
bool isMetadataName(const std::string& name) {
  static const std::string prefix = "_tallimar_";
  return name.size() >= prefix.size() && sameName(name.substr(0, prefix.size()), prefix);
}

// The NOCASE columns let later deletes and updates find a name in another letter case, and UNIQUE
// on the query name refuses a second query of the same name. Running this twice on one file fails,
// as the tables then exist.
void createMetadata(sqlite3* db, const std::string& password) {
  execSql(db,
          "CREATE TABLE _tallimar_info(key TEXT PRIMARY KEY, value TEXT);"
          "CREATE TABLE _tallimar_columns(tbl TEXT COLLATE NOCASE, ord INTEGER, name TEXT, type INTEGER,"
          " size INTEGER, autonum INTEGER, required INTEGER, azl INTEGER, defval TEXT);"
          "CREATE TABLE _tallimar_indexes(tbl TEXT COLLATE NOCASE, name TEXT, fields TEXT, isprimary INTEGER,"
          " isunique INTEGER);"
          "CREATE TABLE _tallimar_queries(name TEXT COLLATE NOCASE UNIQUE, sql TEXT);"
          "INSERT INTO _tallimar_info(key, value) VALUES ('password', " +
              quoteText(password) + "), ('collation', " + quoteText(jetsql::kCollationVersion) + ")",
          kSrcDBEngine);
}

std::string FileCatalog::schemaAlias() const {
  return file_.alias;
}

// Returns a copy, which outlives a reload, unlike the pointer from findTable.
std::optional<TableDef> FileCatalog::table(const std::string& name) const {
  if (const TableDef* t = findTable(name)) return *t;
  return std::nullopt;
}

std::optional<std::string> FileCatalog::savedQuery(const std::string& name) const {
  if (const QueryDef* q = findQuery(name)) return q->SQL;
  return std::nullopt;
}

jetsql::Catalog& FileCatalog::foreign(const jetsql::ForeignFile& file) {
  return *engine_.foreign(file).catalog;
}

const TableDef* FileCatalog::findTable(const std::string& name) const {
  // Metadata tables are reported as absent, so callers cannot reach them as user tables.
  if (isMetadataName(name)) return nullptr;
  load();
  for (const auto& t : tables_)
    if (sameName(t.Name, name)) return &t;
  return nullptr;
}

const QueryDef* FileCatalog::findQuery(const std::string& name) const {
  load();
  for (const auto& q : queries_)
    if (sameName(q.Name, name)) return &q;
  return nullptr;
}

std::vector<std::string> FileCatalog::tableNames() const {
  load();
  std::vector<std::string> names;
  for (const auto& t : tables_) names.push_back(t.Name);
  return names;
}

const std::vector<QueryDef>& FileCatalog::queries() const {
  load();
  return queries_;
}

namespace {

// The Jet type of a column of a table that has no metadata (made outside the layer).
DataType typeFromDeclared(std::string decl) {
  // The declared type is matched by substring in upper case, integers first: "bigint" gives Long,
  // "numeric(10,2)" gives Double, and "varchar(20)" or an empty declaration gives Memo.
  std::transform(decl.begin(), decl.end(), decl.begin(), [](unsigned char c) { return std::toupper(c); });
  if (decl.find("INT") != std::string::npos) return DataType::Long;
  if (decl.find("REAL") != std::string::npos || decl.find("FLOA") != std::string::npos ||
      decl.find("DOUB") != std::string::npos || decl.find("NUM") != std::string::npos)
    return DataType::Double;
  return DataType::Memo;
}

// Reverses the joining done in writeTable: "A;B" gives A and B. Empty pieces are dropped, so an
// empty text gives no fields.
std::vector<std::string> splitFields(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    auto end = s.find(';', start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

void FileCatalog::load() const {
  if (loaded_) return;
  // A load that threw part way leaves loaded_ false and the lists half filled; clearing them keeps
  // the retry from adding duplicates.
  tables_.clear();
  queries_.clear();
  const std::string a = quoteId(file_.alias) + ".";
  {
    // An underscore in LIKE matches any character, so it is escaped here to stand for itself.
    Stmt s = engine_.native(
        file_, "SELECT name FROM " + a +
                   "sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                   " AND name NOT LIKE '\\_tallimar\\_%' ESCAPE '\\' ORDER BY rowid");
    while (s.step()) tables_.push_back(TableDef{s.columnText(0), {}, {}});
  }
  {
    Stmt s = engine_.native(file_, "SELECT tbl, name, type, size, autonum, required, azl, defval FROM " + a +
                                       "_tallimar_columns ORDER BY tbl, ord");
    while (s.step()) {
      for (auto& t : tables_) {
        // Rows naming a table that is not in the schema match nothing and are ignored.
        if (!sameName(t.Name, s.columnText(0))) continue;
        FieldDef f;
        f.Name = s.columnText(1);
        f.Type = static_cast<DataType>(s.columnInt(2));
        f.Size = static_cast<int>(s.columnInt(3));
        f.AutoNumber = s.columnInt(4) != 0;
        f.Required = s.columnInt(5) != 0;
        f.AllowZeroLength = s.columnInt(6) != 0;
        f.DefaultValue = s.columnText(7);
        t.Fields.push_back(std::move(f));
      }
    }
  }
  {
    Stmt s = engine_.native(file_, "SELECT tbl, name, fields, isprimary, isunique FROM " + a +
                                       "_tallimar_indexes ORDER BY rowid");
    while (s.step()) {
      for (auto& t : tables_)
        if (sameName(t.Name, s.columnText(0)))
          t.Indexes.push_back(IndexDef{s.columnText(1), splitFields(s.columnText(2)), s.columnInt(3) != 0,
                                       s.columnInt(4) != 0});
    }
  }
  for (auto& t : tables_) {
    // Only tables without a single column row take their fields from SQLite's own declaration; one
    // row is enough to make the metadata the sole source.
    if (!t.Fields.empty()) continue;
    Stmt s =
        engine_.native(file_, "SELECT name, type, \"notnull\" FROM pragma_table_info(?, ?) ORDER BY cid");
    s.bindText(1, t.Name);
    // The alias is bound as a value here, so it goes in unquoted, unlike the prefix used in the
    // other statements.
    s.bindText(2, file_.alias);
    while (s.step()) {
      FieldDef f;
      f.Name = s.columnText(0);
      f.Type = typeFromDeclared(s.columnText(1));
      f.Required = s.columnInt(2) != 0;
      f.AllowZeroLength = true;
      t.Fields.push_back(std::move(f));
    }
  }
  {
    Stmt s = engine_.native(file_, "SELECT name, sql FROM " + a + "_tallimar_queries ORDER BY rowid");
    while (s.step()) queries_.push_back(QueryDef{s.columnText(0), s.columnText(1)});
  }
  // Set last, so an error in any of the reads above makes the next call start over.
  loaded_ = true;
}

void FileCatalog::writeTable(const TableDef& def) {
  engine_.use(file_, Access::Write);
  // Old rows go first, which makes this a replacement for a known table and a plain insert for a
  // new one. The erase only clears the loaded flag, so a definition taken from the cache is still
  // intact while its rows are written.
  eraseTable(def.Name);
  const std::string a = quoteId(file_.alias) + ".";
  Stmt c = engine_.native("INSERT INTO " + a +
                          "_tallimar_columns(tbl, ord, name, type, size, autonum, required, azl, defval)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  int ord = 0;
  for (const auto& f : def.Fields) {
    c.bindText(1, def.Name);
    // Numbered from 0 in the order of the definition; load() sorts by it to restore the field
    // order.
    c.bindInt(2, ord++);
    c.bindText(3, f.Name);
    c.bindInt(4, static_cast<int>(f.Type));
    c.bindInt(5, f.Size);
    c.bindInt(6, f.AutoNumber);
    c.bindInt(7, f.Required);
    c.bindInt(8, f.AllowZeroLength);
    c.bindText(9, f.DefaultValue);
    c.step();
    // A stepped statement must be reset before it takes new bindings for the next row.
    sqlite3_reset(c.get());
  }
  Stmt i = engine_.native("INSERT INTO " + a +
                          "_tallimar_indexes(tbl, name, fields, isprimary, isunique) VALUES (?, ?, ?, ?, ?)");
  for (const auto& x : def.Indexes) {
    std::string fields;
    // Joined with ";" and none in front: fields A and B are stored as "A;B", the form splitFields
    // reads.
    for (const auto& f : x.Fields) fields += (fields.empty() ? "" : ";") + f;
    i.bindText(1, def.Name);
    i.bindText(2, x.Name);
    i.bindText(3, fields);
    i.bindInt(4, x.Primary);
    i.bindInt(5, x.Unique);
    i.step();
    sqlite3_reset(i.get());
  }
  invalidate();
}

// Removes column and index rows only, not the SQLite table itself. A name without rows is no
// error.
void FileCatalog::eraseTable(const std::string& name) {
  engine_.use(file_, Access::Write);
  const std::string a = quoteId(file_.alias) + ".";
  for (const char* t : {"_tallimar_columns", "_tallimar_indexes"}) {
    Stmt s = engine_.native("DELETE FROM " + a + t + " WHERE tbl = ?");
    s.bindText(1, name);
    s.step();
  }
  invalidate();
}

// The numbered markers let both statements share the same bindings although they use them in
// different order. With replace set, a name that is not stored changes no row and raises no error.
void FileCatalog::writeQuery(const QueryDef& q, bool replace) {
  engine_.use(file_, Access::Write);
  const std::string a = quoteId(file_.alias) + ".";
  Stmt s = engine_.native(replace ? "UPDATE " + a + "_tallimar_queries SET sql = ?2 WHERE name = ?1"
                                  : "INSERT INTO " + a + "_tallimar_queries(name, sql) VALUES (?1, ?2)");
  s.bindText(1, q.Name);
  s.bindText(2, q.SQL);
  s.step();
  invalidate();
}

void FileCatalog::eraseQuery(const std::string& name) {
  engine_.use(file_, Access::Write);
  Stmt s = engine_.native("DELETE FROM " + quoteId(file_.alias) + "._tallimar_queries WHERE name = ?");
  s.bindText(1, name);
  s.step();
  invalidate();
}

}  // namespace dao::detail
