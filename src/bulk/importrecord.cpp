/*
 * Carries one line of an inventory import from text to database rows. ImportInventoryRecord splits
 * it, has refusalOf check the fields by themselves, and only then fills the ImportRecord that the
 * later steps share. Inside a data routine, importRecord looks the item up, creates it when it is
 * new and looks again; then it either hands over to the update of existing stock or, once the
 * warehouse checks pass, replaces the item's stock in that warehouse by one row. Log entries are
 * held until the attempt has succeeded, and the cache of known values is emptied when it has not.
 */
#include "bulk/importrecord.h"

#include <functional>
#include <stdexcept>

#include "bulk/importsteps.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/plainnumber.h"
#include "shared/receiptdate.h"
#include "shared/translog.h"
#include "stock/enginestate.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace bulk {

namespace detail {

std::string receivedText() {
  return shared::receiptDateText(vb::Now());
}
std::optional<double> numberOf(const vb::Variant& value) {
  if (value.isNull()) return std::nullopt;
  return vb::parseNumber(vb::Trim(vb::CStr(value)));
}

double atStoredPrecision(double value) {
  return vb::Round(value, 3);
}

// The message is kept in the record as well as thrown: the exception only ends the attempt, and
// ImportInventoryRecord afterwards reads r.refusal to choose between this message and the general
// database one.
void refuse(ImportRecord& r, const std::string& message) {
  r.refusal = message;
  throw std::runtime_error(message);
}

namespace {

bool hasRow(dao::Database& db, const std::string& sql, const std::vector<vb::Variant>& values) {
  return !db.OpenRecordset(sql, values, dao::RecordsetType::Snapshot).EOF_();
}

// `db` gives the database of the list when it is needed.
void addWhenMissing(ImportRecord& r, const std::function<dao::Database&()>& db, const std::string& table,
                    const std::string& column, const std::string& value) {
  // The list's name is part of the key, so one value found in both Units and CostCenters is
  // remembered separately for each.
  const std::string key = table + '\x1f' + value;
  if (r.known && r.known->values.contains(key)) return;
  const bool present = host::ignoreErrors([&] {
    if (!hasRow(db(), "Select " + column + " from " + table + " where " + column + " = ?", {value}))
      db().Execute("Insert into " + table + " (" + column + ") values (?)", {value});
  });
  // Only a value that was found or added without an error is remembered; after a failure the next
  // record tries it again.
  if (present && r.known) r.known->values.insert(key);
}

}  // namespace

void ensureLookupValues(ImportRecord& r) {
  addWhenMissing(
      r, [&]() -> dao::Database& { return r.db; }, "ItemType", "Type", stock::keyOf(r.f[2]));
  const std::string equipment = vb::Trim(host::ctx().DravlinDataPath);
  if (equipment.empty()) return;
  host::ignoreErrors([&] {
    std::optional<dao::Database> e;
    // Opens the equipment database at the first real need and shares it between both lists. When
    // unit and cost center are already known, it is not opened at all.
    const auto open = [&]() -> dao::Database& {
      if (!e) e = dao::OpenDatabase(equipment + "\\gEInfo.mdb", false, false, dao::connectString());
      return *e;
    };
    addWhenMissing(r, open, "Units", "Unit", stock::keyOf(r.f[6]));
    addWhenMissing(r, open, "CostCenters", "Account", stock::keyOf(r.f[3]));
  });
}

std::string levelText(const ImportRecord& r, int i) {
  return stock::qtyText(vb::Val(vb::Trim(r.f[static_cast<size_t>(i)])));
}

// A new item without stock rows passes here too, by way of createStockLocation, so the trimmed
// texts of the record replace the keyOf forms that createItem stored.
void setItemFields(ImportRecord& r) {
  r.db.Execute("Update gItems set [Desc] = ?, ItemType = ?, UnitOfMeasure = ?, CostCenter = ? where Item = ?",
               {vb::Trim(r.f[1]), vb::Trim(r.f[2]), vb::Trim(r.f[6]), vb::Trim(r.f[3]), r.item});
}

Charge chargedCostCenter(ImportRecord& r) {
  auto text = [](const vb::Variant& v) {
    return v.isNull() ? std::string() : vb::UCase(vb::Trim(vb::CStr(v)));
  };
  dao::Recordset item = r.db.OpenRecordset("select CostCenter, UseWHCC from gItems where Item = ?", {r.item},
                                           dao::RecordsetType::Snapshot);
  if (item.EOF_()) return {};
  // Only "NO", in any letter case and with blanks around it, charges the item's own cost center.
  // Null, empty or other text falls through to the warehouse.
  if (text(item["UseWHCC"].Value()) == "NO") return {text(item["CostCenter"].Value()), " CC=Item."};
  if (r.known)
    if (const auto it = r.known->warehouseCenters.find(r.wh); it != r.known->warehouseCenters.end())
      return {it->second, " CC=Warehouse."};
  dao::Recordset wh = r.db.OpenRecordset("select CostCenter from gWH where Warehouse = ?", {r.wh},
                                         dao::RecordsetType::Snapshot);
  // An unknown warehouse gives an empty charge and is not put in the cache, so a later record asks
  // the table again.
  if (wh.EOF_()) return {};
  const std::string center = text(wh["CostCenter"].Value());
  if (r.known) r.known->warehouseCenters.emplace(r.wh, center);
  return {center, " CC=Warehouse."};
}

}  // namespace detail

