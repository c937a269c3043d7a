// Numeric masks of Format: digit placeholders, grouping, percent, scientific and literals.
#include <algorithm>
#include <cmath>

#include "vb/decimal.h"
#include "vb/formatparts.h"

namespace vb {

namespace {

// One piece of a parsed section. The pieces stay in mask order, so render can write the result in
// a single walk.
struct Item {
  enum Kind { Literal, IntDigit, Point, FracDigit, Exponent } kind = Literal;
  std::string text;  // the literal, or "0"/"#" of a placeholder, or "+"/"-" of an exponent
  int expDigits = 0;
};

// parseSection fills this in one pass. The flags and counts must be complete before anything is
// written, because scaling, rounding and digit layout depend on the whole section.
struct Section {
  std::vector<Item> items;
  bool grouping = false;
  bool percent = false;
  int scale = 0;  // thousands the value is divided by (commas before the point)
  int intDigits = 0;
  int fracDigits = 0;
  bool scientific = false;
};

bool isPlaceholder(char c) {
  return c == '0' || c == '#';
}

// Reads one section from left to right. A character with no meaning in its place becomes a
// literal, so no mask is rejected.
Section parseSection(std::string_view mask) {
  Section s;
  bool afterPoint = false;
  // Neighbouring literals are merged into one item.
  auto literal = [&](std::string text) {
    if (!s.items.empty() && s.items.back().kind == Item::Literal)
      s.items.back().text += text;
    else
      s.items.push_back({Item::Literal, std::move(text), 0});
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '"') {
      const auto close = mask.find('"', i + 1);
      // An unclosed quote takes the rest of the mask as its literal.
      const auto end = close == std::string_view::npos ? mask.size() : close;
      literal(std::string(mask.substr(i + 1, end - i - 1)));
      i = end;
    } else if (c == '\\') {
      // A backslash that ends the mask has nothing to escape and is dropped.
      if (i + 1 < mask.size()) literal(std::string(1, mask[++i]));
    } else if (isPlaceholder(c)) {
      if (afterPoint) {
        s.items.push_back({Item::FracDigit, std::string(1, c), 0});
        ++s.fracDigits;
      } else {
        s.items.push_back({Item::IntDigit, std::string(1, c), 0});
        ++s.intDigits;
      }
    } else if (c == '.' && !afterPoint && !s.scientific) {
      afterPoint = true;
      s.items.push_back({Item::Point, ".", 0});
    } else if (c == ',' && !afterPoint) {
      std::size_t j = i;
      while (j < mask.size() && mask[j] == ',') ++j;
      // A run of commas is judged by what follows it: "#,##0" turns grouping on, "0,,.0" adds 2 to
      // scale, and commas before any integer placeholder are plain text.
      if (j < mask.size() && isPlaceholder(mask[j]) && s.intDigits > 0) {
        s.grouping = true;
      } else if (s.intDigits > 0) {
        s.scale += static_cast<int>(j - i);
      } else {
        literal(std::string(mask.substr(i, j - i)));
      }
      // The loop's own ++i then lands on the first character after the commas.
      i = j - 1;
    } else if ((c == 'E' || c == 'e') && i + 1 < mask.size() && (mask[i + 1] == '+' || mask[i + 1] == '-') &&
               !s.scientific) {
      Item e{Item::Exponent, std::string(1, c) + mask[i + 1], 0};
      i += 2;
      while (i < mask.size() && isPlaceholder(mask[i])) {
        ++e.expDigits;
        ++i;
      }
      --i;
      s.scientific = true;
      s.items.push_back(e);
    } else {
      // However many "%" the mask holds, the value is multiplied by 100 once; each sign is still
      // written where it stands.
      if (c == '%') s.percent = true;
      literal(std::string(1, c));
    }
  }
  return s;
}

// Integer digits laid into the placeholders, right-aligned; extra digits go before the first.
std::string layInteger(const Section& s, const std::string& whole, std::vector<std::string>& intOut) {
  // whole: significant whole digits, "" for zero
  std::string digits;
  // With whole "1234" and the mask "00", the first placeholder gets "123" and the second "4". With
  // whole "5" and "000", they get "0", "0" and "5".
  int k = s.intDigits - 1;  // placeholder index counted from the right
  for (const Item& item : s.items) {
    if (item.kind != Item::IntDigit) continue;
    std::string out;
    const int fromRight = k--;
    if (fromRight == s.intDigits - 1 && static_cast<int>(whole.size()) > s.intDigits)
      out = whole.substr(0, whole.size() - static_cast<std::size_t>(s.intDigits));
    if (fromRight < static_cast<int>(whole.size()))
      out += whole[whole.size() - 1 - static_cast<std::size_t>(fromRight)];
    else if (item.text == "0")
      out += '0';
    // A "#" with no digit still adds an empty entry, so that render can index intOut by
    // placeholder.
    intOut.push_back(out);
    digits += out;
  }
  return digits;
}

std::string grouped(const std::string& digits, const std::string& separator) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A separator goes in wherever a multiple of three digits remains: "1234567" is split before
    // "2" and "5". The test i > 0 keeps one from leading "123".
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Writes the magnitude without a sign; the caller adds "-" and uses roundedToZero to decide on it.
std::string render(const Section& s, double magnitude, const NumberMarks& marks, bool& roundedToZero) {
  // With the mask "0,,.0", 1234567 is divided by 1000 twice and comes out as "1.2".
  const double x = magnitude * (s.percent ? 100.0 : 1.0) / std::pow(1000.0, s.scale);
  Decimal d = toDecimal(x, 15);
  int exponent = 0;
  if (s.scientific && !d.digits.empty()) {
    // The mantissa keeps as many whole digits as the mask has placeholders before the point.
    const int width = std::max(s.intDigits, 1);
    // For 12345 under "0.00E+00", point 5 and width 1 give exponent 4 and a mantissa of 1.23,
    // written "1.23E+04".
    exponent = d.point - width;
    d.point = width;
    roundDecimal(d, s.fracDigits, false);
    if (d.point > width) {  // rounding carried into a new digit (9.99 -> 10.0)
      ++exponent;
      d.point = width;
    }
  } else {
    roundDecimal(d, s.fracDigits, false);
  }
  roundedToZero = d.digits.empty();
  std::string whole = wholeDigits(d);
  // A zero whole part counts as no digits, so "#" writes nothing for it while "0" still writes its
  // zero.
  if (whole == "0") whole.clear();
  std::string fraction = fractionDigits(d);

  std::vector<std::string> intOut;
  const std::string intDigits = layInteger(s, whole, intOut);
  if (s.intDigits == 0) intOut.clear();

  std::string out;
  bool intWritten = false;
  std::size_t intIndex = 0;
  int fracIndex = 0;
  for (const Item& item : s.items) {
    switch (item.kind) {
      case Item::Literal:
        out += item.text;
        break;
      case Item::IntDigit:
        if (s.grouping) {
          // Separators depend on the full number, so the first placeholder writes all of it and
          // the later ones write nothing. Ungrouped digits go one placeholder at a time, which
          // lets "000-0000" give "555-1234".
          if (!intWritten) out += grouped(intDigits, marks.group);
          intWritten = true;
        } else {
          out += intOut[intIndex];
        }
        ++intIndex;
        break;
      case Item::Point:
        // Without an integer placeholder the whole digits would be lost, so they go before the
        // mark: under ".00", 12.5 gives "12.50" and 0.5 gives ".50".
        if (s.intDigits == 0) out += whole;
        out += marks.decimal;
        break;
      case Item::FracDigit: {
        const auto i = static_cast<std::size_t>(fracIndex++);
        if (i < fraction.size())
          out += fraction[i];
        else if (item.text == "0")
          out += '0';
        break;
      }
      case Item::Exponent: {
        std::string digits = std::to_string(std::abs(exponent));
        // The placeholder count is a minimum width; a longer exponent is written in full.
        if (static_cast<int>(digits.size()) < item.expDigits)
          digits.insert(0, static_cast<std::size_t>(item.expDigits) - digits.size(), '0');
        // A negative exponent shows its sign under either form; a positive one shows "+" only
        // under "E+", so exponent 4 is "E+04" or "E04".
        if (exponent < 0)
          out += item.text.substr(0, 1) + "-";
        else if (item.text[1] == '+')
          out += item.text;
        else
          out += item.text.substr(0, 1);
        out += digits;
        break;
      }
    }
  }
  return out;
}

}  // namespace

