/*
 * Applies one manufacturer or vendor row to a set of ticked items, deletes such rows, or
 * recalculates the items' standard costs. Form_Load fills the item list and the two combo boxes
 * from the databases. The three operation buttons share one path: check the selection, confirm,
 * copy the ticked numbers, show the busy state, run one data routine, drop the busy state and
 * report. The routine gives two answers, whether it ran (done) and whether the items were still
 * there (stored), and success is announced when both are true.
 */
#include "catalog/frmMVMass.h"

#include <vector>

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/frmSupplier.h"
#include "catalog/lookupstate.h"
#include "catalog/massmfgvend.h"
#include "catalog/mfgvendcost.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
#include "shared/loadedrows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;
using host::ignoreErrors;

const ui::FormSpec kForm{
    "frmMVMass", "Mass Manufacturer/Vendor Changes", 10335, 7440,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// The style shared by the field captions in the table below, undefined again right after it. In
// the table, Option3 and Option4 sit inside Picture3 because option buttons exclude each other
// within one container: placed straight on the form they would join Option1 and Option2, and
// choosing a status would clear the chosen type.
#define LBL "FontBold=1;ForeColor=&H00800000&"
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 10335, 960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture1",  "",      0,    0,  1275, 930, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",   6135,  240,  4000, 600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "MASS M/V CHANGES", 0, 0, 4000, 600, "Container=Picture2;FontSize=14;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 10335, 120, "BorderStyle=0"},
  {K::Label,         "Label4",    "Apply Change to the following items:", 120, 1200, 5000, 240, LBL},
  {K::ListBox,       "List1",     "",    120, 1440, 5000, 5160, "Style=1;Sorted=1;ScrollsSideways=1;ToolTipText=Inventory listing."},
  {K::Label,         "Label1",    "Type:", 5280, 1200, 2000, 240, LBL},
  {K::OptionButton,  "Option1",   "Manufacturer", 5280, 1440, 1900, 255, "Value=1;ToolTipText=Manufacturer"},
  {K::OptionButton,  "Option2",   "Vendor",       7300, 1440, 1900, 255, "ToolTipText=Vendor"},
  {K::Label,         "Label9",    "Company Name:", 5280, 1800, 4800, 240, LBL},
  {K::ComboBox,      "Combo6",    "",    5280, 2040, 4380, 315, "Style=2;Sorted=1;ToolTipText=Select manufacturer / vendor."},
  {K::CommandButton, "Command39", "...", 9720, 2040,  420, 320, "ToolTipText=Details about the selected company."},
  {K::Label,         "Label2",    "Manufacturer / Vendor Part #:", 5280, 2430, 4800, 240, LBL},
  {K::TextBox,       "Text8",     "",    5280, 2670, 4860, 315, "MaxLength=50;ToolTipText=Enter Manufacturer/Vendor part number."},
  {K::Label,         "Label6",    "Model:", 5280, 3060, 4800, 240, LBL},
  {K::TextBox,       "Text9",     "",    5280, 3300, 4860, 315, "MaxLength=50;ToolTipText=Enter model number."},
  {K::Label,         "Label11",   "Cost per Unit:", 5280, 3690, 2300, 240, LBL},
  {K::TextBox,       "Text14",    "",    5280, 3930, 2300, 315, "NumberBox=1;MaxLength=30;ToolTipText=Enter cost of item."},
  {K::Label,         "Label12",   "Lead Time:", 7680, 3690, 2400, 240, LBL},
  {K::ComboBox,      "Combo9",    "",    7680, 3930, 2460, 315, "Style=2;Sorted=1;ToolTipText=Select lead time of item."},
  {K::Label,         "Label3",    "Status:", 5280, 4320, 2000, 240, LBL},
  {K::PictureBox,    "Picture3",  "",    5280, 4560, 4860, 315, "BorderStyle=0"},
  {K::OptionButton,  "Option3",   "Active",   0, 0, 1900, 255, "Container=Picture3;Value=1;ToolTipText=Active"},
  {K::OptionButton,  "Option4",   "Inactive", 2020, 0, 1900, 255, "Container=Picture3;ToolTipText=Inactive"},
  {K::CheckBox,      "Check1",    "Overwrite existing records of the same type.", 5280, 5000, 4860, 255,
   "Value=1;ToolTipText=Overwrite existing records of the same type."},
  {K::CommandButton, "Command25", "Update",  120, 6810, 580, 480, "ToolTipText=Proceed with update."},
  {K::CommandButton, "Command13", "Delete",  780, 6810, 580, 480, "ToolTipText=Perform a mass deletion."},
  {K::CommandButton, "Command4",  "All",    1440, 6810, 580, 480, "ToolTipText=Click to select all items."},
  {K::CommandButton, "Command3",  "None",   2100, 6810, 580, 480, "ToolTipText=Click to deselect all items."},
  {K::CommandButton, "Command11", "Costs",  2760, 6810, 580, 480, "ToolTipText=Click to recalculate standard costs."},
  {K::PictureBox,    "Picture4",  "",     3480, 6880,  345, 345, "Visible=0;BorderStyle=0"},
  {K::Label,         "Label5",    "Processing... please wait.", 3900, 6940, 4000, 255, "Visible=0;FontBold=1"},
  {K::CommandButton, "Command2",  "Cancel", 9635, 6810, 580, 480, "Cancel=1;ToolTipText=Cancel update."},
};
// clang-format on
#undef LBL

