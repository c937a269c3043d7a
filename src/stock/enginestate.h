// The stock transaction engine's shared state and the small helpers its routines share: the
// number and text forms of quantities and costs, the option test, the item key of a pick-list
// entry and the two data files every movement touches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dao/dao.h"
#include "shared/plainnumber.h"
#include "vb/variant.h"

namespace stock {

struct EngineState {
  // Set by the spreadsheet import before it books a row through the check-out (mode 3): the
  // employee named on the row and the state of its work order (0 open, 1 closed, 255 none).
  std::string ImportEmployee;
  std::uint8_t ImportWOState = 255;
  // A movement is being booked: the engines do not start a second one from a window event that
  // arrives while they wait (e-mail pauses, modal receipts).
  bool Busy = false;
};

// The one engine state of the process.
EngineState& engine();
// Back to the fresh-process state (tests).
void resetEngineState();

// Marks the engine busy for its lifetime; busy() tells whether another movement runs already.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  // False when another movement was running when this scope began (it then marks nothing).
  bool acquired() const { return acquired_; }

 private:
  bool acquired_;
};

// "0.0##" (quantities) and "0.00#" (costs) of a number.
std::string qtyText(double value);
std::string costText(double value);
// A stored quantity or cost text read as Val("0" & text): empty and Null read 0.
double numberOf(const vb::Variant& value);
double numberOf(const std::string& text);
// The short form of a quantity: no trailing zeros, no zero before the point (12, 2.5, .75).
std::string shortQty(double value);
// The value written as its decimal text (at most 15 significant digits) and read back, so that
// sums and differences of quantities compare as their texts do.
double asDecimal(double value);

// A quantity handed in from outside (a host request, a workbook cell, an import file): a plain
// positive decimal number, digits with "." as the decimal point, blanks around it allowed, that
// stays a quantity at the three decimals it is stored with: at least 0.0005 (which is stored as
// 0.001) and below QuantityLimit. Anything else (a sign, zero, a thousands separator, an
// exponent, a hexadecimal literal, "NaN", an empty text, 0.0004, 1e11) is nullopt, to be refused
// before anything is booked. The value is the one stored: rounded half away from zero to three
// decimals. Every entry that takes a quantity from outside reads it by this.
std::optional<double> plainQuantity(std::string_view text);
// A quantity that another program stored as text (a reservation, a work order's part row), read
// by the same rule: an empty text is 0 (nothing), a plain decimal number its value at the three
// decimals stored (0 when it rounds to nothing), anything else nullopt, to be refused.
std::optional<double> storedQuantity(std::string_view text);
// The bound that costs from outside share: sums of quantities stay exact at three decimals.
inline constexpr double QuantityLimit = shared::ExactLimit;

// Option An is set: character n+1 of OptionFlags is "1".
bool optionSet(int n);

// The item of a pick-list entry "ITEM: description": the text before the first colon, trimmed;
// the whole text trimmed when it holds no colon.
std::string entryItem(const std::string& entry);

// A key as stored: upper-cased and trimmed.
std::string keyOf(const std::string& text);

// The transaction number shown for the next movement: the highest txID of Trans plus one as
// nine digits; "000000001" for an empty log.
std::string nextTransactionNumber(dao::Database& logDb);
std::string nextTransactionNumber();

// A folder with a "\" at its end.
std::string withBackslash(const std::string& folder);

}  // namespace stock
