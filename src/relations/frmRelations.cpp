/*
 * Lets the user tick candidate parent items and hands the ticked ones to the item editor. The
 * constructor builds the dialog from the control table and binds each event name to a handler.
 * Loading the form only brings in pictures, so the rows and their ticks have to be put into List1
 * from outside these handlers. The ticks are the working state: All and None overwrite them, Save
 * reads them into the frmAdd window and closes, and Close unloads without transferring anything.
 */
#include "relations/frmRelations.h"

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "details/frmInvView.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;

// With ControlBox=0 the title bar has no close button, so the user leaves through Save, Close or
// the Esc key, which Cancel=1 ties to Command2.
const ui::FormSpec kForm{
    "frmRelations", "Parent Relationships", 7725, 6960,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape3",    "",      0,    0, 7725,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",   3925,  240, 3600,  600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "PARENT RELATIONSHIPS", 0, 0, 3600, 600, "Container=Picture1;FontSize=12;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 7725,  120, "BorderStyle=0"},
  {K::Label,         "Label2",    "Select Parent items:", 120, 1140, 7000, 255, "FontBold=1;ForeColor=&H00800000&"},
  {K::ListBox,       "List1",     "",    120, 1400, 7485, 4300, "Style=1;Sorted=1;FontName=Arial;FontSize=8.25"},
  {K::Label,         "Label5",    "0",   120, 5750,  800,  255,
   "ForeColor=&H00FFFFFF&;BackColor=&H00800000&;Alignment=2;ToolTipText=Available item count."},
  {K::CommandButton, "Command13", "Save",   90, 6230, 580, 480, "ToolTipText=Click to save relationships."},
  {K::CommandButton, "Command4",  "All",   750, 6230, 580, 480, "ToolTipText=Click to select all items."},
  {K::CommandButton, "Command3",  "None", 1410, 6230, 580, 480, "ToolTipText=Click to deselect all items."},
  {K::CommandButton, "Command24", "Details", 2070, 6230, 580, 480,
   "ToolTipText=Click to display details about the selected item."},
  {K::CommandButton, "Command2",  "Close", 7025, 6230, 580, 480, "Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmRelations)

frmRelations::frmRelations() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmRelations::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  catalog::copyMainWindowPicture("Picture3", picture("Picture3"));
  // Guarded because a failure to place the header picture should not stop the dialog from loading.
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1")); });
}

void frmRelations::Command13_Click() {
  // Unload stands after this guard, so the window closes even when an error cuts the copy short.
  host::ignoreErrors([&] {
    catalog::frmAdd& editor = ui::form<catalog::frmAdd>();
    ui::ListBox& parents = editor.list("List3");
    // The old list is dropped first, so the save replaces parents instead of adding to them. With
    // rows 1 and 3 of five ticked, List3 ends with two entries and the summary is made for 2; with
    // no ticks it ends empty and the summary is made for 0.
    parents.Clear();
    ui::ListBox& candidates = list("List1");
    for (int i = 0; i < candidates.ListCount(); ++i) {
      if (!candidates.Selected(i)) continue;
      parents.AddItem(browser::itemAt(candidates, i));
    }
    editor.text("Text8").setText(catalog::relationsSummary(parents.ListCount()));
  });
  Unload();
}

void frmRelations::Command4_Click() {
  catalog::tickAll(list("List1"), true);
}

void frmRelations::Command3_Click() {
  catalog::tickAll(list("List1"), false);
}

void frmRelations::Command24_Click() {
  // Works on the selected row, not on the ticks, so a ticked row that is not selected is not
  // opened. An empty string means there is no selection to show.
  const std::string item = browser::selectedItem(list("List1"));
  if (item.empty()) return shared::refuseMissingSelection();
  details::OpenItemSummary(item);
}

void frmRelations::Command2_Click() {
  Unload();
}

}  // namespace relations
