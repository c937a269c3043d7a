// A raw in-memory SQLite connection with the Jet functions registered, one attached schema "f1"
// and a catalog that describes its tables and saved queries, as the database layer would.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "jetsql/jetsql.h"
#include "jetsql/lexer.h"

namespace jetsql::test {

using dao::DataType;

// Text without a size gets 255, so F("Key") is a 255-character text field, while F("SiteID",
// DataType::Long) keeps size 0. Zero-length text is allowed whatever the type is.
inline dao::FieldDef F(const std::string& name, DataType type = DataType::Text, int size = 0) {
  dao::FieldDef f;
  f.Name = name;
  f.Type = type;
  f.Size = type == DataType::Text && size == 0 ? 255 : size;
  f.AllowZeroLength = true;
  return f;
}

// Answers the translator's questions from plain containers that a test fills by hand. Lookups hand
// back copies, or an empty optional for an unknown name, so later changes to the containers do not
// reach a definition already returned.
class FakeCatalog : public Catalog {
 public:
  std::string alias = "f1";
  std::vector<dao::TableDef> tables;
  std::map<std::string, std::string> queries;  // lower-case name -> SQL
  // Not owned. Left null, a reference to another file resolves to this same catalog.
  FakeCatalog* other = nullptr;
  // Written by foreign() on the catalog that was asked, not on the one it returns, so a test reads
  // them from the catalog it passed to the translator.
  std::string lastForeign, lastPassword;

