/*
 * Lists the alert conditions in a grid and starts their adding, changing and deleting. While
 * LoadAlerts fills the grid it also keeps, by type and account, the rows as they were read; an
 * edit or a delete passes these on, so that a condition changed since the listing is not written
 * over. The grid and loaded_ belong together: SetGrid empties both and LoadAlerts fills both, in
 * that order. Adding and editing share the editor window, which prepareEditor readies before it is
 * shown.
 */
#include "alerts/frmAlerts.h"

#include "alerts/alertrows.h"
#include "alerts/frmAlertNew.h"
#include "alerts/hostaccounts.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using K = ui::Kind;

#define NAVY_BOLD "BackStyle=0;ForeColor=&H00800000&;FontBold=1;FontName=Arial;FontSize=8.25"
#define BUTTON "FontName=Arial;FontSize=8.25"

const ui::FormSpec kForm{"frmAlerts", "Alert Conditions", 5295, 4680,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption           left   top  width height settings
  {K::Shape,         "Shape1",    "",               -120, -120,  5535, 1095, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture3",  "",                  0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture1",  "",               4100,  330,  1050,  315, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "picFade",   "",               -120,  960,  5535,  135, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",                120, 1120,   360,  330, "BorderStyle=0"},
  {K::Label,         "Label1",    "Active Alerts:",  550, 1155,  2500,  255, NAVY_BOLD},
  {K::Grid,          "m1",        "",                120, 1500,  5055, 2415, "FixedRows=1;FixedCols=0;Cols=3;Rows=1"},
  {K::CommandButton, "Command14", "",                120, 4080,   580,  480, "ToolTipText=Click here to ADD a new alert.;" BUTTON},
  {K::CommandButton, "Command12", "",                780, 4080,   580,  480, "ToolTipText=Click here to EDIT the selected alert.;" BUTTON},
  {K::CommandButton, "Command13", "",               1440, 4080,   580,  480, "ToolTipText=Click here to DELETE the selected alert.;" BUTTON},
  {K::CommandButton, "Command15", "",               4590, 4080,   580,  480, "Cancel=1;ToolTipText=Click to close the alert conditions screen.;" BUTTON},
};
// clang-format on
TALLIMAR_FORM(frmAlerts)

const char* const kHeadings[] = {"Action", "Notify", "Priority"};
// The action names the longest texts ("AT OR BELOW REORDER POINT"); priorities are single words.
const double kWidths[] = {2700, 1450, 850};

// Trimmed because the result also serves as a key: the texts from readAlertRows are trimmed, and a
// key made from the grid has to equal one made from them.
std::string cellText(ui::FlexGrid& grid, int row, int col) {
  return vb::Trim(grid.TextMatrix(row, col));
}

}  // namespace