// Quotes and backslashes stay in the sections, since parseSection reads them again. The result
// holds at least one section, even for an empty mask.
std::vector<std::string> maskSections(std::string_view mask) {
  std::vector<std::string> sections(1);
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '"') {
      const auto close = mask.find('"', i + 1);
      const auto end = close == std::string_view::npos ? mask.size() - 1 : close;
      sections.back() += mask.substr(i, end - i + 1);
      i = end;
    } else if (c == '\\' && i + 1 < mask.size()) {
      sections.back() += mask.substr(i, 2);
      ++i;
    } else if (c == ';') {
      sections.emplace_back();
    } else {
      sections.back() += c;
    }
  }
  return sections;
}

bool isNumericMask(std::string_view mask) {
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '"') {
      const auto close = mask.find('"', i + 1);
      // A placeholder before this quote would already have returned true, and all that follows is
      // quoted.
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (mask[i] == '\\') {
      ++i;
    } else if (isPlaceholder(mask[i])) {
      return true;
    }
  }
  return false;
}

std::string formatNumberMask(double value, std::string_view mask, const NumberMarks& marks) {
  const std::vector<std::string> sections = maskSections(mask);
  const bool negative = value < 0;
  // Only an exact zero takes the third section; a value that merely rounds to zero does not.
  if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
    bool zero = false;
    return render(parseSection(sections[2]), 0, marks, zero);
  }
  // The second section shows the sign in its own way, so none is added: -1.5 under "0.00;(0.00)"
  // gives "(1.50)". When it is empty, the first section serves with a minus.
  if (negative && sections.size() >= 2 && !sections[1].empty()) {
    bool zero = false;
    return render(parseSection(sections[1]), -value, marks, zero);
  }
  bool roundedToZero = false;
  const std::string text = render(parseSection(sections[0]), std::fabs(value), marks, roundedToZero);
  // -0.001 under "0.00" gives "0.00", not "-0.00".
  return negative && !roundedToZero ? "-" + text : text;
}

}  // namespace vb
