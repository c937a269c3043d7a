/*
 * Shows one item's hazard ratings and notes, and lets the item editor change them through a second
 * window. The state that travels is a short code: three rating digits in the order fire, health,
 * reactivity, then one character for the special hazard. The openers draw the code on the labels
 * with showHazardCode and then show the window modally. In edit mode Picture2_Click carries the
 * labels into the chooser, whose save rebuilds the code, redraws the labels and keeps the code in
 * the hidden lblCodes. Command3_Click finally hands lblCodes and the notes to the item editor, so
 * a change that is not saved in both windows never reaches it.
 */
#include "details/frmHazMat.h"

#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "details/attachments.h"
#include "details/frmAttach.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace details {

namespace {

using K = ui::Kind;
using host::ignoreErrors;

// The layout serves both modes, and the openers switch between them by hiding and moving buttons.
// Command28 and Command31 share the left position 3990 here; the view mode moves Command31 to
// 3330, the place of the hidden Command3. The invisible lblCodes carries data and is not meant to
// be seen.
const ui::FormSpec kForm{"frmHazMat", "Hazardous Material Rating / Notes", 9210, 4410,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Joined to the settings by literal concatenation, so the string in front of it has to end with a
// semicolon.
#define RATING "FontName=Times New Roman;FontSize=36;FontBold=1;Alignment=2;BackStyle=0"
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 9510,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture4",  "",   6540,  240, 2470,  600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "HAZMAT", 0, 0, 2470, 600, "Container=Picture4;FontSize=16;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 9510,  120, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",    120, 1140, 2700, 3000, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "Label1",    "*",   885,  360,  930,  720, "Container=Picture1;BackColor=&H000000FF&;" RATING},
  {K::Label,         "Label2",    "*",   195,  990,  930,  720, "Container=Picture1;ForeColor=&H00FFFFFF&;BackColor=&H00AA0000&;" RATING},
  {K::Label,         "Label3",    "*",  1590,  990,  930,  720, "Container=Picture1;BackColor=&H0000FFFF&;" RATING},
  {K::Label,         "Label4",    "W",   840, 1800, 1020,  540,
   "Container=Picture1;FontName=Times New Roman;FontSize=24;FontBold=1;FontStrikethru=1;Alignment=2;BackStyle=0"},
  {K::PictureBox,    "picRadio",  "",   1290, 1860,  420,  420, "Container=Picture1;Visible=0;BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",     60, 2520,  420,  420,
   "Container=Picture1;MousePointer=99;BorderStyle=1;ToolTipText=Modify HazMat codes."},
  {K::Label,         "Label5",    "",   3000, 1140, 5970,  255, "FontBold=1;ForeColor=&H00800000&"},
  {K::TextBox,       "Text1",     "",   3000, 1400, 5970, 1890,
   "MultiLine=1;FontName=Arial;FontSize=8.25;ToolTipText=Notes"},
  {K::Label,         "lblCodes",  "",   3000, 5000, 1000,  255, "Visible=0"},
  {K::CommandButton, "Command3",  "Save", 3330, 3310, 580, 480, "ToolTipText=Click to save HazMat information."},
  {K::CommandButton, "Command31", "Copy", 3990, 3310, 580, 480, "ToolTipText=Click to copy text to your clipboard."},
  {K::CommandButton, "Command28", "Attach", 3990, 3310, 960, 480, "Visible=0;ToolTipText=Open attachments."},
  {K::CommandButton, "Command2",  "Close", 8360, 3310, 580, 480, "Cancel=1;ToolTipText=Click to close HazMat window."},
};
// clang-format on
#undef RATING

// The option buttons stand in four picture boxes, one for each part of the code, and each box
// starts with its lowest or "None" choice set. Command13_Click relies on one set option per box:
// it appends a character for each one it finds, so a box with none or two would shift the
// positions after it.
const ui::FormSpec kChooser{
    "frmHazards", "Hazardous Material Ratings", 6000, 5715,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kChooserControls[] = {
  {K::PictureBox,    "Picture5",  "",      0,    0, 6000, 5715, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",    120,  120, 2820, 1800, "BorderStyle=1;BackColor=&H000000FF&"},
  {K::OptionButton,  "Option1",   "4 - Below 73\xC2\xB0" "F",  120,  120, 2500, 255, "Container=Picture1;BackColor=&H000000FF&"},
  {K::OptionButton,  "Option2",   "3 - Below 100\xC2\xB0" "F", 120,  420, 2500, 255, "Container=Picture1;BackColor=&H000000FF&"},
  {K::OptionButton,  "Option3",   "2 - Below 200\xC2\xB0" "F", 120,  720, 2500, 255, "Container=Picture1;BackColor=&H000000FF&"},
  {K::OptionButton,  "Option4",   "1 - Above 100\xC2\xB0" "F", 120, 1020, 2500, 255, "Container=Picture1;BackColor=&H000000FF&"},
  {K::OptionButton,  "Option5",   "0 - Will not burn.",      120, 1320, 2500, 255, "Container=Picture1;BackColor=&H000000FF&;Value=1"},
  {K::PictureBox,    "Picture2",  "",   3060,  120, 2820, 1800, "BorderStyle=1;BackColor=&H00AA0000&"},
  {K::OptionButton,  "Option10",  "4 - Deadly",          120,  120, 2500, 255, "Container=Picture2;BackColor=&H00AA0000&;ForeColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option9",   "3 - Extreme Danger",  120,  420, 2500, 255, "Container=Picture2;BackColor=&H00AA0000&;ForeColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option8",   "2 - Dangerous",       120,  720, 2500, 255, "Container=Picture2;BackColor=&H00AA0000&;ForeColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option7",   "1 - Slight Hazard",   120, 1020, 2500, 255, "Container=Picture2;BackColor=&H00AA0000&;ForeColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option6",   "0 - No Hazard",       120, 1320, 2500, 255, "Container=Picture2;BackColor=&H00AA0000&;ForeColor=&H00FFFFFF&;Value=1"},
  {K::PictureBox,    "Picture3",  "",    120, 2040, 2820, 1800, "BorderStyle=1;BackColor=&H0000FFFF&"},
  {K::OptionButton,  "Option15",  "4 - May Detonate",    120,  120, 2500, 255, "Container=Picture3;BackColor=&H0000FFFF&"},
  {K::OptionButton,  "Option14",  "3 - Explosive",       120,  420, 2500, 255, "Container=Picture3;BackColor=&H0000FFFF&"},
  {K::OptionButton,  "Option13",  "2 - Unstable",        120,  720, 2500, 255, "Container=Picture3;BackColor=&H0000FFFF&"},
  {K::OptionButton,  "Option12",  "1 - Normally Stable", 120, 1020, 2500, 255, "Container=Picture3;BackColor=&H0000FFFF&"},
  {K::OptionButton,  "Option11",  "0 - Stable",          120, 1320, 2500, 255, "Container=Picture3;BackColor=&H0000FFFF&;Value=1"},
  {K::PictureBox,    "Picture4",  "",   3060, 2040, 2820, 2460, "BorderStyle=1;BackColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option16",  "Water Reactive", 120,  120, 2500, 255, "Container=Picture4;BackColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option17",  "Oxidizer",       120,  420, 2500, 255, "Container=Picture4;BackColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option18",  "Radioactive",    120,  720, 2500, 255, "Container=Picture4;BackColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option19",  "Corrosive",      120, 1020, 2500, 255, "Container=Picture4;BackColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option20",  "Acid",           120, 1320, 2500, 255, "Container=Picture4;BackColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option21",  "Alkali",         120, 1620, 2500, 255, "Container=Picture4;BackColor=&H00FFFFFF&"},
  {K::OptionButton,  "Option22",  "None",           120, 1920, 2500, 255, "Container=Picture4;BackColor=&H00FFFFFF&;Value=1"},
  {K::CommandButton, "Command13", "Save",    120, 5115, 580, 480, "ToolTipText=Click to save rating information."},
  {K::CommandButton, "Command2",  "Close",  5300, 5115, 580, 480, "Cancel=1;ToolTipText=Click to close rating window."},
};
// clang-format on

// The special hazards in the chooser's order: its code, option, the diamond's text, strike-through.
struct SpecialHazard {
  // Written as the fourth character of the hazard code; '7' means no special hazard.
  char code;
  const char* option;
  // Picture2_Click finds the option again by comparing this text with Label4, so two rows must not
  // share a text. The radioactive row therefore has a text of its own although picRadio is shown
  // for it too.
  const char* text;
  bool struck;
};
constexpr SpecialHazard kSpecial[] = {
    {'1', "Option16", "W", true},    {'2', "Option17", "OX", false},  {'3', "Option18", "\xC2\xB7", false},
    {'4', "Option19", "COR", false}, {'5', "Option20", "ACD", false}, {'6', "Option21", "ALK", false},
    {'7', "Option22", "", false},
};
// The rating options of each quadrant, ratings 4 down to 0.
constexpr const char* kFire[] = {"Option1", "Option2", "Option3", "Option4", "Option5"};
// The option numbers run downwards here because the chooser numbers this box from rating 0 up:
// Option6 is rating 0 and Option10 is rating 4. In the three rating arrays the index is 4 minus
// the rating, so the order must not change.
constexpr const char* kHealth[] = {"Option10", "Option9", "Option8", "Option7", "Option6"};
constexpr const char* kReactivity[] = {"Option15", "Option14", "Option13", "Option12", "Option11"};

// Sets text, strike-through and picture together, so nothing of the special hazard shown before
// stays behind. Both showHazardCode and the chooser's save go through it and so draw a hazard the
// same way.
void showSpecial(frmHazMat& w, const SpecialHazard& s) {
  w.label("Label4").setCaption(s.text);
  w.label("Label4").setFontStrikethru(s.struck);
  w.picture("picRadio").setVisible(s.code == '3');
}

// The diamond's places at 120 dpi: left, top of each element.
struct Place {
  const char* name;
  double left, top;
};
// Positions alone are listed; Form_Load keeps the width and height from the control table.
constexpr Place k120Dpi[] = {{"Label1", 1030, 230}, {"Label2", 450, 730},     {"Label3", 1580, 730},
                             {"Label4", 550, 1500}, {"picRadio", 1050, 1500}, {"Picture2", 100, 2100}};

}  // namespace

TALLIMAR_FORM(frmHazMat)
TALLIMAR_FORM(frmHazards)

frmHazMat::frmHazMat() : Form(kForm, kControls) {
  // Handlers are bound by name, so a control renamed in the tables above needs the same change
  // here.
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command31_Click", [this] { Command31_Click(); });
  on("Command28_Click", [this] { Command28_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Picture2_Click", [this] { Picture2_Click(); });
  // Setting KeyAscii to 0 drops the key. Text can also get into the box without a key press, as
  // when OpenHazMatEditor sets it, so Command3_Click checks the whole text again before it hands
  // it over.
  on("Text1_KeyPress", [](ui::EventArgs& e) {
    if (!shared::keptCharacter(e.KeyAscii, "|")) e.KeyAscii = 0;
  });
}

void frmHazMat::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  // An inch has 1440 twips, so 12 twips per pixel means 120 dpi. At other resolutions the
  // positions of the control table stand.
  if (ui::TwipsPerPixelX() != 12) return;
  // The guard is inside the loop, so an element that cannot be moved does not keep the others from
  // their places.
  for (const Place& p : k120Dpi)
    ignoreErrors([&] {
      ui::Control& c = control(p.name);
      c.Move(p.left, p.top, c.Width(), c.Height());
    });
}

void frmHazMat::Form_Resize() {
  // The offsets reproduce the control table at the design size of 9210 by 4410: the title lands at
  // 9210 - 2670 = 6540, the notes become 9210 - 3000 - 240 = 5970 wide and 4410 - 2520 = 1890
  // high, and Close goes to 8360, 3310. A changed position in the table needs its offset changed
  // here too.
  ignoreErrors([&] {
    const double w = Width(), h = Height();
    shape("Shape1").setWidth(w + 300);
    ui::PictureBox& title = picture("Picture4");
    if (ui::TwipsPerPixelX() == 12)
      title.Move(w - title.Width() - 200, 360, title.Width(), title.Height());
    else
      title.setLeft(w - 2670);
    ui::TextBox& notes = text("Text1");
    notes.setWidth(w - notes.Left() - 240);
    notes.setHeight(h - 2520);
    ui::CommandButton& close = button("Command2");
    close.Move(w - 850, h - 1100, close.Width(), close.Height());
    for (const char* b : {"Command3", "Command28", "Command31"}) button(b).setTop(close.Top());
  });
}

// A refused entry returns before anything is copied and leaves the window open, so the user can
// correct the notes.
void frmHazMat::Command3_Click() {
  if (!shared::enteredWithout(text("Text1"), "|")) {
    shared::refuseEntry(*this, "Text1", shared::droppedCharactersRefusal("|"), "Invalid Value");
    return;
  }
  ignoreErrors([&] {
    catalog::frmAdd& editor = ui::form<catalog::frmAdd>();
    editor.text("Text6").setText(text("Text1").Text());
    // The code comes from lblCodes and not from the visible labels. It is the opener's code until
    // the chooser saves a new one, so notes can be edited without touching the ratings.
    editor.label("Label15").setCaption(label("lblCodes").Caption());
  });
  Unload();
}

// Copies the whole box, whatever is selected. In the view mode an item without notes therefore
// yields the text "(None)".
void frmHazMat::Command31_Click() {
  ignoreErrors([&] {
    ui::ClipboardClear();
    ui::setClipboardText(text("Text1").Text());
  });
  ui::MsgBox("Text has now been copied to your clipboard.", ui::vbOKOnly | ui::vbInformation,
             "Copy to Clipboard");
}

void frmHazMat::Command28_Click() {
  frmAttach& attachments = ui::form<frmAttach>();
  LoadAttachmentTree();
  ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", attachments.picture("Picture1")); });
  // A modal Show does not return until the window closes, so the tree and the logo have to be in
  // place before it.
  attachments.Show(ui::vbModal);
}

void frmHazMat::Command2_Click() {
  Unload();
}

// Preselects the chooser from what the diamond shows, not from lblCodes, so that an unchanged save
// gives the displayed ratings again.
void frmHazMat::Picture2_Click() {
  frmHazards& chooser = ui::form<frmHazards>();
  const char* const* quadrants[] = {kFire, kHealth, kReactivity};
  for (int q = 0; q < 3; ++q)
    ignoreErrors([&] {
      // Val gives 0 for text that does not start with a number, so a quadrant showing "*" or
      // nothing preselects rating 0.
      const double rating = vb::Val(label("Label" + std::to_string(q + 1)).Caption());
      // Rating 3 in the fire quadrant, for example, has index 4 - 3 = 1 and selects Option2. A
      // number outside 0 to 4 matches no option and leaves the box as it was.
      for (int r = 4; r >= 0; --r)
        if (rating == r) chooser.option(quadrants[q][4 - r]).setValue(true);
    });
  ignoreErrors([&] {
    const std::string special = label("Label4").Caption();
    // An empty Label4 matches the last row and selects "None". The return leaves the lambda, not
    // the method, so the chooser is still shown.
    for (const SpecialHazard& s : kSpecial)
      if (special == s.text) return chooser.option(s.option).setValue(true);
  });
  chooser.Show(ui::vbModal);
}

frmHazards::frmHazards() : Form(kChooser, kChooserControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmHazards::Form_Load() {
  if (ui::TwipsPerPixelX() != 12) return;
  ignoreErrors([&] { picture("Picture5").setPicture(QPixmap()); });
  // Reaches the buttons by their numbers, Option1 to Option22, across the four boxes; another
  // option button would need a higher limit here.
  for (int n = 1; n <= 22; ++n) ignoreErrors([&] { option("Option" + std::to_string(n)).setFontSize(7); });
}

// Builds the code and updates the diamond in one pass. Fire 3, health 2, reactivity 0 and
// Corrosive give "3", "32", "320", "3204" and at last "3204*".
void frmHazards::Command13_Click() {
  frmHazMat& window = ui::form<frmHazMat>();
  std::string code;
  const char* const* quadrants[] = {kFire, kHealth, kReactivity};
  // The quadrant order fixes the digit positions that showHazardCode reads back, and q + 1 is also
  // the number of the quadrant's label.
  for (int q = 0; q < 3; ++q)
    for (int r = 4; r >= 0; --r)
      ignoreErrors([&] {
        if (!option(quadrants[q][4 - r]).Value()) return;
        // The digit is added before the label is set, so a label that fails does not cost the code
        // a position.
        code += std::to_string(r);
        window.label("Label" + std::to_string(q + 1)).setCaption(std::to_string(r));
      });
  for (const SpecialHazard& s : kSpecial)
    ignoreErrors([&] {
      if (!option(s.option).Value()) return;
      code += s.code;
      showSpecial(window, s);
    });
  // The star is a fifth character. showHazardCode reads four, so it does not affect the display.
  code += "*";
  ignoreErrors([&] { window.label("lblCodes").setCaption(code); });
  Unload();
}

void frmHazards::Command2_Click() {
  Unload();
}

// Mid past the end of the text gives an empty string, so a code that is too short blanks the
// missing quadrants instead of failing.
void showHazardCode(frmHazMat& window, const std::string& code) {
  for (int i = 1; i <= 3; ++i)
    ignoreErrors([&] { window.label("Label" + std::to_string(i)).setCaption(vb::Mid(code, i, 1)); });
  const std::string special = vb::Mid(code, 4, 1);
  // A code without a fourth character counts as '7', no special hazard; a space there is treated
  // alike in the loop below. This clears a W or a radiation picture that would otherwise stay from
  // the control table or an earlier item.
  const char c = special.empty() ? '7' : special[0];
  for (const SpecialHazard& s : kSpecial)
    if (s.code == c || (c == ' ' && s.code == '7')) ignoreErrors([&] { showSpecial(window, s); });
}

// Sets the buttons and the label text at each opening, since OpenHazMatView changes the same
// controls for its own mode.
void OpenHazMatEditor(const std::string& notes, const std::string& code) {
  frmHazMat& w = ui::form<frmHazMat>();
  showHazardCode(w, code);
  ignoreErrors([&] {
    // Needed even though the labels are already drawn: Command3_Click returns this caption, and
    // without it a save that skips the chooser would not hand back the given code.
    w.label("lblCodes").setCaption(code);
    w.label("Label5").setCaption("Enter Hazardous Material information below:");
    w.text("Text1").setText(notes);
    w.button("Command28").setVisible(false);
    w.button("Command3").setVisible(true);
    w.button("Command31").setLeft(3990);
    w.picture("Picture2").setVisible(true);
    catalog::copyMainWindowPicture("Picture3", w.picture("Picture3"));
  });
  w.Show(ui::vbModal);
}

void OpenHazMatView(const std::string& notes, const std::string& code, const QPixmap& attachmentsPicture) {
  frmHazMat& w = ui::form<frmHazMat>();
  showHazardCode(w, code);
  ignoreErrors([&] {
    const std::string shown = vb::Trim(notes);
    w.text("Text1").setText(shown.empty() ? "(None)" : shown);
    // Locking prevents edits, while Command31 can still copy the text.
    w.text("Text1").setLocked(true);
    w.label("Label5").setCaption("Hazardous Material information:");
    w.button("Command28").setVisible(true);
    w.button("Command28").setPicture(attachmentsPicture);
    w.button("Command3").setVisible(false);
    w.button("Command31").setLeft(3330);
    // Picture2 is the way into the chooser, so hiding it along with Command3 leaves the view mode
    // no path that changes ratings or writes to the item editor.
    w.picture("Picture2").setVisible(false);
    catalog::copyMainWindowPicture("Picture3", w.picture("Picture3"));
  });
  w.Show(ui::vbModal);
}

// Trimming serves the blank test alone; the query gets the item exactly as it was passed.
void ShowItemHazMat(const std::string& item) {
  if (vb::Trim(item).empty()) return;
  std::string notes, code;
  bool found = false;
  // Two flags keep the outcomes apart: read is false when the database could not be read, and
  // found is false when it was read but has no such item. The routine can run more than once, so
  // found is assigned afresh in each attempt.
  const bool read =
      host::runDataRoutine({"VM113", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database sharedDB = shared::openItemDatabase();
        dao::Recordset rs =
            sharedDB.OpenRecordset("Select HazMatDetails, HazMatInd from gItems where Item = ?", {item});
        found = !rs.EOF_();
        // Leaves the lambda without an error, so a missing item counts as a successful read and is
        // reported below.
        if (!found) return;
        notes = shared::textOf(rs["HazMatDetails"].Value());
        code = shared::textOf(rs["HazMatInd"].Value());
      });
  if (!read) return;
  if (!found) {
    shared::reportItemGone();
    return;
  }
  QPixmap attachments;
  // The picture is optional: without a main window, or without its Command28, the view opens with
  // an empty one.
  ignoreErrors([&] {
    if (ui::Form* main = catalog::lookupWindow("frmMain"); main && main->hasControl("Command28"))
      attachments = main->button("Command28").Picture();
  });
  OpenHazMatView(notes, code, attachments);
}

}  // namespace details