namespace {

using detail::ImportRecord;
using stock::keyOf;

// The index is the field's position in the record, so this order must follow the columns: a blank
// field 7 reports kMissing[7], the missing warehouse.
const char* const kMissing[12] = {
    "     x Missing Part Number [ERROR] -> Line #",
    "     x Missing Part Description [ERROR] -> Line #",
    "     x Missing Item Type [ERROR] -> Line #",
    "     x Missing Cost Center [ERROR] -> Line #",
    "     x Missing Quantity [ERROR] -> Line #",
    "     x Missing Cost [ERROR] -> Line #",
    "     x Missing UOM [ERROR] -> Line #",
    "     x Missing Warehouse [ERROR] -> Line #",
    "     x Missing Stock Location [ERROR] -> Line #",
    "     x Missing Reorder Point [ERROR] -> Line #",
    "     x Missing Reorder Quantity [ERROR] -> Line #",
    "     x Missing Maximum Quantity [ERROR] -> Line #",
};

// Digits with at most one decimal point, all of them zeros: a counted quantity of nothing.
bool plainZero(std::string_view text) {
  // "0.00" passes. "." fails for want of a zero, and "0.0.0" fails because its first and last
  // points differ.
  return text.find_first_not_of("0.") == std::string_view::npos && text.find('0') != std::string_view::npos &&
         text.find('.') == text.rfind('.');
}

}  // namespace

std::optional<double> importQuantity(std::string_view text) {
  const std::string trimmed = vb::Trim(std::string(text));
  std::string_view digits(trimmed);
  // The sign is taken off before the number is read and put back afterwards. So "-5" becomes -5
  // and gets the message about quantities below zero, not the one for an unreadable quantity.
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  std::optional<double> value = plainZero(digits) ? std::optional<double>(0) : stock::plainQuantity(digits);
  if (value && negative) *value = -*value;
  return value;
}

