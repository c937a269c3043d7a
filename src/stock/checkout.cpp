/*
 * Books a check-out in one of two ways: as a reservation handed to the work order hook, or by
 * lowering the lots of one location. Both first pass the same checks of warehouse state, expiry
 * and available quantity. The expiry text settled by those checks is also what selects the lots,
 * so the count and the taking follow one rule. Refusals and open questions travel in EngineBoxes,
 * and CompleteCheckOut runs only after the attempt has ended with neither.
 */
#include "stock/checkout.h"

#include <optional>
#include <vector>

#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/onhandsum.h"
#include "shared/translog.h"
#include "shared/workorderrows.h"
#include "stock/batches.h"
#include "stock/engineattempt.h"
#include "stock/enginestate.h"
#include "stock/frmInvOut.h"
#include "stock/workorderhooks.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr const char* CrLf = "\r\n";

// Calls the hook that workOrderBooking holds. With no hook set the result is 1, which the caller
// treats as a failed reservation.
std::uint8_t addWorkOrderPart(const std::string& workOrder, const std::string& item,
                              const std::string& quantity) {
  const auto& add = workOrderBooking().AddWorkOrderPart;
  return add ? add(workOrder, item, quantity) : 1;
}

// Follows the same convention, 1 being failure, and also passes the unit cost of the lot taken.
std::uint8_t addClosedWorkOrderPart(const std::string& workOrder, const std::string& item,
                                    const std::string& quantity, double unitCost) {
  const auto& add = workOrderBooking().AddClosedWorkOrderPart;
  return add ? add(workOrder, item, quantity, unitCost) : 1;
}

struct CheckOutInput {
  std::uint8_t mode = 0;
  std::string item, quantityText, warehouse, stockLoc, notes, workOrderTyped, workOrderRef, costCenter;
  double quantity = 0;
};

CheckOutInput readInput(frmInvOut& w, std::uint8_t mode) {
  CheckOutInput in;
  in.mode = mode;
  in.item = keyOf(w.text("Text2").Text());
  // Keeps the digits as entered for messages and the receipt, while the rounded number below
  // drives the booking. An entry of 1.23456 stays so in the text but takes 1.235.
  in.quantityText = keyOf(w.text("Text1").Text());
  // Taken at the three decimals a lot keeps, so that a lot loses exactly what its row logs.
  in.quantity = vb::roundHalfAway(vb::Val(in.quantityText), 3);
  in.warehouse = keyOf(w.combo("Combo1").Text());
  in.stockLoc = keyOf(w.combo("Combo2").Text());
  in.notes = vb::Trim(w.text("txtOutNotes").Text());
  in.workOrderTyped = vb::Trim(w.text("txtWO").Text());
  // A leading "*" keeps the entry whole, merely upper-cased; other entries go through
  // workOrderNumber. This form serves messages and log notes, while the hooks receive the typed
  // text.
  in.workOrderRef = vb::Left(in.workOrderTyped, 1) == "*" ? vb::UCase(in.workOrderTyped)
                                                          : shared::workOrderNumber(in.workOrderTyped);
  in.costCenter = w.chosenCostCenter();
  return in;
}

bool importing(const CheckOutInput& in) {
  return in.mode == 3;
}

// The check-out books its part to a closed work order: mode 2, or an imported row of a closed one.
bool toClosedWorkOrder(const CheckOutInput& in) {
  return in.mode == 2 || (in.mode == 3 && engine().ImportWOState == 1);
}

