/*
 * Books a purchase order receipt into inventory and, separately, tells whether an item could be
 * received at all. ReceivePurchaseOrder checks the figures, reads the item's locations, has the
 * user split the quantity unless there is just one, and lets bookReceipt write the batches and log
 * rows in one routine; a failure comes back as false. CheckReceiveRestrictions writes nothing and
 * answers with the first obstacle it finds, or an empty text. The steps open the database
 * separately, so stock may change between them, which is why bookReceipt checks the locations once
 * more.
 */
#include "stock/receipt.h"

#include <vector>

#include "alerts/lowquantity.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/requestcontext.h"
#include "host/retry.h"
#include "host/settings.h"
#include "schema/tables.h"
#include "shared/plainnumber.h"
#include "shared/translog.h"
#include "stock/batches.h"
#include "stock/enginestate.h"
#include "stock/workorderhooks.h"
#include "ui/controls.h"
#include "ui/openers.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/strings.h"

namespace stock {

namespace {

// One location and its share of the receipt. locationsOf leaves the quantity at 0 for its caller
// to set; allocate fills it from the dialog.
struct Receiving {
  std::string warehouse, stockLoc;
  StockLevels levels;
  double quantity = 0;
};

// Books every location's quantity and logs it; all of it or nothing. A location the item is no
// longer kept at (its rows removed since the places were read) books nothing: it is named in
// `gone`, "WAREHOUSE / LOCATION".
void bookReceipt(const std::string& item, const std::vector<Receiving>& places, const std::string& cost,
                 const std::string& user, const std::string& poNumber, std::string& gone) {
  dao::Database db = shared::openItemDatabase();
  const std::string key = keyOf(item);
  const std::string received = shared::receiptDateText(vb::Now());
  // Cleared for each attempt, or a location named by an earlier one would count against a retry
  // that succeeds.
  gone.clear();
  // All places are checked before the first write, so the early return leaves nothing half booked.
  for (const Receiving& r : places) {
    if (r.quantity > 0 &&
        db.OpenRecordset("Select InvID from Inventory where Item = ? and Warehouse = ? and StockLoc = ?",
                         {key, r.warehouse, r.stockLoc})
            .EOF_()) {
      gone = r.warehouse + " / " + r.stockLoc;
      return;
    }
  }
  for (const Receiving& r : places) {
    if (!(r.quantity > 0)) continue;  // a receipt only ever adds stock
    insertBatch(db,
                {key, r.warehouse, r.stockLoc, qtyText(r.quantity), r.levels, received, keyOf(user), cost});
    // Follows the insert, so the location already has its new row when the sweep runs.
    sweepZeroRows(db, key, r.warehouse, r.stockLoc);
    double after = 0;
    {
      dao::Recordset rs = db.OpenRecordset(
          "SELECT SUM(CDBL(QUANTITY)) as QT FROM INVENTORY WHERE ITEM = ? AND WAREHOUSE = ? AND STOCKLOC = ?",
          {key, r.warehouse, r.stockLoc});
      if (!rs.EOF_()) after = numberOf(rs["QT"].Value());
    }
    // The stock before the receipt is worked out backwards: a sum of 12 after receiving 5 is
    // logged as 7 before and 12 after.
    shared::WriteTransLog("PO RECEIVE", item, " ", " ", r.warehouse, r.stockLoc, qtyText(r.quantity),
                          qtyText(asDecimal(after - r.quantity)), qtyText(after), "PO #" + poNumber, 0, cost,
                          catalog::GetEffectiveCostCenter(item, r.warehouse), " ");
  }
}

// The item's distinct locations with their stock levels.
std::vector<Receiving> locationsOf(const std::string& item) {
  std::vector<Receiving> places;
  dao::Database db = shared::openItemDatabase();
  // The levels are part of the grouping, so a location whose rows carry different levels comes
  // back once for each set of them.
  dao::Recordset rs = db.OpenRecordset(
      "select distinct Item, Warehouse, stockloc, ReOrderPT, ReOrderQty, MaxQty from Inventory where item = "
      "? group "
      "by warehouse, stockloc, item, reorderpt, reorderqty, maxqty",
      {item});
  for (; !rs.EOF_(); rs.MoveNext())
    places.push_back(
        {keyOf(shared::textOf(rs["Warehouse"].Value())),
         keyOf(shared::textOf(rs["StockLoc"].Value())),
         {keyOf(shared::textOf(rs["ReOrderPT"].Value())), keyOf(shared::textOf(rs["ReOrderQty"].Value())),
          keyOf(shared::textOf(rs["MaxQty"].Value()))}});
  return places;
}

// Whether the item has its row in the catalog.
bool itemKnown(const std::string& item) {
  dao::Database db = shared::openItemDatabase();
  return !db.OpenRecordset("Select Item from gItems where Item = ?", {item}).EOF_();
}

// The levels of a location chosen in the allocation dialog: those of a row there, else 0, 1, 9999.
StockLevels levelsAt(const std::string& item, const std::string& warehouse, const std::string& stockLoc) {
  dao::Database db = shared::openItemDatabase();
  dao::Recordset rs = db.OpenRecordset(
      "SELECT TOP 1 REORDERPT, REORDERQTY, MAXQTY From INVENTORY WHERE ITEM = ? AND WAREHOUSE = ? AND "
      "STOCKLOC = ?",
      {item, warehouse, stockLoc});
  if (rs.EOF_()) return {"0", "1", "9999"};
  return {keyOf(shared::textOf(rs["REORDERPT"].Value())), keyOf(shared::textOf(rs["REORDERQTY"].Value())),
          keyOf(shared::textOf(rs["MAXQTY"].Value()))};
}

// The user's split of the quantity; nullopt when the dialog was cancelled.
std::optional<std::vector<Receiving>> allocate(const std::string& item, double quantity) {
  const Allocation split = ui::windowAnswer<Allocation>(ui::openWindow("frmMultiAdd", {item, quantity}));
  if (split.cancelled) return std::nullopt;
  std::vector<Receiving> places;
  for (const Allocation::Share& share : split.shares) {
    StockLevels levels{"0", "1", "9999"};
    // A failed read keeps the defaults set above instead of stopping the receipt.
    host::ignoreErrors([&] { levels = levelsAt(item, share.warehouse, share.stockLoc); });
    places.push_back({share.warehouse, share.stockLoc, levels, share.quantity});
  }
  return places;
}

}  // namespace

// Takes the day count from the control file, or 730 when its row is missing or blank. A value that
// is no number raises an error before the setting is touched, which the caller has to handle.
void loadRetentionDays() {
  std::int32_t days = 730;
  dao::Database db = shared::openDataFile(host::ctx().DataPath, schema::file::gCtrl);
  dao::Recordset rs = db.OpenRecordset("SELECT Value from EKeys where Variable = 'Tlog'");
  if (!rs.EOF_()) {
    const std::string value = vb::Trim(shared::textOf(rs["Value"].Value()));
    if (!value.empty()) days = vb::CLng(vb::Variant(value));
  }
  host::settings().TransLogDays = days;
}

// The first figure that fails is logged and ends the test, so with two bad ones only the quantity
// is named.
bool ReceiptArgumentsValid(const std::string& item, const std::string& qty, const std::string& unitCost) {
  if (!plainQuantity(qty)) {
    host::WriteHostLog("ERROR: AddInventory : Invalid quantity (" + qty + ") for item " + keyOf(item) + ".");
    return false;
  }
  if (!shared::plainCost(unitCost)) {
    host::WriteHostLog("ERROR: AddInventory : Invalid cost (" + unitCost + ") for item " + keyOf(item) + ".");
    return false;
  }
  return true;
}

bool ReceivePurchaseOrder(const std::string& item, const std::string& qty, const std::string& unitCost,
                          const std::string& userName, const std::string& poNumber) {
  if (!ReceiptArgumentsValid(item, qty, unitCost)) return false;
  // The same parsers have just accepted both texts, so the two optionals hold values and may be
  // dereferenced below.
  const std::optional<double> received = plainQuantity(qty);
  const std::optional<double> unit = shared::plainCost(unitCost);
  // A failed read of the setting does not stop the receipt; it goes on with 730 days.
  if (!host::ignoreErrors(loadRetentionDays)) host::settings().TransLogDays = 730;
  const double quantity = *received;
  const std::string cost = qtyText(*unit);
  std::vector<Receiving> places;
  try {
    places = locationsOf(item);
    // An empty list has two causes that the log keeps apart: an item without a location and an
    // item missing from the catalog. The lookup stands inside the try block, so its own failure is
    // logged as well.
    if (places.empty()) {
      host::WriteHostLog("ERROR: AddInventory : " +
                         (itemKnown(item) ? "There is no defined stock location for item " + keyOf(item) + "."
                                          : "Item " + keyOf(item) + " does not exist."));
      return false;
    }
  } catch (...) {
    host::WriteHostLog("ERROR: AddInventory : Could not retrieve data from database. (" +
                       host::handledErrorText() + ")");
    return false;
  }
  if (places.size() == 1) {
    places.front().quantity = quantity;
  } else {
    const auto split = allocate(item, quantity);
    if (!split) {
      host::WriteHostLog("ERROR: AddInventory : The allocation of item " + keyOf(item) +
                         " was cancelled; nothing was received.");
      return false;
    }
    // The dialog may have been open for long. If the caller of the request has gone meanwhile,
    // nothing is booked.
    if (!host::RequestCaller::stillThere("AddInventory", "the allocation of item " + keyOf(item)))
      return false;
    places = *split;
  }
  host::DataRoutine routine{"", "", ""};
  routine.retry = host::Retry::Conflicts;
  // The routine shows no report of its own; the failure goes to the host log below.
  routine.report = host::Report::None;
  std::string gone;
  if (!host::runDataRoutine(routine, [&] { bookReceipt(item, places, cost, userName, poNumber, gone); })) {
    host::WriteHostLog("ERROR: AddInventory : Could not update database. (" + host::ctx().LastError + ")");
    return false;
  }
  if (!gone.empty()) {
    host::WriteHostLog("ERROR: AddInventory : Item " + keyOf(item) + " is no longer kept at " + gone + ".");
    return false;
  }
  // The stock is booked by now, so an error in the low quantity check must not turn the answer
  // into false.
  host::ignoreErrors([] {
    if (host::IsAutoReorderEnabled()) alerts::CheckLowQuantities();
  });
  return true;
}

// The tests go from the item's state over its locations to the free space. The item is changed for
// the caller too: it comes back trimmed and upper-cased.
std::string CheckReceiveRestrictions(std::string& item, const std::string& quantity) {
  item = keyOf(item);
  const std::string it = item;
  std::string answer;
  // Errors are swallowed and the result is not used below, so a value that a failing read did not
  // reach keeps its start: found, stocked and receivable refuse the item, while capacity and
  // onHand count as 99999 and 0.
  const auto read = [&](const std::function<void(dao::Database&)>& step) {
    return host::ignoreErrors([&] {
      dao::Database db = shared::openItemDatabase();
      step(db);
    });
  };
  std::string active;
  bool found = false;
  read([&](dao::Database& db) {
    dao::Recordset rs = db.OpenRecordset("Select [Active] from gItems where Item = ?", {it});
    found = !rs.EOF_();
    if (found) active = keyOf(shared::textOf(rs["Active"].Value()));
  });
  if (!found) return "Could not retrieve status information on item " + it + ".";
  if (active == "NO") return "Item " + it + " is an INACTIVE part.";
  if (active == "CON") return "Item " + it + " is designated as a CONSUME ONLY part.";
  bool stocked = false;
  read([&](dao::Database& db) {
    stocked = !db.OpenRecordset("SELECT * FROM INVENTORY WHERE ITEM = ?", {it}).EOF_();
  });
  if (!stocked) return "There is no defined stock location for item " + it + ".";
  // Shared by the next three queries, so that capacity and stock on hand are counted over the same
  // warehouses that the test for an open one accepts.
  const std::string open = " AND G.LOCKED = '0' AND G.STATE <> '2'";
  bool receivable = false;
  read([&](dao::Database& db) {
    receivable = !db.OpenRecordset(
                        "SELECT DISTINCT I.WAREHOUSE FROM INVENTORY I, GWH G WHERE I.WAREHOUSE=G.WAREHOUSE "
                        "AND I.ITEM = ?" +
                            open,
                        {it})
                      .EOF_();
  });
  if (!receivable)
    return "Due to warehouse restrictions, there are no warehouses available that can accept item " + it +
           ".";
  double capacity = 99999;
  read([&](dao::Database& db) {
    dao::Recordset rs = db.OpenRecordset(
        "Select distinct g.warehouse, i.stockloc, i.maxqty as QT from inventory i, gWH g "
        "where i.Warehouse=g.Warehouse and i.item = ?" +
            open,
        {it});
    if (rs.EOF_()) return;
    // Summed apart from capacity, so a read that breaks off halfway leaves the default and not a
    // partial total.
    double sum = 0;
    for (; !rs.EOF_(); rs.MoveNext()) sum += numberOf(rs["QT"].Value());
    capacity = sum;
  });
  double onHand = 0;
  read([&](dao::Database& db) {
    dao::Recordset rs = db.OpenRecordset(
        "Select sum(cdbl(i.quantity)) as QT from inventory i, gWH g where "
        "i.Warehouse=g.Warehouse and i.item = ?" +
            open,
        {it});
    if (!rs.EOF_()) onHand = numberOf(rs["QT"].Value());
  });
  const std::optional<double> wanted = plainQuantity(quantity);
  // With 150 positions and 120 on hand, 30 is accepted and 31 refused. A quantity that does not
  // parse gets the same answer.
  if (!wanted || asDecimal(*wanted) > asDecimal(capacity - onHand))
    return "There are not enough available inventory positions to accept the quantity received for item " +
           it + ".";
  return answer;
}

}  // namespace stock
