/*
 * Renames either a warehouse or a stock location, using one window for both. The opener calls
 * prepare with the subject and the row it has read; cmdSave_Click then passes that row along with
 * the new name, so a change made by someone else in between can be detected. The hidden lblMode
 * label carries the subject from one call to the other. After a successful rename the lists are
 * reloaded and the main window's filter is put back, since it may have pointed at the old name.
 */
#include "stock/frmRenWH.h"

#include "catalog/lookupstate.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/loadedrows.h"
#include "stock/frmStock.h"
#include "stock/frmWH.h"
#include "stock/stocklevelrules.h"
#include "stock/stocklocations.h"
#include "stock/stockstate.h"
#include "stock/warehousefilters.h"
#include "stock/warehouserecords.h"
#include "stock/warehouses.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmRenWH", "Rename Warehouse", 5535, 3720,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 5535, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture2", "", 3240, 120, 2200, 720, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture11", "", 0, 960, 5535, 120, "BorderStyle=0"},
    {K::Label, "Label1", "Current Warehouse Name:", 120, 1260, 5280, 255},
    {K::TextBox, "Text2", "", 120, 1520, 5280, 315, "Locked=1;BackColor=&H00E0E0E0&"},
    {K::Label, "Label2", "New Warehouse Name:", 120, 1960, 5280, 255},
    {K::TextBox, "Text1", "", 120, 2220, 5280, 315, "MaxLength=50"},
    {K::CommandButton, "cmdSave", "", 4140, 3120, 580, 480, "Default=1;ToolTipText=Click to save the new name."},
    {K::CommandButton, "cmdClose", "", 4820, 3120, 580, 480, "Cancel=1;ToolTipText=Click to close."},
    {K::Label, "lblMode", "0", 120, 3120, 600, 255, "Visible=0"},
};
// clang-format on
TALLIMAR_FORM(frmRenWH)

}  // namespace

frmRenWH::frmRenWH() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdSave_Click", [this] { cmdSave_Click(); });
  on("cmdClose_Click", [this] { cmdClose_Click(); });
  on("Text1_GotFocus", [this] { Text1_GotFocus(); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
}

void frmRenWH::Form_Load() {
  catalog::copyMainWindowPicture("Picture3", picture("Picture3"));
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture2"));
}

// Must run before a save, because loaded_ supplies the old name and, for a location, its
// warehouse. Both subjects set every caption, so nothing remains from an earlier use of the
// window.
void frmRenWH::prepare(Subject subject, const std::string& currentName, shared::LoadedRows loaded) {
  const bool location = subject == Subject::StockLocation;
  loaded_ = std::move(loaded);
  text("Text2").setText(currentName);
  label("lblMode").setCaption(location ? "1" : "0");
  setCaption(location ? "Rename Stock Location" : "Rename Warehouse");
  label("Label1").setCaption(location ? "Current Stock Location Name:" : "Current Warehouse Name:");
  label("Label2").setCaption(location ? "New Stock Location Name:" : "New Warehouse Name:");
  text("Text1").setText("");
  host::ignoreErrors([&] { text("Text1").SetFocus(); });
}

// The typed name is trimmed, put in upper case and has apostrophes turned into backticks, so "
// bin'a " is saved as "BIN`A". One outcome value from either branch then decides the message and
// whether the window closes.
void frmRenWH::cmdSave_Click() {
  ui::TextBox& entry = text("Text1");
  if (vb::Trim(entry.Text()).empty()) {
    host::ignoreErrors([&] { entry.SetFocus(); });
    return;
  }
  // Selects the key position as well as the wording: a location row has its warehouse at key 0 and
  // its name at key 1, while a warehouse row has its name at key 0.
  const bool location = label("lblMode").Caption() == "1";
  // The name (and a location's warehouse) the opener read the row under; the current-name box
  // only shows it.
  const std::string from = loadedKey(loaded_, location ? 1 : 0);
  // Keys are stored trimmed and upper case whatever was pasted into the box.
  const std::string to = vb::UCase(vb::Trim(vb::Replace(entry.Text(), "'", "`")));
  StockLocChange outcome = StockLocChange::Failed;
  if (location) {
    const std::string warehouse = loadedKey(loaded_, 0);
    // The filter is read before the rename and the reload, so that the user's choice can be
    // restored afterwards.
    const std::string filter = mainLocationFilterText();
    outcome = renameStockLocationEntry(warehouse, from, to, loaded_);
    if (outcome == StockLocChange::Done) {
      LoadStockLocations();
      // Leaves the new name in the shared state, where it can be picked up after this window has
      // closed; cmdClose_Click empties it instead.
      stockState().StockLocResult = to;
      restoreMainLocationFilter(filter);
    }
  } else {
    frmWH& warehouses = ui::form<frmWH>();
    const std::string filter = mainWarehouseFilterText();
    outcome = renameWarehouseEntry(from, to, vb::Trim(warehouses.label("Label7").Caption()),
                                   vb::Trim(warehouses.label("Label8").Caption()), loaded_);
    if (outcome == StockLocChange::Done) {
      LoadWarehouses();
      host::ignoreErrors([&] { warehouses.list("List1").setText(to); });
      // The main window's filter lists the new name, and keeps showing the renamed warehouse.
      if (!restoreMainWarehouseFilter(vb::equalsText(filter, from) ? to : filter)) resetMainFilters();
    }
  }
  // Leaves the window open with the typed name intact, so the user can try again.
  if (outcome == StockLocChange::Failed) return;
  // The row held in loaded_ is out of date here, so another attempt from this window could not
  // succeed. The list is reloaded and the window closes; the user starts again from fresh data.
  if (outcome == StockLocChange::ChangedMeanwhile) {
    shared::reportChangedMeanwhile(location ? "This stock location" : "This warehouse", "Rename Failed");
    if (location) {
      LoadStockLocations();
    } else {
      LoadWarehouses();
      host::ignoreErrors([&] { ui::form<frmWH>().list("List1").setText(from); });
    }
    Unload();
    return;
  }
  // The name is already taken. The window stays open, since loaded_ is still good and only another
  // name is needed.
  if (outcome == StockLocChange::Refused) {
    if (location)
      ui::MsgBox("Invalid name. This new stock location already exists!", ui::vbOKOnly | ui::vbCritical,
                 "Invalid Stock Location");
    else
      ui::MsgBox("Invalid name. This warehouse already exists!", ui::vbOKOnly | ui::vbCritical,
                 "Invalid Warehouse");
    return;
  }
  // The option suppresses only the success message; refusals and conflicts are still reported.
  if (!host::options().BypassConfirm)
    ui::MsgBox(location ? "Stock location renamed successfully." : "Warehouse renamed successfully.",
               ui::vbOKOnly | ui::vbInformation, "Success");
  Unload();
}

void frmRenWH::cmdClose_Click() {
  stockState().StockLocResult = "";
  Unload();
}

void frmRenWH::Text1_GotFocus() {
  selectTrimmedText(text("Text1"));
}

void frmRenWH::Text1_KeyPress(ui::EventArgs& e) {
  // Raises a to z as they are typed: 'a' is 97, less 32 gives 65, 'A'. Pasted text does not pass
  // through here, so the save converts the name once more.
  if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z') e.KeyAscii -= 'a' - 'A';
}

}  // namespace stock
