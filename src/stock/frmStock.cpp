/*
 * Shows the stock locations of the warehouse chosen in Combo1 and runs the actions on the selected
 * one. Choosing a warehouse fills List1, and each row's stored state is kept in loadedLocations
 * under its listed name. Delete and rename take the selected name, look that state up through
 * loadedLocation and pass it on, so a row that has changed since can be noticed. The add and
 * rename dialogs are modal and hand a name back through StockLocResult, which is then selected in
 * the list. Delete also reads the main window's location filter beforehand and restores it
 * afterwards.
 */
#include "stock/frmStock.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/gating.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "stock/frmAddStock.h"
#include "stock/frmRenWH.h"
#include "stock/frmWH.h"
#include "stock/stocklocations.h"
#include "stock/stockloccontents.h"
#include "stock/stockstate.h"
#include "stock/warehousefilters.h"
#include "stock/warehouselaunch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

// ControlBox=0 leaves the title bar without a close button, so Command2 is the way out; its
// Cancel=1 makes Esc press it.
const ui::FormSpec kForm{"frmStock", "Stock Locations", 6765, 8265,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 6765, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture1", "", 4440, 120, 2200, 720, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture11", "", 0, 960, 6765, 120, "BorderStyle=0"},
    {K::Label, "Label1", "Warehouse:", 120, 1260, 3000, 255, "FontBold=1"},
    {K::ComboBox, "Combo1", "", 120, 1520, 6525, 315,
     "Style=2;Sorted=1;ToolTipText=Select a warehouse to view stock locations."},
    {K::Label, "Label2", "Stock Locations:", 120, 1980, 3000, 255, "FontBold=1"},
    {K::ListBox, "List1", "", 120, 2240, 6525, 4920,
     "Sorted=1;ToolTipText=List of stock locations found in selected warehouse."},
    {K::Label, "Label5", "0", 5625, 1980, 1020, 255,
     "Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&;ToolTipText=Displays stock location count."},
    {K::CommandButton, "Command11", "", 120, 7560, 580, 480, "ToolTipText=Click to add a new stock location."},
    {K::CommandButton, "Command13", "", 780, 7560, 580, 480,
     "ToolTipText=Click to delete the selected stock location."},
    {K::CommandButton, "Command25", "", 1440, 7560, 580, 480,
     "ToolTipText=Click to rename the selected stock location."},
    {K::CommandButton, "Command24", "", 2100, 7560, 580, 480,
     "ToolTipText=Click to view inventory within this stock location."},
    {K::CommandButton, "Command15", "", 2760, 7560, 580, 480, "ToolTipText=Click to manage warehouses."},
    {K::CommandButton, "Command2", "", 6065, 7560, 580, 480,
     "Cancel=1;ToolTipText=Click to exit the stock location menu."},
};
// clang-format on
TALLIMAR_FORM(frmStock)

// Selects the name a dialog handed back in StockLocResult, when there is one.
void selectResult(ui::ListBox& locations) {
  // A result of blanks only counts as none. A failed selection is ignored, because the dialog's
  // work is already over by then.
  const std::string result = vb::Trim(stockState().StockLocResult);
  if (!result.empty()) host::ignoreErrors([&] { locations.setText(result); });
}

}  // namespace

// Handlers are tied to controls by "Control_Event" strings, which the compiler does not check
// against kControls, so a renamed control needs its string here changed too. A double click on the
// list runs the same code as Command24.
frmStock::frmStock() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Combo1_Click", [this] { Combo1_Click(); });
  on("List1_DblClick", [this] { Command24_Click(); });
  on("List1_KeyDown", [this](ui::EventArgs& e) { List1_KeyDown(e); });
  on("List1_KeyPress", [this](ui::EventArgs& e) { List1_KeyPress(e); });
  on("Command11_Click", [this] { Command11_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command25_Click", [this] { Command25_Click(); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

// Add and delete start enabled and are then narrowed for a level 1 user without SuperUser: option
// 17 decides add and rename, option 18 decides delete. Viewing contents and closing are not gated
// here.
void frmStock::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  button("Command11").setEnabled(true);
  button("Command13").setEnabled(true);
  const host::HostContext& c = host::ctx();
  if (vb::Val(c.UserLevel) == 1 && c.SuperUser == 0) {
    button("Command11").setEnabled(host::optionSet(17));
    button("Command25").setEnabled(host::optionSet(17));
    button("Command13").setEnabled(host::optionSet(18));
  }
  // 12 twips per pixel is 120 DPI (1440 / 12), where the banner is placed from the right edge
  // instead. With a form width of 6765 and a banner width of 2200 its left becomes 6765 - 2200 -
  // 190 = 4375.
  if (ui::TwipsPerPixelX() == 12) {
    ui::PictureBox& banner = picture("Picture1");
    banner.Move(Width() - banner.Width() - 190, 360, banner.Width(), banner.Height());
  }
  host::ignoreErrors([&] { combo("Combo1").setDropDownHeight(350); });
}

void frmStock::Combo1_Click() {
  LoadStockLocations();
}

// The list again for the warehouse Combo1 shows.
void frmStock::reload() {
  LoadStockLocations();
}

// The key calls the delete handler directly, so the button's enabled state is tested here;
// otherwise Delete would work for a user whose option 18 is off.
void frmStock::List1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyDelete && button("Command13").Enabled()) Command13_Click();
}

