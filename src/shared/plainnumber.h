// Numbers handed in from outside (host requests, import files, workbook cells, texts other
// programs stored): plain decimal numbers only, digits with at most one "." as the decimal point
// and blanks around them. A sign, a thousands separator, an exponent, a hexadecimal literal,
// "NaN", an empty text or any other text is no such number, whatever the runtime's leading-number
// reading would make of it ("&H10" is not 16, "12,50" not 12, "abc" not 0).
#pragma once

#include <optional>
#include <string_view>

namespace shared {

// The value of a plain decimal text (zero or more); nullopt for anything else. Costs from outside
// are read by this.
std::optional<double> plainDecimal(std::string_view text);

}  // namespace shared
