/*
 * Runs one window for two jobs, told apart by which of two overlaid lists is visible: List1 takes
 * ticks, List2 is for looking. The open functions at the end fill the list and set visibility and
 * buttons before the modal Show; currentPart and Form_Resize then read the mode back from the
 * visible list, as no flag is kept. Results leave through other forms' controls: ticked items go
 * into the item editor's List2, and the details form is filled here before it is shown.
 */
#include "relations/frmAltPart.h"

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/frmDetails.h"
#include "catalog/lookupstate.h"
#include "catalog/substitutes.h"
#include "details/frmOHQ.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "relations/frmSubHier.h"
#include "shared/launch.h"
#include "shared/lookupequipment.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;
using host::ignoreErrors;

// List1 and List2 share the same left, top and width, so just one should be visible at a time;
// List2 starts hidden. The positions, in twips, are only the starting layout: Form_Resize places
// the lists and what lies below them anew.
const ui::FormSpec kForm{"frmAltPart", "Part Substitute", 8955, 7020,
                         "BorderStyle=1;MinButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",   -270, -120, 9765, 1095, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",   6420,  360, 2445,  270, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "PART SUBSTITUTE", 0, 0, 2445, 270, "Container=Picture2;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",   -300,  960, 9705,  180, "BorderStyle=0"},
  {K::Label,         "Label2",    "",    135, 1125, 2295,  255, "FontBold=1;ForeColor=&H00800000&"},
  {K::ListBox,       "List1",     "",    135, 1350, 8685, 4380, "Style=1;ToolTipText=Item listing."},
  {K::ListBox,       "List2",     "",    135, 1350, 8685, 4680, "Sorted=1;Visible=0;ToolTipText=Item listing."},
  {K::Label,         "Label5",    "0",   135, 6060,  735,  255,
   "ForeColor=&H00FFFFFF&;BackColor=&H00800000&;Alignment=2;ToolTipText=Displays substitute item count."},
  {K::CheckBox,      "Check4",    "Create recursive references on selected items.", 1020, 6110, 5565, 210, "FontBold=1"},
  {K::CommandButton, "Command13", "Save",   135, 6435, 580, 480, "ToolTipText=Click to save part substitute(s)."},
  {K::CommandButton, "Command4",  "All",    810, 6435, 580, 480, "ToolTipText=Click to select all items."},
  {K::CommandButton, "Command5",  "None",  1485, 6435, 580, 480, "ToolTipText=Click to deselect all items."},
  {K::CommandButton, "Command3",  "Go to", 2160, 6435, 580, 480, "ToolTipText=Click to go to the selected part."},
  {K::CommandButton, "Command24", "Details", 2835, 6435, 580, 480, "ToolTipText=Click for part details."},
  {K::CommandButton, "Command1",  "OHQ",   3510, 6435, 580, 480,
   "ToolTipText=Click to view on-hand quantity for the selected part."},
  {K::CommandButton, "Command23", "Hier",  4170, 6435, 580, 480,
   "ToolTipText=Click to open part substitute hierarchy menu."},
  {K::PictureBox,    "Picture4",  "",    4920, 6520, 345, 345, "Visible=0;BorderStyle=0"},
  {K::Label,         "Label3",    "Building hierarchy... please wait.", 5355, 6580, 4095, 255,
   "Visible=0;FontBold=1;FontItalic=1"},
  {K::CommandButton, "Command2",  "Close", 8240, 6420, 580, 480,
   "Default=1;Cancel=1;ToolTipText=Click to close part substitute window."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmAltPart)

frmAltPart::frmAltPart() : Form(kForm, kControls) {
  // Handlers are bound by control and event name, so a control renamed in kControls needs its
  // string changed here too.
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command23_Click", [this] { Command23_Click(); });
  on("List2_DblClick", [this] {
    // A double-click does what Go to does, so it follows that button's enabled state.
    if (button("Command3").Enabled()) Command3_Click();
  });
}

void frmAltPart::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  ignoreErrors([&] {
    const bool administrator = host::ctx().UserLevel == "2";
    // Level "2" opens the hierarchy button regardless of the flags; otherwise the 22nd character
    // of OptionFlags, counted from 1, must be "1".
    button("Command23").setEnabled(administrator || vb::Mid(host::ctx().OptionFlags, 22, 1) == "1");
  });
}

