// Reading date and time texts as the runtime's text-to-date conversion does.
#include <cctype>
#include <vector>

#include "vb/dates.h"
#include "vb/error.h"
#include "vb/strings.h"

namespace vb {

namespace {

struct Token {
  bool number = false;
  // Numbers keep their digits as typed, leading zeros included, because the digit count helps to
  // recognise years.
  std::string text;  // lower case for words
  long value = 0;
  char after = ' ';  // separator right after the token ('\0' at the end)
};

// Splits the text into numbers and words and gives up on characters that are neither letters,
// digits nor listed separators.
std::optional<std::vector<Token>> tokenize(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (std::isdigit(c)) {
      Token t{true, "", 0, '\0'};
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        t.text += s[i];
        // Nine digits fit even a 32-bit long.
        if (t.text.size() > 9) return std::nullopt;
        t.value = t.value * 10 + (s[i++] - '0');
      }
      tokens.push_back(t);
    } else if (std::isalpha(c)) {
      Token t{false, "", 0, '\0'};
      while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])))
        t.text += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
      tokens.push_back(t);
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ':' || c == ' ' || c == '\t') {
      // The first separator after a token is the one kept: in "5, 1999" the comma stays and the
      // blank is dropped. Separators before the first token are ignored.
      if (!tokens.empty() && tokens.back().after == '\0') tokens.back().after = static_cast<char>(c);
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// 1..12 when the word names a month (in full or by at least its first three letters).
int monthOf(const std::string& word) {
  // Three letters suffice to tell the months apart; shorter words such as "ma" could mean two of
  // them.
  if (word.size() < 3) return 0;
  for (int m = 1; m <= 12; ++m) {
    const std::string name = LCase(MonthName(m));
    if (name.compare(0, word.size(), word) == 0) return m;
  }
  return 0;
}

// Weekday names are accepted and skipped; they are not compared with the date.
bool isWeekday(const std::string& word) {
  if (word.size() < 3) return false;
  for (int d = 1; d <= 7; ++d)
    if (LCase(WeekdayName(d)).compare(0, word.size(), word) == 0) return true;
  return false;
}

// The month is tested before daysInMonth, which uses it as a table index.
bool validDate(long y, long m, long d) {
  return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 &&
         d <= daysInMonth(static_cast<int>(y), static_cast<int>(m));
}

// Works by digits typed: "29" is 2029 and "30" is 1930, but "0029" stays 29 and validDate then
// refuses it.
long fullYear(const Token& t) {
  if (t.text.size() <= 2) return t.value < 30 ? t.value + 2000 : t.value + 1900;
  return t.value;
}

// Anything above 31 cannot be a day, so "99" is a year and "05" is not.
bool looksLikeYear(const Token& t) {
  return t.text.size() >= 3 || t.value > 31;
}

// Month and day in the given order, the other order when that gives no valid date.
bool monthDay(long first, long second, long year, bool firstIsMonth, long& m, long& d) {
  m = firstIsMonth ? first : second;
  d = firstIsMonth ? second : first;
  if (validDate(year, m, d)) return true;
  std::swap(m, d);
  return validDate(year, m, d);
}

}  // namespace

std::optional<DateTime> parseDate(std::string_view text) {
  return parseDate(text, monthFirst());
}

