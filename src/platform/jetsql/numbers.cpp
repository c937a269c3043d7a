/*
 * Reads numbers from text and writes them back as text, with or without a mask. The lenient reader
 * stops at the first character that does not fit, while the strict one gives nullopt unless the
 * whole text is a number. For a mask, formatNumber resolves named formats and picks a section by
 * sign, and section lays out the digits that decimalDigits has rounded. Those helpers ignore the
 * sign, so formatNumber adds the minus.
 */
#include "jetsql/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "jetsql/lexer.h"

namespace jetsql {

// Blanks go first, even between digits, so "12 34abc" gives 1234. The scan then measures the
// longest decimal prefix and cuts s there, which keeps strtod from reading forms of its own such
// as 0x1F or inf; those give 0.
double leadingNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    return static_cast<double>(std::strtoll(s.c_str() + 2, nullptr, base));
  }
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    if (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) {
      // strtod knows no d exponent, so it is rewritten: 1D3 gives 1000.
      s[i] = 'e';
      i = e;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
  }
  s.resize(i);
  return std::strtod(s.c_str(), nullptr);
}

std::optional<double> strictNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) return std::nullopt;
  std::string s;
  bool digits = false;
  for (size_t i = b; i < e; ++i) {
    char c = text[i];
    if (c == ',') continue;
    if (std::isdigit(static_cast<unsigned char>(c))) digits = true;
    s += c == 'd' || c == 'D' ? 'e' : c;
  }
  // Commas alone leave s empty, which strtod would accept as 0 with nothing left over.
  if (!digits) return std::nullopt;
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    char* end = nullptr;
    long long v = std::strtoll(s.c_str() + 2, &end, 16);
    if (*end) return std::nullopt;
    return static_cast<double>(v);
  }
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Leftover characters or an overflow to infinity, as with 1e999, mean no number.
  if (*end || std::isnan(v) || std::isinf(v) || s[0] == 'i' || s[0] == 'n') return std::nullopt;
  return v;
}

std::string numberText(double x) {
  if (x == 0) return "0";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", x);
  std::string s = buf;
  size_t e = s.find('E');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  if (mant.find('.') != std::string::npos) {
    while (mant.back() == '0') mant.pop_back();
    if (mant.back() == '.') mant.pop_back();
  }
  if (e == std::string::npos) return mant;
  int exp = std::atoi(s.c_str() + e + 1);
  return mant + (exp < 0 ? "E-" : "E+") + (std::abs(exp) < 10 ? "0" : "") + std::to_string(std::abs(exp));
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The tolerance also treats
// products that floating point leaves a hair beside a half as halves.
double roundHalfEven(double x, int digits) {
  double scale = std::pow(10.0, digits);
  double v = x * scale;
  double fl = std::floor(v);
  double diff = v - fl;
  double r;
  if (std::fabs(diff - 0.5) < 1e-9)
    r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
  else
    r = std::floor(v + 0.5);
  return r / scale;
}

namespace {

// The decimal digits of |x| rounded half away from zero at `decimals`, read from its 15
// significant digits as the runtime does: {integer digits, fraction digits}.
std::pair<std::string, std::string> decimalDigits(double x, int decimals) {
  char buf[64];
  // Fifteen digits hide the binary error: 1.005 is stored slightly below that value but prints as
  // 1.00500000000000e+00, so two decimals give 1.01.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
  std::string digits;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
  int exp = std::atoi(std::strchr(buf, 'e') + 1);
  // Place the point: value = 0.digits * 10^(exp+1)
  int intLen = exp + 1;
  // Values below 0.1 need zeros after the point: 0.05 has intLen -1, gets one zero in front and
  // becomes 05 with no integer digits.
  if (intLen <= 0) {
    digits.insert(0, static_cast<size_t>(-intLen), '0');
    intLen = 0;
  }
  if (static_cast<int>(digits.size()) < intLen + decimals + 1)
    digits.append(static_cast<size_t>(intLen + decimals + 1 - static_cast<int>(digits.size())), '0');
  int keep = intLen + decimals;
  bool up = digits[static_cast<size_t>(keep)] >= '5';
  digits.resize(static_cast<size_t>(keep));
  if (up) {
    // The carry runs left through nines. For 9.96 at one decimal, 99 turns to 00, a 1 goes in
    // front and intLen grows to 2, giving 10 and 0.
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<size_t>(i)] == '9')
        digits[static_cast<size_t>(i)] = '0';
      else {
        ++digits[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      digits.insert(0, "1");
      ++intLen;
    }
  }
  return {digits.substr(0, static_cast<size_t>(intLen)), digits.substr(static_cast<size_t>(intLen))};
}

// A comma follows a digit when the count of digits after it is a multiple of three, but not zero:
// 1234567 gives 1,234,567.
std::string group(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[static_cast<size_t>(i)];
    if ((n - i - 1) % 3 == 0 && i != n - 1) out += ',';
  }
  return out;
}

