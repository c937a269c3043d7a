// Date masks of Format: day, month, year, hour, minute and second tokens, AM/PM markers and
// literals. Letters are read without regard to case; "m" is minutes after an hour token or
// before a seconds token.
#include <cctype>
#include <mutex>
#include <vector>

#include "vb/dates.h"
#include "vb/format.h"
#include "vb/formatparts.h"
#include "vb/strings.h"

namespace vb {

namespace {

// Letter 0 also serves as "no letter" in formatDateMask, which lets its search for neighbouring
// tokens pass over literals.
struct Token {
  char letter = 0;  // d m y h n s q w, 'A' for an AM/PM marker, 0 for a literal
  int count = 0;
  std::string text;  // the literal, or the marker as written ("AM/PM", "am/pm", "A/P", "AMPM")
};

// `at` must not exceed s.size(): the subtraction is unsigned and would wrap to a huge length.
bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view what) {
  if (s.size() - at < what.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[at + i])) !=
        std::tolower(static_cast<unsigned char>(what[i])))
      return false;
  return true;
}

std::vector<Token> tokenize(std::string_view mask) {
  std::vector<Token> tokens;
  // Neighbouring literals are joined into one token, so a run of plain characters does not fill
  // the list.
  auto literal = [&](std::string_view text) {
    if (!tokens.empty() && tokens.back().letter == 0)
      tokens.back().text += text;
    else
      tokens.push_back({0, 0, std::string(text)});
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '"') {
      const auto close = mask.find('"', i + 1);
      // Without a closing quote the literal runs to the end of the mask, and setting i there ends
      // the loop.
      const auto end = close == std::string_view::npos ? mask.size() : close;
      literal(mask.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '\\') {
      if (i + 1 < mask.size()) literal(mask.substr(++i, 1));
    } else if (startsWithNoCase(mask, i, "am/pm") || startsWithNoCase(mask, i, "ampm")) {
      const std::size_t len = startsWithNoCase(mask, i, "am/pm") ? 5 : 4;
      tokens.push_back({'A', 1, std::string(mask.substr(i, len))});
      i += len - 1;
    } else if (startsWithNoCase(mask, i, "a/p")) {
      tokens.push_back({'A', 1, std::string(mask.substr(i, 3))});
      i += 2;
    } else if (std::string_view("dmyhnsqw").find(lower) != std::string_view::npos) {
      // A run of one letter is one token whatever its case, so "yyYY" has count 4; a change of
      // letter starts the next token.
      std::size_t j = i;
      while (j < mask.size() && std::tolower(static_cast<unsigned char>(mask[j])) == lower) ++j;
      tokens.push_back({lower, static_cast<int>(j - i), ""});
      i = j - 1;
    } else {
      literal(mask.substr(i, 1));
    }
  }
  return tokens;
}

// One mutex guards both regional patterns. All three objects are created on first use, so they are
// ready even for callers that run during static initialisation.
std::mutex& patternMutex() {
  static std::mutex m;
  return m;
}
std::string& regionalShortDate() {
  static std::string pattern;
  return pattern;
}
std::string& regionalLongTime() {
  static std::string pattern;
  return pattern;
}

std::string twoDigits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string marker(const std::string& written, bool pm) {
  if (written.size() == 3) {  // A/P or a/p
    // The letter is picked from the marker itself, at index 0 or 2, so "a/p" gives "a" or "p" and
    // "A/P" gives capitals.
    const char letter = pm ? written[2] : written[0];
    return std::string(1, letter);
  }
  if (written.size() == 4) return pm ? "PM" : "AM";  // AMPM: the system's own strings
  // "am/pm" is cut at 0 and 3, which keeps the case of the mask.
  return pm ? written.substr(3, 2) : written.substr(0, 2);
}

}  // namespace

void setRegionalDatePatterns(std::string shortDate, std::string longTime) {
  std::lock_guard lock(patternMutex());
  // Empty patterns are stored as they are; namedDateMask puts the default in their place when it
  // reads them, so a later change of monthFirst() still takes effect.
  regionalShortDate() = std::move(shortDate);
  regionalLongTime() = std::move(longTime);
}

std::string namedDateMask(std::string_view name) {
  const std::string n = LCase(Trim(name));
  if (n == "short date" || n == "long time") {
    std::lock_guard lock(patternMutex());
    const std::string& regional = n == "short date" ? regionalShortDate() : regionalLongTime();
    // The copy is made while the lock is held, so a caller can go on using the mask when the
    // patterns are replaced.
    if (!regional.empty()) return regional;
    if (n == "long time") return "h:nn:ss AM/PM";
    return monthFirst() ? "m/d/yyyy" : "dd/mm/yyyy";
  }
  if (n == "long date") return "dddd, mmmm d, yyyy";
  if (n == "medium date") return "dd-mmm-yy";
  if (n == "medium time") return "hh:nn AM/PM";
  if (n == "short time") return "hh:nn";
  // Empty means "not a name", which isDateName and formatDateMask test for.
  return "";
}

