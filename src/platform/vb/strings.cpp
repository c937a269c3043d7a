/*
 * Works on UTF-8 text in characters rather than bytes, with positions counted from 1. Cutting
 * functions turn a character index into a byte offset by skipping continuation bytes, while
 * searching and replacing decode to code points first, so that an index there is already a
 * character position. Comparison without case upper-cases one code point to one, which keeps
 * positions in the folded copy valid for the original. The one piece of shared state is the locale
 * for case mapping, made on first use. Arguments out of range throw
 * RuntimeError(InvalidProcedureCall).
 */
#include "vb/strings.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "vb/error.h"

namespace vb {

namespace {

// A locale whose character classes cover Unicode, for case mapping; null when unavailable.
locale_t unicodeLocale() {
  // Made once and kept for the life of the process. The global locale is left alone, so other code
  // sees no change.
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return l ? l : newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
  }();
  return loc;
}

// Writes one code point in one to four bytes: U+00E9 becomes C3 A9, the top bits 3 going into the
// lead byte and the low six, 29, into the second.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Byte offset of the character with 0-based index n (s.size() when past the end).
std::size_t byteOffset(std::string_view s, long n) {
  long seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes have the form 10xxxxxx and start no character. In "aéb", index 2 is
    // therefore at byte 3.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (seen++ == n) return i;
  }
  return s.size();
}

void requireNonNegative(long n) {
  if (n < 0) throw RuntimeError(InvalidProcedureCall);
}

// The result has as many elements as the text has code points under either comparison; InStr and
// Replace rely on that.
std::u32string folded(std::string_view s, CompareMethod compare) {
  std::u32string cps = toCodePoints(s);
  if (compare == CompareMethod::Text)
    for (auto& c : cps) c = upperChar(c);
  return cps;
}

}  // namespace

namespace {

// The UTF-8 character at s[i], i moved past it; a byte that begins no valid character gives
// nullopt, i moved past that byte alone.
std::optional<char32_t> decodeAt(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
  // continuation byte or any other pattern gives -1.
  const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A character cut off by the end of the text is refused here, before its missing bytes would be
  // read.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return std::nullopt;
  }
  char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((cont & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is tried as a start of
      // its own.
      ++i;
      return std::nullopt;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace

// Each byte that cannot be decoded becomes one U+FFFD, so encoding the result again does not
// restore such bytes.
std::u32string toCodePoints(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out += decodeAt(s, i).value_or(U'\uFFFD');
  return out;
}

std::string fromCodePoints(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

// ASCII needs no locale. Beyond it the mapping is one character to one, so "ß" cannot grow into
// "SS", and without a locale the character is returned unchanged.
char32_t upperChar(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (locale_t loc = unicodeLocale()) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), loc));
  return c;
}

char32_t lowerChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (locale_t loc = unicodeLocale()) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc));
  return c;
}

// Only the space character is trimmed here and in RTrim and Trim; tabs and line breaks stay.
std::string LTrim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  // Text of nothing but spaces must leave here, since there is no first character to measure from.
  if (first == std::string_view::npos) return std::string();
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

namespace {
// Plain ASCII text changes case letter by letter, without the round trip through code points.
bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

std::string UCase(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
  }
  // Past the ASCII case, bytes that are not valid UTF-8 come back as U+FFFD.
  std::u32string cps = toCodePoints(s);
  for (auto& c : cps) c = upperChar(c);
  return fromCodePoints(cps);
}

std::string LCase(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
  }
  std::u32string cps = toCodePoints(s);
  for (auto& c : cps) c = lowerChar(c);
  return fromCodePoints(cps);
}

