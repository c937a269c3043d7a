#include "shared/translog.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "dao/dao.h"
#include "dao/files.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/datafiles.h"
#include "shared/formatmemo.h"
#include "shared/onhandsum.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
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
// Controls row read, the undated rows removed and the rows up to `purgedTo` purged. It holds
// while the transaction's stamp lasts (nothing of it rolled back since): only this writer adds
// rows to the log, always dated, and no other process writes the files meanwhile.
struct Settled {
  std::uint64_t stamp = 0;
  std::string dataPath;
  bool disabled = false;
  std::string purgedTo;  // "yyyymmdd"; empty: no purge yet
};

Settled& settled() {
  static Settled s;
  return s;
}

// What this process knows of one log file (each site's its own) for one cut-off: no row numbered
// up to `lastTx` is dated `cutoff` or earlier, committed so. The log's rows are numbered on from the
// highest number it ever had, so the rows added since, by any process, are the ones numbered above
// it.
struct Purged {
  std::string cutoff;
  double lastTx = 0;
};

// By the log file as found on disk (two sites' folders may differ only in case).
std::map<std::string, Purged>& purged() {
  static std::map<std::string, Purged> p;
  return p;
}

// Removes the rows dated `cutoff` ("yyyymmdd") or earlier. xDate is always "MM/DD/YYYY", so the
// rows are compared as year-month-day texts, whatever the date order of the workstation. A log
// already cleared up to that cut-off is looked at only past the rows it held then: a movement
// does not read the whole log again, only once a day when the cut-off moves on.
void purgeOldRows(dao::Database& db, const std::string& cutoff) {
  const std::string rule =
      "Delete * from Trans where Len(xDate) = 10 and (Mid(xDate, 7, 4) & Left(xDate, 2) & Mid(xDate, 4, 2)) "
      "<= ?";
  double highest = 0;
  {
    dao::Recordset rs = db.OpenRecordset("Select Max(txID) as lastTx from Trans");
    if (!rs.EOF_() && !rs["lastTx"].Value().isNull()) highest = vb::CDbl(rs["lastTx"].Value());
  }
  const std::string log = dao::resolvePath(db.Name());
  const auto known = purged().find(log);
  if (known != purged().end() && known->second.cutoff == cutoff)
    db.Execute(rule + " and txID > ?", {cutoff, known->second.lastTx});
  else
    db.Execute(rule, {cutoff});
  dao::AfterCommit([log, cutoff, highest] { purged()[log] = Purged{cutoff, highest}; });
}

// Per log file (each site's its own), what this process found at its first look: the days by
// which its clock ran ahead of the log's newest row, when more than one; else 0.
std::map<std::string, double>& clockLead() {
  static std::map<std::string, double> lead;
  return lead;
}

// The day of a stored xDate ("MM/DD/YYYY"); nullopt for any other value.
std::optional<double> storedDay(const vb::Variant& value) {
  if (value.isNull()) return std::nullopt;
  const std::string text = vb::CStr(value);
  int month = 0, day = 0, year = 0;
  char tail = 0;
  if (text.size() != 10 || std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &month, &day, &year, &tail) != 3 ||
      month < 1 || month > 12 || day < 1 || day > 31 || year < 100)
    return std::nullopt;
  return vb::DateSerial(year, month, day).serial;
}

// The day the retention counts back from: the earlier of today and the day of the log's newest
// row (the one written last), so that a clock that runs ahead deletes nothing that is not old by
// the log's own rows. A process whose clock ran ahead of the log at its first look counts from
// its clock less that lead from then on, so that the rows it dates by that clock move nothing on;
// the host log says so once per process and log file. nullopt while the newest row's date cannot
// be read (nothing is purged then).
std::optional<double> retentionDay(dao::Database& db) {
  const double today = vb::Date().serial;
  double newest = today;
  {
    dao::Recordset rs =
        db.OpenRecordset("Select xDate from Trans where txID = (Select Max(txID) from Trans)");
    if (!rs.EOF_()) {
      const std::optional<double> day = storedDay(rs["xDate"].Value());
      if (!day) return std::nullopt;
      newest = *day;
    }
  }
  const auto [known, first] = clockLead().try_emplace(db.Name(), 0.0);
  if (first && today - newest > 1) {
    known->second = today - newest;
    static FormatMemo shown("mm/dd/yyyy");
    host::WriteHostLog("WARNING: WriteTransLog : The clock reads " + shown.text(vb::DateTime{today}) + ", " +
                       vb::CStr(vb::Variant(known->second)) +
                       " days after the transaction log's newest row (" + shown.text(vb::DateTime{newest}) +
                       "); log rows are purged by the date of that row, not by the clock.");
  }
  return std::min(today - known->second, newest);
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
      done = Settled{0, host::ctx().DataPath, host::IsTransLogDisabled(), ""};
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
    if (done.stamp == 0) db.Execute("Delete * from Trans where xDate is null");
    const std::int32_t days = host::settings().TransLogDays;
    // The first row of a transaction settles the cut-off for the rows after it.
    if (purge == 1 && days != KeepForever && days > 0 && (done.stamp == 0 || done.purgedTo.empty())) {
      if (const std::optional<double> from = retentionDay(db)) {
        done.purgedTo = vb::Format(vb::Variant(vb::DateTime{*from - days}), "yyyymmdd");
        purgeOldRows(db, done.purgedTo);
      }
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
