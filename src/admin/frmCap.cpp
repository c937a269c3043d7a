/*
 * Edits the two capacity limits and three indicator colours, with the controls themselves holding
 * the unsaved state. The slider's selected range mirrors the limits, the labels carry them as
 * percentages and the swatches carry the colours in their back colour. Form_Load fills the
 * controls from the settings in memory and then keeps what they show in stored_. The buttons
 * change the controls alone; cmdSaveDef_Click reads them again through values(), writes the
 * differences to the database and updates the settings in memory last.
 */
#include "admin/frmCap.h"

#include <cmath>

#include "admin/frmDefaults.h"
#include "admin/settingsdata.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/loadedrows.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;

// TEXT is for plain descriptions and VALUE for the centred percentages. Rows that put BUTTON after
// another literal need a semicolon at the end of that literal, since the two strings are simply
// joined.
#define TEXT "FontName=Arial;FontSize=8.25;BackStyle=0"
#define VALUE "Alignment=2;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackStyle=0"
#define BUTTON "BackColor=&H00FFFFFF&;FontName=Arial;FontSize=8.25"

const ui::FormSpec kForm{"frmCap", "Capacity Indicator Settings", 6900, 6300,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption                                         left   top  width height settings
  {K::Shape,         "Shape1",    "",                                             -120, -120,  7200, 1080, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture1",  "",                                                0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture4",  "",                                             2750,  300,  4000,  315, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,    "Picture11", "",                                                0,  960,  7000,  195, "BorderStyle=0"},
  {K::Slider,        "Slider1",   "",                                              120, 1320,  6600,  495, "Min=0;Max=100"},
  {K::Label,         "Label1",    "0%",                                           3000, 1860,   900,  255, VALUE},
  {K::CommandButton, "cmdLower",  "Click to set LOWER limit.",                     120, 2200,  2800,  375, "ToolTipText=Sets lower limit.;" BUTTON},
  {K::Label,         "lblLower",  "0%",                                           1000, 2640,  1000,  255, VALUE},
  {K::CommandButton, "cmdUpper",  "Click to set UPPER limit.",                    3920, 2200,  2800,  375, "ToolTipText=Sets upper limit.;" BUTTON},
  {K::Label,         "lblUpper",  "0%",                                           4800, 2640,  1000,  255, VALUE},
  {K::CommandButton, "Command5",  "RESET",                                        5520, 2940,  1200,  375, "ToolTipText=Click to reset limits to their default values.;" BUTTON},
  {K::Label,         "Label2",    "Color Indicators:",                             120, 3420,  3000,  255, "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackStyle=0"},
  {K::PictureBox,    "picOK",     "",                                              120, 3780,   600,  375, "BorderStyle=1"},
  {K::CommandButton, "Command3",  "CHA&NGE",                                       840, 3780,  1300,  375, BUTTON},
  {K::Label,         "Label3",    "Normal (Between Limit Points)",                2260, 3840,  4400,  255, TEXT},
  {K::PictureBox,    "picLow",    "",                                              120, 4260,   600,  375, "BorderStyle=1"},
  {K::CommandButton, "Command1",  "CHAN&GE",                                       840, 4260,  1300,  375, BUTTON},
  {K::Label,         "Label4",    "Excessive Storage Space (Below Lower Limit)",  2260, 4320,  4400,  255, TEXT},
  {K::PictureBox,    "picHigh",   "",                                              120, 4740,   600,  375, "BorderStyle=1"},
  {K::CommandButton, "Command4",  "&CHANGE",                                       840, 4740,  1300,  375, BUTTON},
  {K::Label,         "Label5",    "Excessive Inventory (Above Upper Limit)",      2260, 4800,  4400,  255, TEXT},
  {K::CommandButton, "cmdReset",  "RESET",                                        5520, 5160,  1200,  375, "ToolTipText=Click to reset color indicators to their default values.;" BUTTON},
  {K::CommandButton, "cmdSaveDef","",                                              120, 5700,   580,  480, "ToolTipText=Update settings.;" BUTTON},
  {K::CommandButton, "Command2",  "",                                             6140, 5700,   580,  480, "Cancel=1;ToolTipText=Close settings menu.;" BUTTON},
  {K::CommonDialog,  "CD1",       "",                                                0,    0,     0,    0},
};
// clang-format on
TALLIMAR_FORM(frmCap)

std::string percent(int value) {
  return std::to_string(value) + "%";
}

