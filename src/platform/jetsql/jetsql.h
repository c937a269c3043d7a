// Jet SQL, parsed and turned into SQLite SQL for the database layer. The translator knows nothing
// of connections: it asks a Catalog about tables and saved queries of the database a statement
// runs on, and returns SQLite SQL whose table names are qualified with that file's schema alias
// (every open file is a schema of one shared connection, so one transaction spans them all).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dao/types.h"

struct sqlite3;

namespace jetsql {

using dao::DataType;
using dao::FieldDef;
using dao::IndexDef;
using dao::TableDef;

// Another data file a statement names: IN 'path', or a connect text [;DATABASE=path;PWD=...].
struct ForeignFile {
  std::string path;
  std::optional<std::string> password;  // from the connect text; else the default password
};

// What the translator may ask of the database a statement runs on.
class Catalog {
 public:
  virtual ~Catalog() = default;
  // Schema alias of this file on the shared connection ("main", "f3", ...).
  virtual std::string schemaAlias() const = 0;
  // A table of this file, matched without regard to case; its columns carry the Jet types.
  virtual std::optional<TableDef> table(const std::string& name) const = 0;
  // The Jet SQL of a saved query of this file, matched without regard to case.
  virtual std::optional<std::string> savedQuery(const std::string& name) const = 0;
  // "IN 'path'" clauses: the catalog of another file (opened and attached on demand, its
  // password checked).
  virtual Catalog& foreign(const ForeignFile& file) = 0;
};

enum class StatementKind {
  Select,
  Insert,
  Update,
  Delete,
  SelectInto,
  CreateTable,
  DropTable,
  AlterAddColumn,
  AlterAlterColumn,
  AlterDropColumn,
  CreateIndex,
  DropIndex,
};

struct ResultColumn {
  std::string name;  // as Jet names it: the alias, the column name, or "Expr1000", "Expr1001", ...
  // The column's Jet type for a table column; for an expression its static type (Text for
  // Format/&, Date for CDate/Now, Double for arithmetic, Long for Count, ...); nullopt when unknown.
  std::optional<DataType> type;
};

struct Statement {
  StatementKind kind = StatementKind::Select;
  // SQLite SQL for Select/Insert/Update/Delete, and the SELECT part of SelectInto.
  std::string sql;
  int parameterCount = 0;             // '?' markers, in order
  std::vector<ResultColumn> columns;  // Select and SelectInto
  // DDL and SelectInto: the table (unqualified name) and what to create or change; the database
  // layer applies these through its schema routines.
  std::string table;
  std::optional<TableDef> tableDef;  // CreateTable (fields, indexes); SelectInto (fields inferred)
  std::optional<FieldDef> field;     // AlterAdd/AlterAlter column
  std::string columnName;            // AlterDrop column
  std::optional<IndexDef> index;     // CreateIndex; DropIndex uses index->Name
  // For Select: the single table of a plain "SELECT ... FROM t" (no join/group/distinct),
  // so that the layer can offer an updatable recordset over it; empty otherwise.
  std::string updatableTable;
  // The statement names tables of other files (IN 'file'): they are attached beside this file.
  bool otherFiles = false;
  // SelectInto ... IN 'file': the schema alias of the file that gets the new table.
  std::string intoSchema;
};

// Parses Jet SQL; throws dao::Error with Jet's numbers for syntax errors (3075 missing operator
// in an expression, 3134 INSERT INTO, 3144 UPDATE, 3129 invalid statement, 3131 FROM clause,
// 3078 unknown table or query, 3061 unknown name, ...). '?' markers come out as ?1, ?2, ... in
// the order written; Jet's conditions evaluate to -1/0 in a select list.
Statement translate(const std::string& jetSql, Catalog& catalog);

// Registers Jet's functions (IIf, Nz, Val, Format, CDate, DateAdd, ..., First, Last) and the
// case-insensitive collation on a connection. Call once per connection.
void registerFunctions(sqlite3* db);

// The name of the collation that compares text without regard to case, as Jet does, and sorts
// words with hyphens and apostrophes left out. The version changes with the order it gives, so
// that indexes built in another order are built again.
inline constexpr const char* kNoCaseCollation = "JETNOCASE";
inline constexpr const char* kCollationVersion = "2";
// A key of a text whose byte order (std::string's compare) is the order that collation gives:
// texts the collation holds equal have equal keys. For sorting many rows in memory with each
// text folded once.
std::string noCaseSortKey(std::string_view text);

// True when the statement parses as a plain SELECT (no INTO, no action, no DDL): what a
// user-defined report may run. False for anything else, a statement that does not parse included.
bool isPlainSelect(const std::string& jetSql);

// Text-date order for CDate/DateValue/Format of date texts inside SQL (MonthFirst); the database
// layer's dao::setMonthFirst forwards here. Month first until set.
void setMonthFirst(bool monthFirst);
bool monthFirst();

// A failure raised by one of the registered functions while SQLite runs a statement (division by
// zero, a text CDbl cannot read, ...) reaches the caller as SQLite's error message; this turns
// such a message back into the engine's error, or nullopt for any other message.
std::optional<dao::Error> functionError(const std::string& sqliteMessage);

}  // namespace jetsql
