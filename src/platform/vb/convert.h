// Conversions between texts, numbers and Variants as the language runtime performs them.
// Numbers in text always use "." as the decimal separator, whatever the machine's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vb/variant.h"

namespace vb {

// The leading-number rule: blanks, tabs and line feeds are dropped; then an optional sign,
// digits, "." and digits, an optional exponent (E or D); or hexadecimal digits after &H, octal
// after &O (16-bit when they fit, else 32-bit, so "&HFFFF" is -1 and "&HFFFF&" 65535).
// Reading stops at the first other character; a text with no number gives 0.
double Val(std::string_view text);
inline double Val(const std::string& text) {
  return Val(std::string_view(text));
}
inline double Val(const char* text) {
  return Val(std::string_view(text));
}
// Val of a Variant: the text of a string; numbers as themselves; Null raises 94.
double Val(const Variant& value);
// Val("0" & text): an empty or Null value gives 0; a hexadecimal text gives 0 too.
double valOfPrefixed(std::string_view text);
inline double valOfPrefixed(const std::string& text) {
  return valOfPrefixed(std::string_view(text));
}
inline double valOfPrefixed(const char* text) {
  return valOfPrefixed(std::string_view(text));
}
double valOfPrefixed(const Variant& value);
// Val("" & value): Null reads as an empty text and gives 0; otherwise as Val of the value's text.
double valAfterEmptyText(const Variant& value);

// Strict reading of a whole text as a number: surrounding blanks allowed, an optional sign,
// digits with optional "," thousands groups, ".", an exponent, or &H/&O literals. nullopt when
// the text is not a number.
std::optional<double> parseNumber(std::string_view text);

// True when the value is a number, a Boolean, or a text that parseNumber accepts (not a Date).
// Empty counts as numeric (as 0); Null does not.
bool IsNumeric(const Variant& value);

// Rounding halves to the even neighbour, as every conversion to a whole type does.
double roundHalfEven(double x);

// Conversions: texts are read strictly (parseNumber); a text that is not a number raises 13,
// Null raises 94, a result outside the type's range raises 6. Empty converts to 0 / "" / False.
// A Date converts as its serial.
std::int16_t CInt(const Variant& value);
std::int32_t CLng(const Variant& value);
std::uint8_t CByte(const Variant& value);
double CDbl(const Variant& value);
float CSng(const Variant& value);
Currency CCur(const Variant& value);
// Numbers: non-zero is True. Texts: "True"/"False" (any case) or a number.
bool CBool(const Variant& value);
// Text of a value: numbers in the runtime's shortest form (up to 15 significant digits for a
// Double, 7 for a Single, "1E+20" for large), True -> "True", dates as General Date, Empty -> "".
// Null raises 94.
std::string CStr(const Variant& value);
// The runtime's text of a Double (as CStr) and of a Single.
std::string numberText(double x);
std::string singleText(float x);
// Currency helpers.
double currencyToDouble(Currency c);
Currency currencyFromDouble(double x);  // rounds halves to even at the fourth decimal; 6 on overflow

// Int: the largest whole number not above x; Fix: x with its fraction dropped.
double Int(double x);
double Fix(double x);
// Round to the given number of decimals, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Negative digits raise 5.
double Round(double x, int digits = 0);

// Null-to-value, as the database functions use it.
Variant Nz(const Variant& value, const Variant& ifNull = Variant());

}  // namespace vb