std::string upperTrim(const std::string& s) {
  return vb::UCase(vb::Trim(s));
}

}  // namespace

TALLIMAR_FORM(frmMVMass)

frmMVMass::frmMVMass() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command25_Click", [this] { Command25_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command11_Click", [this] { Command11_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command39_Click", [this] { Command39_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  // Shared code wires the supplier fields and gets this window's own ways to reload the companies,
  // show a company and reload the lead times; the fourth callback is left null.
  wireSupplierFields(*this, {[this] { LoadMassCompanyList(); }, [this] { Command39_Click(); },
                             [this] { LoadMassLeadTimes(); }, nullptr});
}

// Each step has its own ignoreErrors, so a picture that cannot be copied does not keep the lists
// from loading, and one list that fails does not hold back the next.
void frmMVMass::Form_Load() {
  ignoreErrors([&] { copyMainWindowPicture("picFade", picture("Picture11")); });
  ignoreErrors([&] { copyMainWindowPicture("Picture3", picture("Picture1")); });
  ignoreErrors([&] { placeHeaderPictureAt120Dpi(*this, picture("Picture2")); });
  ignoreErrors([&] { LoadMassItemList(); });
  ignoreErrors([&] { LoadMassCompanyList(); });
  ignoreErrors([&] { LoadMassLeadTimes(); });
}

// The list is cleared inside the routine, not before it, so a repeated attempt starts from an
// empty list instead of adding the items a second time.
void frmMVMass::LoadMassItemList() {
  ui::ListBox& items = list("List1");
  host::runDataRoutine({"VM244", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    items.Clear();
    dao::Database sharedDB = openItemDatabase();
    dao::Recordset sharedRS = sharedDB.OpenRecordset("Select * from gItems");
    for (; !sharedRS.EOF_(); sharedRS.MoveNext()) {
      const std::string number = upperTrim(textOf(sharedRS["Item"].Value()));
      items.AddItem(number + ": " + vb::Trim(textOf(sharedRS["Desc"].Value())));
      // List1 is sorted, so a new row may land anywhere; NewIndex gives the place AddItem chose,
      // and the key must be set before another row is added.
      items.setItemKey(items.NewIndex(), number);  // a number holding ":" is read back whole
    }
  });
}

