#include "stock/enginestate.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "schema/tables.h"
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

BusyScope::BusyScope() : acquired_(!engine().Busy) {
  if (acquired_) engine().Busy = true;
}

BusyScope::~BusyScope() {
  if (acquired_) engine().Busy = false;
}

std::string qtyText(double value) {
  return vb::Format(vb::Variant(value), "0.0##");
}

std::string costText(double value) {
  return vb::Format(vb::Variant(value), "0.00#");
}

double numberOf(const vb::Variant& value) {
  return vb::valOfPrefixed(value);
}

double numberOf(const std::string& text) {
  return vb::valOfPrefixed(text);
}

std::string shortQty(double value) {
  std::string text = vb::numberText(value);
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

double asDecimal(double value) {
  return vb::Val(vb::numberText(value));
}

bool optionSet(int n) {
  return vb::Mid(host::ctx().OptionFlags, n + 1, 1) == "1";
}

std::string entryItem(const std::string& entry) {
  const long colon = vb::InStr(entry, ":");
  return vb::Trim(colon > 0 ? vb::Left(entry, colon - 1) : entry);
}

std::string keyOf(const std::string& text) {
  return vb::UCase(vb::Trim(text));
}

dao::Database openLogDatabase() {
  return catalog::openDataFile(host::ctx().DataPath, schema::file::gXact);
}

std::string nextTransactionNumber(dao::Database& logDb) {
  dao::Recordset rs = logDb.OpenRecordset("SELECT MAX(TXID) as TXIDN FROM TRANS");
  std::string highest;
  if (!rs.EOF_()) highest = vb::Trim(catalog::textOf(rs["TXIDN"].Value()));
  if (highest.empty()) return "000000001";
  return vb::Format(vb::Variant(vb::Val(highest) + 1), "000000000");
}

std::string nextTransactionNumber() {
  dao::Database db = openLogDatabase();
  return nextTransactionNumber(db);
}

std::string withBackslash(const std::string& folder) {
  return vb::Right(folder, 1) == "\\" ? folder : folder + "\\";
}

}  // namespace stock