// A stored colour that cannot be parsed is shown as 0, black, instead of stopping the load.
std::int32_t colourOf(const std::string& text) {
  return vb::parseColour(vb::Trim(text)).value_or(0);
}

// A limit as its label shows it: "%" removed, rounded to a whole number.
std::int16_t limitOf(const std::string& caption) {
  // Reverses percent(): "25%" becomes 25. Val reads a text without a leading number as 0, so an
  // empty caption gives 0, and lround rounds halves away from zero, so "12.5%" gives 13.
  return static_cast<std::int16_t>(std::lround(vb::Val(vb::Replace(vb::Trim(caption), "%", ""))));
}

}  // namespace

frmCap::frmCap() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  // Scroll covers the pointer while it is being dragged and Change covers its value once set, so
  // the percentage follows both.
  on("Slider1_Scroll", [this] { showPointer(); });
  on("Slider1_Change", [this] { showPointer(); });
  on("cmdLower_Click", [this] { cmdLower_Click(); });
  on("cmdUpper_Click", [this] { cmdUpper_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("cmdReset_Click", [this] { cmdReset_Click(); });
  on("cmdSaveDef_Click", [this] { cmdSaveDef_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  // The three colour buttons share one method and differ only in the swatch they name.
  on("Command3_Click", [this] { chooseColour("picOK"); });
  on("Command1_Click", [this] { chooseColour("picLow"); });
  on("Command4_Click", [this] { chooseColour("picHigh"); });
}

void frmCap::Form_Load() {
  const host::SettingsState& s = host::settings();
  // The logo is borrowed from the defaults window, which opens this one; if that fails, the box
  // stays empty.
  host::ignoreErrors(
      [&] { picture("Picture1").setPicture(ui::form<frmDefaults>().picture("Picture1").Picture()); });
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  // The slider holds a start and a length, not two ends, so the upper limit is stored as a
  // difference: limits 25 and 100 give start 25 and length 75. The pointer starts at the upper
  // limit, and Label1 is set to match it.
  host::ignoreErrors([&] {
    ui::Slider& slider = this->slider("Slider1");
    slider.setSelStart(s.CapLow);
    label("lblLower").setCaption(percent(s.CapLow));
    slider.setSelLength(s.CapHigh - s.CapLow);
    label("lblUpper").setCaption(percent(s.CapHigh));
    slider.setValue(s.CapHigh);
    label("Label1").setCaption(percent(s.CapHigh));
  });
  // One guard for each swatch, so a colour that cannot be set leaves the other two in place.
  host::ignoreErrors([&] { picture("picOK").setBackColor(colourOf(s.CapBgOK)); });
  host::ignoreErrors([&] { picture("picLow").setBackColor(colourOf(s.CapBgLow)); });
  host::ignoreErrors([&] { picture("picHigh").setBackColor(colourOf(s.CapBgHigh)); });
  // 12 twips to a pixel means 120 dpi (1440 / 12). The title is then placed from the right edge:
  // in a window 6900 wide with a title 4000 wide, its left becomes 2700.
  if (ui::TwipsPerPixelX() == 12) {
    host::ignoreErrors([&] {
      ui::PictureBox& banner = picture("Picture4");
      banner.setTop(280);
      banner.setLeft(Width() - banner.Width() - 200);
    });
  }
  // Must stay last: values() reads the controls, and before the steps above they still hold the
  // "0%" of the control table. Taking the shown values, not the raw settings, also keeps a colour
  // shown as black for want of a readable text from counting as a change.
  stored_.load(values());
}

// Only the percentage under the slider follows the pointer. The limits stay as they are until
// cmdLower or cmdUpper is clicked.
void frmCap::showPointer() {
  host::ignoreErrors([&] { label("Label1").setCaption(percent(slider("Slider1").Value())); });
}

// Sets the lower limit at the pointer and collapses the range onto it, because the old upper limit
// might now lie below. With the pointer at 30, both labels show 30% and the length is 0 until a
// higher upper limit is set.
void frmCap::cmdLower_Click() {
  host::ignoreErrors([&] {
    ui::Slider& s = slider("Slider1");
    s.setSelStart(s.Value());
    label("lblLower").setCaption(percent(s.Value()));
    label("lblUpper").setCaption(percent(s.Value()));
    s.setSelLength(0);
  });
}

void frmCap::cmdUpper_Click() {
  ui::Slider& s = slider("Slider1");
  // The upper limit must be strictly greater: with a lower limit of 30, a pointer at 30 is
  // refused, while one at 80 gives a length of 50. The test uses the slider's start, so cmdLower
  // and Form_Load have to keep it equal to the lower label.
  if (s.Value() <= s.SelStart()) {
    ui::MsgBox("Your UPPER limit must exceed the LOWER limit.", ui::vbCritical, "Invalid Limit Value");
    return;
  }
  host::ignoreErrors([&] {
    s.setSelLength(s.Value() - s.SelStart());
    label("lblUpper").setCaption(percent(s.Value()));
  });
}

// Puts the default range of 25 to 100 into the controls, as start 25 plus length 75, with the
// pointer at the upper end. Nothing is stored before the save.
void frmCap::Command5_Click() {
  host::ignoreErrors([&] {
    ui::Slider& s = slider("Slider1");
    s.setSelStart(25);
    s.setSelLength(75);
    label("lblLower").setCaption("25%");
    label("lblUpper").setCaption("100%");
    s.setValue(100);
    label("Label1").setCaption("100%");
  });
}

void frmCap::cmdReset_Click() {
  host::ignoreErrors([&] {
    // These colours have red in the lowest byte, then green, then blue: 0xC000 is a green, 0xFFFF
    // is yellow (red and green) and 0xFF is red.
    picture("picOK").setBackColor(0xC000);
    picture("picLow").setBackColor(0xFFFF);
    picture("picHigh").setBackColor(0xFF);
  });
}

void frmCap::chooseColour(const char* box) {
  host::ignoreErrors([&] {
    ui::CommonDialog& cd = commonDialog("CD1");
    ui::PictureBox& swatch = picture(box);
    // The dialog starts from the swatch's present colour. If the user cancels, the swatch keeps
    // it, whether the dialog returns with its colour unchanged or raises an error, which the guard
    // ignores.
    cd.setColor(swatch.BackColor());
    cd.ShowColor();
    if (cd.Color() != swatch.BackColor()) swatch.setBackColor(cd.Color());
  });
}

// The order of the entries matters, because cmdSaveDef_Click picks the colours by index 2 to 4.
// Numbers are written in decimal: "25%" gives "25" and the colour 0xC000 gives "49152".
StoredKeys::Values frmCap::values() {
  return {
      {"CAPLOW", std::to_string(limitOf(label("lblLower").Caption()))},
      {"CAPHIGH", std::to_string(limitOf(label("lblUpper").Caption()))},
      {"CAPBGOK", std::to_string(picture("picOK").BackColor())},
      {"CAPBGLOW", std::to_string(picture("picLow").BackColor())},
      {"CAPBGHIGH", std::to_string(picture("picHigh").BackColor())},
  };
}

void frmCap::cmdSaveDef_Click() {
  // Read once, before the attempts, so that a retry writes the same values as the first try.
  const StoredKeys::Values now = values();
  // No code of its own: the attempts are retried and a final failure is shown, the window stays.
  // Only the settings changed here are written, and only while nobody changed them meanwhile.
  host::DataRoutine routine;
  routine.report = host::Report::None;
  bool changedMeanwhile = false;
  // Two outcomes are kept apart: runDataRoutine returns false when the attempts failed, while
  // saveChanged returns false when someone else changed a setting. The flag is set anew at each
  // attempt, so it tells of the last one.
  const bool saved = host::runDataRoutine(routine, [&] { changedMeanwhile = !stored_.saveChanged(now); });
  if (!saved) {
    ui::MsgBox("Could not update database.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
               "Update Failed");
    return;
  }
  // The window stays open with the user's entries, and the settings in memory are left as they
  // were.
  if (changedMeanwhile) {
    shared::reportChangedMeanwhile("A capacity setting shown in this window");
    return;
  }
  // The settings in memory change only once the rows are written.
  host::SettingsState& s = host::settings();
  s.CapLow = limitOf(label("lblLower").Caption());
  s.CapHigh = limitOf(label("lblUpper").Caption());
  // Indexes 2, 3 and 4 are CAPBGOK, CAPBGLOW and CAPBGHIGH in the list built by values(). A new
  // entry placed before them there would shift these.
  s.CapBgOK = now[2].second;
  s.CapBgLow = now[3].second;
  s.CapBgHigh = now[4].second;
  if (!host::options().BypassConfirm)
    ui::MsgBox("Settings updated successfully.", ui::vbInformation, "Success");
  host::ignoreErrors([&] { Unload(); });
}

void frmCap::Command2_Click() {
  Unload();
}

}  // namespace admin
