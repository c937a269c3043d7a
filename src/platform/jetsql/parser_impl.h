// The parser's state, shared by the statement parser and the DDL parser.
#pragma once

#include <string>
#include <vector>

#include "jetsql/ast.h"
#include "jetsql/lexer.h"

namespace jetsql {

// Deepest nesting of parentheses, sub-queries and joins a statement may have.
inline constexpr int kMaxNesting = 200;

// Keywords that end an expression or a clause: never taken as a bare name.
bool reserved(const std::string& word);

// Bounds the recursion of nested expressions and queries; deeper text raises 3360.
class Nesting {
 public:
  explicit Nesting(int& depth);
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

class Parser {
 public:
  explicit Parser(const std::string& sql);
  Parsed statement();

  // Token access.
  const Token& peek(size_t ahead = 0) const;
  bool isWord(const char* w, size_t ahead = 0) const;
  bool isOp(const char* o, size_t ahead = 0) const;
  bool acceptWord(const char* w);
  bool acceptOp(const char* o);
  void expectWord(const char* w);
  void expectOp(const char* o);
  std::string name();
  bool atEnd();
  void advance() { ++pos_; }
  // The error number a syntax error raises in the clause being parsed (3075 inside an expression).
  void setContext(int number) { context_ = number; }
  [[noreturn]] void fail() const;

  ExprPtr expression();
  ExprPtr columnRef();

 private:
  ExprPtr make(ExprKind k, size_t begin);
  ExprPtr binary(const std::string& op, ExprPtr l, ExprPtr r);
  ExprPtr deeper(ExprPtr e);  // sets the chain depth; 3360 past the bound
  size_t lastEnd() const;
  ExprPtr orExpr();
  ExprPtr andExpr();
  ExprPtr notExpr();
  ExprPtr comparison();
  ExprPtr concat();
  ExprPtr additive();
  ExprPtr modulo();
  ExprPtr intDiv();
  ExprPtr multiplicative();
  ExprPtr unary();
  ExprPtr power();
  ExprPtr primary();
  std::unique_ptr<Query> query();
  std::vector<DeclaredParameter> parameters();
  SelectCore selectCore();
  FromItem fromItem();
  FromItem fromPrimary();
  // IN 'path' / IN '' [;database=path;pwd=...] after a table name, if there.
  std::optional<ForeignFile> inFile();
  ForeignFile connectFile(const std::string& connect);
  void expectEnd();
  void endOfExpression(size_t begin);

  const std::string& sql_;
  std::vector<Token> toks_;
  size_t pos_ = 0;
  int context_ = 3129;
  size_t exprStart_ = 0;
  int params_ = 0;
  int nesting_ = 0;
};

}  // namespace jetsql
