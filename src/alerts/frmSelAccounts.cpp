/*
 * Lets the user tick host accounts as recipients of one notification rule. The rule comes from the
 * shared alert state, set by the rules window before it opens this one. Loading lists the accounts
 * and ticks those already in that window's list; confirming replaces the list with the ticked
 * names and refreshes its count. Nothing is written to the database here, as storing the lists is
 * left to the rules window's own save.
 */
#include "alerts/frmSelAccounts.h"

#include "alerts/alertstate.h"
#include "alerts/frmMailNotify.h"
#include "alerts/hostaccounts.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using K = ui::Kind;

// List1 uses Style=1, a list with check boxes, so ticks are separate from the highlighted row. It
// is also sorted, so a row's index need not match the position of the name in the order it was
// added.
const ui::FormSpec kForm{"frmSelAccounts", "Select Users", 4815, 4305,
                         "BorderStyle=1;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1;"
                         "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption                            left   top  width height settings
  {K::PictureBox,    "picBack",   "",                                   0,    0,  4815, 4305, "BorderStyle=0"},
  {K::Label,         "Label6",    "Select all applicable accounts:",  120,  120,  4575,  255, "BackStyle=0;AutoSize=1;ForeColor=&H00800000&;FontBold=1;FontName=Arial;FontSize=8.25"},
  {K::ListBox,       "List1",     "",                                 120,  360,  4575, 3180, "Sorted=1;Style=1;FontName=Arial;FontSize=8.25"},
  {K::CommandButton, "cmdSave",   "",                                 120, 3720,   580,  480, "Default=1;ToolTipText=Click to continue."},
  {K::CommandButton, "cmdYesSel", "",                                 780, 3720,   580,  480, "ToolTipText=Click to select all accounts."},
  {K::CommandButton, "cmdNoSel",  "",                                1440, 3720,   580,  480, "ToolTipText=Click to deselect all accounts."},
  {K::CommandButton, "cmdClose",  "",                                4120, 3720,   580,  480, "Cancel=1;ToolTipText=Cancel changes."},
};
// clang-format on
TALLIMAR_FORM(frmSelAccounts)

// The rule (0 to 3) that NotifyRuleSel names; -1 for any other value.
int selectedRule() {
  const std::string& sel = alertState().NotifyRuleSel;
  // Exactly one character is accepted: "2" gives '2' - '0' = 2, while an empty string, "4" or "12"
  // gives -1.
  return sel.size() == 1 && sel[0] >= '0' && sel[0] <= '3' ? sel[0] - '0' : -1;
}

}  // namespace

frmSelAccounts::frmSelAccounts() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdSave_Click", [this] { cmdSave_Click(); });
  on("cmdYesSel_Click", [this] { cmdYesSel_Click(); });
  on("cmdNoSel_Click", [this] { cmdNoSel_Click(); });
  on("cmdClose_Click", [this] { cmdClose_Click(); });
}

void frmSelAccounts::Form_Load() {
  // picBack covers the whole form, so it is sent to the back to keep it from hiding the list and
  // buttons.
  host::ignoreErrors([&] { picture("picBack").ZOrder(1); });
  LoadNotifyAccounts();
}

void frmSelAccounts::LoadNotifyAccounts() {
  ui::ListBox& accounts = list("List1");
  // The names are read in the attempt; the list is filled and drawn after it.
  std::vector<std::string> names;
  // loaded_ records whether the ticks can be relied on; cmdSave_Click checks it before replacing
  // the rule's list.
  loaded_ = host::runDataRoutine({"VM267", "Retrieval Error", "Could not retrieve data from database."},
                                 [&] { names = hostAccountNames(); });
  if (loaded_)
    loaded_ = host::ignoreErrors([&] {
      accounts.Clear();
      for (const std::string& name : names) accounts.AddItem(name);
      ui::DoEvents();
      const int rule = selectedRule();
      if (rule < 0) return;
      // Compared through List(i), because sorting may have moved the names. A recipient that
      // matches no host account gets no tick and so drops out of the list if the user confirms.
      const std::vector<std::string> recipients = ui::form<frmMailNotify>().list(RuleLists[rule]).items();
      for (int i = 0; i < accounts.ListCount(); ++i)
        for (const std::string& recipient : recipients)
          // The rules window holds its names upper-cased: a name matches whatever its case.
          if (vb::UCase(accounts.List(i)) == vb::UCase(recipient)) accounts.setSelected(i, true);
    });
  host::ignoreErrors([&] { accounts.setListIndex(0); });
}

void frmSelAccounts::cmdSave_Click() {
  host::ignoreErrors([&] {
    const int rule = selectedRule();
    // After a failed load the ticks do not show the recipients: the rule's list stays as it was.
    if (rule >= 0 && loaded_) {
      ui::ListBox& ruleList = ui::form<frmMailNotify>().list(RuleLists[rule]);
      // The list is rebuilt from nothing, so unticked accounts disappear and no name is added
      // twice; with no ticks it ends empty and the count shows 0.
      ruleList.Clear();
      ui::ListBox& accounts = list("List1");
      for (int i = 0; i < accounts.ListCount(); ++i)
        if (accounts.Selected(i)) ruleList.AddItem(accounts.List(i));
      ui::form<frmMailNotify>().label(RuleCounts[rule]).setCaption(std::to_string(ruleList.ListCount()));
    }
  });
  // Outside the guard, so the window closes even when the list was left alone or an error was
  // ignored.
  Unload();
}

void frmSelAccounts::tickAll(bool on) {
  host::ignoreErrors([&] {
    ui::ListBox& accounts = list("List1");
    // Ticking rows can move the highlight, so its position is remembered and put back after the
    // loop.
    const int highlighted = accounts.ListIndex();
    for (int i = 0; i < accounts.ListCount(); ++i) accounts.setSelected(i, on);
    accounts.setListIndex(highlighted);
  });
}

void frmSelAccounts::cmdYesSel_Click() {
  tickAll(true);
}
void frmSelAccounts::cmdNoSel_Click() {
  tickAll(false);
}

// The rules window's list was not touched while ticking, so closing is enough to cancel.
void frmSelAccounts::cmdClose_Click() {
  Unload();
}

}  // namespace alerts