// Sorts the tokens into one time, an optional month name and the remaining date numbers. The count
// of those numbers, with or without a month name, then decides how they are read.
std::optional<DateTime> parseDate(std::string_view text, bool monthFirstOrder) {
  auto tokens = tokenize(text);
  if (!tokens || tokens->empty()) return std::nullopt;

  std::vector<Token> dateNumbers;
  int monthName = 0;
  long time[3] = {0, 0, 0};
  int timeParts = 0;
  int meridiem = 0;  // 1 AM, 2 PM
  const auto& ts = *tokens;
  for (std::size_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    if (!t.number) {
      if (t.text == "am" || t.text == "a") {
        meridiem = 1;
      } else if (t.text == "pm" || t.text == "p") {
        meridiem = 2;
      } else if (int m = monthOf(t.text); m && !monthName) {
        // A second month name fails this branch, then the weekday test, and so rejects the text.
        monthName = m;
      } else if (!isWeekday(t.text)) {
        return std::nullopt;
      }
      continue;
    }
    // A number starts the time when a colon follows it or the next token is an AM/PM word, as in
    // "5 pm".
    const bool startsTime = t.after == ':' || (i + 1 < ts.size() && !ts[i + 1].number &&
                                               (ts[i + 1].text == "am" || ts[i + 1].text == "pm" ||
                                                ts[i + 1].text == "a" || ts[i + 1].text == "p"));
    if (startsTime && timeParts == 0) {
      time[timeParts++] = t.value;
      // The body advances i, so the colon test looks at the number just taken. The loop ends after
      // seconds.
      while (timeParts < 3 && ts[i].after == ':' && i + 1 < ts.size() && ts[i + 1].number)
        time[timeParts++] = ts[++i].value;
      continue;
    }
    dateNumbers.push_back(t);
  }

  long hour = time[0];
  if (meridiem) {
    if (timeParts == 0 || hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 AM into 0 and 12 PM into 12.
    hour = hour % 12 + (meridiem == 2 ? 12 : 0);
  }
  // Tokens hold no signs, so upper limits are enough.
  if (hour > 23 || time[1] > 59 || time[2] > 59) return std::nullopt;
  const long second = hour * 3600 + time[1] * 60 + time[2];

  long y = 0, m = 0, d = 0;
  auto thisYear = [] { return static_cast<long>(Year(Now())); };
  const std::size_t n = dateNumbers.size();
  if (monthName) {
    m = monthName;
    if (n == 1) {
      // "March 2020" means its first day, while "March 5" falls in the current year.
      if (looksLikeYear(dateNumbers[0])) {
        y = fullYear(dateNumbers[0]);
        d = 1;
      } else {
        y = thisYear();
        d = dateNumbers[0].value;
      }
    } else if (n == 2) {
      // When the first number does not look like a year, the second is taken as one: "March 5 10"
      // is in 2010.
      const bool yearFirst = looksLikeYear(dateNumbers[0]);
      y = fullYear(dateNumbers[yearFirst ? 0 : 1]);
      d = dateNumbers[yearFirst ? 1 : 0].value;
    } else {
      return std::nullopt;
    }
    if (!validDate(y, m, d)) return std::nullopt;
  } else if (n == 0) {
    if (timeParts == 0) return std::nullopt;
    // A time alone lies on day 0: "6 pm" gives 0.75.
    return DateTime{static_cast<double>(second) / 86400.0};
  } else if (n == 2) {
    const Token &a = dateNumbers[0], &b = dateNumbers[1];
    // A month and a year give the first of the month: "3/1999" is 1 March 1999.
    if (looksLikeYear(a) || looksLikeYear(b)) {
      const bool yearFirst = looksLikeYear(a);
      y = fullYear(yearFirst ? a : b);
      m = (yearFirst ? b : a).value;
      d = 1;
      if (!validDate(y, m, d)) return std::nullopt;
    } else {
      y = thisYear();
      if (!monthDay(a.value, b.value, y, monthFirstOrder, m, d)) return std::nullopt;
    }
  } else if (n == 3) {
    const Token &a = dateNumbers[0], &b = dateNumbers[1], &c = dateNumbers[2];
    // After a leading year the month comes first whatever the setting: "2020/5/6" is 6 May.
    // monthDay still swaps them if that order is invalid.
    if (looksLikeYear(a)) {
      y = fullYear(a);
      if (!monthDay(b.value, c.value, y, true, m, d)) return std::nullopt;
    } else {
      // Otherwise the last number is the year, however small: "1/2/03" is in 2003.
      y = fullYear(c);
      if (!monthDay(a.value, b.value, y, monthFirstOrder, m, d)) return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  CivilDate civil{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), 0, 0, 0};
  civil.second = static_cast<int>(second);  // fromCivil adds seconds past the minute as they are
  return fromCivil(civil);
}

}  // namespace vb
