/*
 * Moves what is charged to one cost center over to another, after showing the user how many rows
 * that concerns. Both lists are filled from the same accounts when the window loads.
 * Command1_Click then checks the choice, counts the rows, asks, and makes the change, handing the
 * counted rows on so that ChangeCostCenter can tell whether they are still the same.
 * OpenCostCenterBulkChange is the way in: it tests for the add-in's data path, loads the window,
 * dresses it and shows it.
 */
#include "bulk/frmCCBulk.h"

#include "bulk/costcenterdata.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/loadedrows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace bulk {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmCCBulk", "Cost Center Bulk Change", 5040, 5385,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=2;"
    "BackColor=&H00E0E0E0&"};
// Colours are written blue, green, red: &H00800000& has 80 in the blue byte and is navy.
#define NAVY "FontBold=1;ForeColor=&H00800000&"
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 5040,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture4",  "",   2940,  255, 1980,  450, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "COST CENTERS", 0, 0, 1980, 450, "Container=Picture4;FontSize=12;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 5040,  195, "BorderStyle=0"},
  {K::Image,         "Image1",    "",    120, 1290,  480,  480, "Picture=@info"},
  {K::Label,         "Label3",
   "This function allows you to change a cost center associated with items to another cost center. ",
                                          720, 1260, 4200,  630, NAVY},
  {K::Label,         "Label4",
   "Note: Warehouse cost centers and items that use the warehouse cost center are not affected.",
                                          720, 1890, 4200,  450, NAVY},
  {K::PictureBox,    "Picture1",  "",    120, 2430, 4800,  735, "BorderStyle=0"},
  {K::Label,         "Label1",    "Select FROM cost center:", 120, 60, 4560, 240, "Container=Picture1;FontBold=1"},
  {K::ComboBox,      "Combo4",    "",    120,  330, 4560,  315,
   "Container=Picture1;Style=2;Sorted=1;ToolTipText=Select FROM cost center."},
  {K::Image,         "Image2",    "",   2160, 3210,  360,  300, "Stretch=1;Picture=@down"},
  {K::Image,         "Image3",    "",   2520, 3210,  360,  300, "Stretch=1;Picture=@down"},
  {K::PictureBox,    "Picture2",  "",    120, 3555, 4800, 1035, "BorderStyle=0"},
  {K::Label,         "Label2",    "Select TO cost center:", 120, 60, 4560, 240, "Container=Picture2;FontBold=1"},
  {K::ComboBox,      "Combo1",    "",    120,  330, 4560,  315,
   "Container=Picture2;Style=2;Sorted=1;ToolTipText=Select TO cost center."},
  {K::CheckBox,      "Check1",    "Include changes to transaction log.", 120, 720, 4560, 255, "Container=Picture2"},
  {K::CommandButton, "Command1",  "",    120, 4800,  580,  480, "Picture=@ok;ToolTipText=Click to proceed."},
  {K::CommandButton, "Command15", "",   4340, 4800,  580,  480, "Cancel=1;Picture=@close;ToolTipText=Click to close."},
};
// clang-format on
#undef NAVY

// A plain pointer, so two of these cannot be joined with +; the prompt below starts such a chain
// with a std::string.
const char* const kCrLf = "\r\n";

}  // namespace

TALLIMAR_FORM(frmCCBulk)

frmCCBulk::frmCCBulk() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
}

void frmCCBulk::Form_Load() {
  LoadBulkCostCenters();
}

// Clears the lists inside the routine, so a repeated attempt starts from empty lists and adds no
// account twice. When the read fails, both lists stay empty.
void frmCCBulk::LoadBulkCostCenters() {
  host::runDataRoutine({"VM276", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    combo("Combo4").Clear();
    combo("Combo1").Clear();
    // Errors are caught per account, so one that cannot be added does not stop the rest. A Null
    // account arrives as an empty string and becomes a blank entry, which Command1_Click treats as
    // no choice.
    for (const std::string& account : ReadCostCenterAccounts())
      host::ignoreErrors([&] {
        combo("Combo4").AddItem(account);
        combo("Combo1").AddItem(account);
      });
  });
}

