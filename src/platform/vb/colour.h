// Colours as the platform stores them: a colour number with red in the low byte, green in the
// middle and blue in the high byte (16711680 is blue, 255 red), and the "&H..&" literal texts
// whose hexadecimal digits read blue, green, red.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using ColourNumber = std::int32_t;

// RGB(r, g, b): the colour number; each part is taken modulo 256 after dropping negatives to 0.
ColourNumber RGB(int red, int green, int blue);
Rgb toRgb(ColourNumber colour);
ColourNumber fromRgb(Rgb rgb);

// "&H" + hexadecimal digits without leading zeros + "&": colourLiteral(0xC000) is "&HC000&".
std::string colourLiteral(ColourNumber colour);
// A colour read from stored text: a literal ("&HC000&", "&H00E0E0E0&"), a decimal text
// ("16777215") or an HTML colour "#RRGGBB" (red first). nullopt when it is none of these.
std::optional<ColourNumber> parseColour(std::string_view text);
// "#RRGGBB" of a colour number, for HTML pages.
std::string htmlColour(ColourNumber colour);

}  // namespace vb
