/*
 * Edits one manufacturer or vendor row in a modeless copy of its fields and writes it to the grid
 * Flx1 of frmAdd only on save. The constructor ties the buttons to their handlers and hands the
 * key handling to wireSupplierFields, which takes its reload and lookup steps as callbacks and so
 * works on any form with the same control names. A save checks company, duplicates and typed text
 * in turn, then writes and colours the row, and may recompute the standard cost. SupplierEditMode
 * in the shared itemEditor() state decides whether the current row is replaced or a new one
 * appended.
 */
#include "catalog/frmSupplier.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/frmLookup.h"
#include "catalog/itemeditor.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "catalog/mfgvendcost.h"
#include "catalog/mfgvendgrid.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
#include "shared/launch.h"
#include "shared/plainnumber.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;
using host::ignoreErrors;

const ui::FormSpec kForm{
    "frmSupplier", "Manufacturer / Vendor Information", 5130, 6225,
    "BorderStyle=1;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Spliced into the label rows below and undefined after the table. The four numbers in each row
// are left, top, width and height. Option3 and Option4 sit inside Picture3 so that they form their
// own choice apart from Option1 and Option2. The hidden lblOrgCost and lblOrgStatus are storage:
// the save compares the fields with their captions.
#define LBL "FontBold=1;ForeColor=&H00800000&"
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 5130,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture1",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",   2330,  240, 2600,  600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "MFG / VENDOR", 0, 0, 2600, 600, "Container=Picture2;FontSize=14;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 5130,  120, "BorderStyle=0"},
  {K::Label,         "Label1",    "Type:",  120, 1200, 1500, 240, LBL},
  {K::OptionButton,  "Option1",   "Manufacturer", 120, 1440, 1800, 255, "Value=1;ToolTipText=Manufacturer"},
  {K::OptionButton,  "Option2",   "Vendor",      2040, 1440, 1800, 255, "ToolTipText=Vendor"},
  {K::Label,         "Label9",    "Company Name:", 120, 1800, 4000, 240, LBL},
  {K::ComboBox,      "Combo6",    "",     120, 2040, 4380, 315, "Style=2;Sorted=1;ToolTipText=Select manufacturer / vendor."},
  {K::CommandButton, "Command39", "...", 4560, 2040,  420, 320, "ToolTipText=Details about the selected company."},
  {K::Label,         "Label2",    "Manufacturer / Vendor Part #:", 120, 2430, 4800, 240, LBL},
  {K::TextBox,       "Text8",     "",     120, 2670, 4860, 315, "MaxLength=50;ToolTipText=Enter Manufacturer/Vendor part number."},
  {K::Label,         "Label6",    "Model:", 120, 3060, 4800, 240, LBL},
  {K::TextBox,       "Text9",     "",     120, 3300, 4860, 315, "MaxLength=50;ToolTipText=Enter model number."},
  {K::Label,         "Label11",   "Cost per Unit:", 120, 3690, 2400, 240, LBL},
  {K::TextBox,       "Text14",    "",     120, 3930, 2300, 315, "NumberBox=1;MaxLength=30;ToolTipText=Enter cost of item."},
  {K::Label,         "Label12",   "Lead Time:", 2520, 3690, 2400, 240, LBL},
  {K::ComboBox,      "Combo9",    "",    2520, 3930, 2040, 315, "Style=2;Sorted=1;ToolTipText=Select lead time of item."},
  {K::CommandButton, "Command9",  "...", 4560, 3930,  420, 320, "ToolTipText=Lead Time lookup table."},
  {K::Label,         "Label3",    "Status:", 120, 4320, 1500, 240, LBL},
  {K::PictureBox,    "Picture3",  "",     120, 4560, 4860, 315, "BorderStyle=0"},
  {K::OptionButton,  "Option3",   "Active",    0, 0, 1800, 255, "Container=Picture3;Value=1;ToolTipText=Active"},
  {K::OptionButton,  "Option4",   "Inactive", 1920, 0, 1800, 255, "Container=Picture3;ToolTipText=Inactive"},
  {K::CommandButton, "Command13", "Save",     90, 5595, 580, 480, "ToolTipText=Click to save item information."},
  {K::CommandButton, "Command2",  "Cancel", 4460, 5595, 580, 480, "Cancel=1;ToolTipText=Click to cancel information."},
  {K::Label,         "lblOrgCost",   "0", 1000, 7000, 1000, 255, "Visible=0"},
  {K::Label,         "lblOrgStatus", "0", 2100, 7000, 1000, 255, "Visible=0"},
};
// clang-format on
#undef LBL

}  // namespace

TALLIMAR_FORM(frmSupplier)

frmSupplier::frmSupplier() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command39_Click", [this] { Command39_Click(); });
  on("Command9_Click", [this] { Command9_Click(); });
  // The combos are looked up when a key is pressed, not here, so the callbacks depend only on the
  // form itself.
  wireSupplierFields(*this,
                     {[this] { LoadSupplierCompanies(combo("Combo6")); }, [this] { Command39_Click(); },
                      [this] { LoadSupplierLeadTimes(combo("Combo9")); }, [this] { Command9_Click(); }});
}

