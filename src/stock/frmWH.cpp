/*
 * Lists the warehouses with the details of the selected one, and adds, edits, copies, deletes,
 * renames, freezes and thaws them. The window has two states: the list panel, and the editor panel
 * Picture4 laid over it. openEditor fills the editor from the labels of the list panel and stores
 * the mode in stockState().WHEditMode; Command3_Click checks the fields and saves, and
 * Command4_Click abandons the entry. setEditing switches between the states, and applyPermissions
 * works out the enabled buttons again on the way back. Save and delete read the main window's
 * warehouse filter first and restore it after they succeed.
 */
#include "stock/frmWH.h"

#include "catalog/frmLookup.h"
#include "catalog/itemload.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/gating.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "stock/frmRenWH.h"
#include "stock/frmStock.h"
#include "stock/stocklevelrules.h"
#include "stock/stockstate.h"
#include "stock/warehousefilters.h"
#include "stock/warehouses.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

// ControlBox=0 leaves no close button in the title bar, so the window is left through Command2.
// Its Cancel=1 is only the starting state: setEditing moves Cancel to Command4 while the editor is
// open.
const ui::FormSpec kForm{"frmWH", "Warehouses", 7200, 7200,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 7200, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture2", "", 4800, 120, 2200, 720, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture11", "", 0, 960, 7200, 120, "BorderStyle=0"},
    // The list panel.
    {K::PictureBox, "Picture1", "", 120, 1200, 6960, 5160, "BorderStyle=0;BackColor=&H00E0E0E0&"},
    {K::Label, "Label1", " Warehouses:", 120, 120, 3000, 255, "Container=Picture1;FontBold=1"},
    {K::ListBox, "List1", "", 120, 400, 3200, 4215, "Container=Picture1;ToolTipText=Current list of warehouses."},
    {K::Label, "Label5", "0", 120, 4700, 1000, 315,
     "Container=Picture1;Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&;"
     "ToolTipText=Displays warehouse count."},
    {K::Label, "Label4", "", 3480, 400, 2820, 315,
     "Container=Picture1;Alignment=2;FontBold=1;ForeColor=&H00FFFFFF&;BackColor=&H00000080&;Visible=0;"
     "ToolTipText=Displays warehouse restriction."},
    {K::PictureBox, "Picture10", "", 6420, 400, 315, 315,
     "Container=Picture1;BorderStyle=0;ToolTipText=Represents warehouse restrictions."},
    {K::Frame, "Frame1", "Warehouse Details", 3480, 900, 3360, 3800, "Container=Picture1"},
    {K::Label, "Label18", "Cost Center:", 120, 300, 3000, 255, "Container=Frame1"},
    {K::Label, "Label7", "", 120, 560, 3100, 255, "Container=Frame1;FontBold=1;ToolTipText=Assigned cost center."},
    {K::Label, "Label6", "Location (Building):", 120, 940, 3000, 255, "Container=Frame1"},
    {K::Label, "Label8", "", 120, 1200, 3100, 255, "Container=Frame1;FontBold=1;ToolTipText=Location of Warehouse."},
    {K::Label, "Label2", "Created on:", 120, 1580, 3000, 255, "Container=Frame1"},
    {K::Label, "Label13", "", 120, 1840, 3100, 510,
     "Container=Frame1;FontBold=1;WordWrap=1;ToolTipText=Date warehouse was created."},
    {K::Label, "Label3", "Created by:", 120, 2480, 3000, 255, "Container=Frame1"},
    {K::PictureBox, "Picture12", "", 120, 2760, 240, 240, "Container=Frame1;BorderStyle=0"},
    {K::Label, "Label14", "", 420, 2760, 2800, 255,
     "Container=Frame1;FontBold=1;ToolTipText=User that created the warehouse."},
    // The list buttons.
    {K::CommandButton, "Command11", "", 120, 6480, 580, 480, "ToolTipText=Click to add a new warehouse."},
    {K::CommandButton, "Command12", "", 780, 6480, 580, 480, "ToolTipText=Click to edit the selected warehouse."},
    {K::CommandButton, "Command13", "", 1440, 6480, 580, 480,
     "ToolTipText=Click to delete the selected warehouse."},
    {K::CommandButton, "Command14", "", 2100, 6480, 580, 480, "ToolTipText=Click to copy the selected warehouse."},
    {K::CommandButton, "Command25", "", 2760, 6480, 580, 480,
     "ToolTipText=Click to rename the selected warehouse."},
    {K::CommandButton, "Command5", "", 3420, 6480, 580, 480, "ToolTipText=Click to freeze all warehouses."},
    {K::CommandButton, "Command7", "", 4080, 6480, 580, 480, "ToolTipText=Click to thaw all warehouses."},
    {K::CommandButton, "Command8", "", 4740, 6480, 580, 480,
     "ToolTipText=Click to manage warehouse stock locations."},
    {K::CommandButton, "Command2", "", 6500, 6480, 580, 480,
     "Cancel=1;ToolTipText=Click to exit the warehouse menu."},
    // The editor panel, over the list panel and the button row.
    {K::PictureBox, "Picture4", "", 120, 1200, 6960, 5880, "Visible=0;BorderStyle=1;BackColor=&H00E0E0E0&"},
    {K::Label, "Label12", "Add New Warehouse", 120, 120, 6600, 300, "Container=Picture4;FontBold=1"},
    {K::Label, "Label9", "Enter Warehouse Name:", 120, 540, 4000, 255, "Container=Picture4"},
    {K::TextBox, "Text1", "", 120, 800, 6000, 315,
     "Container=Picture4;MaxLength=50;ToolTipText=Enter the name of the new warehouse."},
    {K::Label, "Label10", "Select Warehouse Cost Center:", 120, 1240, 4000, 255, "Container=Picture4"},
    {K::ComboBox, "Combo6", "", 120, 1500, 5400, 315,
     "Container=Picture4;Style=2;Sorted=1;ToolTipText=Select default Cost Center for this warehouse."},
    {K::CommandButton, "Command6", "", 5640, 1440, 480, 420,
     "Container=Picture4;ToolTipText=Cost Center Lookup Table"},
    {K::Label, "Label11", "Select Location of Warehouse:", 120, 1940, 4000, 255, "Container=Picture4"},
    {K::ComboBox, "Combo1", "", 120, 2200, 5400, 315,
     "Container=Picture4;Style=2;Sorted=1;"
     "ToolTipText=Select the location where this warehouse will be located."},
    {K::CommandButton, "Command1", "", 5640, 2140, 480, 420, "Container=Picture4;ToolTipText=Location Lookup Table"},
    {K::PictureBox, "Picture6", "", 120, 2700, 6600, 2280, "Container=Picture4;BorderStyle=1"},
    {K::Label, "Label15", "R E S T R I C T I O N S", 120, 80, 6300, 255, "Container=Picture6;FontBold=1;Alignment=2"},
    {K::PictureBox, "Picture5", "", 120, 480, 315, 315, "Container=Picture6;BorderStyle=0;BackColor=&H00FF8000&"},
    {K::CheckBox, "Check1", "Freeze Warehouse (prohibit transactions.)", 540, 480, 5800, 315,
     "Container=Picture6;ToolTipText=Click to enable/disable warehouse transactions."},
    {K::PictureBox, "Picture9", "", 120, 900, 315, 315, "Container=Picture6;BorderStyle=0;BackColor=&H000080FF&"},
    {K::OptionButton, "Option2", "Only allow check-out of inventory.", 540, 900, 5800, 315,
     "Container=Picture6;"
     "ToolTipText=Select to only allow inventory to be checked-out of this warehouse."},
    {K::PictureBox, "Picture8", "", 120, 1320, 315, 315, "Container=Picture6;BorderStyle=0;BackColor=&H0000C0C0&"},
    {K::OptionButton, "Option3", "Only allow check-in of inventory.", 540, 1320, 5800, 315,
     "Container=Picture6;ToolTipText=Select to only allow inventory to be checked-in this warehouse."},
    {K::PictureBox, "Picture7", "", 120, 1740, 315, 315, "Container=Picture6;BorderStyle=0;BackColor=&H0000C000&"},
    {K::OptionButton, "Option4", "No restrictions.", 540, 1740, 5800, 315,
     "Container=Picture6;Value=1;"
     "ToolTipText=Select to remove all restrictions from warehouse transactions."},
    {K::CommandButton, "Command3", "", 5560, 5280, 580, 480,
     "Container=Picture4;ToolTipText=Click to save information."},
    {K::CommandButton, "Command4", "", 6220, 5280, 580, 480, "Container=Picture4;ToolTipText=Click to close."},
    // Below the visible area: the restriction text of the selected warehouse.
    {K::Label, "lblOpt", "", 120, 7500, 3000, 255},
};
// clang-format on
TALLIMAR_FORM(frmWH)

