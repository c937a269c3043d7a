// Recursive-descent parser of Jet SQL statements into the forms of ast.h.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "jetsql/ast.h"
#include "jetsql/errors.h"
#include "jetsql/lexer.h"
#include "jetsql/parser_impl.h"

namespace jetsql {

namespace {

// Words that end an expression or a clause: never taken as a bare column name.
constexpr std::array kReserved = {
    "select", "from", "where", "group", "order",   "having", "union",    "and",   "or",    "xor",    "eqv",
    "imp",    "as",   "on",    "join",  "inner",   "left",   "right",    "outer", "into",  "values", "set",
    "by",     "is",   "in",    "like",  "between", "mod",    "distinct", "top",   "having"};

}  // namespace

bool reserved(const std::string& w) {
  for (const char* r : kReserved)
    if (iequals(w, r)) return true;
  return false;
}

// A constructor that throws gets no destructor call, so the count is taken back by hand before the
// throw.
Nesting::Nesting(int& depth) : depth_(depth) {
  if (++depth_ > kMaxNesting) {
    --depth_;
    throw syntaxError(3360);
  }
}

// sql_ is a reference, so the caller's string must outlive the parser; fail() cuts its error text
// from it.
Parser::Parser(const std::string& sql) : sql_(sql), toks_(tokenize(sql)) {}

// Past the end the last token repeats, so looking ahead needs no bounds check. toks_ must hold at
// least one token, or size() - 1 would wrap round.
const Token& Parser::peek(size_t ahead) const {
  size_t i = std::min(pos_ + ahead, toks_.size() - 1);
  return toks_[i];
}

bool Parser::isWord(const char* w, size_t ahead) const {
  const Token& t = peek(ahead);
  return t.kind == Tok::Name && iequals(t.text, w);
}

bool Parser::isOp(const char* o, size_t ahead) const {
  const Token& t = peek(ahead);
  return t.kind == Tok::Op && t.text == o;
}

bool Parser::acceptWord(const char* w) {
  if (!isWord(w)) return false;
  ++pos_;
  return true;
}

bool Parser::acceptOp(const char* o) {
  if (!isOp(o)) return false;
  ++pos_;
  return true;
}

void Parser::expectWord(const char* w) {
  if (!acceptWord(w)) fail();
}

void Parser::expectOp(const char* o) {
  if (!acceptOp(o)) fail();
}

// The error number is whatever context_ holds at that moment, which is why callers set it before
// reading a clause. 3075 also carries the text of the expression.
[[noreturn]] void Parser::fail() const {
  if (context_ == 3075) {
    size_t from = exprStart_ < sql_.size() ? exprStart_ : 0;
    size_t to = peek().pos;
    // The expression as far as the parser got, and the offending word with it.
    if (peek().kind != Tok::End) to = peek().end;
    // The length is taken only when to lies past from, since the unsigned difference would wrap
    // otherwise. For "SELECT a b FROM t" with the expression at 7 and b ending at 10, the text is
    // "a b".
    std::string text = sql_.substr(from, to > from ? to - from : 0);
    while (!text.empty() && (text.back() == ' ' || text.back() == ';')) text.pop_back();
    throw syntaxError(3075, text);
  }
  throw syntaxError(context_);
}

// A bracketed name may be a reserved word, as in [order]; a bare one may not.
std::string Parser::name() {
  const Token& t = peek();
  if (t.kind == Tok::Bracket || (t.kind == Tok::Name && !reserved(t.text))) {
    ++pos_;
    return t.text;
  }
  fail();
}

// A ';' is consumed even when the answer is false.
bool Parser::atEnd() {
  acceptOp(";");
  return peek().kind == Tok::End;
}

// Looks at the token after a finished expression without consuming it. expression() has put the
// outer start and number back by then, so both are set again here for the error to quote the right
// text.
void Parser::endOfExpression(size_t begin) {
  const Token& t = peek();
  if (t.kind == Tok::End) return;
  if (t.kind == Tok::Op && (t.text == "," || t.text == ")" || t.text == ";")) return;
  static const char* const kFollow[] = {"from", "into", "where", "group", "having", "order", "union", "as"};
  if (t.kind == Tok::Name)
    for (const char* w : kFollow)
      if (iequals(t.text, w)) return;
  exprStart_ = begin;
  context_ = 3075;
  fail();
}

void Parser::expectEnd() {
  if (acceptOp(";")) {
    // Text after the closing ';' has its own error, 3142; other leftovers raise the number of the
    // clause last read.
    if (peek().kind != Tok::End) throw syntaxError(3142);
    return;
  }
  if (peek().kind != Tok::End) fail();
}

// ---- expressions -------------------------------------------------------------------------------

ExprPtr Parser::make(ExprKind k, size_t begin) {
  auto e = std::make_unique<Expr>();
  e->kind = k;
  e->begin = begin;
  return e;
}

// Chains such as a + b + c are built in loops that Nesting doesn't see, yet each operator puts the
// tree one level deeper on its left. The bound of 400 levels keeps code that walks the tree by
// recursion from going too deep.
ExprPtr Parser::deeper(ExprPtr e) {
  for (const auto& a : e->args) e->depth = std::max(e->depth, a->depth + 1);
  if (e->depth > kMaxNesting * 2) throw syntaxError(3360);
  return e;
}

ExprPtr Parser::binary(const std::string& op, ExprPtr l, ExprPtr r) {
  // Start and end are read from the operands before they are moved into args; after the moves l
  // and r are null.
  auto e = make(ExprKind::Binary, l->begin);
  e->op = op;
  e->end = r->end;
  e->args.push_back(std::move(l));
  e->args.push_back(std::move(r));
  return deeper(std::move(e));
}

size_t Parser::lastEnd() const {
  return pos_ == 0 ? 0 : toks_[pos_ - 1].end;
}

// An error number other than 0 or 3075 set by the caller stays in force inside the expression. The
// saved start is put back so that, after an inner expression in parentheses, an error quotes the
// outer one from its beginning.
ExprPtr Parser::expression() {
  Nesting nesting(nesting_);
  size_t saved = exprStart_;
  int savedCtx = context_;
  if (context_ == 3075 || context_ == 0) {
    exprStart_ = peek().pos;
    context_ = 3075;
  }
  ExprPtr e = orExpr();
  exprStart_ = saved;
  context_ = savedCtx;
  return e;
}

// Each level reads its operands through the next tighter one, from here down to primary(). The
// four operators share one level and group to the left: "a or b imp c" is (a or b) imp c.
ExprPtr Parser::orExpr() {
  ExprPtr l = andExpr();
  for (;;) {
    const char* ops[] = {"or", "xor", "eqv", "imp"};
    const char* found = nullptr;
    for (const char* o : ops)
      if (isWord(o)) found = o;
    if (!found) return l;
    ++pos_;
    l = binary(found, std::move(l), andExpr());
  }
}

ExprPtr Parser::andExpr() {
  ExprPtr l = notExpr();
  while (acceptWord("and")) l = binary("and", std::move(l), notExpr());
  return l;
}

ExprPtr Parser::notExpr() {
  Nesting nesting(nesting_);
  // NOT takes in a whole comparison, so "not a = b" is not (a = b). NOT EXISTS is left to
  // primary(), which makes one negated node of it.
  if (isWord("not") && !isWord("exists", 1)) {
    size_t b = peek().pos;
    ++pos_;
    auto e = make(ExprKind::Unary, b);
    e->op = "not";
    e->args.push_back(notExpr());
    e->end = e->args[0]->end;
    return e;
  }
  return comparison();
}

// The loop lets a result be tested again: "a = b = c" is (a = b) = c.
ExprPtr Parser::comparison() {
  ExprPtr l = concat();
  for (;;) {
    const Token& t = peek();
    if (t.kind == Tok::Op && (t.text == "=" || t.text == "<>" || t.text == "<" || t.text == ">" ||
                              t.text == "<=" || t.text == ">=" || t.text == "!=")) {
      // Both spellings of "not equal" become "<>", so the tree holds one form.
      std::string op = t.text == "!=" ? "<>" : t.text;
      ++pos_;
      l = binary(op, std::move(l), concat());
      continue;
    }
    bool neg = false;
    size_t mark = pos_;
    // NOT is taken only with LIKE, IN or BETWEEN right behind it, so neg is never set without an
    // operator to use it.
    if (isWord("not") && (isWord("like", 1) || isWord("in", 1) || isWord("between", 1))) {
      neg = true;
      ++pos_;
    }
    if (acceptWord("is")) {
      auto e = make(ExprKind::IsNull, l->begin);
      e->negated = acceptWord("not");
      expectWord("null");
      e->args.push_back(std::move(l));
      l = deeper(std::move(e));
      continue;
    }
    if (acceptWord("like")) {
      auto e = make(ExprKind::Like, l->begin);
      e->negated = neg;
      e->args.push_back(std::move(l));
      e->args.push_back(concat());
      l = deeper(std::move(e));
      continue;
    }
    if (acceptWord("between")) {
      auto e = make(ExprKind::Between, l->begin);
      e->negated = neg;
      e->args.push_back(std::move(l));
      e->args.push_back(concat());
      // The bounds are read by concat(), which stops at AND. So "x between 1 and 2 and y" gives
      // the first AND to BETWEEN and leaves the second to andExpr().
      expectWord("and");
      e->args.push_back(concat());
      l = deeper(std::move(e));
      continue;
    }
    if (acceptWord("in")) {
      expectOp("(");
      if (isWord("select")) {
        auto e = make(ExprKind::InQuery, l->begin);
        e->negated = neg;
        e->args.push_back(std::move(l));
        e->sub = query();
        expectOp(")");
        l = deeper(std::move(e));
      } else {
        auto e = make(ExprKind::InList, l->begin);
        e->negated = neg;
        // args[0] is the tested value and the list follows it. The list needs at least one entry,
        // since expression() fails on ")".
        e->args.push_back(std::move(l));
        do e->args.push_back(expression());
        while (acceptOp(","));
        expectOp(")");
        l = deeper(std::move(e));
      }
      continue;
    }
    pos_ = mark;
    return l;
  }
}

ExprPtr Parser::concat() {
  ExprPtr l = additive();
  while (acceptOp("&")) l = binary("&", std::move(l), additive());
  return l;
}

// Groups to the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
ExprPtr Parser::additive() {
  ExprPtr l = modulo();
  for (;;) {
    if (acceptOp("+"))
      l = binary("+", std::move(l), modulo());
    else if (acceptOp("-"))
      l = binary("-", std::move(l), modulo());
    else
      return l;
  }
}

ExprPtr Parser::modulo() {
  ExprPtr l = intDiv();
  while (acceptWord("mod")) l = binary("mod", std::move(l), intDiv());
  return l;
}

ExprPtr Parser::intDiv() {
  ExprPtr l = multiplicative();
  while (acceptOp("\\")) l = binary("\\", std::move(l), multiplicative());
  return l;
}

ExprPtr Parser::multiplicative() {
  ExprPtr l = unary();
  for (;;) {
    if (acceptOp("*"))
      l = binary("*", std::move(l), unary());
    else if (acceptOp("/"))
      l = binary("/", std::move(l), unary());
    else
      return l;
  }
}

// A sign binds looser than "^": -2 ^ 2 is -(2 ^ 2) = -4. A plus leaves no node. Nesting is needed
// because a run of signs recurses once per sign.
ExprPtr Parser::unary() {
  Nesting nesting(nesting_);
  if (isOp("-") || isOp("+")) {
    size_t b = peek().pos;
    bool minus = isOp("-");
    ++pos_;
    ExprPtr operand = unary();
    if (!minus) return operand;
    auto e = make(ExprKind::Unary, b);
    e->op = "-";
    e->end = operand->end;
    e->args.push_back(std::move(operand));
    return e;
  }
  return power();
}

// Groups to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64.
ExprPtr Parser::power() {
  ExprPtr l = primary();
  while (acceptOp("^")) l = binary("^", std::move(l), primary());
  return l;
}

ExprPtr Parser::primary() {
  const Token& t = peek();
  size_t b = t.pos;
  ExprPtr e;
  switch (t.kind) {
    case Tok::Number:
      e = make(ExprKind::Number, b);
      e->op = t.text;
      ++pos_;
      break;
    case Tok::String:
      e = make(ExprKind::String, b);
      e->op = t.text;
      ++pos_;
      break;
    case Tok::Date:
      e = make(ExprKind::Date, b);
      e->op = t.text;
      ++pos_;
      break;
    case Tok::Param:
      e = make(ExprKind::Param, b);
      // Parameters are numbered from 1 in the order they are read: "a = ? and b = ?" gives "1" and
      // "2".
      e->op = std::to_string(++params_);
      ++pos_;
      break;
    case Tok::Op:
      if (t.text == "(") {
        ++pos_;
        if (isWord("select")) {
          e = make(ExprKind::Subquery, b);
          e->sub = query();
        } else {
          e = expression();
        }
        expectOp(")");
        break;
      }
      // fail() doesn't return, so control can't fall into the Bracket case.
      fail();
    case Tok::Bracket:
      e = columnRef();
      break;
    case Tok::Name: {
      // These words are tested before columns, so a column called yes or null must stand in
      // brackets or after a qualifier.
      std::string w = lower(t.text);
      if (w == "null") {
        e = make(ExprKind::Null, b);
        ++pos_;
      } else if (w == "true" || w == "yes" || w == "on") {
        e = make(ExprKind::Bool, b);
        e->op = "-1";
        ++pos_;
      } else if (w == "false" || w == "no" || w == "off") {
        e = make(ExprKind::Bool, b);
        e->op = "0";
        ++pos_;
      } else if (w == "exists" || (w == "not" && isWord("exists", 1))) {
        e = make(ExprKind::Exists, b);
        if (w == "not") {
          e->negated = true;
          ++pos_;
        }
        ++pos_;
        expectOp("(");
        e->sub = query();
        expectOp(")");
      } else if (isOp("(", 1) && (!reserved(t.text) || w == "left" || w == "right")) {
        // LEFT and RIGHT are join words as well as functions; the "(" behind them decides for the
        // function.
        e = make(ExprKind::Func, b);
        e->op = t.text;
        pos_ += 2;
        if (!acceptOp(")")) {
          if (acceptWord("distinct")) e->distinctArg = true;
          do {
            if (isOp("*")) {
              e->args.push_back(make(ExprKind::Star, peek().pos));
              ++pos_;
            } else {
              e->args.push_back(expression());
            }
          } while (acceptOp(","));
          expectOp(")");
        }
      } else if (reserved(t.text)) {
        fail();
      } else {
        e = columnRef();
      }
      break;
    }
    case Tok::End:
      fail();
  }
  e->end = lastEnd();
  return e;
}

// Reads name, t.name, t!name or t.*, with one qualifier at most.
ExprPtr Parser::columnRef() {
  size_t b = peek().pos;
  bool bracket = peek().kind == Tok::Bracket;
  std::string first = name();
  auto e = make(ExprKind::Column, b);
  if (acceptOp(".") || acceptOp("!")) {
    if (acceptOp("*")) {
      e->kind = ExprKind::Star;
      e->qual = first;
      return e;
    }
    e->qual = first;
    e->name = name();
    return e;
  }
  e->name = first;
  // [a.b] in one bracket stays whole in name with qual unset; the flag marks that its dot came
  // from inside the bracket.
  e->dottedBracket = bracket && first.find('.') != std::string::npos;
  return e;
}

}  // namespace jetsql
