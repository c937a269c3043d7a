/*
 * Reads numbers from text, converts Variants to typed values and writes values as text. Val and
 * parseNumber share radixLiteral and leadingDecimal: Val accepts whatever was read before the
 * first unusable character, while parseNumber requires the reading to reach the end of the text.
 * The typed conversions take their number from toNumber, and the whole types then pass it through
 * checkedRound. Failures leave as RuntimeError, except where parseNumber turns them into an empty
 * result.
 */
#include "vb/convert.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "vb/decimal.h"
#include "vb/error.h"
#include "vb/format.h"

namespace vb {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// from_chars ignores the locale but accepts no leading "+" and no "d" exponent, so leadingDecimal
// hands over a normalised text.
double parseDouble(const std::string& text) {
  double v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow is the runtime's Overflow.
    if (text.find("e-") != std::string::npos) return 0;
    throw RuntimeError(Overflow);
  }
  return v;
}

// Digits of an &H/&O literal at `pos` (just past "&H"/"&O"); the value as 16-bit when it fits
// and no "&" type suffix follows, else 32-bit. `end` receives the position after the literal.
std::optional<double> radixLiteral(std::string_view s, std::size_t pos, int radix, std::size_t& end) {
  std::uint64_t value = 0;
  std::size_t i = pos;
  for (; i < s.size(); ++i) {
    const int digit = hexValue(s[i]);
    if (digit < 0 || digit >= radix) break;
    value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
    // Testing after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit variable cannot overflow.
    if (value > 0xFFFFFFFFull) throw RuntimeError(Overflow);
  }
  const bool longSuffix = i < s.size() && s[i] == '&';
  end = longSuffix ? i + 1 : i;
  // A bare "&H" has no value: Val turns this into 0 and parseNumber rejects the text.
  if (i == pos) return std::nullopt;
  if (value <= 0xFFFF && !longSuffix) return static_cast<double>(static_cast<std::int16_t>(value));
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// Longest decimal number at the start of s (sign, digits, point, exponent); `end` receives its
// length, 0 when s holds no digits there. `groups` lets "," separate digits of the whole part.
double leadingDecimal(std::string_view s, std::size_t& end, bool groups) {
  std::string text;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') text += '-';
    ++i;
  }
  bool digits = false;
  // A comma is skipped when it stands between two digits, whatever the size of the groups, so
  // "1,2,3" reads as 123 when groups is set.
  for (; i < s.size(); ++i) {
    if (isDigit(s[i])) {
      text += s[i];
      digits = true;
    } else if (!(groups && s[i] == ',' && digits && i + 1 < s.size() && isDigit(s[i + 1]))) {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    text += '.';
    for (++i; i < s.size() && isDigit(s[i]); ++i) {
      text += s[i];
      digits = true;
    }
  }
  // A sign or a point alone is not a number.
  if (!digits) {
    end = 0;
    return 0;
  }
  // The end is fixed before the exponent is tried. In "12e+" no digit follows, so the number ends
  // after "12": Val gives 12 and parseNumber rejects the text.
  end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) exponent += s[j++];
      text += exponent;
      end = j;
    }
  }
  // At least one digit was copied, so text[0] exists. ".5" becomes "0.5" and "-.5" becomes "-0.5".
  if (text[0] == '.' || (text[0] == '-' && text.size() > 1 && text[1] == '.'))
    text.insert(text[0] == '-' ? 1 : 0, "0");
  return parseDouble(text);
}

// The limits apply to the rounded value: for CInt 32767.4 passes as 32767, while 32767.5 rounds to
// 32768 and raises Overflow. The negated test also catches NaN, which fails both comparisons.
double checkedRound(double x, double low, double high) {
  const double r = roundHalfEven(x);
  if (!(r >= low && r <= high)) throw RuntimeError(Overflow);
  return r;
}

// The number a Variant converts to: texts strictly, Null raises 94, other texts 13.
double toNumber(const Variant& value) {
  switch (value.type()) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      throw RuntimeError(InvalidUseOfNull);
    case VarType::String: {
      auto n = parseNumber(value.asString());
      if (!n) throw RuntimeError(TypeMismatch);
      return *n;
    }
    default:
      return value.numeric();
  }
}

