// Decimal digits of a double, for the runtime's number texts and Format's rounding.
#pragma once

#include <string>

namespace vb {

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^point; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits without leading or trailing zeros
  int point = 0;
};

// The value with at most `significant` significant digits (rounded to nearest).
Decimal toDecimal(double x, int significant = 15);
// Rounds to `decimals` places after the point (negative: to tens, hundreds...).
void roundDecimal(Decimal& d, int decimals, bool halfEven);
double fromDecimal(const Decimal& d);
// Plain digits of the whole part ("0" when none) and of the fraction (without trailing zeros).
std::string wholeDigits(const Decimal& d);
std::string fractionDigits(const Decimal& d);

}  // namespace vb
