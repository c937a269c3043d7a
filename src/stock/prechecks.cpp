/*
 * Decides whether a stock movement of an item may start and prepares the warehouse choice for it.
 * One function tests the item's catalog row, the other fills the warehouse list of the details
 * window; each tells the user why it refuses and answers 1, or 0 to go on. Mode gives the
 * direction in both: 0 is check-in, and another value counts as check-out.
 */
#include "stock/prechecks.h"

#include <vector>

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "stock/enginestate.h"
#include "stock/frmInvIn.h"
#include "stock/frmInvOut.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr const char* CrLf = "\r\n";

ui::ComboBox& warehouseList(std::int16_t mode) {
  if (mode == 0) return ui::form<frmInvIn>().combo("Combo1");
  return ui::form<frmInvOut>().combo("Combo1");
}

}  // namespace

std::int16_t CheckItemUsageState(const std::string& item, std::int16_t mode) {
  bool found = false;
  std::string active;
  const bool read =
      host::runDataRoutine({"VM157", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
        dao::Database db = shared::openItemDatabase();
        dao::Recordset rs = db.OpenRecordset("Select Active from gItems where [Item] = ?", {item});
        // Keeps a missing row apart from a blank Active value: the first is refused, the second
        // passes.
        found = !rs.EOF_();
        if (found) active = keyOf(shared::textOf(rs["Active"].Value()));
      });
  if (!read) return 1;  // the failure was reported; the movement cannot go on unchecked
  const std::string direction = mode == 0 ? "add this item to" : "remove this item to";
  if (!found) {
    ui::MsgBox("This item does not exist!", ui::vbCritical, "Missing Item");
    return 1;
  }
  if (active == "NO") {
    ui::MsgBox(std::string("This item's usage state is set to INACTIVE. ") + CrLf + "You cannot " +
                   direction + " inventory when it is in this state.",
               ui::vbCritical, "Inactive Item");
    return 1;
  }
  // Consumption-only stock may still be taken out, so check-out passes. A state other than NO and
  // CON passes both ways.
  if (mode == 0 && active == "CON") {
    ui::MsgBox(std::string("This item's usage state is set to CONSUMPTION ONLY.") + CrLf +
                   "You cannot add this item to inventory when it is in this state.",
               ui::vbCritical, "Consume Only");
    return 1;
  }
  return 0;
}

std::int16_t LoadItemWarehouses(const std::string& item, std::int16_t mode) {
  ui::ComboBox& list = warehouseList(mode);
  // Emptied before the read, so no warehouses of an earlier item remain after a failure.
  list.Clear();
  std::vector<std::string> warehouses;
  const bool read =
      host::runDataRoutine({"VM158", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
        // A repeated attempt starts over instead of adding to a half-read list.
        warehouses.clear();
        dao::Database db = shared::openItemDatabase();
        dao::Recordset rs =
            db.OpenRecordset("Select Distinct Warehouse from Inventory where [Item] = ?", {item});
        for (; !rs.EOF_(); rs.MoveNext())
          warehouses.push_back(keyOf(shared::textOf(rs["Warehouse"].Value())));
      });
  if (!read) return 1;  // reported; a window without its warehouses would be no use
  if (warehouses.empty()) {
    ui::MsgBox(std::string("This item cannot be ") + (mode == 0 ? "checked-in" : "checked-out") +
                   " because a warehouse has not been designated to carry this item.",
               ui::vbCritical, "Undefined Warehouse");
    return 1;
  }
  for (const std::string& w : warehouses) list.AddItem(w);
  // A single warehouse leaves nothing to choose; with two or more none is preselected, so the user
  // has to pick.
  if (list.ListCount() == 1) list.setListIndex(0);
  return 0;
}

}  // namespace stock
