/*
 * Lays out the about box and fills it from the host context each time it is shown. ShowAboutBox
 * sets every changing caption and the logo before the modal Show, which holds the caller until the
 * OK button unloads the form. The small text functions supply the title, access word and version.
 */
#include "host/about.h"

#include "host/clsmain.h"
#include "host/context.h"
#include "host/frmmain_shell.h"
#include "ui/controls.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

using ui::Kind;

// There is no control box, so the OK button is the way to close the window.
const ui::FormSpec kForm{"frmAbout", "About the Tallimar", 5700, 3360,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1"};

// Captions stand at 120 and their values at 2040, in rows 285 apart. The values and the button end
// at the same right edge: 2040 + 3495 and 4320 + 1215 both give 5535. Default and Cancel let Enter
// and Esc press OK.
const ui::ControlSpec kControls[] = {
    {Kind::PictureBox, "Picture2", "", 120, 120, 2820, 705},
    {Kind::PictureBox, "picPreRelease", "", 3060, 120, 1215, 375},
    {Kind::Label, "Label2", "", 120, 945, 5415, 285, "FontBold=1"},
    {Kind::Label, "Label4", "", 120, 1230, 5415, 255},
    {Kind::Label, "Label5", "Name:", 120, 1605, 1875, 255},
    {Kind::Label, "Label9", "", 2040, 1605, 3495, 255},
    {Kind::Label, "Label6", "Account Name / No.:", 120, 1890, 1875, 255},
    {Kind::Label, "Label13", "", 2040, 1890, 3495, 255},
    {Kind::Label, "Label7", "Title:", 120, 2175, 1875, 255},
    {Kind::Label, "Label14", "", 2040, 2175, 3495, 255},
    {Kind::Label, "Label8", "Access:", 120, 2460, 1875, 255},
    {Kind::Label, "Label10", "", 2040, 2460, 3495, 255},
    {Kind::CommandButton, "Command1", "OK", 4320, 2835, 1215, 375, "Default=1;Cancel=1"},
};

TALLIMAR_FORM(frmAbout)

}  // namespace

frmAbout::frmAbout() : Form(kForm, kControls) {
  on("Command1_Click", [this] { Unload(); });
}

namespace host {

std::string productTitle() {
  return "Kelvast\u2122 Tallimar";
}

std::string accessLevelWord(const std::string& userLevel) {
  // Val reads blank or non-numeric text as 0, so such a level shows as READ-ONLY; 3 or 1.5 gives
  // UNKNOWN.
  const double level = vb::Val(userLevel);
  if (level == 0) return "READ-ONLY";
  if (level == 1) return "REGULAR";
  if (level == 2) return "SYSTEM ADMINISTRATOR";
  return "UNKNOWN";
}

std::string aboutVersionText() {
  const ProgramVersion v = programVersion();
  // Major 2, Minor 4 and Revision 17 give "Version 2.4 - B17".
  return "Version " + std::to_string(v.Major) + "." + std::to_string(v.Minor) + " - B" +
         std::to_string(v.Revision);
}

void ShowAboutBox() {
  const HostContext& c = ctx();
  frmAbout& about = ui::form<frmAbout>();
  about.label("Label2").setCaption(productTitle());
  about.label("Label9").setCaption(vb::UCase(c.UserName));
  about.label("Label13").setCaption(vb::UCase(c.UserAccount));
  about.label("Label14").setCaption(vb::UCase(c.UserTitle));
  about.picture("Picture2").setPicture(ui::form<frmMain>().picture("Picture3").Picture());
  about.label("Label10").setCaption(accessLevelWord(c.UserLevel));
  about.label("Label4").setCaption(aboutVersionText());
  about.control("picPreRelease").setVisible(false);
  about.Show(ui::vbModal);
}

}  // namespace host
