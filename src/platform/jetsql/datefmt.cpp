// Date masks and the interval functions.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "jetsql/dates.h"
#include "jetsql/lexer.h"

namespace jetsql {

namespace {

// Indexed by month minus 1. Three-letter masks take the first three characters, so abbreviations
// have no table of their own.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Indexed by weekdayOf minus 1, so the order must stay Sunday first to match its numbering, where
// Sunday is 1.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

std::string two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// Subtracting serials leaves leap days to serialFromParts: March 1 is day 60 in a common year and
// 61 in a leap year.
int dayOfYear(const DateParts& p) {
  return static_cast<int>(serialFromParts(p.year, p.month, p.day) - serialFromParts(p.year, 1, 1)) + 1;
}

// Weeks start on Sunday and week 1 is the one holding January 1, however short. If January 1 is a
// Wednesday (weekday 4), January 4 gives (3 + 3) / 7 = 0, so week 1, and Sunday January 5 gives (4
// + 3) / 7 = 1, so week 2.
int weekOfYear(double serial, const DateParts& p) {
  double jan1 = serialFromParts(p.year, 1, 1);
  return static_cast<int>((std::floor(serial) - jan1 + (weekdayOf(jan1) - 1)) / 7) + 1;
}

// Counts how often c repeats from position i, ignoring case in the mask only; c itself must
// already be lower case.
size_t run(std::string_view m, size_t i, char c) {
  size_t n = 0;
  while (i + n < m.size() && std::tolower(static_cast<unsigned char>(m[i + n])) == c) ++n;
  return n;
}

// i must not exceed the mask's length, because the unsigned subtraction would wrap around.
bool startsWithNoCase(std::string_view m, size_t i, std::string_view w) {
  return m.size() - i >= w.size() && iequals(m.substr(i, w.size()), w);
}

}  // namespace

bool isDateMask(std::string_view mask) {
  static const char* const kNamed[] = {"general date", "long date",   "medium date", "short date",
                                       "long time",    "medium time", "short time"};
  for (const char* n : kNamed)
    if (iequals(mask, n)) return true;
  // These names must be ruled out before the letter scan, which would otherwise take the "d" of
  // "fixed" or the "y" of "yes/no" for a date code.
  static const char* const kNumberNames[] = {"general number", "currency",   "fixed",
                                             "standard",       "percent",    "scientific",
                                             "yes/no",         "true/false", "on/off"};
  for (const char* n : kNumberNames)
    if (iequals(mask, n)) return false;
  // The first deciding character outside quotes and escapes settles the answer: a digit
  // placeholder means a number mask, a date letter a date mask. A mask with neither is not a date
  // mask.
  bool inQuote = false;
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
    if (c == '"') inQuote = !inQuote;
    if (inQuote) continue;
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '0' || c == '#') return false;
    if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's' || c == 'q' || c == 'w' ||
        c == 'c')
      return true;
  }
  return false;
}

std::string dateText(double serial, bool monthFirst) {
  DateParts p = partsFromSerial(serial);
  double whole = std::trunc(serial);
  bool hasTime = serial != whole;
  std::string r;
  // The date is left out only for a pure time: 0.5 gives "12:00:00 PM", while 0 has no time part
  // and so still prints its date.
  if (whole != 0 || !hasTime)
    r = monthFirst ? two(p.month) + "/" + two(p.day) + "/" + std::to_string(p.year)
                   : two(p.day) + "/" + two(p.month) + "/" + std::to_string(p.year);
  if (hasTime) {
    int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    if (!r.empty()) r += ' ';
    r += two(h12) + ":" + two(p.minute) + ":" + two(p.second) + (p.hour < 12 ? " AM" : " PM");
  }
  return r;
}

