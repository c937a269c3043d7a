/*
 * Shows the editor for one alert condition, fills its three lists and stores the choice. The
 * conditions window passes its request through hidden labels, Label6 holding the mode, Label5 the
 * old account and Label4 the old type, and through setEditedRows. SaveAlert gives all this to
 * writeAlertCondition inside a retried routine and unloads the window only when the condition was
 * written. The conditions window then builds its list anew.
 */
#include "alerts/frmAlertNew.h"

#include "alerts/alertrows.h"
#include "alerts/frmAlerts.h"
#include "alerts/hostaccounts.h"
#include "alerts/hostalerts.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using K = ui::Kind;

// These macros are string literals that the compiler joins to the literal before them, so a
// settings text in front of one must end with a semicolon.
#define NAVY_BOLD "BackStyle=0;ForeColor=&H00800000&;FontBold=1;FontName=Arial;FontSize=8.25"
#define ARIAL "FontName=Arial;FontSize=8.25"

const ui::FormSpec kForm{"frmAlertNew", "Alert Condition", 4440, 3840,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption              left   top  width height settings
  {K::Shape,         "Shape1",    "",                  -120, -120,  4680, 1095, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture3",  "",                     0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture1",  "",                  3280,  360,  1050,  315, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "picFade",   "",                  -120,  960,  4680,  135, "BorderStyle=0"},
  {K::Label,         "Label1",    "Set an alert for:",  120, 1200,  3000,  255, NAVY_BOLD},
  {K::Label,         "Label2",    "When a record is:",  120, 1800,  3000,  255, NAVY_BOLD},
  {K::Label,         "Label3",    "Set Priority to:",   120, 2400,  3000,  255, NAVY_BOLD},
  {K::ComboBox,      "Combo1",    "",                   120, 1440,  4215,  315, "Style=2;Sorted=1;ToolTipText=Select user.;" ARIAL},
  {K::ComboBox,      "Combo2",    "",                   120, 2040,  3015,  315, "Style=2;Sorted=1;ToolTipText=Select type.;" ARIAL},
  {K::ComboBox,      "Combo3",    "",                   120, 2640,  3030,  315, "Style=2;Sorted=1;ToolTipText=Select priority.;" ARIAL},
  {K::Label,         "Label6",    "0",                 3240, 2040,   100,  255, "Visible=0"},
  {K::Label,         "Label5",    "--",                3360, 2040,   100,  255, "Visible=0"},
  {K::Label,         "Label4",    "--",                3480, 2040,   100,  255, "Visible=0"},
  {K::CommandButton, "Command16", "",                   120, 3240,   580,  480, "ToolTipText=Save alert.;" ARIAL},
  {K::CommandButton, "Command15", "",                  3750, 3240,   580,  480, "Cancel=1;ToolTipText=Cancel.;" ARIAL},
};
// clang-format on
TALLIMAR_FORM(frmAlertNew)

dao::Database openItems() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
}

}  // namespace

frmAlertNew::frmAlertNew() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command16_Click", [this] { Command16_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
}

// Each step swallows or reports its own errors, so a picture that cannot be placed still leaves
// the lists filled.
void frmAlertNew::Form_Load() {
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1")); });
  LoadAlertAccounts();
  host::ignoreErrors([&] {
    ui::ComboBox& types = combo("Combo2");
    types.Clear();
    for (const char* type : {AlertTypeAdded, AlertTypeDeleted, AlertTypeEdited}) types.AddItem(type);
    // The reorder condition has no constant beside the other three: its stored wording changes
    // with the reorder trigger, so its text is asked for each time.
    types.AddItem(alertTypeOf(AlertReorder));
  });
  host::ignoreErrors([&] {
    ui::ComboBox& priorities = combo("Combo3");
    priorities.Clear();
    for (const char* priority : {"URGENT", "HIGH", "MEDIUM", "LOW"}) priorities.AddItem(priority);
  });
}

void frmAlertNew::LoadAlertAccounts() {
  ui::ComboBox& accounts = combo("Combo1");
  host::runDataRoutine({"VM257", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    // Cleared inside the routine, so that a retry after a partial fill does not list names twice.
    accounts.Clear();
    for (const std::string& name : hostAccountNames()) accounts.AddItem(name);
  });
}

void frmAlertNew::SaveAlert() {
  const std::string account = vb::Trim(combo("Combo1").Text());
  const std::string type = vb::Trim(combo("Combo2").Text());
  const std::string priority = vb::Trim(combo("Combo3").Text());
  const bool editing = vb::Trim(label("Label6").Caption()) == "1";
  // Built in both modes but handed over only when editing; a null pointer is what tells
  // writeAlertCondition that the condition is new.
  const EditedAlert edited{label("Label5").Caption(), label("Label4").Caption(), editedRows_};
  // Lives outside the routine so the outcome can be read after it; every attempt that gets through
  // the write sets it again.
  AlertWrite written = AlertWrite::Written;
  const bool saved = host::runDataRoutine({"VM258", "Update Failed", "Could not create alert."}, [&] {
    dao::Database db = openItems();
    written = writeAlertCondition(db, account, type, priority, editing ? &edited : nullptr);
    db.Close();
  });
  // The message boxes wait until the routine is over, so no retry repeats them and no box is open
  // while the database is. After a failed routine `written` says nothing, hence the test of
  // `saved` each time. Both refusals return before Unload and leave the editor open with its
  // choices.
  if (saved && written == AlertWrite::Exists) {
    ui::MsgBox("An alert already exists for this user and type.", ui::vbOKOnly | ui::vbCritical,
               "Alert Exists");
    return;
  }
  if (saved && written == AlertWrite::ChangedMeanwhile) {
    shared::reportChangedMeanwhile("This alert");
    return;
  }
  if (saved) Unload();
}

void frmAlertNew::Command16_Click() {
  // Stops at the first list without a choice and puts the focus there; nothing is saved until all
  // three have one.
  for (const char* list : {"Combo1", "Combo2", "Combo3"}) {
    if (vb::Trim(combo(list).Text()).empty()) {
      host::ignoreErrors([&] { combo(list).SetFocus(); });
      return;
    }
  }
  SaveAlert();
  frmAlerts& conditions = ui::form<frmAlerts>();
  // SetGrid has to come first, since LoadAlerts only appends rows. Both run whatever SaveAlert's
  // outcome was, so after a refusal the list behind the editor shows what is stored now.
  conditions.SetGrid();
  conditions.LoadAlerts();
}

void frmAlertNew::Command15_Click() {
  Unload();
}

}  // namespace alerts
