/*
 * Shows one lookup list in a data-bound grid, where a value can be picked, added or deleted.
 * OpenLookupTable binds the list, records the code in the shared lookup state and shows the window
 * modally; pick stores the chosen value in that state and unloads, and the waiting call returns
 * it. Additions and deletions go through maintainLookup, and for item types the main window's
 * filter is then reloaded with its selection kept where possible. applyLookupResult finally puts
 * the outcome into a combo.
 */
#include "catalog/frmLookup.h"

#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "catalog/lookuptables.h"
#include "host/context.h"
#include "host/retry.h"
#include "schema/tables.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/datacontrol.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmLookup", "Lookup Table", 6510, 6705,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// The grid starts with its header row alone and gets its entries from Data1 on refresh. Picture2
// is the hidden entry panel that lies over the grid while a value is being added.
const ui::ControlSpec kControls[] = {
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture1", "", 4200, 240, 2100, 600, "BorderStyle=0"},
    {K::PictureBox, "Picture11", "", 0, 1080, 6510, 120, "BorderStyle=0"},
    {K::Grid, "MSFlexGrid1", "", 120, 1320, 6270, 4500,
     "FixedRows=1;FixedCols=0;Cols=1;Rows=1;DataSource=Data1"},
    {K::Label, "Label20", "0", 120, 6000, 1200, 375,
     "ForeColor=&H00FFFFFF&;BackColor=&H00800000&;Alignment=2"},
    {K::CommandButton, "Command14", "", 4170, 5940, 580, 480,
     "ToolTipText=Click to ADD a new entry to the lookup table."},
    {K::CommandButton, "Command13", "", 4830, 5940, 580, 480,
     "ToolTipText=Click to DELETE a new entry to the lookup table."},
    {K::CommandButton, "Command1", "", 5790, 5940, 580, 480,
     "Cancel=1;ToolTipText=Click to close the lookup table."},
    {K::PictureBox, "Picture2", "", 600, 2400, 5310, 1935, "Visible=0;BorderStyle=1"},
    {K::Label, "Label1", "Add Lookup Value", 120, 120, 5000, 255, "Container=Picture2;FontBold=1"},
    {K::Label, "Label2", "Enter New Value:", 120, 480, 5000, 255, "Container=Picture2"},
    {K::TextBox, "Text1", "", 120, 780, 5000, 315, "Container=Picture2;ToolTipText=Enter new lookup value."},
    {K::CommandButton, "Command16", "", 3870, 1260, 580, 480,
     "Container=Picture2;ToolTipText=Click to SAVE entry to the lookup table."},
    {K::CommandButton, "Command5", "", 4530, 1260, 580, 480,
     "Container=Picture2;ToolTipText=Click to close the lookup addition window."},
    {K::Data, "Data1", "", 120, 6900, 2400, 345},  // below the visible part of the window
};
TALLIMAR_FORM(frmLookup)

struct CodeInfo {
  const char* code;
  const char* prompt;
  int maxLength;
};
// OpenLookupTable takes the prompt from here itself, but the length reaches the text box through
// its maxLength argument. A length changed here therefore works only where the caller passes on
// what lookupMaxLength returns.
constexpr CodeInfo kCodes[] = {
    {"IT", "Enter new Item Type:", 50},   {"ST", "Enter new Sub-Type Type:", 50},
    {"CC", "Enter new Cost Center:", 40}, {"UN", "Enter new Unit of Measurement:", 15},
    {"CU", "Enter new Currency:", 50},    {"LC", "Enter new Building:", 50},
    {"LT", "Enter new Lead Time:", 50},
};

// The match is exact and case-sensitive, so "it" finds nothing. Callers must handle the null
// returned for an unknown code.
const CodeInfo* codeInfo(const std::string& code) {
  for (const CodeInfo& c : kCodes)
    if (code == c.code) return &c;
  return nullptr;
}

// The main window's item-type filter, when the main window is there.
ui::ComboBox* itemTypeFilter() {
  ui::Form* main = lookupWindow("frmMain");
  if (main == nullptr || !main->isLoaded() || !main->hasControl("Combo3")) return nullptr;
  return &main->combo("Combo3");
}

// Reloads the item-type filter and selects `entry` again (or " ALL ITEM TYPES").
void reloadItemTypeFilter(const std::string& entry) {
  ui::ComboBox* filter = itemTypeFilter();
  if (filter == nullptr) return;
  // The list is rebuilt here, so the selected entry has to be read with filterEntry beforehand and
  // passed in.
  LoadItemTypeFilter();
  // If the rebuilt list does not accept the entry, the error is dropped and the reload still
  // stands.
  host::ignoreErrors([&] { filter->setText(entry); });
}

