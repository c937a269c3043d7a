/*
 * Loads the logo into a borderless window and copies it from there to the clipboard. The picture
 * is set by the load handler, so the window has to be loaded before the copy.
 */
#include "host/frmLogo.h"

#include "host/logo.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

using ui::Kind;

const ui::FormSpec kForm{"frmLogo", "", 3090, 945,
                         "BorderStyle=0;ShowInTaskbar=0;ControlBox=0;BackColor=16777215"};
const ui::ControlSpec kControls[] = {
    {Kind::PictureBox, "picLogo", "", 120, 120, 2820, 705, "BorderStyle=0;AutoSize=1"},
};
TALLIMAR_FORM(frmLogo)

}  // namespace

frmLogo::frmLogo() : Form(kForm, kControls) {
  on("Form_Load",
     [this] { picture("picLogo").setPicture(host::fullLogo(ui::toPixelsX(2820), ui::toPixelsY(705))); });
}

namespace host {

void putLogoOnClipboard() {
  frmLogo& f = ui::form<frmLogo>();
  // Each step ignores its own errors, so a failed copy still goes on to Hide.
  ignoreErrors([&] { f.setTop(-4000); });
  ignoreErrors([&] { f.Show(); });
  ignoreErrors([&] { ui::setClipboardPicture(f.picture("picLogo").Picture()); });
  ignoreErrors([&] { f.Hide(); });
}

}  // namespace host
