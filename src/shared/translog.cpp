#include "shared/translog.h"

#include "dao/dao.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/datafiles.h"
#include "shared/formatmemo.h"
#include "shared/logcalendar.h"
#include "shared/onhandsum.h"
#include "vb/dates.h"
#include "vb/strings.h"

namespace shared {

namespace {

constexpr std::int32_t KeepForever = 9999;

std::string blankAsSpace(const std::string& value) {
  return vb::Trim(value).empty() ? " " : value;
}

// The location whose on-hand the row records: the target for movements into a location, the
// source for movements out of one; none for the other types.
enum class Snapshot { None, Target, Source };

Snapshot snapshotOf(const std::string& type) {
  for (const char* t : {"CHECK-IN", "PO RECEIVE", "ADJUSTMENT", "TRANSFER"})
    if (type == t) return Snapshot::Target;
  for (const char* t : {"CHECK-OUT", "WO CONSUME", "LOCATIONS"})
    if (type == t) return Snapshot::Source;
  return Snapshot::None;
}

// What the rows written earlier in the running transaction settled for the rows after it: the
// Controls row read, the undated rows removed, the log's calendar read and the old rows purged.
// It holds while the transaction's stamp lasts (nothing of it rolled back since): only this
// writer adds rows to the log, always dated, and no other process writes the files meanwhile.
struct Settled {
  std::uint64_t stamp = 0;
  std::string dataPath;
  bool disabled = false;
  bool purged = false;
};

Settled& settled() {
  static Settled s;
  return s;
}

}  // namespace

bool WriteTransLog(const std::string& type, const std::string& item, const std::string& fromWH,
                   const std::string& fromST, const std::string& toWH, const std::string& toST,
                   const std::string& qty, const std::string& prevValue, const std::string& newValue,
                   const std::string& notes, std::uint8_t purge, const std::string& cost,
                   const std::string& costCenter, const std::string& custNotes) {
  // A movement and its row stand or fall together: within the caller's attempt a failure is the
  // caller's, so its transaction rolls the movement back.
  host::DataRoutine routine{"VM161", "Update Failed", "Could not update database."};
  if (host::currentAttempt() > 0) routine.handling = host::Handling::NoHandler;
  return host::runDataRoutine(routine, [&] {
    if (vb::Mid(host::ctx().OptionFlags, 38, 1) == "1") return;
    const std::uint64_t stamp = dao::TransactionStamp();
    Settled done = settled();
    if (stamp == 0 || done.stamp != stamp || done.dataPath != host::ctx().DataPath) {
      done = Settled{0, host::ctx().DataPath, host::IsTransLogDisabled(), false};
      if (done.disabled) {
        done.stamp = stamp;
        settled() = done;
        return;
      }
    } else if (done.disabled) {
      return;
    }
    const std::string note = vb::Left(notes, 255);
    const std::string xCost = blankAsSpace(cost);
    const std::string xCostCenter = blankAsSpace(costCenter);
    const std::string xFromST = blankAsSpace(fromST);
    const std::string xCustNotes = vb::Replace(blankAsSpace(custNotes), "'", "`");

    std::string locationOnHand, totalOnHand;
    const Snapshot snapshot = snapshotOf(type);
    if (snapshot != Snapshot::None) {
      locationOnHand = snapshot == Snapshot::Target ? shared::GetOnHandQuantity(toWH, toST, item)
                                                    : shared::GetOnHandQuantity(fromWH, xFromST, item);
      totalOnHand = shared::GetOnHandQuantity("*", "*", item);
    }

    dao::Database db = openLogDatabase();
    const bool first = done.stamp == 0;
    if (first) db.Execute("Delete * from Trans where xDate is null");
    const std::int32_t days = host::settings().TransLogDays;
    // The first row of a transaction reads the log's calendar (and says when the clock jumped
    // since its newest row), and the first that asks for it purges, for the rows after it.
    if (days != KeepForever && days > 0 && (first || (purge == 1 && !done.purged))) {
      keepLogToRetention(db, days, purge == 1);
      done.purged = purge == 1;
    }

    static FormatMemo dates("mm/dd/yyyy"), times("hh:nn:ss AM/PM");
    const vb::DateTime now = vb::Now();
    db.Execute(
        "Insert into Trans (xDate, xTime, xUser, xType, xItem, xFromWH, xFromST, xToWH, xToST, xQty, xPrev, "
        "xNew, Notes, xCost, xCostCenter, xCustNotes, xSLohq, xTOTohq) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)",
        {dates.text(now), times.text(now), host::ctx().UserName, type, item, fromWH, xFromST, toWH, toST, qty,
         prevValue, newValue, note, xCost, xCostCenter, xCustNotes, locationOnHand, totalOnHand});
    db.Close();
    done.stamp = stamp;
    settled() = done;
  });
}

}  // namespace shared
