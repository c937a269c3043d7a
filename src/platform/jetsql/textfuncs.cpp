// Text functions, Like and the case-insensitive collation.
#include <cctype>
#include <cstdint>

#include "jetsql/fnutil.h"
#include "jetsql/jetsql.h"
#include "jetsql/numbers.h"

namespace jetsql::fn {

namespace {

// One UTF-8 code point from s at i (advancing i); bytes that are not UTF-8 count as themselves.
std::uint32_t decode(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

// Upper case for ASCII, Latin-1, Greek and Cyrillic letters: cheap and enough for names.
std::uint32_t fold(std::uint32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 32;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
  return cp;
}

std::uint32_t unfold(std::uint32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  if (cp >= 0x391 && cp <= 0x3A9) return cp + 32;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  return cp;
}

void encode(std::string& out, std::uint32_t cp) {
  if (cp < 0x80)
    out += static_cast<char>(cp);
  else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int compareNoCase(void*, int n1, const void* p1, int n2, const void* p2) {
  std::string_view a(static_cast<const char*>(p1), static_cast<size_t>(n1));
  std::string_view b(static_cast<const char*>(p2), static_cast<size_t>(n2));
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    std::uint32_t x, y;
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {
      x = fold(ca);
      y = fold(cb);
      ++i;
      ++j;
    } else {
      x = fold(decode(a, i));
      y = fold(decode(b, j));
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string mapCase(std::string_view s, bool upper) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) encode(out, upper ? fold(decode(s, i)) : unfold(decode(s, i)));
  return out;
}

size_t charCount(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Byte offset of the n-th character (0-based); s.size() when beyond the end.
size_t byteOffset(std::string_view s, size_t n) {
  size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

// Jet's Like: * any run, ? one character, # one digit, [abc] [a-z] [!a-z] a class; no case.
bool like(std::string_view s, size_t i, std::string_view p, size_t j) {
  while (j < p.size()) {
    char pc = p[j];
    if (pc == '*') {
      while (j < p.size() && p[j] == '*') ++j;
      if (j == p.size()) return true;
      for (size_t k = i; k <= s.size(); k = k < s.size() ? byteOffset(s.substr(k), 1) + k : k + 1)
        if (like(s, k, p, j)) return true;
      return false;
    }
    if (i >= s.size()) return false;
    size_t next = i;
    std::uint32_t sc = fold(decode(s, next));
    if (pc == '?') {
      ++j;
    } else if (pc == '#') {
      if (sc > 0x7F || !std::isdigit(static_cast<int>(sc))) return false;
      ++j;
    } else if (pc == '[') {
      size_t close = p.find(']', j + 1);
      if (close == std::string_view::npos) return false;
      size_t k = j + 1;
      bool negate = k < close && p[k] == '!';
      if (negate) ++k;
      bool hit = false;
      while (k < close) {
        std::uint32_t lo = fold(decode(p, k)), hi = lo;
        if (k + 1 < close && p[k] == '-') {
          ++k;
          hi = fold(decode(p, k));
        }
        if (sc >= lo && sc <= hi) hit = true;
      }
      if (hit == negate) return false;
      j = close + 1;
    } else {
      size_t pj = j;
      if (fold(decode(p, pj)) != sc) return false;
      j = pj;
    }
    i = next;
  }
  return i == s.size();
}

#define JET_TEXT_ARG(c, argv, i, name)                \
  if (isNull(argv[i])) return sqlite3_result_null(c); \
  std::string name = text(argv[i])

void likeFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(c);
  std::string s = text(argv[0]), p = text(argv[1]);
  sqlite3_result_int(c, like(s, 0, p, 0) ? 1 : 0);
}

void leftFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  double n = 0;
  if (!number(argv[1], n) || n < 0) return fail(c, 5, "Invalid procedure call or argument");
  resultText(c, s.substr(0, byteOffset(s, static_cast<size_t>(n))));
}

void rightFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  double n = 0;
  if (!number(argv[1], n) || n < 0) return fail(c, 5, "Invalid procedure call or argument");
  size_t len = charCount(s), k = static_cast<size_t>(n);
  resultText(c, k >= len ? s : s.substr(byteOffset(s, len - k)));
}

void midFn(sqlite3_context* c, int argc, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  double start = 0, len = 1e9;
  if (!number(argv[1], start) || start < 1 || (argc > 2 && (!number(argv[2], len) || len < 0)))
    return fail(c, 5, "Invalid procedure call or argument");
  size_t b = byteOffset(s, static_cast<size_t>(start) - 1);
  std::string_view rest = std::string_view(s).substr(b);
  resultText(c, std::string(rest.substr(0, byteOffset(rest, static_cast<size_t>(len)))));
}

void lenFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  sqlite3_result_int64(c, static_cast<sqlite3_int64>(charCount(s)));
}

void instrFn(sqlite3_context* c, int argc, sqlite3_value** argv) {
  int first = 0;
  double start = 1;
  if (argc >= 3 && sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    if (!number(argv[0], start) || start < 1) return fail(c, 5, "Invalid procedure call or argument");
    first = 1;
  }
  if (isNull(argv[first]) || isNull(argv[first + 1])) return sqlite3_result_null(c);
  std::string hay = mapCase(text(argv[first]), true), needle = mapCase(text(argv[first + 1]), true);
  size_t from = byteOffset(hay, static_cast<size_t>(start) - 1);
  if (from > hay.size()) return sqlite3_result_int(c, 0);
  size_t at = hay.find(needle, from);
  sqlite3_result_int64(
      c, at == std::string::npos ? 0 : static_cast<sqlite3_int64>(charCount(hay.substr(0, at)) + 1));
}

void caseFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  bool upper = sqlite3_user_data(c) != nullptr;
  resultText(c, mapCase(s, upper));
}

void trimFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  intptr_t mode = reinterpret_cast<intptr_t>(sqlite3_user_data(c));  // 1 left, 2 right, 3 both
  size_t b = 0, e = s.size();
  if (mode & 1)
    while (b < e && s[b] == ' ') ++b;
  if (mode & 2)
    while (e > b && s[e - 1] == ' ') --e;
  resultText(c, s.substr(b, e - b));
}