namespace {

// The checks of the record on its own: the first that fails gives its message.
std::string refusalOf(const std::vector<std::string>& f) {
  for (int i = 0; i < 12; ++i)
    if (vb::Trim(f[static_cast<size_t>(i)]).empty()) return kMissing[i];
  const auto number = [&](int i) { return vb::parseNumber(vb::Trim(f[static_cast<size_t>(i)])); };
  // Val takes the leading number, and 0 when there is none, as levelText does when the levels are
  // stored. So "12 pcs" counts as 12, and "abc" passes as a reorder point of 0 but is refused as a
  // reorder quantity.
  const auto leading = [&](int i) { return vb::Val(vb::Trim(f[static_cast<size_t>(i)])); };
  const std::optional<double> quantity = importQuantity(f[4]), maximum = number(11);
  if (!quantity) return "     x Invalid Quantity [ERROR] -> Line #";
  // A maximum that is not a number as a whole gets this message too, although the later comparison
  // would accept its leading number.
  if (!maximum || *maximum < *quantity) return "     x Quantity exceeds Maximum Quantity [ERROR] -> Line #";
  if (*quantity < 0) return "     x Invalid Quantity; must be equal or greater than zero [ERROR] -> Line #";
  if (leading(9) < 0)
    return "     x Invalid Reorder Point; must be equal or greater than zero. [ERROR] -> Line #";
  if (leading(10) <= 0)
    return "     x Invalid Reorder Quantity; must be greater than zero. [ERROR] -> Line #";
  // With reorder point 5 and reorder quantity 10, a maximum of 15 passes and one of 12 is refused.
  if (leading(9) + leading(10) > leading(11))
    return "     x Invalid Maximum Quantity; must match or exceed Reorder Point + Reorder Quantity. [ERROR] "
           "-> Line #";
  // A cost that is no plain decimal number would be taken for a match, or stored as 0.00 or as
  // what the runtime makes of it ("&H10" 16); a negative one would become the item's cost and
  // value its stock below nothing; one too large would be stored rounded and sum inexactly.
  if (!shared::plainCost(f[5])) return "     x Invalid Cost [ERROR] -> Line #";
  return "";
}

// Whether the item exists, its cost, and what lies at the record's location.
void lookUp(ImportRecord& r) {
  dao::Recordset item =
      r.db.OpenRecordset("Select Cost from gItems where Item = ?", {r.item}, dao::RecordsetType::Snapshot);
  // These fields are set anew before the early return because importRecord calls this a second
  // time, after createItem.
  r.newItem = item.EOF_();
  r.noRow = true;
  r.onHand = 0;
  if (r.newItem) return;
  r.storedCost = detail::numberOf(item["Cost"].Value()).value_or(0);
  dao::Recordset q = r.db.OpenRecordset(
      "Select sum(cdbl(Quantity)) as Q from Inventory where Item = ? and Warehouse = ? and StockLoc = ?",
      {r.item, r.wh, r.sl});
  // A sum without grouping yields a row even when nothing matches, with Null in it, so Null is
  // what shows that no stock row exists. Rows that add up to 0 are not Null: the location then
  // counts as present and the record takes the update road.
  if (q.EOF_() || q["Q"].Value().isNull()) return;
  r.noRow = false;
  r.onHand = vb::CDbl(q["Q"].Value());
}

// The item as the item editor would make it by default: reorder requests not bypassed ("0"). A
// number the editor could not store is refused as it refuses it.
void createItem(ImportRecord& r) {
  if (!catalog::itemNumberStorable(r.item))
    detail::refuse(r, "     x Invalid Part Number; it cannot contain \":\" or \"|\". [ERROR] -> Line #");
  detail::ensureLookupValues(r);
  // The cost as a number written out, read from its start behind a "0": negative costs give 0.
  const double cost = vb::Val("0" + vb::CStr(vb::Variant(r.cost)));
  // UseWHCC is stored as 'NO', so chargedCostCenter, when it runs later for this record, charges
  // the item's own cost center.
  r.db.Execute(
      "Insert into gItems ([Item], [Desc], [ItemType], [Weight], [Volume], [UnitofMeasure], [Cost], "
      "[Currency], "
      "[Consigned], [CostCenter], [UseWHCC], [Active], [Notes], [StockMeth], [Expires], [DAR], "
      "[ConsignDetails], "
      "[OrderDetails], [HazMatDetails], [ImagePath], HazMatInd, [LastUpdated], [LastUpdatedBy], [ROReq]) "
      "values (?, ?, ?, '', '', ?, ?, 'DOLLAR', 'NO', ?, 'NO', 'YES', '', 'FIFO', 'NO', 0, '', '', '', '', "
      "'0007', ?, ?, '0')",
      {r.item, keyOf(r.f[1]), keyOf(r.f[2]), keyOf(r.f[6]), stock::costText(cost), keyOf(r.f[3]),
       vb::Format(vb::Variant(vb::Now()), "MM/DD/YYYY HH:MM:SS AM/PM"), host::ctx().UserName});
  shared::WriteTransLog("EXT. ADJUSTMENT", r.item, "", "", "", "", "", "", "", "Created new item.", 1, "", "",
                        "Created new item.");
  r.log->ok("     - Created new item. [OK]");
}

long countOf(dao::Database& db, const std::string& sql, const std::vector<vb::Variant>& values) {
  dao::Recordset rs = db.OpenRecordset(sql, values);
  return rs.EOF_() ? 0 : static_cast<long>(vb::Val(rs[0].Value()));
}

// The warehouse checks of an item without stock at the record's location; the message of the
// first that fails, "" when all pass.
std::string warehouseRefusal(ImportRecord& r) {
  if (countOf(r.db, "Select count(*) as Q from gWH where Warehouse = ?", {r.wh}) <= 0)
    return "     x Invalid Warehouse [ERROR] -> Line #";
  // An unknown warehouse would also count 0 here and look unrestricted, so its existence has to be
  // checked first.
  if (countOf(r.db, "select count(*) as Q from gWH where Warehouse = ? and (Locked = '1' or State = '2')",
              {r.wh}) > 0)
    return "     x Warehouse has restrictions. [ERROR] -> Line #";
  dao::Recordset locations = r.db.OpenRecordset(
      "select SUM(CDBL(QUANTITY)), STOCKLOC from Inventory where Item = ? and Warehouse = ? GROUP BY "
      "STOCKLOC",
      {r.item, r.wh}, dao::RecordsetType::Snapshot);
  // DAO counts only the rows visited so far, so the set must be run to its end before RecordCount
  // is read. MoveLast fails on an empty set, hence the test.
  if (!locations.EOF_()) locations.MoveLast();
  // Grouping makes several lots at one location count once. As the record's own location has no
  // row at this point, a single result is another location, whose stock createStockLocation will
  // move.
  if (locations.RecordCount() > 1) return "     x Item has more than one stock location. [ERROR] -> Line #";
  return "";
}

// The item's rows in the record's warehouse (at the one other location the checks allow) are
// removed; each that held stock is logged as taken off, so the move leaves a trace.
void removeFormerStock(ImportRecord& r, const detail::Charge& charge) {
  struct Lot {
    std::string location, quantity, cost;
  };
  // The lots are read before the delete, as the log entries need their location, quantity and
  // cost. Rows with quantity 0 are deleted without an entry.
  std::vector<Lot> lots;
  for (dao::Recordset rs = r.db.OpenRecordset(
           "Select StockLoc, Quantity, Cost from Inventory where Item = ? and Warehouse = ? order by InvID",
           {r.item, r.wh}, dao::RecordsetType::Snapshot);
       !rs.EOF_(); rs.MoveNext()) {
    const double quantity = vb::Val(shared::textOf(rs["Quantity"].Value()));
    if (quantity != 0)
      lots.push_back({shared::textOf(rs["StockLoc"].Value()), stock::qtyText(quantity),
                      shared::textOf(rs["Cost"].Value())});
  }
  // This clears the whole warehouse for the item, not one location; it relies on warehouseRefusal
  // having let through at most one.
  r.db.Execute("Delete from Inventory Where Item = ? and Warehouse = ?", {r.item, r.wh});
  for (const Lot& lot : lots)
    shared::WriteTransLog("EXT. ADJUSTMENT", r.item, r.wh, lot.location, "", "", lot.quantity, lot.quantity,
                          "0.0", "External Adjustment.", 1, lot.cost, charge.center,
                          "Moved to stock location " + r.sl + "." + charge.note);
}

// The item's stock in the record's warehouse replaced by one row at the record's location.
void createStockLocation(ImportRecord& r) {
  if (countOf(r.db, "select count(*) as Q from StockLoc where Warehouse = ? and StkLoc = ?", {r.wh, r.sl}) <=
      0)
    r.db.Execute("Insert into StockLoc (StkLoc, Warehouse) values (?, ?)", {r.sl, r.wh});
  detail::ensureLookupValues(r);
  // Must come before chargedCostCenter, which reads the item's cost center back from gItems: the
  // charge then goes to the center this record names.
  detail::setItemFields(r);
  std::string cost = "0.00", note;
  // A cost of zero means that the record brings none. With "0.00" in the file and 12.5 stored for
  // the item, the new row is priced from 12.5 and gItems keeps its cost.
  if (vb::Val(vb::Trim(r.f[5])) != 0) {
    cost = stock::costText(r.cost);
    r.db.Execute("Update gItems set Cost = ? where Item = ?", {cost, r.item});
    note = "Provided cost used; item cost updated; ";
  } else if (dao::Recordset rs = r.db.OpenRecordset("select cost from gItems where Item = ?", {r.item},
                                                    dao::RecordsetType::Snapshot);
             !rs.EOF_()) {
    const vb::Variant stored = rs[0].Value();
    cost = stock::costText(detail::numberOf(stored).value_or(0));
    note = "Item cost used; ";
  }
  const detail::Charge charge = detail::chargedCostCenter(r);
  note += charge.note;
  const std::string qty = stock::qtyText(r.quantity);
  auto level = [&](int i) { return detail::levelText(r, i); };
  // Has to run before the insert below: its delete covers the item in the whole warehouse and
  // would take the new row too.
  removeFormerStock(r, charge);
  r.db.Execute(
      "Insert into Inventory (Item, Quantity, Warehouse, StockLoc, ReOrderPT, ReOrderQty, MaxQTY, "
      "UserReceived, "
      "DateReceived, Cost) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {r.item, qty, r.wh, r.sl, level(9), level(10), level(11), host::ctx().UserName, detail::receivedText(),
       cost});
  r.log->ok("     - Created new stock location. [OK]");
  shared::WriteTransLog("EXT. ADJUSTMENT", r.item, "", "", r.wh, r.sl, qty, "", qty,
                        "Created new stock location.", 1, cost, charge.center, note);
}

