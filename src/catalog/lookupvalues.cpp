#include "catalog/lookupvalues.h"

#include <functional>

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

namespace {

std::string key(const std::string& item) {
  return vb::UCase(vb::Trim(item));
}

bool blank(const std::string& text) {
  return vb::Trim(text).empty();
}

// The first row's column of a one-row query on gTalm.mdb, trimmed; `missing` for no row or a failure.
std::string firstValue(const std::string& sql, const std::string& param, const std::string& column,
                       const std::string& missing = "") {
  std::string result = missing;
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(sql, {param});
    if (!rs.EOF_()) result = vb::Trim(textOf(rs[column].Value()));
  });
  return result;
}

// The warehouse text chosen in the check-in window, "" when that window is not there.
std::string checkInWarehouse() {
  std::string text;
  host::ignoreErrors([&] {
    if (ui::Form* f = lookupWindow("frmInvIn"); f && f->isLoaded())
      text = vb::Trim(f->combo("Combo1").Text());
  });
  return text;
}

}  // namespace

void CountItems() {
  std::int32_t count = 0;
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select count(Item) as CNT from gItems");
    if (!rs.EOF_()) count = vb::CLng(vb::Variant(vb::valOfPrefixed(textOf(rs["CNT"].Value()))));
  });
  lookupState().ItemCount = count;
}

std::string GetItemDescription(const std::string& item) {
  return firstValue("Select Desc from gItems where Item = ?", key(item), "Desc");
}

std::string GetItemConsigned(const std::string& item) {
  return firstValue("Select Consigned from gItems where Item = ?", key(item), "Consigned");
}

std::string GetItemActive(const std::string& item) {
  return firstValue("Select Active from gItems where Item = ?", key(item), "Active");
}

std::string GetItemCostCenter(const std::string& item) {
  if (blank(item)) return "";
  return firstValue("Select CostCenter from gItems where Item = ?", item, "CostCenter");
}

std::string GetItemType(const std::string& item) {
  if (blank(item)) return "";
  return firstValue("Select ItemType from gItems where Item = ?", item, "ItemType");
}

std::int16_t GetItemUsageState(dao::Database& sharedDB, const std::string& item) {
  std::int16_t state = 0;
  host::ignoreErrors([&] {
    dao::Recordset rs = sharedDB.OpenRecordset("Select Active from gItems where Item = ?", {item});
    if (rs.EOF_()) return;
    const std::string active = vb::UCase(vb::Trim(textOf(rs["Active"].Value())));
    if (active == "CON")
      state = 2;
    else if (active == "NO")
      state = 1;
  });
  return state;
}

std::string GetReceiptCostCenter(const std::string& item) {
  if (blank(item)) return "";
  bool useWarehouse = false;
  std::string result;
  const bool read = host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select UseWHCC, CostCenter from gItems where Item = ?", {item});
    if (rs.EOF_()) return;
    if (vb::UCase(vb::Trim(textOf(rs["UseWHCC"].Value()))) == "NO")
      result = vb::Trim(textOf(rs["CostCenter"].Value()));
    else
      useWarehouse = true;
  });
  if (!read || !useWarehouse) return result;
  const std::string warehouse = checkInWarehouse();
  if (warehouse.empty()) return "";
  return vb::UCase(firstValue("Select CostCenter from gWH where Warehouse = ?", warehouse, "CostCenter"));
}

std::string GetEffectiveCostCenter(const std::string& item, const std::string& warehouse) {
  std::string result = " ";
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    dao::Recordset rs =
        db.OpenRecordset("Select UseWHCC, CostCenter from gItems where item = ?", {key(item)});
    if (rs.EOF_()) return;
    if (vb::UCase(vb::Trim(textOf(rs["UseWHCC"].Value()))) == "NO") {
      result = key(textOf(rs["CostCenter"].Value()));
      return;
    }
    rs.Close();
    rs = db.OpenRecordset("Select CostCenter from gWH where warehouse = ?", {key(warehouse)});
    if (rs.EOF_()) return;
    const std::string costCenter = key(textOf(rs["CostCenter"].Value()));
    if (!costCenter.empty()) result = costCenter;
  });
  return result;
}

std::string GetCapacityUtilization(const std::string& item) {
  if (blank(item)) return "";
  std::string result = "0%";
  host::ignoreErrors([&] {
    dao::Database db = openItemDatabase();
    std::string total = "0";
    {
      dao::Recordset rs =
          db.OpenRecordset("Select sum(Quantity) as TOT from Inventory where Item = ?", {item});
      if (!rs.EOF_()) total = vb::Trim(textOf(rs["TOT"].Value()));
    }
    double capacity = 0;
    host::ignoreErrors([&] {
      dao::Recordset rs = db.OpenRecordset(
          "Select Distinct Item, Warehouse, StockLoc, maxQty From Inventory where Item = ?", {item});
      for (; !rs.EOF_(); rs.MoveNext()) {
        if (const auto max = vb::parseNumber(textOf(rs["MaxQty"].Value()))) capacity += *max;
      }
    });
    if (capacity == 0) return;
    result = vb::Format(vb::Variant(vb::Val(total) / capacity), "0.0%");
  });
  return result;
}

}  // namespace catalog
