#include "reports/custom/reportedit.h"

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

}  // namespace

std::optional<StoredReport> SelectStoredReport(const std::string& title) {
  StoredReport report;
  const bool ok =
      host::runDataRoutine({"VM224", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = openItems();
        dao::Recordset rs =
            db.OpenRecordset("Select RepSQL, MinAccess from Reports where RepTitle = ?", {title});
        if (rs.EOF_()) throw dao::Error("DAO.Field", 3021, "No current record.");
        report.RepSQL = textOf(rs["RepSQL"].Value());
        report.MinAccess = textOf(rs["MinAccess"].Value());
        rs.Close();
        db.Close();
      });
  if (!ok) return std::nullopt;
  return report;
}

bool SaveStoredReport(const std::string& title, const std::string& storedSql, const std::string& minAccess) {
  return host::runDataRoutine({"VM221", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = openItems();
    db.Execute("Update Reports set RepSQL = ? where RepTitle = ?", {storedSql, title});
    db.Execute("Update Reports set MinAccess = ? where RepTitle = ?", {minAccess, title});
    db.Close();
  });
}

bool DeleteStoredReport(const std::string& title) {
  return host::runDataRoutine({"VM220", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = openItems();
    db.Execute("Delete * from Reports where RepTitle = ?", {title});
    db.Close();
  });
}

CreateOutcome CreateStoredReport(const std::string& title) {
  bool exists = false;
  const bool ok = host::runDataRoutine({"VM229", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = openItems();
    dao::Recordset rs = db.OpenRecordset("Select RepTitle from Reports where RepTitle = ?", {title});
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
