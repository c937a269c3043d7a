/*
 * Does calendar arithmetic on serial dates, which count days from 1899-12-30 and hold the time of
 * day as a fraction. Reading goes through split, which rounds to whole seconds, and then
 * civilFromDays; writing goes through daysFromCivil and join. Calculations on days and seconds
 * skip the calendar fields, while those on months use them. The month order and the replaceable
 * clock are shared by the whole process, the first as an atomic and the second behind a mutex.
 */
#include "vb/dates.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "vb/convert.h"
#include "vb/error.h"
#include "vb/strings.h"

namespace vb {

namespace {

constexpr long kSecondsPerDay = 86400;

std::atomic<bool> gMonthFirst{true};

std::mutex& clockMutex() {
  static std::mutex m;
  return m;
}

// Access this with clockMutex held. Being local statics, both exist from their first use, even
// during the start-up of other code.
std::function<DateTime()>& clockFunction() {
  static std::function<DateTime()> f;
  return f;
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long daysFromCivil(long y, long m, long d) {
  // January and February count as the end of the previous year, which puts the leap day last.
  y -= m <= 2;
  // Rounds down for negative years too, so the year within the 400-year era stays between 0 and
  // 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Months count from March, and the formula gives the days before each: for April (153 * 1 + 2) /
  // 5 is 31.
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days; 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same years starting in March.
void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // Takes out the leap days first, so that dividing by 365 gives the year of the era.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Added to a serial day this gives days from 1970; subtracted, it goes back.
const long kEpoch = daysFromCivil(1899, 12, 30);

// A date as a calendar day number (days since 1899-12-30) and the second of that day, the time
// rounded to the nearest second.
struct DayAndSecond {
  long day = 0;
  long second = 0;
  // Needs 64 bits: the days up to year 9999 make more than 250 billion seconds.
  long long absolute() const { return static_cast<long long>(day) * kSecondsPerDay + second; }
};

DayAndSecond split(DateTime d) {
  // Serials of the years 100..9999 only; anything else is no date the runtime can hold.
  if (!(d.serial > -657435.0 && d.serial < 2958466.0)) throw RuntimeError(Overflow);
  // Below zero the fraction still counts forward in time: -1.25 is day -1 at 06:00, not a quarter
  // day before it.
  const double whole = std::trunc(d.serial);
  DayAndSecond s{static_cast<long>(whole), std::lround(std::fabs(d.serial - whole) * kSecondsPerDay)};
  // Rounding can reach a full day, which belongs to the next date at midnight.
  if (s.second >= kSecondsPerDay) {
    s.second -= kSecondsPerDay;
    ++s.day;
  }
  return s;
}

// Mirrors split: before day 0 the time is subtracted, so day -1 at 06:00 becomes -1.25.
DateTime join(long day, long second) {
  const double fraction = static_cast<double>(second) / kSecondsPerDay;
  return DateTime{day < 0 ? day - fraction : day + fraction};
}

DateTime fromAbsolute(long long seconds) {
  long long day = seconds / kSecondsPerDay;
  long long rest = seconds % kSecondsPerDay;
  // Division truncates towards zero, so a negative remainder borrows a day: -1 second is day -1,
  // second 86399.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --day;
  }
  return join(static_cast<long>(day), static_cast<long>(rest));
}

void checkYear(int year) {
  if (year < 100 || year > 9999) throw RuntimeError(InvalidProcedureCall);
}

int windowYear(int year) {
  if (year >= 0 && year < 30) return year + 2000;
  if (year >= 30 && year < 100) return year + 1900;
  return year;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// "m" means months; minutes are "n". Case and surrounding blanks do not matter, and unknown codes
// raise InvalidProcedureCall.
Interval interval(std::string_view text) {
  const std::string t = LCase(Trim(text));
  if (t == "yyyy") return Interval::Year;
  if (t == "q") return Interval::Quarter;
  if (t == "m") return Interval::Month;
  if (t == "y") return Interval::DayOfYear;
  if (t == "d") return Interval::Day;
  if (t == "w") return Interval::Weekday;
  if (t == "ww") return Interval::Week;
  if (t == "h") return Interval::Hour;
  if (t == "n") return Interval::Minute;
  if (t == "s") return Interval::Second;
  throw RuntimeError(InvalidProcedureCall);
}

int weekdayOf(long day, int firstDayOfWeek) {
  if (firstDayOfWeek < 1 || firstDayOfWeek > 7) throw RuntimeError(InvalidProcedureCall);
  // The second remainder keeps days before day 0 in range: day -1 gives 5, a Friday.
  const long sundayBased = ((day + 6) % 7 + 7) % 7;  // 0 = Sunday; day 0 was a Saturday
  // firstDayOfWeek 1 is Sunday. With 2, Monday is 1 and Sunday is 7.
  return static_cast<int>((sundayBased - (firstDayOfWeek - 1) + 7) % 7) + 1;
}

long weekStart(long day, int firstDayOfWeek) {
  return day - (weekdayOf(day, firstDayOfWeek) - 1);
}

DateTime addMonths(DateTime d, long months) {
  CivilDate c = toCivil(d);
  const long total = static_cast<long>(c.year) * 12 + (c.month - 1) + months;
  const int year = static_cast<int>(total / 12);
  // Must come before the month is used: it rejects negative totals, whose remainder could not
  // index the month table.
  checkYear(year);
  const int month = static_cast<int>(total % 12) + 1;
  const int last = daysInMonth(year, month);
  c.year = year;
  c.month = month;
  // A day missing in the target month becomes its last: 31 January plus one month is 28 or 29
  // February.
  if (c.day > last) c.day = last;
  return fromCivil(c);
}

}  // namespace

// The month must be 1 to 12, since it is used as an index without a check.
int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

}  // namespace

void setMonthFirst(bool value) {
  gMonthFirst = value;
}
bool monthFirst() {
  return gMonthFirst;
}
// The first letter decides: "M/d/yyyy" gives true, "dd.MM.yyyy" and "yyyy-MM-dd" give false.
bool monthFirstPattern(std::string_view shortDatePattern) {
  const auto first = shortDatePattern.find_first_not_of(" \t");
  return first != std::string_view::npos &&
         (shortDatePattern[first] == 'M' || shortDatePattern[first] == 'm');
}

// Passing an empty function puts Now back on the system clock.
void setClock(std::function<DateTime()> clock) {
  std::lock_guard lock(clockMutex());
  clockFunction() = std::move(clock);
}

DateTime Now() {
  {
    std::lock_guard lock(clockMutex());
    // The clock runs while the mutex is held, so it must not call Now or setClock itself; the
    // mutex is not recursive.
    if (clockFunction()) return clockFunction()();
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  CivilDate c{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
              local.tm_hour,        local.tm_min,     local.tm_sec};
  return fromCivil(c);
}

DateTime Date() {
  return DateTime{static_cast<double>(split(Now()).day)};
}

DateTime Time() {
  return join(0, split(Now()).second);
}

CivilDate toCivil(DateTime d) {
  const DayAndSecond s = split(d);
  CivilDate c;
  civilFromDays(s.day + kEpoch, c.year, c.month, c.day);
  c.hour = static_cast<int>(s.second / 3600);
  c.minute = static_cast<int>(s.second / 60 % 60);
  c.second = static_cast<int>(s.second % 60);
  return c;
}

DateTime fromCivil(const CivilDate& c) {
  // The fields are not checked. Seconds past 59 simply add up, which parseDate uses to pass a
  // whole time of day.
  return join(daysFromCivil(c.year, c.month, c.day) - kEpoch, c.hour * 3600L + c.minute * 60L + c.second);
}

DateTime DateSerial(int year, int month, int day) {
  long y = windowYear(year);
  long m = month - 1;
  // Months outside 1 to 12 move the year: month 14 is February of the next year, month 0 December
  // of the previous one.
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m = ((m % 12) + 12) % 12;
  checkYear(static_cast<int>(y));
  // Days count on from the first of the month, so day 0 is the last day of the month before.
  const long days = daysFromCivil(y, m + 1, 1) - kEpoch + day - 1;
  int cy = 0, cm = 0, cd = 0;
  civilFromDays(days + kEpoch, cy, cm, cd);
  // The day can carry the date into another year, so the year is checked again.
  checkYear(cy);
  return DateTime{static_cast<double>(days)};
}

DateTime TimeSerial(int hour, int minute, int second) {
  const long total = hour * 3600L + minute * 60L + second;
  // Hours past 23 carry into days: 30 hours give 1.25.
  return DateTime{static_cast<double>(total) / kSecondsPerDay};
}

DateTime CDate(const Variant& value) {
  switch (value.type()) {
    case VarType::Null:
      throw RuntimeError(InvalidUseOfNull);
    case VarType::Date:
      return value.asDate();
    case VarType::String: {
      // The date reading comes first, so a text such as "3.4" is a day and month. "40000" is no
      // date and then becomes a serial number.
      if (auto d = parseDate(value.asString())) return *d;
      if (auto n = parseNumber(value.asString())) return DateTime{*n};
      throw RuntimeError(TypeMismatch);
    }
    default:
      return DateTime{value.numeric()};
  }
}

DateTime DateValue(const Variant& value) {
  return DateTime{static_cast<double>(split(CDate(value)).day)};
}

DateTime TimeValue(const Variant& value) {
  return join(0, split(CDate(value)).second);
}

// Stricter than CDate: a text such as "40000" converts but is not a date here.
bool IsDate(const Variant& value) {
  if (value.type() == VarType::Date) return true;
  return value.isString() && parseDate(value.asString()).has_value();
}

int Year(DateTime d) {
  return toCivil(d).year;
}
int Month(DateTime d) {
  return toCivil(d).month;
}
int Day(DateTime d) {
  return toCivil(d).day;
}
int Hour(DateTime d) {
  return toCivil(d).hour;
}
int Minute(DateTime d) {
  return toCivil(d).minute;
}
int Second(DateTime d) {
  return toCivil(d).second;
}
int Weekday(DateTime d, int firstDayOfWeek) {
  return weekdayOf(split(d).day, firstDayOfWeek);
}

DateTime DateAdd(std::string_view intervalText, double number, DateTime d) {
  // The negated test also refuses NaN. The limit keeps the 64-bit products below from overflowing:
  // 1e12 weeks are about 6e17 seconds.
  if (!(std::fabs(number) < 1e12)) throw RuntimeError(InvalidProcedureCall);  // past any year 9999
  // Fractions are dropped towards zero, so -1.9 becomes -1.
  const long n = static_cast<long>(Fix(number));
  DateTime result;
  switch (interval(intervalText)) {
    case Interval::Year:
      return addMonths(d, n * 12);
    case Interval::Quarter:
      return addMonths(d, n * 3);
    case Interval::Month:
      return addMonths(d, n);
    case Interval::DayOfYear:
    case Interval::Day:
    // Weekdays are added as plain days, without skipping weekends.
    case Interval::Weekday:
      result = fromAbsolute(split(d).absolute() + static_cast<long long>(n) * kSecondsPerDay);
      break;
    case Interval::Week:
      result = fromAbsolute(split(d).absolute() + static_cast<long long>(n) * 7 * kSecondsPerDay);
      break;
    case Interval::Hour:
      result = fromAbsolute(split(d).absolute() + static_cast<long long>(n) * 3600);
      break;
    case Interval::Minute:
      result = fromAbsolute(split(d).absolute() + static_cast<long long>(n) * 60);
      break;
    case Interval::Second:
      result = fromAbsolute(split(d).absolute() + n);
      break;
  }
  checkYear(Year(result));
  return result;
}

// Except for Weekday, the result counts the boundaries crossed, not the time elapsed: 31 December
// to 1 January is one year, and 10:59 to 11:00 one hour. It is negative when d2 lies in an earlier
// unit than d1.
long DateDiff(std::string_view intervalText, DateTime d1, DateTime d2, int firstDayOfWeek) {
  const CivilDate a = toCivil(d1), b = toCivil(d2);
  const DayAndSecond x = split(d1), y = split(d2);
  // Rounds down below zero as well, so that hours and minutes before day 0 keep their boundaries:
  // -1 second lies in hour -1.
  auto floorDiv = [](long long v, long long by) { return v >= 0 ? v / by : -((-v + by - 1) / by); };
  switch (interval(intervalText)) {
    case Interval::Year:
      return b.year - a.year;
    case Interval::Quarter:
      return (b.year * 4L + (b.month - 1) / 3) - (a.year * 4L + (a.month - 1) / 3);
    case Interval::Month:
      return (b.year * 12L + b.month) - (a.year * 12L + a.month);
    case Interval::DayOfYear:
    case Interval::Day:
      return y.day - x.day;
    case Interval::Weekday:
      // Counts full spans of seven days, while Week counts week starts crossed. From a Saturday to
      // the next day, with weeks starting on Sunday, this gives 0 and Week gives 1.
      return (y.day - x.day) / 7;
    case Interval::Week:
      return (weekStart(y.day, firstDayOfWeek) - weekStart(x.day, firstDayOfWeek)) / 7;
    case Interval::Hour:
      return static_cast<long>(floorDiv(y.absolute(), 3600) - floorDiv(x.absolute(), 3600));
    case Interval::Minute:
      return static_cast<long>(floorDiv(y.absolute(), 60) - floorDiv(x.absolute(), 60));
    case Interval::Second:
      return static_cast<long>(y.absolute() - x.absolute());
  }
  return 0;
}

int DatePart(std::string_view intervalText, DateTime d, int firstDayOfWeek) {
  const CivilDate c = toCivil(d);
  const long day = split(d).day;
  // toCivil yields no year below 100, so DateSerial leaves the century as it is.
  const long jan1 = static_cast<long>(DateSerial(c.year, 1, 1).serial);
  switch (interval(intervalText)) {
    case Interval::Year:
      return c.year;
    case Interval::Quarter:
      return (c.month - 1) / 3 + 1;
    case Interval::Month:
      return c.month;
    case Interval::DayOfYear:
      return static_cast<int>(day - jan1) + 1;
    case Interval::Day:
      return c.day;
    case Interval::Weekday:
      return weekdayOf(day, firstDayOfWeek);
    case Interval::Week:
      // Week 1 is the one holding 1 January, even if it has a single day in the year: when that is
      // a Saturday and weeks start on Sunday, 2 January is in week 2.
      return static_cast<int>((weekStart(day, firstDayOfWeek) - weekStart(jan1, firstDayOfWeek)) / 7) + 1;
    case Interval::Hour:
      return c.hour;
    case Interval::Minute:
      return c.minute;
    case Interval::Second:
      return c.second;
  }
  return 0;
}

std::string MonthName(int month, bool abbreviate) {
  if (month < 1 || month > 12) throw RuntimeError(InvalidProcedureCall);
  const std::string name = kMonths[month - 1];
  return abbreviate ? name.substr(0, 3) : name;
}

std::string WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek) {
  if (weekday < 1 || weekday > 7 || firstDayOfWeek < 1 || firstDayOfWeek > 7)
    throw RuntimeError(InvalidProcedureCall);
  // The number counts from firstDayOfWeek: weekday 1 with first day 2 is Monday.
  const std::string name = kWeekdays[(weekday - 1 + firstDayOfWeek - 1) % 7];
  return abbreviate ? name.substr(0, 3) : name;
}

}  // namespace vb
