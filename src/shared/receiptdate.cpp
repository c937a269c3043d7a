#include "shared/receiptdate.h"

#include "host/context.h"
#include "shared/formatmemo.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace shared {

namespace {

constexpr const char* MonthFirstMask = "mm/dd/yyyy hh:nn:ss AM/PM";
constexpr const char* DayFirstMask = "dd/mm/yyyy hh:nn:ss AM/PM";

}  // namespace

std::string receiptDateText(vb::DateTime when) {
  static FormatMemo monthFirst(MonthFirstMask), dayFirst(DayFirstMask);
  if (host::ctx().MonthFirst || vb::Day(when) <= 12) return monthFirst.text(when);
  return dayFirst.text(when);
}

std::string copiedReceiptText(const std::string& stored) {
  const std::string text = vb::Trim(stored);
  if (host::ctx().MonthFirst) return text;
  return vb::Format(vb::Variant(receivedDateOrRaise(text)), MonthFirstMask);
}

std::optional<vb::DateTime> receivedDate(const std::string& stored) {
  // Month first; the runtime reads a first number over 12 as the day.
  return vb::parseDate(vb::Trim(stored), true);
}

vb::DateTime receivedDateOrRaise(const std::string& stored) {
  if (const auto when = receivedDate(stored)) return *when;
  throw vb::RuntimeError(vb::TypeMismatch);
}

std::string receivedDateSql(const std::string& column) {
  if (host::ctx().MonthFirst) return "CDATE(" + column + ")";
  // Read day first and written month first, then that text read day first and written day first:
  // a text that is a month-first date comes back as that date, any other as its day-first date.
  return "CDATE(format(format(" + column + ", 'MM/DD/YYYY hh:nn:ss'), 'DD/MM/YYYY hh:nn:ss'))";
}

std::string freshLotCondition(const std::string& column) {
  return "Cdbl(G.DAR*86400) > DATEDIFF('s', " + receivedDateSql(column) + ", Now)";
}

std::string expiredLotCondition(const std::string& column) {
  return "Cdbl(G.DAR*86400) <= DATEDIFF('s', " + receivedDateSql(column) + ", Now)";
}

std::optional<std::string> lotOrderClause(const std::string& method, const std::string& idColumn,
                                          const std::string& dateColumn) {
  if (method == "NONE") return " ORDER BY " + idColumn + " ASC";
  const std::string received = receivedDateSql(dateColumn);
  if (method == "FIFO") return " ORDER BY " + received + " ASC, " + idColumn + " ASC";
  if (method == "LIFO") return " ORDER BY " + received + " DESC, " + idColumn + " DESC";
  return std::nullopt;
}

}  // namespace shared
