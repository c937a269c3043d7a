/*
 * Moves stock between locations in two ways: a quantity drawn from the FROM batches one after
 * another, or all rows of an item given a new address by one update. Both engines read the window
 * once into a TransferInput, make their checks and changes inside boxes.run and write the log row
 * as its last step. Refusals are recorded in EngineBoxes on the way and dealt with after the
 * routine has ended. Receipt, on-hand refresh, notification and receipt window follow only when
 * nothing failed or was refused. Errors in these later steps are ignored, because the stock has
 * been changed by then.
 */
#include "stock/transfer.h"

#include <optional>

#include "alerts/transfermail.h"
#include "browser/onhand.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/translog.h"
#include "stock/batches.h"
#include "stock/engineattempt.h"
#include "stock/enginestate.h"
#include "stock/frmLXSuccess.h"
#include "stock/frmLocXfer.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr const char* CrLf = "\r\n";

// A moved batch keeps its cost in the cost pattern; a batch without a cost stays without one
// rather than being given 0.00.
std::string movedCost(const std::string& cost) {
  // With this pattern 1.5 becomes 1.50 and 2.125 stays 2.125.
  return vb::Format(vb::Variant(vb::Trim(cost)), "0.00#");
}

// One reading of the window, so that checks, updates, log row and receipt all work from the same
// values.
struct TransferInput {
  std::string entry, item, quantityText, fromWH, fromST, toWH, toST, notes;
  double quantity = 0;
};

TransferInput readInput(frmLocXfer& w) {
  TransferInput in;
  in.entry = w.combo("Combo5").Text();
  in.item = w.item();
  in.quantityText = vb::Trim(w.text("Text1").Text());
  // Val takes the leading number of the text and gives 0 when there is none: "12 pcs" counts as
  // 12.
  in.quantity = vb::Val(in.quantityText);
  in.fromWH = w.combo("Combo1").Text();
  in.fromST = w.combo("Combo2").Text();
  in.toWH = w.combo("Combo3").Text();
  in.toST = w.combo("Combo4").Text();
  in.notes = vb::Trim(w.text("txtXFERNotes").Text());
  return in;
}

struct WarehouseRow {
  double locked = 0, state = 0;
  std::string costCenter;
};

// Throws when the warehouse has no row, so a missing warehouse ends the attempt as an error
// instead of passing as unlocked.
WarehouseRow warehouseRow(dao::Database& db, const std::string& warehouse) {
  dao::Recordset rs =
      db.OpenRecordset("Select Locked, State, CostCenter from gWH where Warehouse = ?", {warehouse});
  if (rs.EOF_()) throw std::runtime_error("The warehouse " + warehouse + " does not exist.");
  return {numberOf(rs["Locked"].Value()), numberOf(rs["State"].Value()),
          keyOf(shared::textOf(rs["CostCenter"].Value()))};
}

