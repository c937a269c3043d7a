// Numbers as the engine's functions read and write them: Val, strict reading, the runtime's
// shortest text of a number and number masks ("0.0##", "#,##0.00", "0%", "Fixed", ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jetsql {

// Val: the leading number of a text (blanks ignored, &H/&O allowed); 0 when there is none.
double leadingNumber(std::string_view text);
// A whole text as a number (blanks around, sign, "," groups, exponent); nullopt otherwise.
std::optional<double> strictNumber(std::string_view text);
// The runtime's text of a number: up to 15 significant digits, no trailing zeros, "1E+20".
std::string numberText(double x);
double roundHalfEven(double x, int digits = 0);
// Formats with a number mask; sections "positive;negative;zero". Named formats included.
std::string formatNumber(double x, std::string_view mask);

}  // namespace jetsql