// Writes plain digits while the decimal exponent lies between -4 and significant - 1, else
// scientific form. With 15 digits, 0.0001 stays plain, 0.00001 becomes "1E-05" and 1e15 becomes
// "1E+15". Zero returns before the sign is written, so it has no "-".
std::string plainOrScientific(double x, int significant) {
  Decimal d = toDecimal(x, significant);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int exponent = d.point - 1;
  if (exponent >= significant || exponent < -4) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int mag = std::abs(exponent);
    // The exponent has at least two digits.
    if (mag < 10) out += '0';
    out += std::to_string(mag);
    return out;
  }
  out += wholeDigits(d);
  const std::string fraction = fractionDigits(d);
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

// Folds the letters a to z by hand, so the locale has no influence.
bool equalsAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The result points into the caller's text and must not outlive it.
std::string_view trimWhite(std::string_view s) {
  const auto white = " \t\r\n";
  const auto first = s.find_first_not_of(white);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(white) - first + 1);
}

}  // namespace

// Blanks go before anything is read, even inside a number: "1 2.5" gives 12.5.
double Val(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = s[1];
    std::size_t end = 0;
    if (kind == 'h' || kind == 'H') return radixLiteral(s, 2, 16, end).value_or(0);
    if (kind == 'o' || kind == 'O') return radixLiteral(s, 2, 8, end).value_or(0);
    return 0;
  }
  std::size_t end = 0;
  return leadingDecimal(s, end, false);
}

double Val(const Variant& value) {
  if (value.isString()) return Val(std::string_view(value.asString()));
  // Other types are read back from their text, so True gives 0 and a Double keeps at most 15
  // significant digits.
  return Val(std::string_view(CStr(value)));
}

// The "0" stops the reading at a sign or "&": "-5" becomes "0-5" and gives 0, while "12" becomes
// "012" and still gives 12.
double valOfPrefixed(std::string_view text) {
  return Val("0" + std::string(text));
}

double valOfPrefixed(const Variant& value) {
  if (value.isNull()) return 0;
  // A whole number below 1E15 is written as its digits, after a "-" that makes the text read 0:
  // its value needs no text.
  double whole = 0;
  switch (value.type()) {
    case VarType::Byte:
      whole = value.asByte();
      break;
    case VarType::Integer:
      whole = value.asInteger();
      break;
    case VarType::Long:
      whole = value.asLong();
      break;
    case VarType::Double:
      whole = value.asDouble();
      // NaN, infinities, fractions and large numbers take the way through text.
      if (whole != std::trunc(whole) || !(std::fabs(whole) < 1e15))
        return valOfPrefixed(std::string_view(CStr(value)));
      break;
    default:
      return valOfPrefixed(std::string_view(CStr(value)));
  }
  // Negative numbers give 0, as their text would after the prefix.
  return whole > 0 ? whole : 0;
}

// Null is handled first because Val would raise on it.
double valAfterEmptyText(const Variant& value) {
  return value.isNull() ? 0 : Val(value);
}