// The record's road through the databases; false with the refusal given to the log.
bool importRecord(ImportRecord& r) {
  r.db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
  lookUp(r);
  if (r.newItem) {
    createItem(r);
    // The second look-up clears newItem and fills the stored cost and stock state that the steps
    // below depend on.
    lookUp(r);
    if (r.newItem) throw dao::Error("DAO.Recordset", 3021, "No current record.");
  }
  if (!r.noRow) {
    detail::updateExistingItem(r);
    return true;
  }
  if (const std::string refusal = warehouseRefusal(r); !refusal.empty()) {
    r.log->error(refusal);
    // A plain return, not an exception: the routine ends normally, so entries held so far, such as
    // that of a newly created item, reach the log together with this error.
    return false;
  }
  createStockLocation(r);
  return true;
}

// Keeps the entries of an attempt until it is committed.
class HeldLog : public ImportLog {
 public:
  void error(const std::string& m) override { held_.push_back({&ImportLog::error, m}); }
  void ok(const std::string& m) override { held_.push_back({&ImportLog::ok, m}); }
  void info(const std::string& m) override { held_.push_back({&ImportLog::info, m}); }
  void passTo(ImportLog& log) {
    // The stored member pointers call the real log's own overrides, in the order the entries came,
    // so errors and notes stay interleaved as they were reported.
    for (const auto& [kind, message] : held_) (log.*kind)(message);
  }