void frmAltPart::Form_Resize() {
  ignoreErrors([&] {
    const double w = Width(), h = Height();
    picture("Picture11").setWidth(w + 200);
    shape("Shape1").setWidth(w + 200);
    ui::PictureBox& banner = picture("Picture2");
    // 12 twips per pixel means 120 dpi (1440 / 12). There the banner is placed by its own width;
    // otherwise a fixed offset is used, which for the designed width of 2445 leaves 235 twips at
    // the right.
    if (ui::TwipsPerPixelX() == 12)
      banner.Move(w - banner.Width() - 200, 360, banner.Width(), banner.Height());
    else
      banner.setLeft(w - 2680);
    // Both lists are sized, the hidden one too, so either fits when it is made visible.
    for (const char* l : {"List1", "List2"}) {
      list(l).setWidth(w - 360);
      list(l).setHeight(h - 2920);
    }
    const bool choosing = list("List1").Visible();
    ui::ListBox& shown = list(choosing ? "List1" : "List2");
    // Everything below hangs on the height the list reports. With h = 7020 the list is set to
    // 4100, so countTop is 1350 + 4100 + 120 = 5570 and the buttons go to 6130 when choosing or
    // 6020 when viewing.
    const double countTop = shown.Top() + shown.Height() + 120;
    label("Label5").setTop(countTop);
    const double buttonTop = countTop + (choosing ? 560 : 450);
    for (const char* b :
         {"Command1", "Command13", "Command2", "Command23", "Command24", "Command3", "Command4", "Command5"})
      button(b).setTop(buttonTop);
    button("Command2").setLeft(w - 780);
    check("Check4").setTop(countTop + 50);
    picture("Picture4").setTop(buttonTop + 85);
    label("Label3").setTop(buttonTop + 145);
  });
}

void frmAltPart::Command13_Click() {
  ignoreErrors([&] {
    catalog::frmAdd& editor = ui::form<catalog::frmAdd>();
    ui::ListBox& chosen = editor.list("List2");
    // The ticked items replace the editor's earlier choice; without the clear a second save would
    // add to it.
    chosen.Clear();
    ui::ListBox& candidates = list("List1");
    for (int i = 0; i < candidates.ListCount(); ++i)
      if (candidates.Selected(i)) chosen.AddItem(browser::itemAt(candidates, i));
    editor.check("Check5").setValue(check("Check4").Value() == 1 ? 1 : 0);
  });
  // Outside the block above, so a failed copy does not keep the window open.
  Unload();
}

void frmAltPart::Command2_Click() {
  Unload();
}

void frmAltPart::Command4_Click() {
  catalog::tickAll(list("List1"), true);
}

void frmAltPart::Command5_Click() {
  catalog::tickAll(list("List1"), false);
}

// Gives the part number of the selected row in the visible list, in upper case. Callers take an
// empty result as no selection and must test for it before using it.
std::string frmAltPart::currentPart() {
  const ui::ListBox& source = list(list("List2").Visible() ? "List2" : "List1");
  return vb::UCase(browser::selectedItem(source));
}

void frmAltPart::Command1_Click() {
  const std::string part = currentPart();
  if (part.empty()) return shared::refuseMissingSelection();
  details::OpenOnHandWindow(part, details::userMayTransfer());
}

void frmAltPart::Command24_Click() {
  const std::string part = currentPart();
  if (part.empty()) return shared::refuseMissingSelection();
  catalog::frmDetails& details = ui::form<catalog::frmDetails>();
  const bool read =
      host::runDataRoutine({"VM176", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database sharedDB = shared::openItemDatabase();
        {
          // This recordset has a block of its own, so it is gone before the second one is opened
          // and the database closed.
          dao::Recordset rs = sharedDB.OpenRecordset("Select * from gItems where Item = ?", {part});
          if (!rs.EOF_()) {
            const std::string active = vb::Trim(shared::textOf(rs["Active"].Value()));
            if (active == "YES" || active == "NO" || active == "CON")
              details.option(active == "YES"  ? "Option1"
                             : active == "NO" ? "Option2"
                                              : "Option6")
                  .setValue(true);
            details.check("Check2").setValue(
                vb::UCase(vb::Trim(shared::textOf(rs["Expires"].Value()))) == "YES" ? 1 : 0);
            details.text("Text2").setText(vb::Trim(shared::textOf(rs["DAR"].Value())));
            const std::string method = vb::UCase(vb::Trim(shared::textOf(rs["StockMeth"].Value())));
            if (method == "NONE" || method == "FIFO" || method == "LIFO")
              details.option(method == "NONE"   ? "Option3"
                             : method == "FIFO" ? "Option4"
                                                : "Option5")
                  .setValue(true);
          }
        }
        ui::ListBox& equipment = details.list("List1");
        // Cleared inside the routine, so neither rows of a part shown earlier nor those of a
        // repeated run are listed twice.
        equipment.Clear();
        // Asked once and kept, so the close below goes by the same answer as the open.
        const bool dravlin = shared::equipmentAddInPresent();
        if (dravlin) shared::OpenEquipmentDatabase();
        dao::Recordset rs = sharedDB.OpenRecordset("Select * from gAssoc where aItem = ?", {part});
        for (; !rs.EOF_(); rs.MoveNext()) {
          const std::string id = vb::UCase(vb::Trim(shared::textOf(rs["AssocItem"].Value())));
          equipment.AddItem(id + ": " + shared::GetEquipmentDescription(id));
        }
        rs.Close();
        sharedDB.Close();
        if (dravlin) shared::CloseEquipmentDatabase();
      });
  if (!read) return;
  ignoreErrors([&] {
    // An empty list has no row 0 to select.
    if (details.list("List1").ListCount() > 0) details.list("List1").setListIndex(0);
    catalog::copyMainWindowPicture("Picture3", details.picture("Picture3"));
    details.label("Label17").setCaption(part);
  });
  details.Show(ui::vbModal);
}

