// The walk with real events: how each window it opens is driven, and the host's requests that
// open the allocation dialogs.
#include <Qt>
#include <cmath>
#include <map>

#include "app/clsmain.h"
#include "dao/dao.h"
#include "events.h"
#include "host/identity.h"
#include "mainwindow/frmMain.h"
#include "ui/form.h"
#include "vb/collection.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "walk.h"

namespace walk {

void Walker::driveWithEvents(ui::Form& form, const Hook* hook) {
  EventProbe& e = *events_;
  if (pass_ == 0) {
    e.keyInEach(form, Qt::Key_Return);
    if (form.isLoaded() && hook != nullptr && hook->fill) hook->fill(form);
    e.typeInEach(form);
    e.pasteInEach(form, [&](const std::string& box) {
      if (hook != nullptr && !hook->save.empty())
        press(form, hook->save);
      else
        e.key(form, box, Qt::Key_Return);
    });
    if (form.isLoaded() && hook != nullptr && hook->finish) hook->finish(form);
    if (form.isLoaded()) pressPrintsAndExports(form);
    e.keyInEach(form, Qt::Key_Escape);
    e.closeRequest(form);
  } else if (depth_ >= pass_) {
    if (hook != nullptr && hook->fill) hook->fill(form);
    e.typeInEach(form);
    e.closeRequest(form);
    // A window that stays open (no way out, or a cancel that asks first) is left by its save.
    if (form.isLoaded()) saveAndFinish(form, hook);
  } else {
    if (hook != nullptr && hook->fill) hook->fill(form);
    if (form.isLoaded()) saveAndFinish(form, hook);
    if (form.isLoaded()) pressPrintsAndExports(form);
    e.closeRequest(form);
  }
  flush();
  e.checkStock(dataFolder_, "window " + form.Name());
}

std::map<std::string, double> Walker::stockOf(const std::string& item) {
  std::map<std::string, double> places;
  dao::Database db = dao::OpenDatabase(dataFolder_ + "/gTalm.mdb");
  dao::Recordset rs =
      db.OpenRecordset("Select Warehouse, StockLoc, Quantity from Inventory where Item = ?", {item});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Variant q = rs["Quantity"].Value();
    places[vb::CStr(rs["Warehouse"].Value()) + " " + vb::CStr(rs["StockLoc"].Value())] +=
        q.isNull() ? 0 : vb::Val(vb::CStr(q));
  }
  rs.Close();
  db.Close();
  return places;
}

void Walker::hostRequests(double quantity) {
  // An item kept in two locations, so that both requests ask how to split the quantity.
  const std::string item = "BRG-6204-2RS", workOrder = "WO-1003";
  const auto text = [](double v) { return vb::Format(vb::Variant(v), "0.0##"); };
  const std::string qty = text(quantity);
  // The stock moves by the quantity when the request answers True, else not at all; a
  // consumption takes from no location more than it had, a receipt from none.
  const auto check = [&](const std::string& what, bool answer, const std::map<std::string, double>& before,
                         int sign) {
    std::map<std::string, double> after = stockOf(item);
    double moved = 0;
    for (const auto& place : before) after[place.first];  // a location emptied of its lots counts 0
    for (const auto& [place, now] : after) {
      const double change = sign * (now - (before.count(place) ? before.at(place) : 0));
      moved += change;
      if (change < -1e-9)
        events_->fault(what + " of " + qty + " " + item + " moved " + text(-change) + " the wrong way at " +
                       place);
    }
    note("  answered " + std::string(answer ? "True" : "False") + ", moved " + text(moved));
    if (std::abs(moved - (answer ? quantity : 0)) > 1e-9)
      events_->fault(what + " of " + qty + " " + item + " answered " + (answer ? "True" : "False") +
                     " and moved " + text(moved) +
                     (pass_ > 0 ? " (its dialog closed by a close request)" : ""));
  };
  app::clsMain host;
  step("work-order consumption of " + qty, [&] {
    vb::Collection parts;
    parts.Add(vb::Variant(workOrder + "\u00B7" + item + "\u00B7" + qty));
    if (!host.AddReserved(parts, true, host::callerKey())) {
      events_->fault("the reservation of " + qty + " " + item + " for " + workOrder + " was refused");
      return;
    }
    const auto before = stockOf(item);
    check("the consumption", host.ConsumeParts(workOrder, host::callerKey(), true, "ADMINISTRATOR"), before,
          -1);
  });
  step("purchase receipt of " + qty, [&] {
    const auto before = stockOf(item);
    check("the receipt", host.AddInventory(item, qty, "8.75", "ADMINISTRATOR", "PO-WALK", true), before, 1);
  });
}

void Walker::runEvents(const std::string& dataFolder) {
  dataFolder_ = dataFolder;
  frmMain& w = ui::form<frmMain>();
  note("main window: " + w.Caption());
  step("typing into the main window", [&] { events_->typeInEach(w); });
  for (pass_ = 0; pass_ <= 3; ++pass_) {
    note(pass_ == 0 ? "=== each window: Return, its entries, typing, pastes each followed by its save, "
                      "Escape, a close request"
                    : "=== windows at depth " + std::to_string(pass_) +
                          " or more: their entries, typing, then a close request; above them: their save");
    step("item search", [&] {
      if (selectItem("BRG-6204-2RS")) events_->key(w, "List2", Qt::Key_F, Qt::ControlModifier);
    });
    launchAll();
    hostRequests(pass_ == 0 ? 5 : 1);
  }
  flush();
}

}  // namespace walk
