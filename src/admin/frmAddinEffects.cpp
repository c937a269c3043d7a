/*
 * Shows for five sibling add-ins whether a data folder is known, with a check box, a status line
 * and a note per panel. The panels are built by one macro, and the kSiblings table ties each
 * add-in's folder in the host context to the three controls that report on it. Loading the form
 * just copies pictures; the panels keep their UNDETERMINED captions until showLinks runs.
 * showLinks reads the folders afresh on each call, so it can be called again after a new
 * detection.
 */
#include "admin/frmAddinEffects.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;

#define FRAME "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackColor=&H00E0E0E0&"
#define STATUS "FontName=Arial;FontSize=9;FontBold=1;ForeColor=&H00008000&;BackStyle=0"
#define NOTE "FontName=Arial;FontSize=8.25;BackStyle=0;WordWrap=1"
// Expands to five entries of kControls, so one use needs no braces of its own. Container names are
// built by joining string literals, which is why frame and box must be literals and not variables.
// The check box sits in a picture box with Enabled=0, so it displays a state and takes no clicks.
#define PANEL(frame, caption, left, top, box, check, status, note)                                 \
  {K::Frame, frame, caption, left, top, 4515, 1215, FRAME},                                        \
      {K::PictureBox, box, "", 120, 240, 375, 375, "Container=" frame ";BorderStyle=0;Enabled=0"}, \
      {K::CheckBox, check, "", 0, 0, 255, 255, "Container=" box},                                  \
      {K::Label, status, "UNDETERMINED", 600, 270, 3800, 255, "Container=" frame ";" STATUS}, {    \
    K::Label, note, "", 600, 560, 3800, 555, "Container=" frame ";" NOTE                           \
  }

const ui::FormSpec kForm{"frmAddinEffects", "Add-In Connectivity", 9390, 5280,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",   "", -120, -120, 9630, 1080, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture1", "",    0,    0, 1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture5", "", 8200,  300, 1050,  315, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture6", "",    0,  960, 9510,  195, "BorderStyle=0"},
  PANEL("Frame1", " Pellory Add-In ",  120, 1200, "Picture7",  "Check8", "Label4", "Label1"),
  PANEL("Frame2", " Sorbeck Add-In",  4755, 1200, "Picture8",  "Check2", "Label6", "Label5"),
  PANEL("Frame3", " Dravlin Add-In ",  120, 2500, "Picture9",  "Check1", "Label3", "Label2"),
  PANEL("Frame4", " Ombrane Add-In",  4755, 2500, "Picture10", "Check3", "Label7", "Label8"),
  PANEL("Frame5", " Corvane Add-In ",  120, 3800, "Picture12", "Check4", "Label9", "Label10"),
  {K::CommandButton, "Command2", "", 8690, 4680,  580,  480, "Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Click to close window."},
};
// clang-format on
TALLIMAR_FORM(frmAddinEffects)

struct Sibling {
  // A pointer to a member, not a copy of the path: the table is fixed, while the folder is looked
  // up in the current context when showLinks runs.
  std::string host::HostContext::*folder;
  const char* check;
  const char* status;
  const char* note;
  const char* found;
  const char* missing;
};

// Rows find their panels by control name, not by position: Dravlin is second here but sits in
// Frame3. The label numbers follow no pattern (Label4 with Label1, but Label6 with Label5), so a
// change to a PANEL line must be matched here, or a result appears in another add-in's panel.
const Sibling kSiblings[] = {
    {&host::HostContext::PelloryDataPath, "Check8", "Label4", "Label1",
     "The Pellory Add-In has been detected and provides information to this add-in.",
     "The Pellory Add-In was not detected. Manufacturer information will not be available."},
    {&host::HostContext::DravlinDataPath, "Check1", "Label3", "Label2",
     "The Dravlin Add-In has been detected and provides information to this add-in.",
     "The Dravlin Add-In was not detected. Equipment information will not be available."},
    {&host::HostContext::SorbeckDataPath, "Check2", "Label6", "Label5",
     "The Sorbeck Add-In has been detected and provides information to this add-in.",
     "The Sorbeck Add-In was not detected. Maintenance information will not be available."},
    {&host::HostContext::OmbraneDataPath, "Check3", "Label7", "Label8",
     "The Ombrane Add-In has been detected and provides information to this add-in.",
     "The Ombrane Add-In was not detected. Purchasing information will not be available."},
    {&host::HostContext::CorvaneDataPath, "Check4", "Label9", "Label10",
     "The Corvane Add-In has been detected. E-Mail functionality has been enabled.",
     "The Corvane Add-In was not detected. E-Mail functionality has been disabled."},
};

}  // namespace

frmAddinEffects::frmAddinEffects() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

// The three pictures are guarded one by one, so a picture that cannot be copied or placed does not
// hold back the next.
void frmAddinEffects::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", picture("Picture1")); });
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture6")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture5")); });
}

void frmAddinEffects::showLinks() {
  const host::HostContext& c = host::ctx();
  for (const Sibling& s : kSiblings) {
    // A folder text that is empty or just blanks counts as not found. The disk is not looked at: a
    // path such as "D:\DATA" gives a checked box and the found texts even if the folder has since
    // gone.
    const bool found = !vb::Trim(c.*s.folder).empty();
    // Separate guards let the status and the note still be set when the check box fails.
    host::ignoreErrors([&] { check(s.check).setValue(found ? 1 : 0); });
    host::ignoreErrors([&] {
      label(s.status).setCaption(found ? "S U C C E S S F U L   L I N K !"
                                       : "N O  L I N K  A V A I L A B L E");
    });
    host::ignoreErrors([&] { label(s.note).setCaption(found ? s.found : s.missing); });
  }
}

void frmAddinEffects::Command2_Click() {
  Unload();
}

}  // namespace admin