  std::string schemaAlias() const override { return alias; }
  std::optional<dao::TableDef> table(const std::string& name) const override {
    // The scan ignores case and stops at the first match, so if a name is described twice, the
    // earlier definition wins.
    for (const auto& t : tables)
      if (iequals(t.Name, name)) return t;
    return std::nullopt;
  }
  std::optional<std::string> savedQuery(const std::string& name) const override {
    // Only the argument is lowered here. A key stored with capitals is never found, so whoever
    // fills the map has to lower the name first.
    auto it = queries.find(lower(name));
    if (it == queries.end()) return std::nullopt;
    return it->second;
  }
  Catalog& foreign(const ForeignFile& file) override {
    lastForeign = file.path;
    // The marker keeps "no password given" apart from an empty password that was given.
    lastPassword = file.password.value_or("<default>");
    return other ? *other : *this;
  }
};

// A value to insert: Null, a number or a text.
struct V {
  // The kind decides which of the two value fields bind() reads; the other one is ignored. A
  // default V is Null.
  enum Kind { Null, Num, Str } kind = Null;
  double num = 0;
  std::string str;
  V() = default;
  // The constructors are implicit on purpose of use: a row can be written as {1, "a", V()} with
  // numbers, texts and Null side by side.
  V(double d) : kind(Num), num(d) {}
  // Without this overload a literal 0 would be ambiguous, since it converts equally well to double
  // and to a null const char*. The value is still kept as a double.
  V(int i) : kind(Num), num(i) {}
  V(const char* s) : kind(Str), str(s) {}
  V(std::string s) : kind(Str), str(std::move(s)) {}
};

// Gives each test its own connection and a catalog in step with it. A test calls table() to create
// and describe a table, then rows() to fill it, and then run(), which translates Jet SQL against
// cat_ and executes the result on db_. Tables made by hand through exec() are unknown to the
// catalog, and so to the translator.
class JetDb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    // Has to come before any table is made: text columns name the JETNOCASE collation, which
    // SQLite does not have by itself.
    registerFunctions(db_);
    exec("ATTACH ':memory:' AS f1");
    // The second schema stands for another file. A table made with &other_ lands in f2, and cat_
    // leads there through foreign().
    exec("ATTACH ':memory:' AS f2");
    other_.alias = "f2";
    cat_.other = &other_;
    setMonthFirst(true);
  }
  void TearDown() override {
    sqlite3_close(db_);
    // The date order is set without naming a connection, so closing db_ does not undo it.
    // Resetting it here keeps a day-first test from changing the ones after it.
    setMonthFirst(true);
  }

  // Takes SQLite's own SQL, which goes to the connection untranslated: names need their schema
  // prefix and double quotes where Jet would use brackets. Result rows are dropped.
  void exec(const std::string& sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n"
                                                                                 << sql;
  }

  // Creates a table as the database layer stores it and describes it in the catalog.
  void table(const std::string& name, const std::vector<dao::FieldDef>& fields, FakeCatalog* cat = nullptr) {
    cat = cat ? cat : &cat_;
    // Quoting every name lets reserved words and punctuation through, such as a column called Desc
    // or e-mail.
    std::string sql = "CREATE TABLE \"" + cat->alias + "\".\"" + name + "\" (";
    for (size_t i = 0; i < fields.size(); ++i) {
      const auto& f = fields[i];
      // The comma goes before each column but the first, so Key and Value start as "Key" and ,
      // "Value" with the type added after each.
      sql += (i ? ", \"" : "\"") + f.Name + "\" ";
      // Dates are stored as REAL, like the other fractional numbers; types not listed, such as
      // Long, become INTEGER. A text column carries its collation, so comparing, sorting and
      // grouping on it use JETNOCASE without the statement saying so.
      switch (f.Type) {
        case DataType::Text:
        case DataType::Memo:
          sql += "TEXT COLLATE JETNOCASE";
          break;
        case DataType::Single:
        case DataType::Double:
        case DataType::Currency:
        case DataType::Date:
          sql += "REAL";
          break;
        default:
          // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so
          // a table can have one such field at most. Its value is filled in when an insert leaves
          // the column out.
          sql += f.AutoNumber ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "INTEGER";
          break;
      }
    }
    exec(sql + ")");
    // Only the name and the fields are described.
    dao::TableDef def;
    def.Name = name;
    def.Fields = fields;
    cat->tables.push_back(def);
  }

  // Values go to the fields by position. A row may be shorter than the table, and the columns left
  // out get their default, Null or the next automatic number. It needs at least one value and no
  // more than the table has fields.
  void rows(const std::string& name, const std::vector<std::vector<V>>& values, FakeCatalog* cat = nullptr) {
    cat = cat ? cat : &cat_;
    // The column names come from the catalog, so the table must have been made with table() for
    // the same catalog.
    auto def = cat->table(name);
    ASSERT_TRUE(def);
    for (const auto& row : values) {
      std::string cols, marks;
      for (size_t i = 0; i < row.size(); ++i) {
        // A row of two values for Key and Value gives the list "Key","Value" and the marks ?,?. As
        // rows may differ in length, the statement is built and prepared again for each one.
        cols += (i ? ",\"" : "\"") + def->Fields[i].Name + "\"";
        marks += i ? ",?" : "?";
      }
      sqlite3_stmt* st = nullptr;
      std::string sql =
          "INSERT INTO \"" + cat->alias + "\".\"" + name + "\" (" + cols + ") VALUES (" + marks + ")";
      ASSERT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
      bind(st, row);
      ASSERT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db_);
      sqlite3_finalize(st);
    }
  }

  // Translates and runs a statement; rows as "a|b" texts (Null as "Null"), or "error N" when the
  // translation or a function fails.
  std::vector<std::string> run(const std::string& jetSql, const std::vector<V>& params = {}) {
    Statement s;
    try {
      s = translate(jetSql, cat_);
    } catch (const dao::Error& e) {
      return {"error " + std::to_string(e.Number())};
    }
    // Set only once the translation has succeeded; after a refused statement it still holds the
    // one before.
    last_ = s;
    sqlite3_stmt* st = nullptr;
    // SQL that SQLite cannot prepare means the translation itself came out wrong. That is no
    // engine error a test could expect, so the test fails here with both texts shown.
    if (sqlite3_prepare_v2(db_, s.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << "\n" << jetSql << "\n" << s.sql;
      return {"sqlite error"};
    }
    // A parameter without a value in the list stays unbound, which SQLite reads as Null.
    bind(st, params);
    std::vector<std::string> out;
    int rc;
    // Functions are evaluated while stepping, so an error can come after some rows were read.
    // Those rows are then dropped and the result is the error alone.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) row += (i ? "|" : "") + cell(st, i);
      out.push_back(row);
    }
    if (rc != SQLITE_DONE) {
      // Copied before the finalize, because the text belongs to the connection and a later call
      // may overwrite it.
      std::string msg = sqlite3_errmsg(db_);
      sqlite3_finalize(st);
      // A message raised by a Jet function carries its number and becomes "error N"; any other
      // message is a real SQLite failure and fails the test.
      if (auto e = functionError(msg)) return {"error " + std::to_string(e->Number())};
      ADD_FAILURE() << msg << "\n" << jetSql << "\n" << s.sql;
      return {"sqlite error"};
    }
    // The count comes last, so a delete that removes two rows ends in "changed 2". sqlite3_changes
    // reports the latest insert, update or delete on the connection and has to be read before
    // another one runs.
    if (s.kind != StatementKind::Select && s.kind != StatementKind::SelectInto)
      out.push_back("changed " + std::to_string(sqlite3_changes(db_)));
    sqlite3_finalize(st);
    return out;
  }

  // Goes by the type of the stored value, not by the column's declaration. Ten significant digits
  // without trailing zeros print the number 5.0 as "5" and hide binary rounding noise, while the
  // text '5.0' stays "5.0". A Null and the text 'Null' look the same.
  static std::string cell(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
      case SQLITE_NULL:
        return "Null";
      case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(st, i));
      case SQLITE_FLOAT: {
        char b[40];
        std::snprintf(b, sizeof b, "%.10g", sqlite3_column_double(st, i));
        return b;
      }
      default:
        // SQLite owns this text only until the next step or finalize; the returned string is a
        // copy.
        return reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    }
  }

  // Numbers are always bound as floating point, and a column declared INTEGER turns a whole one
  // back into an integer. SQLITE_TRANSIENT makes SQLite copy each text, so the list may be gone
  // before the statement is stepped.
  static void bind(sqlite3_stmt* st, const std::vector<V>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      // SQLite counts parameters from 1, so values[0] goes to parameter 1.
      int k = static_cast<int>(i) + 1;
      if (values[i].kind == V::Num)
        sqlite3_bind_double(st, k, values[i].num);
      else if (values[i].kind == V::Str)
        sqlite3_bind_text(st, k, values[i].str.c_str(), -1, SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(st, k);
    }
  }

  sqlite3* db_ = nullptr;
  // run() translates against cat_; other_ is reached only through its foreign().
  FakeCatalog cat_, other_;
  // Lets a test look at the translated SQL and the statement kind, not just at the rows.
  Statement last_;
};

}  // namespace jetsql::test
