/*
 * Uses the window's own size as the value being edited: the user drags it, Form_Resize shows the
 * figures, and values() turns width and height into the two stored texts. Form_Load first gives
 * the window the stored size and then records the starting point in stored_. Command3_Click
 * enforces the minimum, and stores only what differs from that starting point. The settings in
 * memory are not changed here.
 */
#include "admin/frmSizing.h"

#include <cmath>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/loadedrows.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace admin {

namespace {

using K = ui::Kind;

// All three are in twips. The reset height lies above the minimum, and the reset width equals it,
// which passes because the save refuses only smaller values. The two message texts in
// Command3_Click repeat the minimum figures and must change with them.
constexpr double kMinWidth = 13875, kMinHeight = 8190, kResetHeight = 9360;

#define TEXT "FontName=Arial;FontSize=8.25;BackStyle=0"
#define BUTTON "BackColor=&H00FFFFFF&;FontName=Arial;FontSize=8.25"

// BorderStyle=2 gives the window the sizable border that dragging needs.
const ui::FormSpec kForm{"frmSizing", "Startup Screen Sizing", 13755, 8970,
                         "BorderStyle=2;ControlBox=0;BackColor=&H0080FFFF&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name        caption                  left   top  width height settings
  {K::PictureBox,    "Picture1", "",                        120,  120,  9000, 1335, "BorderStyle=1;BackColor=&H00FFFFFF&"},
  {K::Label,         "Label3",   "Drag the bottom-right corner of this form to adjust the size to your preferred startup size. Click the SAVE button to save the new setting, or EXIT to cancel.", 120, 120, 8700, 495, "Container=Picture1;WordWrap=1;" TEXT},
  {K::Label,         "Label1",   "Height =",                120,  720,   800,  255, "Container=Picture1;" TEXT},
  {K::TextBox,       "tH",       "",                        960,  690,  1200,  315, "Container=Picture1;Locked=1;FontName=Arial;FontSize=8.25"},
  {K::Label,         "Label2",   "Width =",                2400,  720,   800,  255, "Container=Picture1;" TEXT},
  {K::TextBox,       "tW",       "",                       3240,  690,  1200,  315, "Container=Picture1;Locked=1;FontName=Arial;FontSize=8.25"},
  {K::CommandButton, "Command1", "RESET",                  4680,  660,  1200,  375, "Container=Picture1;ToolTipText=Reset to default values.;" BUTTON},
  {K::CommandButton, "Command3", "",                       7560,  690,   580,  480, "Container=Picture1;Default=1;ToolTipText=Save changes.;" BUTTON},
  {K::CommandButton, "Command2", "",                       8220,  690,   580,  480, "Container=Picture1;Cancel=1;ToolTipText=Cancel changes.;" BUTTON},
  {K::Line,          "Line1",    "",                      13600,    0, 13600, 7600, "BorderColor=8421504"},
  {K::Line,          "Line2",    "",                          0, 7600, 13600, 7600, "BorderColor=8421504"},
  {K::Label,         "Label4",   "Minimum Height/Width Markers", 11000, 7650, 2500, 255, "FontName=Arial;FontSize=6.75;ForeColor=&H00808080&;BackStyle=0"},
  {K::PictureBox,    "picA",     "",                      12600, 7500,   480,  480, "BorderStyle=0"},
};
// clang-format on
TALLIMAR_FORM(frmSizing)

std::string twips(double value) {
  // Rounds to the nearest whole twip, so 9360.4 gives "9360" and 9360.5 gives "9361"; to_string on
  // the double itself would add six decimals.
  return std::to_string(std::lround(value));
}

}  // namespace

frmSizing::frmSizing() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
}

// Both dimensions must reach one pixel, or the stored size is ignored as a whole: at 15 twips a
// pixel, a width of 14000 with a height of 0 moves the window without resizing it.
void frmSizing::Form_Load() {
  const host::SettingsState& s = host::settings();
  // A stored size of no pixel (a row that could not be read) keeps the window's own: a window of
  // no size is never seen.
  const bool sized = s.MainWidth >= ui::TwipsPerPixelX() && s.MainHeight >= ui::TwipsPerPixelY();
  host::ignoreErrors([&] {
    if (sized)
      Move(200, 200, s.MainWidth, s.MainHeight);
    else
      Move(200, 200);
  });
  // This must follow the Move, because values() reads the window as it stands; taken earlier, the
  // resizing done here would look like a change by the user.
  stored_.load(values());
}

StoredKeys::Values frmSizing::values() {
  return {{"_WSIZ", twips(Width())}, {"_HSIZ", twips(Height())}};
}

void frmSizing::Form_Resize() {
  host::ignoreErrors([&] {
    text("tH").setText(twips(Height()));
    text("tW").setText(twips(Width()));
    // Keeps picA at a fixed distance from the bottom right corner: at 13875 by 9360 it stands at
    // left 12675 and top 7860.
    picture("picA").setTop(Height() - 1500);
    picture("picA").setLeft(Width() - 1200);
  });
}

void frmSizing::Command1_Click() {
  host::ignoreErrors([&] {
    setWidth(kMinWidth);
    setHeight(kResetHeight);
  });
}

void frmSizing::Command2_Click() {
  Unload();
}

// A size under the minimum is corrected but not stored: a width of 13800 becomes 13875, and the
// user has to save again. Width is tested first, so a window too small both ways takes two
// refusals before a save goes through.
void frmSizing::Command3_Click() {
  if (Width() < kMinWidth) {
    ui::MsgBox("The minimum allowable width is 13875.", ui::vbExclamation, "Invalid Setting");
    host::ignoreErrors([&] { setWidth(kMinWidth); });
    return;
  }
  if (Height() < kMinHeight) {
    ui::MsgBox("The minimum allowable height is 8190.", ui::vbExclamation, "Invalid Setting");
    host::ignoreErrors([&] { setHeight(kMinHeight); });
    return;
  }
  const StoredKeys::Values now = values();
  // Both rows or neither, and only a size changed here, while nobody changed it meanwhile; a
  // failure is said, not followed by the success box.
  host::DataRoutine routine;
  routine.retry = host::Retry::Immediate;
  // The routine itself reports nothing, which leaves the failure to the message box below with the
  // text of LastError.
  routine.report = host::Report::None;
  bool changedMeanwhile = false;
  const bool saved = host::runDataRoutine(routine, [&] { changedMeanwhile = !stored_.saveChanged(now); });
  if (!saved) {
    ui::MsgBox("Could not update database.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
               "Update Failed");
    return;
  }
  // saveChanged returned false, so another change came first; the window stays open and no success
  // is announced.
  if (changedMeanwhile) {
    shared::reportChangedMeanwhile("The stored window size");
    return;
  }
  host::ignoreErrors([&] { Unload(); });
  ui::MsgBox(
      "Form size has been updated. This new size will take affect the next time you open the Tallimar.",
      ui::vbInformation, "Success");
}

}  // namespace admin
