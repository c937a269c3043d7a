/*
 * Gathers the ticked details from the main window's controls and puts them on the clipboard as one
 * text. The table kFields drives everything: it supplies the check box captions, the order of the
 * lines, their titles and the control each value is read from. Command20_Click walks that table,
 * reads plain fields through shownText and hands the manufacturer/vendor row to BuildMfgVendText.
 * Values are taken from what the main window shows at that moment, not from the database.
 */
#include "catalog/clipboardcopy.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmMainClip", "Copy to Clipboard", 3570, 5880,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};

// The fields in screen order, which is also the order of the copied lines. An empty source marks
// the manufacturer/vendor rows.
struct Field {
  // Must name a check box in kControls, since Form_Load and setAll look up each of these names.
  const char* check;
  const char* caption;
  // Put in front of the value only when the user asks for titles; it carries its own colon and
  // space.
  const char* title;
  const char* source;  // control of the main window
};
// A new field needs a row here and a check box of the same name in kControls. The check box
// numbers do not follow the screen order, so go by the row and not by the number.
constexpr Field kFields[] = {
    {"Check1", "Item (Part Number)", "ITEM (PART NUMBER): ", "Text1"},
    {"Check17", "Description", "DESCRIPTION: ", "Text3"},
    {"Check3", "Item Type", "ITEM TYPE: ", "Text4"},
    {"Check5", "Sub-Type", "SUB-TYPE: ", "Text5"},
    {"Check4", "Manufacturer / Vendor Details", "", ""},
    {"Check6", "Weight", "WEIGHT: ", "Text10"},
    {"Check7", "Volume", "VOLUME: ", "Text8"},
    {"Check8", "Unit of Measurement", "UNIT OF MEASUREMENT: ", "Text11"},
    {"Check9", "Cost Center", "COST CENTER: ", "Text2"},
    {"Check10", "Standard Cost", "STANDARD COST: ", "Text9"},
    {"Check11", "Currency", "CURRENCY: ", "Text12"},
    {"Check12", "Parent Relationships", "PARENT RELATIONSHIPS: ", "Text13"},
    {"Check15", "On-Hand Quantity", "ON-HAND QUANTITY: ", "Text16"},
    {"Check2", "Usage State", "USAGE STATUS: ", "Label13"},
    {"Check14", "Notes", "NOTES: ", "Text15"},
};

const ui::ControlSpec kControls[] = {
    {K::PictureBox, "Picture1", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture2", "", 1320, 240, 2130, 600, "BorderStyle=0"},
    {K::PictureBox, "Picture11", "", 0, 960, 3570, 120, "BorderStyle=0"},
    {K::Label, "Label2", "Select the fields you want to copy:", 240, 1140, 3200, 255,
     "ForeColor=&H00800000&;FontBold=1"},
    {K::CheckBox, "Check1", "", 240, 1440, 3100, 240, "Value=1"},
    {K::CheckBox, "Check17", "", 240, 1680, 3100, 240, "Value=1"},
    {K::CheckBox, "Check3", "", 240, 1920, 3100, 240, "Value=1"},
    {K::CheckBox, "Check5", "", 240, 2160, 3100, 240, "Value=1"},
    {K::CheckBox, "Check4", "", 240, 2400, 3100, 240, "Value=1"},
    {K::CheckBox, "Check6", "", 240, 2640, 3100, 240, "Value=1"},
    {K::CheckBox, "Check7", "", 240, 2880, 3100, 240, "Value=1"},
    {K::CheckBox, "Check8", "", 240, 3120, 3100, 240, "Value=1"},
    {K::CheckBox, "Check9", "", 240, 3360, 3100, 240, "Value=1"},
    {K::CheckBox, "Check10", "", 240, 3600, 3100, 240, "Value=1"},
    {K::CheckBox, "Check11", "", 240, 3840, 3100, 240, "Value=1"},
    {K::CheckBox, "Check12", "", 240, 4080, 3100, 240, "Value=1"},
    {K::CheckBox, "Check15", "", 240, 4320, 3100, 240, "Value=1"},
    {K::CheckBox, "Check2", "", 240, 4560, 3100, 240, "Value=1"},
    {K::CheckBox, "Check14", "", 240, 4800, 3100, 240, "Value=1"},
    {K::CommandButton, "Command4", "", 90, 5280, 580, 480, "ToolTipText=Click to select all fields."},
    {K::CommandButton, "Command3", "", 750, 5280, 580, 480, "ToolTipText=Click to deselect all fields."},
    {K::CommandButton, "Command20", "", 1410, 5280, 580, 480,
     "Default=1;ToolTipText=Click to copy the selected entry information to your clipboard."},
    {K::CommandButton, "Command5", "", 2880, 5280, 580, 480,
     "Cancel=1;ToolTipText=Click to close the copy screen."},
};
TALLIMAR_FORM(frmMainClip)

// The text a control of the main window shows, a figure as the desktop writes it; false when it
// cannot be read.
bool shownText(ui::Form* main, const std::string& name, std::string& text) {
  // The control's kind decides how it is read: a label gives its trimmed caption, and anything
  // else is read as a text box, untrimmed. A null window or a failing read gives false, and the
  // caller then leaves the field out, title included.
  return main != nullptr && host::ignoreErrors([&] {
           if (main->control(name).kind() == ui::Kind::Label)
             text = vb::Trim(main->label(name).ShownCaption());
           else
             text = main->text(name).ShownText();
         });
}

}  // namespace

