#include "admin/cleanup.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "admin/frmAdmin.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/translog.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace admin {

namespace {

// Rows of items missing from the catalog. Each delete asks again whether the item is missing, so
// that rows of an item another user created (or renamed to that number) since the query stay.
struct OrphanStep {
  const char* query;
  const char* keyColumn;
  const char* deleteSql;  // the key value is bound; none for the lots (removeOrphanLots)
  int progress;
};

// clang-format off
const OrphanStep kOrphans[] = {
  {"SELECT PartNumber from Attach where PartNumber not in (Select Item from gItems)",           "PartNumber", "Delete * from Attach where PartNumber = ? and PartNumber not in (Select Item from gItems)",      10},
  {"SELECT aItem from gAssoc where aItem not in (Select Item from gItems)",                     "aItem",      "Delete * from gAssoc where aItem = ? and aItem not in (Select Item from gItems)",                20},
  {"SELECT mItem from gSubs where mItem not in (Select Item from gItems)",                      "mItem",      "Delete * from gSubs where mItem = ? and mItem not in (Select Item from gItems)",                 30},
  {"SELECT altItem from gSubs where altItem not in (Select Item from gItems)",                  "altItem",    "Delete * from gSubs where altItem = ? and altItem not in (Select Item from gItems)",             40},
  {"SELECT Item from Inventory where Item not in (Select Item from gItems)",                    "Item",       nullptr,                                                                                          50},
  {"SELECT PartNumber from InvReserved where PartNumber not in (Select Item from gItems)",      "PartNumber", "Delete * from InvReserved where PartNumber = ? and PartNumber not in (Select Item from gItems)", 60},
  {"SELECT mItem from MfgVend where mItem not in (Select Item from gItems)",                    "mItem",      "Delete * from MfgVend where mItem = ? and mItem not in (Select Item from gItems)",               70},
};
// clang-format on

const char* const kFormats[] = {
    "Update Inventory set Quantity = '0.0' where Quantity is null",
    "Update Inventory set Cost = '0.00' where Cost is null",
    "Update gItems set Cost = '0.00' where Cost is null",
    "Update gItems set Cost = format(Cost, '0.00#')",
    "Update Inventory set Quantity = format(Quantity, '0.0##')",
    "Update Inventory set ReOrderPT = format(ReOrderPT , '0.0##')",
    "Update Inventory set ReOrderQTY = format(ReOrderQTY , '0.0##')",
    "Update Inventory set MaxQTY = format(MaxQTY , '0.0##')",
    "Update Inventory set Cost = format(Cost, '0.00#')",
    "Update MfgVend set CPU = format(CPU, '0.00#')",
    "Update Relations set QTY = format(QTY, '0.0##')",
};

const char* const kLogRows[] = {
    "Delete * from Trans where txID is null",
    "Delete * from Trans where txID = ''",
    "Delete * from Trans where xDate = ''",
    "Delete * from Trans where xDate is null",
};

std::string keyOf(dao::Recordset& rs, const char* column) {
  return vb::Trim(shared::textOf(rs[column].Value()));
}

void setProgress(frmAdmin& admin, int value) {
  host::ignoreErrors([&] { admin.progress("pb1").setValue(value); });
  ui::DoEvents();
}

// Lots of items missing from the catalog go, and the stock they held is logged: each item's
// removal and its row in one attempt, both or neither, read again inside it (an item created
// since keeps its lots; the row logs what the lots held when they went). An item that fails
// keeps its lots; the first failure's text is kept for the closing report.
void removeOrphanLots(std::optional<dao::Database>& db, const OrphanStep& step, std::string& failure) {
  std::vector<std::string> orphans;  // in the order found
  host::ignoreErrors([&] {
    dao::Recordset rs = db.value().OpenRecordset(step.query);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string item = keyOf(rs, step.keyColumn);
      if (std::find(orphans.begin(), orphans.end(), item) == orphans.end()) orphans.push_back(item);
    }
  });
  const std::string orphanLots = " from Inventory where Item = ? and Item not in (Select Item from gItems)";
  for (const std::string& item : orphans) {
    const bool removed =
        host::runDataRoutine({.retry = host::Retry::Immediate, .report = host::Report::None}, [&] {
          double held = 0;
          for (dao::Recordset rs = db.value().OpenRecordset("Select Quantity" + orphanLots, {item});
               !rs.EOF_(); rs.MoveNext())
            held += vb::valOfPrefixed(shared::textOf(rs["Quantity"].Value()));
          db.value().Execute("Delete *" + orphanLots, {item});
          if (held != 0)
            shared::WriteTransLog("DELETED PART", item, " ", " ", " ", " ",
                                  vb::Format(vb::Variant(held), "0.0##"), " ", " ",
                                  "Data cleanup: the item is not in the catalog.", 1, " ", " ", " ");
        });
    if (!removed && failure.empty()) failure = host::ctx().LastError;
  }
}

