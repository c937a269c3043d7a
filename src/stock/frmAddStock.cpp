/*
 * Takes a location name, brings it into its stored form and adds it to the warehouse named in
 * Label3. The save reports its outcome through StockLocResult in the shared stock state, which the
 * opener can read after the dialog is gone. The main window's location filter is read before the
 * save and restored after it, ahead of the reload of the location list. Two check boxes decide
 * whether the dialog stays open for another name and whether the last name stays in the box.
 */
#include "stock/frmAddStock.h"

#include "host/options.h"
#include "host/retry.h"
#include "shared/loadedrows.h"
#include "shared/typedtext.h"
#include "stock/stocklevelrules.h"
#include "stock/stocklocations.h"
#include "stock/stockstate.h"
#include "stock/warehousefilters.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmAddStock", "Add Stock Location", 5055, 3435,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Label, "Label4", "Add New Stock Location", 0, 0, 5055, 480,
     "Alignment=2;FontBold=1;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::Label, "Label1", "Warehouse:", 120, 660, 4800, 255},
    {K::Label, "Label3", "-", 120, 920, 4800, 255, "FontBold=1;ForeColor=&H000000C0&"},
    {K::Label, "Label2", "Enter Location Name:", 120, 1320, 4800, 255},
    {K::TextBox, "Text1", "", 120, 1580, 4800, 315, "MaxLength=50;ToolTipText=Name of the stock location."},
    {K::CheckBox, "chkKeep", "Keep Visible", 120, 2100, 2200, 255,
     "ToolTipText=Select to keep this menu visible after adding a stock location."},
    {K::CheckBox, "chkKeepPrev", "Keep Last Entry", 120, 2400, 2200, 255,
     "Enabled=0;ToolTipText=Select to keep the previous location name when adding a new stock location."},
    {K::CommandButton, "Command3", "", 3660, 2820, 580, 480, "Default=1;ToolTipText=Click to save stock location."},
    {K::CommandButton, "Command2", "", 4340, 2820, 580, 480,
     "Cancel=1;ToolTipText=Click to close the stock location window."},
};
// clang-format on
TALLIMAR_FORM(frmAddStock)

}  // namespace

frmAddStock::frmAddStock() : Form(kForm, kControls) {
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("chkKeep_Click", [this] { chkKeep_Click(); });
  on("Text1_GotFocus", [this] { Text1_GotFocus(); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
}

void frmAddStock::Command3_Click() {
  ui::TextBox& name = text("Text1");
  // A name of blanks alone is not sent on; the focus simply returns to the box without a message.
  if (vb::Trim(name.Text()).empty()) {
    host::ignoreErrors([&] { name.SetFocus(); });
    return;
  }
  if (!shared::enteredWithout(name, "|")) {
    shared::refuseEntry(*this, "Text1", shared::droppedCharactersRefusal("|"), "Invalid Value");
    return;
  }
  // Apostrophes become backquotes in both the name and the warehouse, and upper-casing follows
  // below: " Bob's shelf " is added as "BOB`S SHELF".
  name.setText(vb::Replace(name.Text(), "'", "`"));
  ui::Label& warehouseLabel = label("Label3");
  warehouseLabel.setCaption(vb::Replace(warehouseLabel.Caption(), "'", "`"));
  // This has to be read before the location is added, because the restore further down needs the
  // filter as the user had it.
  const std::string filter = mainLocationFilterText();
  const std::string warehouse = vb::UCase(warehouseLabel.Caption());
  const std::string location = vb::UCase(vb::Trim(name.Text()));
  // The name is checked as it is stored (trimmed), so an existing location is never written anew.
  const StockLocChange outcome = addStockLocationEntry(warehouse, location);
  // The dialog stays open with the name in place, and StockLocResult keeps its earlier value.
  if (outcome == StockLocChange::Failed) return;
  if (outcome == StockLocChange::ChangedMeanwhile) {
    // The warehouse was removed or renamed since the list showed it: nothing to add a location to.
    shared::reportChangedMeanwhile("This warehouse");
    stockState().StockLocResult = "";
    Unload();
    return;
  }
  if (outcome == StockLocChange::Refused) {
    ui::MsgBox("Cannot create this location; it already exists within this warehouse!",
               ui::vbOKOnly | ui::vbCritical, "Duplicate Field");
    // The duplicate name is left in the box so that it can be corrected rather than typed again.
    host::ignoreErrors([&] { name.SetFocus(); });
    return;
  }
  stockState().StockLocResult = location;
  restoreMainLocationFilter(filter);
  LoadStockLocations();
  if (!host::options().BypassConfirm)
    ui::MsgBox("Location created successfully.", ui::vbOKOnly | ui::vbInformation, "Success");
  // Without "Keep Visible" one save ends the dialog, and the result set above stays for the
  // opener.
  if (check("chkKeep").Value() != ui::vbChecked) {
    Unload();
    return;
  }
  if (check("chkKeepPrev").Value() != ui::vbChecked) name.setText("");
  host::ignoreErrors([&] { name.SetFocus(); });
}

void frmAddStock::Command2_Click() {
  stockState().StockLocResult = "";
  Unload();
}

// Keeping the last entry has a meaning only while the dialog stays open, so its box is enabled
// together with "Keep Visible". Unticking clears it too, so it starts unticked when the choice is
// offered again.
void frmAddStock::chkKeep_Click() {
  ui::CheckBox& keepPrevious = check("chkKeepPrev");
  const bool keep = check("chkKeep").Value() == ui::vbChecked;
  keepPrevious.setEnabled(keep);
  if (!keep) keepPrevious.setValue(ui::vbUnchecked);
}

void frmAddStock::Text1_GotFocus() {
  selectTrimmedText(text("Text1"));
}

// Enter saves directly and is swallowed. Pasted text does not arrive here character by character,
// which is why Command3_Click checks the whole name again.
void frmAddStock::Text1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii == ui::vbKeyReturn) {
    e.KeyAscii = 0;
    Command3_Click();
  } else {
    filterNameKey(e);
  }
}

}  // namespace stock
