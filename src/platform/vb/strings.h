// Text functions of the language runtime on UTF-8 text. Positions and lengths count
// characters (code points), not bytes; positions are 1-based.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum class CompareMethod { Binary, Text };  // Text: letters compared without regard to case

// Trim, LTrim, RTrim remove blanks (" ") only, never tabs or line breaks.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Left/Right: the first/last n characters (all of s when n >= Len(s)); negative n raises 5.
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// Mid: from character `start` (1-based), `length` characters or to the end when length < 0.
// start < 1 raises 5; start past the end gives "".
std::string Mid(std::string_view s, long start, long length = -1);
// Characters in s.
long Len(std::string_view s);

// InStr: 1-based position of the first `find` in s at or after `start`, 0 when absent.
// An empty `find` gives start (0 when start is past the end). start < 1 raises 5.
long InStr(std::string_view s, std::string_view find, CompareMethod compare = CompareMethod::Binary);
long InStr(long start, std::string_view s, std::string_view find,
           CompareMethod compare = CompareMethod::Binary);
// InStrRev: position of the last `find` in s, 0 when absent.
long InStrRev(std::string_view s, std::string_view find, CompareMethod compare = CompareMethod::Binary);

// Replace every `find` (up to `count` when count >= 0) with `with`; the result starts at
// character `start` as the runtime's Replace does. An empty `find` leaves s unchanged.
std::string Replace(std::string_view s, std::string_view find, std::string_view with, long start = 1,
                    long count = -1, CompareMethod compare = CompareMethod::Binary);

// s cut to at most `bytes` bytes, at the end of a character, never inside one (file names are
// limited in bytes).
std::string cutToBytes(std::string_view s, std::size_t bytes);

// n blanks; negative n raises 5.
std::string Space(long n);
// n copies of the first character of c (of c's code point); negative n raises 5.
std::string repeatChar(long n, std::string_view c);

// -1, 0 or 1 as a sorts before, equal to or after b.
int StrComp(std::string_view a, std::string_view b, CompareMethod compare = CompareMethod::Binary);
// Equal without regard to case: every letter as UCase makes it (ö and Ö, σ, ς and Σ; ß stays ß),
// not ASCII letters alone. Names of files, tables, fields and queries are matched so. Bytes that
// are no valid UTF-8 match only themselves.
bool equalsText(std::string_view a, std::string_view b);

// Split on a delimiter (" " when empty is not meant: an empty delimiter gives the whole text);
// an empty text gives no parts. Join puts the delimiter between parts.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter);

// The character with the given code point as UTF-8 (Chr/ChrW); code outside 0..0x10FFFF raises 5.
std::string Chr(long code);
// Code point of the first character; an empty text raises 5.
long Asc(std::string_view s);
// Reverse the characters of s.
std::string StrReverse(std::string_view s);

// Text comparison (vbTextCompare) with Like-style patterns is in the database layer; the
// character helpers below are shared with it.
std::u32string toCodePoints(std::string_view utf8);  // invalid bytes read as U+FFFD
std::string fromCodePoints(std::u32string_view text);
char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);

// The most bytes a file name may hold on the file systems the program writes to.
inline constexpr std::size_t kFileNameLimit = 255;
// The name `head` + `name` + `tail` of a file made beside another (`name` that file's name), kept
// within kFileNameLimit: where it would pass it, `name` is cut at a whole character and "~" and a
// hash of the whole of `name` (16 hexadecimal digits) put after it, so that every program makes
// the same name for one `name`, and two names that begin alike still make two. `head` and `tail`
// are short (they leave room for the hash).
std::string fileNameWithin(std::string_view head, std::string_view name, std::string_view tail);

}  // namespace vb
