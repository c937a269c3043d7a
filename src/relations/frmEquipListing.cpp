/*
 * Lists the equipment and turns the user's choice into a filter on the main window. Form_Load
 * fills the list and the model box from the equipment file. A double-click puts the chosen
 * equipment into the main window's Combo5, while the model panel collects the IDs of one model
 * into EquipFilter and locks that combo. Removing the filter empties the same browser state and
 * unlocks the combo again. The text built by equipmentEntry is also what List2_DblClick takes
 * apart, so the two must change together.
 */
#include "relations/frmEquipListing.h"

#include "browser/browserstate.h"
#include "catalog/ascItem.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "search/frmSearchItem.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;

// KeyPreview lets the form see a key before the focused control does; the Ctrl+F handler in the
// constructor depends on it.
const ui::FormSpec kForm{
    "frmEquipListing", "Equipment Listing", 11475, 7335,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "KeyPreview=1;BackColor=&H00E0E0E0&"};
// Rows with Container=Picture1 are placed relative to that picture and appear and vanish with it,
// which is how panel shows the whole filter panel with one call.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                      left   top  width height settings
  {K::Shape,        "Shape1",   "",                                           -120,  -120, 11715,  1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3", "",                                              0,     0,  1275,   930, "BorderStyle=0;BackColor=&H00800000&"},
  {K::PictureBox,   "Picture4", "",                                           6975,   330,  4300,   300, "BorderStyle=0;BackColor=&H00800000&;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "Picture11","",                                           -120,   960, 11715,  135, "BorderStyle=0"},
  {K::Label,        "Label2",   "Equipment Listing: (Double-click to select)", 120,  1170,  6000,  255, TEXT "FontBold=1;ForeColor=&H00800000&"},
  {K::ListBox,      "List2",    "",                                            120,  1440, 11175, 5010, "Sorted=1"},
  {K::CommandButton,"Command24","",                                            120,  6600,   580,  480, "ToolTipText=Click to view information about the selected equipment item."},
  {K::CommandButton,"Command2", "",                                            780,  6600,   580,  480, "ToolTipText=Apply equipment model filter."},
  {K::CommandButton,"Command4", "",                                           1440,  6600,   580,  480, "ToolTipText=Remove filter."},
  {K::CommandButton,"Command7", "",                                           2100,  6600,   580,  480, "ToolTipText=Search equipment listing."},
  {K::CommandButton,"Command5", "",                                          10715,  6600,   580,  480, "Cancel=1;ToolTipText=Close equipment listing."},
  {K::PictureBox,   "Picture1", "",                                           2880,  2160,  5715,  2775, "Visible=0;BackColor=&H00E0E0E0&"},
  {K::Label,        "Label3",   "EQUIPMENT MODEL FILTER",                      120,   120,  5400,  255, TEXT "FontBold=1;Container=Picture1"},
  {K::Label,        "Label1",   "The equipment model filter will allow you to filter the item listing based on the associated asset's model number, and not the item's model number. Filtering by equipment model number will temporarily lock your equipment filter.",
                                                                                120,   420,  5400,  855, TEXT "Container=Picture1"},
  {K::ComboBox,     "Combo1",   "",                                            120,  1440,  5400,  315, "Style=2;Sorted=1;Container=Picture1"},
  {K::CommandButton,"Command3", "",                                           4320,  2040,   580,  480, "Default=1;ToolTipText=Apply filter.;Container=Picture1"},
  {K::CommandButton,"Command1", "",                                           4980,  2040,   580,  480, "ToolTipText=Cancel.;Container=Picture1"},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmEquipListing)

std::string field(const dao::Recordset& rs, const char* name) {
  return shared::textOf(rs[name].Value());
}

// "ID: DESC :: (STATUS, Model M, Asset #A, Location: L)", each detail only when the equipment has
// it, and no parentheses when it has none.
std::string equipmentEntry(const std::string& id, const std::string& desc, const std::string& status,
                           const std::string& model, const std::string& asset, const std::string& location) {
  // For ID 12, description Pump, model M2 and location Bay 4, with blank status and asset, the
  // result is "12: Pump :: (Model M2, Location: Bay 4)". Blank details are skipped, and the comma
  // is added only once something precedes it.
  std::string details;
  const std::pair<const char*, const std::string*> parts[] = {
      {"", &status}, {"Model ", &model}, {"Asset #", &asset}, {"Location: ", &location}};
  // The status has an empty label because its value is shown on its own.
  for (const auto& [label, value] : parts) {
    if (vb::Trim(*value).empty()) continue;
    details += (details.empty() ? "" : ", ") + std::string(label) + *value;
  }
  return id + ": " + desc + (details.empty() ? "" : " :: (" + details + ")");
}

}  // namespace