constexpr const char* kListButtons[] = {"Command11", "Command12", "Command13", "Command14", "Command25",
                                        "Command5",  "Command7",  "Command8",  "Command2"};

// The loaded test comes first, so Visible is asked only of a loaded form. The answer keeps the
// Warehouses and Stock Locations windows from opening each other in a circle.
bool stockWindowShown() {
  frmStock& s = ui::form<frmStock>();
  return s.isLoaded() && s.Visible();
}

// A user of level 1 who is not a super user: the options decide.
bool gatedUser() {
  const host::HostContext& c = host::ctx();
  return vb::Val(c.UserLevel) == 1 && c.SuperUser == 0;
}

// Returns the text as listed, untrimmed. Callers trim it only to test for an empty selection and
// pass the original on, so that it still matches the list entry.
std::string selectedEntry(ui::Form& f) {
  return f.list("List1").Text();
}

}  // namespace

// Each handler is bound by a "Control_Event" string that must match a name in kControls; the
// compiler does not check this, so a control renamed in the table needs its strings changed here
// as well.
frmWH::frmWH() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("List1_Click", [this] { List1_Click(); });
  on("List1_DblClick", [this] { List1_DblClick(); });
  on("List1_KeyDown", [this](ui::EventArgs& e) { List1_KeyDown(e); });
  on("List1_KeyPress", [this](ui::EventArgs& e) { List1_KeyPress(e); });
  on("Text1_GotFocus", [this] { Text1_GotFocus(); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
  on("Combo6_KeyDown", [this](ui::EventArgs& e) { Combo6_KeyDown(e); });
  on("Combo6_KeyPress", [this](ui::EventArgs& e) { Combo6_KeyPress(e); });
  on("Combo1_KeyDown", [this](ui::EventArgs& e) { Combo1_KeyDown(e); });
  on("Combo1_KeyPress", [this](ui::EventArgs& e) { Combo1_KeyPress(e); });
  on("Command11_Click", [this] { Command11_Click(); });
  on("Command12_Click", [this] { Command12_Click(); });
  on("Command14_Click", [this] { Command14_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command6_Click", [this] { Command6_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command7_Click", [this] { Command7_Click(); });
  on("Command25_Click", [this] { Command25_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmWH::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  catalog::copyMainWindowPicture("picFade", picture("Picture4"));
  // At 12 twips per pixel, which is 120 DPI, the banner is placed from the right edge: with a form
  // width of 7200 and a banner width of 2200 its left is 7200 - 2200 - 190 = 4810.
  if (ui::TwipsPerPixelX() == 12) {
    ui::PictureBox& banner = picture("Picture2");
    banner.Move(Width() - banner.Width() - 190, 360, banner.Width(), banner.Height());
  }
  host::ignoreErrors([&] { combo("Combo1").setDropDownHeight(200); });
  host::ignoreErrors([&] { combo("Combo6").setDropDownHeight(240); });
}

// The focus goes to the list on each activation, but the first row is selected only on the first
// one, so coming back from another window does not move the user's selection. The flag is set even
// when the list is empty, and Command2_Click clears it for the next opening.
void frmWH::Form_Activate() {
  host::ignoreErrors([&] { list("List1").SetFocus(); });
  if (activatedOnce_) return;
  ui::ListBox& warehouses = list("List1");
  if (warehouses.ListCount() > 0) warehouses.setListIndex(0);
  activatedOnce_ = true;
}

// Enables everything first and narrows it afterwards, so the result does not depend on the earlier
// state and also undoes the disabling done by setEditing(true). For a gated user option 14 decides
// add, edit, copy and rename, option 15 delete, and option 16 the restrictions with freeze and
// thaw.
void frmWH::applyPermissions() {
  for (const char* name :
       {"Command11", "Command12", "Command13", "Command14", "Command25", "Command5", "Command7"})
    button(name).setEnabled(true);
  picture("Picture6").setEnabled(true);
  for (const char* name : {"Option2", "Option3", "Option4"}) option(name).setEnabled(true);
  check("Check1").setEnabled(true);
  if (gatedUser()) {
    const bool modify = host::optionSet(14), remove = host::optionSet(15), restrict = host::optionSet(16);
    for (const char* name : {"Command11", "Command12", "Command14", "Command25"})
      button(name).setEnabled(modify);
    button("Command13").setEnabled(remove);
    // The check box and option buttons lie inside Picture6, so disabling the container blocks them
    // all although each was enabled above. setEditing(true) leaves this panel alone, so the editor
    // shows it as it was last set here.
    picture("Picture6").setEnabled(restrict);
    button("Command5").setEnabled(restrict);
    button("Command7").setEnabled(restrict);
  }
  // With the Stock Locations window already open underneath, this button would open it a second
  // time.
  button("Command8").setEnabled(!stockWindowShown());
  button("Command2").setEnabled(true);
}

// Locks or releases the list side of the window. Leaving the editor goes through applyPermissions
// instead of simply enabling kListButtons, because that would give a gated user buttons the
// options deny.
void frmWH::setEditing(bool editing) {
  list("List1").setEnabled(!editing);
  if (editing) {
    for (const char* name : kListButtons) button(name).setEnabled(false);
  } else {
    applyPermissions();
  }
  // Esc presses the button that has Cancel set: while editing it closes the editor, otherwise the
  // window. Both lines are needed so that the role moves back as well.
  button("Command4").setCancel(editing);
  button("Command2").setCancel(!editing);
}

// ---- the list

void frmWH::List1_Click() {
  picture("Picture10").setVisible(true);
  ShowWarehouseDetails();
}

void frmWH::List1_DblClick() {
  // This handler calls Command8_Click directly and so passes by the button's disabled state; the
  // same condition is therefore tested here. Return in the list takes this path too.
  if (stockWindowShown()) return;
  Command8_Click();
}

void frmWH::List1_KeyDown(ui::EventArgs& e) {
  // The enabled state of Command13 carries the delete permission and the editing lock, so the key
  // has to respect it before calling the handler itself.
  if (e.KeyCode == ui::vbKeyDelete && button("Command13").Enabled()) Command13_Click();
}

void frmWH::List1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  e.KeyAscii = 0;
  List1_DblClick();
}

// ---- add, edit, copy

void frmWH::openEditor(Mode mode) {
  // Prepares the editor for one of three modes. Add starts from empty values, while Edit and Copy
  // need a selected warehouse and take their values from the labels of the list panel, not from a
  // new read in this method. Those labels must therefore describe the selected entry when the
  // editor opens.
  const bool add = mode == Mode::Add;
  if (!add && vb::Trim(selectedEntry(*this)).empty()) return shared::refuseMissingSelection("a warehouse");
  static constexpr const char* kHeadings[] = {"Add New Warehouse", "Edit Warehouse", "Copy Warehouse"};
  static constexpr const char* kModes[] = {"ADD", "EDIT", "COPY"};
  // The enumerator's value is the index into both arrays, so Mode must keep the order Add, Edit,
  // Copy from 0. Copy, for example, is 2 and gives "Copy Warehouse" and "COPY". A new mode needs
  // an entry in each array.
  const int m = static_cast<int>(mode);
  label("Label12").setCaption(kHeadings[m]);
  stockState().WHEditMode = kModes[m];
  // Both combos are filled before any value is set below, since a drop-down list (Style=2) takes
  // only a text it contains.
  catalog::LoadWHCostCenters(combo("Combo6"));
  catalog::LoadWHLocations(combo("Combo1"));

  // Two labels are read because a frozen warehouse can also have a restriction. With Label4
  // showing "Warehouse Frozen" and lblOpt holding "Check-In Only", Check1 is ticked and Option3
  // chosen. With Label4 hidden, lblOpt is disregarded and Option4 is chosen. The captions are
  // compared exactly, so a change of wording where they are written must be made here too.
  ui::Label& status = label("Label4");
  const bool shown = status.Visible();
  const std::string restriction = label("lblOpt").Caption();
  check("Check1").setValue(!add && shown && status.Caption() == "Warehouse Frozen" ? ui::vbChecked
                                                                                   : ui::vbUnchecked);
  if (!add && shown && restriction == "Check-In Only")
    option("Option3").setValue(true);
  else if (!add && shown && restriction == "Check-Out Only")
    option("Option2").setValue(true);
  else
    option("Option4").setValue(true);
  if (!add) {
    // Without the equipment add-in the lists offer only "NONE": the stored values are kept.
    const auto show = [&](const char* list, const char* stored) {
      ui::ComboBox& c = combo(list);
      if (shared::equipmentAddInPresent())
        c.setText(label(stored).Caption());
      else
        catalog::setComboValue(c, label(stored).Caption());
    };
    // Each value has its own attempt, so a location that cannot be selected does not keep the cost
    // center from being set.
    host::ignoreErrors([&] { show("Combo1", "Label8"); });
    host::ignoreErrors([&] { show("Combo6", "Label7"); });
  }

  ui::TextBox& name = text("Text1");
  const bool edit = mode == Mode::Edit;
  // An edited warehouse keeps its name: the box is locked and takes the form's grey. A copy starts
  // with an empty name, so the user has to enter a new one. Command3_Click later reads the lock to
  // tell whether the name was typed.
  name.setText(edit ? selectedEntry(*this) : "");
  name.setLocked(edit);
  name.setBackColor(edit ? 0x00E0E0E0 : 0x00FFFFFF);
  setEditing(true);
  picture("Picture4").setVisible(true);
  // The focus is set last, because a control on a hidden panel cannot take it. In Edit it skips
  // the locked name and goes to the cost center.
  host::ignoreErrors([&] {
    if (edit)
      combo("Combo6").SetFocus();
    else
      name.SetFocus();
  });
}

void frmWH::Command11_Click() {
  openEditor(Mode::Add);
}
void frmWH::Command12_Click() {
  openEditor(Mode::Edit);
}
void frmWH::Command14_Click() {
  openEditor(Mode::Copy);
}

void frmWH::Command3_Click() {
  // Taken before saving, so the main window can get back the filter it had, whatever the save does
  // to its lists.
  const std::string filter = vb::UCase(vb::Trim(mainWarehouseFilterText()));
  struct Check {
    const char* control;
    const char* text;
  };
  // The order of the table is the order of the checks, and only the first empty field is reported.
  // With a name entered and both combos empty, the user sees the cost center message alone and the
  // focus lands on Combo6.
  static constexpr Check kChecks[] = {
      {"Text1", "You must create a name for this new warehouse before saving."},
      {"Combo6", "You must assign a cost center for this new warehouse before saving."},
      {"Combo1", "You must assign a location for this new warehouse before saving."},
  };
  for (const Check& c : kChecks) {
    ui::Control& field = control(c.control);
    const std::string value =
        field.kind() == ui::Kind::TextBox ? text(c.control).Text() : combo(c.control).Text();
    if (!vb::Trim(value).empty()) continue;
    ui::MsgBox(c.text, ui::vbOKOnly | ui::vbCritical, "Missing Field");
    host::ignoreErrors([&] { field.SetFocus(); });
    return;
  }
  // A new name holds what the name filter lets through (an edited one is locked).
  if (!text("Text1").Locked() && !shared::enteredWithout(text("Text1"), "|")) {
    // Text1_KeyPress filters single keystrokes, and pasted text does not pass through it, so the
    // complete name is checked once more before it is saved.
    shared::refuseEntry(*this, "Text1", shared::droppedCharactersRefusal("|"), "Invalid Value");
    return;
  }
  // On false the editor stays in its editing state with the entries intact, and the main window's
  // filter is not touched.
  if (!SaveWarehouse()) return;
  restoreMainWarehouseFilter(filter);
  setEditing(false);
}

// Nothing is written on this path; the entries are left behind and the list side gets its
// permissions back.
void frmWH::Command4_Click() {
  picture("Picture4").setVisible(false);
  setEditing(false);
}

// ---- lookups

void frmWH::lookup(bool costCenters) {
  // Serves both lookup buttons: true is the cost center with Combo6, false the location with
  // Combo1. It checks for the add-in, tries its file, opens the lookup table, refills the combo
  // and then selects the outcome.
  const char* code = costCenters ? "CC" : "LC";
  if (!shared::equipmentAddInPresent()) {
    ui::MsgBox(std::string(costCenters ? "To select or assign cost centers, you must"
                                       : "To select or assign locations, you must") +
                   "\r\nhave the DRAVLIN add-in installed.",
               ui::vbOKOnly | ui::vbCritical, "Invalid Link");
    return;
  }
  // The equipment add-in's file must open; the editor itself is shown outside the attempt.
  const bool reachable = host::runDataRoutine(
      {costCenters ? "VM101" : "VM100", "Retrieval Error", "Could not retrieve data from database."},
      [] { shared::openEquipmentFile().Close(); });
  if (!reachable) return;
  ui::ComboBox& list = combo(costCenters ? "Combo6" : "Combo1");
  // Kept before the lookup and the refill, and handed to OpenLookupTable as the value the combo
  // had.
  const std::string previous = list.Text();
  host::ignoreErrors([&] { list.SetFocus(); });
  catalog::OpenLookupTable(code, costCenters ? 20 : 50, previous);
  if (costCenters)
    catalog::LoadWHCostCenters(list);
  else
    catalog::LoadWHLocations(list);
  const catalog::LookupState& s = catalog::lookupState();
  // A chosen result wins; without one the combo goes back to LookupPrevText, and with both empty
  // it stays as the refill left it. This must follow the refill, so that a value new to the list
  // can be found. Cost centers are trimmed before the selection, locations only uppercased.
  host::ignoreErrors([&] {
    if (!s.LookupResult.empty())
      list.setText(costCenters ? vb::UCase(vb::Trim(s.LookupResult)) : vb::UCase(s.LookupResult));
    else if (!s.LookupPrevText.empty())
      list.setText(s.LookupPrevText);
  });
}

void frmWH::Command1_Click() {
  lookup(false);
}
void frmWH::Command6_Click() {
  lookup(true);
}

// ---- delete, freeze, thaw, rename, stock locations, close

void frmWH::Command13_Click() {
  ui::ListBox& warehouses = list("List1");
  const std::string name = vb::Trim(warehouses.Text());
  if (name.empty()) return shared::refuseMissingSelection("a warehouse");
  const int answer = ui::MsgBox("Are you sure you want to delete the " + name +
                                    " warehouse?\r\n(All associated stock locations will also be deleted.)",
                                ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Delete Warehouse?");
  if (answer != ui::vbYes) return;
  // The row number is needed after the delete to choose the next selection, when the old entry can
  // no longer supply it.
  const int position = warehouses.ListIndex();
  // Lets pending paint messages through, so the closed message box disappears from the screen
  // before the delete starts.
  ui::DoEvents();
  const std::string filter = vb::UCase(mainWarehouseFilterText());
  if (!DeleteWarehouse()) return;
  // When the old filter cannot be put back, the main window's filters are reset as a whole and the
  // selection step below is skipped.
  if (!restoreMainWarehouseFilter(filter)) {
    resetMainFilters();
    return;
  }
  host::ignoreErrors([&] {
    // Selects the row above the deleted one, or the new first row if the first was deleted.
    // Deleting index 3 of 5 rows gives min(2, 3) = 2, and deleting index 4 gives min(3, 3) = 3,
    // the new last row. The minimum keeps the index inside a list that came back shorter than
    // expected, and an empty list gets no selection.
    if (position == 0 && warehouses.ListCount() > 0)
      warehouses.setListIndex(0);
    else if (warehouses.ListCount() > 0)
      warehouses.setListIndex(std::min(position - 1, warehouses.ListCount() - 1));
  });
}

void frmWH::freezeOrThaw(bool freeze) {
  // With no warehouses listed there is nothing to ask about, so the method ends without a message.
  // Otherwise the question defaults to No, because the answer affects every warehouse and not just
  // the selected one.
  if (list("List1").ListCount() == 0) return;
  const std::string question = freeze
                                   ? "You are about to freeze ALL warehouses. By doing this, no transactions "
                                     "can be performed."
                                   : "You are about to thaw ALL warehouses. By doing this, all normal "
                                     "restrictions will be reactivated.";
  const int answer =
      ui::MsgBox(question + "\r\n\r\nAre you sure you want to do this?",
                 ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, "Confirmation Required");
  if (answer != ui::vbYes) return;
  ui::DoEvents();
  if (freeze)
    FreezeAllWarehouses();
  else
    ThawAllWarehouses();
}

void frmWH::Command5_Click() {
  freezeOrThaw(true);
}
void frmWH::Command7_Click() {
  freezeOrThaw(false);
}

void frmWH::Command25_Click() {
  const std::string entry = selectedEntry(*this);
  if (vb::Trim(entry).empty()) return shared::refuseMissingSelection("a warehouse");
  frmRenWH& dialog = ui::form<frmRenWH>();
  // shownWarehouse goes along as the loaded row, so it must belong to the entry selected at this
  // moment; the dialog renames on the strength of that row.
  dialog.prepare(frmRenWH::Subject::Warehouse, entry, shownWarehouse);
  dialog.Show(ui::vbModal);
}

void frmWH::Command8_Click() {
  // The name is held in a local variable across LoadWarehouses and the modal window, then used to
  // choose the warehouse there and to select it here again afterwards. An empty selection is not
  // refused: the window opens all the same, and a failed selection is ignored.
  const std::string warehouse = selectedEntry(*this);
  LoadWarehouses();
  frmStock& locations = ui::form<frmStock>();
  host::ignoreErrors([&] { locations.combo("Combo1").setText(warehouse); });
  catalog::copyMainWindowPicture("Picture3", locations.picture("Picture3"));
  // Command15 there would open this window again, so it is disabled before the modal Show;
  // frmStock does the same with Command8 in the other direction.
  locations.button("Command15").setEnabled(false);
  locations.Show(ui::vbModal);
  host::ignoreErrors([&] { list("List1").setText(warehouse); });
}

void frmWH::Command2_Click() {
  // Cleared so that the next opening selects the first row again, even if the form object lives on
  // after Unload.
  activatedOnce_ = false;
  Unload();
}

// ---- keys

void frmWH::Text1_GotFocus() {
  selectTrimmedText(text("Text1"));
}

void frmWH::Text1_KeyPress(ui::EventArgs& e) {
  // Return walks through the editor: from the name to the cost center, then to the location, and
  // from there to the save. Setting KeyAscii to 0 cancels the keystroke at each step, so the
  // control does not handle it too.
  if (e.KeyAscii == ui::vbKeyReturn) {
    e.KeyAscii = 0;
    host::ignoreErrors([&] { combo("Combo6").SetFocus(); });
  } else {
    filterNameKey(e);
  }
}

void frmWH::Combo6_KeyDown(ui::EventArgs& e) {
  // F2 opens the same lookup as the button beside the combo, including its check for the add-in.
  if (e.KeyCode == ui::vbKeyF2) Command6_Click();
}

void frmWH::Combo6_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  e.KeyAscii = 0;
  host::ignoreErrors([&] { combo("Combo1").SetFocus(); });
}

void frmWH::Combo1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyF2) Command1_Click();
}

void frmWH::Combo1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  e.KeyAscii = 0;
  // The location is the last field, so Return here saves. Command3_Click runs all its checks, so a
  // field skipped earlier is still reported.
  Command3_Click();
}

}  // namespace stock