 private:
  std::vector<std::pair<void (ImportLog::*)(const std::string&), std::string>> held_;
};

}  // namespace

bool ImportInventoryRecord(const std::string& line, ImportLog& log, KnownLookupValues* known) {
  ImportRecord r;
  r.f = vb::Split(line, ",");
  // Makes the indexes 0 to 11 valid for everything that follows. "A1,Bolt" gets ten empty fields
  // and is refused for its missing item type; fields past the twelfth are dropped.
  r.f.resize(12);
  if (const std::string refusal = refusalOf(r.f); !refusal.empty()) {
    log.error(refusal);
    return false;
  }
  r.item = keyOf(r.f[0]);
  r.wh = keyOf(r.f[7]);
  r.sl = keyOf(r.f[8]);
  // Both dereferences here rest on refusalOf having accepted the same fields with the same
  // functions; ahead of that check the optionals could be empty.
  r.quantity = *importQuantity(r.f[4]);
  r.cost = *shared::plainCost(r.f[5]);
  HeldLog held;
  r.log = &held;
  r.known = known;
  bool imported = false;
  // Two results are kept apart: `done` says whether the attempt ran through, `imported` whether
  // the warehouse checks let the record in.
  const bool done = host::runDataRoutine({.retry = host::Retry::Immediate, .report = host::Report::None},
                                         [&] { imported = importRecord(r); });
  if (!done) {
    if (known) known->clear();  // what the attempt added is undone
    log.error(r.refusal.empty() ? "     x Could not update database. [ERROR] -> Line #" : r.refusal);
    return false;
  }
  held.passTo(log);
  return imported;
}

}  // namespace bulk
