// The check-out window's lists of cost centers and equipment, read from the equipment add-in's
// gEInfo.mdb, and the work-order lookup in the maintenance add-in's databases.
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/lookupequipment.h"
#include "stock/enginestate.h"
#include "stock/frmInvOut.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace stock {

namespace {

// The first row of the work order in `table` of the maintenance add-in's `file`; nullopt when
// there is none or the file cannot be read.
std::optional<vb::Variant> workOrderRow(const char* file, const char* table, const char* column,
                                        const std::string& number) {
  std::optional<vb::Variant> found;
  host::ignoreErrors([&] {
    dao::Database db = shared::openDataFile(host::ctx().SorbeckDataPath, file);
    dao::Recordset rs =
        db.OpenRecordset(std::string("Select * from ") + table + " where WONum = ?", {number});
    // With a null column, a row that exists still gives an optional holding an empty Variant.
    // Callers test the optional for existence and look at its content only when they named a
    // column.
    if (!rs.EOF_()) found = column ? rs[column].Value() : vb::Variant();
  });
  return found;
}

}  // namespace

std::uint8_t frmInvOut::GetWorkOrderState(const std::string& number) {
  if (vb::Trim(host::ctx().SorbeckDataPath).empty()) return 0;
  // Open orders are looked up first, so a number found in both files counts as open.
  if (workOrderRow("gTasks.mdb", "OpenWO", nullptr, number)) return 1;
  const auto closed = workOrderRow("gWOC.mdb", "WOC", "CloseType", number);
  if (!closed) return 0;
  // A closed order with CloseType 0 gives 2, for example, and one with CloseType 1 gives 3.
  return numberOf(*closed) == 0 ? 2 : 3;
}

void frmInvOut::LoadCheckOutCostCenters() {
  ui::ComboBox& list = combo("Combo3");
  const bool loaded =
      host::runDataRoutine({"VM249", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
        // Clearing inside the routine makes a run start from an empty list, so repeating it could
        // not double the entries.
        list.Clear();
        if (!shared::equipmentAddInPresent()) {
          list.AddItem("NONE");
          list.setText("NONE");
          return;
        }
        list.AddItem(" ");
        dao::Database db = shared::openEquipmentFile();
        dao::Recordset rs = db.OpenRecordset("Select * from CostCenters");
        // A row that cannot be read is skipped alone: MoveNext stands outside the ignored step, so
        // the loop still advances.
        for (; !rs.EOF_(); rs.MoveNext())
          host::ignoreErrors([&] { list.AddItem(keyOf(shared::textOf(rs["Account"].Value()))); });
      });
  // A failure part way can leave some accounts behind; they are dropped so that the user is not
  // offered a partial list.
  if (!loaded) {
    list.Clear();
    list.AddItem(" ");
  }
}

void frmInvOut::LoadCheckOutEquipment() {
  ui::ComboBox& list = combo("Combo4");
  list.Clear();
  // The blank entry goes in before the add-in test, so without the add-in it is the sole choice
  // here.
  list.AddItem(" ");
  if (!shared::equipmentAddInPresent()) return;
  const bool loaded =
      host::runDataRoutine({"VM253", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        while (list.ListCount() > 1) list.RemoveItem(list.ListCount() - 1);
        dao::Database db = shared::openEquipmentFile();
        dao::Recordset rs = db.OpenRecordset("Select * from Equip where trim(e_DateRetired)=''");
        for (; !rs.EOF_(); rs.MoveNext())
          host::ignoreErrors([&] {
            // An entry is the ID, a colon, a blank and the description, as in "P7: Pump". The
            // preselection below builds the same form, and the two must stay alike.
            list.AddItem(keyOf(shared::textOf(rs["e_ID"].Value())) + ": " +
                         keyOf(shared::textOf(rs["e_Desc"].Value())));
          });
      });
  if (!loaded) {
    while (list.ListCount() > 1) list.RemoveItem(list.ListCount() - 1);
    return;
  }
  // An error while preselecting is dropped and the loaded list stays usable.
  host::ignoreErrors([&] {
    shared::OpenEquipmentDatabase();
    const std::string equipment = host::ctx().CheckOutEquipment;
    if (!vb::Trim(equipment).empty())
      list.setText(equipment + ": " + shared::GetEquipmentDescription(equipment));
    shared::CloseEquipmentDatabase();
  });
}

}  // namespace stock
