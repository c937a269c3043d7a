// The walk with real events: how each window it opens is driven, and the host's requests that
// open the allocation dialogs.
#include <Qt>
#include <cmath>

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

void Walker::saveAndAccept(ui::Form& form, const Hook* hook) {
  if (hook == nullptr) return;
  for (const std::string& control : {hook->save, hook->accept})
    if (!control.empty() && form.isLoaded() && !events_->click(form, control)) click(form, control);
}

void Walker::driveWithEvents(ui::Form& form, const Hook* hook) {
  EventProbe& e = *events_;
  if (pass_ == 0) {
    e.keyInEach(form, Qt::Key_Return);
    if (form.isLoaded() && hook != nullptr && hook->fill) hook->fill(form);
    e.pasteInEach(form, [&](const std::string& box) {
      if (hook != nullptr && !hook->save.empty()) {
        if (!e.click(form, hook->save)) click(form, hook->save);
      } else {
        e.key(form, box, Qt::Key_Return);
      }
    });
    if (form.isLoaded() && hook != nullptr && !hook->accept.empty() && !e.click(form, hook->accept))
      click(form, hook->accept);
    if (form.isLoaded()) pressPrintsAndExports(form);
    e.keyInEach(form, Qt::Key_Escape);
    e.closeRequest(form);
  } else if (depth_ >= pass_) {
    if (hook != nullptr && hook->fill) hook->fill(form);
    e.closeRequest(form);
    // A window that stays open (no way out, or a cancel that asks first) is left by its save.
    if (form.isLoaded()) saveAndAccept(form, hook);
  } else {
    if (hook != nullptr && hook->fill) hook->fill(form);
    if (form.isLoaded()) saveAndAccept(form, hook);
    if (form.isLoaded()) pressPrintsAndExports(form);
    e.closeRequest(form);
  }
  flush();
  e.checkStock(dataFolder_, "window " + form.Name());
}

double Walker::stockOf(const std::string& item) {
  double total = 0;
  dao::Database db = dao::OpenDatabase(dataFolder_ + "/gTalm.mdb");
  dao::Recordset rs = db.OpenRecordset("Select Quantity from Inventory where Item = ?", {item});
  for (; !rs.EOF_(); rs.MoveNext())
    if (!rs["Quantity"].Value().isNull()) total += vb::Val(vb::CStr(rs["Quantity"].Value()));
  rs.Close();
  db.Close();
  return total;
}

void Walker::hostRequests(double quantity) {
  // An item kept in two locations, so that both requests ask how to split the quantity.
  const std::string item = "BRG-6204-2RS", workOrder = "WO-1003";
  const std::string qty = vb::Format(vb::Variant(quantity), "0.0##");
  const auto check = [&](const std::string& what, bool answer, double moved) {
    note("  answered " + std::string(answer ? "True" : "False") + ", moved " +
         vb::Format(vb::Variant(moved), "0.0##"));
    if (std::abs(moved - (answer ? quantity : 0)) > 1e-9)
      events_->fault(what + " of " + qty + " " + item + " answered " + (answer ? "True" : "False") +
                     " and moved " + vb::Format(vb::Variant(moved), "0.0##") +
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
    const double before = stockOf(item);
    const bool consumed = host.ConsumeParts(workOrder, host::callerKey(), true, "ADMINISTRATOR");
    check("the consumption", consumed, before - stockOf(item));
  });
  step("purchase receipt of " + qty, [&] {
    const double before = stockOf(item);
    const bool received = host.AddInventory(item, qty, "8.75", "ADMINISTRATOR", "PO-WALK", true);
    check("the receipt", received, stockOf(item) - before);
  });
}

void Walker::runEvents(const std::string& dataFolder) {
  dataFolder_ = dataFolder;
  frmMain& w = ui::form<frmMain>();
  note("main window: " + w.Caption());
  for (pass_ = 0; pass_ <= 3; ++pass_) {
    note(pass_ == 0 ? "=== each window: Return, its entries, pastes each followed by its save, Escape, a "
                      "close request"
                    : "=== windows at depth " + std::to_string(pass_) +
                          " or more: their entries, then a close request; above them: their save");
    step("item search", [&] {
      if (selectItem("BRG-6204-2RS")) events_->key(w, "List2", Qt::Key_F, Qt::ControlModifier);
    });
    launchAll();
    hostRequests(pass_ == 0 ? 5 : 1);
  }
  flush();
}

}  // namespace walk