// The warehouse checks and the cost-center question that the transfer and the move share;
// false when the movement is refused or the user does not confirm.
bool warehousesAllow(dao::Database& db, const TransferInput& in, frmLocXfer& w, EngineBoxes& boxes) {
  const WarehouseRow to = warehouseRow(db, in.toWH);
  const WarehouseRow from = warehouseRow(db, in.fromWH);
  // Returns false so that a check can return its result directly. The focus action is handed over
  // to run later, so it holds the control name by value.
  const auto refuse = [&](const std::string& text, const char* title, const char* focus) {
    boxes.refuse({text, title}, [&w, focus] { w.control(focus).SetFocus(); });
    return false;
  };
  const std::string frozen =
      std::string(CrLf) + "No transactions are permitted when the warehouse is in this state.";
  // Locked stops the movement at either end, while State works in one direction: 1 on the FROM
  // side stops stock leaving, 2 on the TO side stops stock arriving. A FROM warehouse in state 2
  // or a TO warehouse in state 1 therefore passes. When both are frozen, the TO warehouse is the
  // one reported.
  if (to.locked == 1)
    return refuse("The selected TO warehouse is FROZEN. " + frozen, "Frozen Warehouse", "Combo3");
  if (from.locked == 1)
    return refuse("The selected FROM warehouse is FROZEN. " + frozen, "Frozen Warehouse", "Combo1");
  if (from.state == 1)
    return refuse(std::string("Check-out restriction on FROM warehouse. ") + CrLf +
                      "Check-out Transactions are currently not permitted from this warehouse!",
                  "Warehouse Restriction", "Combo1");
  if (to.state == 2)
    return refuse(std::string("Check-in restriction on TO warehouse. ") + CrLf +
                      "Check-in Transactions are currently not permitted to this warehouse!",
                  "Warehouse Restriction", "Combo3");
  std::string useWarehouseCC;
  {
    dao::Recordset rs = db.OpenRecordset("Select UseWHCC from gItems where Item = ?", {in.item});
    if (!rs.EOF_()) useWarehouseCC = keyOf(shared::textOf(rs["UseWHCC"].Value()));
  }
  // The question is asked only for an item whose UseWHCC is YES and only when the cost centers
  // differ. An item without a gItems row leaves the text empty and passes unasked.
  if (useWarehouseCC != "YES" || from.costCenter == to.costCenter) return true;
  const auto answer =
      boxes.ask({std::string("You are transferring item(s) between different cost centers! ") + CrLf +
                     "Are you sure you want to do this?",
                 "Confirmation Required", ui::vbYesNo | ui::vbQuestion});
  // Without an answer the movement stops here too, but no refusal is recorded on this path.
  if (!answer) return false;
  if (*answer == ui::vbYes) return true;
  // A No is recorded as a refusal with empty texts, for the callers' showRefusal test to find.
  boxes.refuse({"", ""});
  return false;
}

// The quantity moved batch by batch; false when refused.
bool moveQuantity(dao::Database& db, const TransferInput& in, frmLocXfer& w, EngineBoxes& boxes,
                  double& fromOnHand) {
  {
    dao::Recordset rs = db.OpenRecordset(
        "Select sum(cdbl(Quantity)) as Q from Inventory where Item = ? and Warehouse = ? and StockLoc = ?",
        {in.item, in.fromWH, in.fromST});
    // Also handed back to the caller, which logs it as the quantity before the transfer.
    fromOnHand = rs.EOF_() ? 0 : numberOf(rs["Q"].Value());
  }
  const auto refuseQuantity = [&] {
    boxes.refuse({"Quantity exceeds available quantity in this location!", "Invalid Quantity"},
                 [&w] { w.text("Text1").SetFocus(); });
    return false;
  };
  // Both sides go through asDecimal because a sum of doubles can be slightly off: 0.1 + 0.2 is not
  // exactly 0.3.
  if (asDecimal(fromOnHand) < asDecimal(in.quantity)) return refuseQuantity();
  const std::optional<LocationFigures> target = readLocation(db, in.item, in.toWH, in.toST);
  if (!target) throw std::runtime_error("The item has no row at the TO location.");
  // The limit applies to what the target would hold afterwards. With 8 on hand and a maximum of
  // 10, a transfer of 2 passes and one of 3 is refused.
  if (target->max < asDecimal(target->onHand + in.quantity)) {
    boxes.refuse(
        {"Receiving quantity will exceed maximum quantity allowed for this location!", "Invalid Quantity"});
    return false;
  }
  if (!warehousesAllow(db, in, w, boxes)) return false;
  std::string method;
  {
    dao::Recordset rs = db.OpenRecordset("Select StockMeth from gItems where Item = ?", {in.item});
    if (!rs.EOF_()) method = keyOf(shared::textOf(rs["StockMeth"].Value()));
  }
  // The stocking method decides the query, and with it which batch is drawn from next. A method
  // that has no query throws before anything is changed.
  const std::optional<std::string> query = batchQuery(method, false);
  if (!query)
    throw std::runtime_error("The stocking method of item " + in.item + " is not NONE, FIFO or LIFO.");
  // Read once, before sweepZeroRows works on the target location, and given to each batch inserted
  // below. Default levels stand in when none are found.
  const std::optional<StockLevels> levels = readStockLevels(db, in.item, in.toWH, in.toST);
  // Lets a transfer that runs out of batches undo the ones already taken and still end as an
  // ordinary refusal instead of an error.
  Savepoint batches;
  double remaining = asDecimal(in.quantity);
  // Moving 7 out of batches of 5 and 4: the first gives 5 and keeps 0, leaving 2 to move; the
  // second gives 2, keeps 2 and ends the loop. The query runs again in each round and only its
  // first row is used, so the loop relies on emptied batches not being returned again.
  while (remaining != 0) {
    std::string id, quantity, cost, received, receiver;
    {
      dao::Recordset rs = db.OpenRecordset(*query, batchQueryParams(in.item, in.fromWH, in.fromST));
      // The sum checked above can cover the quantity while the query still yields too few batches.
      // The part already moved is then rolled back before the refusal is recorded.
      if (rs.EOF_()) {
        batches.rollback();
        return refuseQuantity();
      }
      // The values are copied out so that the recordset's scope ends before the same row is
      // updated.
      id = shared::textOf(rs["InvID"].Value());
      quantity = shared::textOf(rs["Quantity"].Value());
      cost = shared::textOf(rs["Cost"].Value());
      received = shared::textOf(rs["DateReceived"].Value());
      receiver = shared::textOf(rs["UserReceived"].Value());
    }
    const double held = asDecimal(vb::Val(quantity));
    double taken = held, kept = 0;
    // A batch exactly as large as the rest takes this branch as well. Setting remaining to 0
    // outright, not by subtraction, is what makes the loop's exact comparison with 0 dependable.
    if (remaining <= held) {
      taken = remaining;
      kept = asDecimal(held - remaining);
      remaining = 0;
    } else {
      remaining = asDecimal(remaining - held);
    }
    db.Execute("Update Inventory set Quantity = ? where InvID = ?",
               {qtyText(kept), vb::Variant(vb::CLng(vb::Variant(id)))});
    sweepZeroRows(db, in.item, in.toWH, in.toST);
    // Each source batch gets its own row at the target, carrying that batch's receipt date,
    // receiver and cost instead of new ones for the transfer.
    insertBatch(db, {in.item, in.toWH, in.toST, qtyText(taken), levels.value_or(StockLevels{}),
                     shared::copiedReceiptText(received), vb::Trim(receiver), movedCost(cost)});
  }
  batches.commit();
  return true;
}

