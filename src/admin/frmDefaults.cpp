/*
 * Edits the default settings as pairs of key and text: values() reads the controls into a list
 * whose order the saving code relies on. LoadDefaultLists fills the filter combos from the main
 * window, and keepShownValues records the starting point in stored_ once the controls are filled.
 * cmdSaveDef_Click compares the controls with that starting point, stores the differences in one
 * data routine and only then updates the settings in memory. The colour buttons and the reset
 * change controls alone, so closing without a save stores nothing.
 */
#include "admin/frmDefaults.h"

#include "admin/frmCap.h"
#include "alerts/frmMailNotify.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/loadedrows.h"
#include "shared/typedtext.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/colour.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;

// These macros are string literals, so each joins with the literal beside it into one settings
// string. A piece written in front of a macro, such as "Container=Frame1;", must end with a
// semicolon, or two settings run together.
#define FRAME "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackColor=&H00E0E0E0&"
#define TEXT "FontName=Arial;FontSize=8.25;BackStyle=0"
#define BUTTON "BackColor=&H00FFFFFF&;FontName=Arial;FontSize=8.25"
// A swatch gets no BackColor here: the colour it holds while the window is open is the setting
// itself, which values() reads back.
#define SWATCH "Container=Frame1;BorderStyle=1"
// Sorted=1 orders entries by their text, so the " ALL ..." entries, which begin with a space, come
// before names that begin with a letter or digit.
#define COMBO "Style=2;Sorted=1;FontName=Arial;FontSize=8.25"

// ControlBox=0 leaves no close button in the title bar, so cmdExitFilter is the way out without
// saving; its Cancel=1 ties it to the Esc key too.
const ui::FormSpec kForm{"frmDefaults", "Defaults", 10400, 6960,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name            caption                                left   top  width height settings
  {K::Shape,         "Shape1",       "",                                    -120, -120, 10640, 1080, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture1",     "",                                       0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture4",     "",                                    6250,  300,  4000,  315, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,    "Picture11",    "",                                       0,  960, 10520,  195, "BorderStyle=0"},
  {K::Frame,         "Frame1",       " Report Output Preferences ",          120, 1200,  4800, 4900, FRAME},
  {K::Label,         "Label1",       "Report output font size:",             120,  330,  2500,  255, "Container=Frame1;" TEXT},
  {K::TextBox,       "Text2",        "",                                    2700,  300,   600,  315, "Container=Frame1;MaxLength=2;ToolTipText=Default font size for report output.;FontName=Arial;FontSize=8.25"},
  {K::Label,         "Label2",       "Default column width:",                120,  730,  2500,  255, "Container=Frame1;" TEXT},
  {K::TextBox,       "Text3",        "",                                    2700,  700,   800,  315, "Container=Frame1;MaxLength=5;ToolTipText=Default column width for report output.;FontName=Arial;FontSize=8.25"},
  {K::Label,         "Label5",       "Report background:",                   120, 1250,  2000,  255, "Container=Frame1;" TEXT},
  {K::PictureBox,    "Picture5",     "",                                    2200, 1200,   600,  375, SWATCH},
  {K::CommandButton, "Command3",     "CHA&NGE",                             3000, 1200,  1575,  375, "Container=Frame1;ToolTipText=Click to select report background color.;" BUTTON},
  {K::Label,         "Label6",       "Report foreground:",                   120, 1750,  2000,  255, "Container=Frame1;" TEXT},
  {K::PictureBox,    "Picture6",     "",                                    2200, 1700,   600,  375, SWATCH},
  {K::CommandButton, "Command4",     "CHAN&GE",                             3000, 1700,  1575,  375, "Container=Frame1;ToolTipText=Click to select report foreground color.;" BUTTON},
  {K::Label,         "Label7",       "Heading background:",                  120, 2250,  2000,  255, "Container=Frame1;" TEXT},
  {K::PictureBox,    "Picture7",     "",                                    2200, 2200,   600,  375, SWATCH},
  {K::CommandButton, "Command6",     "&CHANGE",                             3000, 2200,  1575,  375, "Container=Frame1;ToolTipText=Click to select heading background color.;" BUTTON},
  {K::Label,         "Label8",       "Heading foreground:",                  120, 2750,  2000,  255, "Container=Frame1;" TEXT},
  {K::PictureBox,    "Picture8",     "",                                    2200, 2700,   600,  375, SWATCH},
  {K::CommandButton, "Command7",     "CHANG&E",                             3000, 2700,  1575,  375, "Container=Frame1;ToolTipText=Click to select heading foreground color.;" BUTTON},
  {K::Label,         "Label9",       "Output background:",                   120, 3250,  2000,  255, "Container=Frame1;" TEXT},
  {K::PictureBox,    "Picture9",     "",                                    2200, 3200,   600,  375, SWATCH},
  {K::CommandButton, "Command8",     "CHANGE",                              3000, 3200,  1575,  375, "Container=Frame1;ToolTipText=Click to select output background color.;" BUTTON},
  {K::CommandButton, "cmdReset",     "RESET",                               3000, 4200,  1575,  375, "Container=Frame1;ToolTipText=Click to reset settings to their default values.;" BUTTON},
  {K::Frame,         "Frame2",       " Startup Filters ",                   5040, 1200,  5240, 2700, FRAME},
  {K::Label,         "Label10",      "Startup Warehouse:",                   120,  330,  4500,  255, "Container=Frame2;" TEXT},
  {K::ComboBox,      "Combo3",       "",                                     120,  580,  4560,  315, "Container=Frame2;ToolTipText=Startup warehouse filter.;" COMBO},
  {K::Label,         "Label11",      "Startup Stock Location:",              120,  960,  4500,  255, "Container=Frame2;" TEXT},
  {K::ComboBox,      "Combo1",       "",                                     120, 1210,  4560,  315, "Container=Frame2;ToolTipText=Startup stock location filter.;" COMBO},
  {K::Label,         "Label12",      "Startup Item Type:",                   120, 1590,  4500,  255, "Container=Frame2;" TEXT},
  {K::ComboBox,      "Combo2",       "",                                     120, 1840,  4560,  315, "Container=Frame2;ToolTipText=Startup item type filter.;" COMBO},
  {K::Label,         "Label4",       "Note: Stock locations are formatted differently based on the warehouse filter setting.", 120, 2220, 4560, 420, "Container=Frame2;WordWrap=1;" TEXT},
  {K::Frame,         "Frame3",       " Reorder Trigger Options ",           5040, 4000,  5240, 1100, FRAME},
  {K::OptionButton,  "Option1",      "Reorder Items when OHQ is BELOW reorder point.",           120, 300, 5000, 300, "Container=Frame3;FontName=Arial;FontSize=8.25"},
  {K::OptionButton,  "Option2",      "Reorder Items when OHQ is AT or BELOW the reorder point.", 120, 650, 5000, 300, "Container=Frame3;FontName=Arial;FontSize=8.25"},
  {K::CommandButton, "cmdSaveDef",   "",                                     120, 6300,   580,  480, "ToolTipText=Save default settings.;" BUTTON},
  {K::CommandButton, "Command1",     "",                                     780, 6300,   580,  480, "ToolTipText=View/update capacity settings.;" BUTTON},
  {K::CommandButton, "Command11",    "",                                    1440, 6300,   580,  480, "ToolTipText=E-Mail Notifications;" BUTTON},
  {K::CommandButton, "cmdExitFilter","",                                    9700, 6300,   580,  480, "Cancel=1;ToolTipText=Close the defaults menu.;" BUTTON},
  {K::CommonDialog,  "CD1",          "",                                       0,    0,     0,    0},
};
// clang-format on
TALLIMAR_FORM(frmDefaults)

