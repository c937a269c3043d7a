/*
 * Chooses a picture file, previews it and hands its path to the item editor. Text1 holds the path:
 * browsing fills it through storedPicturePath and then calls preview, clearing empties it, and
 * saving copies it into Label14 of frmAdd. Closing without saving leaves the editor's path as it
 * was. Image2 and Image3 hold the stock pictures that preview and clearing copy from, so Form_Load
 * has to fill them first.
 */
#include "catalog/frmPic.h"

#include "catalog/cataloghooks.h"
#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/retry.h"
#include "platform/platform.h"
#include "shared/launch.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/openers.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;

// Image2 and Image3 stand at a top of 5000 in a window 4620 high, so they are out of sight and
// serve as stores for the stock pictures.
const ui::FormSpec kForm{
    "frmPic", "Part Image", 4875, 4620,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 4875,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",   2300,  240, 2400,  600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "PART IMAGE", 0, 0, 2400, 600, "Container=Picture1;FontSize=14;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 4875,  120, "BorderStyle=0"},
  {K::Label,         "Label17",   "Path of Image File:", 90, 1200, 4680, 255, "FontBold=1;ForeColor=&H00800000&"},
  {K::TextBox,       "Text1",     "",     90, 1440, 4680,  315,
   "Locked=1;FontName=Arial;FontSize=8.25;ToolTipText=Current path of image file."},
  {K::Image,         "Image1",    "",     90, 1860, 4680, 2145, "Stretch=1;ToolTipText=Assigned image."},
  {K::Image,         "Image2",    "",     90, 5000, 1200,  900},
  {K::Image,         "Image3",    "",   1400, 5000, 1200,  900},
  {K::CommandButton, "Command1",  "Browse",   90, 4080, 660, 480, "ToolTipText=Click to browse for an image file."},
  {K::CommandButton, "Command13", "Save",    810, 4080, 660, 480, "ToolTipText=Click to save image file."},
  {K::CommandButton, "Command3",  "Clear",  1530, 4080, 660, 480, "ToolTipText=Click to delete the current image."},
  {K::CommandButton, "Command2",  "Close",  4190, 4080, 580, 480, "Cancel=1;ToolTipText=Click to close image window."},
};
// clang-format on

constexpr const char* kPattern = "*.BMP;*.JPG;*.PSD;*.TGA;*.GIF;*.TIF;*.PCX;*.MIC;*.SWF;*.PDF";

}  // namespace

TALLIMAR_FORM(frmPic)

frmPic::frmPic() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Image1_Click", [this] { Image1_Click(); });
  on("Text1_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyF2) Command1_Click();
  });
}

// The stock picture of the preview: a grey card with a caption.
static QPixmap stockPreview(const std::string& caption) {
  ui::Canvas c(80, 60, ui::rgb(255, 255, 255));
  c.frameRect(2, 2, 76, 56, ui::rgb(160, 160, 160), 2, 4);
  c.text(0, 0, 80, 60, caption, ui::rgb(128, 128, 128), 11, true);
  return c.picture();
}

void frmPic::Form_Load() {
  copyMainWindowPicture("picFade", picture("Picture11"));
  placeHeaderPictureAt120Dpi(*this, picture("Picture1"));
  host::ignoreErrors([&] {
    image("Image2").setPicture(stockPreview("NO IMAGE"));
    image("Image3").setPicture(stockPreview("NO PREVIEW"));
  });
}

// The kind is the last three characters, upper-cased: "a.jpg" gives "JPG" and is loaded, "a.pdf"
// gives "PDF" and shows Image3, and an empty path shows Image2.
void frmPic::preview(const std::string& path) {
  host::ignoreErrors([&] {
    const std::string kind = vb::Right(vb::UCase(vb::Trim(path)), 3);
    ui::Image& shown = image("Image1");
    if (kind == "BMP" || kind == "JPG" || kind == "GIF") {
      // An unreadable file keeps the last preview; one behind a link that is not followed says why
      // in its place.
      const QPixmap picture = ui::LoadPicture(vb::Trim(path));
      if (!picture.isNull())
        shown.setPicture(picture);
      else if (const std::optional<std::string> why = dao::linkRefusal(vb::Trim(path)))
        shown.showRefusal(*why);
    } else {
      shown.setPicture(image(vb::Trim(path).empty() ? "Image2" : "Image3").Picture());
    }
  });
}

std::string storedPicturePath(const std::string& chosen) {
  const std::string path = vb::Trim(chosen);
  const std::string network = platform::networkFormOf(path);
  // "~" marks a path without a network form; it is stored upper-cased as a whole.
  if (network == "~") return vb::UCase(path);
  const std::string share = platform::GetUNCPath(path);
  // The share keeps its own spelling and the rest is upper-cased: with a share of 11 characters,
  // substr(11) takes what follows it. This relies on the network form beginning with the share
  // text; a share longer than the network form makes substr throw.
  return share + vb::UCase(network.substr(share.size()));
}

void frmPic::Command1_Click() {
  std::string chosen;
  host::ignoreErrors([&] {
    chosen = ui::FileOpen("Select Image File:", std::string("IMAGE FILES (") + kPattern + ")|" + kPattern,
                          vb::Trim(text("Text1").Text()));
  });
  if (vb::Trim(chosen).empty()) return;  // cancelled
  host::ignoreErrors([&] { text("Text1").setText(storedPicturePath(chosen)); });
  // The hook may be unset, hence the tests. It gets an empty path before the preview changes and
  // the new one after, so it does not keep the old path while the picture loads.
  const auto& zoomPath = hooks().SetZoomPicturePath;
  if (zoomPath) zoomPath("");
  preview(text("Text1").Text());
  if (zoomPath) zoomPath(text("Text1").Text());
}

// Saving sets the caption of Label14 and writes to no database here; after Clear the text is
// empty, so an empty path goes over.
void frmPic::Command13_Click() {
  host::ignoreErrors([&] { ui::form<frmAdd>().label("Label14").setCaption(text("Text1").Text()); });
  Unload();
}

void frmPic::Command3_Click() {
  host::ignoreErrors([&] {
    image("Image1").setPicture(image("Image2").Picture());
    text("Text1").setText("");
  });
}

void frmPic::Command2_Click() {
  Unload();
}

void frmPic::Image1_Click() {
  if (vb::Trim(text("Text1").Text()).empty()) return shared::refuseMissingSelection("an image file");
  // A refused image has its reason shown first, and ShowLinkRefusal answering true ends the click.
  // Otherwise the zoom window gets the picture on show, which for a PDF is the stock card.
  if (!image("Image1").Refusal().empty() && ui::ShowLinkRefusal(vb::Trim(text("Text1").Text()))) return;
  host::ignoreErrors([&] { ui::openWindow("frmBigLogo", {image("Image1").Picture()}); });
}

}  // namespace catalog
