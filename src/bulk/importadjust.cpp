// The road of an import record whose item already has stock rows at the record's location:
// the item's fields and the location's stock levels take the record's texts, then the quantity
// and cost are brought to the record's values.
#include "bulk/importsteps.h"
#include "host/context.h"
#include "shared/receiptdate.h"
#include "shared/translog.h"
#include "stock/enginestate.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace bulk::detail {

namespace {

const char* const kAtLocation = " where Item = ? and Warehouse = ? and StockLoc = ?";

void setAtLocation(ImportRecord& r, const std::string& column, const std::string& value) {
  r.db.Execute("Update Inventory set " + column + " = ?" + kAtLocation, {value, r.item, r.wh, r.sl});
}

// The stock levels of every row at the location, in one statement.
void setLevels(ImportRecord& r, const std::string& point, const std::string& quantity,
               const std::string& maximum) {
  r.db.Execute(
      "Update Inventory set [ReOrderPT] = ?, [ReOrderQty] = ?, [MaxQty] = ?" + std::string(kAtLocation),
      {point, quantity, maximum, r.item, r.wh, r.sl});
}

// The record's cost becomes the item's and that of every row at the location.
void setCost(ImportRecord& r, const std::string& cost) {
  r.db.Execute("Update gItems set Cost = ? where Item = ?", {cost, r.item});
  setAtLocation(r, "Cost", cost);
}

bool sameCost(double a, double b) {
  return atStoredPrecision(a) == atStoredPrecision(b);
}

void changeCost(ImportRecord& r) {
  r.log->ok("     - Quantities match; cost update required. [OK]");
  const std::string cost = stock::costText(r.cost);
  setCost(r, cost);
  const Charge charge = chargedCostCenter(r);
  shared::WriteTransLog("EXT. ADJUSTMENT", r.item, r.wh, r.sl, "", "", "", stock::costText(r.storedCost),
                        cost, "External Adjustment.", 1, r.f[5], charge.center,
                        "Cost updated." + charge.note);
}

// The difference arrives as one new row; zero rows go where stock lies.
void addStock(ImportRecord& r) {
  const dao::Recordset held = r.db.OpenRecordset(
      "select count(*) from Inventory" + std::string(kAtLocation) + " and val(Quantity) <> 0",
      {r.item, r.wh, r.sl});
  if (vb::Val(held[0].Value()) > 0)
    r.db.Execute("Delete from Inventory" + std::string(kAtLocation) + " and VAL(Quantity) = 0",
                 {r.item, r.wh, r.sl});
  const Charge charge = chargedCostCenter(r);
  const std::string received = receivedText();
  const std::string diff = stock::qtyText(atStoredPrecision(r.quantity) - atStoredPrecision(r.onHand));
  if (vb::Val(vb::Trim(r.f[5])) == 0) r.f[5] = "0.00";
  const double cost = vb::CDbl(vb::Variant(vb::Trim(r.f[5])));
  const std::string point = levelText(r, 9), reorder = levelText(r, 10), maximum = levelText(r, 11);
  r.db.Execute(
      "Insert into Inventory ([Item], [Warehouse], StockLoc, [Quantity], ReOrderPT, ReOrderQTY, MaxQTY, "
      "DateReceived, UserReceived, Cost) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {r.item, r.wh, r.sl, diff, point, reorder, maximum, received, host::ctx().UserName,
       vb::UCase(vb::Trim(r.f[5]))});
  const std::string notes =
      (sameCost(cost, r.storedCost) ? "Positive adjustment." : "Positive adjustment; item cost updated.") +
      charge.note;
  // The cost becomes the item's; it and the stock levels become those of every row at the
  // location, the new one included.
  const std::string costText = stock::costText(cost);
  r.db.Execute("Update gItems set Cost = ? where Item = ?", {costText, r.item});
  r.db.Execute(
      "Update Inventory set Cost = ?, ReOrderPT = ?, ReOrderQty = ?, MaxQty = ?" + std::string(kAtLocation),
      {costText, point, reorder, maximum, r.item, r.wh, r.sl});
  r.log->ok("     - Created positive adjustment transaction. [OK]");
  shared::WriteTransLog("EXT. ADJUSTMENT", r.item, "", "", r.wh, r.sl, diff, stock::qtyText(r.onHand),
                        stock::qtyText(r.quantity), "External Adjustment.", 1, r.f[5], charge.center, notes);
}

