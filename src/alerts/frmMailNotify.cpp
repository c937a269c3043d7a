/*
 * Shows and saves who is notified for four kinds of stock event, with a list box, a count label
 * and an edit button for each. A rule number from 0 to 3 links everything: it indexes the rule
 * names, the lists, the counts and the rows kept from loading. Form_Load fills the lists from the
 * database; an edit button records its rule number in the shared alert state and opens the
 * recipient window, which rewrites that list in place. Edits stay in the list boxes until the save
 * passes all four lists, with their loaded rows, to writeRuleRows.
 */
#include "alerts/frmMailNotify.h"

#include "alerts/alertrows.h"
#include "alerts/alertstate.h"
#include "alerts/frmMailConfig.h"
#include "alerts/frmSelAccounts.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using K = ui::Kind;

// HEADING, LIST, EDIT and COUNT each stand as a complete settings string in kControls, so a change
// here alters the whole group of controls that uses it.
#define HEADING "BackStyle=0;AutoSize=1;ForeColor=&H00800000&;FontBold=1;FontName=Arial;FontSize=8.25"
#define LIST "BackColor=&H00FFFFFF&;FontName=Arial;FontSize=8.25"
#define EDIT "ToolTipText=Click to EDIT the listing."
#define COUNT                                                                                              \
  "ForeColor=&H00FFFFFF&;BackColor=&H00800000&;BorderStyle=1;Alignment=2;ToolTipText=Displays the number " \
  "of accounts to be notified."

// The lists are numbered down the columns, not across: List1 and List2 (rules 0 and 1) are on the
// left, List3 and List4 (rules 2 and 3) on the right. Each edit button sits beside its list at the
// same top, for example Command3 at 1440 beside List3.
const ui::FormSpec kForm{"frmMailNotify", "E-Mail Notifications", 12585, 6870,
                         "BorderStyle=1;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1;"
                         "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption  left   top  width height settings
  {K::Shape,         "Shape1",    "",       -960, -120, 16000, 1095, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture4",  "",          0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture11", "",       -240,  960, 15000,  135, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture1",  "",       9200,  360,  3300,  285, "BorderStyle=0;AutoSize=1"},
  {K::Label,         "Label6",    "Notify the following users when an item has reached its reorder point:",
                                               120, 1200,  5415,  255, HEADING},
  {K::Label,         "Label3",    "Notify the following users when an item is manually checked-out:",
                                              6360, 1200,  5415,  255, HEADING},
  {K::Label,         "Label1",    "Notify the following users when an item is manually checked-in:",
                                               120, 3720,  5415,  255, HEADING},
  {K::Label,         "Label5",    "Notify the following users when an inventory transfer is performed:",
                                              6360, 3720,  5415,  255, HEADING},
  {K::ListBox,       "List1",     "",          120, 1440,  5415, 1950, LIST},
  {K::ListBox,       "List3",     "",         6360, 1440,  5415, 1950, LIST},
  {K::ListBox,       "List2",     "",          120, 3960,  5415, 1950, LIST},
  {K::ListBox,       "List4",     "",         6360, 3960,  5415, 1950, LIST},
  {K::CommandButton, "cmdEdit",   "",         5640, 1440,   580,  480, EDIT},
  {K::CommandButton, "Command2",  "",         5640, 3960,   580,  480, EDIT},
  {K::CommandButton, "Command3",  "",        11880, 1440,   580,  480, EDIT},
  {K::CommandButton, "Command4",  "",        11880, 3960,   580,  480, EDIT},
  {K::Label,         "lblCount",  "0",         120, 3400,   735,  255, COUNT},
  {K::Label,         "lblCount2", "0",         120, 5920,   735,  255, COUNT},
  {K::Label,         "lblCount3", "0",        6360, 3405,   735,  255, COUNT},
  {K::Label,         "lblCount4", "0",        6360, 5925,   735,  255, COUNT},
  {K::CommandButton, "cmdSave",   "",          120, 6300,   580,  485, "ToolTipText=Click to SAVE notification settings."},
  {K::CommandButton, "Command1",  "",          780, 6300,   580,  485, "ToolTipText=Configure manual e-mail parameters."},
  {K::CommandButton, "cmdClose",  "",        11920, 6300,   580,  480, "Cancel=1;ToolTipText=Click to close notification menu."},
};
// clang-format on
TALLIMAR_FORM(frmMailNotify)

dao::Database openItems() {
  // The notification rules live in a different database file from the manual e-mail parameters,
  // which use gCtrl.mdb.
  return dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
}

}  // namespace

frmMailNotify::frmMailNotify() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdEdit_Click", [this] { cmdEdit_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("cmdSave_Click", [this] { cmdSave_Click(); });
  on("cmdClose_Click", [this] { cmdClose_Click(); });
}

