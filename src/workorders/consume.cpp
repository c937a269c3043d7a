#include "workorders/consume.h"

#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "alerts/lowquantity.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/requestcontext.h"
#include "host/retry.h"
#include "shared/receiptdate.h"
#include "shared/translog.h"
#include "stock/batches.h"
#include "stock/enginestate.h"
#include "stock/receipt.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workorders/frmMultiConsume.h"
#include "workorders/maintenance.h"
#include "workorders/reservations.h"

namespace workorders {

namespace {

using stock::asDecimal;
using stock::qtyText;

using Line = ReservationLine;

// One place and quantity to draw from; an empty warehouse draws from all of the item's lots.
struct Draw {
  std::string warehouse, stockLoc;
  double quantity = 0;
};

// A lot drawn from: the item, the quantity taken as plain decimal text and the lot's cost text.
struct Taken {
  std::string item, quantity, cost;
};

// The user's split of a multi-location line, known from an earlier attempt.
struct Split {
  std::string item, quantityText;
  std::vector<Draw> draws;
};

// Ends an attempt that cannot go on without the user or that found a shortage; the attempt's
// writes are rolled back.
struct Stop {};

struct Run {
  std::string workOrder;
  // gWOC.mdb's folder; else why the maintenance add-in could not give it: absent, or present
  // and failing (then the whole consumption fails).
  std::optional<std::string> bookingFolder;
  std::exception_ptr bookingError;
  std::optional<std::string> maintenanceAbsent;  // the error that says so
  std::map<std::size_t, Split> splits;
  // Set by an attempt that stopped: the line whose split is asked for, or the shortage.
  std::optional<std::size_t> ask;
  Line askLine;
  shared::LoadedRows reservations;  // the work order's, as the attempt that asks read them
  std::string shortageCode, shortageItem;
  std::optional<Line> invalidLine;  // a reservation whose quantity is no number
  std::vector<Taken> taken;
  std::vector<std::string> alertItems;
};

bool multiLocation(dao::Database& db, const std::string& item) {
  dao::Recordset rs = db.OpenRecordset(
      "select distinct Item, Warehouse, stockloc  from Inventory where item = ? group by warehouse, "
      "stockloc, "
      "item",
      {item});
  int places = 0;
  for (; !rs.EOF_() && places < 2; rs.MoveNext()) ++places;
  return places >= 2;
}

// How the item's lots are drawn: the order of its stocking method, the one the check-out takes
// (an item without a known method, no gItems row or another value, is drawn in the order its lots
// were entered, as "NONE" draws), and for an item that expires only the lots the expiry rule
// still counts, as the availability check and the allocation dialog count them.
struct LotRule {
  std::string order;
  bool expiring = false;
};

LotRule lotRule(dao::Database& db, const std::string& item) {
  std::string method;
  LotRule rule;
  dao::Recordset rs = db.OpenRecordset("Select StockMeth, Expires from gItems where Item = ?", {item});
  if (!rs.EOF_()) {
    method = vb::UCase(vb::Trim(shared::textOf(rs["StockMeth"].Value())));
    rule.expiring = vb::UCase(vb::Trim(shared::textOf(rs["Expires"].Value()))) == "YES";
  }
  rule.order = shared::lotOrderClause(method, "I.INVID", "I.DATERECEIVED").value_or(" ORDER BY I.INVID ASC");
  return rule;
}

// Draws the quantity from the lots of one place, first lot of the order first. Lots holding
// nothing (or less than nothing) are never touched. False on a shortage.
bool drawDown(dao::Database& db, Run& run, const std::string& item, const LotRule& rule, const Draw& draw) {
  std::string sql = "SELECT I.InvID, I.Warehouse, I.StockLoc, I.Quantity, I.Cost FROM INVENTORY I";
  if (rule.expiring)
    sql += ", GITEMS G WHERE G.Item = I.Item AND";
  else
    sql += " WHERE";
  sql += " VAL(I.QUANTITY) > 0 AND I.ITEM = ?";
  if (rule.expiring) sql += stock::expiryCondition();
  dao::Params params{item};
  if (draw.warehouse.empty()) {
    // Stock in a frozen or check-in-only warehouse is not to be taken out, as the availability
    // check and the allocation dialog count it.
    sql +=
        " AND I.WAREHOUSE NOT IN (SELECT W.Warehouse FROM gWH W WHERE W.Warehouse IS NOT NULL AND "
        "(W.Locked = '1' OR W.State = '1'))";
  } else {
    sql += " AND I.WAREHOUSE = ? AND I.STOCKLOC = ?";
    params.push_back(draw.warehouse);
    params.push_back(draw.stockLoc);
  }
  sql += rule.order;
  double remaining = asDecimal(draw.quantity);
  while (remaining != 0) {
    std::string id, warehouse, stockLoc, cost;
    double held = 0;
    {
      dao::Recordset rs = db.OpenRecordset(sql, params);
      if (rs.EOF_()) return false;
      id = shared::textOf(rs["InvID"].Value());
      warehouse = shared::textOf(rs["Warehouse"].Value());
      stockLoc = shared::textOf(rs["StockLoc"].Value());
      cost = vb::Trim(shared::textOf(rs["Cost"].Value()));
      held = asDecimal(vb::valOfPrefixed(vb::Trim(shared::textOf(rs["Quantity"].Value()))));
    }
    double taken = 0, kept = 0;
    if (!(remaining > held)) {
      taken = remaining;
      kept = asDecimal(held - remaining);
      remaining = 0;
    } else {
      taken = held;
      remaining = asDecimal(remaining - held);
    }
    run.taken.push_back({item, vb::numberText(taken), cost});
    db.Execute("Update Inventory set Quantity = ? where invID = ?",
               {qtyText(kept), vb::Variant(vb::CLng(vb::Variant(id)))});
    const std::string from = draw.warehouse.empty() ? warehouse : draw.warehouse;
    const std::string fromLoc = draw.warehouse.empty() ? stockLoc : draw.stockLoc;
    shared::WriteTransLog("WO CONSUME", item, from, fromLoc, " ", " ", qtyText(taken), qtyText(held),
                          qtyText(kept), "Work Order #" + run.workOrder, 0, cost,
                          catalog::GetEffectiveCostCenter(item, from), " ");
    run.alertItems.push_back(item);
  }
  return true;
}

// Replaces the work order's inventoried parts in gWOC.mdb by the lots of this run.
void bookParts(const Run& run) {
  dao::Database db = shared::openDataFile(*run.bookingFolder, "gWOC.mdb");
  std::string task = "UNKNOWN";
  {
    dao::Recordset rs = db.OpenRecordset("Select TaskNum from cParts where WONum  = ?", {run.workOrder});
    if (!rs.EOF_()) task = vb::Trim(shared::textOf(rs["TaskNum"].Value()));
  }
  db.Execute("Delete * from cParts where WONum = ? and Inventoried = 1", {run.workOrder});
  for (const Taken& t : run.taken)
    db.Execute(
        "Insert into cParts (WONum, TaskNum, Part, PartQty, PartCost, Inventoried) values (?,?,?,?,?,1)",
        {run.workOrder, task, t.item, t.quantity, t.cost});
}

// One attempt: every line drawn, then the booking. Throws Stop when the user must split a line
// first or a line runs short.
void consumeAll(Run& run) {
  run.taken.clear();
  run.alertItems.clear();
  {
    dao::Database db = shared::openItemDatabase();
    const std::vector<Line> lines = reservationLines(db, run.workOrder);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const Line& line = lines[n];
      // A quantity that is no plain decimal number is no quantity to draw: nothing is consumed.
      if (!line.quantity) {
        run.invalidLine = line;
        throw Stop{};
      }
      // A line of nothing draws nothing.
      if (!(*line.quantity > 0)) continue;
      const bool multi = multiLocation(db, line.item);
      std::vector<Draw> draws{{"", "", *line.quantity}};
      if (multi) {
        const auto known = run.splits.find(n);
        if (known == run.splits.end() || known->second.item != line.item ||
            known->second.quantityText != line.quantityText) {
          run.ask = n;
          run.askLine = line;
          run.reservations = loadedReservations(db, run.workOrder);
          throw Stop{};
        }
        draws = known->second.draws;
      }
      const LotRule rule = lotRule(db, line.item);
      for (const Draw& draw : draws) {
        if (!(draw.quantity > 0)) continue;
        if (!drawDown(db, run, line.item, rule, draw)) {
          run.shortageCode = multi ? "VM239" : "VM238";
          run.shortageItem = line.item;
          throw Stop{};
        }
      }
    }
  }
  if (host::options().WOStdCostFlag == "1") return;
  // The booking belongs to the attempt: when it fails nothing is drawn, and a lock on gWOC.mdb
  // is retried with the rest. Without the maintenance add-in there is nowhere to book: lots
  // drawn stand (the host log says why they were not booked); with nothing drawn the run fails.
  if (run.maintenanceAbsent && !run.taken.empty()) return;
  if (run.bookingError) std::rethrow_exception(run.bookingError);
  bookParts(run);
}

// Where the booking goes, asked of the maintenance add-in before the attempt begins.
void findBookingFolder(Run& run) {
  try {
    run.bookingFolder = maintenanceDataFolder();
  } catch (const siblings::Error& e) {
    if (e.number() == siblings::CannotCreate) run.maintenanceAbsent = e.text();
    run.bookingError = std::current_exception();
  } catch (...) {
    run.bookingError = std::current_exception();
  }
}

// The allocation dialog for the line the attempt stopped at; false when the user cancelled it.
bool askSplit(Run& run) {
  const Line line = run.askLine;
  frmMultiConsume& dialog = ui::form<frmMultiConsume>();
  dialog.openFor(line.item, stock::qtyText(line.quantity.value_or(0)));
  dialog.forWorkOrder(run.workOrder, run.reservations);
  const stock::Allocation chosen = dialog.choose();
  if (chosen.cancelled) return false;
  Split split{line.item, line.quantityText, {}};
  for (const stock::Allocation::Share& share : chosen.shares)
    split.draws.push_back({share.warehouse, share.stockLoc, share.quantity});
  run.splits[*run.ask] = split;
  return true;
}

void reportShortage(const Run& run) {
  const std::string title = run.shortageCode + " : Consumption Error";
  host::ignoreErrors([&] {
    ui::MsgBox("Could not pull any available inventory for the following item:\r\n" + run.shortageItem,
               ui::vbCritical, title);
  });
  if (host::options().NoTransLogFlag != "1") host::WriteHostLog("ERROR: " + title);
}

}  // namespace