// The blank entry stands for no company: checkSelection trims it to an empty text and refuses it
// for an update or a deletion.
void frmMVMass::LoadMassCompanyList() {
  ui::ComboBox& companies = combo("Combo6");
  companies.Clear();
  companies.AddItem(" ");
  // The company names are offered only while the contact add-in answers.
  auto contactAddIn = [] { return ignoreErrors([] { host::SiteSibling::open("pellory.clsMain").tell(); }); };
  // Without the add-in the box keeps just the blank entry, so mass updates and deletions stop at
  // checkSelection, while the cost recalculation, which asks for no company, can still run.
  if (!contactAddIn()) return;
  std::vector<std::string> names;
  // The names are gathered in a vector that each attempt empties first, and the box is filled once
  // the routine has ended, so a retry does not list a company twice.
  host::runDataRoutine({"VM201", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    names.clear();
    dao::Database db = openDataFile(host::ctx().PelloryDataPath, "gTessary.mdb");
    dao::Recordset rs = db.OpenRecordset("SELECT Company_Name from Listing where Category <> 'INACTIVE'");
    for (; !rs.EOF_(); rs.MoveNext()) names.push_back(upperTrim(textOf(rs["Company_Name"].Value())));
  });
  for (const std::string& name : names) companies.AddItem(name);
}

// Unlike the item list, this box is emptied after a successful read, so a failed read leaves the
// lead times it showed before.
void frmMVMass::LoadMassLeadTimes() {
  std::vector<std::string> times;
  const bool read =
      host::runDataRoutine({"VM243", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
        times.clear();
        dao::Database db = openItemDatabase();
        dao::Recordset rs = db.OpenRecordset("Select * from gLeadTimes");
        // A row whose value cannot be read is skipped on its own; MoveNext stands outside the
        // guarded part, so the loop still moves on.
        for (; !rs.EOF_(); rs.MoveNext())
          ignoreErrors([&] { times.push_back(upperTrim(textOf(rs["LeadTime"].Value()))); });
      });
  if (!read) return;
  ignoreErrors([&] {
    combo("Combo9").Clear();
    for (const std::string& t : times) combo("Combo9").AddItem(t);
  });
}

// Tells whether an operation may start. The company is checked before the ticks, and the first
// thing missing gets a message and the focus. An empty item list ends in the same message as a
// list without ticks.
bool frmMVMass::checkSelection(bool companyNeeded) {
  if (companyNeeded && upperTrim(combo("Combo6").Text()).empty()) {
    ui::MsgBox("No company name has been selected.", ui::vbOKOnly | ui::vbCritical, "Missing Selection");
    ignoreErrors([&] { combo("Combo6").SetFocus(); });
    return false;
  }
  ui::ListBox& items = list("List1");
  for (int i = 0; i < items.ListCount(); ++i)
    if (items.Selected(i)) return true;
  ui::MsgBox("No items have been selected from the item listing.", ui::vbOKOnly | ui::vbInformation,
             "No Selections");
  ignoreErrors([&] { items.SetFocus(); });
  return false;
}

// DoEvents lets the window paint the label and the hourglass before the data routine starts;
// without it the notice might not appear until the work is over. The pointer is set for the whole
// screen, so each busy(true) needs a busy(false) after it.
void frmMVMass::busy(bool on) {
  ignoreErrors([&] {
    picture("Picture4").setVisible(on);
    label("Label5").setVisible(on);
    ui::setScreenMousePointer(on ? ui::vbHourglass : ui::vbDefault);
  });
  ui::DoEvents();
}

namespace {

// Copies the ticked numbers in list order. The callers take this copy before busy(true), because
// DoEvents there may handle waiting clicks that change the ticks.
std::vector<std::string> tickedItems(ui::ListBox& items) {
  std::vector<std::string> ticked;
  for (int i = 0; i < items.ListCount(); ++i)
    if (items.Selected(i)) ticked.push_back(browser::itemAt(items, i));
  return ticked;
}

}  // namespace

