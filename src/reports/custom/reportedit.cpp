/*
 * Reads, changes, deletes and creates one report's row in the Reports table, each routine opening
 * the item database for itself. SelectStoredReport hands out the row as loaded; SaveStoredReport
 * and DeleteStoredReport take that snapshot back and go through changeStored, which compares it
 * with the table before it writes. The work runs inside host::runDataRoutine, so results are left
 * in captured variables and turned into an outcome once the routine has ended.
 */
#include "reports/custom/reportedit.h"

#include <functional>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "schema/tables.h"
#include "vb/convert.h"

namespace reports {

namespace {

dao::Database openItems() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gTalm);
}

std::string textOf(const vb::Variant& v) {
  return v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v);
}

constexpr const char* kReportRow = "Select RepSQL, MinAccess from Reports where RepTitle = ?";

// Runs `write` as one attempt of the routine over the report's row, while it still holds what
// was read.
StoredReportChange changeStored(const host::DataRoutine& routine, const shared::LoadedRows& loaded,
                                const std::function<void(dao::Database&, const vb::Variant&)>& write) {
  bool changed = false;
  const bool ok = host::runDataRoutine(routine, [&] {
    dao::Database db = openItems();
    // Assigned anew by each attempt, so a retry decides on the row as it is then. A snapshot never
    // read, or holding no row, counts as changed; `write` therefore runs only with a row behind
    // it, and params().at(0) is the title bound when it was read.
    changed = !loaded.isRead() || loaded.none() || !loaded.stillStored(db);
    if (!changed) write(db, loaded.params().at(0));
    db.Close();
  });
  // Failure is tested first, because `changed` may come from an attempt that did not finish.
  if (!ok) return StoredReportChange::Failed;
  return changed ? StoredReportChange::ChangedMeanwhile : StoredReportChange::Done;
}

}  // namespace

std::optional<StoredReport> SelectStoredReport(const std::string& title) {
  StoredReport report;
  const bool ok =
      host::runDataRoutine({"VM224", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = openItems();
        // The snapshot is taken before the fields are read: a change made between the two reads
        // leaves it behind the table, so a later save is refused.
        report.row = shared::LoadedRows::read(db, kReportRow, {title});
        dao::Recordset rs = db.OpenRecordset(kReportRow, {title});
        if (rs.EOF_()) throw dao::Error("DAO.Field", 3021, "No current record.");
        report.RepSQL = textOf(rs["RepSQL"].Value());
        report.MinAccess = textOf(rs["MinAccess"].Value());
        rs.Close();
        db.Close();
      });
  if (!ok) return std::nullopt;
  return report;
}

StoredReportChange SaveStoredReport(const shared::LoadedRows& loaded,
                                    const std::optional<std::string>& storedSql,
                                    const std::optional<std::string>& minAccess) {
  return changeStored(
      {"VM221", "Update Failed", "Could not update database."}, loaded,
      [&](dao::Database& db, const vb::Variant& title) {
        // An absent value skips its update, while an empty string is written.
        if (storedSql) db.Execute("Update Reports set RepSQL = ? where RepTitle = ?", {*storedSql, title});
        if (minAccess) db.Execute("Update Reports set MinAccess = ? where RepTitle = ?", {*minAccess, title});
      });
}

StoredReportChange DeleteStoredReport(const shared::LoadedRows& loaded) {
  return changeStored({"VM220", "Update Failed", "Could not update database."}, loaded,
                      [](dao::Database& db, const vb::Variant& title) {
                        db.Execute("Delete * from Reports where RepTitle = ?", {title});
                      });
}

CreateOutcome CreateStoredReport(const std::string& title) {
  bool exists = false;
  const bool ok = host::runDataRoutine({"VM229", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = openItems();
    dao::Recordset rs = db.OpenRecordset("Select RepTitle from Reports where RepTitle = ?", {title});
    // A title already there is an outcome, not an error: the routine ends normally and nothing is
    // inserted.
    exists = !rs.EOF_();
    rs.Close();
    if (!exists)
      db.Execute("Insert into Reports (RepTitle, RepSQL, MinAccess) values (?, ' ', '0')", {title});
    db.Close();
  });
  if (!ok) return CreateOutcome::Failed;
  return exists ? CreateOutcome::Exists : CreateOutcome::Created;
}

}  // namespace reports