// The dialog's colour before it is shown; still there afterwards means nothing was chosen.
const std::int32_t kUnchosen = vb::RGB(20, 10, 30);

// A colour is stored as the decimal text of the whole number, with blue in the high byte: 0xFF0000
// (blue) gives "16711680" and 0xFFFFFF (white) gives "16777215".
std::string colourText(std::int32_t colour) {
  return std::to_string(colour);
}

}  // namespace

// A control's event is tied by name: the name in kControls, an underscore and the event. Renaming
// a control there means changing the string here as well.
frmDefaults::frmDefaults() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdSaveDef_Click", [this] { cmdSaveDef_Click(); });
  on("cmdExitFilter_Click", [this] { cmdExitFilter_Click(); });
  on("cmdReset_Click", [this] { cmdReset_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command11_Click", [this] { Command11_Click(); });
  // The swatch name passed here is the link between a colour button and its setting. The numbers
  // do not run in step, because there is no Command5: Command4 goes with Picture6, but Command6
  // with Picture7.
  on("Command3_Click", [this] { chooseColour("Picture5"); });
  on("Command4_Click", [this] { chooseColour("Picture6"); });
  on("Command6_Click", [this] { chooseColour("Picture7"); });
  on("Command7_Click", [this] { chooseColour("Picture8"); });
  on("Command8_Click", [this] { chooseColour("Picture9"); });
  // The key filter only helps while typing; cmdSaveDef_Click checks the whole text of both boxes
  // again before it stores them.
  on("Text2_KeyPress", [this](ui::EventArgs& e) { digitsOnly(e); });
  on("Text3_KeyPress", [this](ui::EventArgs& e) { digitsOnly(e); });
}

// The old starting point is dropped first, so that a window loaded again is not compared with the
// values of an earlier showing. The two picture steps are wrapped separately, so a failure of one
// does not keep the other from running.
void frmDefaults::Form_Load() {
  stored_ = StoredKeys();  // until the administration window has filled it
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture4")); });
}

// Setting KeyAscii to 0 discards the key. Codes up to 8 pass, which keeps Backspace (8) and Ctrl+C
// (3) working, while a letter or Ctrl+V (22) is dropped.
void frmDefaults::digitsOnly(ui::EventArgs& e) {
  if (!(shared::digitCharacter(e.KeyAscii) || e.KeyAscii <= 8)) e.KeyAscii = 0;
}

// A marker colour tells choosing from cancelling: the dialog starts at kUnchosen, RGB(20, 10, 30)
// or 1968660, and the same number afterwards leaves the swatch as it was. A chosen colour goes
// into the swatch only and is stored by the next save.
void frmDefaults::chooseColour(const char* box) {
  host::ignoreErrors([&] {
    ui::CommonDialog& cd = commonDialog("CD1");
    cd.setColor(kUnchosen);
    cd.ShowColor();
    if (cd.Color() == kUnchosen) return;
    picture(box).setBackColor(cd.Color());
  });
}

// Puts fixed values into the controls of the output frame. The start-up filters and the reorder
// options keep their state, and nothing is stored until the user saves.
void frmDefaults::cmdReset_Click() {
  host::ignoreErrors([&] {
    text("Text2").setText("8");
    text("Text3").setText("2500");
    picture("Picture5").setBackColor(0xFFFFFF);
    // The bytes run blue, green, red, so 0x800000 is a dark blue and the 0xFF0000 below it a full
    // blue, not shades of red.
    picture("Picture6").setBackColor(0x800000);
    picture("Picture7").setBackColor(0xFF0000);
    picture("Picture8").setBackColor(0xFFFFFF);
    picture("Picture9").setBackColor(0xFFFFFF);
  });
}

void frmDefaults::Command1_Click() {
  // The capacity window shows the settings as stored now, so that its save compares with what it
  // showed.
  host::ignoreErrors(host::RefreshSettings);
  // This step is wrapped apart from the refresh, so the capacity window still opens when the
  // refresh fails.
  host::ignoreErrors([&] { ui::form<frmCap>().Show(ui::vbModal, this); });
}

void frmDefaults::Command11_Click() {
  // The pictures are handed over before Show, because a modal Show does not return until the rules
  // window is closed.
  host::ignoreErrors([&] {
    alerts::frmMailNotify& rules = ui::form<alerts::frmMailNotify>();
    rules.picture("Picture4").setPicture(picture("Picture1").Picture());
    rules.picture("Picture11").setPicture(picture("Picture11").Picture());
    rules.Show(ui::vbModal, this);
  });
}

void frmDefaults::cmdExitFilter_Click() {
  Unload();
}

// The order of this list is a contract with cmdSaveDef_Click: the first ten entries match its
// globals array one by one, and REQOPT must stay last. A new setting therefore goes before REQOPT,
// with its pointer at the same place in globals.
StoredKeys::Values frmDefaults::values() {
  const host::SettingsState& s = host::settings();
  // An emptied font size or column width keeps the value in use (it would read back as 0).
  const auto sizeText = [](const std::string& typed, const std::string& previous) {
    // Typed " 12 " gives "12"; an empty box or one with only blanks gives the previous text, say
    // "8".
    return vb::Trim(typed).empty() ? previous : vb::Trim(typed);
  };
  // Below gives "0" and at-or-below gives "1". With neither button chosen, the setting in use
  // decides, so an unset pair does not turn a stored 1 into 0.
  const bool below = option("Option1").Value(), atOrBelow = option("Option2").Value();
  return {
      {"OUTFONT", sizeText(text("Text2").Text(), s.OutFont)},
      {"OUTCELLWIDTH", sizeText(text("Text3").Text(), s.OutCellWidth)},
      {"OUTBG", colourText(picture("Picture5").BackColor())},
      {"OUTFG", colourText(picture("Picture6").BackColor())},
      {"OUTBG2", colourText(picture("Picture7").BackColor())},
      {"OUTFG2", colourText(picture("Picture8").BackColor())},
      {"REPBG", colourText(picture("Picture9").BackColor())},
      {"FLTWH", combo("Combo3").Text()},
      {"FLTSL", combo("Combo1").Text()},
      {"FLTIT", combo("Combo2").Text()},
      {"REQOPT", below                                    ? "0"
                 : (atOrBelow || s.ReorderAtOrBelow == 1) ? "1"
                                                          : "0"},
  };
}

// The starting point is read from the controls, not from the settings in memory. A text that the
// controls took differently from the stored one is thus not mistaken later for a change by the
// user.
void frmDefaults::keepShownValues() {
  stored_.load(values());
}

// Runs in a strict order: check the typed numbers, read the controls, store, then update memory
// and close. Each early return leaves the window open with its entries and the settings in memory
// untouched.
void frmDefaults::cmdSaveDef_Click() {
  for (const char* box : {"Text2", "Text3"})
    if (!shared::enteredDigits(text(box))) {
      // The first box that fails is named to the user and ends the save, so two bad boxes are
      // reported one save at a time.
      shared::refuseEntry(*this, box, shared::kDigitsRefusal, "Invalid Value");
      return;
    }
  host::SettingsState& s = host::settings();
  const StoredKeys::Values now = values();
  // Pointers to the settings in memory, in the order of values(). REQOPT has none here, as it goes
  // through storeReorderTrigger.
  std::string* const globals[] = {&s.OutFont,          &s.OutCellWidth,     &s.OutBg, &s.OutFg,
                                  &s.OutBg2,           &s.OutFg2,           &s.RepBg, &s.DefaultWHFilter,
                                  &s.DefaultLocFilter, &s.DefaultTypeFilter};
  // Only what was changed in this window, and only while nobody changed it meanwhile; the reorder
  // trigger is stored with its query and alert wording.
  const std::vector<std::string> changed = stored_.changed(now);
  // Looking at the last changed key is enough only because REQOPT is the last entry of values().
  // The empty test must come first, since back() on an empty vector is undefined.
  const bool triggerChanged = !changed.empty() && changed.back() == "REQOPT";
  bool changedMeanwhile = false;
  const bool saved = host::runDataRoutine(
      host::standardRoutine("VM232", "Update Failed", "Could not update database."), [&] {
        // The result is assigned anew each time the routine runs, so a repeated run does not keep
        // an earlier answer. The trigger follows only when saveChanged found no conflict;
        // now.back() is REQOPT, and "1" means at or below.
        changedMeanwhile = !stored_.saveChanged(now, "REQOPT");
        if (!changedMeanwhile && triggerChanged) storeReorderTrigger(now.back().second == "1");
      });
  if (!saved) return;
  if (changedMeanwhile) {
    shared::reportChangedMeanwhile("A default setting shown in this window");
    return;
  }
  // Entry i goes to pointer i: now[0], OUTFONT, to OutFont and now[7], FLTWH, to DefaultWHFilter.
  // The loop runs over globals, so the eleventh entry, REQOPT, is left out.
  for (std::size_t i = 0; i < std::size(globals); ++i) *globals[i] = now[i].second;
  host::ignoreErrors([&] { Unload(); });
  host::WriteHostLog("Default settings updated.");
  ui::MsgBox("Default settings updated successfully.", ui::vbInformation, "Success");
}

// Works through three rows, each copying one combo of the main window and then selecting the saved
// filter. Nothing here clears the target combos, so a second call on the same loaded window would
// add the entries again.
void LoadDefaultLists() {
  ui::Form* main = catalog::lookupWindow("frmMain");
  frmDefaults& defaults = ui::form<frmDefaults>();
  const host::SettingsState& s = host::settings();
  struct Row {
    const char* source;
    const char* target;
    const std::string& saved;
    const char* head;
  };
  // The combo numbers differ between the two windows: the warehouses are Combo1 in the main window
  // but Combo3 here. Swapping a pair would offer, for example, locations as the warehouse filter.
  const Row rows[] = {
      {"Combo1", "Combo3", s.DefaultWHFilter, " ALL WAREHOUSES"},
      {"Combo2", "Combo1", s.DefaultLocFilter, " ALL LOCATIONS"},
      {"Combo3", "Combo2", s.DefaultTypeFilter, " ALL ITEM TYPES"},
  };
  for (const Row& row : rows) {
    // Without a main window no entries are copied, but the return leaves only this lambda, so the
    // selection below is still tried.
    host::ignoreErrors([&] {
      if (main == nullptr) return;
      ui::ComboBox& source = main->combo(row.source);
      ui::ComboBox& target = defaults.combo(row.target);
      for (int i = 0; i < source.ListCount(); ++i) target.AddItem(source.List(i));
    });
    // A saved filter that is empty or blank selects the row's head, such as " ALL WAREHOUSES"; any
    // other text is passed on untrimmed, just as it was saved.
    host::ignoreErrors([&] {
      defaults.combo(row.target).setText(vb::Trim(row.saved).empty() ? std::string(row.head) : row.saved);
    });
  }
}

}  // namespace admin
