/*
 * Opens the stock transaction windows once the checks that can keep them closed have passed.
 * Check-in and check-out details follow one sequence: item fields, usage check, warehouse list,
 * and only then logo and display. The windows are modal, so the opening functions return after the
 * window has closed. A check-out asked for by the host first passes account, option and equipment
 * checks, each refusal being logged before its box appears, and then loads the settings before the
 * pick window opens.
 */
#include "stock/translaunch.h"

#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/datafiles.h"
#include "stock/batches.h"
#include "stock/enginestate.h"
#include "stock/frmCheckOut.h"
#include "stock/frmInvIn.h"
#include "stock/frmInvOut.h"
#include "stock/frmLocXfer.h"
#include "stock/prechecks.h"
#include "stock/receipt.h"
#include "stock/receipttext.h"
#include "stock/transferlists.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr std::int32_t Grey = 0x00E0E0E0;
constexpr std::int32_t White = 0x00FFFFFF;

// The supplying companies of the check-in window: listed only under option A40.
void fillCompanies(frmInvIn& w, const std::string& item) {
  ui::ComboBox& list = w.combo("Combo3");
  // The list starts empty, disabled and grey, and stays so when the option is off or no company is
  // found.
  host::ignoreErrors([&] {
    list.Clear();
    list.setEnabled(false);
    list.setBackColor(Grey);
  });
  if (!optionSet(40)) return;
  host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs =
        db.OpenRecordset("Select distinct CompName from MfgVend where mItem = ? and Active = '1'", {item});
    for (; !rs.EOF_(); rs.MoveNext()) list.AddItem(vb::Trim(shared::textOf(rs["CompName"].Value())));
  });
  host::ignoreErrors([&] {
    if (list.ListCount() == 0) return;
    list.setEnabled(true);
    // A single company is selected at once and the box stays grey. With two or more it turns white
    // and nothing is selected.
    if (list.ListCount() == 1)
      list.setListIndex(0);
    else
      list.setBackColor(White);
  });
}

}  // namespace

bool OpenCheckInDetails(const std::string& item) {
  frmInvIn& w = ui::form<frmInvIn>();
  // An error in these fields does not keep the window from opening, but it skips the rest of the
  // block.
  host::ignoreErrors([&] {
    w.text("Text2").setText(item);
    w.text("Text3").setText(receiptDateTime());
    w.text("txtStockMethod").setText(GetStockingMethod(item));
    w.text("txtCostCenter").setText(catalog::GetReceiptCostCenter(item));
  });
  // Both pre-checks answer 1 for a refusal. Their second argument is 0 here for check-in and 1 in
  // the check-out function.
  if (CheckItemUsageState(item, 0) == 1) return false;
  if (LoadItemWarehouses(item, 0) == 1) return false;
  copyLogo(w);
  fillCompanies(w, item);
  w.Show(ui::vbModal);
  return true;
}

bool OpenCheckOutDetails(const std::string& item) {
  frmInvOut& w = ui::form<frmInvOut>();
  host::ignoreErrors([&] {
    w.text("Text2").setText(item);
    w.text("txtStockMethod").setText(GetStockingMethod(item));
  });
  if (CheckItemUsageState(item, 1) == 1) return false;
  if (LoadItemWarehouses(item, 1) == 1) return false;
  copyLogo(w);
  w.Show(ui::vbModal);
  return true;
}

void OpenTransferWindow(bool fromOnHandWindow) {
  // The order matters: the first call selects the item and loads the warehouses, and the two
  // location loads read both from the window. An exception that escapes any step skips the rest,
  // showing included.
  host::ignoreErrors([&] {
    LoadTransferItems();
    LoadTransferFromLocations();
    LoadTransferToLocations(1);
    frmLocXfer& w = ui::form<frmLocXfer>();
    copyLogo(w);
    if (fromOnHandWindow) w.button("Command22").setEnabled(false);
    w.Show(ui::vbModal);
  });
}

