// Statements: SELECT, INSERT, UPDATE, DELETE and the DDL dispatch.
#include "jetsql/ast.h"
#include "jetsql/ddl.h"
#include "jetsql/errors.h"
#include "jetsql/lexer.h"
#include "jetsql/parser_impl.h"

namespace jetsql {

// The first word picks the form, and context_ is set before each clause so that fail() raises that
// clause's number. expectEnd() runs for all forms, and params_ is read last because expressions
// count it up on the way.
Parsed Parser::statement() {
  Parsed p;
  if (isWord("parameters")) p.declared = parameters();
  const Token& t = peek();
  if (t.kind == Tok::Op && t.text == "(") {
    // A parenthesised SELECT.
    context_ = 3141;
  }
  if (t.kind != Tok::Name && !(t.kind == Tok::Op && t.text == "(")) throw syntaxError(3129);
  std::string w = lower(t.text);
  if (w == "select" || w == "(") {
    bool paren = acceptOp("(");
    p.query = query();
    if (paren) expectOp(")");
    // INTO in the first core decides the kind; those of later UNION cores aren't looked at.
    p.kind = p.query->cores[0].intoTable.empty() ? StatementKind::Select : StatementKind::SelectInto;
  } else if (w == "insert") {
    context_ = 3134;
    ++pos_;
    expectWord("into");
    p.kind = StatementKind::Insert;
    p.insert.table = name();
    p.insert.foreign = inFile();
    if (acceptOp("(")) {
      do p.insert.columns.push_back(name());
      while (acceptOp(","));
      expectOp(")");
    }
    if (acceptWord("values")) {
      expectOp("(");
      int saved = context_;
      // Zero makes errors in the values raise 3075; the INSERT number returns for a missing ")".
      context_ = 0;
      do p.insert.values.push_back(expression());
      while (acceptOp(","));
      context_ = saved;
      expectOp(")");
    } else if (isWord("select") || isOp("(")) {
      bool paren = acceptOp("(");
      int saved = context_;
      context_ = 0;
      p.insert.select = query();
      context_ = saved;
      if (paren) expectOp(")");
    } else {
      fail();
    }
  } else if (w == "update") {
    context_ = 3144;
    ++pos_;
    p.kind = StatementKind::Update;
    p.update.target = fromItem();
    expectWord("set");
    do {
      // The column is read by columnRef() because expression() would take "a = 1" whole, as a
      // comparison.
      ExprPtr col = columnRef();
      expectOp("=");
      context_ = 0;
      p.update.sets.emplace_back(std::move(col), expression());
      context_ = 3144;
    } while (acceptOp(","));
    context_ = 0;
    if (acceptWord("where")) p.update.where = expression();
  } else if (w == "delete") {
    context_ = 3129;
    ++pos_;
    p.kind = StatementKind::Delete;
    if (acceptOp("*")) {
    } else if (!isWord("from")) {
      // "DELETE t.* FROM" and "DELETE t FROM" both leave t in qualifier; "DELETE *" and "DELETE
      // FROM" leave it unset.
      p.del.qualifier = name();
      if (acceptOp(".")) expectOp("*");
    }
    expectWord("from");
    context_ = 3131;
    p.del.from = fromItem();
    context_ = 0;
    if (acceptWord("where")) p.del.where = expression();
  } else if (w == "create" || w == "drop" || w == "alter") {
    // The DDL parser works on this same parser and moves its position, so expectEnd() below checks
    // what it left.
    p.ddl = parseDdl(*this);
    p.kind = p.ddl.kind;
  } else {
    throw syntaxError(3129);
  }
  expectEnd();
  p.parameterCount = params_;
  return p;
}

// PARAMETERS [name] type[(size)], ...;  the declared parameters, in order.
std::vector<DeclaredParameter> Parser::parameters() {
  context_ = 3141;
  ++pos_;
  std::vector<DeclaredParameter> out;
  do {
    DeclaredParameter d;
    const Token& t = peek();
    if (t.kind != Tok::Bracket && t.kind != Tok::Name) fail();
    d.name = t.text;
    ++pos_;
    if (peek().kind != Tok::Name || !typeWord(peek().text, d.type)) fail();
    ++pos_;
    if (acceptOp("(")) {
      if (peek().kind != Tok::Number) fail();
      // A size such as text(50) is checked for its form and then dropped.
      ++pos_;
      expectOp(")");
    }
    // Names are compared without regard to case, so [Id] and [ID] can't both be declared.
    for (const auto& other : out)
      if (iequals(other.name, d.name)) fail();
    out.push_back(std::move(d));
  } while (acceptOp(","));
  expectOp(";");
  // Back to the number a fresh parser starts with, for the statement that follows.
  context_ = 3129;
  return out;
}

Parsed parse(const std::string& sql) {
  Parser p(sql);
  return p.statement();
}

}  // namespace jetsql
