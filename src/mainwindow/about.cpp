/*
 * Builds the About window and fills it from the host context each time it is opened. The form's
 * constructor wires the load, link and close handlers; ShowAboutBox writes the user's details,
 * title and version into the labels and then shows the form modally. The pictures it needs are
 * borrowed from the main window. A click on the link goes to OpenMakerWebSite, which opens the
 * page through the host library and turns a failure into a log line and a message box.
 */
#include "mainwindow/about.h"

#include "host/context.h"
#include "host/hostlog.h"
#include "host/identity.h"
#include "host/retry.h"
#include "hostlib/kelvast.h"
#include "mainwindow/frmmain_shell.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

using ui::Kind;

// These settings strings are joined by literal concatenation. PANEL ends with a semicolon, so more
// settings follow it directly; FIELD and VALUE do not, so an addition to them must begin with one.
// Positions of controls using them count from Picture3, not from the form.
#define PANEL "Container=Picture3;BackStyle=0;FontName=Arial;"
#define FIELD PANEL "FontSize=8.25;FontBold=1;ForeColor=&H00800000&;Alignment=1"
#define VALUE PANEL "FontSize=8.25;FontBold=1;ForeColor=&H00000000&"

// The maker's web address the link opens.
const char* const kMakerAddress = "https://www.tallimar.example/";

