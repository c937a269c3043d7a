/*
 * Reads and writes the Inventory rows of an item at a location: figures, levels, new batches and
 * the removal of zero rows. For picking stock, GetStockingMethod supplies the method that
 * batchQuery turns into an ordered SELECT, and batchQueryParams supplies the values for its
 * placeholders. Expiry is decided inside the SQL by expiryCondition, which both the batch query
 * and the availability count use.
 */
#include "stock/batches.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "stock/enginestate.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

// The mask gives at least one decimal and at most three: "5" becomes "5.0" and "2.125" stays as it
// is.
std::string levelText(const vb::Variant& value) {
  return vb::Format(vb::Variant(vb::Trim(shared::textOf(value))), "0.0##");
}

// A SUM over no rows still returns one row, holding Null, so the value is tested as well as the
// end of the recordset; both cases give `none`.
std::string sumText(dao::Recordset& rs, const char* none) {
  if (rs.EOF_()) return none;
  const vb::Variant sum = rs["QTY"].Value();
  if (sum.isNull() || sum.isEmpty()) return none;
  return qtyText(vb::CDbl(sum));
}

}  // namespace

std::string expiryCondition() {
  return " AND G.EXPIRES = 'YES' AND " + shared::freshLotCondition("I.DateReceived");
}

std::optional<LocationFigures> readLocation(dao::Database& db, const std::string& item,
                                            const std::string& warehouse, const std::string& stockLoc) {
  dao::Recordset rs = db.OpenRecordset(
      "Select sum(cdbl(Quantity)) as tQty, MaxQty from Inventory where [Item] = ? and warehouse = ? and "
      "StockLoc = "
      "? group by MaxQty",
      {item, warehouse, stockLoc});
  // No row at all is told apart from a location that has rows but a stock of 0.
  if (rs.EOF_()) return std::nullopt;
  // One row comes back per maximum: the first row's maximum holds, and the stock of every row
  // counts, also where the rows of the location disagree on their maximum.
  LocationFigures figures{0, numberOf(rs["MaxQty"].Value())};
  for (; !rs.EOF_(); rs.MoveNext()) figures.onHand += numberOf(rs["tQty"].Value());
  figures.onHand = asDecimal(figures.onHand);
  return figures;
}

std::optional<StockLevels> readStockLevels(dao::Database& db, const std::string& item,
                                           const std::string& warehouse, const std::string& stockLoc) {
  dao::Recordset rs = db.OpenRecordset(
      "Select ReOrderPT, ReOrderQty, MaxQty from Inventory where [Item] = ? and warehouse = ? and StockLoc = "
      "?",
      {item, warehouse, stockLoc});
  // Only the first row is read, and the query sets no order, so the levels are reliable only while
  // the rows of a location agree on them.
  if (rs.EOF_()) return std::nullopt;
  return StockLevels{levelText(rs["ReOrderPT"].Value()), levelText(rs["ReOrderQty"].Value()),
                     levelText(rs["MaxQty"].Value())};
}

void sweepZeroRows(dao::Database& db, const std::string& item, const std::string& warehouse,
                   const std::string& stockLoc) {
  // Zero rows go only while the location also has a row with stock: quantities 0, 0 and 5 leave
  // just the 5, but 0 and 0 both stay, so the location keeps its levels. The three values are
  // passed twice, once for the DELETE and once for the subquery.
  db.Execute(
      "Delete * from Inventory where Item = ? and VAL(Quantity) = 0 and Warehouse = ? and StockLoc = ? and "
      "(Select "
      "count(*) from Inventory where Item = ? and Warehouse = ? and StockLoc = ? and val(Quantity)<>0) > 0",
      {item, warehouse, stockLoc, item, warehouse, stockLoc});
}

void insertBatch(dao::Database& db, const Batch& b) {
  // The values follow the column order of the statement, and an empty cost is stored as Null
  // rather than as an empty text.
  db.Execute(
      "Insert into Inventory ([Item], [Warehouse], StockLoc, [Quantity], ReOrderPT, ReOrderQTY, MaxQTY, "
      "DateReceived, UserReceived, Cost) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {b.Item, b.Warehouse, b.StockLoc, b.Quantity, b.Levels.ReOrderPT, b.Levels.ReOrderQty, b.Levels.MaxQty,
       b.DateReceived, b.UserReceived, b.Cost.empty() ? vb::Variant::null() : vb::Variant(b.Cost)});
}

std::string GetStockingMethod(const std::string& item) {
  std::string method = "NONE";
  host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select StockMeth from gItems where Item = ?", {item});
    std::string found;
    if (!rs.EOF_()) {
      found = vb::UCase(vb::Trim(shared::textOf(rs["StockMeth"].Value())));
      if (found != "NONE" && found != "FIFO" && found != "LIFO") found.clear();
    }
    // Assigned last, so an error on the way leaves "NONE". A missing item or an unrecognised
    // method gives an empty text instead, for which batchQuery returns nullopt.
    method = found;
  });
  return method;
}

std::optional<std::string> batchQuery(const std::string& method, bool unexpiredOnly) {
  const std::optional<std::string> order = shared::lotOrderClause(method, "I.INVID", "I.DateReceived");
  if (!order) return std::nullopt;
  const std::string columns = "SELECT I.InvID, I.Quantity, I.Cost, I.DateReceived, I.UserReceived";
  // Both forms take item, warehouse and location in that order, so one parameter list serves
  // either. The form below this one also requires EXPIRES = 'YES', so for an item that does not
  // expire it returns no rows.
  if (!unexpiredOnly)
    return columns +
           " FROM INVENTORY I WHERE VAL(I.QUANTITY) <> 0 AND I.ITEM = ? AND I.WAREHOUSE = ? AND I.STOCKLOC = "
           "?" +
           *order;
  return columns +
         " FROM INVENTORY I, GITEMS G WHERE G.Item = I.Item AND VAL(I.QUANTITY) <> 0 AND I.ITEM = ?" +
         expiryCondition() + " AND I.WAREHOUSE = ? AND I.STOCKLOC = ?" + *order;
}

dao::Params batchQueryParams(const std::string& item, const std::string& warehouse,
                             const std::string& stockLoc) {
  return {item, warehouse, stockLoc};
}

// With 10 in stock of an expiring item and 4 of them past their days, the total is 10, the
// available quantity 6 and expiredExists true. For an item that does not expire, the available
// quantity is taken from the total and the flag stays false.
Availability availableQuantity(dao::Database& db, const std::string& item, const std::string& expiryText) {
  Availability a;
  std::string unexpired;
  {
    dao::Recordset rs = db.OpenRecordset(
        "SELECT SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = I.Item AND I.ITEM = "
        "?" +
            expiryCondition(),
        {item});
    unexpired = sumText(rs, "0.0");
  }
  {
    dao::Recordset rs =
        db.OpenRecordset("SELECT SUM(Cdbl(QUANTITY)) AS QTY FROM INVENTORY where Item = ?", {item});
    a.total = sumText(rs, "0");
  }
  // Only an item marked "YES" expires, as every other count of available stock has it.
  a.available = expiryText == "YES" ? unexpired : qtyText(vb::Val(a.total));
  // Compared as numbers because the texts can differ for equal amounts: without stock the total is
  // "0" and the unexpired sum "0.0".
  a.expiredExists = vb::Val(a.total) != vb::Val(a.available);
  return a;
}

}  // namespace stock
