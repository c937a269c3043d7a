/*
 * Turns table, field and index definitions into SQLite DDL and runs it in the file named by an
 * alias. The schema-changing functions take the same path: open a Savepoint, run the DDL, bring
 * the file's catalog in line, commit, then tell the engine that the schema changed. An exception
 * before the commit leaves the Savepoint to undo the DDL, and schemaChanged is not reached.
 */
#include "dao/schema.h"

#include <sqlite3.h>

#include "dao/catalog.h"
#include "dao/engine.h"
#include "dao/errors.h"
#include "vb/cnumbers.h"
#include "vb/convert.h"

namespace dao::detail {

namespace {

bool isTextType(DataType t) {
  return t == DataType::Text || t == DataType::Memo;
}

bool isWholeType(DataType t) {
  return t == DataType::Boolean || t == DataType::Byte || t == DataType::Integer || t == DataType::Long;
}

// SQLite puts the name of a failed CHECK in its error message, so the number travels with the
// failure: 3163 on field Code of table Parts gives "jet:3163:Parts.Code".
std::string constraintName(int number, const std::string& table, const std::string& field) {
  return "CONSTRAINT " + quoteId("jet:" + std::to_string(number) + ":" + table + "." + field);
}

std::string columnSql(const std::string& table, const FieldDef& f) {
  const std::string c = quoteId(f.Name);
  // INTEGER PRIMARY KEY makes the column an alias of the rowid, which rebuildTable relies on. The
  // early return leaves such a field without default or checks.
  if (f.AutoNumber) return c + " INTEGER PRIMARY KEY AUTOINCREMENT";
  std::string sql = c;
  if (isTextType(f.Type)) {
    sql += " TEXT COLLATE ";
    sql += jetsql::kNoCaseCollation;
  } else {
    sql += isWholeType(f.Type) ? " INTEGER" : " REAL";
  }
  if (f.Required) sql += " NOT NULL";
  if (std::string d = defaultClause(f); !d.empty()) sql += " DEFAULT " + d;
  // A CHECK that evaluates to NULL passes, so nulls get through here and are stopped by NOT NULL
  // alone. A Size of 0 or less means 255.
  if (f.Type == DataType::Text)
    sql += std::string(" ") + constraintName(3163, table, f.Name) + " CHECK (length(" + c +
           ") <= " + std::to_string(f.Size > 0 ? f.Size : 255) + ")";
  if (isTextType(f.Type) && !f.AllowZeroLength)
    sql += std::string(" ") + constraintName(3315, table, f.Name) + " CHECK (" + c + " <> '')";
  // Column affinity is applied before the check: the text '12' arrives as a number and passes,
  // 'abc' stays text and fails.
  if (!isTextType(f.Type))
    sql += std::string(" ") + constraintName(3464, table, f.Name) + " CHECK (typeof(" + c +
           ") IN ('integer', 'real', 'null'))";
  const char* range = f.Type == DataType::Byte      ? "0 AND 255"
                      : f.Type == DataType::Integer ? "-32768 AND 32767"
                      : f.Type == DataType::Long    ? "-2147483648 AND 2147483647"
                                                    : nullptr;
  if (range)
    sql +=
        std::string(" ") + constraintName(3349, table, f.Name) + " CHECK (" + c + " BETWEEN " + range + ")";
  return sql;
}

// The constraints carry def.Name, not `name`: rebuildTable creates the table under a scratch name,
// and after the rename its constraints must name the real table.
std::string createSql(const std::string& alias, const std::string& name, const TableDef& def) {
  std::string sql = "CREATE TABLE " + quoteId(alias) + "." + quoteId(name) + " (";
  for (size_t i = 0; i < def.Fields.size(); ++i) sql += (i ? ", " : "") + columnSql(def.Name, def.Fields[i]);
  return sql + ")";
}

// Index names share one namespace per SQLite database, so the table name goes in front: ByName of
// Parts becomes "Parts$ByName". dropIndex must build the same name.
std::string indexSql(const std::string& alias, const TableDef& def, const IndexDef& x) {
  std::string sql = std::string("CREATE ") + (x.Unique || x.Primary ? "UNIQUE " : "") + "INDEX " +
                    quoteId(alias) + "." + quoteId(def.Name + "$" + x.Name) + " ON " + quoteId(def.Name) +
                    " (";
  for (size_t i = 0; i < x.Fields.size(); ++i) sql += (i ? ", " : "") + quoteId(x.Fields[i]);
  return sql + ")";
}

// The value of an old field converted for the new type: dates become text as the runtime
// writes them; other conversions are left to the column's affinity (and its checks).
std::string convertSql(const FieldDef& from, const FieldDef& to) {
  const std::string c = quoteId(from.Name);
  if (from.Type == DataType::Date && isTextType(to.Type))
    return std::string(kDateTextFunction) + "(" + c + ")";
  return c;
}

void dateText(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int t = sqlite3_value_type(argv[0]);
  if (t != SQLITE_INTEGER && t != SQLITE_FLOAT) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  const std::string text = vb::CStr(vb::Variant(vb::DateTime{sqlite3_value_double(argv[0])}));
  // The text is a local that dies on return, so SQLite has to take a copy (SQLITE_TRANSIENT).
  sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Must have run on a connection before rebuildTable turns a Date field into text there, as the
// INSERT calls the function by name.
void registerDateText(sqlite3* db) {
  sqlite3_create_function_v2(db, kDateTextFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, dateText,
                             nullptr, nullptr, nullptr);
}

std::string defaultClause(const FieldDef& f) {
  std::string v = f.DefaultValue;
  while (!v.empty() && v.front() == ' ') v.erase(v.begin());
  while (!v.empty() && v.back() == ' ') v.pop_back();
  if (v.empty() || f.AutoNumber) return {};
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    std::string inner;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
      inner += v[i];
      // For 'it''s' the first inner quote is copied and its twin skipped, giving it's; quoteText
      // then doubles the quote again for SQL.
      if (v[i] == v.front() && i + 2 < v.size() && v[i + 1] == v.front()) ++i;  // doubled quote
    }
    return quoteText(inner);
  }
  if (sameName(v, "True") || sameName(v, "Yes")) return "-1";
  if (sameName(v, "False") || sameName(v, "No")) return "0";
  // On a text field the number 0 becomes '0'. Text that matches no case yields an empty string,
  // and columnSql then writes no DEFAULT.
  if (vb::cNumber(v)) return isTextType(f.Type) ? quoteText(v) : v;
  return {};
}

void createTable(Engine& engine, FileEntry& file, const TableDef& def) {
  Savepoint sp(engine.db());
  execSql(engine.db(), createSql(file.alias, def.Name, def));
  for (const auto& x : def.Indexes) execSql(engine.db(), indexSql(file.alias, def, x));
  file.catalog->writeTable(def);
  sp.commit();
  engine.schemaChanged();
}

void dropTable(Engine& engine, FileEntry& file, const std::string& name) {
  Savepoint sp(engine.db());
  execSql(engine.db(), "DROP TABLE " + quoteId(file.alias) + "." + quoteId(name));
  file.catalog->eraseTable(name);
  sp.commit();
  engine.schemaChanged();
}

// `sources` needs an entry for each field of newDef, as it is indexed in step with them. The rows
// are copied into a scratch table that then takes the old one's place.
void rebuildTable(Engine& engine, FileEntry& file, const TableDef& oldDef, const TableDef& newDef,
                  const std::vector<std::string>& sources) {
  const std::string a = quoteId(file.alias) + ".";
  const std::string scratch = "_tallimar_rebuild";
  std::string cols, exprs;
  bool autoNumber = false;
  for (size_t i = 0; i < newDef.Fields.size(); ++i) {
    const FieldDef& to = newDef.Fields[i];
    autoNumber = autoNumber || to.AutoNumber;
    const FieldDef* from = sources[i].empty() ? nullptr : const_cast<TableDef&>(oldDef).field(sources[i]);
    cols += ", " + quoteId(to.Name);
    // A new AutoNumber field takes the old rowids as its values. Other new fields get an explicit
    // NULL, so their DEFAULT does not fill existing rows.
    exprs += ", " + (from ? convertSql(*from, to) : to.AutoNumber ? "rowid" : "NULL");
  }
  Savepoint sp(engine.db());
  execSql(engine.db(), createSql(file.alias, scratch, newDef));
  // Without an AutoNumber field the rowid is copied explicitly: fields A and B give (rowid, "A",
  // "B"). With one, that column already is the rowid, so it is left out and substr(2) cuts the
  // leading comma and space.
  const std::string rowid = autoNumber ? "" : "rowid";
  execSql(engine.db(), "INSERT INTO " + a + quoteId(scratch) + " (" + rowid +
                           (autoNumber ? cols.substr(2) : cols) + ") SELECT " + rowid +
                           (autoNumber ? exprs.substr(2) : exprs) + " FROM " + a + quoteId(oldDef.Name) +
                           " ORDER BY rowid");
  // Dropping the old table also drops its indexes, which frees the table name for the rename and
  // the index names for the new indexes.
  execSql(engine.db(), "DROP TABLE " + a + quoteId(oldDef.Name));
  execSql(engine.db(), "ALTER TABLE " + a + quoteId(scratch) + " RENAME TO " + quoteId(newDef.Name));
  for (const auto& x : newDef.Indexes) execSql(engine.db(), indexSql(file.alias, newDef, x));
  file.catalog->writeTable(newDef);
  sp.commit();
  engine.schemaChanged();
}

void createIndex(Engine& engine, FileEntry& file, const TableDef& def, const IndexDef& index) {
  TableDef next = def;
  next.Indexes.push_back(index);
  Savepoint sp(engine.db());
  // A unique index over duplicate values fails here, before the catalog is written.
  execSql(engine.db(), indexSql(file.alias, def, index));
  file.catalog->writeTable(next);
  sp.commit();
  engine.schemaChanged();
}

void dropIndex(Engine& engine, FileEntry& file, const TableDef& def, const std::string& name) {
  TableDef next = def;
  std::erase_if(next.Indexes, [&](const IndexDef& x) { return sameName(x.Name, name); });
  Savepoint sp(engine.db());
  for (const auto& x : def.Indexes)
    if (sameName(x.Name, name))
      execSql(engine.db(), "DROP INDEX " + quoteId(file.alias) + "." + quoteId(def.Name + "$" + x.Name));
  file.catalog->writeTable(next);
  sp.commit();
  engine.schemaChanged();
}

}  // namespace dao::detail