// ControlBox=0 leaves no close box in the title bar, so Command1, which is both Default and
// Cancel, closes the window by click, Enter or Esc.
const ui::FormSpec kForm{
    "frmAbout", "About the Tallimar", 6585, 5865,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind               name       caption                 left   top  width height settings
  {Kind::Shape,        "Shape1",  "",                     -120, -120,  6825, 1080, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {Kind::PictureBox,   "Picture2", "",                       0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {Kind::PictureBox,   "Picture4", "",                    5460,  300,  1050,  315, "BorderStyle=0;AutoSize=1"},
  {Kind::PictureBox,   "Picture1", "",                    -240,  960,  7515,  195, "BorderStyle=0"},
  {Kind::PictureBox,   "Picture3", "",                     120, 1080,  6375, 4095, "BorderStyle=1;BackColor=&H00FFFFFF&"},
  {Kind::PictureBox,   "Picture5", "",                     -20,   80,  3120,  720, "Container=Picture3;BorderStyle=0"},
  {Kind::Label,        "Label2",  "",                     3120,  120,  3135,  255, PANEL "FontSize=9.75;FontBold=1"},
  {Kind::Label,        "Label4",  "v.X.X.X",              3120,  360,  3135,  255, PANEL "FontSize=9.75;FontBold=1"},
  {Kind::Label,        "Label3",  "Copyright (c) the makers of Tallimar.", 3120, 615, 3135, 225, PANEL "FontSize=8.25"},
  {Kind::Label,        "Label5",  "All rights reserved.", 3120,  840,  3135,  225, PANEL "FontSize=8.25"},
  {Kind::Line,         "Line1",   "",                        0, 1200,  6360, 1200, "Container=Picture3;BorderColor=8421504"},
  {Kind::Label,        "Label7",  "Name:",                  960, 1320,   855,  255, FIELD},
  {Kind::Label,        "Label9",  "----",                  2040, 1320,  4000,  255, VALUE ";ToolTipText=Your Account Name."},
  {Kind::Label,        "Label11", "Account Name / No.:",    120, 1560,  1695,  255, FIELD},
  {Kind::Label,        "Label13", "----",                  2040, 1560,  4000,  255, VALUE ";ToolTipText=Your Account Number."},
  {Kind::Label,        "Label12", "Title:",                 960, 1800,   855,  255, FIELD},
  {Kind::Label,        "Label14", "----",                  2040, 1800,  4000,  255, VALUE ";ToolTipText=Your Account Title."},
  {Kind::Label,        "Label8",  "Access:",                960, 2040,   855,  255, FIELD},
  {Kind::Label,        "Label10", "----",                  2040, 2040,  4000,  255, VALUE ";ToolTipText=Your Role (Access Level)."},
  {Kind::Line,         "Line2",   "",                        0, 2640,  6360, 2640, "Container=Picture3;BorderColor=8421504"},
  {Kind::Label,        "Label6",  "For more information about this add-in, or to learn more about additional add-in's for your KELVAST console, visit us at", 120, 2760, 6015, 615, PANEL "FontSize=8.25;WordWrap=1"},
  {Kind::Label,        "Label15", "www.tallimar.example",  3150, 3225,  2400,  255, PANEL "FontSize=8.25;FontBold=1;ForeColor=&H00C00000&;ToolTipText=Click to visit our web site."},
  {Kind::PictureBox,   "picLogo", "",                      120, 3240,  2820,  705, "Container=Picture3;BorderStyle=0"},
  {Kind::Label,        "Label17", "Kelvast is a product of its own maker.", 3150, 3480, 3135, 255, PANEL "FontSize=8.25"},
  {Kind::CommandButton, "Command1", "",                    5910, 5280,   580,  480, "Default=1;Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Click to close the About screen."},
};
// clang-format on

TALLIMAR_FORM(frmAbout)

}  // namespace

frmAbout::frmAbout() : Form(kForm, kControls) {
  on("Form_Load", [this] {
    // The band's picture is decoration: if it cannot be fetched, the window still loads and the
    // layout step below still runs.
    host::ignoreErrors(
        [&] { picture("Picture1").setPicture(ui::form<frmMain>().picture("picFade").Picture()); });
    // A pixel is 12 twips at 120 DPI (1440 / 12); at any other scale the positions in kControls
    // stand.
    if (ui::TwipsPerPixelX() != 12) return;
    // The moves share one guard, so the first that fails skips those after it.
    host::ignoreErrors([&] {
      label("Label15").setLeft(3400);
      ui::PictureBox& banner = picture("Picture4");
      banner.setTop(360);
      // Keeps the banner 200 twips from the right edge whatever its picture's size: 1050 wide on a
      // 6585 form gives 5335.
      banner.setLeft(Width() - banner.Width() - 200);
      picture("Picture5").Move(250, 140, picture("Picture5").Width(), picture("Picture5").Height());
    });
  });
  on("Label15_Click", [] { mainwindow::OpenMakerWebSite(); });
  on("Command1_Click", [this] { Unload(); });
}

namespace mainwindow {

using namespace host;

std::string productTitle() {
  return "Kelvast\u2122 Tallimar";
}

// Val yields 0 for text that does not begin with a number, so an empty level reads as READ-ONLY;
// UNKNOWN is left for other numbers, such as 3.
std::string accessLevelWord(const std::string& userLevel) {
  const double level = vb::Val(userLevel);
  if (level == 0) return "READ-ONLY";
  if (level == 1) return "REGULAR";
  if (level == 2) return "SYSTEM ADMINISTRATOR";
  return "UNKNOWN";
}

// Major 2, minor 1 and revision 37 give "Version 2.1 - B37".
std::string aboutVersionText() {
  const ProgramVersion v = programVersion();
  return "Version " + std::to_string(v.Major) + "." + std::to_string(v.Minor) + " - B" +
         std::to_string(v.Revision);
}

// The labels must be filled before Show, because a modal Show returns only once the window is
// closed.
void ShowAboutBox() {
  const HostContext& c = ctx();
  frmAbout& about = ui::form<frmAbout>();
  about.label("Label2").setCaption(productTitle());
  about.label("Label9").setCaption(vb::UCase(c.UserName));
  about.label("Label13").setCaption(vb::UCase(c.UserAccount));
  about.label("Label14").setCaption(vb::UCase(c.UserTitle));
  // This Picture3 is the main window's picture, not the panel of the same name on this form.
  about.picture("Picture2").setPicture(ui::form<frmMain>().picture("Picture3").Picture());
  about.label("Label10").setCaption(accessLevelWord(c.UserLevel));
  about.label("Label4").setCaption(aboutVersionText());
  about.Show(ui::vbModal);
}

void OpenMakerWebSite() {
  // Declared outside the try so that the library object outlives the catch block and is released
  // only on return.
  std::unique_ptr<hostlib::ClsKelvast> lib;
  try {
    lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(hostAccessValue());
    lib->setDTFormat(ctx().DateFormat);
    lib->gBrowser(kMakerAddress, 1, 0);
    // Lets pending events run while the library object still exists.
    ui::DoEvents();
  } catch (...) {
    // The report has its own guard so that a failing log or box cannot throw out of the click
    // handler. The log line goes first, as the box waits for the user.
    ignoreErrors([] {
      WriteHostLog("ERROR: VM207 : DLL Call Failure");
      ui::MsgBox(
          "An incompatibility problem has been experienced with your DLL.\r\nYour KELVASTLIB.DLL file needs "
          "to be updated.",
          ui::vbCritical, "VM207 : DLL Call Failure");
    });
  }
}

}  // namespace mainwindow