// Each statement on its own: one that fails is skipped.
void execute(std::optional<dao::Database>& db, const std::string& sql,
             const std::vector<vb::Variant>& values = {}) {
  host::ignoreErrors([&] { db.value().Execute(sql, values); });
}

}  // namespace

void CleanupDatabase() {
  frmAdmin& admin = ui::form<frmAdmin>();
  host::ignoreErrors([&] { admin.setMousePointer(ui::vbHourglass); });
  host::ignoreErrors([&] {
    ui::ProgressBar& bar = admin.progress("pb1");
    bar.setMin(0);
    bar.setMax(100);
    bar.setValue(0);
    bar.setVisible(true);
  });
  ui::DoEvents();

  const std::string data = host::ctx().DataPath;
  std::optional<dao::Database> db;
  // A file that cannot be opened, or lots kept because their log row failed, are reported at the
  // end instead of the completion message.
  std::string unopened;
  const auto openFile = [&](const char* name) {
    try {
      db = dao::OpenDatabase(data + "\\" + name, false, false, dao::connectString());
    } catch (...) {
      if (unopened.empty()) unopened = host::handledErrorText();
    }
  };
  openFile("gTalm.mdb");
  for (const OrphanStep& step : kOrphans) {
    if (!step.deleteSql)
      removeOrphanLots(db, step, unopened);
    else
      host::ignoreErrors([&] {
        dao::Recordset rs = db.value().OpenRecordset(step.query);
        for (; !rs.EOF_(); rs.MoveNext()) execute(db, step.deleteSql, {keyOf(rs, step.keyColumn)});
        rs.Close();
      });
    setProgress(admin, step.progress);
  }
  // Stock locations of a vanished warehouse: the row itself, by warehouse and location.
  host::ignoreErrors([&] {
    dao::Recordset rs = db.value().OpenRecordset(
        "SELECT stkLoc, Warehouse from StockLoc where Warehouse not in (Select Warehouse from gWH)");
    for (; !rs.EOF_(); rs.MoveNext())
      execute(db,
              "Delete * from StockLoc where Warehouse = ? and StkLoc = ? and Warehouse not in (Select "
              "Warehouse from gWH)",
              {shared::textOf(rs["Warehouse"].Value()), shared::textOf(rs["stkLoc"].Value())});
    rs.Close();
  });
  setProgress(admin, 80);
  for (const char* sql : kFormats) execute(db, sql);
  host::ignoreErrors([&] { db.value().Close(); });
  db.reset();
  setProgress(admin, 90);

  openFile("gXact.mdb");
  for (const char* sql : kLogRows) execute(db, sql);
  host::ignoreErrors([&] { db.value().Close(); });
  db.reset();

  host::ignoreErrors([&] { admin.progress("pb1").setValue(100); });
  host::ignoreErrors([&] { admin.setMousePointer(ui::vbDefault); });
  ui::DoEvents();
  host::ignoreErrors([&] { admin.progress("pb1").setVisible(false); });
  if (!unopened.empty()) {
    host::ctx().LastError = unopened;
    ui::MsgBox("Could not update database.\r\n(" + unopened + ")", ui::vbCritical, "Update Failed");
    return;
  }
  ui::MsgBox("Data cleanup complete.", ui::vbInformation, "Success");
}

}  // namespace admin
