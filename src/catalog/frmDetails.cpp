/*
 * Shows an item's settings beside the list of its associated equipment and opens further windows
 * for the selected entry. The item's data is not loaded here: the option buttons, the part number
 * and the list have to be filled from outside, and activation then counts the list. The View
 * button, a double-click and Return share one handler, while the hierarchy button first reduces
 * the entry to an id.
 */
#include "catalog/frmDetails.h"

#include "browser/browserstate.h"
#include "catalog/ascItem.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/openers.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;

// With ControlBox=0 there is no title-bar close button, so Command2 is the way out, and its
// Cancel=1 makes Esc press it too. In the table below, Enabled=0 on Picture2 blocks input to every
// frame inside it, which keeps the settings read-only without disabling each control.
const ui::FormSpec kForm{
    "frmDetails", "Details", 10770, 6645,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 10770, 960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0,  1275, 930, "BorderStyle=0"},
  {K::PictureBox,    "Picture6",  "",   7770,  240,  2800, 600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "DETAILS", 0, 0, 2800, 600, "Container=Picture6;FontSize=16;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 10770, 120, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",    120, 1140, 10530, 375, "BorderStyle=0"},
  {K::Label,         "Label17",   "Part Number:", 0, 60, 10530, 300, "Container=Picture1;FontSize=11.25;FontBold=1;Alignment=2"},
  {K::PictureBox,    "Picture2",  "",    120, 1620, 3500, 4200, "BorderStyle=0;Enabled=0"},
  {K::Frame,         "Frame1",    "Usage State", 0, 0, 3500, 1260, "Container=Picture2"},
  {K::OptionButton,  "Option1",   "Active",   240, 270, 3000, 255, "Container=Frame1;ToolTipText=Item is active."},
  {K::OptionButton,  "Option2",   "Inactive", 240, 570, 3000, 255, "Container=Frame1;ToolTipText=Item is inactive."},
  {K::OptionButton,  "Option6",   "Consume",  240, 870, 3000, 255, "Container=Frame1;ToolTipText=Item is to only be consumed."},
  {K::Frame,         "Frame3",    "Stocking Method", 0, 1380, 3500, 1260, "Container=Picture2"},
  {K::OptionButton,  "Option3",   "None", 240, 270, 3000, 255, "Container=Frame3"},
  {K::OptionButton,  "Option4",   "FIFO", 240, 570, 3000, 255, "Container=Frame3"},
  {K::OptionButton,  "Option5",   "LIFO", 240, 870, 3000, 255, "Container=Frame3"},
  {K::Frame,         "Frame2",    "Expiration", 0, 2760, 3500, 1260, "Container=Picture2"},
  {K::CheckBox,      "Check2",    "Expires", 240, 270, 3000, 255, "Container=Frame2;ToolTipText=Select if this item expires."},
  {K::PictureBox,    "Picture8",  "",    120, 600, 3260, 540, "Container=Frame2;BorderStyle=0"},
  {K::Label,         "Label26",   "Void After", 0, 120, 900, 255, "Container=Picture8"},
  {K::TextBox,       "Text2",     "",    960, 60, 600, 315, "Container=Picture8;MaxLength=4;ToolTipText=Enter days before expiration."},
  {K::Label,         "Label27",   "Days upon Receipt", 1640, 120, 1560, 255, "Container=Picture8"},
  {K::PictureBox,    "Picture5",  "",   3780, 1620, 6870, 4200, "BorderStyle=0"},
  {K::Label,         "Label2",    "Associated Equipment:", 0, 0, 6000, 255, "Container=Picture5;FontBold=1;ForeColor=&H00800000&"},
  {K::ListBox,       "List1",     "",      0, 260, 6870, 3560,
   "Container=Picture5;Sorted=1;FontName=Arial;FontSize=8.25;ToolTipText=Lists associated equipment for this item."},
  {K::Label,         "Label20",   "0",     0, 3880, 800, 255,
   "Container=Picture5;ForeColor=&H00FFFFFF&;BackColor=&H00800000&;Alignment=2;ToolTipText=Displays associated equipment count."},
  {K::CommandButton, "Command24", "View",   90, 6015, 580, 480,
   "ToolTipText=Click to view information about the selected equipment item."},
  {K::CommandButton, "Command1",  "Hier",  750, 6015, 580, 480, "ToolTipText=Click to view part assignment hierarchy."},
  {K::CommandButton, "Command2",  "Close", 10090, 6015, 580, 480, "Cancel=1;ToolTipText=Click to close details window."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmDetails)

frmDetails::frmDetails() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("List1_DblClick", [this] { Command24_Click(); });
  // Return acts as a double-click. The key is cleared first so that it is already used up when the
  // other window opens.
  on("List1_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode != ui::vbKeyReturn) return;
    e.KeyCode = 0;
    Command24_Click();
  });
  // Passes the full caption to the zoom window, which helps when a part number is too long for the
  // label. If the opening fails, the details window simply stays as it is.
  on("Label17_DblClick",
     [this] { host::ignoreErrors([&] { ui::openWindow("frmDataZoom", {label("Label17").Caption()}); }); });
}

void frmDetails::Form_Load() {
  copyMainWindowPicture("picFade", picture("Picture11"));
  copyMainWindowPicture("picFade", picture("Picture5"));
  host::ignoreErrors([&] {
    // This leaves the lambda, not Form_Load. Only at 12 twips per pixel (120 dpi) is the header
    // picture moved and the image behind the expiry fields replaced with plain grey; at other
    // resolutions the design layout stands.
    if (ui::TwipsPerPixelX() != 12) return;
    placeHeaderPictureAt120Dpi(*this, picture("Picture6"));
    picture("Picture8").setPicture(QPixmap());
    picture("Picture8").setBackColor(0x808080);
  });
}

// Counting here rather than in Form_Load includes entries added after the form was loaded, and the
// figure is renewed at each activation.
void frmDetails::Form_Activate() {
  label("Label20").setCaption(std::to_string(list("List1").ListCount()));
}

// Hands over the entry text as it stands, empty when nothing is selected. Unlike Command1_Click it
// neither checks the selection nor extracts the id, so ShowEquipmentInfo has to deal with both.
void frmDetails::Command24_Click() {
  ShowEquipmentInfo(list("List1").Text());
}

void frmDetails::Command1_Click() {
  const std::string entry = list("List1").Text();
  // Trim serves only this test, so an entry of blanks counts as no selection; the untrimmed entry
  // goes on to itemOfEntry.
  if (vb::Trim(entry).empty()) return shared::refuseMissingSelection("an equipment item");
  const std::string id = browser::itemOfEntry(entry);
  // The hierarchy window gets the id alone, not the list text the user sees.
  ui::openWindow("frmEquipHier", {id});
}

void frmDetails::Command2_Click() {
  Unload();
}

}  // namespace catalog