// The rows of the location that hold stock, in the order the stocking method takes them (the
// check-out's order).
std::string rowQueryOf(const std::string& method) {
  // No stocking method, or one the system does not know, takes the lots as NONE does.
  std::optional<std::string> order = shared::lotOrderClause(method, "INVID", "DATERECEIVED");
  if (!order) order = shared::lotOrderClause("NONE", "INVID", "DATERECEIVED");
  return "SELECT * FROM INVENTORY WHERE VAL(QUANTITY) <> 0 AND ITEM = ? AND WAREHOUSE = ? AND STOCKLOC = ?" +
         *order;
}

// The difference taken off the location's rows one after another; a location whose rows cannot
// cover it refuses the record.
void takeStock(ImportRecord& r) {
  const Charge charge = chargedCostCenter(r);
  std::string method = "NONE";
  if (dao::Recordset rs = r.db.OpenRecordset("Select StockMeth from gItems where Item = ?", {r.item},
                                             dao::RecordsetType::Snapshot);
      !rs.EOF_()) {
    const vb::Variant v = rs[0].Value();
    method = v.isNull() ? "" : vb::UCase(vb::Trim(vb::CStr(v)));
  }
  const std::string notes =
      (sameCost(r.cost, r.storedCost) ? "Negative adjustment." : "Negative adjustment; item cost updated.") +
      charge.note;
  double remaining = atStoredPrecision(r.onHand - r.quantity);
  dao::Recordset rows =
      r.db.OpenRecordset(rowQueryOf(method), {r.item, r.wh, r.sl}, dao::RecordsetType::Snapshot);
  for (; remaining != 0 && !rows.EOF_(); rows.MoveNext()) {
    const double before = vb::CDbl(rows["Quantity"].Value());
    double after = 0;
    if (before > remaining) {
      after = atStoredPrecision(before - remaining);
      remaining = 0;
    } else {
      remaining = atStoredPrecision(remaining - before);
    }
    r.db.Execute("Update Inventory set Quantity = ? where InvID = ?",
                 {stock::qtyText(after), rows["InvID"].Value()});
    shared::WriteTransLog("EXT. ADJUSTMENT", r.item, "", "", r.wh, r.sl, "", stock::qtyText(before),
                          stock::qtyText(after), "External Adjustment.", 1, r.f[5], charge.center, notes);
  }
  if (remaining != 0)
    refuse(r, "     x Not enough stock at the stock location for the adjustment. [ERROR] -> Line #");
  setCost(r, stock::costText(r.cost));
  r.log->ok("     - Created negative adjustment transaction(s). [OK]");
}

}  // namespace

void updateExistingItem(ImportRecord& r) {
  ensureLookupValues(r);
  setItemFields(r);
  // The levels in their stored pattern: a text such as "5abc" passes the record's checks by its
  // leading number but would stop every low-quantity list that reads the levels as numbers.
  setLevels(r, levelText(r, 9), levelText(r, 10), levelText(r, 11));
  const double quantity = atStoredPrecision(r.quantity), onHand = atStoredPrecision(r.onHand);
  if (quantity == onHand && sameCost(r.cost, r.storedCost))
    r.log->info("     - Quantities and costs match; these items were not updated. [OK]");
  else if (quantity == onHand)
    changeCost(r);
  else if (quantity > onHand)
    addStock(r);
  else
    takeStock(r);
}

}  // namespace bulk::detail