frmMainClip::frmMainClip() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command20_Click", [this] { Command20_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
}

void frmMainClip::Form_Load() {
  // The check boxes have empty captions in kControls and get their wording from kFields here.
  for (const Field& f : kFields) check(f.check).setCaption(f.caption);
  copyMainWindowPicture("picFade", picture("Picture11"));
  placeHeaderPictureAt120Dpi(*this, picture("Picture2"));
}

void frmMainClip::setAll(int value) {
  for (const Field& f : kFields) check(f.check).setValue(value);
}

void frmMainClip::Command4_Click() {
  setAll(ui::vbChecked);
}

void frmMainClip::Command3_Click() {
  setAll(ui::vbUnchecked);
}

void frmMainClip::Command5_Click() {
  Unload();
}

// Turns each grid row into one line of six values joined by ", ". With titles a line starts "M/V:
// ", then the first value, then ", Company: " and the second. A grid with no data rows, or no main
// window, gives an empty text.
std::string frmMainClip::BuildMfgVendText(bool titles) {
  static constexpr const char* kTitles[] = {
      "M/V: ", "Company: ", "Part #: ", "Model: ", "Cost: ", "Lead Time: "};
  std::string text;
  host::ignoreErrors([&] {
    ui::Form* main = lookupWindow("frmMain");
    if (main == nullptr) return;
    ui::FlexGrid& g = main->grid("Flx1");
    // Starts at 1 because row 0 holds the column headings.
    for (int r = 1; r < g.Rows(); ++r) {
      std::string line;
      for (int c = 0; c < 6; ++c) {
        if (c > 0) line += ", ";
        line += (titles ? kTitles[c] : "") + vb::Trim(g.ShownMatrix(r, c));
      }
      // Appended only when the whole row has been read, so an error midway leaves the finished
      // rows and no partial line.
      text += line + "\r\n";
    }
  });
  return text;
}

void frmMainClip::Command20_Click() {
  // In its own ignoreErrors, so a clipboard that cannot be cleared does not stop the copy.
  host::ignoreErrors([] { ui::ClipboardClear(); });
  // Answering No still copies; it only leaves the titles out.
  const bool titles = ui::MsgBox("Do you want field titles to accompany the data?",
                                 ui::vbYesNo | ui::vbInformation, "Copy to Clipboard") == ui::vbYes;
  std::string text;
  ui::Form* main = lookupWindow("frmMain");
  for (const Field& f : kFields) {
    if (check(f.check).Value() != ui::vbChecked) continue;
    // The empty source is tested before shownText, which would otherwise look for a control
    // without a name. The helper's lines already end in a line break, so none is added.
    if (*f.source == '\0') {
      text += BuildMfgVendText(titles);
      continue;
    }
    // A value that cannot be read adds nothing.
    if (std::string value; shownText(main, f.source, value)) text += (titles ? f.title : "") + value + "\r\n";
  }
  host::ignoreErrors([&] { ui::setClipboardText(text); });
  ui::MsgBox("Information has been copied.", ui::vbOKOnly | ui::vbInformation, "Success");
  Unload();
}

}  // namespace catalog