std::string formatDateMask(DateTime d, std::string_view mask) {
  if (equalsText(Trim(mask), "General Date")) {
    const CivilDate c = toCivil(d);
    // Serial 0 falls on 1899-12-30, so that day stands for "no date given".
    const bool hasDate = c.year != 1899 || c.month != 12 || c.day != 30;
    const bool hasTime = c.hour || c.minute || c.second;
    // The date alone when there is no time; the time alone on day 0 (also for 0 itself).
    std::string out;
    if (hasDate) out = formatDateMask(d, namedDateMask("Short Date"));
    // Serial 0 itself has neither date nor time and must still print something, hence the time
    // when hasDate is false.
    if (hasTime || !hasDate) out += (out.empty() ? "" : " ") + formatDateMask(d, namedDateMask("Long Time"));
    return out;
  }
  if (std::string named = namedDateMask(mask); !named.empty()) return formatDateMask(d, named);

  const std::vector<Token> tokens = tokenize(mask);
  bool twelveHour = false;
  // A marker anywhere in the mask switches the hours to twelve, including those written before it,
  // so all tokens are searched before output begins.
  for (const Token& t : tokens) twelveHour = twelveHour || t.letter == 'A';
  const CivilDate c = toCivil(d);
  std::string out;
  char previous = 0;  // the last date/time token's letter
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    char letter = t.letter;
    // In "mm/dd hh:mm" the first "mm" has no earlier token and "d" next, so it is the month; the
    // second follows "h" and becomes minutes. In "mm:ss" the next letter "s" decides. Three or
    // more letters stay a month name.
    if (letter == 'm' && t.count <= 2) {
      char next = 0;
      for (std::size_t j = i + 1; j < tokens.size() && !next; ++j) next = tokens[j].letter;
      if (previous == 'h' || next == 's') letter = 'n';
    }
    // Stores the letter as resolved: after "h:m" it holds "n", so a further "m" is a month again
    // unless seconds follow.
    if (letter != 0) previous = letter;
    switch (letter) {
      case 0:
        out += t.text;
        break;
      case 'd':
        if (t.count == 1)
          out += std::to_string(c.day);
        else if (t.count == 2)
          out += twoDigits(c.day);
        else if (t.count == 3)
          out += WeekdayName(Weekday(d), true);
        else if (t.count == 4)
          out += WeekdayName(Weekday(d));
        else if (t.count == 5)
          out += formatDateMask(d, namedDateMask("Short Date"));
        else
          out += formatDateMask(d, namedDateMask("Long Date"));
        break;
      case 'm':
        if (t.count == 1)
          out += std::to_string(c.month);
        else if (t.count == 2)
          out += twoDigits(c.month);
        else
          out += MonthName(c.month, t.count == 3);
        break;
      case 'y':
        // A run is used up in parts of 4, 2 and 1. For 1 February 2025, "yyy" gives "25" and then
        // the day of the year, 32, so "2532".
        for (int left = t.count; left > 0;) {
          if (left >= 4) {
            out += std::to_string(c.year);
            left -= 4;
          } else if (left >= 2) {
            out += twoDigits(c.year % 100);
            left -= 2;
          } else {
            out += std::to_string(DatePart("y", d));
            left -= 1;
          }
        }
        break;
      case 'h': {
        int hour = c.hour;
        // Midnight and noon both leave 0 and are shown as 12; 13 becomes 1.
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += t.count >= 2 ? twoDigits(hour) : std::to_string(hour);
        break;
      }
      case 'n':
        out += t.count >= 2 ? twoDigits(c.minute) : std::to_string(c.minute);
        break;
      case 's':
        out += t.count >= 2 ? twoDigits(c.second) : std::to_string(c.second);
        break;
      case 'q':
        out += std::to_string(DatePart("q", d));
        break;
      case 'w':
        // A single "w" is the day of the week, with Sunday as 1; a longer run is the week of the
        // year.
        out += std::to_string(t.count >= 2 ? DatePart("ww", d) : Weekday(d));
        break;
      case 'A':
        // Uses the 24-hour value and not the reduced one, so 12 counts as PM and 0 as AM.
        out += marker(t.text, c.hour >= 12);
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace vb
