/*
 * Keeps the one EngineState of the process and the conversions that quantities, costs, item keys
 * and transaction numbers pass through. BusyScope works on the Busy flag of that shared state,
 * while the text and number helpers keep nothing but their cached formats.
 */
#include "stock/enginestate.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "schema/tables.h"
#include "shared/formatmemo.h"
#include "shared/plainnumber.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

EngineState& engine() {
  static EngineState state;
  return state;
}

void resetEngineState() {
  engine() = EngineState{};
}

// The flag is read before it is set, so a nested scope gets false and its destructor leaves the
// outer scope's mark standing.
BusyScope::BusyScope() : acquired_(!engine().Busy) {
  if (acquired_) engine().Busy = true;
}

BusyScope::~BusyScope() {
  if (acquired_) engine().Busy = false;
}

std::string qtyText(double value) {
  static shared::FormatMemo memo("0.0##");
  return memo.text(value);
}

std::string costText(double value) {
  static shared::FormatMemo memo("0.00#");
  return memo.text(value);
}

double numberOf(const vb::Variant& value) {
  return vb::valOfPrefixed(value);
}

double numberOf(const std::string& text) {
  return vb::valOfPrefixed(text);
}

std::string shortQty(double value) {
  std::string text = vb::numberText(value);
  // 0.75 becomes ".75" and -0.5 becomes "-.5"; a plain "0" has no point and stays.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

double asDecimal(double value) {
  return vb::Val(vb::numberText(value));
}

std::optional<double> plainQuantity(std::string_view text) {
  const std::optional<double> value = shared::plainDecimal(text);
  if (!value) return std::nullopt;
  const double stored = vb::roundHalfAway(*value, 3);
  // The limit is tested on the value before rounding, the lower bound after it: 0.0004 rounds to 0
  // and is refused.
  if (!(stored > 0) || !shared::belowLimitAsStored(*value)) return std::nullopt;
  return stored;
}

std::optional<double> storedQuantity(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Leading blanks are gone by now, so a text of blanks alone also counts as 0.
  if (text.empty()) return 0;
  const std::optional<double> value = shared::plainDecimal(text);
  if (!value) return std::nullopt;
  return vb::roundHalfAway(*value, 3);
}

bool optionSet(int n) {
  // Mid counts from 1, so option 0 is the first character.
  return vb::Mid(host::ctx().OptionFlags, n + 1, 1) == "1";
}

std::string entryItem(const std::string& entry) {
  // InStr gives 0 without a colon; in "A1: Bolt" it gives 3, and the two characters before it are
  // the item.
  const long colon = vb::InStr(entry, ":");
  return vb::Trim(colon > 0 ? vb::Left(entry, colon - 1) : entry);
}

std::string keyOf(const std::string& text) {
  return vb::UCase(vb::Trim(text));
}

std::string nextTransactionNumber(dao::Database& logDb) {
  dao::Recordset rs = logDb.OpenRecordset("SELECT MAX(TXID) as TXIDN FROM TRANS");
  std::string highest;
  if (!rs.EOF_()) highest = vb::Trim(shared::textOf(rs["TXIDN"].Value()));
  if (highest.empty()) return "000000001";
  // "000000041" gives "000000042". The number is not reserved: until a row is written, the next
  // call returns the same one.
  return vb::Format(vb::Variant(vb::Val(highest) + 1), "000000000");
}

std::string nextTransactionNumber() {
  dao::Database db = shared::openLogDatabase();
  return nextTransactionNumber(db);
}

std::string withBackslash(const std::string& folder) {
  return vb::Right(folder, 1) == "\\" ? folder : folder + "\\";
}

}  // namespace stock
