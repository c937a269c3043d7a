/*
 * Cuts a Jet SQL statement into tokens in one pass from left to right. The first character picks
 * the kind of token, the matching branch moves i past it, and the loop then records where it
 * ended. Quotes, brackets and # signs are left out of a token's text, so only its kind tells
 * [Select] from Select. A character with no branch of its own becomes a one-character operator.
 */
#include "jetsql/lexer.h"

#include <cctype>

#include "jetsql/errors.h"
#include "vb/strings.h"

namespace jetsql {

bool iequals(std::string_view a, std::string_view b) {
  return vb::equalsText(a, b);
}

// The cast to unsigned char matters, as tolower is undefined for negative char values.
std::string lower(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

namespace {

// Bytes from 0x80 up count as letters, so names in UTF-8 stay whole.
bool isNameStart(unsigned char c) {
  return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isNameChar(unsigned char c) {
  return std::isalnum(c) || c == '_' || c >= 0x80;
}

}  // namespace

std::vector<Token> tokenize(std::string_view sql) {
  std::vector<Token> out;
  out.reserve(sql.size() / 4 + 4);
  size_t i = 0;
  const size_t n = sql.size();
  auto unterminated = [&](size_t from) { throw syntaxError(3075, std::string(sql.substr(from))); };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    Token t;
    t.pos = i;
    if (c == '\'' || c == '"') {
      // A doubled quote inside the text stands for one quote.
      char q = static_cast<char>(c);
      t.kind = Tok::String;
      ++i;
      for (;;) {
        if (i >= n) unterminated(t.pos);
        if (sql[i] == q) {
          if (i + 1 < n && sql[i + 1] == q) {
            t.text += q;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.text += sql[i++];
      }
    } else if (c == '[') {
      t.kind = Tok::Bracket;
      // A bracketed name ends at the first ], as no escape is read inside it.
      size_t close = sql.find(']', i + 1);
      if (close == std::string_view::npos) unterminated(t.pos);
      t.text = std::string(sql.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (c == '#') {
      t.kind = Tok::Date;
      size_t close = sql.find('#', i + 1);
      if (close == std::string_view::npos) unterminated(t.pos);
      t.text = std::string(sql.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (std::isdigit(c) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
      t.kind = Tok::Number;
      size_t s = i;
      while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
      if (i < n && sql[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
      }
      // The exponent is taken only when a digit follows: 1.5E+3 is one token, while 1e gives the
      // number 1 and then the name e.
      if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
        size_t e = i + 1;
        if (e < n && (sql[e] == '+' || sql[e] == '-')) ++e;
        if (e < n && std::isdigit(static_cast<unsigned char>(sql[e]))) {
          i = e;
          while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
        }
      }
      t.text = std::string(sql.substr(s, i - s));
    } else if (isNameStart(c)) {
      t.kind = Tok::Name;
      size_t s = i;
      while (i < n && isNameChar(static_cast<unsigned char>(sql[i]))) ++i;
      if (i < n && sql[i] == '$') ++i;  // the text form of a function (Left$)
      t.text = std::string(sql.substr(s, i - s));
    } else if (c == '?') {
      t.kind = Tok::Param;
      t.text = "?";
      ++i;
    } else {
      t.kind = Tok::Op;
      // Two characters are tried first, or <= would come out as < and then =.
      std::string_view two = sql.substr(i, 2);
      if (two == "<>" || two == "<=" || two == ">=" || two == "!=") {
        t.text = std::string(two);
        i += 2;
      } else {
        t.text = std::string(1, static_cast<char>(c));
        ++i;
      }
    }
    t.end = i;
    out.push_back(std::move(t));
  }
  // A closing token of kind End stands at offset n, so even an empty statement yields one token.
  Token end;
  end.pos = n;
  end.end = n;
  out.push_back(std::move(end));
  return out;
}

}  // namespace jetsql
