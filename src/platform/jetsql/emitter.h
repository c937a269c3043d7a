// Turns parsed statements into SQLite SQL: names resolved against the Catalog (ignoring case),
// tables qualified with the file's schema alias, saved queries inlined, Jet operators and
// functions mapped onto SQLite and the functions of functions.cpp, result columns named as Jet
// names them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "jetsql/ast.h"

namespace jetsql {

// A translated expression and its static type (nullopt when unknown: Null, '?', mixed).
struct Typed {
  Typed() = default;
  Typed(std::string s, std::optional<DataType> t, bool col = false, std::string n = {}, std::string src = {})
      : sql(std::move(s)), type(t), column(col), name(std::move(n)), source(std::move(src)) {}
  std::string sql;
  std::optional<DataType> type;
  bool column = false;  // a plain column reference (keeps its column collation)
  std::string name;     // plain column: its name as defined
  std::string source;   // plain column: the name of its source (alias or table)
  bool truth = false;   // a condition: SQLite's 1/0, shown as Jet's -1/0 in a select list
};

struct SourceColumn {
  std::string name;
  std::optional<DataType> type;
};

// A table, saved query or sub-query of a FROM clause.
struct Source {
  std::string name;      // the alias, or the table/query name as defined
  std::string sqlAlias;  // the alias in the emitted SQL
  std::vector<SourceColumn> columns;
  std::string table;   // a stored table: its name as defined; empty for queries
  std::string schema;  // a stored table: the schema alias of its file
};

struct Scope {
  std::vector<Source> sources;
  Scope* outer = nullptr;
  // The select list of this query so far, for names that are aliases of it.
  const SelectCore* core = nullptr;
  std::vector<Typed>* items = nullptr;
};

struct QueryOut {
  std::string sql;
  std::vector<ResultColumn> columns;
  bool simple = false;      // one table, no grouping, distinct, aggregate or union
  std::string simpleTable;  // that table's name
};

// The statement's parameters, '?' markers and declared names alike, each at its place: the
// offsets of the saved-query names it sits in, then 0 and its position for a declared name or
// 1 and its offset for a marker. They are numbered in the order of their places, so that values
// bind as a reader meets them, a saved query's own parameters where the query is named.
class ParameterSlots {
 public:
  // The slot of a place (1-based); the same place gives the same slot.
  int slot(const std::vector<size_t>& place);
  int count() const { return static_cast<int>(places_.size()); }
  // The SQL with each slot's marker "?slot" renumbered in the order of the places.
  std::string renumber(const std::string& sql) const;

 private:
  std::vector<std::vector<size_t>> places_;
};

class Emitter {
 public:
  Emitter(Catalog& catalog, int depth) : catalog_(catalog), depth_(depth) {}

  Statement statement(Parsed& p);
  QueryOut query(const Query& q, Scope* outer);
  Typed expr(const Expr& e, Scope& scope);

 private:
  std::string core(const SelectCore& c, Scope& scope, std::vector<ResultColumn>& cols, bool dedupe,
                   const std::vector<OrderItem>* order);
  std::string fromItem(const FromItem& f, Scope& scope);
  std::string tableSource(const FromItem& f, Scope& scope);
  // The stored tables of a FROM item made of inner joins (UPDATE and DELETE over joins), and
  // their ON conditions; anything else raises `error`.
  void joinedTables(const FromItem& f, Scope& scope, int error, std::vector<std::string>& tables,
                    std::vector<const Expr*>& conditions);
  // True when the FROM item is stored tables joined by inner joins only.
  bool innerJoinsOfTables(const FromItem& f);
  void insert(const InsertStmt& ins, Statement& st);
  void update(const UpdateStmt& up, Statement& st);
  void remove(const DeleteStmt& del, Statement& st);
  // Over outer joins, saved queries and sub-queries: the rows are chosen by a SELECT over the
  // FROM clause as written, and changed by their row ids.
  void updateOverJoin(const UpdateStmt& up, Statement& st);
  void removeOverJoin(const DeleteStmt& del, Statement& st);
  // " FROM <the other tables> WHERE <join conditions AND where>" for UPDATE and DELETE.
  std::string joinTail(const std::vector<std::string>& tables, size_t target, const char* fromWord,
                       const std::vector<const Expr*>& conditions, const Expr* where, Scope& scope);
  Typed column(const Expr& e, Scope& scope);
  Typed function(const Expr& e, Scope& scope);
  // A function by its lower-case name `fn` (the text forms' "$" taken off).
  Typed function(const Expr& e, const std::string& fn, Scope& scope);
  Typed binary(const Expr& e, Scope& scope);
  std::string orderTerm(const OrderItem& o, Scope& scope);
  std::string unionOrder(const Query& q, const std::vector<ResultColumn>& cols);
  Catalog& catalogFor(const std::optional<ForeignFile>& foreign);
  // The value converted for a column of the given type (dates to text, text to dates).
  std::string coerce(const Typed& v, DataType target);
  std::string newAlias();
  // Declares the PARAMETERS of the query being emitted.
  void declare(const std::vector<DeclaredParameter>& declared);
  std::optional<Typed> declaredParameter(const std::string& name) const;

  Catalog& catalog_;
  int depth_;
  int aliasCounter_ = 0;
  bool sawAggregate_ = false;
  bool otherFiles_ = false;
  ParameterSlots ownSlots_;
  ParameterSlots* slots_ = &ownSlots_;
  std::vector<size_t> place_;  // where the query being emitted is named (saved queries)
  std::vector<std::pair<DeclaredParameter, int>> declared_;
};

// A name the layer keeps for itself ("_tallimar_..."): never a table of a statement.
bool internalName(const std::string& name);
// A stored table of the catalog (internal names excluded).
std::optional<TableDef> findTable(Catalog& cat, const std::string& name);

// The position of the source with this name in the scope; `error` when there is none.
size_t sourceIndex(const Scope& scope, const std::string& name, int error = 3144);

// SQL helpers shared by the emitter's files.
std::string quoteName(const std::string& name);
std::string quoteText(const std::string& text);
bool isText(const std::optional<DataType>& t);
bool isNumeric(const std::optional<DataType>& t);
// Text of a value for text functions and "&": numbers and dates rendered as Jet renders them.
std::string asText(const Typed& v);
// "x COLLATE JETNOCASE" for a text expression that is not a plain column.
std::string withNoCase(const Typed& v);

}  // namespace jetsql
