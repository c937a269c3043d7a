/*
 * Writes a value as text by trying the kinds of mask in a fixed order: Null and Empty first, then
 * an empty mask, numeric masks, text masks, and date masks for whatever is left. The order
 * matters, because the date branch accepts any mask that the earlier tests turn down. Numeric and
 * date masks are carried out by formatNumberMask and formatDateMask, while text masks are filled
 * here. FormatNumber, FormatPercent and FormatDateTime build or choose a mask and use the same two
 * functions.
 */
#include "vb/format.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/decimal.h"
#include "vb/error.h"
#include "vb/formatparts.h"
#include "vb/strings.h"

namespace vb {

namespace {

// A figure written with "." as the decimal mark, with `marks`' decimal mark.
std::string withDecimalMark(std::string text, const NumberMarks& marks) {
  if (const auto point = text.find('.'); point != std::string::npos && marks.decimal != ".")
    text.replace(point, 1, marks.decimal);
  return text;
}

// The short form of a number: no trailing zeros and no zero before the point (0.75 -> ".75").
std::string shortForm(const Variant& value, const NumberMarks& marks) {
  std::string text = CStr(value);
  // The zero goes but the sign stays: "-0.75" loses its first two characters and gets "-" back,
  // giving "-.75".
  if (text.rfind("0.", 0) == 0) text = text.substr(1);
  if (text.rfind("-0.", 0) == 0) text = "-" + text.substr(2);
  return withDecimalMark(std::move(text), marks);
}

// Named numeric formats as masks; empty when the name is none of them.
std::string namedNumberMask(std::string_view name) {
  const std::string n = LCase(Trim(name));
  if (n == "fixed") return "0.00";
  if (n == "standard") return "#,##0.00";
  if (n == "percent") return "0.00%";
  if (n == "scientific") return "0.00E+00";
  if (n == "currency") return "$#,##0.00;($#,##0.00)";
  return "";
}

// "Yes/No", "True/False", "On/Off" and "General Number"; nullopt for other masks.
std::optional<std::string> namedWordFormat(double x, std::string_view name, const NumberMarks& marks = {}) {
  const std::string n = LCase(Trim(name));
  if (n == "yes/no") return x != 0 ? "Yes" : "No";
  if (n == "true/false") return x != 0 ? "True" : "False";
  if (n == "on/off") return x != 0 ? "On" : "Off";
  if (n == "general number") return withDecimalMark(numberText(x), marks);
  return std::nullopt;
}

// General Date is compared by itself because namedDateMask returns an empty string for it;
// formatDateMask composes that format from two others.
bool isDateName(std::string_view mask) {
  return equalsText(Trim(mask), "General Date") || !namedDateMask(mask).empty();
}

// Names are tried before the mask is read as a pattern, since the letters of a name such as
// "Fixed" would otherwise be taken as mask characters.
std::string formatNumeric(double x, std::string_view mask, const NumberMarks& marks) {
  if (auto words = namedWordFormat(x, mask, marks)) return *words;
  if (std::string named = namedNumberMask(mask); !named.empty()) return formatNumberMask(x, named, marks);
  return formatNumberMask(x, mask, marks);
}

// True when the mask holds a text placeholder or case marker ("@", "&", "<", ">", "!") outside
// quotes and escapes.
bool isTextMask(std::string_view mask) {
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '"') {
      const auto close = mask.find('"', i + 1);
      // An unclosed quote makes the rest of the mask literal, so no placeholder can follow.
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '\\') {
      ++i;
    } else if (c == '@' || c == '&' || c == '<' || c == '>' || c == '!') {
      return true;
    }
  }
  return false;
}

// Text masks: "@" a character or a blank, "&" a character or nothing, filled from the right
// (from the left after "!"); "<" lower-cases and ">" upper-cases the text.
std::string formatTextMask(const std::string& value, std::string_view mask) {
  // One element of the mask in output order; a placeholder takes at most one character of the
  // value.
  struct Piece {
    char placeholder;  // '@', '&' or 0 for a literal
    std::string text;
  };
  std::vector<Piece> pieces;
  bool leftToRight = false;
  std::string text = value;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '"') {
      const auto close = mask.find('"', i + 1);
      const auto end = close == std::string_view::npos ? mask.size() : close;
      pieces.push_back({0, std::string(mask.substr(i + 1, end - i - 1))});
      i = end;
    } else if (c == '\\') {
      if (i + 1 < mask.size()) pieces.push_back({0, std::string(1, mask[++i])});
    } else if (c == '@' || c == '&') {
      pieces.push_back({c, ""});
    } else if (c == '<') {
      // Starts again from the original value, so with both "<" and ">" in a mask the later one
      // decides the case.
      text = LCase(value);
    } else if (c == '>') {
      text = UCase(value);
    } else if (c == '!') {
      leftToRight = true;
    } else {
      pieces.push_back({0, std::string(1, c)});
    }
  }
  // Counting code points and not bytes lets an accented letter fill one placeholder and keeps it
  // from being split.
  std::u32string chars = toCodePoints(text);
  long slots = 0;
  for (const Piece& p : pieces) slots += p.placeholder ? 1 : 0;
  std::string literals;
  // A mask such as ">" has no slot to fill, so the whole text follows the literals.
  if (slots == 0) {
    for (const Piece& p : pieces) literals += p.text;
    return literals + text;
  }
  // Characters beyond the placeholders go before the first (right to left) or after the last.
  const long extra = std::max(0L, static_cast<long>(chars.size()) - slots);
  // Filling from the right, "abcde" under "@@@" has extra 2: "ab" is written first and next starts
  // at "c". With "ab" under "@@@@", missing is 2, so the first two slots give blanks and the last
  // two "ab". After "!" the blanks come last.
  std::size_t next = leftToRight ? 0 : static_cast<std::size_t>(extra);
  const long missing = std::max(0L, slots - static_cast<long>(chars.size()));
  long seen = 0;
  std::string out;
  if (!leftToRight) out += fromCodePoints(chars.substr(0, static_cast<std::size_t>(extra)));
  for (const Piece& p : pieces) {
    if (!p.placeholder) {
      out += p.text;
      continue;
    }
    // Slots run dry at opposite ends: from the left once the characters are used up, from the
    // right for the first `missing` slots. seen advances only in the second case.
    const bool empty = leftToRight ? next >= chars.size() : seen++ < missing;
    if (empty) {
      if (p.placeholder == '@') out += ' ';
    } else {
      out += fromCodePoints(chars.substr(next++, 1));
    }
  }
  if (leftToRight && next < chars.size()) out += fromCodePoints(chars.substr(next));
  return out;
}

}  // namespace

