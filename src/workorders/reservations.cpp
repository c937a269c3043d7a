#include "workorders/reservations.h"

#include <stdexcept>

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "schema/tables.h"
#include "stock/enginestate.h"
#include "vb/convert.h"
#include "vb/error.h"
#include "vb/strings.h"
#include "workorders/workorderstate.h"

namespace workorders {

namespace {

constexpr const char* Dot = "\u00B7";

// The text before the first middle dot and the text after it; an entry without one fails as the
// request fails on it.
std::pair<std::string, std::string> splitAtDot(const std::string& text) {
  const long at = vb::InStr(text, Dot);
  if (at == 0) throw vb::RuntimeError(vb::InvalidProcedureCall);
  return {vb::Left(text, at - 1), vb::Mid(text, at + vb::Len(Dot))};
}

bool runOnce(const std::function<void()>& attempt) {
  host::DataRoutine routine{"", "", ""};
  routine.retry = host::Retry::Conflicts;
  routine.report = host::Report::None;
  return host::runDataRoutine(routine, attempt);
}

}  // namespace

std::vector<ReservationLine> reservationLines(dao::Database& db, const std::string& workOrder) {
  std::vector<ReservationLine> lines;
  dao::Recordset rs = db.OpenRecordset("Select * from InvReserved where WONumber  = ?", {workOrder});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ReservationLine line{vb::Trim(shared::textOf(rs["PartNumber"].Value())),
                         vb::Trim(shared::textOf(rs["Quantity"].Value()))};
    line.quantity = vb::Val(line.quantityText);
    lines.push_back(line);
  }
  return lines;
}

bool AddReservations(const vb::Collection& entries, const std::string& dataFolder) {
  return runOnce([&] {
    const long count = entries.Count();
    if (count > 32767) throw vb::RuntimeError(vb::Overflow);
    if (count < 1) throw vb::RuntimeError(vb::SubscriptOutOfRange);
    dao::Database db = shared::openDataFile(dataFolder, schema::file::gTalm);
    const std::string first = splitAtDot(vb::CStr(entries.Item(1))).first;
    db.Execute("Delete * from invReserved where WONumber = ?", {first});
    for (long i = 1; i <= count; ++i) {
      const auto [workOrder, rest] = splitAtDot(vb::CStr(entries.Item(i)));
      const auto [part, quantity] = splitAtDot(vb::Trim(rest));
      // A reservation is later consumed as it stands: only a plain positive quantity is kept.
      if (!stock::plainQuantity(quantity)) throw vb::RuntimeError(vb::TypeMismatch);
      db.Execute("Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, ?, ?, ?)",
                 {part, vb::Trim(quantity), workOrder, reservationDate()});
    }
  });
}

bool DeleteReservations(const std::string& workOrder, const std::string& dataFolder) {
  return runOnce([&] {
    dao::Database db = shared::openDataFile(dataFolder, schema::file::gTalm);
    if (workOrder == "*")
      db.Execute("Delete * from invReserved");
    else
      db.Execute("Delete * from invReserved where WONumber = ?", {workOrder});
  });
}

}  // namespace workorders
