/*
 * Turns the fields of the check-in window into one new batch row and one log row, then produces
 * the receipt and the notice. The window is read once, before the attempt starts, so a rerun after
 * a question works on the same input. Inside the attempt the checks, the cost and the stock levels
 * come first and the writes last, because a question or refusal ends the attempt by a plain
 * return. The transaction number that comes back is, with the captured input, all that the later
 * steps need.
 */
#include "stock/checkin.h"

#include <optional>

#include "browser/onhand.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "catalog/mfgvendcost.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/translog.h"
#include "stock/batches.h"
#include "stock/engineattempt.h"
#include "stock/enginestate.h"
#include "stock/frmInSuccess.h"
#include "stock/frmInvIn.h"
#include "stock/noticemail.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr const char* CrLf = "\r\n";

// The form as it stood when the check-in began. The number and its text are both kept: the number
// for sums and comparisons, the text for the stored batch and the log.
struct CheckInInput {
  std::string item, quantityText, warehouse, stockLoc, company, receiptText, stockMethod, notes;
  double quantity = 0;
};

CheckInInput readInput(frmInvIn& w) {
  CheckInInput in;
  in.item = keyOf(w.text("Text2").Text());
  // The quantity as a lot stores it and the receipt shows it: at three decimals.
  in.quantity = vb::roundHalfAway(vb::Val(vb::Trim(w.text("Text1").Text())), 3);
  // Built from the rounded number and not from the typed text, so both agree: 1.23456 typed gives
  // 1.235 in the comparison with the maximum and in the stored row.
  in.quantityText = shortQty(in.quantity);
  in.warehouse = keyOf(w.combo("Combo1").Text());
  in.stockLoc = keyOf(w.combo("Combo2").Text());
  // Taken untrimmed, as unitCost compares it with CompName in its query.
  in.company = w.combo("Combo3").Text();
  in.receiptText = w.text("Text3").Text();
  in.stockMethod = w.text("txtStockMethod").Text();
  in.notes = vb::Trim(w.text("txtInNotes").Text());
  return in;
}

// The unit cost of the receipt: with option A40 the price of the chosen company (asking which
// price when it is both manufacturer and vendor); the item's standard cost without A40, and where
// no active row of the company gives a cost (none listed, none chosen, a blank price).
std::optional<std::string> unitCost(dao::Database& db, const CheckInInput& in, EngineBoxes& boxes) {
  // Queried only when called, so a usable company price saves this read. An item without a row
  // costs "0.00".
  const auto standardCost = [&]() -> std::string {
    dao::Recordset rs = db.OpenRecordset("Select Cost from gItems where [Item] = ? ", {in.item});
    return rs.EOF_() ? "0.00" : costText(numberOf(rs["Cost"].Value()));
  };
  if (!optionSet(40)) return standardCost();
  dao::Recordset rs =
      db.OpenRecordset("Select CPU, Type from MfgVend where mItem = ? and CompName = ? and Active = '1'",
                       {in.item, in.company});
  std::vector<std::pair<std::string, vb::Variant>> prices;
  for (; !rs.EOF_(); rs.MoveNext())
    prices.emplace_back(vb::Trim(shared::textOf(rs["Type"].Value())), rs["CPU"].Value());
  std::optional<double> price;
  // A single active row is used whatever its Type, without a question.
  if (prices.size() == 1) {
    price = catalog::SupplierCost(prices.front().second);
  } else if (prices.size() > 1) {
    // On the first pass there is no answer yet and the attempt ends here. On the rerun the same
    // box finds its stored answer, so its wording must not vary between passes.
    const auto answer = boxes.ask({std::string("This company is listed as both a manufacturer and vendor.") +
                                       CrLf + CrLf + "To use the manufacturer price, click YES." + CrLf +
                                       "To use the vendor pricing, click NO." + CrLf + CrLf +
                                       "Which company category do you wish to select?",
                                   "Multiple Classification", ui::vbYesNo | ui::vbQuestion});
    if (!answer) return std::nullopt;
    // Type "1" is the manufacturer row and "2" the vendor row. With rows of 4.00 for "1" and 3.50
    // for "2", Yes gives 4.00 and No gives 3.50. Should several rows share the chosen type, the
    // last one with a price wins.
    const std::string type = *answer == ui::vbYes ? "1" : "2";
    for (const auto& [priceType, cpu] : prices)
      if (const std::optional<double> given = catalog::SupplierCost(cpu); given && priceType == type)
        price = given;
  }
  return price ? costText(*price) : standardCost();
}