// Named formats call back in with an explicit mask; any other mask is read left to right, with
// each run of one letter taken as a single code.
std::string formatDate(double serial, std::string_view mask, bool monthFirst) {
  if (mask.empty() || iequals(mask, "general date")) return dateText(serial, monthFirst);
  if (iequals(mask, "short date"))
    return formatDate(serial, monthFirst ? "mm/dd/yyyy" : "dd/mm/yyyy", monthFirst);
  if (iequals(mask, "medium date")) return formatDate(serial, "dd-mmm-yy", monthFirst);
  if (iequals(mask, "long date")) return formatDate(serial, "dddd, mmmm dd, yyyy", monthFirst);
  if (iequals(mask, "long time")) return formatDate(serial, "hh:nn:ss AM/PM", monthFirst);
  if (iequals(mask, "medium time")) return formatDate(serial, "hh:nn AM/PM", monthFirst);
  if (iequals(mask, "short time")) return formatDate(serial, "hh:nn", monthFirst);
  DateParts p = partsFromSerial(serial);
  // The whole mask is searched first because the marker usually follows the hour, which must
  // already be known to be on the 12-hour clock: 0 and 12 print as 12, 13 as 1.
  bool twelve = false;
  for (size_t i = 0; i < mask.size(); ++i)
    if (startsWithNoCase(mask, i, "am/pm") || startsWithNoCase(mask, i, "a/p") ||
        startsWithNoCase(mask, i, "ampm"))
      twelve = true;
  int hour = twelve ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
  std::string out;
  bool afterHour = false;  // "m" right after an hour means minutes
  for (size_t i = 0; i < mask.size();) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
    if (mask[i] == '"') {
      size_t close = mask.find('"', i + 1);
      // An unclosed quote makes the rest of the mask literal; i then passes the end and the loop
      // stops.
      if (close == std::string_view::npos) close = mask.size();
      out.append(mask.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    if (c == '\\' && i + 1 < mask.size()) {
      out += mask[i + 1];
      i += 2;
      continue;
    }
    // The markers are tested before the letter codes, or their "m" would print as a month. The
    // case of the first letter decides the case of the output.
    if (startsWithNoCase(mask, i, "am/pm")) {
      bool upper = mask[i] == 'A';
      out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
      i += 5;
      continue;
    }
    if (startsWithNoCase(mask, i, "a/p")) {
      bool upper = mask[i] == 'A';
      out += p.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
      i += 3;
      continue;
    }
    if (startsWithNoCase(mask, i, "ampm")) {
      out += p.hour < 12 ? "AM" : "PM";
      i += 4;
      continue;
    }
    size_t n = run(mask, i, c);
    switch (c) {
      case 'd':
        if (n == 1)
          out += std::to_string(p.day);
        else if (n == 2)
          out += two(p.day);
        else if (n == 3)
          out += std::string(kDayNames[weekdayOf(serial) - 1]).substr(0, 3);
        else if (n == 4)
          out += kDayNames[weekdayOf(serial) - 1];
        else
          out += formatDate(serial, n == 5 ? "short date" : "long date", monthFirst);
        break;
      case 'm':
        // In "mm/dd/yyyy hh:mm" the first "mm" is the month and the second the minutes. Three or
        // more letters give a month name even after an hour.
        if (afterHour && n <= 2)
          out += n == 1 ? std::to_string(p.minute) : two(p.minute);
        else if (n == 1)
          out += std::to_string(p.month);
        else if (n == 2)
          out += two(p.month);
        else if (n == 3)
          out += std::string(kMonthNames[p.month - 1]).substr(0, 3);
        else
          out += kMonthNames[p.month - 1];
        break;
      case 'y':
        if (n == 1)
          out += std::to_string(dayOfYear(p));
        else if (n <= 3)
          out += two(p.year % 100);
        else
          out += std::to_string(p.year);
        break;
      case 'h':
        out += n == 1 ? std::to_string(hour) : two(hour);
        break;
      case 'n':
        out += n == 1 ? std::to_string(p.minute) : two(p.minute);
        break;
      case 's':
        out += n == 1 ? std::to_string(p.second) : two(p.second);
        break;
      case 'q':
        out += std::to_string((p.month - 1) / 3 + 1);
        break;
      case 'w':
        out += n == 1 ? std::to_string(weekdayOf(serial)) : std::to_string(weekOfYear(serial, p));
        break;
      case 'c':
        out += dateText(serial, monthFirst);
        break;
      default:
        out += mask[i];
        // Literals advance one character at a time; using the run length would print "--" as a
        // single dash.
        n = 1;
        break;
    }
    // Colons, blanks and "m" itself keep the hour context, while any other character reaching this
    // point ends it.
    if (c == 'h')
      afterHour = true;
    else if (c != ':' && c != ' ' && c != 'm')
      afterHour = false;
    i += n;
  }
  return out;
}

// Fractions of the number are dropped toward zero, so 1.9 adds 1 and -1.9 subtracts 1. An unknown
// interval gives nullopt.
std::optional<double> dateAdd(std::string_view iv, double number, double serial) {
  double whole = std::trunc(number);
  if (iequals(iv, "yyyy") || iequals(iv, "q") || iequals(iv, "m")) {
    int months = static_cast<int>(whole) * (iequals(iv, "yyyy") ? 12 : iequals(iv, "q") ? 3 : 1);
    DateParts p = partsFromSerial(serial);
    // Months are counted from zero so that division and remainder split them cleanly. January 31,
    // 2023 plus one month gives 24277, which is year 2023, month 2, and the day is cut to 28.
    int total = p.year * 12 + (p.month - 1) + months;
    int y = total / 12, m = total % 12 + 1;
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int last = m == 2 && leap ? 29 : dim[m - 1];
    return serialFromParts(y, m, std::min(p.day, last), p.hour, p.minute, p.second);
  }
  // "w" adds days here, just like "d"; whole weeks are "ww".
  if (iequals(iv, "y") || iequals(iv, "d") || iequals(iv, "w")) return serial + whole;
  if (iequals(iv, "ww")) return serial + whole * 7;
  if (iequals(iv, "h")) return serial + whole / 24.0;
  if (iequals(iv, "n")) return serial + whole / 1440.0;
  if (iequals(iv, "s")) return serial + whole / 86400.0;
  return std::nullopt;
}

// Mostly counts the calendar boundaries crossed, not elapsed time: December 31 to January 1 is one
// "yyyy". The result is negative when the end lies earlier.
std::optional<double> dateDiff(std::string_view iv, double from, double to) {
  DateParts a = partsFromSerial(from), b = partsFromSerial(to);
  if (iequals(iv, "yyyy")) return b.year - a.year;
  if (iequals(iv, "q")) return (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3);
  if (iequals(iv, "m")) return (b.year * 12 + b.month) - (a.year * 12 + a.month);
  double da = std::floor(from), db = std::floor(to);
  if (iequals(iv, "y") || iequals(iv, "d")) return db - da;
  // "w" counts full seven-day spans, while "ww" moves both dates back to their Sunday and counts
  // the weeks between. Saturday to the next day is 0 for "w" and 1 for "ww".
  if (iequals(iv, "w")) return std::trunc((db - da) / 7);
  if (iequals(iv, "ww")) return std::floor((db - (weekdayOf(db) - 1) - (da - (weekdayOf(da) - 1))) / 7);
  // Times are binary fractions of a day, so a full hour may come out just below its whole number;
  // the small addition keeps floor from dropping to the hour before. From 10:59 to 11:01 counts as
  // one "h".
  auto ticks = [](double s, double per) { return std::floor(s * per + 1e-7); };
  if (iequals(iv, "h")) return ticks(to, 24) - ticks(from, 24);
  if (iequals(iv, "n")) return ticks(to, 1440) - ticks(from, 1440);
  if (iequals(iv, "s")) return ticks(to, 86400) - ticks(from, 86400);
  return std::nullopt;
}

std::optional<double> datePart(std::string_view iv, double serial) {
  DateParts p = partsFromSerial(serial);
  if (iequals(iv, "yyyy")) return p.year;
  if (iequals(iv, "q")) return (p.month - 1) / 3 + 1;
  if (iequals(iv, "m")) return p.month;
  if (iequals(iv, "y")) return dayOfYear(p);
  if (iequals(iv, "d")) return p.day;
  if (iequals(iv, "w")) return weekdayOf(serial);
  if (iequals(iv, "ww")) return weekOfYear(serial, p);
  if (iequals(iv, "h")) return p.hour;
  if (iequals(iv, "n")) return p.minute;
  if (iequals(iv, "s")) return p.second;
  return std::nullopt;
}

}  // namespace jetsql
