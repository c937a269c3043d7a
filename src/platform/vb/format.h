// Format of the language runtime: numbers and dates by mask, and the FormatNumber family.
// Numbers are rounded half away from zero to the mask's decimals; the decimal separator is "."
// and the thousands separator ",", whatever the machine's locale: the fixed form of files, SQL
// and settings. Format with NumberMarks writes the same figure with other marks, for people.
#pragma once

#include <string>
#include <string_view>

#include "vb/variant.h"

namespace vb {

// Format(value, mask). Numeric masks: "0", "0.0", "0.00", "0.0##", "0.00#", "#,##0", "#,##0.00",
// "0,000", "00", "000", "0%", "0.00%", "0.00E+00", with up to four ";"-separated sections
// (positive;negative;zero;Null) and literal texts in quotes or after "\". Named numeric formats
// "General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No",
// "True/False", "On/Off". Date masks: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss
// (m after h or before s is minutes), AM/PM am/pm A/P a/p AMPM, "/" ":" and literals; named
// "General Date", "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time",
// "Short Time". Texts that read as numbers are formatted as numbers under a numeric mask, as
// dates under a date mask. An empty mask gives CStr (Null and Empty give "").
std::string Format(const Variant& value, std::string_view mask = "");

// The marks a figure is written with: the decimal mark, and the group separator where a mask
// groups thousands ("#,##0.00"). The default is the fixed form of Format.
struct NumberMarks {
  std::string decimal = ".";
  std::string group = ",";
};

// Format(value, mask) with the figure's decimal mark and group separator as `marks` gives them
// ("14.625,138" for "###,###,##0.00#" with German marks); the mask's literal texts, the
// exponent and everything that is no figure (dates, words, texts) are as Format writes them.
std::string Format(const Variant& value, std::string_view mask, const NumberMarks& marks);

// FormatNumber: `digits` decimals (half away from zero), a leading zero, optional thousands
// groups, negatives with "-" or in parentheses.
std::string FormatNumber(double value, int digits = 2, bool leadingZero = true,
                         bool parensForNegative = false, bool groupDigits = true);
std::string FormatPercent(double value, int digits = 2);

// The user's regional short-date and long-time patterns as Format masks ("dd.mm.yyyy",
// "hh:nn:ss"), used by "Short Date", "Long Time", "General Date" and CStr of a date. An empty
// pattern restores the default: "m/d/yyyy" when monthFirst(), else "dd/mm/yyyy"; "h:nn:ss AM/PM".
void setRegionalDatePatterns(std::string shortDate, std::string longTime);

enum class NamedDate { GeneralDate, LongDate, ShortDate, LongTime, ShortTime };
std::string FormatDateTime(DateTime d, NamedDate named = NamedDate::GeneralDate);

// Rounding half away from zero at the given decimals, as Format rounds (0.1256 -> 0.126 at 3).
double roundHalfAway(double x, int digits);

}  // namespace vb
