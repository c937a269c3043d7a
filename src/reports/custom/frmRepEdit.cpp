/*
 * Edits the stored reports: selecting a title reads its row into loadedRow_ and shows its
 * statement and access level, and saving or deleting works on that row. edited() allows saving and
 * blocks the test run, loaded() does the reverse, so the test run, which goes by title, is offered
 * for a statement that has been stored. Statements are stored with ~ in place of the single quote
 * and shown with real quotes. When a save or delete finds the row changed meanwhile, the user is
 * told and the loaded row stays in place.
 */
#include "reports/custom/frmRepEdit.h"

#include "catalog/lookupstate.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "reports/custom/frmInputBox.h"
#include "reports/custom/frmRepVar.h"
#include "reports/custom/frmSchema.h"
#include "reports/custom/reportedit.h"
#include "reports/custom/reportsql.h"
#include "reports/custom/titles.h"
#include "reports/output/frmOutput.h"
#include "reports/reportstate.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmRepEdit", "Report Editor", 13305, 8235,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", -90, -120, 13500, 1095, "BackStyle=1;BackColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture1", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture4", "", 10620, 280, 2445, 420, "BorderStyle=0"},
    {K::PictureBox, "Picture5", "", -120, 960, 13500, 135, "BorderStyle=0"},
    {K::Label, "Label1", "Available Reports:", 120, 1200, 3000, 255, "FontBold=1;ForeColor=&H00800000&"},
    {K::ListBox, "List1", "", 120, 1440, 4200, 5735, "Sorted=1;ScrollsSideways=1;ToolTipText=Report listing."},
    {K::Label, "Label4", "0", 120, 7235, 1200, 255, "Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::Label, "Label2", "SQL Command:", 4440, 1200, 3000, 255, "FontBold=1;ForeColor=&H00800000&;ActsAsButton=1"},
    {K::TextBox, "Text1", "", 4440, 1440, 8745, 5240,
     "MultiLine=1;ScrollBars=2;FontName=Courier New;FontSize=9"},
    {K::Label, "Label3", "Minimum Access Level:", 4440, 6740, 3000, 255, "FontBold=1"},
    {K::OptionButton, "Option1", "Read-Only", 4440, 6960, 1300, 255, "ToolTipText=All users can run report."},
    {K::OptionButton, "Option2", "Regular", 5820, 6960, 1300, 255,
     "Value=1;ToolTipText=Regular and SysAdmin accounts can run report."},
    {K::OptionButton, "Option3", "System Administrator", 7200, 6960, 2400, 255,
     "ToolTipText=Only SysAdmin's can run report."},
    {K::CommandButton, "Command14", "", 1440, 7225, 580, 480, "ToolTipText=Click here to create a new report."},
    {K::CommandButton, "Command13", "", 2100, 7225, 580, 480, "ToolTipText=Click to delete the selected report."},
    {K::CommandButton, "Command17", "", 2760, 7225, 580, 480,
     "Enabled=0;ToolTipText=Click to save report information."},
    {K::CommandButton, "Command1", "", 3420, 7225, 580, 480, "ToolTipText=View field mapping."},
    {K::CommandButton, "Command2", "", 4080, 7225, 580, 480, "ToolTipText=View available SQL variables."},
    {K::CommandButton, "Command4", "", 11865, 7225, 580, 480, "ToolTipText=Click to run selected report."},
    {K::CommandButton, "Command5", "", 12525, 7225, 580, 480,
     "Cancel=1;ToolTipText=Click to close the report editor."},
};
// clang-format on

const char* const kOptions[] = {"Option1", "Option2", "Option3"};

}  // namespace

TALLIMAR_FORM(frmRepEdit)