// The size and placement steps are cosmetic: an error in one of them is swallowed and the window
// still opens.
void frmSupplier::Form_Load() {
  copyMainWindowPicture("Picture3", picture("Picture1"));
  copyMainWindowPicture("picFade", picture("Picture11"));
  ignoreErrors([&] { placeHeaderPictureAt120Dpi(*this, picture("Picture2")); });
  ignoreErrors([&] {
    combo("Combo6").setDropDownWidth(400);
    combo("Combo6").setDropDownHeight(210);
  });
}

// Returns false on a clash, so a caller refuses on false. The same company may appear twice if one
// row is "M" and the other "V".
bool frmSupplier::CheckForDuplicate() {
  ui::FlexGrid& g = ui::form<frmAdd>().grid("Flx1");
  // A rewritten row must not clash with itself; -1 matches no row, so an added one is compared
  // with all of them. Row 0 is the heading and is skipped.
  const int excluded = itemEditor().SupplierEditMode == 1 ? g.Row() : -1;
  const std::string type = option("Option1").Value() ? "M" : "V";
  // Only this side is upper-cased; the grid's cell is trimmed and compared as it stands.
  const std::string company = vb::UCase(vb::Trim(combo("Combo6").Text()));
  for (int r = 1; r < g.Rows(); ++r) {
    if (r == excluded) continue;
    if (vb::Trim(g.TextMatrix(r, 0)) == type && vb::Trim(g.TextMatrix(r, 1)) == company) return false;
  }
  return true;
}

void frmSupplier::Command13_Click() {
  if (vb::Trim(combo("Combo6").Text()).empty()) {
    ignoreErrors([&] { combo("Combo6").SetFocus(); });
    return;
  }
  if (!CheckForDuplicate()) {
    ui::MsgBox(
        "This company under this type already exists.\r\nDuplicate companies with the same type are not "
        "allowed.",
        ui::vbOKOnly | ui::vbCritical, "Duplicate Item");
    ignoreErrors([&] { combo("Combo6").SetFocus(); });
    return;
  }
  // The last check that can stop the save. Everything above leaves the grid untouched, so a
  // refused entry needs no undoing.
  if (!supplierFieldsTyped(*this)) return;
  frmAdd& editor = ui::form<frmAdd>();
  ui::FlexGrid& g = editor.grid("Flx1");
  int row = g.Row();
  // Rows count from 0, so the old row count is the index of the new row: with 3 rows, the heading
  // included, the new one is row 3 and the count becomes 4.
  if (itemEditor().SupplierEditMode != 1) {
    row = g.Rows();
    g.setRows(row + 1);
  }
  const bool active = option("Option3").Value();
  // The order is the grid's column order: type, company, part number, model, cost, lead time,
  // active flag.
  const std::array<std::string, 7> cells = {option("Option1").Value() ? "M" : "V",
                                            vb::Trim(combo("Combo6").Text()),
                                            vb::Trim(text("Text8").Text()),
                                            vb::Trim(text("Text9").Text()),
                                            costText(vb::Trim(text("Text14").Text())),
                                            vb::Trim(combo("Combo9").Text()),
                                            active ? "1" : "0"};
  writeMfgVendRow(g, row, cells);
  // Colouring goes cell by cell through the grid's current row and column, so the written row is
  // left as the current one. The active flag in column 6 is not coloured.
  ignoreErrors([&] {
    g.setRow(row);
    for (int c = 0; c <= 5; ++c) {
      g.setCol(c);
      g.setCellForeColor(active ? ActiveRowColour : InactiveRowColour);
    }
  });
  if (optionSet(39)) {
    const std::string recalc = "\r\nDo you want me to re-calculate the standard cost?";
    auto ask = [&](const char* what) {
      return ui::MsgBox(std::string(what) + recalc, ui::vbYesNo | ui::vbQuestion,
                        "Re-Calculate Standard Cost?") == ui::vbYes;
    };
    const std::string status = label("lblOrgStatus").Caption();
    // True only for a real switch, such as "A" with Inactive now chosen. Any other stored status,
    // the initial "0" included, counts as unchanged.
    const bool statusChanged = (active && status == "I") || (!active && status == "A");
    // With no standard cost in the editor there is nothing to overwrite, so it is calculated
    // without asking. Otherwise a changed cost is asked about first, and a changed status only
    // when the cost is the same and option 42 is set, so at most one question appears.
    if (vb::Trim(editor.text("Text14").Text()).empty())
      CalcEditorAverageCost();
    else if (vb::Val(label("lblOrgCost").Caption()) != vb::Val(text("Text14").Text())) {
      // The costs were compared as numbers: "5" against "5.00" is no change and does not lead
      // here.
      if (ask("Changes were made to cost of this item.")) CalcEditorAverageCost();
    } else if (status != "X" && statusChanged && optionSet(42)) {
      if (ask("Changes were made to status of this item.")) CalcEditorAverageCost();
    }
  }
  Unload();
}

void frmSupplier::Command2_Click() {
  Unload();
}

