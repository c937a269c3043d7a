/*
 * Takes the entries of one check-out and works out what it is assigned to: a work order,
 * equipment, a cost center or none of these. Form_Load opens or closes each of the three according
 * to options and settings, and the later methods read the state of the controls to learn which are
 * in play. Command1_Click runs entriesValid, notes the equipment in the host context, has
 * chooseMode turn the entries into a mode number and passes that to ProcessCheckOut. chooseMode
 * relies on the tests of entriesValid, so the two must run in that order.
 */
#include "stock/frmInvOut.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "shared/workorderrows.h"
#include "stock/checkout.h"
#include "stock/enginestate.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmInvOut", "Check-Out Inventory", 6690, 7920,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
#define LABEL "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;Container=Picture1"
#define FIELD "FontName=Arial;FontSize=8.25;Container=Picture1;"
#define LOCKED FIELD "Locked=1;BackColor=&H00E0E0E0&;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name              caption                            left   top  width height settings
  {K::Shape,        "Shape1",         "",                                 -180,  -120, 9765, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",       "",                                    0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture2",       "",                                 3250,   330, 3405,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "Picture11",      "",                                 -240,   960, 8955,  135, "BorderStyle=0"},
  {K::PictureBox,   "Picture1",       "",                                    0,  1140, 6690, 4920, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Label,        "Label1",         "Item (Part Number):",               120,     0, 3000,  240, LABEL},
  {K::TextBox,      "Text2",          "",                                  120,   240, 6435,  315, LOCKED "MaxLength=70;ToolTipText=Selected Item (Part Number)"},
  {K::Label,        "Label2",         "Enter Quantity to Check-Out:",      120,   660, 2600,  240, LABEL},
  {K::TextBox,      "Text1",          "",                                  120,   900, 1455,  315, FIELD "NumberBox=1;MaxLength=9;ToolTipText=Enter quantity of items being checked out."},
  {K::Label,        "Label9",         "Stocking Method:",                 2805,   660, 2200,  240, LABEL},
  {K::TextBox,      "txtStockMethod", "",                                 2805,   900, 2295,  315, LOCKED "MaxLength=70;ToolTipText=Stocking method."},
  {K::Label,        "Label3",         "Select Warehouse:",                 120,  1320, 4000,  240, LABEL},
  {K::ComboBox,     "Combo1",         "",                                  120,  1560, 6435,  315, FIELD "Style=2;Sorted=1;ToolTipText=Select providing warehouse."},
  {K::Label,        "Label4",         "Select Stock Location:",            120,  1980, 4000,  240, LABEL},
  {K::ComboBox,     "Combo2",         "",                                  120,  2220, 6435,  315, FIELD "Style=2;Sorted=1;ToolTipText=Select providing stock location."},
  {K::Label,        "Label5",         "Assign to Work Order #",            120,  2760, 4000,  240, LABEL},
  {K::TextBox,      "txtWO",          "",                                  120,  3000, 2295,  315, FIELD "MaxLength=7;ToolTipText=Enter the work order number."},
  {K::Label,        "Label6",         "Assign to Equipment ID:",           120,  3360, 4000,  240, LABEL},
  {K::ComboBox,     "Combo4",         "",                                  120,  3600, 6435,  315, FIELD "Style=2;Sorted=1;ToolTipText=Equipment item."},
  {K::Label,        "Label7",         "Assign to Cost Center:",            120,  3960, 4000,  240, LABEL},
  {K::ComboBox,     "Combo3",         "",                                  120,  4200, 4035,  315, FIELD "Style=2;Sorted=1;ToolTipText=Cost center."},
  {K::Label,        "Label8",         "Comments:",                         120,  6000, 3000,  240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"},
  {K::TextBox,      "txtOutNotes",    "",                                  120,  6240, 6435,  855, "FontName=Arial;FontSize=8.25;MultiLine=1;ScrollBars=2;MaxLength=255"},
  {K::CommandButton,"Command1",       "",                                  120,  7260,  580,  480, "Default=1;ToolTipText=Click to check-out selected item."},
  {K::CommandButton,"Command22",      "",                                  780,  7260,  580,  480, "ToolTipText=Click for on-hand quantity details."},
  {K::CommandButton,"Command2",       "",                                 5975,  7260,  580,  480, "Cancel=1;ToolTipText=Click to close check-out window."},
  {K::PictureBox,   "Picture4",       "",                                 1500,  7320,  345,  345, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label10",        "Processing low order requests... please wait.", 1920, 7380, 3900, 240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;FontItalic=1;Visible=0"},
};
// clang-format on
#undef LABEL
#undef FIELD
#undef LOCKED
TALLIMAR_FORM(frmInvOut)