frmRepEdit::frmRepEdit() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("List1_Click", [this] { List1_Click(); });
  on("List1_KeyDown", [this](ui::EventArgs& e) { List1_KeyDown(e); });
  on("Text1_Change", [this] { edited(); });
  // A click on the level already set counts as an edit too; the save compares the values itself
  // and passes no level if it is the same.
  for (const char* o : kOptions) on(std::string(o) + "_Click", [this] { edited(); });
  on("Label2_Click", [this] { Label2_Click(); });
  on("Command17_Click", [this] { Command17_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command14_Click", [this] { Command14_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
}

void frmRepEdit::Form_Load() {
  copyMainPicture("picFade", picture("Picture5"));
  host::ignoreErrors([&] { autoSizeViewer(*this); });
  host::ignoreErrors([&] { placeTitlePicture(*this, picture("Picture4"), 200); });
}

// The order matters, since later positions are read from controls moved earlier: the buttons set
// the list height, the list sets the height of the statement box, and that box places the access
// level label and its options. With a height of 8235 the buttons go to 8235 - 480 - 530 = 7225,
// the list becomes 7225 - 1440 - 50 = 5735 high and the box 5735 - 495 = 5240. Each step has its
// own guard, so one that fails does not stop the rest.
void frmRepEdit::Form_Resize() {
  const double w = Width(), h = Height();
  host::ignoreErrors([&] {
    shape("Shape1").setWidth(w + 1200);
    picture("Picture5").setWidth(w + 1200);
  });
  host::ignoreErrors([&] { picture("Picture4").setLeft(w - picture("Picture4").Width() - 240); });
  host::ignoreErrors([&] {
    for (const char* b :
         {"Command14", "Command13", "Command17", "Command1", "Command2", "Command4", "Command5"})
      button(b).setTop(h - button(b).Height() - 530);
  });
  host::ignoreErrors([&] { list("List1").setHeight(button("Command14").Top() - list("List1").Top() - 50); });
  host::ignoreErrors([&] { label("Label4").setTop(list("List1").Top() + list("List1").Height() + 60); });
  host::ignoreErrors([&] { button("Command5").setLeft(w - button("Command5").Width() - 200); });
  host::ignoreErrors([&] { button("Command4").setLeft(button("Command5").Left() - 660); });
  host::ignoreErrors([&] {
    ui::TextBox& sql = text("Text1");
    sql.setWidth(button("Command5").Left() + button("Command5").Width() - sql.Left());
    sql.setHeight(list("List1").Height() - 495);
  });
  host::ignoreErrors([&] { label("Label3").setTop(text("Text1").Top() + text("Text1").Height() + 60); });
  host::ignoreErrors([&] {
    for (const char* o : kOptions) option(o).setTop(label("Label3").Top() + 220);
  });
}

void frmRepEdit::edited() {
  button("Command17").setEnabled(true);
  button("Command4").setEnabled(false);
}

void frmRepEdit::loaded() {
  button("Command17").setEnabled(false);
  button("Command4").setEnabled(true);
}

// The index in kOptions is the stored access level: 0 for Option1, 1 for Option2, 2 for Option3.
// The result is -1 when no option is set.
int frmRepEdit::selectedAccess() {
  for (int i = 0; i < 3; ++i)
    if (option(kOptions[i]).Value()) return i;
  return -1;
}

void frmRepEdit::List1_Click() {
  const std::string title = list("List1").Text();
  if (vb::Trim(title).empty()) return;
  // The old row is dropped before the new one is read. If the read fails, the box is empty and a
  // save or delete is refused instead of reaching the report selected before.
  loadedTitle_.clear();
  loadedRow_ = {};
  text("Text1").setText("");
  auto report = SelectStoredReport(title);
  if (!report) return;
  if (!vb::Trim(report->RepSQL).empty()) text("Text1").setText(vb::Replace(report->RepSQL, "~", "'"));
  // Any other stored level leaves the options as they stood. shownAccess_ then records the option
  // left over, so a save keeps the stored level unless the user picks a different option.
  if (report->MinAccess == "0" || report->MinAccess == "1" || report->MinAccess == "2")
    option(kOptions[report->MinAccess[0] - '0']).setValue(true);
  loadedTitle_ = title;
  loadedRow_ = std::move(report->row);
  // Both values are taken from the controls and not from the row, so the save later compares
  // control text with control text, quotes included.
  shownSql_ = text("Text1").Text();
  shownAccess_ = selectedAccess();
  // Comes last, because filling the box and setting an option can raise the events that call
  // edited().
  loaded();
}

void frmRepEdit::List1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyDelete && button("Command13").Enabled()) Command13_Click();
}