void frmMVMass::Command25_Click() {
  if (!checkSelection(true) || !supplierFieldsTyped(*this)) return;
  // The fields are copied into locals up front, so a repeated attempt works with the same values
  // and reads no control. With Manufacturer and Inactive chosen, type is "1" and active is "0";
  // with Vendor and Active they are "2" and "1".
  const std::string company = upperTrim(combo("Combo6").Text());
  const std::string type = option("Option1").Value() ? "1" : "2";
  const std::string active = option("Option3").Value() ? "1" : "0";
  const std::string partNo = upperTrim(text("Text8").Text()), model = upperTrim(text("Text9").Text());
  const std::string cost = costText(vb::Trim(text("Text14").Text())),
                    leadTime = vb::Trim(combo("Combo9").Text());
  const bool overwrite = check("Check1").Value() == 1;
  if (ui::MsgBox("You are about to make a mass update. Are you sure you want to do this?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Proceed with Update?") != ui::vbYes)
    return;
  const std::vector<std::string> items = tickedItems(list("List1"));
  busy(true);
  const MassRow row{company, type, partNo, model, cost, leadTime, active};
  bool stored = true;
  const bool done = host::runDataRoutine({.code = "VM245",
                                          .title = "Update Failed",
                                          .message = "Could not retrieve data from database.",
                                          .beforeRetry = [this] { busy(false); }},
                                         [&] { stored = addMassRow(items, row, overwrite); });
  busy(false);
  // done is tested first because stored may still hold its starting true when the routine failed.
  // In that case neither line speaks, as the routine was given its own title and message.
  if (done && !stored) return reportItemsChanged();
  if (done) ui::MsgBox("Mass updates complete.", ui::vbOKOnly | ui::vbInformation, "Successful");
}

// Company and type are enough to name the rows to delete, so the part number, model, cost, lead
// time, status and overwrite box are neither checked nor used.
void frmMVMass::Command13_Click() {
  if (!checkSelection(true)) return;
  const std::string company = upperTrim(combo("Combo6").Text());
  const std::string type = option("Option1").Value() ? "1" : "2";
  if (ui::MsgBox("You are about to make a mass deletion. Are you sure you want to do this?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                 "Proceed with Deletion?") != ui::vbYes)
    return;
  const std::vector<std::string> items = tickedItems(list("List1"));
  busy(true);
  bool stored = true;
  const bool done = host::runDataRoutine({"VM248", "Update Failed", "Could not update database."},
                                         [&] { stored = deleteMassRows(items, company, type); });
  busy(false);
  if (done && !stored) return reportItemsChanged();
  if (done) ui::MsgBox("Mass deletion complete.", ui::vbOKOnly | ui::vbInformation, "Successful");
}

void frmMVMass::Command11_Click() {
  if (!checkSelection(false)) return;
  if (ui::MsgBox("You are about to make a mass update to recalculate standard costs for the selected "
                 "items.\r\nAre you "
                 "sure you want to do this?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Proceed with Update?") != ui::vbYes)
    return;
  const std::vector<std::string> items = tickedItems(list("List1"));
  busy(true);
  // One attempt over every ticked item; a failure changes no item and says so.
  bool stored = true;
  // Report::None keeps the routine quiet, so this method has to tell of a failure itself and adds
  // LastError to its text; the other two operations leave that to the routine.
  const bool done = host::runDataRoutine({.retry = host::Retry::Immediate, .report = host::Report::None},
                                         [&] { stored = recalculateMassCosts(items); });
  busy(false);
  if (!done) {
    ui::MsgBox("Could not update database.\r\n(" + host::ctx().LastError + ")", ui::vbOKOnly | ui::vbCritical,
               "Update Failed");
    return;
  }
  // stored counts only now that the routine is known to have run.
  if (!stored) return reportItemsChanged();
  ui::MsgBox("Mass update has been completed.", ui::vbOKOnly | ui::vbInformation, "Complete");
}

void frmMVMass::reportItemsChanged() {
  shared::reportChangedMeanwhile("An item checked in this list");
}

void frmMVMass::Command4_Click() {
  catalog::tickAll(list("List1"), true);
}

void frmMVMass::Command3_Click() {
  catalog::tickAll(list("List1"), false);
}

void frmMVMass::Command39_Click() {
  ShowCompanyInformation(combo("Combo6").Text());
}

void frmMVMass::Command2_Click() {
  Unload();
}

}  // namespace catalog