void frmSupplier::Command39_Click() {
  ShowCompanyInformation(combo("Combo6").Text());
}

void frmSupplier::Command9_Click() {
  ui::ComboBox& leadTime = combo("Combo9");
  // The steps run in this order because the result is applied to the reloaded list. Each has its
  // own error guard, so a failed lookup still leaves the list refilled.
  ignoreErrors([&] { OpenLookupTable("LT", 50, leadTime.Text()); });
  ignoreErrors([&] { LoadSupplierLeadTimes(leadTime); });
  ignoreErrors([&] { applyLookupResult(leadTime); });
}

void ShowCompanyInformation(const std::string& company) {
  if (vb::Trim(company).empty()) return shared::refuseMissingSelection("a manufacturer / vendor");
  // Declared outside the guarded step because the connection opened there is used again for the
  // CView call.
  std::optional<host::SiteSibling> pellory;
  // An error in either opening or telling counts as no link.
  const bool linked = ignoreErrors([&] {
    pellory = host::SiteSibling::open("pellory.clsMain");
    pellory->tell();
  });
  if (!linked) {
    ui::MsgBox(
        "To select or assign a MANUFACTURER to a record,\r\nyou must have the PELLORY add-in installed.",
        ui::vbOKOnly | ui::vbCritical, "Invalid Link");
    return;
  }
  // Starts at 0 so that a call that fails ends in the same message as one that returns 0.
  double shown = 0;
  ignoreErrors([&] { shown = vb::Val(pellory->call("CView", {"", vb::UCase(vb::Trim(company))})); });
  if (shown == 0)
    ui::MsgBox("Information for this manufacturer has been removed.", ui::vbOKOnly | ui::vbCritical,
               "Missing Information");
}

namespace {

void supplierTextKeyPress(ui::Form& form, const std::string& box, const std::string& next, ui::EventArgs& e) {
  // A reference into the event: setting it to 0 swallows the key, and changing it changes the
  // character typed.
  int& k = e.KeyAscii;
  if (k == ui::vbKeyReturn) {
    k = 0;
    ignoreErrors([&] { form.control(next).SetFocus(); });
    return;
  }
  if (box == "Text14") {
    // Codes below 10, such as Backspace (8), pass unfiltered; the rest are judged against what the
    // box already holds.
    if (k >= 10 && !shared::numberCharacter(k, form.text(box))) k = 0;
    return;
  }
  // Shifts plain a to z only: 'a' (97) less 32 gives 'A' (65).
  if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
  if (!shared::keptCharacter(k, "|")) k = 0;
}

}  // namespace

// Repeats the key filter's rules on the whole text, since pasted text does not arrive key by key.
// The first box that fails is the one reported.
bool supplierFieldsTyped(ui::Form& form) {
  for (const char* box : {"Text8", "Text9"})
    if (!shared::enteredWithout(form.text(box), "|"))
      return shared::refuseEntry(form, box, shared::droppedCharactersRefusal("|"), "Invalid Value");
  if (const auto refusal = shared::costBoxRefusal(form.text("Text14")))
    return shared::refuseEntry(form, "Text14", *refusal, "Invalid Value");
  return true;
}

void wireSupplierFields(ui::Form& form, const SupplierFieldActions& actions) {
  // The handlers outlive this call, so they hold a pointer to the form and their own copy of the
  // actions, which the caller may pass as a temporary.
  ui::Form* f = &form;
  f->on("Combo6_KeyDown", [f, actions](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyDelete) {
      ignoreErrors([&] {
        f->combo("Combo6").Clear();
        actions.reloadCompanies();
      });
    } else if (e.KeyCode == ui::vbKeyF2) {
      // Called without a test, so companyView must be set; only leadTimeLookup may be left empty.
      actions.companyView();
    } else if (e.KeyCode == ui::vbKeyReturn) {
      ignoreErrors([&] { f->text("Text8").SetFocus(); });
    }
  });
  f->on("Combo9_KeyDown", [f, actions](ui::EventArgs& e) {
    // Clearing before the reload also drops the selection, which is how a chosen lead time is
    // removed from this pick-only list.
    if (e.KeyCode == ui::vbKeyDelete) {
      ignoreErrors([&] {
        f->combo("Combo9").Clear();
        actions.reloadLeadTimes();
      });
    } else if (e.KeyCode == ui::vbKeyF2 && actions.leadTimeLookup) {
      actions.leadTimeLookup();
    }
  });
  // Each pair is a box and where Enter leads: Text8, Text9, Text14, then Combo9.
  const std::pair<const char*, const char*> boxes[] = {
      {"Text8", "Text9"}, {"Text9", "Text14"}, {"Text14", "Combo9"}};
  for (const auto& box : boxes) {
    const std::string b = box.first, n = box.second;
    f->on(b + "_KeyPress", [f, b, n](ui::EventArgs& e) { supplierTextKeyPress(*f, b, n, e); });
    f->on(b + "_GotFocus", [f, b] { selectTrimmedText(f->text(b)); });
  }
}

}  // namespace catalog