void spaceFn(sqlite3_context* c, int, sqlite3_value** argv) {
  double n = 0;
  if (isNull(argv[0])) return sqlite3_result_null(c);
  if (!number(argv[0], n) || n < 0) return fail(c, 5, "Invalid procedure call or argument");
  resultText(c, std::string(static_cast<size_t>(roundHalfEven(n)), ' '));
}

void stringFn(sqlite3_context* c, int, sqlite3_value** argv) {
  double n = 0;
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(c);
  if (!number(argv[0], n) || n < 0) return fail(c, 5, "Invalid procedure call or argument");
  std::string ch;
  if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
    std::string s = text(argv[1]);
    ch = s.substr(0, byteOffset(s, 1));
  } else {
    encode(ch, static_cast<std::uint32_t>(sqlite3_value_int(argv[1])));
  }
  std::string out;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) out += ch;
  resultText(c, out);
}

void replaceFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  std::string find = text(argv[1]), with = text(argv[2]);
  if (find.empty()) return resultText(c, s);
  std::string upper = mapCase(s, true), key = mapCase(find, true), out;
  size_t pos = 0;
  // Case-insensitive search; positions match while the case mapping keeps byte lengths.
  for (size_t at; upper.size() == s.size() && (at = upper.find(key, pos)) != std::string::npos;
       pos = at + find.size())
    out += s.substr(pos, at - pos) + with;
  resultText(c, out + s.substr(pos));
}

void chrFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(c);
  std::string out;
  encode(out, static_cast<std::uint32_t>(sqlite3_value_int(argv[0])));
  resultText(c, out);
}

void ascFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_TEXT_ARG(c, argv, 0, s);
  if (s.empty()) return fail(c, 5, "Invalid procedure call or argument");
  size_t i = 0;
  sqlite3_result_int64(c, decode(s, i));
}

}  // namespace

void registerTextFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_collation(db, kNoCaseCollation, SQLITE_UTF8, nullptr, compareNoCase);
  struct Def {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    intptr_t data;
  };
  const Def defs[] = {
      {"jet_like", 2, likeFn, 0},     {"jet_left", 2, leftFn, 0},       {"jet_right", 2, rightFn, 0},
      {"jet_mid", 2, midFn, 0},       {"jet_mid", 3, midFn, 0},         {"jet_len", 1, lenFn, 0},
      {"jet_instr", 2, instrFn, 0},   {"jet_instr", 3, instrFn, 0},     {"jet_instr", 4, instrFn, 0},
      {"jet_ucase", 1, caseFn, 1},    {"jet_lcase", 1, caseFn, 0},      {"jet_ltrim", 1, trimFn, 1},
      {"jet_rtrim", 1, trimFn, 2},    {"jet_trim", 1, trimFn, 3},       {"jet_space", 1, spaceFn, 0},
      {"jet_string", 2, stringFn, 0}, {"jet_replace", 3, replaceFn, 0}, {"jet_chr", 1, chrFn, 0},
      {"jet_asc", 1, ascFn, 0},
  };
  for (const Def& d : defs)
    sqlite3_create_function_v2(db, d.name, d.args, flags, reinterpret_cast<void*>(d.data), d.fn, nullptr,
                               nullptr, nullptr);
}

}  // namespace jetsql::fn