// The quantity comes in as text because a move has no single figure to show and passes "ALL".
void fillReceipt(const TransferInput& in, const std::string& transaction, const std::string& quantity) {
  frmLXSuccess& r = ui::form<frmLXSuccess>();
  r.text("Text7").setText(transaction);
  r.text("Text2").setText(in.entry);
  r.text("Text1").setText(quantity);
  r.text("Text3").setText(in.fromWH);
  r.text("Text4").setText(in.fromST);
  r.text("Text5").setText(in.toWH);
  r.text("Text6").setText(in.toST);
}

}  // namespace

void ProcessLocationTransfer() {
  BusyScope busy;
  // When the busy scope cannot be acquired, the call ends before the window is read or the
  // database opened.
  if (!busy.acquired()) return;
  frmLocXfer& w = ui::form<frmLocXfer>();
  const TransferInput in = readInput(w);
  EngineBoxes boxes;
  std::string transaction;
  const bool ok = boxes.run({"VM200", "Retrieval Error", "Could not update database."}, [&] {
    dao::Database db = shared::openItemDatabase();
    double fromOnHand = 0;
    // Leaving here skips both the transaction number and the log row, so a refused transfer uses
    // up no number.
    if (!moveQuantity(db, in, w, boxes, fromOnHand)) return;
    db.Close();
    transaction = nextTransactionNumber();
    // With 10 on hand at FROM and 3 transferred, the row records 3, 10 and 7.
    shared::WriteTransLog("TRANSFER", in.item, in.fromWH, in.fromST, in.toWH, in.toST, qtyText(in.quantity),
                          qtyText(fromOnHand), qtyText(asDecimal(fromOnHand - in.quantity)),
                          "Location transfer - Tx #" + transaction + ".", 1, " ", " ", in.notes);
  });
  if (!ok || boxes.showRefusal()) return;
  host::ignoreErrors([&] { fillReceipt(in, transaction, qtyText(in.quantity)); });
  host::ignoreErrors([] { browser::RefreshOnHandQty(); });
  host::ignoreErrors([&] { alerts::SendTransferNotification(0, in.item); });
  host::ignoreErrors([] { ui::form<frmLXSuccess>().Show(ui::vbModal); });
}

