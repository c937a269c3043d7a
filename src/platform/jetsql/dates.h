// Date arithmetic of the engine's functions: serial day numbers (days since 30 Dec 1899, time as
// the fraction), reading date texts and formatting dates with the runtime's date masks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jetsql {

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

double serialFromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
DateParts partsFromSerial(double serial);
int weekdayOf(double serial);  // 1 = Sunday ... 7 = Saturday
double nowSerial();            // local time

// Reads "MM/DD/YYYY [HH:MM[:SS] [AM|PM]]" (day first when monthFirst is false; an impossible month
// swaps the two), "YYYY-MM-DD", "13-Dec-2026", "December 13, 2026" and a time alone.
std::optional<double> parseDateText(std::string_view text, bool monthFirst);

// True when the mask is a date/time mask (or a named date format) rather than a number mask.
bool isDateMask(std::string_view mask);
// Formats a date with the runtime's tokens (d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss
// AM/PM am/pm A/P q w ww y c, "..." and \x literals) or a named format ("Short Date", ...).
std::string formatDate(double serial, std::string_view mask, bool monthFirst);
// The runtime's default text of a date: the short date, then the time when there is one.
std::string dateText(double serial, bool monthFirst);

// DateAdd/DateDiff/DatePart with the runtime's interval words ("yyyy" "q" "m" "y" "d" "w" "ww"
// "h" "n" "s"); nullopt for an unknown interval.
std::optional<double> dateAdd(std::string_view interval, double number, double serial);
std::optional<double> dateDiff(std::string_view interval, double from, double to);
std::optional<double> datePart(std::string_view interval, double serial);

}  // namespace jetsql
