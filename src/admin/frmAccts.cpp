/*
 * Offers the accounts in List1 and moves the chosen one into List2 of the administration window.
 * frmAdmin::Command11_Click fills List1 and sets the first selection before it shows this window,
 * so the code here counts, moves and closes but reads no data itself. A double-click and the Enter
 * key share one path. A move changes just the two on-screen lists and their counters; it is stored
 * when the administration window saves its own List2.
 */
#include "admin/frmAccts.h"

#include "admin/frmAdmin.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;

// With ControlBox=0 the title bar has no close button, so the user leaves through Command2, which
// Cancel=1 also ties to the Esc key.
const ui::FormSpec kForm{"frmAccts", "Account Selection", 5205, 5010,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption                                  left   top  width height settings
  {K::PictureBox,    "Picture11", "",                                         0,    0,  7515,  195, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",                                       120,  240,   165,  210, "BorderStyle=0"},
  {K::Label,         "Label2",    "Double-Click on an account to select:",  360,  255,  3500,  255, "BackStyle=0;AutoSize=1;ForeColor=&H00800000&;FontBold=1;FontName=Arial;FontSize=8.25"},
  {K::ListBox,       "List1",     "",                                       135,  510,  4935, 3630, "Sorted=1;BackColor=&H00FFFFFF&;ForeColor=&H00000000&;FontName=Arial;FontSize=8.25;ToolTipText=Select account by double-clicking on it."},
  {K::Label,         "Label20",   "0",                                      120, 4190,   735,  255, "Alignment=2;BorderStyle=1;BackStyle=1;BackColor=&H00800000&;ForeColor=&H00FFFFFF&;FontName=Arial;FontSize=8.25;ToolTipText=Displays the number of accounts."},
  {K::CommandButton, "Command2",  "",                                      4500, 4440,   580,  480, "Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Click to close account listing."},
};
// clang-format on
TALLIMAR_FORM(frmAccts)

}  // namespace

frmAccts::frmAccts() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("List1_DblClick", [this] { List1_DblClick(); });
  on("List1_KeyDown", [this](ui::EventArgs& e) { List1_KeyDown(e); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmAccts::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
}

void frmAccts::Form_Activate() {
  host::ignoreErrors([&] { label("Label20").setCaption(std::to_string(list("List1").ListCount())); });
}

void frmAccts::List1_DblClick() {
  host::ignoreErrors([&] {
    ui::ListBox& accounts = list("List1");
    const std::string chosen = accounts.Text();
    if (vb::Trim(chosen).empty()) return shared::refuseMissingSelection("an account");
    // The index is taken before RemoveItem, because the choice of the next highlighted row below
    // needs the old position.
    const int index = accounts.ListIndex();
    frmAdmin& admin = ui::form<frmAdmin>();
    ui::ListBox& superUsers = admin.list("List2");
    superUsers.AddItem(chosen);
    admin.label("Label20").setCaption(std::to_string(superUsers.ListCount()));
    accounts.RemoveItem(index);
    label("Label20").setCaption(std::to_string(accounts.ListCount()));
    // Keeps a row highlighted so that accounts can be moved one after another. Removing index 2 of
    // three rows leaves two, so index equals the count and row 1 is chosen; removing index 0
    // leaves 0, the row that moved up. An emptied list gets no selection.
    if (accounts.ListCount() > 0) accounts.setListIndex(index == accounts.ListCount() ? index - 1 : index);
  });
}

// Clearing KeyCode marks Enter as used up before the move starts, since the move may open a
// message.
void frmAccts::List1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode != ui::vbKeyReturn) return;
  e.KeyCode = 0;
  List1_DblClick();
}

void frmAccts::Command2_Click() {
  Unload();
}

}  // namespace admin
