// Upgrade steps V35 to V70: inventory value by cost center, parent/child relations, alerts,
// reorder-request bypass, sub-types, the capacity, e-mail and window-size settings, attachment
// icons and the on-hand columns of the transaction log.
#include <string>
#include <utility>
#include <vector>

#include "schema/fielddefs.h"
#include "schema/itemsteps.h"
#include "schema/sqltexts.h"
#include "schema/tables.h"
#include "schema/techniques.h"
#include "schema/upgrade.h"

namespace schema {

using detail::StepFiles;

namespace {

// Option column An with its statement giving the existing row its value.
void optionColumnSetTo(dao::Database& ctrl, int n, int value) {
  // The column must exist before the statement names it. The value is set on every run, even where
  // the column was already there.
  detail::optionColumn(ctrl, n);
  ctrl.Execute("Update Controls set A" + std::to_string(n) + " = " + std::to_string(value));
}

// Inside namespace detail this overload is hidden by detail::reportRow, so the steps there must
// call it as schema::reportRow.
void reportRow(dao::Database& items, const sql::ReportRow& r) {
  detail::reportRow(items, r.RepTitle, r.RepSQL, r.MinAccess);
}

void settingRows(dao::Database& ctrl, const std::vector<std::pair<const char*, const char*>>& rows) {
  for (auto [variable, value] : rows) detail::settingRow(ctrl, variable, value);
}

// Each item's parent becomes a Relations row (parent, the item as child, quantity "1.0").
void moveParents(dao::Database& items) {
  if (!detail::hasField(items, "gItems", "Parent")) return;  // moved by an earlier run
  // The pairs are collected first, so that the read of gItems is closed before rows are inserted
  // and the column is dropped.
  std::vector<std::pair<std::string, std::string>> pairs;
  // A Null Parent fails this comparison just as an empty one does, so items without a parent yield
  // no pair.
  dao::Recordset rs = items.OpenRecordset("Select Item, Parent from gItems where Parent<>''");
  for (; !rs.EOF_(); rs.MoveNext())
    pairs.emplace_back(detail::textOf(rs["Parent"]), detail::textOf(rs["Item"]));
  rs.Close();
  for (const auto& [parent, child] : pairs) {
    // A relation that is already there, from an interrupted run or a repeated pair, is not
    // inserted twice and keeps its own quantity.
    dao::Recordset there =
        items.OpenRecordset("Select Parent from Relations where Parent = ? and Child = ?", {parent, child});
    bool present = !there.EOF_();
    there.Close();
    if (!present)
      items.Execute("Insert into Relations (Parent, Child, Qty) values (?, ?, '1.0')", {parent, child});
  }
  // Dropped last, because until the loop ends the column is the source of the parents; its absence
  // makes a later run return at the top.
  items.DeleteField("gItems", "Parent");
}

}  // namespace

namespace detail {

void itemsV35(dao::Database& items) {
  // The new text takes the cost center from the item where UseWHCC is 'NO' and from the warehouse
  // where it is 'YES'. A center found in both halves gives two rows, which DTYPE5 adds up, since
  // it selects from this query by name.
  replaceQuery(items, query::fTYPE5, sql::fTYPE5);
  replaceQuery(items, query::fTYPE6, sql::fTYPE6);
  schema::reportRow(items, sql::V35CheckOutReport);
  schema::reportRow(items, sql::V35CheckInReport);
}

void itemsV40(dao::Database& items) {
  createTable(items, upgradeTable(table::Relations));
  // Needs the Relations table made just above, which it both reads and fills.
  moveParents(items);
  createTable(items, upgradeTable(table::Alerts));
  replaceQuery(items, query::LowItemsB, sql::LowItemsB_V40);
}

void itemsV42(dao::Database& items) {
  // The column comes before the query that filters on it. Existing items need '0', because
  // LowItemsB_V42 lists only those and would drop a Null. They get it only when the column is new,
  // so a rerun keeps the marks set since.
  if (addField(items, "gItems", text("ROReq", 255, false))) items.Execute("Update gItems set ROReq = '0'");
  replaceQuery(items, query::LowItemsB, sql::LowItemsB_V42);
}

void itemsV50(dao::Database& items) {
  // This column admits empty text, so existing items can take '' instead of the single blank that
  // xCustNotes needs.
  if (addField(items, "gItems", text("SubType", 255, true))) items.Execute("Update gItems set SubType = ''");
  createTable(items, upgradeTable(table::SubType));
  schema::reportRow(items, sql::V50Report);
}

void itemsV60(dao::Database& items) {
  createTable(items, upgradeTable(table::NotifyRules));
}

void itemsV66(dao::Database& items) {
  // Both lengths are tested because the last three letters of "plan.docx" are "ocx", which would
  // miss 'DOC'. The engine compares text without regard to case, so lower-case endings match too.
  // Paths with other endings keep their AttachPic, and no path fits two of the three statements,
  // so their order is free.
  items.Execute(
      "Update Attach set AttachPic = 8 where right(attachpath,3) = 'DOC' or right(attachpath,4) = 'DOCX'");
  items.Execute(
      "Update Attach set AttachPic = 7 where right(attachpath,3) = 'XLS' or right(attachpath,4) = 'XLSX'");
  items.Execute("Update Attach set AttachPic = 6 where right(attachpath,3) = 'PDF'");
}

void itemsV70(dao::Database& items) {
  schema::reportRow(items, sql::V70Report);
}

}  // namespace detail

void UpgradeToV35() {
  detail::runStep([](StepFiles& f) {
    // This part needs only the item file; the option columns and the marker belong to the settings
    // file.
    detail::itemsV35(f.items());
    dao::Database& ctrl = f.settings();
    // Adds A49, A50 and A51, each set to 0.
    for (int n = 49; n <= 51; ++n) optionColumnSetTo(ctrl, n, 0);
    detail::markerRow(ctrl, "V35");
  });
}

void UpgradeToV40() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV40(f.items());

