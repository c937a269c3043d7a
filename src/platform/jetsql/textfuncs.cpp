// Like and the collation that compares text without regard to case.
#include "jetsql/fnutil.h"
#include "jetsql/jetsql.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace jetsql::fn {

namespace {

// One UTF-8 code point from s at i (advancing i).
char32_t decode(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

char32_t fold(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  return vb::upperChar(c);
}

bool ignoredInSort(char c) {
  return c == '-' || c == '\'';
}

// Jet's word sort: letters without regard to case, hyphens and apostrophes left out, so that
// "co-op" sorts beside "coop". Texts equal but for those marks come in a fixed order (fewer
// marks first, then by the marks), so only texts that differ in case alone are equal.
int compareNoCase(void*, int n1, const void* p1, int n2, const void* p2) {
  std::string_view a(static_cast<const char*>(p1), static_cast<size_t>(n1));
  std::string_view b(static_cast<const char*>(p2), static_cast<size_t>(n2));
  // Identical leading characters decide nothing: both texts read them alike (marks included),
  // so the comparison starts after them. Sorted keys share long beginnings ("BIN1", "P-1000").
  size_t same = 0;
  const size_t shorter = std::min(a.size(), b.size());
  while (same < shorter && a[same] == b[same]) ++same;
  if (same == a.size() && same == b.size()) return 0;
  const auto inCharacter = [&](size_t k) {
    const std::string_view& longer = k < a.size() ? a : b;
    return (static_cast<unsigned char>(longer[k]) & 0xC0) == 0x80;
  };
  while (same > 0 && inCharacter(same)) --same;  // back to the start of a character
  a.remove_prefix(same);
  b.remove_prefix(same);
  size_t i = 0, j = 0, marksA = 0, marksB = 0;
  for (;;) {
    while (i < a.size() && ignoredInSort(a[i])) ++i, ++marksA;
    while (j < b.size() && ignoredInSort(b[j])) ++j, ++marksB;
    if (i >= a.size() || j >= b.size()) break;
    char32_t x = fold(decode(a, i)), y = fold(decode(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  if (marksA != marksB) return marksA < marksB ? -1 : 1;
  if (marksA == 0) return 0;
  for (i = 0, j = 0; i < a.size() && j < b.size();) {
    char32_t x = fold(decode(a, i)), y = fold(decode(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Jet's Like: * any run, ? one character, # one digit, [abc] [a-z] [!a-z] a class; no case.
bool like(const std::u32string& s, size_t i, const std::u32string& p, size_t j) {
  while (j < p.size()) {
    char32_t pc = p[j];
    if (pc == U'*') {
      while (j < p.size() && p[j] == U'*') ++j;
      if (j == p.size()) return true;
      for (size_t k = i; k <= s.size(); ++k)
        if (like(s, k, p, j)) return true;
      return false;
    }
    if (i >= s.size()) return false;
    char32_t sc = fold(s[i]);
    if (pc == U'?') {
    } else if (pc == U'#') {
      if (sc < U'0' || sc > U'9') return false;
    } else if (pc == U'[') {
      size_t close = p.find(U']', j + 1);
      if (close == std::u32string::npos) return false;
      size_t k = j + 1;
      bool negate = k < close && p[k] == U'!';
      if (negate) ++k;
      bool hit = false;
      for (; k < close; ++k) {
        char32_t lo = fold(p[k]), hi = lo;
        if (k + 2 < close && p[k + 1] == U'-') {
          hi = fold(p[k + 2]);
          k += 2;
        }
        if (sc >= lo && sc <= hi) hit = true;
      }
      if (hit == negate) return false;
      j = close;
    } else if (fold(pc) != sc) {
      return false;
    }
    ++i;
    ++j;
  }
  return i == s.size();
}

// Like(text, pattern): 1 or 0 as a condition; Null when either is Null.
void likeFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(c);
  std::u32string s = vb::toCodePoints(vb::CStr(arg(argv[0])));
  std::u32string p = vb::toCodePoints(vb::CStr(arg(argv[1])));
  sqlite3_result_int(c, like(s, 0, p, 0) ? 1 : 0);
}

}  // namespace

void registerTextFunctions(sqlite3* db) {
  sqlite3_create_collation(db, kNoCaseCollation, SQLITE_UTF8, nullptr, compareNoCase);
  sqlite3_create_function_v2(db, "jet_like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFn, nullptr,
                             nullptr, nullptr);
}

}  // namespace jetsql::fn