frmEquipListing::frmEquipListing() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("List2_DblClick", [this] { List2_DblClick(); });
  on("List2_Click",
     [this] { host::ignoreErrors([&] { list("List2").setToolTipText(list("List2").Text()); }); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command7_Click", [this] { Command7_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  // Shift holds the modifier keys as bits and 2 is Ctrl alone, so Ctrl+Shift+F does not start a
  // search.
  on("Form_KeyDown", [this](ui::EventArgs& e) {
    if (e.Shift == 2 && (e.KeyCode == 'F' || e.KeyCode == 'f')) Command7_Click();
  });
}

void frmEquipListing::Form_Load() {
  host::ignoreErrors([&] { combo("Combo1").setDropDownHeight(320); });
  catalog::copyMainWindowPicture("Picture3", picture("Picture3"));
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  ui::ListBox& entries = list("List2");
  ui::ComboBox& models = combo("Combo1");
  entries.Clear();
  models.Clear();
  // Read without the retry convention: what cannot be read leaves the lists as they are.
  host::ignoreErrors([&] {
    dao::Database db = shared::openEquipmentFile();
    {
      // The inner block ends this recordset's life before the second query is opened on the same
      // database.
      dao::Recordset rs = db.OpenRecordset("Select * from Equip");
      for (; !rs.EOF_(); rs.MoveNext())
        entries.AddItem(equipmentEntry(field(rs, "e_ID"), field(rs, "e_Desc"), field(rs, "e_Status"),
                                       field(rs, "e_Model"), field(rs, "e_Asset"), field(rs, "e_Location")));
    }
    // Blank models are left out, so the panel does not offer a choice that Command3_Click would
    // refuse.
    dao::Recordset rs = db.OpenRecordset("Select Distinct e_Model from Equip where trim(e_Model)<>''");
    for (; !rs.EOF_(); rs.MoveNext()) models.AddItem(field(rs, "e_Model"));
  });
  host::ignoreErrors([&] { entries.SetFocus(); });
  host::ignoreErrors([&] {
    // Selecting the first entry gives the buttons something to work on at once; an empty list has
    // no index 0 to select.
    if (entries.ListCount() > 0) entries.setListIndex(0);
  });
}

// The part before "::" is compared with the main window's equipment list: "12: Pump :: (Model M2)"
// becomes "12: Pump", and an entry without details is used whole. The window closes only when the
// main window took the value, so after a refusal the user can pick another entry.
void frmEquipListing::List2_DblClick() {
  const std::string entry = list("List2").Text();
  const std::size_t cut = entry.find("::");
  const std::string equipment = vb::Trim(cut == std::string::npos ? entry : entry.substr(0, cut));
  if (equipment.empty()) return shared::refuseMissingSelection("an equipment item");
  // Stays false when the main window cannot be reached, so that case ends in the same message as
  // equipment the combo does not hold.
  bool chosen = false;
  host::ignoreErrors([&] {
    ui::ComboBox& filter = catalog::mainWindow().combo("Combo5");
    filter.setText(equipment);
    // The main window's list holds only equipment with associations: anything else is refused.
    chosen = vb::UCase(vb::Trim(filter.Text())) == vb::UCase(equipment);
  });
  if (chosen) {
    Unload();
    return;
  }
  ui::MsgBox("This equipment item is not associated with any inventoried item. Filtering aborted.",
             ui::vbInformation, "No Associations");
}

void frmEquipListing::Command24_Click() {
  catalog::ShowEquipmentInfo(list("List2").Text());
}

// Opening and closing are the same steps with the flag reversed, so a button added beside the list
// belongs in this array too. Each control is switched on its own, and a failure with one does not
// leave the rest in the wrong state.
void frmEquipListing::panel(bool open) {
  for (const char* name : {"List2", "Command7", "Command5", "Command24", "Command4", "Command2"})
    host::ignoreErrors([&] { control(name).setEnabled(!open); });
  host::ignoreErrors([&] { picture("Picture1").setVisible(open); });
  // Esc closes the window only while the panel is closed.
  host::ignoreErrors([&] { button("Command5").setCancel(!open); });
}

// The panel is made visible before the focus moves to its combo, since a hidden control cannot
// take the focus. The model of a filter already in force is offered again.
void frmEquipListing::Command2_Click() {
  panel(true);
  host::ignoreErrors([&] {
    const std::string model = vb::Trim(browser::state().EquipFilterText);
    if (!model.empty()) combo("Combo1").setText(model);
  });
  host::ignoreErrors([&] { combo("Combo1").SetFocus(); });
}

void frmEquipListing::Command1_Click() {
  panel(false);
}

void frmEquipListing::Command3_Click() {
  const std::string model = vb::Trim(combo("Combo1").Text());
  // Returns with the panel still open and the current filter untouched.
  if (model.empty()) return shared::refuseMissingSelection("a model");
  host::ignoreErrors([&] { ui::setScreenMousePointer(ui::vbHourglass); });
  browser::BrowserState& s = browser::state();
  // Emptied first because the loop below appends; otherwise the IDs of the previous model would
  // stay in the filter.
  s.EquipFilter.clear();
  s.EquipFilterText = model;
  host::ignoreErrors([&] {
    dao::Database db = shared::openEquipmentFile();
    dao::Recordset rs = db.OpenRecordset("Select e_ID from Equip where e_Model = ?", {model});
    // Each ID is enclosed in middle dots, so IDs 12 and 112 give two separate marked entries, and
    // a search for 12 with its dots does not hit 112.
    for (; !rs.EOF_(); rs.MoveNext())
      s.EquipFilter += std::string(browser::MiddleDot) + vb::Trim(field(rs, "e_ID")) + browser::MiddleDot;
  });
  // The state is complete before the main window is touched, because a new text in Combo5 is also
  // what makes List2_DblClick's filter take effect. The combo goes back to all equipment, so that
  // the model filter does not combine with a single equipment, and stays hidden and disabled until
  // Command4_Click.
  host::ignoreErrors([&] {
    ui::Form& main = catalog::mainWindow();
    main.label("Label37").setCaption(" M: " + model);
    main.label("Label37").setToolTipText(model);
    main.picture("Picture9").setVisible(true);
    ui::ComboBox& equipment = main.combo("Combo5");
    equipment.setEnabled(false);
    equipment.setVisible(false);
    equipment.setText(browser::AllEquipment);
  });
  // Stands in its own block, so the hourglass is taken away even when the steps above failed.
  host::ignoreErrors([&] { ui::setScreenMousePointer(ui::vbDefault); });
  Unload();
}

// Undoes Command3_Click: both state fields are emptied before the combo is shown again with all
// equipment, so nothing that follows the combo's change still finds the old model.
void frmEquipListing::Command4_Click() {
  host::ignoreErrors([&] { ui::setScreenMousePointer(ui::vbHourglass); });
  browser::state().EquipFilter.clear();
  browser::state().EquipFilterText.clear();
  host::ignoreErrors([&] {
    ui::Form& main = catalog::mainWindow();
    ui::ComboBox& equipment = main.combo("Combo5");
    equipment.setEnabled(true);
    main.picture("Picture9").setVisible(false);
    equipment.setVisible(true);
    equipment.setText(browser::AllEquipment);
  });
  host::ignoreErrors([&] { ui::setScreenMousePointer(ui::vbDefault); });
  Unload();
}

// Looks for the phrase anywhere in the entry, details included, without regard to case: "m2" finds
// "12: Pump :: (Model M2)". The scan starts at the top each time, so the same phrase leads to the
// same first match.
void frmEquipListing::Command7_Click() {
  const std::string phrase = vb::UCase(vb::Trim(search::PromptForItem("Search", "Enter Search Phrase:")));
  // An empty phrase would match the first entry, so a cancelled or blank prompt ends here and
  // keeps the selection.
  if (phrase.empty()) return;
  ui::ListBox& entries = list("List2");
  for (int i = 0; i < entries.ListCount(); ++i)
    if (vb::UCase(vb::Trim(entries.List(i))).find(phrase) != std::string::npos) {
      entries.setListIndex(i);
      return;
    }
  ui::MsgBox("No matches found.", ui::vbInformation, "No Match");
}

void frmEquipListing::Command5_Click() {
  Unload();
}

}  // namespace relations