long Len(std::string_view s) {
  // Plain ASCII runs are counted eight bytes at a time: one character a byte.
  std::size_t i = 0;
  // The mask tests the top bit of all eight bytes at once, whatever the byte order. memcpy is used
  // because the text need not be aligned for a 64-bit read.
  for (std::uint64_t word; i + 8 <= s.size(); i += 8) {
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  // Every byte passed so far was one character; the loop below counts the rest by their
  // non-continuation bytes.
  long n = static_cast<long>(i);
  for (; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

std::string Left(std::string_view s, long n) {
  requireNonNegative(n);
  // When n exceeds the length, byteOffset gives the end and the whole text is returned.
  return std::string(s.substr(0, byteOffset(s, n)));
}

std::string Right(std::string_view s, long n) {
  requireNonNegative(n);
  const long len = Len(s);
  if (n >= len) return std::string(s);
  // For n = 0 the offset is the end of the text, which gives an empty string.
  return std::string(s.substr(byteOffset(s, len - n)));
}

// A negative length means up to the end, and a start past the end gives "". Mid("héllo", 2, 3)
// cuts from byte 1, then takes four bytes for "éll".
std::string Mid(std::string_view s, long start, long length) {
  if (start < 1) throw RuntimeError(InvalidProcedureCall);
  const std::size_t from = byteOffset(s, start - 1);
  if (length < 0) return std::string(s.substr(from));
  const std::string_view rest = s.substr(from);
  return std::string(rest.substr(0, byteOffset(rest, length)));
}

long InStr(std::string_view s, std::string_view find, CompareMethod compare) {
  return InStr(1, s, find, compare);
}

long InStr(long start, std::string_view s, std::string_view find, CompareMethod compare) {
  if (start < 1) throw RuntimeError(InvalidProcedureCall);
  const std::u32string hay = folded(s, compare);
  const std::u32string needle = folded(find, compare);
  // This comes before the test for an empty needle, so searching for "" in an empty text or from
  // past its end gives 0, not start.
  if (hay.empty() || static_cast<std::size_t>(start) > hay.size()) return 0;
  if (needle.empty()) return start;
  const auto pos = hay.find(needle, static_cast<std::size_t>(start - 1));
  return pos == std::u32string::npos ? 0 : static_cast<long>(pos) + 1;
}

long InStrRev(std::string_view s, std::string_view find, CompareMethod compare) {
  const std::u32string hay = folded(s, compare);
  const std::u32string needle = folded(find, compare);
  // An empty needle is found at the last position, which is the length of the text.
  if (needle.empty()) return static_cast<long>(hay.size());
  const auto pos = hay.rfind(needle);
  return pos == std::u32string::npos ? 0 : static_cast<long>(pos) + 1;
}

// The result begins at start, and what lies before it is not returned: replacing "b" with "x" in
// "abcabc" from 3 gives "caxc". A negative count replaces every match.
std::string Replace(std::string_view s, std::string_view find, std::string_view with, long start, long count,
                    CompareMethod compare) {
  if (start < 1) throw RuntimeError(InvalidProcedureCall);
  const std::u32string source = toCodePoints(s);
  if (static_cast<std::size_t>(start) > source.size()) return "";
  const std::u32string text = source.substr(static_cast<std::size_t>(start - 1));
  if (find.empty() || count == 0) return fromCodePoints(text);
  // Matches are looked for in hay but copied from text, so that what is not replaced keeps its
  // case. The two have the same length, and an index in one holds in the other.
  const std::u32string hay = compare == CompareMethod::Text ? folded(fromCodePoints(text), compare) : text;
  const std::u32string needle = folded(find, compare);
  const std::u32string replacement = toCodePoints(with);
  std::u32string out;
  std::size_t pos = 0;
  long done = 0;
  while (count < 0 || done < count) {
    const auto hit = hay.find(needle, pos);
    if (hit == std::u32string::npos) break;
    out.append(text, pos, hit - pos);
    out += replacement;
    // The search goes on after the match in the source, so inserted text is never searched. The
    // needle is not empty here, so each round moves forward.
    pos = hit + needle.size();
    ++done;
  }
  out.append(text, pos, std::u32string::npos);
  return fromCodePoints(out);
}

std::string cutToBytes(std::string_view s, std::size_t bytes) {
  if (s.size() <= bytes) return std::string(s);
  // s[end] is the first byte left out. While it is a continuation byte the cut would split a
  // character, so it moves back: "aé" cut to 2 bytes gives "a".
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return std::string(s.substr(0, end));
}

std::string Space(long n) {
  requireNonNegative(n);
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::string repeatChar(long n, std::string_view c) {
  requireNonNegative(n);
  if (c.empty()) throw RuntimeError(InvalidProcedureCall);
  // Only the first character is repeated, with all its bytes: "ab" three times gives "aaa".
  const std::string one = Left(c, 1);
  std::string out;
  out.reserve(one.size() * static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) out += one;
  return out;
}

// Orders by code point value, not by any language's alphabet; a text that is the beginning of the
// other comes first.
int StrComp(std::string_view a, std::string_view b, CompareMethod compare) {
  const std::u32string x = folded(a, compare);
  const std::u32string y = folded(b, compare);
  const int c = x.compare(y);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {

// The character at s[i] as the upper-casing makes it, i moved past it. A byte that begins no
// valid character stands for itself alone (above every code point), so that two names of
// different bytes in another encoding are never taken for one.
char32_t nextUpper(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b >= 'a' && b <= 'z' ? b - 32 : b;
  }
  const std::optional<char32_t> c = decodeAt(s, i);
  return c ? upperChar(*c) : 0x110000 + b;
}

}  // namespace

bool equalsText(std::string_view a, std::string_view b) {
  // The ASCII run at the start: letters compared a case bit apart, no look-up.
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t k = 0;
  for (; k < n; ++k) {
    const auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    // Either byte beyond ASCII ends the run, as such a character may upper-case to an ASCII letter
    // ("ı" to "I").
    if ((x | y) >= 0x80) break;
    if (x == y) continue;
    // The letter range must be checked too, because "[" and "{" also differ only in this bit.
    const unsigned lower = x | 0x20u;
    if (lower != (y | 0x20u) || lower < 'a' || lower > 'z') return false;
  }
  // The shorter text matched throughout, so only the lengths can still differ.
  if (k == n) return a.size() == b.size();
  // From the first character beyond ASCII on, as UCase makes each.
  std::size_t i = k, j = k;
  while (i < a.size() && j < b.size())
    if (nextUpper(a, i) != nextUpper(b, j)) return false;
  return i == a.size() && j == b.size();
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
  std::vector<std::string> parts;
  // An empty text gives no parts at all, whereas "a,,b" gives three with an empty one in the
  // middle, and a delimiter at the end adds an empty last part.
  if (s.empty()) return parts;
  // An empty delimiter would be found at pos again and again, and the loop below would not end.
  if (delimiter.empty()) {
    parts.emplace_back(s);
    return parts;
  }
  std::size_t pos = 0;
  while (true) {
    const auto hit = s.find(delimiter, pos);
    if (hit == std::string_view::npos) break;
    parts.emplace_back(s.substr(pos, hit - pos));
    pos = hit + delimiter.size();
  }
  parts.emplace_back(s.substr(pos));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += delimiter;
    out += parts[i];
  }
  return out;
}

// The code is a Unicode code point, so the result may take several bytes: 233 gives the two bytes
// of "é".
std::string Chr(long code) {
  if (code < 0 || code > 0x10FFFF) throw RuntimeError(InvalidProcedureCall);
  std::string out;
  appendUtf8(out, static_cast<char32_t>(code));
  return out;
}

long Asc(std::string_view s) {
  if (s.empty()) throw RuntimeError(InvalidProcedureCall);
  // Cutting to one character first avoids decoding the whole text for its first code point.
  return static_cast<long>(toCodePoints(Left(s, 1))[0]);
}

// Reversing code points keeps the bytes of each in order, though a combining mark ends up before
// its letter.
std::string StrReverse(std::string_view s) {
  std::u32string cps = toCodePoints(s);
  return fromCodePoints(std::u32string(cps.rbegin(), cps.rend()));
}

// A name that fits is returned as it is. A longer one is cut and marked with a hash of the whole
// name, so that long names with the same beginning still differ. Head and tail must together leave
// at least 17 bytes of the limit.
std::string fileNameWithin(std::string_view head, std::string_view name, std::string_view tail) {
  if (head.size() + name.size() + tail.size() <= kFileNameLimit)
    return std::string(head) + std::string(name) + std::string(tail);
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same in every build
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  // The 17 bytes are "~" and sixteen hex digits. cutToBytes may give fewer bytes than allowed, so
  // the result can fall short of the limit but not exceed it.
  return std::string(head) + cutToBytes(name, kFileNameLimit - head.size() - tail.size() - 17) + "~" +
         digits + std::string(tail);
}

}  // namespace vb