// Picks the log wording in order of precedence: work order consumption, then equipment, then the
// plain text. All three end with the same transaction suffix.
std::string noteOf(const CheckOutInput& in, const std::string& transaction) {
  const std::string tx = ". - Tx #" + transaction + ".";
  // Narrower than toClosedWorkOrder: an imported row without a work order entry gets the plain
  // wording.
  const bool consumption =
      in.mode == 2 || (in.mode == 3 && engine().ImportWOState == 1 && !in.workOrderTyped.empty());
  if (consumption) return "Manual consumption to WO#" + in.workOrderRef + tx;
  const std::string& equipment = host::ctx().CheckOutEquipment;
  // Equipment is named in modes 0 and 4 alone, so a value left in the context does not reach the
  // notes of an import.
  if ((in.mode == 0 || in.mode == 4) && !vb::Trim(equipment).empty())
    return "Checked-out inventory to EID#" + equipment + tx;
  return "Checked-out inventory" + tx;
}

// The checks before anything is booked; false when the check-out is refused.
bool checkOutAllowed(dao::Database& db, const CheckOutInput& in, EngineBoxes& boxes,
                     std::string& expiryText) {
  // Blanks the text during an import, so showRefusal stays silent yet still reports the row as
  // refused. Passing true for inImport keeps the text, as the missing warehouse does.
  const auto refuse = [&](Box box, bool inImport = false) {
    if (importing(in) && !inImport) box.text.clear();
    boxes.refuse(box);
    return false;
  };
  {
    dao::Recordset rs = db.OpenRecordset("Select Locked, State from gWH where warehouse= ?", {in.warehouse});
    if (rs.EOF_() || rs["Locked"].Value().isNull() || rs["State"].Value().isNull())
      return refuse({"The selected warehouse no longer exists!", "Missing Information"}, true);
    if (vb::Val(rs["Locked"].Value()) == 1)
      return refuse({std::string("The selected warehouse is FROZEN.") + CrLf +
                         "No transactions are permitted when the warehouse is in this state.",
                     "Frozen Warehouse"});
    if (vb::Val(rs["State"].Value()) == 1)
      return refuse({"This warehouse is configured to prohibit inventory from being checked-out.",
                     "Restricted Warehouse"});
  }
  // Collected only to enrich the refusal for a shortage; substitutes never change what is taken.
  std::vector<std::string> substitutes;
  {
    dao::Recordset rs = db.OpenRecordset("Select altItem from gSubs where mItem= ?", {in.item});
    for (; !rs.EOF_(); rs.MoveNext())
      if (!rs["altItem"].Value().isNull())
        substitutes.push_back(keyOf(shared::textOf(rs["altItem"].Value())));
  }
  // A substitute's stock as the main window shows it on hand: what a check-out of it could take.
  std::string substituteQty = "0";
  // The stock figure is looked up for a single substitute because the message names an item and
  // quantity only in that case.
  if (substitutes.size() == 1)
    substituteQty = vb::numberText(shared::issuableOnHand(db, substitutes.front()));
  {
    dao::Recordset rs = db.OpenRecordset("Select Expires, DAR from GItems where Item = ?", {in.item});
    // DAR is read just for this Null test; its value is not used here.
    if (rs.EOF_() || rs["Expires"].Value().isNull() || rs["DAR"].Value().isNull())
      return refuse({"Unable to retrieve item information.", "Access Error"});
    expiryText = keyOf(shared::textOf(rs["Expires"].Value()));
  }
  // Must be set before the availability count, and the caller passes the same value on to the lot
  // query. Otherwise the two could disagree about expired lots.
  if (optionSet(12)) expiryText = "NO";
  const Availability a = availableQuantity(db, in.item, expiryText);
  // Compares against the item's stock over all its locations, not the chosen one. With 5 here and
  // 20 elsewhere, a request for 8 passes this test and is refused later, when takeFromBatches runs
  // out of lots.
  if (asDecimal(vb::Val(a.available)) < asDecimal(in.quantity)) {
    std::string text = std::string("Check-out cannot be performed.") + CrLf + "The requested quantity (" +
                       ui::shownFigure(in.quantityText) + ") exceeds the available quantity (" +
                       ui::shownFigure(a.available) + ")!";
    if (a.expiredExists)
      text += std::string(CrLf) + CrLf + "Expired items remain in inventory for this item.";
    if (substitutes.size() == 1)
      text += std::string(CrLf) + CrLf + "You do have a substitute item (" + substitutes.front() +
              ") available with " + ui::shownFigure(substituteQty) + " in stock.";
    else if (substitutes.size() > 1)
      text += std::string(CrLf) + CrLf + "You do have substitute items available associated with this part.";
    return refuse({text, "Insufficient Quantity"});
  }
  // A notice and not a choice: once it has been seen, the check-out goes on whatever the result.
  // An import is not interrupted by it.
  if (a.expiredExists && expiryText == "YES" && !importing(in)) {
    const auto seen = boxes.ask({std::string("You have expired items of this part within your inventory. ") +
                                     CrLf + "These items will NOT be checked out." + CrLf +
                                     "(These items need be removed from your inventory.)",
                                 "Expired Items Exist", ui::vbInformation});
    // No refusal is set here. The pending question makes run show the box and repeat the attempt.
    if (!seen) return false;
  }
  return true;
}