std::optional<double> parseNumber(std::string_view text) {
  const std::string_view s = trimWhite(text);
  if (s.empty()) return std::nullopt;
  std::size_t end = 0;
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'h' || s[1] == 'H' || s[1] == 'o' || s[1] == 'O')) {
    const int radix = (s[1] == 'h' || s[1] == 'H') ? 16 : 8;
    auto v = radixLiteral(s, 2, radix, end);
    if (!v || end != s.size()) return std::nullopt;
    return v;
  }
  // A decimal that overflows, such as "1e999", counts here as no number, so CDbl raises
  // TypeMismatch for it, while Val lets the Overflow through.
  try {
    const double v = leadingDecimal(s, end, true);
    if (end == 0 || end != s.size()) return std::nullopt;
    return v;
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

bool IsNumeric(const Variant& value) {
  switch (value.type()) {
    case VarType::Null:
    case VarType::Date:
      return false;
    case VarType::String:
      return parseNumber(value.asString()).has_value();
    default:
      return true;
  }
}

double roundHalfEven(double x) {
  const double r = std::nearbyint(x);  // the default rounding mode: to nearest, ties to even
  // Turns negative zero into plain zero: -0.4 rounds to -0.0 first.
  return r == 0 ? 0.0 : r;
}

std::int16_t CInt(const Variant& value) {
  return static_cast<std::int16_t>(checkedRound(toNumber(value), -32768, 32767));
}

std::int32_t CLng(const Variant& value) {
  return static_cast<std::int32_t>(checkedRound(toNumber(value), -2147483648.0, 2147483647.0));
}

std::uint8_t CByte(const Variant& value) {
  return static_cast<std::uint8_t>(checkedRound(toNumber(value), 0, 255));
}

double CDbl(const Variant& value) {
  return toNumber(value);
}

float CSng(const Variant& value) {
  const double x = toNumber(value);
  // The test must precede the cast, because converting a double beyond the range of float is
  // undefined.
  if (std::fabs(x) > std::numeric_limits<float>::max()) throw RuntimeError(Overflow);
  return static_cast<float>(x);
}

Currency CCur(const Variant& value) {
  // Returned as it is, since a detour through double could lose the last digits of a large amount.
  if (value.type() == VarType::Currency) return value.asCurrency();
  return currencyFromDouble(toNumber(value));
}

bool CBool(const Variant& value) {
  // Texts other than the two words go on to toNumber, so "0" is False and "abc" or an empty text
  // raises TypeMismatch.
  if (value.isString()) {
    const std::string_view s = trimWhite(value.asString());
    if (equalsAscii(s, "True")) return true;
    if (equalsAscii(s, "False")) return false;
  }
  return toNumber(value) != 0;
}

std::string numberText(double x) {
  return plainOrScientific(x, 15);
}

std::string singleText(float x) {
  return plainOrScientific(static_cast<double>(x), 7);
}

double currencyToDouble(Currency c) {
  return static_cast<double>(c.scaled) / 10000.0;
}

// Rounds on decimal digits, not on the binary value. After that at most four decimals remain, so
// std::round merely clears the error of the multiplication: 2.5 is stored as 25000.
Currency currencyFromDouble(double x) {
  Decimal d = toDecimal(x, 17);
  roundDecimal(d, 4, true);
  const double scaled = std::round(fromDecimal(d) * 10000.0);
  // The limit is 2 to the power 63, which no longer fits the integer, so the test is strict. NaN
  // fails it too.
  if (!(std::fabs(scaled) < 9.2233720368547758e18)) throw RuntimeError(Overflow);
  return Currency{static_cast<std::int64_t>(scaled)};
}

std::string CStr(const Variant& value) {
  switch (value.type()) {
    case VarType::Empty:
      return "";
    case VarType::Null:
      throw RuntimeError(InvalidUseOfNull);
    case VarType::Boolean:
      return value.asBool() ? "True" : "False";
    case VarType::Byte:
      return std::to_string(value.asByte());
    case VarType::Integer:
      return std::to_string(value.asInteger());
    case VarType::Long:
      return std::to_string(value.asLong());
    case VarType::Single:
      return singleText(value.asSingle());
    case VarType::Double:
      return numberText(value.asDouble());
    case VarType::Currency: {
      const std::int64_t scaled = value.asCurrency().scaled;
      // Negating as unsigned also works for the lowest 64-bit value, whose positive counterpart
      // does not fit the signed type.
      const std::uint64_t mag =
          scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
      std::string out = (scaled < 0 ? "-" : "") + std::to_string(mag / 10000);
      // Adding 10000 and dropping the first digit keeps leading zeros: 10500 leaves 500, then
      // "0500", then "05", giving "1.05".
      std::string fraction = std::to_string(mag % 10000 + 10000).substr(1);
      while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
      if (!fraction.empty()) out += "." + fraction;
      return out;
    }
    case VarType::Date:
      return FormatDateTime(value.asDate(), NamedDate::GeneralDate);
    case VarType::String:
      return value.asString();
  }
  return "";
}

// Int and Fix differ below zero: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double x) {
  return std::floor(x);
}

double Fix(double x) {
  return std::trunc(x);
}

double Round(double x, int digits) {
  if (digits < 0) throw RuntimeError(InvalidProcedureCall);
  // Infinities and NaN have no decimal digits to round.
  if (!std::isfinite(x)) return x;
  // At 15 digits 2.675 is an exact half, although its binary value lies slightly below, so two
  // decimals give 2.68.
  Decimal d = toDecimal(x, 15);
  roundDecimal(d, digits, true);
  return fromDecimal(d);
}

// Empty is not Null and comes back unchanged.
Variant Nz(const Variant& value, const Variant& ifNull) {
  return value.isNull() ? ifNull : value;
}

}  // namespace vb