// Returns an empty string when there is no filter to read; reloadItemTypeFilter then returns early
// for the same reason.
std::string filterEntry() {
  ui::ComboBox* filter = itemTypeFilter();
  return filter ? filter->Text() : std::string();
}

}  // namespace

frmLookup::frmLookup() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Command14_Click", [this] { Command14_Click(); });
  on("Command16_Click", [this] { Command16_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("MSFlexGrid1_DblClick", [this] { pick(); });
  on("MSFlexGrid1_KeyDown", [this](ui::EventArgs& e) { MSFlexGrid1_KeyDown(e); });
  on("MSFlexGrid1_KeyPress", [this](ui::EventArgs& e) { MSFlexGrid1_KeyPress(e); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
}

void frmLookup::Form_Load() {
  button("Command13").setEnabled(false);
  button("Command14").setEnabled(false);
  placeHeaderPictureAt120Dpi(*this, picture("Picture1"));
  const host::HostContext& c = host::ctx();
  const double level = vb::Val(c.UserLevel);
  // Level 2 or SuperUser 1 is enough by itself. With SuperUser 0, the 28th character of
  // OptionFlags (Mid counts from 1) must be "1"; a shorter string yields an empty result and
  // grants nothing.
  bool allowed = false;
  if (level == 2 || c.SuperUser == 1) allowed = true;
  if (c.SuperUser == 0 && vb::Mid(c.OptionFlags, 28, 1) == "1") allowed = true;
  button("Command13").setEnabled(allowed);
  button("Command14").setEnabled(allowed);
  copyMainWindowPicture("picFade", picture("Picture11"));
}

void frmLookup::Form_Activate() {
  copyMainWindowPicture("Picture3", picture("Picture3"));
  showCount();
}

// Errors are dropped so that a database that cannot be read does not keep the window from opening.
void frmLookup::refreshData() {
  host::ignoreErrors([&] { data("Data1").Refresh(); });
}

// The header occupies one row, so 8 grid rows mean 7 entries and a grid with the header alone
// gives 0.
int frmLookup::entryCount() {
  return grid("MSFlexGrid1").Rows() - 1;
}

void frmLookup::showCount() {
  label("Label20").setCaption(std::to_string(entryCount()));
}

// Esc belongs to one button at a time: during an entry it closes the panel through Command5,
// otherwise the window through Command1. Disabling the grid also stops picking and the Delete key
// until the entry is finished.
void frmLookup::setEditing(bool editing) {
  button("Command5").setCancel(editing);
  button("Command1").setCancel(!editing);
  grid("MSFlexGrid1").setEnabled(!editing);
  button("Command1").setEnabled(!editing);
  button("Command13").setEnabled(!editing);
  button("Command14").setEnabled(!editing);
}

void frmLookup::Command14_Click() {
  text("Text1").setText("");
  setEditing(true);
  picture("Picture2").setVisible(true);
  // Focus comes last because a control in a hidden container cannot receive it.
  host::ignoreErrors([&] { text("Text1").SetFocus(); });
}

void frmLookup::Command16_Click() {
  ui::TextBox& entry = text("Text1");
  // A blank entry gets no message, only the focus back; the panel stays open.
  if (vb::Trim(entry.Text()).empty()) {
    host::ignoreErrors([&] { entry.SetFocus(); });
    return;
  }
  // Catches a "|" that was pasted and so never passed through Text1_KeyPress.
  if (!shared::enteredWithout(entry, "|")) {
    shared::refuseEntry(*this, "Text1", shared::droppedCharactersRefusal("|"), "Invalid Value");
    return;
  }
  button("Command5").setCancel(false);
  button("Command1").setCancel(true);
  // Apostrophes become backticks, so O'RING is stored as O`RING. The result is written back into
  // the box because maintainLookup is given only the code and an action number.
  entry.setText(vb::Replace(entry.Text(), "'", "`"));
  const std::string code = lookupState().LookupCode;
  // Read before the table changes, since the reload below rebuilds the filter's list.
  const std::string shown = code == "IT" ? filterEntry() : std::string();
  // Action 1 adds; Command13_Click passes 2 to delete.
  maintainLookup(code, 1);
  if (code == "IT") reloadItemTypeFilter(shown);
  grid("MSFlexGrid1").setEnabled(true);
  button("Command1").setEnabled(true);
  button("Command13").setEnabled(true);
  button("Command14").setEnabled(true);
  showCount();
}

void frmLookup::Command5_Click() {
  setEditing(false);
  picture("Picture2").setVisible(false);
}

void frmLookup::Command13_Click() {
  const std::string cell = grid("MSFlexGrid1").Text();
  if (vb::Trim(cell).empty()) return shared::refuseMissingSelection("a value");
  const std::string value = vb::UCase(vb::Trim(cell));
  // No is the default button, so a stray Return does not delete the value.
  const int answer =
      ui::MsgBox("Are you sure you want to delete " + vb::UCase(cell) + " from the lookup?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Confirmation Required");
  if (answer == ui::vbYes) {
    const std::string code = lookupState().LookupCode;
    const std::string shown = code == "IT" ? filterEntry() : std::string();
    maintainLookup(code, 2);
    // If the filter was set to the type just deleted, it falls back to all types; otherwise its
    // entry is restored. Both sides are trimmed and upper-cased, so a filter showing "Pump "
    // matches a deleted "PUMP".
    if (code == "IT")
      reloadItemTypeFilter(vb::UCase(vb::Trim(shown)) == value ? std::string(" ALL ITEM TYPES") : shown);
  }
  showCount();
}

void frmLookup::Command1_Click() {
  Unload();
  ui::DoEvents();
}

// Column 0 is selected first so that Text returns the value itself. The result has to be stored
// before Unload, because unloading ends the modal Show and OpenLookupTable reads it straight
// afterwards.
void frmLookup::pick() {
  ui::FlexGrid& g = grid("MSFlexGrid1");
  g.setCol(0);
  // With only the header row there is nothing to pick.
  if (g.Row() < 1) return shared::refuseMissingSelection("a value");
  lookupState().LookupResult = g.Text();
  Unload();
}

// Letters a to z are upper-cased as they are typed: 'b' (98) becomes 'B' (66). Return saves the
// entry and is cleared first, so the box never receives it.
void frmLookup::Text1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z')
    e.KeyAscii -= 'a' - 'A';
  else if (!shared::keptCharacter(e.KeyAscii, "|"))
    e.KeyAscii = 0;
  else if (e.KeyAscii == ui::vbKeyReturn) {
    e.KeyAscii = 0;
    Command16_Click();
  }
}

void frmLookup::MSFlexGrid1_KeyDown(ui::EventArgs& e) {
  // The key does not go through the button, so its enabled state is checked here; otherwise Delete
  // would work for users without the right.
  if (e.KeyCode == ui::vbKeyDelete && button("Command13").Enabled()) Command13_Click();
}

void frmLookup::MSFlexGrid1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  e.KeyAscii = 0;
  pick();
}

std::string lookupPrompt(const std::string& code) {
  const CodeInfo* c = codeInfo(code);
  return c ? c->prompt : "";
}

int lookupMaxLength(const std::string& code) {
  const CodeInfo* c = codeInfo(code);
  return c ? c->maxLength : 0;
}

// Returns the picked value, or an empty string when the window closes without a pick.
std::string OpenLookupTable(const std::string& code, int maxLength, const std::string& prevText) {
  frmLookup& f = ui::form<frmLookup>();
  ui::DataControl& data = f.data("Data1");
  const LookupList* list = lookupList(code);
  const host::HostContext& c = host::ctx();
  if (list != nullptr) {
    // Lists marked Items live in the item database under DataPath; the others come from gEInfo.mdb
    // under DravlinDataPath.
    const bool own = list->file == LookupFile::Items;
    data.setDatabaseName((own ? c.DataPath : c.DravlinDataPath) + "\\" +
                         (own ? schema::file::gTalm : "gEInfo.mdb"));
    data.setRecordSource(list->recordSource);
  } else {
    // An unknown code clears both settings so that the grid is not bound to the list of an earlier
    // call.
    data.setDatabaseName("");
    data.setRecordSource("");
  }
  f.refreshData();
  f.label("Label2").setCaption(lookupPrompt(code));
  f.text("Text1").setMaxLength(maxLength);
  f.grid("MSFlexGrid1").setColWidth(0, 8500);
  LookupState& s = lookupState();
  s.LookupCode = code;
  // Must be cleared before Show, or closing without a pick would return the value of the previous
  // lookup.
  s.LookupResult.clear();
  s.LookupPrevText = prevText;
  f.Show(ui::vbModal);
  return s.LookupResult;
}

// A picked value wins and is upper-cased, so "pump" appears as "PUMP"; without one the earlier
// text returns unchanged. If both are empty, the combo is left alone.
void applyLookupResult(ui::ComboBox& list) {
  const LookupState& s = lookupState();
  if (!s.LookupResult.empty())
    list.setText(vb::UCase(s.LookupResult));
  else if (!s.LookupPrevText.empty())
    list.setText(s.LookupPrevText);
}

}  // namespace catalog