// Lowers the location's batches in stocking-method order until the quantity is taken; false
// (everything of this pass rolled back) when the location runs out first.
bool takeFromBatches(dao::Database& db, const CheckOutInput& in, const std::string& expiryText,
                     const std::string& transaction, CheckOutDone& done, EngineBoxes& boxes) {
  std::string method;
  {
    dao::Recordset rs = db.OpenRecordset("SELECT StockMeth From gItems WHERE item = ?", {in.item});
    if (!rs.EOF_()) method = keyOf(shared::textOf(rs["StockMeth"].Value()));
  }
  const std::optional<std::string> query = batchQuery(method, expiryText == "YES");
  // Thrown and not refused, so it takes the failure path of run.
  if (!query)
    throw std::runtime_error("The stocking method of item " + in.item + " is not NONE, FIFO or LIFO.");
  // Left empty unless mode 4 supplies a cost center; the first lot then looks up the effective
  // one, and later lots reuse it.
  std::optional<std::string> costCenter;
  if (in.mode == 4 && !in.costCenter.empty()) costCenter = in.costCenter;
  // A refusal leaves the attempt by a normal return and not by an exception, so lots already
  // lowered in the loop have to be undone here.
  Savepoint batches;
  // The lots with stock in stocking-method order, read once: each pass either empties the lot it
  // takes from (which leaves the order) or takes the rest of the quantity, so the lot with stock
  // that comes first is always the next row.
  dao::Recordset lots = db.OpenRecordset(*query, batchQueryParams(in.item, in.warehouse, in.stockLoc),
                                         dao::RecordsetType::Snapshot);
  double remaining = in.quantity;
  while (remaining != 0) {
    if (lots.EOF_()) {
      batches.rollback();
      boxes.refuse({importing(in) ? "" : "You do not have any inventory available from this location!",
                    "No Inventory"});
      return false;
    }
    // The fields are copied out before MoveNext leaves the row.
    const std::string id = shared::textOf(lots["InvID"].Value());
    const std::string quantityText = shared::textOf(lots["Quantity"].Value());
    const std::string storedCost = shared::textOf(lots["Cost"].Value());
    lots.MoveNext();
    const double held = asDecimal(vb::Val(quantityText));
    const double cost = numberOf(storedCost);
    double taken = 0, kept = 0;
    // Taking 6 from lots of 4 and 10: the first lot gives 4, keeps 0 and leaves 2 to find; the
    // second gives 2 and keeps 8. The last lot sets the remainder to exactly 0, which the loop
    // condition relies on.
    if (asDecimal(remaining) <= held) {
      taken = asDecimal(remaining);
      kept = asDecimal(held - taken);
      remaining = 0;
    } else {
      taken = held;
      remaining = asDecimal(remaining - held);
    }
    // An emptied lot keeps its row with quantity zero. The lot query passes over such rows, and
    // the sweep of a later check-in can delete them.
    db.Execute("Update Inventory set Quantity = ? where invID = ?",
               {qtyText(kept), vb::Variant(vb::CLng(vb::Variant(id)))});
    if (!costCenter) costCenter = catalog::GetEffectiveCostCenter(in.item, in.warehouse);
    const std::string user = host::ctx().UserName;
    if (importing(in)) host::ctx().UserName = engine().ImportEmployee;
    // The figures are those of the lot, not of the location, and all lots of one check-out share
    // the transaction number. The 6 above gives two rows: 4, 4, 0 and 2, 10, 8.
    shared::WriteTransLog("CHECK-OUT", in.item, in.warehouse, in.stockLoc, " ", " ", qtyText(taken),
                          qtyText(held), qtyText(kept), noteOf(in, transaction), 1, costText(cost),
                          *costCenter, in.notes);
    host::ctx().UserName = user;
    // The work order gets a part for each lot at that lot's own cost, so one check-out can add the
    // same item at several costs.
    if (toClosedWorkOrder(in)) {
      // A part the work order does not get is not taken either: the lots and log rows of every
      // batch go back with it.
      if (addClosedWorkOrderPart(in.workOrderTyped, in.item, qtyText(taken), cost) == 1) {
        batches.rollback();
        boxes.refuse({importing(in)
                          ? ""
                          : "Adding the part to the work order has failed. Nothing was checked out for Work "
                            "Order #" +
                                in.workOrderRef + ".",
                      "Consumption Failed."});
        return false;
      }
      done.workOrderText = shared::workOrderNumber(in.workOrderTyped);
    }
  }
  batches.commit();
  return true;
}

}  // namespace

