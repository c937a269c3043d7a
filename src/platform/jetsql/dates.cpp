/*
 * Turns dates into serial numbers and back, and reads dates out of free text. Both directions pass
 * through a day count from 1 January 1970, which daysFromCivil and civilFromDays convert and
 * kEpoch shifts so that 30 December 1899 is serial 0. parseDateText first cuts the text into
 * numbers and words, then sorts these into date and time values, settles year, month and day by
 * their count and typed length, checks the ranges and ends in serialFromParts unless there is just
 * a time.
 */
#include "jetsql/dates.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <vector>

#include "jetsql/lexer.h"

namespace jetsql {

namespace {

constexpr const char* kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                   "july",    "august",   "september", "october", "november", "december"};
constexpr const char* kDays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                 "thursday", "friday", "saturday"};

// Counts the year from March, so that the leap day falls at its end, within eras of 400 years or
// 146097 days. The result is days since 1 January 1970: 30 December 1899 gives 4 * 146097 + 109511
// - 719468 = -25569.
long daysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// Inverse of daysFromCivil. A negative z is shifted before the division so that it rounds down,
// which keeps doe within 0 to 146096.
void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long yy = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

const long kEpoch = daysFromCivil(1899, 12, 30);

// m must be 1 to 12, since it indexes the table directly.
int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Goes by the digits as typed, not by the value: "29" becomes 2029 and "30" becomes 1930, while
// "0029" stays 29 and is later refused by parseDateText.
int fullYear(int y, size_t digits) {
  if (digits > 2) return y;
  return y < 30 ? 2000 + y : 1900 + y;
}

// Accepts a prefix of three letters or more, such as "sept" for 9. Three letters already tell the
// months apart, so the first hit is the sole one. 0 means no month.
int monthByName(std::string_view w) {
  if (w.size() < 3) return 0;
  for (int i = 0; i < 12; ++i) {
    std::string_view full = kMonths[i];
    if (w.size() <= full.size() && iequals(w, full.substr(0, w.size()))) return i + 1;
  }
  return 0;
}

}  // namespace

double serialFromParts(int year, int month, int day, int hour, int minute, int second) {
  // Months and days out of range roll over, as DateSerial does.
  year += (month - 1) / 12;
  // Division cuts toward zero, so month 0 is still 0 here and the next step makes it December of
  // the year before. Month 14 becomes February of the next year.
  month = (month - 1) % 12 + 1;
  if (month <= 0) {
    month += 12;
    --year;
  }
  // Counted from the first of the month, so day 0 is the last day of the month before and day 32
  // runs on into the next one.
  double days =
      static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), 1) - kEpoch) + (day - 1);
  // A fraction of a day: 18:00 gives 0.75, so 18:00 on 29 December 1899 becomes -1.75.
  double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before the epoch the fraction still counts forward in time as a positive part.
  return days < 0 && time > 0 ? days - time : days + time;
}

DateParts partsFromSerial(double serial) {
  DateParts p;
  // Reads the fraction by its size, to match serialFromParts: -1.75 is day -1 plus 0.75 of a day.
  double whole = std::trunc(serial);
  double frac = std::fabs(serial - whole);
  long secs = std::lround(frac * 86400.0);
  // Rounding to seconds can reach a full day: 2.999999 gives 86400, which would read as hour 24,
  // so it becomes midnight of day 3.
  if (secs >= 86400) {
    secs -= 86400;
    whole += serial < 0 ? -1 : 1;
  }
  civilFromDays(static_cast<long>(whole) + kEpoch, p.year, p.month, p.day);
  p.hour = static_cast<int>(secs / 3600);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.second = static_cast<int>(secs % 60);
  return p;
}

int weekdayOf(double serial) {
  long d = static_cast<long>(std::floor(serial));
  // The second remainder brings negative values into 0 to 6. Day 1, 31 December 1899, is a Sunday
  // and gives 1; day 0 gives 7.
  return static_cast<int>(((d - 1) % 7 + 7) % 7) + 1;
}