struct Booked {
  std::string transaction;
};

// Checks and books the check-in inside one attempt; nothing when a box stopped it.
std::optional<Booked> bookCheckIn(frmInvIn& w, const CheckInInput& in, vb::DateTime received,
                                  EngineBoxes& boxes) {
  dao::Database db = shared::openItemDatabase();
  {
    dao::Recordset rs = db.OpenRecordset("Select Locked, State from gWH where warehouse= ?", {in.warehouse});
    // A row with Null in either column is treated like a missing warehouse.
    if (rs.EOF_() || rs["Locked"].Value().isNull() || rs["State"].Value().isNull()) {
      boxes.refuse({"The selected warehouse no longer exists!", "Missing Information"});
      return std::nullopt;
    }
    if (numberOf(rs["Locked"].Value()) == 1) {
      boxes.refuse({std::string("The selected warehouse is FROZEN.") + CrLf +
                        "No transactions are permitted when the warehouse is in this state.",
                    "Frozen Warehouse"});
      return std::nullopt;
    }
    // State 2 blocks receipts only; the check-out engine tests for State 1 instead.
    if (numberOf(rs["State"].Value()) == 2) {
      boxes.refuse({"This warehouse is configured to prohibit inventory from being checked-in.",
                    "Restricted Warehouse"});
      return std::nullopt;
    }
  }
  const auto location = readLocation(db, in.item, in.warehouse, in.stockLoc);
  if (!location) {
    boxes.refuse({"The selected stock location does not exist!", "Missing Information"});
    return std::nullopt;
  }
  // Reaching the maximum exactly is allowed: with 40 on hand and a maximum of 50, a receipt of 10
  // passes and 10.001 is refused. The sum goes through asDecimal first, since a raw double sum
  // such as 0.1 + 0.2 lies above 0.3.
  if (asDecimal(in.quantity + location->onHand) > location->max) {
    boxes.refuse(
        {std::string("Cannot receive the quantity amount.") + CrLf + CrLf + "Your check-in quantity (" +
             ui::shownFormat(in.quantity, "General Number") + ") + your current inventory (" +
             ui::shownFormat(location->onHand, "General Number") + ")" + CrLf +
             "will exceed the defined maximum quantity (" + ui::shownFormat(location->max, "General Number") +
             ")!" + CrLf + CrLf + "Please adjust your check-in quantity.",
         "Limit Exceeded"},
        [&w] { w.text("Text1").SetFocus(); });
    return std::nullopt;
  }
  // Empty means the price question is still open, so the attempt must stop before the sweep and
  // the insert.
  const std::optional<std::string> cost = unitCost(db, in, boxes);
  if (!cost) return std::nullopt;
  const auto levels = readStockLevels(db, in.item, in.warehouse, in.stockLoc);
  if (!levels) {
    boxes.refuse({"Could not successfully retrieve quantity details.", "Missing Information"});
    return std::nullopt;
  }
  // The sweep runs before the new batch exists. If the location holds just a zero row, that row
  // therefore survives this check-in and stays beside the new batch until a later sweep.
  sweepZeroRows(db, in.item, in.warehouse, in.stockLoc);
  insertBatch(db, {in.item, in.warehouse, in.stockLoc, in.quantityText, *levels,
                   shared::receiptDateText(received), host::ctx().UserName, *cost});
  db.Close();
  // Drawn after the last check, so a refused check-in does not ask for a number.
  Booked booked{nextTransactionNumber()};
  // The source warehouse and location are blank and the destination is filled, the reverse of a
  // check-out. Receiving 10 onto 40 logs 10, 40 and 50.
  shared::WriteTransLog("CHECK-IN", in.item, " ", " ", in.warehouse, in.stockLoc, in.quantityText,
                        qtyText(location->onHand), qtyText(asDecimal(location->onHand + in.quantity)),
                        "Checked-in inventory. - Tx #" + booked.transaction + ".", 1, *cost,
                        catalog::GetEffectiveCostCenter(in.item, in.warehouse), in.notes);
  return booked;
}