std::int16_t ProcessCheckOut(std::uint8_t mode) {
  BusyScope busy;
  if (!busy.acquired()) return 1;
  frmInvOut& w = ui::form<frmInvOut>();
  EngineBoxes boxes;
  CheckOutDone done;
  const bool ok = boxes.run({"VM159", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    const CheckOutInput in = readInput(w, mode);
    // The attempt may run more than once, so results of an earlier pass are cleared first.
    done = CheckOutDone{};
    done.mode = mode;
    done.item = in.item;
    done.quantityText = in.quantityText;
    done.warehouse = in.warehouse;
    done.stockLoc = in.stockLoc;
    done.notes = in.notes;
    // Drawn before the checks because both the reservation and the lot rows need it, the receipt
    // included.
    done.transaction = nextTransactionNumber();
    dao::Database db = shared::openItemDatabase();
    std::string expiryText;
    // False covers a refusal as well as an unanswered question; run and showRefusal tell them
    // apart.
    if (!checkOutAllowed(db, in, boxes, expiryText)) return;
    // An imported row reserves at ImportWOState 0 and consumes at 1. With another value it is a
    // plain check-out.
    const bool reservation = mode == 1 || (mode == 3 && engine().ImportWOState == 0);
    // This branch lowers no lot and writes no "CHECK-OUT" row itself.
    if (reservation) {
      // A reservation that failed left nothing booked: the check-out has not happened. The work
      // order gets the quantity as the lots will give it, at three decimals.
      if (addWorkOrderPart(in.workOrderTyped, in.item, qtyText(in.quantity)) == 1) {
        boxes.refuse({importing(in)
                          ? ""
                          : "The reservation process has failed. You should confirm the reservation "
                            "quantity for this item on Work Order #" +
                                in.workOrderRef + ". Adjustment may be needed.",
                      "Reservation Failed."});
        return;
      }
      done.reserved = true;
      done.workOrderText = in.workOrderTyped;
      return;
    }
    // The result can be ignored because a false return has already stored its refusal in boxes.
    takeFromBatches(db, in, expiryText, done.transaction, done, boxes);
  });
  if (!ok) return 1;
  if (boxes.showRefusal()) return 1;
  CompleteCheckOut(done);
  return 0;
}

}  // namespace stock