void frmRepEdit::Command17_Click() {
  // Nothing is selected (after a delete): there is no report to save into.
  if (!loadedRow_.isRead()) return shared::refuseMissingSelection("a report");
  ui::TextBox& sql = text("Text1");
  const std::string typed = sql.Text();
  const int access = selectedAccess();
  // The quotes are replaced for storing: Item='A1' becomes Item=~A1~. The variable typed keeps the
  // text with its quotes, for the comparison below and for putting it back after a conflict.
  sql.setText(vb::Replace(typed, "'", "~"));
  // Only what was changed in this opening of the report is written over it.
  std::optional<std::string> storedSql, minAccess;
  if (typed != shownSql_) storedSql = vb::Trim(sql.Text());
  // If the level differs from the one shown and no option is set, level 1 (Regular) is stored.
  if (access != shownAccess_) minAccess = std::to_string(access < 0 ? 1 : access);
  const StoredReportChange outcome = SaveStoredReport(loadedRow_, storedSql, minAccess);
  if (outcome == StoredReportChange::Failed) return;
  if (outcome == StoredReportChange::ChangedMeanwhile) {
    sql.setText(typed);
    shared::reportChangedMeanwhile("This report");
    return;
  }
  const std::string title = loadedTitle_;
  loaded();
  // Reads the saved row back, so that the next save or delete starts from the row as it now is,
  // and shows the quotes again. The call clears loadedTitle_ and sets it only when the read
  // succeeds, hence the copy taken above for the log.
  List1_Click();
  host::WriteHostLog("Updated Report: " + vb::UCase(vb::Trim(title)));
}

void frmRepEdit::Command13_Click() {
  const std::string title = vb::Trim(list("List1").Text());
  // A title can be highlighted although its row could not be read, so both are checked. The delete
  // goes by the row; the title serves the question and the log.
  if (title.empty() || !loadedRow_.isRead()) return shared::refuseMissingSelection("a report");
  if (ui::MsgBox("Are you sure you want to delete report: \r\n" + title + "?",
                 ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, "Delete Report") != ui::vbYes)
    return;
  const StoredReportChange outcome = DeleteStoredReport(loadedRow_);
  if (outcome == StoredReportChange::Failed) return;
  if (outcome == StoredReportChange::ChangedMeanwhile) {
    shared::reportChangedMeanwhile("This report", "Delete Failed");
    return;
  }
  host::WriteHostLog("Deleted Report: " + title);
  loadedTitle_.clear();
  loadedRow_ = {};
  LoadReportEditorTitles();
  text("Text1").setText("");
  ui::MsgBox("Report successfully deleted.", ui::vbInformation, "Success");
}

void frmRepEdit::Command14_Click() {
  ui::form<frmInputBox>().Show(ui::vbModal);
}

void frmRepEdit::Command2_Click() {
  ShowReportVariables();
}

void frmRepEdit::Command1_Click() {
  frmSchema& fields = ui::form<frmSchema>();
  copyPicture(catalog::lookupWindow("frmAdmin"), "Picture3", fields.picture("Picture3"));
  fields.Show(ui::vbModal);
}

void frmRepEdit::Label2_Click() {
  // The statement in the large box, unlocked, with the button that writes it back here.
  host::ignoreErrors([&] { ui::openWindow("frmDataZoom", {text("Text1").Text(), true}); });
}

void frmRepEdit::Command4_Click() {
  RunEditorTest();
}

void frmRepEdit::Command5_Click() {
  Unload();
}

void RunEditorTest() {
  frmRepEdit& editor = ui::form<frmRepEdit>();
  const std::string title = editor.list("List1").Text();
  if (vb::Trim(title).empty()) return;
  // The run goes by title, so text in the box that has not been saved plays no part. When it
  // returns false, no output window is opened.
  if (!runStoredReport(title, TestRunCodes)) return;
  frmOutput& output = ui::form<frmOutput>();
  // Dressing and sizing must come before Show, which returns only after the modal window has been
  // closed.
  dressOutput(title, loadedMainWindow(), "Picture3");
  host::ignoreErrors([&] { autoSizeViewer(output); });
  output.Show(ui::vbModal);
}

}  // namespace reports
