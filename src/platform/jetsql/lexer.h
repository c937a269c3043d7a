// Tokens of Jet SQL: names (bare or [bracketed]), '...' and "..." texts, numbers, #date#
// literals, '?' markers and operators. Keywords are bare names; the parser tells them apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jetsql {

enum class Tok { End, Name, Bracket, String, Number, Date, Param, Op };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // name, bracket content, unquoted text, number or date text, operator
  size_t pos = 0;    // offset in the statement
  size_t end = 0;    // offset just past the token
};

// Splits a statement into tokens. Throws dao::Error 3075 on an unterminated text, bracket or date.
std::vector<Token> tokenize(std::string_view sql);

// Names and keywords alike without regard to case, every letter as the upper-casing makes it.
bool iequals(std::string_view a, std::string_view b);
// ASCII letters in lower case (keywords and function names).
std::string lower(std::string_view s);

}  // namespace jetsql