double nowSerial() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return serialFromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::optional<double> parseDateText(std::string_view text, bool monthFirst) {
  // Split into numbers, words and the separators that matter (":" marks a time).
  struct Part {
    bool number;
    long value;
    // The length as typed, which tells a four-digit year from a day and drives fullYear.
    size_t digits;
    std::string_view word;
    bool time;  // followed or preceded by ':'
  };
  std::vector<Part> parts;
  int ampm = 0;  // 1 AM, 2 PM
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      size_t s = i;
      long v = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (i - s > 9) return std::nullopt;
        v = v * 10 + (text[i] - '0');
        ++i;
      }
      // A colon on either side makes a number a time value. "10 PM" has none, so its 10 counts as
      // a lone date number and the text is refused.
      bool time = (i < text.size() && text[i] == ':') || (s > 0 && text[s - 1] == ':');
      parts.push_back({true, v, i - s, {}, time});
    } else if (std::isalpha(c)) {
      size_t s = i;
      while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
      std::string_view w = text.substr(s, i - s);
      if (iequals(w, "am") || iequals(w, "a"))
        ampm = 1;
      else if (iequals(w, "pm") || iequals(w, "p"))
        ampm = 2;
      else if (monthByName(w))
        parts.push_back({false, monthByName(w), 0, w, false});
      else {
        // A day name is accepted but not compared with the date. Other unknown words refuse the
        // whole text.
        bool dayName = false;
        for (const char* d : kDays)
          if (w.size() >= 3 && iequals(w, std::string_view(d).substr(0, w.size()))) dayName = true;
        if (!dayName) return std::nullopt;
      }
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ':' || std::isspace(c)) {
      // Separators leave no trace, so "12 31 2026" reads like "12/31/2026".
      ++i;
    } else {
      return std::nullopt;
    }
  }
  std::vector<long> date;
  std::vector<size_t> digits;
  int month = 0;
  std::vector<long> time;
  for (const Part& p : parts) {
    if (!p.number)
      month = static_cast<int>(p.value);
    else if (p.time)
      time.push_back(p.value);
    else {
      date.push_back(p.value);
      digits.push_back(p.digits);
    }
  }
  if (date.empty() && month == 0 && time.empty()) return std::nullopt;
  // Serial 0 as the default, so that a time alone passes the range check below.
  int y = 1899, m = 12, d = 30;
  if (month) {
    // "13-Dec-2026", "December 13, 2026", "Dec 2026"
    m = month;
    if (date.size() == 2) {
      bool yearFirst = digits[0] > 2;
      d = static_cast<int>(yearFirst ? date[1] : date[0]);
      y = fullYear(static_cast<int>(yearFirst ? date[0] : date[1]), yearFirst ? digits[0] : digits[1]);
    } else if (date.size() == 1) {
      // One number beside a month name is the year, so "Dec 13" means 1 December 2013.
      d = 1;
      y = fullYear(static_cast<int>(date[0]), digits[0]);
    } else {
      return std::nullopt;
    }
  } else if (date.size() == 3) {
    long a = date[0], b = date[1], c = date[2];
    if (digits[0] > 2) {
      y = static_cast<int>(a);
      m = static_cast<int>(b);
      d = static_cast<int>(c);
    } else {
      m = static_cast<int>(monthFirst ? a : b);
      d = static_cast<int>(monthFirst ? b : a);
      // Reads "13/2/2026" as 13 February even when monthFirst is set. With both above 12 nothing
      // is swapped and the range check refuses the text.
      if (m > 12 && d <= 12) std::swap(m, d);
      y = fullYear(static_cast<int>(c), digits[2]);
    }
  } else if (date.size() == 2) {
    // A second number too long or too large for a day is taken as the year, so "12/45" is 1
    // December 1945.
    if (digits[1] > 2 || date[1] > 31) {  // "12/2026"
      m = static_cast<int>(date[0]);
      d = 1;
      y = fullYear(static_cast<int>(date[1]), digits[1]);
    } else {
      DateParts now = partsFromSerial(nowSerial());
      m = static_cast<int>(monthFirst ? date[0] : date[1]);
      d = static_cast<int>(monthFirst ? date[1] : date[0]);
      y = now.year;
    }
  } else if (!date.empty()) {
    return std::nullopt;
  }
  // The month is tested before daysInMonth uses it as an index.
  if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || y < 100 || y > 9999) return std::nullopt;
  int h = 0, n = 0, s = 0;
  if (!time.empty()) {
    if (time.size() > 3) return std::nullopt;
    h = static_cast<int>(time[0]);
    n = time.size() > 1 ? static_cast<int>(time[1]) : 0;
    s = time.size() > 2 ? static_cast<int>(time[2]) : 0;
    if (ampm) {
      if (h < 1 || h > 12) return std::nullopt;
      // 12 drops to 0 before the afternoon adds 12, so 12 AM is hour 0 and 12 PM is hour 12.
      if (h == 12) h = 0;
      if (ampm == 2) h += 12;
    }
    if (h > 23 || n > 59 || s > 59) return std::nullopt;
  } else if (ampm) {
    return std::nullopt;
  }
  if (date.empty() && !month) return (h * 3600.0 + n * 60.0 + s) / 86400.0;
  return serialFromParts(y, m, d, h, n, s);
}

}  // namespace jetsql