void fillReceipt(const CheckInInput& in, const Booked& booked) {
  frmInSuccess& r = ui::form<frmInSuccess>();
  r.text("Text5").setText(booked.transaction);
  r.text("Text2").setText(in.item);
  r.text("Text1").setText(qtyText(in.quantity));
  r.text("Text3").setText(in.warehouse);
  r.text("Text4").setText(in.stockLoc);
  r.text("Text6").setText(in.stockMethod);
  r.text("Text7").setText(keyOf(in.receiptText));
}

// The "RECITEM" e-mails; a failure is reported once (VM160) and the check-in goes on to its receipt.
void sendCheckInNotice(const CheckInInput& in, const Booked& booked) {
  try {
    const CheckInNotice notice{in.item,      booked.transaction, in.company,     qtyText(in.quantity),
                               in.warehouse, in.stockLoc,        in.receiptText, in.notes};
    sendNotice("RECITEM", in.item, "Item added to Inventory: " + in.item,
               checkInNoticeBody(notice, catalog::GetItemDescription(in.item)));
  } catch (...) {
    host::recordLastError();
    host::ReportDataError("VM160", "Retrieval Failed", "Could not retrieve data from database.");
  }
}

}  // namespace

std::int16_t ProcessCheckIn() {
  // Held until the function returns, which includes DoEvents and the modal receipt, so a call that
  // cannot acquire it books nothing.
  BusyScope busy;
  if (!busy.acquired()) return 1;
  frmInvIn& w = ui::form<frmInvIn>();
  const CheckInInput in = readInput(w);
  // Depends on the typed text alone, so it is settled before any database work.
  const std::optional<vb::DateTime> received = vb::parseDate(vb::Trim(in.receiptText));
  if (!received) {
    ui::MsgBox("You have entered an invalid date.", ui::vbCritical, "Invalid Entry");
    host::ignoreErrors([&] { w.text("Text3").SetFocus(); });
    return 1;
  }
  EngineBoxes boxes;
  std::optional<Booked> booked;
  const bool ok = boxes.run({"VM160", "Retrieval Failed", "Could not retrieve data from database."},
                            [&] { booked = bookCheckIn(w, in, *received, boxes); });
  if (!ok) return 0;
  // The second test catches an attempt that ended without a booking and without a refusal.
  if (boxes.showRefusal() || !booked) return 1;

  // The booking stands from here on, so an error in filling the receipt or refreshing the on-hand
  // box is swallowed and cannot make it look failed.
  host::ignoreErrors([&] { fillReceipt(in, *booked); });
  host::ignoreErrors([] { browser::RefreshOnHandQty(); });
  host::ignoreErrors([&] { w.setMousePointer(ui::vbHourglass); });
  ui::DoEvents();
  sendCheckInNotice(in, *booked);
  // The modal receipt holds this function until it is closed, so the check-in windows go first.
  unloadWindow("frmInvIn");
  unloadWindow("frmCheckIn");
  host::ignoreErrors([] { ui::form<frmInSuccess>().Show(ui::vbModal); });
  return 0;
}

}  // namespace stock
