// Dates and times of the language runtime: a date is a DateTime serial (days since
// 1899-12-30, the time of day as the fraction; before that day the fraction still counts
// forward, as the runtime stores it). Years 100..9999.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vb/variant.h"

namespace vb {

// Process-wide reading order of ambiguous numeric dates such as "03/04/2025": month first when
// true (the default), day first otherwise. Set from the user's short-date pattern at start-up.
void setMonthFirst(bool monthFirst);
bool monthFirst();
// The order a short-date pattern gives: month first when, trimmed, it begins with "M" or "m"
// ("M/d/yyyy"); day first otherwise ("dd/MM/yyyy", "yyyy-MM-dd", an empty pattern).
bool monthFirstPattern(std::string_view shortDatePattern);

// The clock behind Now/Date/Time; tests set a fixed one. An empty function restores the
// system clock (local time).
void setClock(std::function<DateTime()> clock);
DateTime Now();
DateTime Date();  // today at midnight
DateTime Time();  // the time of day alone (serial 0 plus the fraction)

// DateSerial normalises months and days outside their range (month 13 is January of the next
// year, day 0 the last day of the month before); a result outside the years 100..9999 raises 5.
// Two-digit years 0..29 mean 2000..2029, 30..99 mean 1930..1999.
DateTime DateSerial(int year, int month, int day);
// TimeSerial normalises too (minute 90 is 1:30); the result may be negative or past a day.
DateTime TimeSerial(int hour, int minute, int second);

// Reading a date/time text: numeric dates with "/", "-" or "." in the order monthFirst() gives
// (a year first "2025-03-04" is always year-month-day; an impossible month/day order is swapped
// as the runtime does), month names ("4 March 2025", "Mar 4, 2025"), an optional time
// "HH:MM[:SS]" with optional AM/PM, or a time alone (on day 0). nullopt when not a date.
std::optional<DateTime> parseDate(std::string_view text);
// The same in a given order, whatever monthFirst() says (stored texts of a fixed order).
std::optional<DateTime> parseDate(std::string_view text, bool monthFirstOrder);
// CDate: dates as themselves, numbers as serials, texts by parseDate (13 when not a date),
// Null raises 94.
DateTime CDate(const Variant& value);
// DateValue: the date part of CDate; TimeValue: the time part.
DateTime DateValue(const Variant& value);
DateTime TimeValue(const Variant& value);
// True for a date, or a text that parseDate reads. Numbers are not dates.
bool IsDate(const Variant& value);

int Year(DateTime d);
int Month(DateTime d);
int Day(DateTime d);
int Hour(DateTime d);
int Minute(DateTime d);
int Second(DateTime d);
// 1 = the first day of the week (Sunday by default, firstDayOfWeek 1..7 = Sunday..Saturday).
int Weekday(DateTime d, int firstDayOfWeek = 1);

// Intervals: "yyyy" year, "q" quarter, "m" month, "y" day of year, "d" day, "w" weekday,
// "ww" week, "h" hour, "n" minute, "s" second (any case). An unknown interval raises 5.
// DateAdd adds a whole number of intervals (the fraction dropped); months keep the day, moved
// back to the month's last day where it has fewer ("Jan 31" + 1 m = "Feb 28/29").
DateTime DateAdd(std::string_view interval, double number, DateTime d);
// DateDiff counts interval boundaries crossed from d1 to d2 (negative when d2 is earlier):
// "yyyy" year changes, "m" month changes, "d"/"y" midnights, "ww" first days of week crossed,
// "w" whole weeks, "h"/"n"/"s" whole boundaries.
long DateDiff(std::string_view interval, DateTime d1, DateTime d2, int firstDayOfWeek = 1);
int DatePart(std::string_view interval, DateTime d, int firstDayOfWeek = 1);

// English names: MonthName(3) "March", MonthName(3, true) "Mar"; WeekdayName(1) "Sunday".
std::string MonthName(int month, bool abbreviate = false);
std::string WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = 1);

// Civil calendar helpers shared with Format.
struct CivilDate {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};
CivilDate toCivil(DateTime d);
int daysInMonth(int year, int month);  // month 1..12  // the time rounded to the nearest second
DateTime fromCivil(const CivilDate& c);

}  // namespace vb
