/*
 * Checks one worksheet row against the item, employee and work order data and, when every check
 * passes, books it through the check-out engine. ImportTransactionRow runs its steps in a fixed
 * order and stops at the first that fails, so nothing is issued for a refused row. The steps share
 * local strings: the item read first feeds the stock lookups, and the values gathered go to issue
 * at the end. The work order and employee results travel separately, through stock::engine(),
 * which is written during the checks and keeps those values even when a later step refuses the
 * row.
 */
#include "bulk/xlimportrow.h"

#include <functional>
#include <vector>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/workorderrows.h"
#include "stock/checkout.h"
#include "stock/enginestate.h"
#include "stock/frmInvOut.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace bulk {

namespace {

// The values of the first column of a query on gTalm.mdb, trimmed and upper-cased; nullopt when
// the file or the query fails.
std::optional<std::vector<std::string>> itemQuery(const std::string& sql, const dao::Params& params) {
  std::vector<std::string> values;
  const bool read = host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    for (dao::Recordset rs = db.OpenRecordset(sql, params); !rs.EOF_(); rs.MoveNext())
      values.push_back(stock::keyOf(shared::textOf(rs[0].Value())));
  });
  // Values read before an error are dropped: a query failing after its first row must not pass for
  // an item with just one warehouse.
  if (!read) return std::nullopt;
  return values;
}

// A failed query and an empty result both answer false, so unreadable data refuses the row.
bool anyRow(const std::string& sql, const dao::Params& params) {
  const auto rows = itemQuery(sql, params);
  return rows && !rows->empty();
}

// A failed query gives the same marker as no rows, which resolve turns into a refusal.
std::string onlyValue(const std::string& sql, const std::string& item) {
  const auto rows = itemQuery(sql, {item});
  if (!rows || rows->empty()) return kNoStockMarker;
  return rows->size() == 1 ? rows->front() : kSeveralMarker;
}

// Step 6 or 7: the item's only value, or, when it has several, the row's column checked.
bool resolve(const std::string& only, const std::optional<std::string>& column,
             bool (*valid)(const std::string&, const std::string&), const std::string& item,
             std::string& value) {
  if (only == kNoStockMarker) return false;
  // With a single value the sheet's column is not looked at: if the only warehouse is MAIN, a row
  // saying EAST, or holding an error value, still gets MAIN. With several, "east" becomes "EAST"
  // and must pass `valid`.
  if (only != kSeveralMarker) {
    value = only;
    return true;
  }
  if (!column) return false;
  value = vb::UCase(*column);
  return valid(value, item);
}

void fillOne(ui::ComboBox& list, const std::string& value) {
  list.Clear();
  list.AddItem(value);
  list.setText(value);
}

// Step 8: the values into frmInvOut (loaded hidden on first touch) and the engine in mode 3.
bool issue(const std::string& item, const std::string& quantity, const std::string& workOrder,
           const std::string& warehouse, const std::string& stockLoc) {
  // Stays false if anything below throws, so a half-filled form never reaches the engine.
  bool filled = false;
  host::ignoreErrors([&] {
    stock::frmInvOut& w = ui::form<stock::frmInvOut>();
    w.text("Text2").setText(item);
    w.text("Text1").setText(quantity);
    w.text("txtWO").setText(workOrder);
    fillOne(w.combo("Combo1"), warehouse);
    fillOne(w.combo("Combo2"), stockLoc);
    // A value longer than its field would reach the engine cut short (another quantity or work
    // order): such a row is not issued.
    filled = w.text("Text2").Text() == item && w.text("Text1").Text() == quantity &&
             w.text("txtWO").Text() == workOrder && w.combo("Combo1").Text() == warehouse &&
             w.combo("Combo2").Text() == stockLoc;
  });
  // The engine runs only after the read-back matched; a result of 0 counts as booked.
  return filled && stock::ProcessCheckOut(3) == 0;
}

}  // namespace

bool ValidateItem(const std::string& item) {
  return anyRow("Select * from gItems where Item = ? and Active <> 'NO'", {item});
}