void frmAltPart::Command3_Click() {
  // Copied before Unload, as it is used after the window's list is given up. It is the whole row
  // text, not just the part number, because the main list is set by its text below.
  const std::string entry = list("List2").Text();
  if (vb::Trim(entry).empty()) return shared::refuseMissingSelection();
  Unload();
  ignoreErrors([&] {
    ui::Form& main = catalog::mainWindow();
    // The filters go back to their "all" entries first, since a filter still set could keep the
    // wanted item out of the main list. Each has its own error block, so one that fails does not
    // hold up the rest.
    for (const browser::FilterList& filter : browser::FilterLists)
      ignoreErrors([&] {
        ui::ComboBox& combo = main.combo(filter.name);
        if (combo.Text() != filter.all) combo.setText(filter.all);
      });
    ignoreErrors([&] {
      // This return leaves only the small block; the item is still selected below.
      if (!main.picture("Picture39").Visible()) return;
      main.picture("Picture39").setVisible(false);
      main.button("Command54").setEnabled(false);
      main.button("Command53").setEnabled(true);
    });
    ui::ListBox& items = main.list("List2");
    // Focus is tried on its own, so a refusal does not prevent the selection.
    ignoreErrors([&] { items.SetFocus(); });
    items.setText(entry);
  });
}

void frmAltPart::Command23_Click() {
  ignoreErrors([&] {
    picture("Picture4").setVisible(true);
    label("Label3").setVisible(true);
  });
  // Lets the notice be painted before the hierarchy window is prepared.
  ui::DoEvents();
  frmSubHier* hierarchy = &ui::form<frmSubHier>();
  ignoreErrors([&] {
    ui::Form& editor = ui::form<catalog::frmAdd>();
    // Only with the item editor open and visible is the hierarchy's Command4 disabled and the
    // notice hidden here. The return ends just this block, so the hierarchy opens in either case.
    if (!editor.isLoaded() || !editor.Visible()) return;
    hierarchy->button("Command4").setEnabled(false);
    picture("Picture4").setVisible(false);
    label("Label3").setVisible(false);
    ui::DoEvents();
  });
  ignoreErrors([&] {
    if (!host::options().AutoSizeForms) return;
    ui::Form& main = catalog::mainWindow();
    // The hierarchy is made 600 twips smaller than the main window each way: 12000 by 9000 gives
    // 11400 by 8400.
    hierarchy->setWidth(main.Width() - 600);
    hierarchy->setHeight(main.Height() - 600);
  });
  hierarchy->Show(ui::vbModal);
}

// Needs an item selected in the main window and does nothing without one. The same form object
// serves both modes, so each open function sets visibility and buttons itself and relies on
// nothing the other left.
void OpenSubstitutesViewer() {
  if (!catalog::mainItemSelected()) return;
  frmAltPart& window = ui::form<frmAltPart>();
  ignoreErrors([&] {
    window.label("Label2").setCaption("Substitute Item(s):");
    for (const char* b : {"Command13", "Command4", "Command5"}) window.button(b).setEnabled(false);
    for (const char* b : {"Command1", "Command3"}) window.button(b).setEnabled(true);
    window.list("List1").setVisible(false);
    window.list("List2").setVisible(true);
  });
  catalog::LoadSubstitutes(window.list("List2"));
  ignoreErrors([&] {
    catalog::copyMainWindowPicture("Picture3", window.picture("Picture3"));
    // Counted after LoadSubstitutes, so the label shows the rows really in the list.
    window.label("Label5").setCaption(std::to_string(window.list("List2").ListCount()));
    window.check("Check4").setEnabled(false);
    if (window.list("List2").ListCount() > 0) window.list("List2").setListIndex(0);
  });
  // Must come last: a modal Show returns only when the window has closed.
  window.Show(ui::vbModal);
}

void OpenSubstitutePicker() {
  frmAltPart& window = ui::form<frmAltPart>();
  catalog::frmAdd& editor = ui::form<catalog::frmAdd>();
  // The editor shows the busy state while List1 is filled, and DoEvents lets it appear before that
  // work starts.
  editor.showBusy(true);
  ui::DoEvents();
  catalog::LoadOtherItems(window.list("List1"));
  ignoreErrors([&] {
    ui::ListBox& picker = window.list("List1");
    if (picker.ListCount() > 0) picker.setListIndex(0);
    window.label("Label2").setCaption("Select substitute item(s):");
    window.button("Command13").setEnabled(true);
    // Go to reads List2, which is hidden in this mode, so its button is off.
    window.button("Command3").setEnabled(false);
    picker.setVisible(true);
    window.list("List2").setVisible(false);
    window.label("Label5").setCaption(std::to_string(picker.ListCount()));
    catalog::copyMainWindowPicture("Picture3", window.picture("Picture3"));
  });
  // Ended before the modal Show, or the editor would look busy for as long as the picker stays
  // open.
  editor.showBusy(false);
  ui::DoEvents();
  window.Show(ui::vbModal);
}

}  // namespace relations
