/*
 * Shows a picture in a window of its own, at natural size or stretched, with menus for the
 * clipboard and the picture file. prepareImageZoom sets the picture first and sizes the window
 * from it; OpenImageZoom adds the modal showing and the unloading. The picture comes from the
 * caller, while launching and refreshing use detailsState().CurrentImagePath, so a caller must
 * keep the two in step if they are to mean the same image.
 */
#include "details/frmBigLogo.h"

#include <algorithm>
#include <cmath>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "details/detailsstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "platform/platform.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace details {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmBigLogo", "Image Zoom", 9015, 6840,
                         "BorderStyle=2;MinButton=0;StartUpPosition=1;BackColor=&H00004000&"};
const ui::ControlSpec kControls[] = {
    {K::Image, "Image1", "", 0, 0, 2000, 1000},
};
// clang-format off
const ui::MenuSpec kMenus[] = {
    {"menCopy", "&Copy"},
    {"menCtoClip", "Copy to Clipboard", "menCopy"},
    {"menClearClip", "Clear Clipboard", "menCopy"},
    {"menEditTop", "&Tools"},
    {"menEdit", "Launch Image", "menEditTop"},
    {"menRefresh", "Refresh Image", "menEditTop"},
    {"menView", "&View"},
    {"menStretch", "Stretch to Window", "menView"},
    {"menNormal", "Normal Size", "menView", "Checked=1"},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmBigLogo)

frmBigLogo::frmBigLogo() : Form(kForm, kControls, kMenus) {
  on("Form_Resize", [this] { Form_Resize(); });
  on("menCtoClip_Click", [this] { menCtoClip_Click(); });
  on("menClearClip_Click", [this] { menClearClip_Click(); });
  on("menEdit_Click", [this] { menEdit_Click(); });
  on("menRefresh_Click", [this] { menRefresh_Click(); });
  on("menStretch_Click", [this] { menStretch_Click(); });
  on("menNormal_Click", [this] { menNormal_Click(); });
}

void frmBigLogo::fitStretched() {
  // The subtracted amounts leave room for the window's borders, caption and menu. A very low
  // window makes the height negative, and an error from that is ignored.
  host::ignoreErrors([&] { image("Image1").Move(0, 0, Width() - 120, Height() - 800); });
}

void frmBigLogo::Form_Resize() {
  // A height under 701 is raised to 701, and nothing is fitted in that pass.
  if (Height() < 701) {
    host::ignoreErrors([&] { setHeight(701); });
    return;
  }
  // At normal size the picture does not depend on the window, so only the stretched view is
  // refitted.
  if (menu("menStretch").Checked()) fitStretched();
}

void frmBigLogo::menStretch_Click() {
  menu("menStretch").setChecked(true);
  menu("menNormal").setChecked(false);
  image("Image1").setStretch(true);
  fitStretched();
}

void frmBigLogo::menNormal_Click() {
  menu("menNormal").setChecked(true);
  menu("menStretch").setChecked(false);
  ui::Image& img = image("Image1");
  img.setStretch(false);
  // Setting the same picture again makes the image take the picture's own size once stretching is
  // off.
  img.setPicture(img.Picture());
}

void frmBigLogo::menCtoClip_Click() {
  host::ignoreErrors([&] {
    ui::ClipboardClear();
    ui::setClipboardPicture(image("Image1").Picture());
  });
  ui::MsgBox("Image has been copied to your clipboard.", ui::vbInformation, "Copy to Clipboard");
}

void frmBigLogo::menClearClip_Click() {
  host::ignoreErrors([] { ui::ClipboardClear(); });
  ui::MsgBox("Clipboard has been cleared.", ui::vbInformation, "Clipboard Cleared");
}

void frmBigLogo::menEdit_Click() {
  if (host::ctx().UserLevel == "0") {
    ui::MsgBox("You do not have the authority to launch images.", ui::vbCritical, "Invalid Access.");
    return;
  }
  const std::string path = detailsState().CurrentImagePath;
  if (vb::Trim(path).empty()) {
    ui::MsgBox("Image cannot be launched.", ui::vbCritical, "No Image");
    return;
  }
  // Asked before opening: when the refusal box has been shown, nothing more is tried.
  if (ui::ShowLinkRefusal(vb::Trim(path))) return;
  // The stored path is upper-cased: the file is found whatever its case.
  host::ignoreErrors([&] { platform::ShellOpen(dao::resolvePath(vb::Trim(path))); });
}

void frmBigLogo::menRefresh_Click() {
  const std::string path = detailsState().CurrentImagePath;
  ui::Image& img = image("Image1");
  if (path.empty()) {
    img.setPicture(QPixmap());
    return;
  }
  const QPixmap picture = ui::LoadPicture(path);
  // A file that cannot be loaded leaves the present picture in place, unless a refused link
  // explains the failure; then the reason is shown instead.
  if (!picture.isNull())
    img.setPicture(picture);
  else if (const std::optional<std::string> why = dao::linkRefusal(path))
    img.showRefusal(*why);
}

frmBigLogo& prepareImageZoom(const QPixmap& picture) {
  double allowance = 0;
  // The border widths cancel out, which leaves the height of caption and menu. With 700 twips lost
  // in height and 120 in width, the allowance is 580. Without a loaded main window it stays 0.
  if (ui::Form* main = catalog::lookupWindow("frmMain"); main != nullptr && main->isLoaded())
    allowance = std::round((main->Height() - main->ScaleHeight()) - (main->Width() - main->ScaleWidth()));
  frmBigLogo& zoom = ui::form<frmBigLogo>();
  ui::Image& img = zoom.image("Image1");
  img.setPicture(picture);
  // Read after setPicture, which gives the image its size. A picture 5000 wide and 3000 high with
  // an allowance of 580 gives a window of 5120 by 3990; one 1000 wide gets the minimum of 2800.
  zoom.setWidth(std::max(2800.0, img.Width() + 120));
  zoom.setHeight(std::max(1650.0, img.Height() + allowance + 410));
  return zoom;
}

void OpenImageZoom(const QPixmap& picture) {
  frmBigLogo& zoom = prepareImageZoom(picture);
  zoom.Show(ui::vbModal);
  zoom.Unload();
}

}  // namespace details