    dao::Database& log = f.log();
    // The column admits no empty text, so existing rows get a single blank, and only when the
    // column is new: a rerun must not wipe notes logged since.
    if (detail::addField(log, "Trans", text("xCustNotes", 255, false)))
      log.Execute("Update Trans set xCustNotes = ' '");

    dao::Database& ctrl = f.settings();
    optionColumnSetTo(ctrl, 52, 0);
    detail::settingRow(ctrl, "USECONSTRAINTS", "0");
    detail::markerRow(ctrl, "V40");
  });
}

void UpgradeToV42() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV42(f.items());
    detail::markerRow(f.settings(), "V42");
  });
}

void UpgradeToV50() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV50(f.items());
    dao::Database& ctrl = f.settings();
    optionColumnSetTo(ctrl, 53, 0);
    optionColumnSetTo(ctrl, 54, 0);
    detail::markerRow(ctrl, "V50");
  });
}

void UpgradeToV53() {
  detail::runStep([](StepFiles& f) {
    dao::Database& ctrl = f.settings();
    // The values are stored as text, the &H ones in VB's hexadecimal notation, so a reader has to
    // convert them.
    settingRows(ctrl, {{"CAPLOW", "25"},
                       {"CAPHIGH", "100"},
                       {"CAPBGOK", "&HC000&"},
                       {"CAPBGLOW", "&HFFFF&"},
                       {"CAPBGHIGH", "&HFF&"}});
    detail::markerRow(ctrl, "V53");
  });
}

void UpgradeToV60() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV60(f.items());
    dao::Database& ctrl = f.settings();
    settingRows(ctrl, {{"DISABLML", "0"},
                       {"DISABLEMLSUPP", "0"},
                       {"DISABLEMLACCT", "0"},
                       {"DISABLEMLFREE", "0"},
                       {"ALLOWREGML", "1"},
                       {"ALLOWROML", "1"},
                       {"MLDEFACCOUNT", "0"},
                       {"MLDEFFREE", "0"},
                       {"MLDEFHTML", "0"},
                       {"MLDEFATTACH", "0"},
                       {"_WSIZ", "13875"},
                       {"_HSIZ", "9360"}});
    detail::markerRow(ctrl, "V60");
  });
}

void UpgradeToV65() {
  detail::runStep([](StepFiles& f) {
    dao::Database& ctrl = f.settings();
    // storedReorderTrigger reads "0" as false, which stands for reordering below the point, not at
    // it.
    detail::settingRow(ctrl, "REQOPT", "0");
    optionColumnSetTo(ctrl, 55, 0);  // default 1 for a row inserted without it; this row is off
    detail::markerRow(ctrl, "V65");
  });
}

void UpgradeToV66() {
  detail::runStep([](StepFiles& f) {
    detail::itemsV66(f.items());
    detail::markerRow(f.settings(), "V66");
  });
}

void UpgradeToV70() {
  detail::runStep([](StepFiles& f) {
    dao::Database& log = f.log();
    // Unlike xCustNotes, these two columns admit empty text and no update follows, so this step
    // gives transactions logged earlier no on-hand figures.
    detail::addField(log, "Trans", text("xSLohq", 255, true));
    detail::addField(log, "Trans", text("xTOTohq", 255, true));
    detail::itemsV70(f.items());
    detail::markerRow(f.settings(), "V70");
  });
}

}  // namespace schema
