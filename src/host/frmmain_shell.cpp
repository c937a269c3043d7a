/*
 * Defines the main window, wires its events and shows it. The load handler applies the stored font
 * size, the grid columns and the sizes of the opened lists; the first activation settles the
 * initial selection once. The font menu items share one path that resizes both item views, saves
 * the size in the registry and asks the layout hook to rearrange the window. ShowMainWindowPlain
 * sets the caption, the state and the size before it shows the window, then selects the alert item
 * if one is still pending, otherwise the first row.
 */
#include "host/frmmain_shell.h"

#include "host/about.h"
#include "host/clsmain.h"
#include "host/context.h"
#include "host/gating.h"
#include "host/options.h"
#include "host/settings.h"
#include "host/startup.h"
#include "host/utilities.h"
#include "registry/registry.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

using ui::Kind;

const ui::FormSpec kForm{"frmMain", "KELVAST Tallimar", 13755, 8955, "BorderStyle=2;KeyPreview=1"};

// The gated buttons, named by their tool tips, in a row along the top.
const ui::ControlSpec kControls[] = {
    {Kind::CommandButton, "Command16", "", 120, 120, 480, 480, "ToolTipText=Administrator's menu."},
    {Kind::CommandButton, "Command35", "", 600, 120, 480, 480, "ToolTipText=Import manual transaction file."},
    {Kind::CommandButton, "Command17", "", 1080, 120, 480, 480, "ToolTipText=Check in inventory."},
    {Kind::CommandButton, "Command18", "", 1560, 120, 480, 480, "ToolTipText=Check out inventory."},
    {Kind::CommandButton, "Command11", "", 2040, 120, 480, 480, "ToolTipText=ADD a new item."},
    {Kind::CommandButton, "Command12", "", 2520, 120, 480, 480, "ToolTipText=EDIT the selected item."},
    {Kind::CommandButton, "Command14", "", 3000, 120, 480, 480, "ToolTipText=COPY the selected item."},
    {Kind::CommandButton, "Command13", "", 3480, 120, 480, 480, "ToolTipText=DELETE the selected item."},
    {Kind::CommandButton, "Command25", "", 3960, 120, 480, 480, "ToolTipText=RENAME the selected item."},
    {Kind::CommandButton, "Command6", "", 4440, 120, 480, 480, "ToolTipText=Perform a location transfer."},
    {Kind::CommandButton, "Command19", "", 4920, 120, 480, 480, "ToolTipText=Manage stock locations."},
    {Kind::CommandButton, "Command15", "", 5400, 120, 480, 480, "ToolTipText=Manage warehouses."},
    {Kind::CommandButton, "Command26", "", 5880, 120, 480, 480, "ToolTipText=Perform inventory adjustments."},
    {Kind::CommandButton, "Command23", "", 6360, 120, 480, 480, "ToolTipText=Open item hierarchy menu."},
    {Kind::CommandButton, "Command3", "", 6840, 120, 480, 480, "ToolTipText=Item's transaction log."},
    {Kind::CommandButton, "Command10", "", 7320, 120, 480, 480, "ToolTipText=Reporting menu."},
    {Kind::CommandButton, "Command41", "", 7800, 120, 480, 480,
     "ToolTipText=View items at/below reorder point."},
    {Kind::CommandButton, "Command8", "", 8280, 120, 480, 480, "ToolTipText=PRINT selected item."},
    {Kind::CommandButton, "Command52", "", 8760, 120, 480, 480, "ToolTipText=Bulk print entries."},
    {Kind::CommandButton, "Command37", "", 9240, 120, 480, 480, "ToolTipText=E-MAIL selected item."},
    {Kind::CommandButton, "Command2", "", 13035, 120, 480, 480, "ToolTipText=Exit the Tallimar."},
    {Kind::PictureBox, "Picture5", "", 10200, 120, 2700, 480, "ToolTipText=About the Tallimar."},
    {Kind::PictureBox, "Picture3", "", 0, 0, 480, 480, "Visible=0"},
    // The filter lists and the grouping list.
    {Kind::ComboBox, "Combo1", "", 120, 720, 2100, 315, "Style=2;ToolTipText=Warehouse filter."},
    {Kind::ComboBox, "Combo2", "", 2340, 720, 2100, 315, "Style=2;ToolTipText=Stock location filter."},
    {Kind::ComboBox, "Combo3", "", 4560, 720, 2100, 315, "Style=2;ToolTipText=Item type filter."},
    {Kind::ComboBox, "Combo4", "", 6780, 720, 2100, 315, "Style=2;ToolTipText=Company filter."},
    {Kind::ComboBox, "Combo5", "", 9000, 720, 2100, 315, "Style=2;ToolTipText=Equipment filter."},
    {Kind::ComboBox, "Combo6", "", 11220, 720, 2100, 315, "Style=2;ToolTipText=Model filter."},
    {Kind::ComboBox, "cboSortType", "", 120, 1155, 4800, 315, "Style=2;ToolTipText=Group type."},
    // The item list, the item tree and the manufacturer/vendor grid.
    {Kind::ListBox, "List2", "", 120, 1590, 4800, 7080},
    {Kind::TreeView, "TV1", "", 120, 1590, 4800, 7080, "Visible=0"},
    {Kind::Grid, "Flx1", "", 5040, 1590, 8595, 7080, "Cols=6;Rows=1;FixedRows=1"},
    {Kind::Timer, "Timer1", "", 0, 0, 0, 0, "Interval=500;Enabled=0"},
};