std::string Format(const Variant& value, std::string_view mask) {
  return Format(value, mask, NumberMarks{});
}

std::string Format(const Variant& value, std::string_view mask, const NumberMarks& marks) {
  // Only Null can use the fourth section; Empty gives "" under every mask.
  if (value.isNull() || value.isEmpty()) {
    const auto sections = maskSections(mask);
    return sections.size() >= 4 && value.isNull() ? formatNumberMask(0, sections[3], marks) : "";
  }
  if (mask.empty()) {
    // Boolean is kept out of the short number form and goes to CStr.
    if (value.isNumeric() && value.type() != VarType::Boolean) return shortForm(value, marks);
    return CStr(value);
  }
  // The 0 passed to namedWordFormat is a dummy; only whether the name is known counts.
  const bool numericMask =
      isNumericMask(mask) || !namedNumberMask(mask).empty() || namedWordFormat(0, mask).has_value();
  if (numericMask) {
    if (value.isString()) {
      auto n = parseNumber(value.asString());
      // A text that is no number comes back unchanged under a numeric mask, whereas a date mask
      // raises 13 for a text it cannot read.
      return n ? formatNumeric(*n, mask, marks) : value.asString();
    }
    return formatNumeric(value.numeric(), mask, marks);
  }
  if (isTextMask(mask)) return formatTextMask(CStr(value), mask);
  // A date mask (or a mask of literals alone).
  if (value.isString()) {
    // Blank text is returned as it is, before the readings below could end in a type mismatch.
    if (Trim(value.asString()).empty()) return value.asString();
    // The number reading comes before the date reading, so a text that parses as a number is taken
    // as a date serial.
    if (auto n = parseNumber(value.asString())) return formatDateMask(DateTime{*n}, mask);
    if (auto d = parseDate(value.asString())) return formatDateMask(*d, mask);
    throw RuntimeError(TypeMismatch);
  }
  if (value.type() == VarType::Date || isDateName(mask)) return formatDateMask(CDate(value), mask);
  return formatDateMask(DateTime{value.numeric()}, mask);
}

std::string FormatNumber(double value, int digits, bool leadingZero, bool parensForNegative,
                         bool groupDigits) {
  if (digits < 0) digits = 2;
  std::string mask = groupDigits ? "#,##0" : "0";
  if (digits > 0) mask += "." + std::string(static_cast<std::size_t>(digits), '0');
  // The mask gets the absolute value, and the sign is added to the finished text, where "-" or
  // parentheses can go around it.
  std::string text = formatNumberMask(std::fabs(value), mask);
  if (!leadingZero && text.rfind("0.", 0) == 0) text.erase(0, 1);
  // The sign depends on the rounded digits: -0.001 with 2 decimals gives "0.00", which has no
  // digit from 1 to 9, so no "-" is written.
  const bool negative = value < 0 && text.find_first_of("123456789") != std::string::npos;
  if (!negative) return text;
  return parensForNegative ? "(" + text + ")" : "-" + text;
}

std::string FormatPercent(double value, int digits) {
  return FormatNumber(value * 100, digits) + "%";
}

std::string FormatDateTime(DateTime d, NamedDate named) {
  switch (named) {
    case NamedDate::GeneralDate:
      return formatDateMask(d, "General Date");
    case NamedDate::LongDate:
      return formatDateMask(d, namedDateMask("Long Date"));
    case NamedDate::ShortDate:
      return formatDateMask(d, namedDateMask("Short Date"));
    case NamedDate::LongTime:
      return formatDateMask(d, namedDateMask("Long Time"));
    case NamedDate::ShortTime:
      return formatDateMask(d, namedDateMask("Short Time"));
  }
  return "";
}

double roundHalfAway(double x, int digits) {
  // Fifteen digits hide the binary error: 1.005 is stored slightly below that value, but its
  // digits come out as "1005", so rounding to 2 decimals gives 1.01.
  Decimal d = toDecimal(x, 15);
  roundDecimal(d, digits, false);
  return fromDecimal(d);
}

}  // namespace vb
