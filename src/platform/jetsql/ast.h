// The parsed form of a Jet SQL statement: expressions, queries (SELECT with UNION), FROM
// sources and the data statements. DDL is turned into schema descriptions by the parser itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jetsql/jetsql.h"

namespace jetsql {

struct Query;

enum class ExprKind {
  Column,  // [qual.]name
  Star,    // * or qual.*
  Number,  // text: the digits
  String,  // text: the value
  Date,    // text: inside the #...#
  Bool,    // text: "-1" or "0"
  Null,
  Param,     // ?
  Unary,     // op: "-", "not"
  Binary,    // op: "or" "and" "xor" "eqv" "imp" "=" "<>" "<" ">" "<=" ">=" "&" "+" "-" "*" "/" "\" "mod" "^"
  Func,      // op: function name as written; args
  Between,   // args: value, low, high
  InList,    // args: value, items...
  InQuery,   // args: value; sub
  Exists,    // sub
  Subquery,  // sub (one value)
  IsNull,    // args: value
  Like,      // args: value, pattern
};

struct Expr {
  ExprKind kind = ExprKind::Null;
  std::string op;              // operator, function name or literal text
  std::string qual;            // Column/Star: the table or alias written before the dot
  std::string name;            // Column: the column name
  bool dottedBracket = false;  // Column written as one [a.b]
  bool negated = false;        // NOT IN / NOT LIKE / NOT BETWEEN / IS NOT NULL
  bool distinctArg = false;    // Count(DISTINCT x)
  std::vector<std::unique_ptr<Expr>> args;
  std::unique_ptr<Query> sub;
  size_t begin = 0, end = 0;  // statement text the expression covers
  int depth = 1;              // operator chain depth (bounded, so walking it stays shallow)
};
using ExprPtr = std::unique_ptr<Expr>;

enum class JoinType { None, Inner, Left, Right };

struct FromItem {
  enum Kind { Table, Subquery, Join } kind = Table;
  size_t begin = 0;                    // statement text where the item starts
  std::string name;                    // Table: as written
  std::string alias;                   // Table/Subquery
  std::optional<ForeignFile> foreign;  // IN 'file' or [;database=file]
  std::unique_ptr<Query> sub;
  JoinType join = JoinType::None;
  std::unique_ptr<FromItem> left, right;
  ExprPtr on;
};

struct SelectItem {
  ExprPtr expr;
  std::string alias;
};

struct SelectCore {
  bool distinct = false;
  std::optional<double> top;
  bool topPercent = false;
  std::vector<SelectItem> items;
  std::string intoTable;                // SELECT ... INTO t
  std::optional<ForeignFile> intoFile;  // SELECT ... INTO t IN 'file'
  std::vector<FromItem> from;
  ExprPtr where;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
};

struct OrderItem {
  ExprPtr expr;
  bool desc = false;
};

struct Query {
  std::vector<SelectCore> cores;  // more than one: UNION
  std::vector<bool> unionAll;     // between cores[i] and cores[i+1]
  std::vector<OrderItem> orderBy;
};

struct InsertStmt {
  std::string table;
  std::optional<ForeignFile> foreign;
  std::vector<std::string> columns;  // empty: every column in table order
  std::vector<ExprPtr> values;       // VALUES (...)
  std::unique_ptr<Query> select;     // INSERT ... SELECT
};

struct UpdateStmt {
  FromItem target;
  std::vector<std::pair<ExprPtr, ExprPtr>> sets;  // column, value
  ExprPtr where;
};

struct DeleteStmt {
  std::string qualifier;  // DELETE t.* FROM ...
  FromItem from;
  ExprPtr where;
};

// A parameter the statement declares: PARAMETERS [name] type, ...;
struct DeclaredParameter {
  std::string name;
  std::optional<DataType> type;  // nullopt: Value
};

struct Parsed {
  StatementKind kind = StatementKind::Select;
  int parameterCount = 0;  // '?' markers
  std::vector<DeclaredParameter> declared;
  std::unique_ptr<Query> query;  // Select, SelectInto
  InsertStmt insert;
  UpdateStmt update;
  DeleteStmt del;
  Statement ddl;  // CreateTable ... DropIndex: filled by the parser
};

// Parses one statement (a trailing ";" allowed). Throws dao::Error with Jet's syntax numbers.
Parsed parse(const std::string& sql);

}  // namespace jetsql
