// Upgrade steps V20 to V30: attachments, reservations and reports; cost centers; manufacturers and
// vendors moved out of the item table; stored quantities and costs in their formats; the cost
// columns of the transaction log.
#include <string>
#include <utility>
#include <vector>

#include "schema/fielddefs.h"
#include "schema/itemsteps.h"
#include "schema/sqltexts.h"
#include "schema/tables.h"
#include "schema/techniques.h"
#include "schema/upgrade.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace schema {

using detail::StepFiles;

namespace {

void setOption(dao::Database& ctrl, int n, int value) {
  ctrl.Execute("Update Controls set A" + std::to_string(n) + " = " + std::to_string(value));
}

// Every lot of an item takes the item's catalog cost as its lot cost. An item whose cost is empty
// keeps lots without cost (the column admits no empty text).
void copyItemCostsToLots(dao::Database& items) {
  std::vector<std::string> list;
  dao::Recordset rs = items.OpenRecordset("Select Distinct Item from Inventory");
  for (; !rs.EOF_(); rs.MoveNext()) list.push_back(vb::Trim(detail::textOf(rs["Item"])));
  rs.Close();
  for (const std::string& entry : list) {
    if (entry.empty()) continue;
    dao::Recordset cost = items.OpenRecordset("Select Cost from gItems where item = ?", {entry});
    if (cost.EOF_()) continue;
    std::string c = vb::Trim(detail::textOf(cost["Cost"]));
    cost.Close();
    detail::executeTolerated(items, "Update Inventory set Cost = ? where Item = ? and Cost Is Null",
                             {c, entry});
  }
}

}  // namespace

namespace detail {

void itemsV20(dao::Database& items) {
  retypeField(items, "gItems", "ImagePath", dao::DataType::Text, 255, "Update gItems set temp = ImagePath ");
  retypeField(items, "Inventory", "DateReceived", dao::DataType::Text, 30,
              "Update Inventory set temp = DateReceived");
  addField(items, "gItems", text("HazMatInd", 5, true));
  createTable(items, upgradeTable(table::Attach));
  createTable(items, upgradeTable(table::InvReserved));
  addField(items, "gItems", text("LastUpdated", 30, false));
  addField(items, "gItems", text("LastUpdatedBy", 30, false));
  // Items saved since an earlier run keep their own stamp. The stamp is written month first, as
  // every save writes it and every reader takes it, whatever the user's date order.
  items.Execute("Update gItems set LastUpdated = ? where LastUpdated Is Null",
                {vb::Format(vb::Variant(vb::Now()), "MM/DD/YYYY HH:MM:SS AM/PM")});
  items.Execute("Update gItems set LastUpdatedBy = 'SYSTEM' where LastUpdatedBy Is Null");

  addField(items, "Inventory", text("Cost", 50, false));
  copyItemCostsToLots(items);
  // A new Reports table starts empty; the rows of one that is already there are kept, and a
  // default report whose title is there is not added twice.
  createTable(items, upgradeTable(table::Reports));
  replaceQuery(items, query::LowItemsB, sql::LowItemsB_V20);
  for (const sql::ReportRow& r : sql::V20Reports) reportRow(items, r.RepTitle, r.RepSQL, r.MinAccess);

  // Files installed before the look-up indexes existed get them here.
  for (const char* t :
       {table::gItems, table::Inventory, table::gWH, table::StockLoc, table::gSubs, table::gAssoc})
    ensureIndexes(items, currentTable(t));
}

void itemsV25(dao::Database& items) {
  replaceQuery(items, query::DTYPE5, sql::DTYPE5);
  replaceQuery(items, query::DTYPE6, sql::DTYPE6);
  retypeField(items, "gItems", "CostCenter", dao::DataType::Text, 40, "Update gItems set temp = CostCenter ");
  retypeField(items, "gWH", "CostCenter", dao::DataType::Text, 40, "Update gwh set temp = CostCenter ");
}

}  // namespace detail

void UpgradeToV20() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV20(f.items());
    detail::markerRow(f.settings(), "V20");

    dao::Database& ctrl = f.settings();
    for (auto [variable, value] : std::vector<std::pair<const char*, const char*>>{{"OUTFONT", "8"},
                                                                                   {"OUTCELLWIDTH", "2500"},
                                                                                   {"OUTBG", "16777215"},
                                                                                   {"OUTBG2", "16711680"},
                                                                                   {"OUTFG", "8388608"},
                                                                                   {"OUTFG2", "16777215"},
                                                                                   {"REPBG", "16777215"}})
      detail::settingRow(ctrl, variable, value);

    detail::addField(f.log(), "Trans", text("Notes", 255, true));

    for (int n = 21; n <= 38; ++n) detail::optionColumn(ctrl, n);

    detail::ensureIndexes(ctrl, currentTable(table::eKeys));
    detail::ensureIndexes(f.log(), currentTable(table::Trans));
  });
}