const ui::MenuSpec kMenus[] = {
    {"menPopup", "Item", "", "Visible=0"},
    {"menFontInc", "Increase Font Size", "menPopup"},
    {"menFontDec", "Decrease Font Size", "menPopup"},
    {"menFontReset", "Reset Font Size", "menPopup"},
};

TALLIMAR_FORM(frmMain)

void setFontSize(ui::Form& f, double size) {
  // TV1 is designed over the same rectangle as List2. Both always get the same size here, which
  // lets the font menu read the current one from List2 alone.
  f.control("List2").setFontSize(size);
  f.control("TV1").setFontSize(size);
}

}  // namespace

frmMain::frmMain() : Form(kForm, kControls, kMenus) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Form_Resize", [] {
    // The hook may not be set yet, and calling an empty std::function throws, so it is tested
    // first.
    if (host::mainShell().ArrangeMainWindow) host::mainShell().ArrangeMainWindow();
  });
  // Every way out of the main window ends the process at once.
  on("Form_QueryUnload", [] { host::EndProgram(); });
  on("Form_Unload", [] { host::EndProgram(); });
  on("Command2_Click", [] { host::EndProgram(); });
  on("menFontInc_Click", [this] { menFontInc_Click(); });
  on("menFontDec_Click", [this] { menFontDec_Click(); });
  on("menFontReset_Click", [this] { menFontReset_Click(); });
  on("Picture5_Click", [this] { Picture5_Click(); });
  // Timer1 is designed disabled, so the start-up does not run from here until something enables
  // the timer.
  on("Timer1_Timer", [] { host::RunStartup(); });
}

void frmMain::Form_Load() {
  // The value comes back in registry::state().RegReadValue, which is shared, so it is read on the
  // next line before another registry call can replace it.
  registry::GetRegistryValue(host::FontSizeKey, host::FontSizeValue);
  setFontSize(*this, host::fontSizeAtLoad(registry::state().RegReadValue));

  ui::FlexGrid& grid = this->grid("Flx1");
  // One width for each of the six columns that Flx1 is designed with; the loop below relies on
  // that count.
  const double widths[] = {420, 2310, 1455, 1455, 1020, 1020};
  for (int c = 0; c < 6; ++c) grid.setColWidth(c, widths[c]);

  // The opened lists: 450 pixels high; some wider than the box.
  const std::pair<const char*, int> lists[] = {{"Combo1", 0},     {"Combo2", 500}, {"Combo3", 200},
                                               {"Combo4", 400},   {"Combo5", 200}, {"Combo6", 250},
                                               {"cboSortType", 0}};
  for (const auto& [name, width] : lists) {
    ui::ComboBox& combo = this->combo(name);
    combo.setDropDownHeight(450);
    combo.ZOrder(0);
    // A width of 0 in the table leaves the opened list at its default width.
    if (width) combo.setDropDownWidth(width);
  }
}