constexpr std::int32_t Grey = 0x00E0E0E0;
constexpr std::int32_t White = 0x00FFFFFF;

// A text of spaces counts as blank too. clearOnDelete depends on this, as it leaves a single space
// in the list it clears.
bool blank(const std::string& text) {
  return vb::Trim(text).empty();
}

// The cost center of the item selected in the main window.
std::string mainWindowCostCenter() {
  std::string text;
  // If the main window is not there, has no Text2 or fails while being read, the result is an
  // empty text and not an error.
  host::ignoreErrors([&] {
    if (ui::Form* main = catalog::lookupWindow("frmMain"); main && main->hasControl("Text2"))
      text = main->text("Text2").Text();
  });
  return text;
}

}  // namespace

frmInvOut::frmInvOut() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Combo1_Click", [this] { Combo1_Click(); });
  on("Combo2_Click", [this] { Combo2_Click(); });
  on("Combo4_Click", [this] { Combo4_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command22_Click", [this] {
    const std::string item = keyOf(text("Text2").Text());
    if (item.empty()) return shared::refuseMissingSelection();
    ui::openWindow("frmOHQ", {item});
  });
  on("Command2_Click", [this] { Command2_Click(); });
  // The cost center and the equipment are optional entries, and the Delete key is how a choice
  // already made in either list is taken back.
  on("Combo3_KeyDown", [this](ui::EventArgs& e) { clearOnDelete("Combo3", e); });
  on("Combo4_KeyDown", [this](ui::EventArgs& e) { clearOnDelete("Combo4", e); });
  on("Text1_GotFocus", [this] { selectTrimmedText(text("Text1")); });
  on("txtWO_GotFocus", [this] { selectTrimmedText(text("txtWO")); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
  on("txtWO_KeyPress", [this](ui::EventArgs& e) { txtWO_KeyPress(e); });
  // The default button is switched off while the comments have the focus, so that Enter can break
  // a line there without checking the item out.
  on("txtOutNotes_GotFocus", [this] { button("Command1").setDefault(false); });
  on("txtOutNotes_LostFocus", [this] { button("Command1").setDefault(true); });
}

// Prepares the three targets of a check-out. Each step has its own ignoreErrors, so a failure in
// one, such as a setting that cannot be read, does not keep the others from being set up.
void frmInvOut::Form_Load() {
  dressDialog(*this, "Picture11", "Picture2");
  LoadCheckOutCostCenters();
  host::ignoreErrors([&] {
    ui::TextBox& wo = text("txtWO");
    // Any one of the two options or a blank data path closes the work order box. Its locked state
    // is what entriesValid and chooseMode go by, and Combo2_Click compares its text with "N/A", so
    // the lock and this exact text belong together.
    if (optionSet(43) || optionSet(31) || blank(host::ctx().SorbeckDataPath)) {
      wo.setLocked(true);
      wo.setBackColor(Grey);
      wo.setText("N/A");
    } else {
      wo.setLocked(false);
      wo.setBackColor(White);
    }
  });
  host::ignoreErrors([&] {
    // Only the user's access to the list is governed here. A disabled list can still be filled by
    // code, as Combo2_Click and Combo4_Click do.
    const bool allowed = host::settings().AllowCCCheckOut;
    combo("Combo3").setEnabled(allowed);
    combo("Combo3").setBackColor(allowed ? White : Grey);
  });
  host::ignoreErrors([&] {
    ui::ComboBox& equipment = combo("Combo4");
    // Clearing goes with disabling, because Command1_Click looks at the text of the list and not
    // at whether it is enabled. The equipment is loaded only when it can be chosen.
    if (optionSet(49)) {
      equipment.setEnabled(false);
      equipment.setBackColor(Grey);
      equipment.Clear();
    } else {
      equipment.setEnabled(true);
      equipment.setBackColor(White);
      LoadCheckOutEquipment();
    }
  });
  // The drop-down size is only a matter of looks, so it comes last and in a block of its own.
  host::ignoreErrors([&] {
    combo("Combo3").setDropDownHeight(250);
    combo("Combo3").setDropDownWidth(450);
  });
}

// Refills the locations for the item and the chosen warehouse. The result is not needed, since
// nothing here depends on the new list.
void frmInvOut::Combo1_Click() {
  loadStockLocations(combo("Combo2"), text("Text2").Text(), combo("Combo1").Text(), "VM120");
}

// Proposes a cost center once a location is chosen, but only where the settings force one. If
// neither a work order nor equipment can be entered, the cost center from the main window is
// taken. Otherwise a list of exactly two entries has its second one selected, index 1; with three
// or more entries the choice is left to the user.
void frmInvOut::Combo2_Click() {
  ui::ComboBox& costCenters = combo("Combo3");
  const bool force = host::settings().ForceCCCheckOut;
  if (text("txtWO").Text() == "N/A" && force && !combo("Combo4").Enabled())
    costCenters.setText(mainWindowCostCenter());
  else if (force && costCenters.ListCount() == 2)
    costCenters.setListIndex(1);
}

// Fills in the cost center recorded for the chosen equipment. It does so only while Combo3 is
// blank, so a cost center the user has already picked is kept. Without the add-in, a matching row
// or a recorded cost center, nothing changes.
void frmInvOut::Combo4_Click() {
  if (!shared::equipmentAddInPresent() || blank(combo("Combo4").Text())) return;
  const std::string id = entryItem(combo("Combo4").Text());
  host::ignoreErrors([&] {
    dao::Database db = shared::openEquipmentFile();
    // The id is bound as a parameter, so a quote in it cannot break the statement.
    dao::Recordset rs = db.OpenRecordset("Select e_CostCenter from Equip where e_id = ?", {id});
    if (rs.EOF_()) return;
    const std::string costCenter = keyOf(shared::textOf(rs["e_CostCenter"].Value()));
    if (!costCenter.empty() && blank(combo("Combo3").Text())) combo("Combo3").setText(costCenter);
  });
}

// Tests the entries in a fixed order and reports only the first one that fails, so a user with two
// mistakes sees them one after the other. Apart from putting the work order in upper case and
// rewriting a refused quantity, it changes no entry.
bool frmInvOut::entriesValid() {
  // Returns false in every case, so that a test can show its message and end the method in one
  // statement.
  const auto refuse = [](const std::string& message, const std::string& title, ui::Control& focus) {
    ui::MsgBox(message, ui::vbCritical, title);
    host::ignoreErrors([&] { focus.SetFocus(); });
    return false;
  };
  ui::TextBox& wo = text("txtWO");
  // Letters typed into the work order come in upper case; a pasted one is taken as typing leaves it.
  if (!wo.Locked()) wo.setText(vb::UCase(wo.Text()));
  ui::TextBox& quantity = text("Text1");
  // A text that reads no figure on this desktop ("1.000" on a German one, "-5") is refused with its
  // reason, as it stands.
  if (!shared::typedNumber(quantity))
    return refuse(shared::figureRefusal(quantity), "Invalid Quantity", quantity);
  // The figure is judged after rounding to three decimals: "0.0004" becomes "0.0" and is refused,
  // and the box then shows that rounded text. A quantity that passes stays in the box as typed.
  const std::string formatted = vb::Format(vb::Variant(quantity.Text()), "0.0##");
  if (!(vb::Val(formatted) > 0)) {
    quantity.setText(formatted);
    return refuse("Check-out quantity must be greater than zero.", "Invalid Quantity", quantity);
  }
  if (blank(combo("Combo1").Text()))
    return refuse("A warehouse must be selected.", "Invalid Warehouse", combo("Combo1"));
  if (blank(combo("Combo2").Text()))
    return refuse("A stock location must be selected.", "Invalid Stock Location", combo("Combo1"));
  // A locked box holds "N/A", which is not blank, so the work order tests below must ask for the
  // lock as well as the text.
  const bool woOpen = !wo.Locked();
  if (woOpen && blank(wo.Text()) && optionSet(44))
    return refuse("You must enter a work order number.", "Missing Work Order", wo);
  // Asks chosenCostCenter instead of the list's text, so an entry that stands for no choice does
  // not clash with a work order.
  if (woOpen && !blank(wo.Text()) && !chosenCostCenter().empty())
    return refuse(
        "You cannot check out an item to both a work order and a cost center.\r\nPlease enter information "
        "for one of "
        "these items, not both.",
        "Invalid Condition", wo);
  // Equipment and a work order exclude each other, but equipment and a cost center may go
  // together; Combo4_Click itself fills in the second from the first.
  if (woOpen && !blank(wo.Text()) && !blank(combo("Combo4").Text()))
    return refuse(
        "You cannot check out an item to both a work order and equipment.\r\nPlease enter information for "
        "one of "
        "these items, not both.",
        "Invalid Condition", wo);
  // A work order takes the place of the forced cost center, but only one entered in an open box:
  // the "N/A" of a locked box does not count.
  if (host::settings().ForceCCCheckOut && blank(combo("Combo3").Text()) && (!woOpen || blank(wo.Text())))
    return refuse("You must select a cost center before checking out the item.", "Missing Cost Center",
                  combo("Combo3"));
  return true;
}

// Turns the list entry that stands for no choice into an empty text, so callers need only one test
// for a missing cost center.
std::string frmInvOut::chosenCostCenter() {
  const std::string shown = vb::Trim(combo("Combo3").Text());
  return catalog::noChoiceEntry(shown) ? std::string() : shown;
}

// Returns the mode for ProcessCheckOut: 4 for a cost center, 0 when neither a cost center nor a
// work order is given, 1 or 2 for a work order by its state, and -1 when the user was refused or
// backed out. Equipment has no mode of its own here; without a cost center it goes out as 0.
int frmInvOut::chooseMode() {
  ui::TextBox& wo = text("txtWO");
  if (!chosenCostCenter().empty()) return 4;
  if (wo.Locked() || blank(wo.Text())) return 0;
  const std::string typed = vb::Trim(wo.Text());
  // A number beginning with an asterisk is looked up as typed, apart from outer spaces; others go
  // through workOrderNumber first.
  const std::string number = vb::Left(typed, 1) == "*" ? typed : vb::Trim(shared::workOrderNumber(wo.Text()));
  const auto refuse = [&](const std::string& message, const std::string& title) {
    ui::MsgBox(message, ui::vbCritical, title);
    host::ignoreErrors([&] { wo.SetFocus(); });
    return -1;
  };
  switch (GetWorkOrderState(number)) {
    case 1:
      return 1;
    case 2:
      // A closed work order is refused outright unless option 45 is set, and even then the user
      // has to confirm. The second button, No, is the default, so a hasty Enter does not consume
      // material.
      if (!optionSet(45))
        return refuse(
            "The work order number you entered has been closed. Your system is configured to not allow items "
            "to be "
            "checked out to closed work orders.",
            "Closed Work Order");
      if (ui::MsgBox(
              "The work order you entered is closed. Are you sure you want to check out an item to a closed "
              "work order?\r\nMaterial will be consumed immediately.",
              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, "Closed Work Order") != ui::vbYes) {
        host::ignoreErrors([&] { wo.SetFocus(); });
        return -1;
      }
      return 2;
    case 3:
      return refuse("You cannot check out items to a SKIPPED work order.", "Invalid Work Order");
    // Every state other than 1, 2 and 3 is treated as a work order that does not exist.
    default:
      return refuse("The work order number you entered does not exist.", "Invalid Work Order Number");
  }
}

void frmInvOut::Command1_Click() {
  if (!entriesValid()) return;
  if (!blank(combo("Combo4").Text())) host::ctx().CheckOutEquipment = entryItem(combo("Combo4").Text());
  const int mode = chooseMode();
  // The negative result must be caught before the cast below, which would turn -1 into 255 and
  // hand it on as a mode.
  if (mode < 0) return;
  // A result of 1 keeps both windows open with the entries as they are, so the user can try again.
  if (ProcessCheckOut(static_cast<std::uint8_t>(mode)) == 1) return;
  host::ctx().CheckOutEquipment.clear();
  unloadWindow("frmInvOut");
  unloadWindow("frmCheckOut");
}

void frmInvOut::Command2_Click() {
  Unload();
}

void frmInvOut::Text1_KeyPress(ui::EventArgs& e) {
  quantityKeyFilter(text("Text1"), e);
}

// Shifts a to z by 32, so 'a' (97) becomes 'A' (65), and leaves other keys alone. Pasted text does
// not come through here, which is why entriesValid converts the whole box again.
void frmInvOut::txtWO_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z') e.KeyAscii -= 'a' - 'A';
}

// Writes a single space, which blank() and the trimming in chosenCostCenter both take as nothing
// chosen.
void frmInvOut::clearOnDelete(const char* list, ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyDelete) combo(list).setText(" ");
}

}  // namespace stock
