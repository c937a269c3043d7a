/*
 * Runs the item type breakdown window with its chart, and the dialog that moves the items of one
 * type to another. OpenItemTypeBreakdown checks access and has ShowItemTypeChart build the window;
 * a selected chart series is then looked up by number in the names and counts held in
 * DetailsState. Depending on Check1, the selection is either described in Label1 or applied as a
 * filter to the main window. A finished transfer closes both windows and builds the chart again,
 * because its counts have changed.
 */
#include "details/frmResource.h"

#include "browser/browserstate.h"
#include "browser/itemtree.h"
#include "browser/treepanel.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "details/detailsstate.h"
#include "details/itemtypechart.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace details {

namespace {

using K = ui::Kind;

// The positions in the table are for the designed size; Form_Resize recomputes most of them from
// the current width and height.
const ui::FormSpec kForm{"frmResource", "Item Type Breakdown", 10950, 7905,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name           caption                                            left   top  width height settings
  {K::Shape,        "Shape1",      "",                                                -120,  -120, 11250, 1080, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "picLogo",     "",                                                   0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1",    "",                                                7290,   330, 2805,  300, "BorderStyle=0"},
  {K::PictureBox,   "Picture5",    "",                                                -120,   960, 11300, 5605, "BorderStyle=0"},
  {K::Chart,        "m1",          "",                                                 120,   135, 10600, 5470, "Container=Picture5;ToolTipText=Category breakdown graph."},
  {K::CheckBox,     "Check1",      "&Jump to category when category is selected.",    120,  6755, 5000,  255, "ToolTipText=Enable to jump to selected category."},
  {K::Label,        "Label1",      "No data point selected.",                          120,  7155, 7000,  255, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;ToolTipText=Series information."},
  {K::CommandButton,"cmdTransfer", "",                                                9495,  6855,  580,  480, "ToolTipText=Click to perform a item type transfer."},
  {K::CommandButton,"Command3",    "",                                               10155,  6855,  580,  480, "Cancel=1;ToolTipText=Click to close the item type breakdown screen."},
};
const ui::FormSpec kXferForm{"frmXFer", "Category Transfer", 5520, 3330,
                             "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Style=2 makes both combos plain pick lists, so their text can only be one of the listed entries,
// or empty while nothing is picked.
const ui::ControlSpec kXferControls[] = {
  {K::PictureBox,   "Picture1",    "",                                                   0,     0,  960,  720, "BorderStyle=0"},
  {K::PictureBox,   "Picture2",    "",                                                3240,   240, 2055,  300, "BorderStyle=0"},
  {K::PictureBox,   "picFade",     "",                                                   0,   780, 5520,  135, "BorderStyle=0"},
  {K::Label,        "Label2",      "Select the item type category you want to move entries FROM:", 120, 1020, 5280, 240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1"},
  {K::ComboBox,     "Combo1",      "",                                                 120,  1260, 5280,  315, "Style=2;Sorted=1;ToolTipText=FROM category."},
  {K::Label,        "Label1",      "Select the item type category for the items to be moved TO:",  120, 1680, 5280, 240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1"},
  {K::ComboBox,     "Combo2",      "",                                                 120,  1920, 5280,  315, "Style=2;Sorted=1;ToolTipText=TO category."},
  {K::CommandButton,"Command2",    "",                                                 120,  2520,  580,  480, "ToolTipText=Click to perform transfer."},
  {K::CommandButton,"Command5",    "",                                                4820,  2520,  580,  480, "Cancel=1;ToolTipText=Click to close transfer screen."},
};
// clang-format on
TALLIMAR_FORM(frmResource)
TALLIMAR_FORM(frmXFer)

}  // namespace

frmResource::frmResource() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("m1_SeriesSelected", [this](ui::EventArgs& e) { m1_SeriesSelected(e.Series); });
  on("cmdTransfer_Click", [this] { cmdTransfer_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
}

void frmResource::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture5")); });
  host::ignoreErrors([&] {
    const host::HostContext& c = host::ctx();
    bool allowed = false;
    // Level 2 and super users pass first, so a super user at level 0 is allowed here, unlike in
    // userMayTransfer of the on-hand window. Level 0 is refused next, and the remaining levels
    // depend on option 26.
    if (c.UserLevel == "2" || c.SuperUser == 1)
      allowed = true;
    else if (vb::Val(c.UserLevel) == 0)
      allowed = false;
    else
      allowed = catalog::optionSet(26);
    button("cmdTransfer").setEnabled(allowed);
  });
}

// The offsets are the gaps of the designed layout. At 10950 by 7905 they give back the table's
// values, such as 11300 by 5605 for Picture5, 6755 for the top of Check1 and 10155 for the left
// edge of Command3. A control moved in the table therefore needs its offset changed here too, or
// the first resize puts it back.
void frmResource::Form_Resize() {
  host::ignoreErrors([&] {
    const double W = Width(), H = Height();
    ui::PictureBox& back = picture("Picture5");
    back.setWidth(W + 350);
    back.setHeight(H - 2300);
    // The chart is sized from Picture5, its container, so it must come after the two lines that
    // resize that one.
    chart("m1").Move(chart("m1").Left(), chart("m1").Top(), back.Width() - 700, back.Height());
    check("Check1").setTop(H - 1150);
    label("Label1").setTop(check("Check1").Top() + 400);
    shape("Shape1").setWidth(W + 300);
    ui::PictureBox& title = picture("Picture1");
    // 12 twips per pixel means 120 dpi, as an inch has 1440 twips. There the title is placed by
    // its own width with 200 units left at the right edge; otherwise a fixed distance from that
    // edge is used.
    if (ui::TwipsPerPixelX() == 12)
      title.Move(W - title.Width() - 200, 360, title.Width(), title.Height());
    else
      title.setLeft(W - 3660);
    // The close button is placed first because the transfer button takes its position from it: 660
    // to the left is the button width of 580 and a gap of 80.
    ui::CommandButton& close = button("Command3");
    close.Move(W - 795, H - 1050, close.Width(), close.Height());
    ui::CommandButton& transfer = button("cmdTransfer");
    transfer.Move(close.Left() - 660, close.Top(), transfer.Width(), transfer.Height());
  });
}

void frmResource::m1_SeriesSelected(int series) {
  const DetailsState& s = detailsState();
  // Series numbers start at 1 and are used directly as indexes, so entry 0 of the names is never
  // read here. The cast keeps the comparison signed.
  if (series < 1 || series >= static_cast<int>(s.TypeChartNames.size())) return;
  // The names and counts are parallel lists read with the same index. Copies are taken so that the
  // values do not depend on the shared state once the window is unloaded.
  const std::string type = s.TypeChartNames[series], count = s.TypeChartCounts[series];
  if (check("Check1").Value() != 0) {
    host::ignoreErrors([&] { Unload(); });
    ui::Form& main = catalog::mainWindow();
    // The chosen type goes into Combo3 and the other five lists are opened to all, so that an
    // earlier filter does not hide items of the category.
    const std::pair<const char*, std::string> filters[] = {{"Combo1", browser::AllWarehouses},
                                                           {"Combo2", browser::AllLocations},
                                                           {"Combo3", type},
                                                           {"Combo4", browser::AllCompanies},
                                                           {"Combo5", browser::AllEquipment},
                                                           {"Combo6", browser::AllModels}};
    for (const auto& [name, value] : filters)
      host::ignoreErrors([&] {
        // A list that already shows the wanted value is left alone. The guard around each one lets
        // the remaining filters be set when one fails.
        ui::ComboBox& list = main.combo(name);
        if (list.Text() != value) list.setText(value);
      });
    // The category's first item, and the keys to the view the user sees (the tree, while it is
    // shown, highlighting that item).
    host::ignoreErrors([&] { main.list("List2").setListIndex(0); });
    browser::focusItemView(main);
    return;
  }
  host::ignoreErrors([&] {
    // The count is text and is compared as a number: "1" gives "has 1 entry.", "0" and "12" give
    // "entries."
    label("Label1").setCaption("The " + type + " category has " + count +
                               (vb::Val(count) == 1 ? " entry." : " entries."));
  });
}

void frmResource::cmdTransfer_Click() {
  // The lists are loaded before the dialog is shown, since the modal Show holds this method until
  // the dialog closes.
  LoadCategoryTransferLists();
  frmXFer& transfer = ui::form<frmXFer>();
  host::ignoreErrors([&] { transfer.picture("Picture1").setPicture(picture("picLogo").Picture()); });
  // Keep this as the last step: a successful transfer unloads this window while the call is still
  // waiting.
  host::ignoreErrors([&] { transfer.Show(ui::vbModal, this); });
}

frmXFer::frmXFer() : Form(kXferForm, kXferControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  // Enter leads from the FROM list to the TO list and on to the transfer button. Clearing KeyAscii
  // swallows the key so that the combo does not handle it as well.
  on("Combo1_KeyPress", [this](ui::EventArgs& e) {
    if (e.KeyAscii != 13) return;
    e.KeyAscii = 0;
    host::ignoreErrors([&] { combo("Combo2").SetFocus(); });
  });
  on("Combo2_KeyPress", [this](ui::EventArgs& e) {
    if (e.KeyAscii != 13) return;
    e.KeyAscii = 0;
    host::ignoreErrors([&] { button("Command2").SetFocus(); });
  });
}

void frmXFer::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("picFade")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture2")); });
  for (const char* name : {"Combo1", "Combo2"})
    host::ignoreErrors([&] { combo(name).setDropDownHeight(240); });
}

void frmXFer::Command2_Click() {
  // The trimmed texts serve only these checks; PerformCategoryTransfer reads the lists again and
  // passes on the names as listed. Testing for empty first sends the user to the missing choice,
  // where two empty lists would otherwise be reported as equal.
  const std::string from = vb::Trim(combo("Combo1").Text()), to = vb::Trim(combo("Combo2").Text());
  if (from.empty()) {
    host::ignoreErrors([&] { combo("Combo1").SetFocus(); });
    return;
  }
  if (to.empty()) {
    host::ignoreErrors([&] { combo("Combo2").SetFocus(); });
    return;
  }
  if (from == to) {
    ui::MsgBox("Selected categories must be different before a transfer can begin.", ui::vbCritical,
               "Invalid Selections");
    host::ignoreErrors([&] { combo("Combo2").SetFocus(); });
    return;
  }
  PerformCategoryTransfer();
}

void frmXFer::PerformCategoryTransfer() {
  // Both names are read before anything is closed, as the log line still needs them after the
  // transfer.
  const std::string from = combo("Combo1").Text(), to = combo("Combo2").Text();
  // A transfer that does not succeed stops here, with the dialog and its selections left open and
  // nothing logged.
  if (!TransferCategory(from, to)) return;
  host::WriteHostLog("Performed XFer: " + from + " to " + to);
  if (catalog::confirmationsShown())
    ui::MsgBox("Transfer successfully completed.", ui::vbInformation, "Success");
  // The dialog goes first, then the breakdown window with its outdated counts, and only then is
  // the chart built again. After this unload the method uses no member of the dialog any more.
  host::ignoreErrors([&] { Unload(); });
  host::ignoreErrors([] { ui::form<frmResource>().Unload(); });
  ShowItemTypeChart();
  host::ignoreErrors([] {
    ui::Form& main = catalog::mainWindow();
    // The tree is reloaded only while its panel is visible.
    if (main.picture("Picture39").Visible()) browser::LoadItemTree(main);
  });
}

void OpenItemTypeBreakdown() {
  frmResource& w = ui::form<frmResource>();
  host::ignoreErrors([&] {
    // This return leaves only the lambda, so the access check below runs whether or not the window
    // was resized.
    if (!host::options().AutoSizeForms) return;
    ui::Form& main = catalog::mainWindow();
    // The window is made 600 units smaller than the main window each way; a main window 12000 wide
    // gives 11400.
    w.setWidth(main.Width() - 600);
    w.setHeight(main.Height() - 600);
  });
  // Administrators and super users are let in without option 25; others need it, and without it
  // they get the message and no chart is built.
  if (catalog::adminOrSuperUser() || catalog::optionSet(25)) {
    ShowItemTypeChart();
    return;
  }
  ui::MsgBox("You do not have access to this feature.", ui::vbInformation, "Invalid Access");
}

}  // namespace details