frmAlerts::frmAlerts() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command14_Click", [this] { Command14_Click(); });
  on("Command12_Click", [this] { Command12_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
  // A double click on a row edits it, as the EDIT button and the Enter key do.
  on("m1_DblClick", [this] { Command12_Click(); });
  on("m1_KeyDown", [this](ui::EventArgs& e) { m1_KeyDown(e); });
}

void frmAlerts::Form_Load() {
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1")); });
  SetGrid();
  LoadAlerts();
  catalog::copyMainWindowPicture("picFade", picture("picFade"));
}

void frmAlerts::SetGrid() {
  // Emptied with the grid: LoadAlerts keeps an entry it finds, so an old one would outlive the
  // reload and make the next edit of a changed condition fail its comparison.
  loaded_.clear();
  host::ignoreErrors([&] {
    ui::FlexGrid& g = grid("m1");
    g.Clear();
    g.setRows(1);
    g.setCols(3);
    for (int c = 0; c < 3; ++c) {
      g.setTextMatrix(0, c, kHeadings[c]);
      g.setColWidth(c, kWidths[c]);
    }
  });
}

void frmAlerts::LoadAlerts() {
  ui::FlexGrid& g = grid("m1");
  // A failed attempt may have appended some rows already. If the grid had only its heading and
  // three rows were added before the error, the retry first sets the count back from 4 to 1, and
  // no condition is listed twice.
  const int rowsBefore = g.Rows();
  host::DataRoutine routine{"VM259", "Retrieval Failed", "Could not load alert listing."};
  routine.beforeRetry = [&] { g.setRows(rowsBefore); };
  host::runDataRoutine(routine, [&] {
    dao::Database db =
        dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
    for (const AlertRow& a : readAlertRows(db)) {
      // Rows count from 0, so the old count is the index of the new row: with the heading alone,
      // Rows() is 1 and the first condition goes to row 1.
      const int row = g.Rows();
      g.setRows(row + 1);
      g.setTextMatrix(row, 0, a.type);
      g.setTextMatrix(row, 1, a.user);
      g.setTextMatrix(row, 2, a.priority);
      // What an edit or a delete of the row writes over, named as they name it.
      const std::string type = vb::UCase(a.type), user = vb::UCase(a.user);
      // Several grid rows can share a type and account and differ in priority. One entry covers
      // them all, so it is read only for the first of them.
      if (!loaded_.contains({type, user})) loaded_[{type, user}] = readAlertCondition(db, user, type);
    }
    db.Close();
  });
}

// Builds the key as LoadAlerts does, type before account and both in upper case. A row without an
// entry gives a LoadedRows that nothing was read into.
shared::LoadedRows frmAlerts::loadedCondition(int row) {
  ui::FlexGrid& g = grid("m1");
  const auto found = loaded_.find({vb::UCase(cellText(g, row, 0)), vb::UCase(cellText(g, row, 1))});
  return found == loaded_.end() ? shared::LoadedRows() : found->second;
}

// Row 0 is the heading, which leaves 0 free to mean no selection. A row past the end or an empty
// current cell counts as none too.
int frmAlerts::selectedRow() {
  ui::FlexGrid& g = grid("m1");
  if (g.Row() < 1 || g.Row() >= g.Rows() || vb::Trim(g.Text()).empty()) return 0;
  return g.Row();
}

ui::Form& frmAlerts::prepareEditor(const char* mode) {
  frmAlertNew& editor = ui::form<frmAlertNew>();
  editor.picture("Picture3").setPicture(picture("Picture3").Picture());
  editor.picture("picFade").setPicture(picture("picFade").Picture());
  editor.label("Label6").setCaption(mode);
  // The editor may still hold the rows of an earlier edit; they are dropped here in both modes.
  editor.setEditedRows({});
  return editor;
}

void frmAlerts::Command14_Click() {
  host::ignoreErrors([&] { prepareEditor("0").Show(ui::vbModal, this); });
}

void frmAlerts::Command12_Click() {
  host::ignoreErrors([&] {
    const int row = selectedRow();
    if (row == 0) return shared::refuseMissingSelection("an alert");
    ui::FlexGrid& g = grid("m1");
    ui::Form& editor = prepareEditor("1");
    // Must follow prepareEditor, which has just emptied these rows.
    ui::form<frmAlertNew>().setEditedRows(loadedCondition(row));
    const std::string type = vb::UCase(cellText(g, row, 0));
    const std::string account = vb::UCase(cellText(g, row, 1));
    // The labels keep the old type and account while the user changes the lists, so that the save
    // can find the condition to replace.
    editor.label("Label4").setCaption(type);
    editor.label("Label5").setCaption(account);
    // Account names are listed as the host stores them: the entry is found without regard to case.
    ui::ComboBox& accounts = editor.combo("Combo1");
    accounts.setListIndex(entryIndexOf(accounts, account));
    editor.combo("Combo2").setText(type);
    // The priorities in the editor's list are in upper case, so a stored "High" has to become
    // "HIGH" to match its entry.
    editor.combo("Combo3").setText(vb::UCase(cellText(g, row, 2)));
    editor.Show(ui::vbModal, this);
  });
}

// Takes all values from the grid before the routine starts, so every retry deletes the same
// condition. The two results give three outcomes: true for deleted, false with changedMeanwhile
// for a refusal, and false without it for a failure.
bool frmAlerts::DeleteAlert(int row, bool& changedMeanwhile) {
  ui::FlexGrid& g = grid("m1");
  const std::string account = vb::UCase(cellText(g, row, 1));
  const std::string type = vb::UCase(cellText(g, row, 0));
  const std::string priority = vb::UCase(cellText(g, row, 2));
  const shared::LoadedRows loaded = loadedCondition(row);
  host::DataRoutine routine{"VM260", "Update Failed", "Could not delete alert."};
  routine.boxTitle = "Updated Failed";
  changedMeanwhile = false;
  const bool deleted = host::runDataRoutine(routine, [&] {
    dao::Database db =
        dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
    changedMeanwhile = !deleteAlertCondition(db, loaded, account, type, priority);
    db.Close();
  });
  return deleted && !changedMeanwhile;
}

void frmAlerts::Command13_Click() {
  const int row = selectedRow();
  if (row == 0) return shared::refuseMissingSelection("an alert");
  ui::FlexGrid& g = grid("m1");
  const std::string shown =
      g.TextMatrix(row, 0) + " - " + g.TextMatrix(row, 1) + " - " + g.TextMatrix(row, 2) + "?";
  // The second button is the default, so pressing Enter at once answers No.
  if (ui::MsgBox("Delete the following alert:\r\n" + shown,
                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, "Delete Alert?") != ui::vbYes)
    return;
  bool changedMeanwhile = false;
  // The delete reads the grid row and its entry in loaded_, so it has to come before SetGrid
  // clears them.
  const bool deleted = DeleteAlert(row, changedMeanwhile);
  SetGrid();
  LoadAlerts();
  // Told after the reload, when the list behind the box already shows the condition as it is now
  // stored.
  if (changedMeanwhile) shared::reportChangedMeanwhile("This alert");
  // BypassConfirm silences only this success message; the question before the delete is asked
  // regardless.
  if (deleted && !host::options().BypassConfirm)
    ui::MsgBox("Alert successfully deleted.", ui::vbOKOnly | ui::vbInformation, "Success");
}

void frmAlerts::Command15_Click() {
  Unload();
}

void frmAlerts::m1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyReturn) {
    e.KeyCode = 0;  // taken here, not as a double click too
    Command12_Click();
  } else if (e.KeyCode == ui::vbKeyDelete) {
    // The key goes through the same question as the DELETE button.
    Command13_Click();
  }
}

}  // namespace alerts