void UpgradeToV25() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV25(f.items());
    detail::settingRow(f.settings(), "PRINTBGCOL", "#EBEBEB");
    detail::markerRow(f.settings(), "V25");
  });
}

namespace {

// The item's single manufacturer moves into MfgVend. The old columns are dropped only when every
// row moved, so no manufacturer is lost to a row the engine refuses.
void moveManufacturers(dao::Database& items) {
  static const char* const oldColumns[] = {"OrgMfg", "MfgPart", "Model", "LeadTime"};
  for (const char* c : oldColumns)
    if (!detail::hasField(items, "gItems", c)) return;  // moved by an earlier run

  std::vector<std::vector<std::string>> rows;
  dao::Recordset rs = items.OpenRecordset(
      "Select Item, OrgMfg, MfgPart, Model, Cost, LeadTime from gItems where OrgMfg <> ''");
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::vector<std::string> row;
    for (int i = 0; i < 6; ++i) row.push_back(detail::textOf(rs[i]));
    rows.push_back(std::move(row));
  }
  rs.Close();

  bool allMoved = true;
  for (const auto& r : rows) {
    dao::Recordset there = items.OpenRecordset(
        "Select Mitem from MfgVend where Mitem = ? and CompName = ? and Type = '1'", {r[0], r[1]});
    bool present = !there.EOF_();
    there.Close();
    if (present) continue;
    allMoved &= detail::executeTolerated(
        items,
        "Insert into MfgVend (Mitem, Type, CompName, OrgPartNo, Model, CPU, LeadTime, Active) "
        "values (?,'1',?,?,?,?,?,'1')",
        {r[0], r[1], r[2], r[3], r[4], r[5]});
  }
  if (!allMoved) return;
  for (const char* c : oldColumns) items.DeleteField("gItems", c);
}

}  // namespace

namespace detail {

void itemsV26(dao::Database& items) {
  createTable(items, upgradeTable(table::MfgVend));
  moveManufacturers(items);
}

void itemsV27(dao::Database& items) {
  // Each statement changes all its rows or none; one that fails leaves its column as it was.
  for (const char* statement :
       {"Update Inventory set Quantity = format(Quantity, '0.0##')",
        "Update Inventory set ReOrderQty = format(ReOrderQty, '0.0##')",
        "Update Inventory set MaxQty = format(MaxQty, '0.0##')",
        "Update Inventory set Cost = format(Cost, '0.00#')", "Update gItems set Cost = format(Cost, '0.00#')",
        "Update InvReserved set Quantity = format(Quantity, '0.0##')",
        "Update MfgVend set CPU = format(CPU, '0.00#')"})
    executeTolerated(items, statement);
}

}  // namespace detail

void UpgradeToV26() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV26(f.items());

    dao::Database& ctrl = f.settings();
    detail::markerRow(ctrl, "V26");
    detail::settingRow(ctrl, "fltWH", "");
    detail::settingRow(ctrl, "fltSL", "");
    detail::settingRow(ctrl, "fltIT", "");
    detail::addField(ctrl, "Controls", optionColumnDef(39));  // an installed Controls has it
    detail::optionColumn(ctrl, 40);
    detail::optionColumn(ctrl, 41);
    setOption(ctrl, 39, 1);
    setOption(ctrl, 40, 1);
    setOption(ctrl, 41, 1);
  });
}

void UpgradeToV27() {
  detail::runStep([](StepFiles& f) {
    dao::Database& ctrl = f.settings();
    for (int n = 42; n <= 46; ++n) detail::optionColumn(ctrl, n);
    for (int n = 42; n <= 46; ++n) setOption(ctrl, n, n == 43 ? 1 : 0);
    detail::markerRow(ctrl, "V27");
    detail::itemsV27(f.items());
  });
}

void UpgradeToV29() {
  detail::runStep([](StepFiles& f) {
    detail::addField(f.log(), "Trans", text("xCost", 255, false));
    detail::markerRow(f.settings(), "V29");
  });
}

void UpgradeToV30() {
  detail::runStep([](StepFiles& f) {
    dao::Database& log = f.log();
    // Existing rows get a single blank, as V40 does for its column: the column admits no empty text.
    if (detail::addField(log, "Trans", text("xCostCenter", 255, false)))
      log.Execute("Update Trans set xCostCenter = ' '");
    dao::Database& ctrl = f.settings();
    detail::optionColumn(ctrl, 47);
    setOption(ctrl, 47, 0);
    detail::optionColumn(ctrl, 48);
    setOption(ctrl, 48, 0);
    detail::markerRow(ctrl, "V30");
  });
  if (auto& clear = upgradeHooks().clearCostCenterCheckOut) clear();
}

}  // namespace schema
