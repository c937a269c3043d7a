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
  std::string table;  // a stored table: its name as defined; empty for queries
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
  // " FROM <the other tables> WHERE <join conditions AND where>" for UPDATE and DELETE.
  std::string joinTail(const std::vector<std::string>& tables, size_t target, const char* fromWord,
                       const std::vector<const Expr*>& conditions, const Expr* where, Scope& scope);
  Typed column(const Expr& e, Scope& scope);
  Typed function(const Expr& e, Scope& scope);
  Typed binary(const Expr& e, Scope& scope);
  std::string orderTerm(const OrderItem& o, Scope& scope);
  std::string unionOrder(const Query& q, const std::vector<ResultColumn>& cols);
  Catalog& catalogFor(const std::optional<std::string>& foreignPath);
  // The value converted for a column of the given type (dates to text, text to dates).
  std::string coerce(const Typed& v, DataType target);
  std::string newAlias();

  Catalog& catalog_;
  int depth_;
  int aliasCounter_ = 0;
  bool sawAggregate_ = false;
  bool otherFiles_ = false;
};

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