void frmMain::Form_Activate() {
  // Activation comes again whenever the user returns to the window. Without this flag the
  // selection would jump back to the first row each time.
  if (activated_) return;
  host::HostContext& c = host::ctx();
  // A pending alert item keeps the first row from being selected here, and is cleared.
  if (!vb::Trim(c.PendingAlertItem).empty())
    c.PendingAlertItem.clear();
  else if (list("List2").ListCount() > 0)
    list("List2").setListIndex(0);
  activated_ = true;
}

void frmMain::changeFontSize(int size) {
  setFontSize(*this, size);
  registry::RegistryState& reg = registry::state();
  // SaveRegistrySetting takes no arguments: it works from these shared fields, so they are filled
  // before the call. The value name is the one Form_Load reads back at the next start.
  reg.RegKeyName = "KelvastConsole";
  reg.RegValueName = host::FontSizeValue;
  reg.RegValue = std::to_string(size);
  registry::SaveRegistrySetting();
  // Asked for last, so the layout is worked out with the new font already in place.
  if (host::mainShell().ArrangeMainWindow) host::mainShell().ArrangeMainWindow();
}

void frmMain::menFontInc_Click() {
  // The step starts from the size now on the list, not from the one stored in the registry.
  changeFontSize(host::fontSizeAfter(host::FontMenu::Increase, control("List2").FontSize()));
}
void frmMain::menFontDec_Click() {
  changeFontSize(host::fontSizeAfter(host::FontMenu::Decrease, control("List2").FontSize()));
}
void frmMain::menFontReset_Click() {
  changeFontSize(host::fontSizeAfter(host::FontMenu::Reset, control("List2").FontSize()));
}

void frmMain::Picture5_Click() {
  host::ShowAboutBox();
}

namespace host {

MainShellHooks& mainShell() {
  // Created at the first call and kept for the life of the process, so a hook can be set before
  // the window exists.
  static MainShellHooks h;
  return h;
}

double fontSizeAtLoad(const vb::Variant& stored) {
  double size = 0;
  // A stored value that cannot be converted counts as 0, and 0 becomes 8, so a bad entry does not
  // stop the window from loading.
  try {
    size = vb::valOfPrefixed(stored);
  } catch (...) {
    size = 0;
  }
  return size != 0 ? size : 8;
}

int fontSizeAfter(FontMenu item, double current) {
  // The control may report a fractional size. Halves go to the even number: 8.5 becomes 8 and
  // increases to 9, while 9.5 becomes 10 and increases to 11.
  const int n = static_cast<int>(vb::roundHalfEven(current));
  switch (item) {
    case FontMenu::Increase:
      // The limit holds at the top: 29 gives 30, and 30 stays 30.
      return n + 1 > 30 ? 30 : n + 1;
    case FontMenu::Decrease:
      // The limit holds at the bottom: 3 gives 2, and 2 stays 2.
      return n - 1 < 2 ? 2 : n - 1;
    case FontMenu::Reset:
      return 8;
  }
  // Reached only for a value outside the enumeration, which gets the reset size.
  return 8;
}

std::string mainWindowCaption() {
  std::string caption = "KELVAST\u2122 Tallimar";
  if (!ctx().SitePath.empty()) caption += " - " + ctx().HostSiteName;
  return caption;
}

void ShowMainWindowPlain() {
  frmMain& f = ui::form<frmMain>();
  f.setCaption(mainWindowCaption());
  // Comes before the saved width and height are used below.
  LoadSettings();
  // Option 38 is the 39th character of OptionFlags. A maximized window then fails the test below
  // and skips the saved size.
  if (optionSet(38)) f.setWindowState(ui::vbMaximized);
  if (f.WindowState() == ui::vbNormal) {
    f.setWidth(settings().MainWidth);
    f.setHeight(settings().MainHeight);
  }
  GetSiteId(ctx().HostSiteName);
  f.Show();
  // Switching topmost on and off again brings the window to the front without leaving it pinned
  // above other programs.
  f.setTopMost(true);
  f.setTopMost(false);
  ui::ListBox& list = f.list("List2");
  if (!ctx().PendingAlertItem.empty())
    list.setText(ctx().PendingAlertItem);
  else if (list.ListCount() > 0)
    list.setListIndex(0);
  // Lets events already queued, such as painting and the selection's own, be handled before the
  // caller goes on.
  ui::DoEvents();
}

}  // namespace host