void frmCCBulk::Command1_Click() {
  const std::string from = vb::Trim(combo("Combo4").Text());
  const std::string to = vb::Trim(combo("Combo1").Text());
  if (from.empty()) return combo("Combo4").SetFocus();
  if (to.empty()) return combo("Combo1").SetFocus();
  // An exact comparison is enough, because the accounts were upper-cased when read: "a100" and
  // "A100" in the table both reach the lists as "A100".
  if (from == to) {
    ui::MsgBox("Cost centers must be different before proceeding.", ui::vbCritical, "Invalid Selections");
    return combo("Combo1").SetFocus();
  }
  // Read once, so that the count, the question and the change all follow the same choice even if
  // the box is changed later.
  const bool withLog = check("Check1").Value() == 1;
  // The counts are read in one attempt, the question is asked after it, and the change is an
  // attempt of its own: nobody waits inside an attempt.
  ChargedCounts n;
  if (!host::runDataRoutine({"VM277", "Update Failed", "Could not update database."},
                            [&] { n = CountCharged(from, withLog); }))
    return;
  // With 0 items and 5 transactions the run stops here when the log is left out and goes on when
  // it is included; with 3 items it goes on in both cases.
  if (n.items <= 0 && (!withLog || n.transactions <= 0)) {
    ui::MsgBox("There are no records that would be changed that match your criteria.", ui::vbCritical,
               "No Records");
    return;
  }
  std::string prompt = std::string("You are about to change the following:") + kCrLf + kCrLf +
                       std::to_string(n.items) + " item record(s).";
  if (withLog) prompt += kCrLf + std::to_string(n.transactions) + " transaction record(s).";
  prompt += std::string(kCrLf) + kCrLf + "Do you wish to proceed?";
  if (ui::MsgBox(prompt, ui::vbYesNo | ui::vbExclamation, "Confirmation Required") != ui::vbYes) return;
  // Two results are kept apart: `changed` tells whether the routine ran through, `counted` whether
  // the rows were still those the user was asked about. The routine can succeed while `counted`
  // comes back false, and then nothing was moved.
  bool counted = true;
  const bool changed = host::runDataRoutine({"VM277", "Update Failed", "Could not update database."},
                                            [&] { counted = ChangeCostCenter(from, to, withLog, n); });
  if (!changed) return;
  // The window stays open after this report, so the user can press the button again and get a
  // fresh count.
  if (!counted) {
    shared::reportChangedMeanwhile("An item or transaction charged to " + from);
    return;
  }
  ui::MsgBox("Updates have been successfully completed.", ui::vbInformation, "Success");
  Unload();
}

void frmCCBulk::Command15_Click() {
  Unload();
}

// The order matters: Load comes first so the picture boxes can be filled before the window is
// seen, and the modal Show comes last because it does not return until the window is closed.
void OpenCostCenterBulkChange() {
  if (vb::Trim(host::ctx().DravlinDataPath).empty()) {
    ui::MsgBox("This function requires that you have the Dravlin add-in installed.", ui::vbCritical,
               "Function not Supported");
    return;
  }
  frmCCBulk& w = ui::form<frmCCBulk>();
  w.Load();
  catalog::copyMainWindowPicture("Picture3", w.picture("Picture3"));
  host::ignoreErrors([&] {
    // The strip is copied if the administration window is found and has that control; otherwise
    // the window opens without it.
    if (ui::Form* admin = ui::formByName("frmAdmin"); admin && admin->hasControl("Picture11"))
      w.picture("Picture11").setPicture(admin->picture("Picture11").Picture());
  });
  w.Show(ui::vbModal);
}

}  // namespace bulk
