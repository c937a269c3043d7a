#include "workorders/reservations.h"

#include <stdexcept>

#include "catalog/lookupstate.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "schema/tables.h"
#include "shared/datafiles.h"
#include "stock/enginestate.h"
#include "vb/convert.h"
#include "vb/error.h"
#include "vb/strings.h"
#include "workorders/maintenance.h"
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

// An entry's work order (the text before the first dot), part (as items are stored: trimmed,
// upper case, so that every reader of the reservation finds it) and quantity text (trimmed).
struct Entry {
  std::string workOrder, part, quantity;
};

Entry entryOf(const vb::Variant& entry) {
  const auto [workOrder, rest] = splitAtDot(vb::CStr(entry));
  const auto [part, quantity] = splitAtDot(vb::Trim(rest));
  return {workOrder, stock::keyOf(part), vb::Trim(quantity)};
}

// Why the entries cannot be reserved, checked before anything is written: none given, an entry
// without its two separators, a quantity that is no plain positive number, or a work order the
// maintenance add-in could never book a consumption on. "" when they can.
std::string refusalOf(const vb::Collection& entries) {
  if (entries.Count() == 0) return "No reservation was given.";
  std::optional<std::optional<int>> size;  // asked once, when there is an entry to check
  for (long i = 1; i <= entries.Count(); ++i) {
    Entry e;
    try {
      e = entryOf(entries.Item(i));
    } catch (const vb::RuntimeError&) {
      std::string text;
      host::ignoreErrors([&] { text = vb::CStr(entries.Item(i)); });
      return "Invalid entry (" + text +
             "): an entry is the work order, the part and the quantity, joined by " + Dot + ".";
    }
    if (!stock::plainQuantity(e.quantity))
      return "Invalid quantity (" + e.quantity + ") for item " + e.part + " on work order " + e.workOrder +
             ".";
    if (!size) size = maintenanceWorkOrderSize();
    if (*size && vb::Len(e.workOrder) > **size)
      return "Work order number " + e.workOrder + " is longer than the maintenance add-in keeps (" +
             std::to_string(**size) + " characters).";
  }
  return "";
}

}  // namespace

std::vector<ReservationLine> reservationLines(dao::Database& db, const std::string& workOrder) {
  std::vector<ReservationLine> lines;
  dao::Recordset rs = db.OpenRecordset("Select * from InvReserved where WONumber  = ?", {workOrder});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string quantity = vb::Trim(shared::textOf(rs["Quantity"].Value()));
    lines.push_back(
        {stock::keyOf(shared::textOf(rs["PartNumber"].Value())), quantity, stock::storedQuantity(quantity)});
  }
  return lines;
}

bool AddReservations(const vb::Collection& entries, const std::string& dataFolder) {
  if (entries.Count() <= 32767)
    if (const std::string refusal = refusalOf(entries); !refusal.empty()) {
      host::WriteHostLog("ERROR: AddReserved : " + refusal);
      return false;
    }
  return runOnce([&] {
    const long count = entries.Count();
    if (count > 32767) throw vb::RuntimeError(vb::Overflow);
    if (count < 1) throw vb::RuntimeError(vb::SubscriptOutOfRange);
    dao::Database db = shared::openDataFile(dataFolder, schema::file::gTalm);
    const std::string first = splitAtDot(vb::CStr(entries.Item(1))).first;
    db.Execute("Delete * from invReserved where WONumber = ?", {first});
    for (long i = 1; i <= count; ++i) {
      const Entry e = entryOf(entries.Item(i));
      // Kept as the lots keep it (three decimals), so that the lots drawn, their log and the
      // work order's booking all show one figure.
      db.Execute("Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, ?, ?, ?)",
                 {e.part, stock::qtyText(*stock::plainQuantity(e.quantity)), e.workOrder, reservationDate()});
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

namespace {
constexpr const char* kWorkOrderReservations = "Select * from InvReserved where WONumber = ?";
}  // namespace

shared::LoadedRows loadedReservations(dao::Database& db, const std::string& workOrder) {
  return shared::LoadedRows::read(db, kWorkOrderReservations, {workOrder});
}

ReservationDelete deleteLoadedReservations(const shared::LoadedRows& loaded, bool quiet) {
  host::DataRoutine routine{"VM184", "Update Failed", "Could not update database."};
  if (quiet) routine.report = host::Report::None;
  bool changed = false;
  if (!host::runDataRoutine(routine, [&] {
        dao::Database db = shared::openItemDatabase();
        changed = !loaded.isRead() || loaded.none() || !loaded.stillStored(db);
        if (!changed) db.Execute("Delete * from InvReserved where WONumber = ?", loaded.params());
      }))
    return ReservationDelete::Failed;
  return changed ? ReservationDelete::ChangedMeanwhile : ReservationDelete::Done;
}

}  // namespace workorders
