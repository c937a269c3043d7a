/*
 * Packs, unpacks, prints and reads colour numbers. Bit work is done on unsigned copies, so shifts
 * bring in zeros even for negative numbers. parseColour handles the "#" form itself and leaves
 * literals and decimal texts to parseNumber.
 */
#include "vb/colour.h"

#include <algorithm>

#include "vb/convert.h"
#include "vb/strings.h"

namespace vb {

namespace {

const char* const kHex = "0123456789ABCDEF";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ColourNumber RGB(int red, int green, int blue) {
  // 300 becomes 44, and -5 becomes 0.
  auto part = [](int v) { return static_cast<std::uint32_t>(std::max(v, 0) & 0xFF); };
  return static_cast<ColourNumber>(part(red) | part(green) << 8 | part(blue) << 16);
}

Rgb toRgb(ColourNumber colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return Rgb{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
             static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

ColourNumber fromRgb(Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

std::string colourLiteral(ColourNumber colour) {
  auto c = static_cast<std::uint32_t>(colour);
  std::string digits;
  // Testing after the first digit makes 0 print as "&H0&".
  do {
    digits.insert(digits.begin(), kHex[c & 0xF]);
    c >>= 4;
  } while (c != 0);
  // Without the closing "&", parseNumber would read "&HC000" back as the 16-bit value -16384.
  return "&H" + digits + "&";
}

std::optional<ColourNumber> parseColour(std::string_view text) {
  const std::string t = Trim(text);
  if (t.size() == 7 && t[0] == '#') {
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
      const int d = hexDigit(t[i]);
      if (d < 0) return std::nullopt;
      rgb = rgb << 4 | static_cast<std::uint32_t>(d);
    }
    // The text has red first but the number has it lowest, so the parts are repacked: "#FF0000"
    // gives 255.
    return RGB(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
               static_cast<int>(rgb & 0xFF));
  }
  const auto n = parseNumber(t);
  if (!n || *n != static_cast<double>(static_cast<std::int64_t>(*n))) return std::nullopt;
  if (*n < -2147483648.0 || *n > 4294967295.0) return std::nullopt;
  // The upper half wraps to negative: 4294967295 becomes -1.
  return static_cast<ColourNumber>(static_cast<std::uint32_t>(static_cast<std::int64_t>(*n)));
}

std::string htmlColour(ColourNumber colour) {
  const Rgb c = toRgb(colour);
  std::string out = "#";
  for (std::uint8_t v : {c.red, c.green, c.blue}) {
    out += kHex[v >> 4];
    out += kHex[v & 0xF];
  }
  return out;
}

}  // namespace vb
