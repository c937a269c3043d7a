#include "reports/print/header.h"

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "reports/print/frmRepHdr.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "shared/keyrows.h"
#include "ui/form.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace reports {

namespace {

// The value of a settings row; a missing row raises "No current record".
std::string settingValue(dao::Database& db, const char* variable) {
  dao::Recordset rs = db.OpenRecordset("SELECT [Value] from eKeys where [Variable] = ?", {variable});
  if (rs.EOF_()) throw dao::Error("DAO.Recordset", 3021, "No current record.");
  const vb::Variant v = rs["Value"].Value();
  rs.Close();
  return v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v);
}

}  // namespace

void LoadReportHeader() {
  bool own = false;
  std::string path;
  std::map<std::string, shared::LoadedRows> rows;
  const bool ok =
      host::runDataRoutine({"VM173", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gCtrl);
        rows = shared::readKeyRows(db, {"rptHeader", "rptFile"});
        own = vb::valOfPrefixed(vb::UCase(settingValue(db, "rptHeader"))) == 1;
        path = vb::UCase(vb::Trim(settingValue(db, "rptFile")));
        db.Close();
      });
  // The rows as the last attempt found them, also when one was missing (its value could not be
  // read): a save that adds it then does so only while it is still missing.
  reportState().HeaderRows = std::move(rows);
  if (!ok) return;
  reportState().OwnHeader = own;
  reportState().HeaderPath = path;
  ui::Form& options = ui::form<frmRepHdr>();
  if (options.isLoaded()) static_cast<frmRepHdr&>(options).showHeaderSetting();
}

}  // namespace reports
