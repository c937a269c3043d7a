/*
 * Turns the bytes of an import file into the text lines the import works on. readImportFile loads
 * the whole file and cuts it at each CR, and each piece then goes through cleanImportText on its
 * own, so one line may be read as UTF-8 while the next falls back to Windows-1252. Cutting before
 * decoding does no harm, because the byte 0x0D never occurs inside a multi-byte UTF-8 character.
 */
#include "bulk/importfile.h"

#include "vb/strings.h"

namespace bulk {

namespace {

// The characters 0x80 to 0x9F of Windows-1252 (0 where the code page has none).
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code points of UTF-8 text; false when the bytes are not UTF-8.
bool decodeUtf8(std::string_view s, std::u32string& out) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one does. A stray 0x92 fits no
    // case and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

bool isMarkCharacter(char32_t c) {
  return c == 0xFEFF || c == 0xFE || c == 0xFF || c == 0xEF || c == 0xBB || c == 0xBF;
}

}  // namespace

std::string cleanImportText(std::string_view bytes) {
  std::u32string text;
  if (!decodeUtf8(bytes, text)) {
    // Decoding may have added characters before it met the bad byte; they would otherwise appear
    // twice.
    text.clear();
    for (char ch : bytes) {
      const auto b = static_cast<unsigned char>(ch);
      text += b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0 ? kHighControls[b - 0x80] : char32_t{b};
    }
  }
  std::u32string kept;
  kept.reserve(text.size());
  for (char32_t c : text)
    if (!isMarkCharacter(c)) kept += c == U'\'' ? U'`' : c;
  return vb::fromCodePoints(kept);
}

platform::FileRead readImportFile(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::string bytes;
  const platform::FileRead read = platform::readRegularFile(path, kImportFileLimit, bytes);
  if (read != platform::FileRead::Read) return read;
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const size_t cr = rest.find('\r');
    lines.push_back(cleanImportText(rest.substr(0, cr)));
    if (cr == std::string_view::npos) break;
    rest.remove_prefix(cr + 1);
    // CR LF is one break. A CR at the very end adds no empty line, but two CRs in a row give one.
    if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
  }
  return platform::FileRead::Read;
}

}  // namespace bulk