bool CheckOutWindowOpen() {
  // The loaded test comes first, so that Visible is asked only of a loaded form.
  const auto open = [](ui::Form& f) { return f.isLoaded() && f.Visible(); };
  return open(ui::form<frmCheckOut>()) || open(ui::form<frmInvOut>());
}

namespace {

// A refused check-out of the host: the host log line that says why, then the box.
bool refuseHostCheckOut(const std::string& text, const char* title) {
  // The log line is written before the modal box, so it does not wait for the user. The result is
  // false so that callers can return it directly.
  host::WriteHostLog("ERROR: CheckOutInventory : " + text);
  ui::MsgBox(text, ui::vbCritical, title);
  return false;
}

// Why the equipment add-in's record of the equipment cannot be read; "" when it can, when no
// equipment is given, or when the add-in is absent (it keeps no records then).
std::string unreadableEquipment(const std::string& equipment) {
  // The ID is trimmed and put in upper case before the lookup, so " ab1 " is searched as "AB1".
  const std::string id = vb::UCase(vb::Trim(equipment));
  if (id.empty() || !shared::equipmentAddInPresent()) return "";
  bool found = false;
  host::DataRoutine routine;
  // Turns off the routine's own report, because the failure goes back as text and the caller logs
  // and shows it.
  routine.report = host::Report::None;
  if (!host::runDataRoutine(routine, [&] {
        dao::Database db = shared::openEquipmentFile();
        found = !db.OpenRecordset("Select e_ID from Equip where e_ID = ?", {id}).EOF_();
      }))
    return "The record of equipment " + id + " cannot be read. (" + host::ctx().LastError +
           ") Nothing was checked out.";
  if (!found) return "The equipment add-in has no record of equipment " + id + ". Nothing was checked out.";
  return "";
}

}  // namespace

bool BeginEquipmentCheckOut(const std::string& equipment) {
  const host::HostContext& c = host::ctx();
  try {
    // Level 1 may go on when option 6 is set, while level 0 is refused whatever the options say.
    // Val gives 0 for an empty or non-numeric level, so such an account counts as read-only.
    if (vb::Val(c.UserLevel) == 1 && !optionSet(6))
      return refuseHostCheckOut("Regular accounts are not permitted to check out inventory.",
                                "Permission Denied");
    // A read-only account changes no stock, as in the main window, whoever starts the check-out.
    if (vb::Val(c.UserLevel) == 0)
      return refuseHostCheckOut("Read-only accounts are not permitted to check out inventory.",
                                "Permission Denied");
    if (optionSet(49))
      return refuseHostCheckOut("Checking inventory to equipment has been disabled.", "Feature Disabled");
    // A check-out the equipment's record cannot be read for would be booked without it.
    if (const std::string why = unreadableEquipment(equipment); !why.empty())
      return refuseHostCheckOut(why, "Equipment Unavailable");
    host::SettingsState& s = host::settings();
    s.BypassPrintPreview = optionSet(35) ? 1 : 0;
    s.AllowCCCheckOut = optionSet(47);
    // Forcing depends on allowing: option 48 without option 47 leaves this false.
    s.ForceCCCheckOut = optionSet(48) && s.AllowCCCheckOut;
    loadRetentionDays();
    frmCheckOut& pick = ui::form<frmCheckOut>();
    copyLogo(pick);
    // Switching topmost on and straight off again raises the window without keeping it above the
    // others. A failure here does not stop the check-out.
    host::ignoreErrors([&] {
      pick.setTopMost(true);
      pick.setTopMost(false);
    });
    pick.Show(ui::vbModal);
    return true;
  } catch (...) {
    // The error text is taken before anything else runs, and the log write is guarded so that a
    // failing log cannot suppress the box.
    const std::string error = host::handledErrorText();
    host::ignoreErrors(
        [&] { host::WriteHostLog("ERROR: CheckOutInventory : Cannot perform function. (" + error + ")"); });
    ui::MsgBox(
        "Cannot perform function. You may not be using a version of the Tallimar that supports this feature.",
        ui::vbCritical, "Feature Unavailable");
    return false;
  }
}

}  // namespace stock