bool ConsumeWOParts(const std::string& workOrder) {
  try {
    stock::loadRetentionDays();
  } catch (...) {
    host::WriteHostLog("ERROR: ConsumeParts : Could not retrieve data from database. (" +
                       host::handledErrorText() + ")");
    return false;
  }
  Run run;
  run.workOrder = workOrder;
  if (host::options().WOStdCostFlag != "1") findBookingFolder(run);
  host::DataRoutine routine{"", "", ""};
  routine.retry = host::Retry::Conflicts;
  routine.report = host::Report::None;
  for (;;) {
    run.ask.reset();
    run.shortageCode.clear();
    run.invalidLine.reset();
    const std::string lastError = host::ctx().LastError;
    if (host::runDataRoutine(routine, [&] { consumeAll(run); })) break;
    if (run.ask || !run.shortageCode.empty() || run.invalidLine) host::ctx().LastError = lastError;
    if (run.invalidLine) {
      host::WriteHostLog("ERROR: ConsumeParts : Invalid quantity (" + run.invalidLine->quantityText +
                         ") reserved for item " + run.invalidLine->item + " on work order " + workOrder +
                         ".");
      return false;
    }
    if (!run.shortageCode.empty()) {
      reportShortage(run);
      return false;
    }
    if (!run.ask) {
      host::WriteHostLog("ERROR: ConsumeParts : Could not update database. (" + host::ctx().LastError + ")");
      return false;
    }
    if (!askSplit(run)) {
      host::WriteHostLog("ERROR: ConsumeParts : The allocation of item " + run.askLine.item +
                         " was cancelled; nothing of work order " + workOrder + " was consumed.");
      return false;
    }
    if (!host::RequestCaller::stillThere("ConsumeParts", "the allocation of item " + run.askLine.item))
      return false;
  }
  if (run.maintenanceAbsent && !run.taken.empty())
    host::WriteHostLog("ConsumeParts : Work order " + workOrder +
                       " consumed; its parts were not booked in the maintenance add-in. (" +
                       *run.maintenanceAbsent + ")");
  // The consumption is booked: nothing after it turns the answer into a failure.
  for (const std::string& item : run.alertItems)
    if (!vb::Trim(item).empty()) host::ignoreErrors([&] { alerts::RaiseLowQuantityAlert(item); });
  host::ignoreErrors([] {
    if (host::IsAutoReorderEnabled()) alerts::CheckLowQuantities();
  });
  return true;
}

std::optional<std::string> optionRowError() {
  try {
    dao::Database db = shared::openDataFile(host::ctx().DataPath, "gCtrl.mdb");
    db.OpenRecordset("SELECT * from Controls");
    return std::nullopt;
  } catch (...) {
    return host::handledErrorText();
  }
}

bool DeleteWOReservations(const shared::LoadedRows& loaded) {
  return deleteLoadedReservations(loaded, true) != ReservationDelete::ChangedMeanwhile;
}

}  // namespace workorders
