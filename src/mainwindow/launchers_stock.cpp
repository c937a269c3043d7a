// The stock and administration launchers: reports, warehouses, the administrator's menu,
// check-in, check-out and the stock locations.
#include <vector>

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/gating.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "mainwindow/launchers.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace mainwindow {

namespace {

using host::ignoreErrors;

// The active companies that supply the item; empty when the query fails (nothing is reported).
std::vector<std::string> activeSuppliers(const std::string& item) {
  // Filled by the lambda below through its reference, so a failed open or query leaves the
  // function returning what was collected, without a box.
  std::vector<std::string> names;
  host::runDataRoutine({.handling = host::Handling::Ignored}, [&] {
    // Starts from an empty list each time the body runs, so that running it again could not list a
    // supplier twice.
    names.clear();
    dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
    // The item goes in as a parameter, so a quote in a part number cannot break the statement.
    // Distinct folds several rows of one supplier into one name.
    dao::Recordset rs =
        db.OpenRecordset("Select distinct CompName from MfgVend where mItem = ? and Active = '1'", {item});
    // A null name becomes "" before the conversion and is still added, so it counts as an entry in
    // the supplier list.
    for (; !rs.EOF_(); rs.MoveNext()) names.push_back(vb::Trim(vb::CStr(vb::Nz(rs["CompName"].Value(), ""))));
  });
  return names;
}

// The number of names decides how the box behaves: none greys and disables it, one is chosen and
// locked in, two or more leave the choice to the user on a white box.
void fillSupplierList(ui::Form& details, const std::string& item) {
  const std::vector<std::string> names = activeSuppliers(item);
  ignoreErrors([&] {
    ui::ComboBox& list = details.combo("Combo3");
    list.Clear();
    for (const std::string& n : names) list.AddItem(n);
    if (list.ListCount() == 0) {
      list.setEnabled(false);
      list.setBackColor(vb::RGB(224, 224, 224));
    } else if (list.ListCount() == 1) {
      // The only supplier is selected here, since the lock that follows keeps the user from
      // choosing it.
      list.setListIndex(0);
      list.setLocked(true);
      list.setBackColor(vb::RGB(224, 224, 224));
    } else {
      list.setEnabled(true);
      list.setLocked(false);
      list.setBackColor(vb::RGB(255, 255, 255));
    }
  });
}

// The scan box of a pick window: the item under option A9, else empty.
void openPickWindow(ui::Form& w, const Window& window, const std::string& item) {
  // Both pick windows come through here. A null window has already been explained in a box by
  // targetWindow, so the return is silent.
  ui::Form* pick = targetWindow(window);
  if (pick == nullptr) return;
  ignoreErrors([&] { pick->text("Text1").setText(host::optionSet(9) ? item : ""); });
  // Without the scanned item, the pick list starts on the item selected here.
  if (!host::optionSet(9)) ignoreErrors([&] { browser::selectItem(pick->combo("Combo3"), item); });
  // The fields are filled before this point because showModal holds the code until the window
  // closes.
  copyLogo(w, *pick, "Picture3");
  showModal(w, *pick);
}

}  // namespace

void Command10_Click(ui::Form& w) {
  ui::Form* reports = targetWindow(state().Windows.frmReports);
  if (reports == nullptr) return;
  copyLogo(w, *reports, "Picture3");
  showModal(w, *reports);
}

void Command15_Click(ui::Form&) {
  // The warehouses window applies the user's rights to its own buttons, also after an edit.
  shared::runOpener(state().Routines.OpenWarehousesWindow);
}

// Stored options and settings are read again before the window is fetched. The pointer is reset on
// both paths, also when there is no window, and before showModal, which would otherwise keep the
// hourglass up while the administrator works.
void Command16_Click(ui::Form& w) {
  ignoreErrors([&] { w.setMousePointer(ui::vbHourglass); });
  // Lets the hourglass appear before the loading below keeps the program busy.
  ui::DoEvents();
  // The window shows what is stored now; opening it moves the desk to no other folder.
  ignoreErrors(host::LoadOptions);
  ignoreErrors(host::RefreshSettings);
  ui::Form* admin = targetWindow(state().Windows.frmAdmin);
  if (admin) copyLogo(w, *admin, "Picture3");
  ignoreErrors([&] { w.setMousePointer(ui::vbDefault); });
  ui::DoEvents();
  if (admin) showModal(w, *admin);
}

// Option A7 picks the route: unset, the pick window opens with the item; set, the details window
// is filled for the item and shown unless one of the two checks refuses.
void Command17_Click(ui::Form& w) {
  if (!selectionShown(w, true, true)) return;
  // The item comes from the list entry, not from the pane's text, although the test above asks for
  // both.
  const std::string item = selectedListItem(w);
  if (!host::optionSet(7)) {
    openPickWindow(w, state().Windows.frmCheckIn, item);
    return;
  }
  ui::Form* details = targetWindow(state().Windows.frmInvIn);
  if (details == nullptr) return;
  LauncherRoutines& r = state().Routines;
  ignoreErrors([&] { details->text("Text2").setText(item); });
  ignoreErrors([&] {
    // The site's date format is joined to a twelve-hour time, so five past two in the afternoon
    // ends in 02:05:00 PM.
    details->text("Text3").setText(vb::Format(vb::Now(), host::ctx().DateFormat + " HH:MM:SS AM/PM"));
  });
  // An unset routine leaves the field's text untouched; the same holds for the cost center.
  if (r.GetStockingMethod)
    ignoreErrors([&] { details->text("txtStockMethod").setText(r.GetStockingMethod(item)); });
  if (r.GetReceiptCostCenter)
    ignoreErrors([&] { details->text("txtCostCenter").setText(r.GetReceiptCostCenter(item)); });
  // The second argument is 0 for check-in and 1 for check-out. The answer 1 ends the command
  // before the window is shown.
  if (r.CheckItemUsageState && r.CheckItemUsageState(item, 0) == 1) return;
  // The answer is kept rather than tested at once, so the supplier list is filled first. An unset
  // routine counts as 0, which lets the check-in go on.
  const int warehouses = r.LoadItemWarehouses ? r.LoadItemWarehouses(item, 0) : 0;
  fillSupplierList(*details, item);
  if (warehouses == 1) return;
  copyLogo(w, *details, "Picture3");
  showModal(w, *details);
}

// Follows the check-in's path with option A8 and the argument 1, but sets no date, cost center or
// supplier.
void Command18_Click(ui::Form& w) {
  if (!selectionShown(w, true, true)) return;
  const std::string item = selectedListItem(w);
  if (!host::optionSet(8)) {
    openPickWindow(w, state().Windows.frmCheckOut, item);
    return;
  }
  ui::Form* details = targetWindow(state().Windows.frmInvOut);
  if (details == nullptr) return;
  LauncherRoutines& r = state().Routines;
  ignoreErrors([&] { details->text("Text2").setText(item); });
  if (r.GetStockingMethod)
    ignoreErrors([&] { details->text("txtStockMethod").setText(r.GetStockingMethod(item)); });
  if (r.CheckItemUsageState && r.CheckItemUsageState(item, 1) == 1) return;
  // With no supplier list to fill here, a refusal can end the command at once.
  if (r.LoadItemWarehouses && r.LoadItemWarehouses(item, 1) == 1) return;
  copyLogo(w, *details, "Picture3");
  showModal(w, *details);
}

void Command19_Click(ui::Form&) {
  shared::runOpener(state().Routines.OpenStockLocationsWindow);
}

}  // namespace mainwindow
