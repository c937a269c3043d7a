// Queries: SELECT with UNION, ORDER BY, and the FROM clause with joins and other files.
#include <cstdlib>

#include "jetsql/ast.h"
#include "jetsql/errors.h"
#include "jetsql/lexer.h"
#include "jetsql/parser_impl.h"
#include "vb/cnumbers.h"

namespace jetsql {

// The result is flat: unionAll[i] tells how cores[i + 1] joins what stands before it, so "a UNION
// ALL b UNION c" gives three cores and {true, false}. ORDER BY is read after the last core and so
// belongs to the whole union.
std::unique_ptr<Query> Parser::query() {
  Nesting nesting(nesting_);
  auto q = std::make_unique<Query>();
  q->cores.push_back(selectCore());
  while (acceptWord("union")) {
    q->unionAll.push_back(acceptWord("all"));
    bool paren = acceptOp("(");
    if (!isWord("select")) fail();
    q->cores.push_back(selectCore());
    if (paren) expectOp(")");
  }
  if (acceptWord("order")) {
    int saved = context_;
    // Just a missing BY raises 3138; the caller's number is back before the sort expressions are
    // read.
    context_ = 3138;
    expectWord("by");
    context_ = saved;
    do {
      OrderItem o;
      o.expr = expression();
      if (acceptWord("desc"))
        o.desc = true;
      else
        acceptWord("asc");
      endOfExpression(o.expr->begin);
      q->orderBy.push_back(std::move(o));
    } while (acceptOp(","));
  }
  return q;
}

// Each clause puts its own error number in context_ before it is read, so fail() names the clause
// at fault. The caller's number returns at the end, because a sub-query is read in the middle of
// another clause.
SelectCore Parser::selectCore() {
  int saved = context_;
  context_ = 3141;
  expectWord("select");
  SelectCore c;
  // These words may come in any order and repeat; ALL and DISTINCTROW are consumed without leaving
  // a mark in the core.
  for (;;) {
    if (acceptWord("distinct"))
      c.distinct = true;
    else if (acceptWord("distinctrow") || acceptWord("all")) {
    } else if (isWord("top") && peek(1).kind == Tok::Number) {
      // The number is still one token ahead here, so pos_ then skips both TOP and the number. Text
      // that does not convert counts as 0.
      c.top = vb::cNumber(peek(1).text).value_or(0);
      pos_ += 2;
      c.topPercent = acceptWord("percent");
    } else
      break;
  }
  // Zero lets expression() switch to 3075, the error that quotes the expression.
  context_ = 0;
  do {
    SelectItem it;
    if (isOp("*")) {
      it.expr = make(ExprKind::Star, peek().pos);
      ++pos_;
    } else {
      it.expr = expression();
    }
    if (acceptWord("as")) it.alias = name();
    // An alias needs AS here: "SELECT a b FROM t" stops at b, and the 3075 text is "a b".
    endOfExpression(it.expr->begin);
    c.items.push_back(std::move(it));
  } while (acceptOp(","));
  if (acceptWord("into")) {
    context_ = 3141;
    c.intoTable = name();
    c.intoFile = inFile();
  }
  context_ = 3141;
  if (acceptWord("from")) {
    context_ = 3131;
    do c.from.push_back(fromItem());
    while (acceptOp(","));
    // A token that can't follow the table list is refused here, while context_ still holds the
    // FROM clause's 3131.
    const Token& t = peek();
    bool clause = t.kind == Tok::End || isOp(";") || isOp(")");
    for (const char* w : {"where", "group", "having", "order", "union"}) clause = clause || isWord(w);
    if (!clause) fail();
  }
  context_ = 0;
  if (acceptWord("where")) {
    c.where = expression();
    endOfExpression(c.where->begin);
  }
  if (isWord("group")) {
    ++pos_;
    expectWord("by");
    do {
      c.groupBy.push_back(expression());
      endOfExpression(c.groupBy.back()->begin);
    } while (acceptOp(","));
  }
  if (acceptWord("having")) {
    c.having = expression();
    endOfExpression(c.having->begin);
  }
  context_ = saved;
  return c;
}

// Joins group to the left: "a JOIN b ON x JOIN c ON y" becomes a join whose left side is the join
// of a and b.
FromItem Parser::fromItem() {
  Nesting nesting(nesting_);
  FromItem left = fromPrimary();
  for (int joins = 0;; ++joins) {
    // The chain is read in a loop, which Nesting doesn't count, yet each join makes the tree one
    // level deeper. 200 joins pass and a 201st raises 3360.
    if (joins > kMaxNesting) throw syntaxError(3360);
    JoinType jt = JoinType::None;
    if (acceptWord("inner"))
      jt = JoinType::Inner;
    else if (acceptWord("left"))
      jt = JoinType::Left;
    else if (acceptWord("right"))
      jt = JoinType::Right;
    else if (isWord("join"))
      jt = JoinType::Inner;
    if (jt == JoinType::None) return left;
    // A bare JOIN was only looked at above, so the word is still there for expectWord to consume.
    acceptWord("outer");
    expectWord("join");
    FromItem j;
    j.kind = FromItem::Join;
    j.join = jt;
    j.left = std::make_unique<FromItem>(std::move(left));
    j.right = std::make_unique<FromItem>(fromPrimary());
    expectWord("on");
    int saved = context_;
    context_ = 0;
    j.on = expression();
    context_ = saved;
    left = std::move(j);
  }
}

FromItem Parser::fromPrimary() {
  FromItem f;
  f.begin = peek().pos;
  if (acceptOp("(")) {
    if (isWord("select")) {
      int saved = context_;
      context_ = 0;
      f.kind = FromItem::Subquery;
      f.sub = query();
      context_ = saved;
      expectOp(")");
    } else {
      // The inner item replaces f whole, its begin included, and a parenthesised join returns
      // without looking for an alias.
      f = fromItem();
      expectOp(")");
      return f;
    }
  } else {
    std::string n = name();
    // [;database=path;pwd=...].table reaches another file.
    if (isOp(".") && !n.empty() && n[0] == ';') {
      ++pos_;
      // The bracket's text was the connect string; the table's own name comes after the dot.
      f.foreign = connectFile(n);
      n = name();
    }
    f.name = n;
    if (auto file = inFile()) f.foreign = std::move(file);
  }
  // Without AS, a plain word is an alias only if it isn't reserved, so that SET or ORDER can start
  // the next clause. A bracketed name is taken whatever it says.
  if (acceptWord("as"))
    f.alias = name();
  else if (peek().kind == Tok::Bracket ||
           (peek().kind == Tok::Name && !reserved(peek().text) && !isWord("where") && !isWord("inner") &&
            !isWord("left") && !isWord("right")))
    f.alias = name();
  return f;
}

// Nothing is consumed unless a string or a bracket follows IN, so the caller can go on as if it
// had not asked.
std::optional<ForeignFile> Parser::inFile() {
  if (!isWord("in") || (peek(1).kind != Tok::String && peek(1).kind != Tok::Bracket)) return std::nullopt;
  ++pos_;
  const Token& t = peek();
  ++pos_;
  if (t.kind == Tok::String && !t.text.empty()) return ForeignFile{t.text, std::nullopt};
  // IN '' [;database=...] or IN [;database=...]
  std::string connect = t.text;
  if (peek().kind == Tok::Bracket || peek().kind == Tok::String) connect = peek().text, ++pos_;
  return connectFile(connect);
}

// Keys are found in a lowered copy but values are cut from the original, so a path keeps its case.
// This needs lower() to keep the length of the text.
ForeignFile Parser::connectFile(const std::string& connect) {
  // ";database=C:\x\f.mdb;pwd=..." or "MS Access;DATABASE=..."
  auto item = [&](const char* key) -> std::optional<std::string> {
    const std::string low = lower(connect);
    const std::string k = std::string(key) + "=";
    for (size_t p = low.find(k); p != std::string::npos; p = low.find(k, p + 1)) {
      // A key counts at the start or after ';' or a space; in "mydatabase=x" the match is passed
      // over and the search goes on.
      if (p > 0 && low[p - 1] != ';' && low[p - 1] != ' ') continue;
      size_t s = p + k.size();
      // In ";database=C:\x\f.mdb;pwd=ab" the key is at 1, the value starts at 10 and the next ';'
      // at 20 ends it. The last value runs to the end of the text.
      size_t e = connect.find(';', s);
      return connect.substr(s, e == std::string::npos ? std::string::npos : e - s);
    }
    return std::nullopt;
  };
  auto path = item("database");
  if (!path) fail();
  return ForeignFile{*path, item("pwd")};
}

}  // namespace jetsql