bool ValidateWorkOrder(std::string& workOrder) {
  if (vb::Trim(host::ctx().SorbeckDataPath).empty()) return false;
  // The caller's string is rewritten here, so pass a copy where the typed form is still needed.
  if (vb::Left(workOrder, 1) != "*") workOrder = shared::workOrderNumber(workOrder);
  switch (stock::frmInvOut::GetWorkOrderState(workOrder)) {
    case 1:  // open
      stock::engine().ImportWOState = 0;
      return true;
    case 2:  // closed
      stock::engine().ImportWOState = 1;
      return true;
    case 3:  // closed as skipped
      stock::engine().ImportWOState = 1;
      return false;
    default:
      return false;
  }
}

bool ValidateEmployee(const std::string& name) {
  std::string found;
  host::ignoreErrors([&] {
    dao::Database db =
        dao::OpenDatabase(host::ctx().UserDBPath + "\\g_udat.mdb", false, true, dao::connectString());
    dao::Recordset rs = db.OpenRecordset("Select EmpName from Emps where EmpName = ?", {name});
    if (!rs.EOF_()) found = stock::keyOf(shared::textOf(rs["EmpName"].Value()));
  });
  // Set outside the guarded block, so a failed lookup also replaces the name left by an earlier
  // row with "".
  stock::engine().ImportEmployee = found;
  return !found.empty();
}

bool InWarehouse(const std::string& item) {
  return anyRow("Select Distinct Warehouse from Inventory where Item = ?", {item});
}

std::string GetWarehouse(const std::string& item) {
  return onlyValue("Select Distinct Warehouse from Inventory where Item = ?", item);
}

bool ValidateWarehouse(const std::string& warehouse, const std::string& item) {
  return anyRow("Select Distinct Warehouse from Inventory where Item = ? and Warehouse = ?",
                {item, warehouse});
}

// Places are compared without their warehouse: A1 in two warehouses is one value, A1 and B2 give
// the several marker.
std::string GetStockLocation(const std::string& item) {
  return onlyValue("Select Distinct StockLoc from Inventory where Item = ?", item);
}

bool ValidateStockLocation(const std::string& stockLoc, const std::string& item) {
  return anyRow("Select Distinct StockLoc from Inventory where Item = ? and StockLoc = ?", {item, stockLoc});
}

bool ImportTransactionRow(const ImportRowCells& row) {
  // Columns count from 1 as on the sheet: cell(1) is column A, at index 0.
  const auto cell = [&](int column) { return row[static_cast<std::size_t>(column - 1)]; };
  std::string item, workOrder, quantity, warehouse, stockLoc;
  const std::function<bool()> steps[] = {
      [&] {
        const auto typed = cell(1);
        if (!typed) return false;
        item = vb::UCase(*typed);
        return ValidateItem(*typed);
      },
      [&] {
        const auto typed = cell(3);
        if (!typed) return false;
        if (typed->empty()) {
          // A blank work order is allowed: no lookup is made, and 255 is a state ValidateWorkOrder
          // does not set.
          stock::engine().ImportWOState = 255;
          return true;
        }
        workOrder = vb::UCase(*typed);  // the engine pads it itself
        // ValidateWorkOrder pads its argument in place; the copy keeps workOrder as typed,
        // upper-cased.
        std::string padded = *typed;
        return ValidateWorkOrder(padded);
      },
      [&] {
        const auto typed = cell(2);
        // A plain decimal number, read as the engine books it: "2 PCS" is no quantity.
        if (!typed) return false;
        const std::optional<double> number = stock::plainQuantity(*typed);
        // 0 and 0.5 are refused, 1 passes; the text, not the number, is handed on.
        if (!number || *number < 1) return false;
        quantity = vb::UCase(*typed);
        return true;
      },
      [&] {
        const auto typed = cell(4);
        if (!typed) return false;
        if (typed->empty()) {
          // A blank employee cell books under the current user, without a lookup in Emps.
          stock::engine().ImportEmployee = host::ctx().UserName;
          return true;
        }
        return ValidateEmployee(vb::UCase(*typed));
      },
      [&] { return InWarehouse(item); },
      [&] { return resolve(GetWarehouse(item), cell(5), ValidateWarehouse, item, warehouse); },
      [&] { return resolve(GetStockLocation(item), cell(6), ValidateStockLocation, item, stockLoc); },
  };
  for (const auto& step : steps)
    if (!step()) return false;
  return issue(item, quantity, workOrder, warehouse, stockLoc);
}

}  // namespace bulk
