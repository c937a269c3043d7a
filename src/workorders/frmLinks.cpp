/*
 * Shows a small window whose two link buttons each hand over to a free function that opens the
 * matching records, and whose third button unloads it. The window keeps no item and passes none
 * on. The constructor ties the control events to the handlers, so an event without an entry there
 * does nothing here.
 */
#include "workorders/frmLinks.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/screen.h"
#include "workorders/siblinglinks.h"

namespace workorders {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmLinks", "Links", 4650, 2910,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name         caption                              left   top  width height settings
  {K::Shape,        "Shape1",    "",                                  -120,  -120, 4890, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",  "",                                     0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1",  "",                                  1305,   330, 3225,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture11", "",                                  -120,   960, 4890,  135, "BorderStyle=0"},
  {K::CommandButton,"Command3",  "View Associated &Work Orders",       360,  1290, 3930,  420, "ToolTipText=View associated work orders."},
  {K::CommandButton,"Command4",  "View Associated &Purchase Orders",   360,  1800, 3930,  420, "ToolTipText=View associated purchase orders."},
  {K::PictureBox,   "Picture2",  "",                                   360,  2400,  240,  240, "BorderStyle=0;Visible=0"},
  {K::CommandButton,"Command5",  "",                                  3950,  2310,  580,  480, "Cancel=1;ToolTipText=Click to close the links screen."},
};
// clang-format on
TALLIMAR_FORM(frmLinks)

}  // namespace

frmLinks::frmLinks() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
}

// 12 twips per pixel is a 120 dpi screen, since an inch has 1440 twips. Only there is the title
// picture placed again, 190 twips from the right edge: for a width of 4650 and a picture of 3225
// its left becomes 4650 - 3225 - 190 = 1235 instead of 1305. An error in this leaves the title
// where the table put it.
void frmLinks::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  host::ignoreErrors([&] {
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& title = picture("Picture1");
    title.Move(Width() - title.Width() - 190, 360, title.Width(), title.Height());
  });
}

void frmLinks::Command3_Click() {
  ViewItemWorkOrders();
}

void frmLinks::Command4_Click() {
  ViewItemPurchaseOrders();
}

// The form has no control box, and Command5 carries Cancel=1, so Escape ends up here as well as a
// click.
void frmLinks::Command5_Click() {
  Unload();
}

}  // namespace workorders
