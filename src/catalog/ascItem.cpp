/*
 * Shows equipment records as a tick-box list and carries the ticked ones back to the item editor.
 * The window does not fill itself: LoadEquipmentList puts the rows into List1, and the OK handler
 * later reads them from there. OK writes to the List1 of frmAdd, the editor's own association
 * list, so nothing is stored in a database here. ShowEquipmentInfo stands apart from the window
 * and needs only an entry's text, which the View button takes from the current row.
 */
#include "catalog/ascItem.h"

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
#include "shared/launch.h"
#include "shared/lookupequipment.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"ascItem", "Associated Equipment", 7710, 6930,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape3",    "",      0,    0, 7910,  960, "BackStyle=1;BackColor=&H00800000&;BorderColor=&H00FF0000&"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",   3925,  240, 3600,  600, "BorderStyle=0;BackColor=&H00800000&"},
  {K::Label,         "lblBanner", "ASSOCIATED EQUIPMENT", 0, 0, 3600, 600,
   "Container=Picture1;FontSize=12;FontBold=1;ForeColor=&H00FFFFFF&;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 7910,  120, "BorderStyle=0"},
  {K::Label,         "Label2",    "Select Equipment associated with this item:", 120, 1140, 7000, 255,
   "FontBold=1;ForeColor=&H00800000&"},
  {K::ListBox,       "List1",     "",    120, 1400, 7470, 4300,
   "Style=1;Sorted=1;FontName=Arial;FontSize=8.25;ToolTipText=Equipment listing."},
  {K::Label,         "Label5",    "0",   120, 5750,  800,  255,
   "ForeColor=&H00FFFFFF&;BackColor=&H00800000&;Alignment=2;ToolTipText=Displays equipment count."},
  {K::CommandButton, "Command13", "OK",     90, 6190, 580, 480, "ToolTipText=Click to save associations."},
  {K::CommandButton, "Command4",  "All",   750, 6190, 580, 480, "ToolTipText=Click to select all items."},
  {K::CommandButton, "Command3",  "None", 1410, 6190, 580, 480, "ToolTipText=Click to deselect all items."},
  {K::CommandButton, "Command24", "View", 2070, 6190, 580, 480,
   "ToolTipText=Click to display details about the selected item."},
  {K::CommandButton, "Command2",  "Close", 7030, 6190, 580, 480, "Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on

void invalidLink() {
  ui::MsgBox("To select or assign equipment to an item, you must\r\nhave the DRAVLIN add-in installed.",
             ui::vbOKOnly | ui::vbCritical, "Invalid Link");
}

}  // namespace

TALLIMAR_FORM(ascItem)

ascItem::ascItem() : Form(kForm, kControls) {
  // An event finds its handler by the control's name, an underscore and the event, so a control
  // renamed in kControls must be renamed here too.
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void ascItem::Form_Load() {
  copyMainWindowPicture("picFade", picture("Picture11"));
}

// All steps share one ignoreErrors, so the first that fails ends the layout and the later controls
// stay where they were. At a height of 6930 the list becomes 6930 - 2750 = 4180 high and the
// buttons move to 6930 - 1060 = 5870.
void ascItem::Form_Resize() {
  host::ignoreErrors([&] {
    const double w = Width(), h = Height();
    picture("Picture11").setWidth(w + 200);
    shape("Shape3").setWidth(w + 200);
    ui::PictureBox& banner = picture("Picture1");
    // 12 twips per pixel means 120 dpi (1440 / 12); there the banner also moves down to 360 and
    // ends 200 short of the width. Otherwise only its left edge moves: 7710 - 3785 = 3925, its
    // position in kControls.
    if (ui::TwipsPerPixelX() == 12)
      banner.Move(w - banner.Width() - 200, 360, banner.Width(), banner.Height());
    else
      banner.setLeft(w - 3785);
    ui::ListBox& l = list("List1");
    l.setWidth(w - 360);
    l.setHeight(h - 2750);
    // Computed from the list's height as read back, so this must follow setHeight.
    label("Label5").setTop(l.Top() + l.Height() + 50);
    for (const char* b : {"Command13", "Command4", "Command3", "Command24", "Command2"})
      button(b).setTop(h - 1060);
    button("Command2").setLeft(w - 770);
  });
}

void ascItem::Command13_Click() {
  const bool equipment = equipmentAddInPresent();
  if (!equipment) {
    // Nothing could be listed, so nothing was chosen: the item keeps its associations.
    Unload();
    return;
  }
  // The descriptions are looked up while this database is open. A row that fails inside the loop
  // is swallowed there, so the close further down is still reached.
  shared::OpenEquipmentDatabase();
  host::ignoreErrors([&] {
    ui::ListBox& editorList = ui::form<frmAdd>().list("List1");
    // Emptied first, so associations whose rows are no longer ticked drop out.
    editorList.Clear();
    ui::ListBox& rows = list("List1");
    for (int i = 0; i < rows.ListCount(); ++i)
      host::ignoreErrors([&] {
        // Leaves only this row's lambda; the loop goes on with the next row.
        if (!rows.Selected(i)) return;
        const std::string entry = rows.List(i);
        // The id ends at the first colon: "E7: Pump: spare" gives "E7". An entry without a colon
        // is taken whole.
        const std::string id = entry.substr(0, entry.find(':'));
        editorList.AddItem(id + ": " + shared::GetEquipmentDescription(id));
      });
  });
  shared::CloseEquipmentDatabase();
  Unload();
}

void ascItem::Command4_Click() {
  catalog::tickAll(list("List1"), true);
}

void ascItem::Command3_Click() {
  catalog::tickAll(list("List1"), false);
}

void ascItem::Command24_Click() {
  // The current row counts here, whether or not it is ticked.
  ShowEquipmentInfo(list("List1").Text());
}

void ascItem::Command2_Click() {
  Unload();
}

void ShowEquipmentInfo(const std::string& entry) {
  if (vb::Trim(entry).empty()) return shared::refuseMissingSelection("an equipment item");
  const std::string id = browser::itemOfEntry(entry);
  std::optional<host::SiteSibling> dravlin;
  // The link counts as present only when both the open and the tell succeed; a failure in either
  // leads to the "Invalid Link" box.
  const bool linked = host::ignoreErrors([&] {
    dravlin = host::SiteSibling::open("dravlin.clsMain");
    dravlin->tell();
  });
  if (!linked) return invalidLink();
  // Starts at 0 so that a failed call, like a reply that reads as 0, ends in the "Missing
  // Information" box.
  double shown = 0;
  host::ignoreErrors([&] { shown = vb::Val(dravlin->call("iView", {id})); });
  if (shown == 0)
    ui::MsgBox("Information for this item has been removed.", ui::vbOKOnly | ui::vbCritical,
               "Missing Information");
}

}  // namespace catalog
