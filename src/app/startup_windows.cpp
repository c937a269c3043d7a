/*
 * Builds the three small start-up windows from constant form and control tables, which each
 * constructor hands to the Form base. What the tables leave out is done in Form_Load handlers:
 * layout changes for one screen scale, and the banner's font size. Sizes are in twips, 1440 to the
 * inch.
 */
#include "app/startup_windows.h"

#include "schema/upgrade.h"
#include "ui/controls.h"
#include "ui/screen.h"

namespace {

using ui::Kind;

const ui::FormSpec kWait{"frmWait", "", 4365, 525,
                         "BorderStyle=1;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=2"};
const ui::ControlSpec kWaitControls[] = {
    {Kind::Label, "Label1", "Tallimar loading...", 1080, 60, 3135, 255, "FontBold=1"},
    {Kind::Label, "Label2", "Please wait.", 1080, 270, 3135, 255},
};
TALLIMAR_FORM(frmWait)

const ui::FormSpec kProcessing{"frmProcessing", "", 3390, 525,
                               "BorderStyle=1;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1"};
const ui::ControlSpec kProcessingControls[] = {
    {Kind::Label, "Label1", "Processing... please wait.", 120, 135, 3150, 255, "Alignment=2;FontBold=1"},
};
TALLIMAR_FORM(frmProcessing)

using Banner = schema::VersionUpdateBanner;
// Size, caption and label position come from the schema code's banner constants, so a change there
// reaches this window without an edit here. The label is white on a black form.
const ui::FormSpec kBanner{"frmVersionUpdate", "", Banner::Width, Banner::Height,
                           "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=2;"
                           "ShowInTaskbar=0;BackColor=0"};
const ui::ControlSpec kBannerControls[] = {
    {Kind::Label, "Label1", Banner::Label1Caption, Banner::Label1Left, Banner::Label1Top, Banner::Label1Width,
     Banner::Label1Height,
     "Alignment=2;BackStyle=0;ForeColor=16777215;FontBold=1;FontName=Arial"},
};
TALLIMAR_FORM(frmVersionUpdate)

}  // namespace

frmWait::frmWait() : Form(kWait, kWaitControls) {
  on("Form_Load", [this] {
    // Applies only at 12 twips per pixel, which is 1440 / 12 = 120 dots per inch. There the form
    // gets a new size and the labels move up, Label1 from 60 to 40 and Label2 from 270 to 260.
    if (ui::TwipsPerPixelX() != 12) return;
    Move(Left(), Top(), 4380, 455);
    label("Label1").setTop(label("Label1").Top() - 20);
    label("Label2").setTop(label("Label2").Top() - 10);
  });
}

frmProcessing::frmProcessing() : Form(kProcessing, kProcessingControls) {
  on("Form_Load", [this] {
    if (ui::TwipsPerPixelX() != 12) return;
    setWidth(1850);
    setHeight(620);
  });
}

frmVersionUpdate::frmVersionUpdate() : Form(kBanner, kBannerControls) {
  on("Form_Load", [this] { label("Label1").setFontSize(Banner::FontSize); });
}
