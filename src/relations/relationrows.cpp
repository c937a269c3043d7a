/*
 * Reads a part's parent relations and changes the quantity of one of them. A window takes a
 * snapshot with readRelationRows and hands it back to writeRelationQty, which compares it with the
 * table before it updates.
 */
#include "relations/relationrows.h"

#include "shared/datafiles.h"
#include "vb/strings.h"

namespace relations {

std::vector<ParentRow> readParentRows(dao::Database& db, const std::string& child) {
  std::vector<ParentRow> rows;
  dao::Recordset rs = db.OpenRecordset("Select * from Relations where Child = ?", {child});
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({vb::UCase(vb::Trim(shared::textOf(rs["Parent"].Value()))),
                    vb::Trim(shared::textOf(rs["Qty"].Value()))});
  return rows;
}

shared::LoadedRows readRelationRows(dao::Database& db, const std::string& parent, const std::string& child) {
  return shared::LoadedRows::read(
      db, "Select Parent, Child, Qty from Relations where Parent = ? and Child = ?", {parent, child});
}

bool writeRelationQty(dao::Database& db, const shared::LoadedRows& loaded, const std::string& parent,
                      const std::string& child, const std::string& qty) {
  // An empty snapshot is refused first, without asking the database.
  if (loaded.none() || !loaded.stillStored(db)) return false;
  // If the table holds several rows for the pair, they all get the same quantity.
  db.Execute("Update Relations set Qty = ? where Parent = ? and Child = ?", {qty, parent, child});
  return true;
}

}  // namespace relations