// Adjusts the layout and the first heading, then loads the rules. Both adjustments are guarded, so
// an error in either still lets the lists fill.
void frmMailNotify::Form_Load() {
  host::ignoreErrors([&] {
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& logo = picture("Picture1");
    logo.Move(Width() - logo.Width() - 190, 360, logo.Width(), logo.Height());
    ui::ListBox& first = list("List1");
    // Puts the count 80 twips below the list's actual bottom edge: with the top 1440 and height
    // 1950 from kControls, that is 3470 instead of 3400.
    label("lblCount").setTop(first.Top() + first.Height() + 80);
  });
  // The heading follows the reorder trigger chosen on the defaults window, saved or not.
  host::ignoreErrors([&] {
    ui::Form* defaults = catalog::lookupWindow("frmDefaults");
    // Without that window to ask, the neutral caption from kControls stays.
    if (defaults == nullptr) return;
    label("Label6").setCaption(
        defaults->option("Option1").Value()
            ? "Notify the following users when an item is below its reorder point:"
            : "Notify the following users when an item is at or below its reorder point:");
  });
  LoadNotifyRules();
}

void frmMailNotify::LoadNotifyRules() {
  host::runDataRoutine({"VM269", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    // Cleared inside the attempt, so a retry after a partial fill starts from empty lists instead
    // of adding the same names twice.
    for (const char* name : RuleLists) list(name).Clear();
    dao::Database db = openItems();
    for (int rule = 0; rule < 4; ++rule) {
      // The names for the list and the rows for the later comparison come from the same read, so
      // loaded_ matches what the list showed when it was filled.
      RuleRows read = readRuleRows(db, NotifyRuleNames[rule]);
      for (const std::string& account : read.accounts) list(RuleLists[rule]).AddItem(account);
      loaded_[rule] = std::move(read.rows);
    }
    db.Close();
    // The counts are taken from the lists once all four rules have been read, so an attempt that
    // fails earlier leaves the labels as they were.
    for (int rule = 0; rule < 4; ++rule)
      label(RuleCounts[rule]).setCaption(std::to_string(list(RuleLists[rule]).ListCount()));
  });
  // Highlights the first entry. Each list is guarded separately, so one that cannot take the index
  // does not stop the others.
  for (const char* name : RuleLists) host::ignoreErrors([&] { list(name).setListIndex(0); });
}

// `rule` is the digit "0" to "3" that the recipient window turns back into an index; another value
// would select no rule there.
void frmMailNotify::editRule(const char* rule) {
  host::ignoreErrors([&] {
    // Must be set before the recipient window loads, because its Form_Load reads the value to
    // decide which names to tick.
    alertState().NotifyRuleSel = rule;
    frmSelAccounts& accounts = ui::form<frmSelAccounts>();
    accounts.picture("picBack").setPicture(picture("Picture11").Picture());
    // Modal, so this window's lists cannot be edited or saved by the user while the recipient
    // window works on one of them.
    accounts.Show(ui::vbModal, this);
  });
}

void frmMailNotify::cmdEdit_Click() {
  editRule("0");
}
void frmMailNotify::Command2_Click() {
  editRule("1");
}
void frmMailNotify::Command3_Click() {
  editRule("2");
}
void frmMailNotify::Command4_Click() {
  editRule("3");
}

// The parameter window has its own save, so changes made there do not wait for cmdSave here and
// are not undone by cmdClose.
void frmMailNotify::Command1_Click() {
  host::ignoreErrors([&] {
    frmMailConfig& parameters = ui::form<frmMailConfig>();
    parameters.picture("Picture11").setPicture(picture("Picture11").Picture());
    parameters.picture("Picture4").setPicture(picture("Picture4").Picture());
    parameters.Show(ui::vbModal, this);
  });
}

bool SaveNotifyRules(frmMailNotify& window, bool& changedMeanwhile) {
  std::vector<RuleChange> rules;
  // Collected once before the attempts, so a retry sends the same lists. The loaded rows are
  // passed as pointers into the window, which must therefore stay alive and not reload until the
  // write is over.
  for (int rule = 0; rule < 4; ++rule)
    rules.push_back({NotifyRuleNames[rule], window.list(RuleLists[rule]).items(), &window.loadedRule(rule)});
  changedMeanwhile = false;
  const bool saved = host::runDataRoutine({"VM268", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = openItems();
    // All four rules go in one call and share one result, so a conflict in one of them makes the
    // whole save report false.
    changedMeanwhile = !writeRuleRows(db, rules);
    db.Close();
  });
  // `saved` alone is not enough: the routine can finish without an error and still have found rows
  // changed since loading.
  return saved && !changedMeanwhile;
}

// The log entry is written after a successful save only, and does not depend on BypassConfirm,
// which governs just the message. After a failure the window stays open with the edited lists.
void frmMailNotify::cmdSave_Click() {
  bool changedMeanwhile = false;
  if (!SaveNotifyRules(*this, changedMeanwhile)) {
    if (changedMeanwhile) shared::reportChangedMeanwhile("The recipients of a notification");
    return;
  }
  host::WriteHostLog("Updated notification settings.");
  if (!host::options().BypassConfirm)
    ui::MsgBox("Notifications have been updated successfully.", ui::vbOKOnly | ui::vbInformation, "Success");
  Unload();
}

// Drops edits made through the recipient window, since they exist only in this window's list boxes
// until they are saved.
void frmMailNotify::cmdClose_Click() {
  Unload();
}

}  // namespace alerts