void frmStock::List1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  // Zero cancels the keystroke, so the list does not process Return as well.
  e.KeyAscii = 0;
  Command24_Click();
}

void frmStock::Command13_Click() {
  ui::ListBox& locations = list("List1");
  if (vb::Trim(locations.Text()).empty()) return shared::refuseMissingSelection("a stock location");
  // The uppercase copies serve the question only. The row is looked up further down by the trimmed
  // text as listed, because the map's keys are case-sensitive.
  const std::string location = vb::UCase(locations.Text());
  const std::string warehouse = vb::UCase(combo("Combo1").Text());
  const int answer =
      ui::MsgBox("Are you sure you want to delete the following stock location?\r\n\r\nStock Location:\r\n" +
                     location + "\r\n\r\nLocated in the following warehouse:\r\n" + warehouse,
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Confirmation Required");
  if (answer != ui::vbYes) return;
  // Read before the delete, since restoreMainLocationFilter needs the text as it stood before the
  // change.
  const std::string filter = vb::UCase(vb::Trim(mainLocationFilterText()));
  const StockLocChange outcome = deleteStockLocationEntry(loadedLocation(vb::Trim(locations.Text())));
  if (outcome == StockLocChange::Failed) return;
  // The stored row no longer matches what the list was filled from, so nothing is retried: the
  // list is loaded again and the user decides anew from current data.
  if (outcome == StockLocChange::ChangedMeanwhile) {
    shared::reportChangedMeanwhile("This stock location", "Delete Failed");
    reload();
    return;
  }
  if (outcome == StockLocChange::Refused) {
    ui::MsgBox("Cannot delete stock location; active items exist in this location.",
               ui::vbOKOnly | ui::vbCritical, "Active Item(s) Detected");
    return;
  }
  reload();
  // BypassConfirm drops only this success message; the question before the delete is asked
  // regardless.
  if (!host::options().BypassConfirm)
    ui::MsgBox("Stock location deleted successfully.", ui::vbOKOnly | ui::vbInformation, "Success");
  restoreMainLocationFilter(filter);
  host::ignoreErrors([&] { locations.SetFocus(); });
}

// The warehouse reaches the dialog through its Label3 caption, so it must be set before Show. Show
// returns once the modal dialog is closed, and only then is StockLocResult read.
void frmStock::Command11_Click() {
  const std::string warehouse = combo("Combo1").Text();
  if (vb::Trim(warehouse).empty()) return shared::refuseMissingSelection("a warehouse");
  frmAddStock& dialog = ui::form<frmAddStock>();
  dialog.label("Label3").setCaption(warehouse);
  dialog.text("Text1").setText("");
  dialog.Show(ui::vbModal);
  ui::ListBox& locations = list("List1");
  host::ignoreErrors([&] { locations.SetFocus(); });
  selectResult(locations);
}

void frmStock::Command25_Click() {
  ui::ListBox& locations = list("List1");
  const std::string location = locations.Text();
  if (vb::Trim(location).empty()) return shared::refuseMissingSelection("a stock location");
  frmRenWH& dialog = ui::form<frmRenWH>();
  // The dialog gets the name exactly as listed, while the row lookup uses the trimmed name, the
  // same form the delete uses.
  dialog.prepare(frmRenWH::Subject::StockLocation, location, loadedLocation(vb::Trim(location)));
  dialog.Show(ui::vbModal);
  selectResult(locations);
}

void frmStock::Command24_Click() {
  ShowStockLocationContents();
}

void frmStock::Command15_Click() {
  const std::string warehouse = combo("Combo1").Text();
  // Command8 of the Warehouses window would open this window again, so it is switched off before
  // that window appears. The warehouse name was read first so that Combo1 can be put back on it
  // afterwards.
  ui::form<frmWH>().button("Command8").setEnabled(false);
  OpenWarehousesWindow();
  host::ignoreErrors([&] { combo("Combo1").setText(warehouse); });
}

// An unknown name gives empty LoadedRows instead of an error, and looking it up adds no entry to
// the map, as operator[] would.
shared::LoadedRows frmStock::loadedLocation(const std::string& listed) const {
  const auto row = loadedLocations.find(listed);
  return row == loadedLocations.end() ? shared::LoadedRows{} : row->second;
}

void frmStock::Command2_Click() {
  Unload();
}

}  // namespace stock
