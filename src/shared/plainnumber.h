// Numbers handed in from outside (host requests, import files, workbook cells, texts other
// programs stored): plain decimal numbers only, digits with at most one "." as the decimal point
// and blanks around them. A sign, a thousands separator, an exponent, a hexadecimal literal,
// "NaN", an empty text or any other text is no such number, whatever the runtime's leading-number
// reading would make of it ("&H10" is not 16, "12,50" not 12, "abc" not 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui {
class TextBox;
}  // namespace ui

namespace shared {

// The value of a plain decimal text (zero or more); nullopt for anything else.
std::optional<double> plainDecimal(std::string_view text);

// Quantities and costs are stored at three decimals, summed in double precision and compared at
// 15 significant digits: a sum keeps its three decimals exact up to 12 digits before the point. A
// single quantity or cost from outside stays below 11 digits, so that a sum of ten of the largest
// still does.
inline constexpr double ExactLimit = 1e11;

// Whether a number stays below ExactLimit as it is stored: rounded half away from zero to the
// three decimals that quantities and costs keep ("0.0##", "0.00#"), so 99999999999.9995, stored
// as 100000000000, does not.
bool belowLimitAsStored(double value);

// A cost from outside (a host request, an import file, a cost box, a supplier's cost per unit): a
// plain decimal number of zero or more, below ExactLimit as stored; nullopt for anything else, to
// be refused before anything is stored. Every entry that takes a cost reads it by this.
std::optional<double> plainCost(std::string_view text);

// The refusal of a cost box's text at its window's save: a text typing could not leave gets the
// number boxes' message, a number from ExactLimit on kCostLimitRefusal; nullopt for a cost, and
// for an empty box where the window takes one.
std::optional<std::string> costBoxRefusal(std::string_view text, bool emptyAllowed = true);
// The same for a cost box at its window's save: nullopt too while the box still holds the text its
// window put there (a stored cost the user left alone, kept as it is); the box's reason while it
// refuses its text as a figure (ui::TextBox::FigureRefusal).
std::optional<std::string> costBoxRefusal(const ui::TextBox& box, bool emptyAllowed = true);
// "Please enter a cost below 100,000,000,000.", the limit written as the desktop writes numbers.
std::string costLimitRefusal();

}  // namespace shared
