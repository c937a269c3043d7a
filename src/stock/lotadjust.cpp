/*
 * Writes a manual change or the deletion of one inventory lot together with its transaction log
 * rows. loadedLot captures the row when the window reads it; adjustLot and deleteLot later get
 * that row back, compare it with the stored one and go on only if they match. The helper they
 * share turns the outcome of the attempt into Done, ChangedMeanwhile or Failed.
 */
#include "stock/lotadjust.h"

#include <functional>

#include "host/retry.h"
#include "shared/datafiles.h"
#include "shared/translog.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr const char* kLotRow = "Select * from Inventory where InvID = ? and Item = ?";

std::string trimmedText(const dao::Recordset& rs, const char* column) {
  return vb::Trim(shared::textOf(rs[column].Value()));
}

// Runs `step` as one attempt; `step` answers false when the lot changed since it was loaded.
LotChange change(const host::DataRoutine& routine, const std::function<bool()>& step) {
  // Each attempt assigns this anew, so the answer of a retry replaces that of the attempt before.
  bool changed = false;
  if (!host::runDataRoutine(routine, [&] { changed = !step(); })) return LotChange::Failed;
  return changed ? LotChange::ChangedMeanwhile : LotChange::Done;
}

}  // namespace

shared::LoadedRows loadedLot(const dao::Recordset& lots, const std::string& item) {
  // The order of the two keys matters: adjustLot takes the lot number from position 0 and the item
  // from position 1.
  return shared::LoadedRows::ofRecord(lots, kLotRow, {lots["InvID"].Value(), item});
}

LotChange adjustLot(const shared::LoadedRows& loaded, const LotEdit& edit) {
  return change({"VM121", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = shared::openItemDatabase();
    if (!loaded.isRead() || !loaded.stillStored(db)) return false;
    const vb::Variant& invId = loaded.params().at(0);
    const std::string item = shared::textOf(loaded.params().at(1));
    // Pairs each value with its column and the form it is stored in, which differs from the logged
    // one for the received date. If only the quantity goes from "5.0" to "7.0", one update and one
    // log row result.
    const struct {
      const EditedValue& value;
      const char* column;
      std::string stored;
      const char* note;
    } columns[] = {
        {edit.quantity, "Quantity", edit.quantity.after, "Changed quantity."},
        {edit.cost, "Cost", edit.cost.after, "Changed cost."},
        {edit.received, "DateReceived", edit.storedReceived, "Changed receive date."},
    };
    for (const auto& c : columns)
      if (c.value.changed())
        db.Execute(std::string("Update Inventory set ") + c.column + " = ? where InvID = ?",
                   {c.stored, invId});
    db.Close();
    for (const auto& c : columns)
      if (c.value.changed())
        shared::WriteTransLog("ADJUSTMENT", item, " ", " ", edit.warehouse, edit.stockLoc, " ",
                              c.value.before, c.value.after, "Made manual adjustment.", 1, " ", " ", c.note);
    return true;
  });
}

LotChange deleteLot(const shared::LoadedRows& loaded, const std::string& item) {
  return change({"VM123", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = shared::openItemDatabase();
    if (!loaded.isRead() || !loaded.stillStored(db)) return false;
    // Read before the delete, because the log row takes the warehouse, location and quantity from
    // the lot itself.
    dao::Recordset rs = db.OpenRecordset(kLotRow, loaded.params());
    const std::string number = shared::textOf(rs["InvID"].Value());
    shared::WriteTransLog("ADJUSTMENT", item, trimmedText(rs, "Warehouse"), trimmedText(rs, "StockLoc"), " ",
                          " ", vb::Format(vb::Variant(trimmedText(rs, "Quantity")), "0.0##"), "", "",
                          "Deleted transaction #" + number + ".", 1, " ", " ", " ");
    rs.Close();
    db.Execute("Delete * from Inventory where InvID = ? and Item = ?", loaded.params());
    return true;
  });
}

}  // namespace stock