void ProcessLocationMove() {
  BusyScope busy;
  if (!busy.acquired()) return;
  frmLocXfer& w = ui::form<frmLocXfer>();
  const TransferInput in = readInput(w);
  EngineBoxes boxes;
  std::string transaction;
  const bool ok = boxes.run({"VM265", "Retrieval Error", "Could not update database."}, [&] {
    dao::Database db = shared::openItemDatabase();
    {
      // A move only changes the address of rows, so any row of the item already at the target
      // would be mixed with the moved ones. Choosing the same place for FROM and TO is caught here
      // as well when it holds the item.
      dao::Recordset rs =
          db.OpenRecordset("Select InvID from Inventory where Item = ? and Warehouse = ? and StockLoc = ?",
                           {in.item, keyOf(in.toWH), keyOf(in.toST)});
      if (!rs.EOF_()) {
        boxes.refuse({"Cannot perform a move since the selected TO warehouse/stock location already exists.",
                      "Location Exists"},
                     [&w] { w.combo("Combo3").SetFocus(); });
        return;
      }
    }
    // The window's lists were filled earlier: another user may have emptied the location since.
    if (db.OpenRecordset("Select InvID from Inventory where Item = ? and Warehouse = ? and StockLoc = ?",
                         {in.item, keyOf(in.fromWH), keyOf(in.fromST)})
            .EOF_()) {
      boxes.refuse({"Cannot perform a move since the selected FROM warehouse/stock location holds no "
                    "inventory of this item.",
                    "No Inventory"},
                   [&w] { w.combo("Combo2").SetFocus(); });
      return;
    }
    // The TO list was read from the warehouse's stock locations: one removed since gets no stock.
    if (db.OpenRecordset("Select StkLoc from StockLoc where Warehouse = ? and StkLoc = ?",
                         {keyOf(in.toWH), keyOf(in.toST)})
            .EOF_()) {
      boxes.refuse({"The selected stock location does not exist!", "Missing Information"},
                   [&w] { w.combo("Combo4").SetFocus(); });
      return;
    }
    if (!warehousesAllow(db, in, w, boxes)) return;
    // One statement covers every row of the item at FROM. Quantities, costs and receipt dates stay
    // as they are, so neither a batch query nor a savepoint is needed.
    db.Execute(
        "Update Inventory set StockLoc = ?, Warehouse = ? where Item = ? and StockLoc = ? and Warehouse = ?",
        {keyOf(in.toST), keyOf(in.toWH), in.item, keyOf(in.fromST), keyOf(in.fromWH)});
    db.Close();
    transaction = nextTransactionNumber();
    // The moved and previous quantities are left empty, and the quantity afterwards is 0.0 because
    // no row of the item stays at FROM.
    shared::WriteTransLog("TRANSFER", in.item, in.fromWH, in.fromST, in.toWH, in.toST, "", "", "0.0",
                          "Location move - Tx #" + transaction + ".", 1, " ", " ", in.notes);
  });
  if (!ok || boxes.showRefusal()) return;
  host::ignoreErrors([&] {
    fillReceipt(in, transaction, "ALL");
    ui::form<frmLXSuccess>().label("Label1").setCaption(
        "Item(s) have been successfully moved. The assigned inventory locations have been adjusted.");
  });
  host::ignoreErrors([] { browser::RefreshOnHandQty(); });
  host::ignoreErrors([&] { alerts::SendTransferNotification(1, in.item); });
  host::ignoreErrors([] { ui::form<frmLXSuccess>().Show(ui::vbModal); });
}

}  // namespace stock
