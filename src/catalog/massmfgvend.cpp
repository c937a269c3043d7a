/*
 * Applies one manufacturer/vendor change to a list of items: adding a row, deleting rows, or
 * refreshing standard costs from the average that GetAverageUnitCost gives. The three operations
 * share one shape: open the item database, confirm the whole list, then treat the items one at a
 * time. Because the check of the full list comes before the first write, a single absent item ends
 * the call with nothing written. Database errors are not caught here but pass to the caller.
 */
#include "catalog/massmfgvend.h"

#include <optional>

#include "catalog/catalogcommon.h"
#include "catalog/lookupvalues.h"
#include "catalog/mfgvendcost.h"
#include "dao/dao.h"
#include "shared/datafiles.h"

namespace catalog {

namespace {

// Every item still stored under the number the window listed.
bool allStillStored(dao::Database& db, const std::vector<std::string>& items) {
  // An empty list passes, so the operations then write nothing and still return true.
  for (const std::string& item : items)
    if (!itemStored(db, item)) return false;
  return true;
}

bool hasRow(dao::Database& db, const std::string& item, const std::string& company, const std::string& type) {
  dao::Recordset rs = db.OpenRecordset("Select * from MfgVend where MItem = ? and CompName = ? and Type = ?",
                                       {item, company, type});
  return !rs.EOF_();
}

void deleteRows(dao::Database& db, const std::string& item, const std::string& company,
                const std::string& type) {
  db.Execute("Delete * from MfgVend where MItem = ? and CompName = ? and Type = ?", {item, company, type});
}

}  // namespace

bool addMassRow(const std::vector<std::string>& items, const MassRow& row, bool overwrite) {
  dao::Database db = shared::openItemDatabase();
  if (!allStillStored(db, items)) return false;
  for (const std::string& item : items) {
    // Only item, company and type decide whether a row exists; another part number or cost does
    // not make it a different row. With three matching rows and overwrite set, deleteRows removes
    // all three and the insert leaves one.
    if (hasRow(db, item, row.company, row.type)) {
      if (!overwrite) continue;
      deleteRows(db, item, row.company, row.type);
    }
    db.Execute(
        "Insert into MfgVend (MItem, Type, CompName, OrgPartNo, Model, CPU, LeadTime, Active) values "
        "(?, ?, ?, ?, ?, ?, ?, ?)",
        {item, row.type, row.company, row.partNo, row.model, row.cost, row.leadTime, row.active});
  }
  db.Close();
  return true;
}

bool deleteMassRows(const std::vector<std::string>& items, const std::string& company,
                    const std::string& type) {
  dao::Database db = shared::openItemDatabase();
  if (!allStillStored(db, items)) return false;
  for (const std::string& item : items)
    if (hasRow(db, item, company, type)) deleteRows(db, item, company, type);
  db.Close();
  return true;
}

bool recalculateMassCosts(const std::vector<std::string>& items) {
  dao::Database db = shared::openItemDatabase();
  if (!allStillStored(db, items)) return false;
  for (const std::string& item : items)
    if (const std::optional<std::string> cost = GetAverageUnitCost(item))
      db.Execute("Update gItems set Cost = ? where Item = ?", {*cost, item});
  db.Close();
  return true;
}

}  // namespace catalog
