/*
 * Works on decimal digits held as text, so rounding acts on the digits as written and not on the
 * binary value. toDecimal builds the digits, roundDecimal shortens them in place, and the
 * remaining functions read them back as a double or as two digit strings. They rely on digits
 * without outer zeros, which trimZeros restores after conversion and rounding.
 */
#include "vb/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vb {

namespace {

void trimZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  // A leading zero dropped moves the point with it: "012" at point 2 becomes "12" at point 1,
  // still 1.2. Trailing zeros carry no weight, so their removal leaves the point alone.
  d.point -= static_cast<int>(lead);
  if (d.digits.empty()) {
    d.point = 0;
    d.negative = false;
  }
}

}  // namespace

Decimal toDecimal(double x, int significant) {
  Decimal d;
  if (x == 0 || !std::isfinite(x)) return d;
  char buf[64];
  // Scientific form puts one digit before the point, hence a precision of one less than the digits
  // wanted.
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, significant - 1);
  std::string text(buf, res.ptr);
  std::size_t pos = 0;
  if (text[0] == '-') {
    d.negative = true;
    pos = 1;
  }
  std::size_t e = text.find('e');
  for (std::size_t i = pos; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  // The point stands before the first digit here, not after it: 1234 prints as 1.234e+03 and gives
  // point 4.
  d.point = std::atoi(text.c_str() + e + 1) + 1;
  trimZeros(d);
  return d;
}

void roundDecimal(Decimal& d, int decimals, bool halfEven) {
  const int keep = d.point + decimals;  // digits kept
  if (keep >= static_cast<int>(d.digits.size())) return;
  // Even the first digit lies below the rounding position: 0.004 to 1 decimal has point -2 and
  // keep -1. With keep 0 the first digit still decides, so 0.06 becomes 0.1.
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  const char next = d.digits[static_cast<std::size_t>(keep)];
  bool up = next > '5' || (next == '5' && !halfEven);
  if (next == '5' && halfEven) {
    const bool restNonZero =
        d.digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
    const bool prevOdd = keep > 0 && (d.digits[static_cast<std::size_t>(keep) - 1] - '0') % 2 == 1;
    up = restNonZero || prevOdd;
  }
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
      d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      // Every kept digit was a 9: 9.99 to 1 decimal leaves "00", which becomes "100" with the
      // point moved from 1 to 2, that is 10.
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  const bool negative = d.negative;
  trimZeros(d);
  if (!d.digits.empty()) d.negative = negative;
}

double fromDecimal(const Decimal& d) {
  if (d.digits.empty()) return 0;
  std::string text = "0." + d.digits + "e" + std::to_string(d.point);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return d.negative ? -v : v;
}

std::string wholeDigits(const Decimal& d) {
  if (d.point <= 0) return "0";
  std::string whole = d.digits.substr(0, static_cast<std::size_t>(d.point));
  whole.append(static_cast<std::size_t>(d.point) - whole.size(), '0');
  return whole;
}

std::string fractionDigits(const Decimal& d) {
  if (d.point >= static_cast<int>(d.digits.size())) return "";
  if (d.point >= 0) return d.digits.substr(static_cast<std::size_t>(d.point));
  return std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
}

}  // namespace vb