// Reads the mask into counts and literals, then builds the text. Under #,##0.00, which requires
// one integer digit and two decimals, 1234.5 comes out as 1,234.50.
std::string section(double x, std::string_view mask) {
  // prefix literals, integer placeholders, optional '.', fraction placeholders, suffix literals
  std::string prefix, suffix;
  int intZeros = 0, fracZeros = 0, fracHashes = 0;
  bool grouping = false, point = false, percent = false, seenDigit = false;
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    std::string* lit = seenDigit ? &suffix : &prefix;
    if (c == '"') {
      size_t close = mask.find('"', i + 1);
      if (close == std::string_view::npos) close = mask.size();
      lit->append(mask.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '\\' && i + 1 < mask.size()) {
      *lit += mask[++i];
    } else if (c == '0' || c == '#') {
      seenDigit = true;
      if (point)
        (c == '0' ? fracZeros : fracHashes)++;
      else if (c == '0')
        ++intZeros;
      if (!suffix.empty() && !point) suffix.clear();
    } else if (c == '.' && !point) {
      point = true;
      seenDigit = true;
    } else if (c == ',' && seenDigit && !point) {
      grouping = true;
    } else if (c == '%') {
      percent = true;
      *lit += '%';
    } else {
      *lit += c;
    }
  }
  // Scaling comes before rounding, so 0.1234 under 0.0% rounds 12.34 to 12.3%.
  if (percent) x *= 100;
  auto [ip, fp] = decimalDigits(x, fracZeros + fracHashes);
  while (static_cast<int>(fp.size()) > fracZeros && !fp.empty() && fp.back() == '0') fp.pop_back();
  size_t nz = ip.find_first_not_of('0');
  // Leading zeros go and only the required ones come back, so 0.5 under #.0 gives .5.
  ip = nz == std::string::npos ? "" : ip.substr(nz);
  if (static_cast<int>(ip.size()) < intZeros) ip.insert(0, static_cast<size_t>(intZeros) - ip.size(), '0');
  if (grouping) ip = group(ip);
  std::string r = prefix + ip;
  if (point && (!fp.empty() || fracZeros))
    r += "." + fp;
  else if (point && fracHashes == 0 && fracZeros == 0)
    r += ".";
  return r + suffix;
}

}  // namespace

std::string formatNumber(double x, std::string_view mask) {
  if (mask.empty() || iequals(mask, "general number")) return numberText(x);
  if (iequals(mask, "fixed")) return formatNumber(x, "0.00");
  if (iequals(mask, "standard")) return formatNumber(x, "#,##0.00");
  if (iequals(mask, "percent")) return formatNumber(x, "0.00%");
  if (iequals(mask, "currency")) return formatNumber(x, "$#,##0.00;($#,##0.00)");
  if (iequals(mask, "yes/no")) return x != 0 ? "Yes" : "No";
  if (iequals(mask, "true/false")) return x != 0 ? "True" : "False";
  if (iequals(mask, "on/off")) return x != 0 ? "On" : "Off";
  if (iequals(mask, "scientific")) {
    char b[40];
    std::snprintf(b, sizeof b, "%.2E", x);
    return b;
  }
  std::vector<std::string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i <= mask.size(); ++i)
    if (i == mask.size() || mask[i] == ';') {
      sections.push_back(mask.substr(start, i - start));
      start = i + 1;
    }
  // The negative section gets the positive value and supplies its own sign or brackets: -5 under
  // 0;(0) gives (5). An empty section falls back to the first.
  if (x < 0 && sections.size() > 1 && !sections[1].empty()) return section(-x, sections[1]);
  if (x == 0 && sections.size() > 2 && !sections[2].empty()) return section(0, sections[2]);
  std::string r = section(x, sections[0]);
  // The minus is added only if a nonzero digit survived rounding, so -0.001 under 0.00 gives 0.00.
  if (x < 0 && r.find_first_of("123456789") != std::string::npos) r = "-" + r;
  return r;
}

}  // namespace jetsql
