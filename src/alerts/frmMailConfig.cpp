/*
 * Builds the manual e-mail parameter window from tables and carries ten on/off settings between
 * its controls, the settings in memory and their database rows. Tables tie each check box to its
 * row and its field, so loading, comparing and saving walk the same entries; the default address
 * source is handled apart, as three option buttons stored in two flags. Form_Load keeps a snapshot
 * of the settings and of the stored rows. The save compares the controls with the first to pick
 * what to write and passes the second along to detect rows changed meanwhile, then updates memory
 * last.
 */
#include "alerts/frmMailConfig.h"

#include <span>

#include "dao/dao.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/keyrows.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace alerts {

namespace {

using K = ui::Kind;

// These settings strings are joined to the literal before them at compile time and have no leading
// semicolon, so a prefix such as "BackStyle=0;WordWrap=1;" must end with its own.
#define NAVY_BOLD "ForeColor=&H00800000&;FontBold=1;FontName=Arial;FontSize=8.25"
#define OPTION "FontName=Arial;FontSize=8.25"

// With ControlBox=0 the title bar offers no close button, so the user leaves through cmdSave or
// cmdClose; Cancel=1 on the latter makes Esc do the same as a click on it.
const ui::FormSpec kForm{"frmMailConfig", "Manual E-Mail Parameters", 5190, 6030,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption                                                  left   top  width height settings
  {K::Shape,         "Shape1",    "",                                                      -1200, -120, 12495, 1095, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture4",  "",                                                          0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture11", "",                                                       -360,  960, 15000,  135, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture1",  "",                                                       1980,  360,  3090,  315, "BorderStyle=0;AutoSize=1"},
  {K::Label,         "Label1",    "These parameters only apply when sending e-mails manually and do not impact notifications sent automatically.",
                                                                                             120, 1100,  4935,  500, "BackStyle=0;WordWrap=1;" NAVY_BOLD},
  {K::Frame,         "Frame2",    " Options ",                                               120, 1680,  4935, 1815, NAVY_BOLD},
  {K::CheckBox,      "Check1",    "Disable e-mail capabilities.",                            120,  240,  4695,  255, "Container=Frame2;ToolTipText=Disable e-mail capabilities.;" OPTION},
  {K::CheckBox,      "Check2",    "Disable supplier/contact dropdown when sending e-mail.",  120,  480,  4790,  255, "Container=Frame2;ToolTipText=Disable supplier/contact dropdown when sending e-mail.;" OPTION},
  {K::CheckBox,      "Check3",    "Disable account dropdown when sending e-mail.",           120,  720,  4695,  255, "Container=Frame2;ToolTipText=Disable account dropdown when sending e-mail.;" OPTION},
  {K::CheckBox,      "Check4",    "Disable free-form address field when sending e-mail.",    120,  960,  4695,  255, "Container=Frame2;ToolTipText=Disable free-form address field when sending e-mail.;" OPTION},
  {K::CheckBox,      "Check7",    "Allow regular accounts to use e-mail capabilities.",      120, 1200,  4695,  255, "Container=Frame2;ToolTipText=Allow regular accounts to use e-mail capabilities.;" OPTION},
  {K::CheckBox,      "Check8",    "Allow read-only accounts to use e-mail capabilities.",    120, 1440,  4695,  255, "Container=Frame2;ToolTipText=Allow read-only accounts to use e-mail capabilities.;" OPTION},
  {K::Frame,         "Frame1",    " Defaults ",                                              120, 3600,  4935, 1575, NAVY_BOLD},
  {K::OptionButton,  "Option3",   "Default to Supplier / Contract.",                         120,  240,  4695,  255, "Container=Frame1;ToolTipText=Default to Supplier / Contract.;" OPTION},
  {K::OptionButton,  "Option1",   "Default to User Account.",                                120,  480,  4695,  255, "Container=Frame1;ToolTipText=Default to User Account.;" OPTION},
  {K::OptionButton,  "Option2",   "Default to free-form address field.",                     120,  720,  4695,  255, "Container=Frame1;ToolTipText=Default to free-form address field.;" OPTION},
  {K::CheckBox,      "Check5",    "Default to HTML messages.",                               120,  960,  4695,  255, "Container=Frame1;ToolTipText=Default to HTML messages.;" OPTION},
  {K::CheckBox,      "Check6",    "Default to include attachments.",                         120, 1200,  4695,  255, "Container=Frame1;ToolTipText=Default to include attachments.;" OPTION},
  {K::CommandButton, "cmdSave",   "",                                                        120, 5400,   580,  480, "ToolTipText=Save changes.;" OPTION},
  {K::CommandButton, "cmdClose",  "",                                                       4480, 5400,   580,  480, "Cancel=1;ToolTipText=Cancel changes.;" OPTION},
};
// clang-format on
TALLIMAR_FORM(frmMailConfig)

// The check boxes in the order the save writes them: control, eKeys row, setting in memory.
struct CheckSetting {
  // The control must be a check box named in kControls, since it is looked up by this string when
  // the window loads and saves.
  const char* control;
  const char* variable;
  // A pointer to member rather than a value, so one table entry can read or write the same setting
  // in the live settings, the snapshot and the copy being saved.
  bool host::SettingsState::*setting;
};
// Kept apart from kDefaults because settingRows puts the two address-source rows between the
// groups. A new entry here is loaded, compared, saved and copied to memory without further code.
const CheckSetting kOptions[] = {
    {"Check1", "DISABLML", &host::SettingsState::DisableMail},
    {"Check2", "DISABLEMLSUPP", &host::SettingsState::DisableMailSupp},
    {"Check3", "DISABLEMLACCT", &host::SettingsState::DisableMailAcct},
    {"Check4", "DISABLEMLFREE", &host::SettingsState::DisableMailFree},
    {"Check7", "ALLOWREGML", &host::SettingsState::AllowRegMail},
    {"Check8", "ALLOWROML", &host::SettingsState::AllowROMail},
};
const CheckSetting kDefaults[] = {
    {"Check5", "MLDEFHTML", &host::SettingsState::MailDefHTML},
    {"Check6", "MLDEFATTACH", &host::SettingsState::MailDefAttach},
};

// Every check box, options and defaults.
const std::span<const CheckSetting> kChecks[] = {kOptions, kDefaults};

// Used by the load and the save alike. The two false arguments open the file shared and writable,
// in the DAO order of options, then read-only.
dao::Database openSettingsFile() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\gCtrl.mdb", false, false, dao::connectString());
}

// The rows of the ten settings in the order the save writes them, with the value of each as
// `s` holds it.
std::vector<std::pair<std::string, bool>> settingRows(const host::SettingsState& s) {
  // The order is fixed and does not depend on the values: positions 0 to 5 are kOptions, 6 and 7
  // the address source, 8 and 9 kDefaults. SaveMailParameters relies on this when it compares two
  // results by index.
  std::vector<std::pair<std::string, bool>> rows;
  for (const CheckSetting& c : kOptions) rows.emplace_back(c.variable, s.*c.setting);
  // Two flags hold three choices: account is 1 and 0, free-form is 0 and 1, supplier/contact is 0
  // and 0.
  rows.emplace_back("MLDEFACCOUNT", s.MailDefAccount);
  rows.emplace_back("MLDEFFREE", s.MailDefFree);
  for (const CheckSetting& c : kDefaults) rows.emplace_back(c.variable, s.*c.setting);
  return rows;
}

}  // namespace

// The names bound here must match the control names in kControls. The check boxes and option
// buttons have no handlers, because their state is read when the user saves.
frmMailConfig::frmMailConfig() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdSave_Click", [this] { cmdSave_Click(); });
  on("cmdClose_Click", [this] { cmdClose_Click(); });
}

void frmMailConfig::Form_Load() {
  // Applies at 12 twips per pixel, which is 120 dpi (1440 / 12); at other scales the positions
  // from kControls stay. The logo is set 190 twips from the right edge: with a form width of 5190
  // and a logo 3090 wide, its left becomes 5190 - 3090 - 190 = 1910 instead of 1980.
  host::ignoreErrors([&] {
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& logo = picture("Picture1");
    logo.Move(Width() - logo.Width() - 190, 360, logo.Width(), logo.Height());
    label("Label1").setFontSize(8);
  });
  const host::SettingsState& s = host::settings();
  // A copy, not a reference: the save needs the values as they were on opening, even if the
  // settings in memory change while the window is open.
  shown_ = s;
  // The rows as stored now: the save writes over only those whose setting the user changed.
  host::ignoreErrors([&] {
    std::vector<std::string> variables;
    for (const auto& [variable, on] : settingRows(s)) variables.push_back(variable);
    dao::Database db = openSettingsFile();
    loaded_ = shared::readKeyRows(db, variables);
  });
  // Each box has its own guard, so an error on one does not keep the rest from being set.
  for (std::span<const CheckSetting> group : kChecks) {
    for (const CheckSetting& c : group)
      host::ignoreErrors([&] { check(c.control).setValue(s.*c.setting ? 1 : 0); });
  }
  // The account flag is tested first, so it wins if both flags are set, and supplier/contact is
  // the choice when neither is. SaveMailParameters gives the account button the same precedence.
  host::ignoreErrors([&] {
    if (s.MailDefAccount)
      option("Option1").setValue(true);
    else if (s.MailDefFree)
      option("Option2").setValue(true);
    else
      option("Option3").setValue(true);
  });
}

bool SaveMailParameters(frmMailConfig& window, bool& changedMeanwhile) {
  // The settings as the window shows them; memory takes them once the rows are written, so that
  // memory and the database never disagree after a failed save.
  host::SettingsState chosen = host::settings();
  // Starting from a copy of all settings, only the ten fields shown in the window are overwritten.
  for (std::span<const CheckSetting> group : kChecks)
    for (const CheckSetting& c : group) chosen.*c.setting = window.check(c.control).Value() == 1;
  chosen.MailDefAccount = window.option("Option1").Value();
  // Keeps at most one of the two flags set. If memory held both, the window opened on Option1, so
  // a save turns MLDEFFREE from 1 to 0 even if the user touched nothing.
  chosen.MailDefFree = !chosen.MailDefAccount && window.option("Option2").Value();

  // Only the settings changed in this window are written.
  std::vector<std::pair<std::string, std::string>> values;
  const std::vector<std::pair<std::string, bool>> shown = settingRows(window.shown()),
                                                  now = settingRows(chosen);
  // Moving from Option1 to Option2, for example, changes positions 6 and 7 and yields MLDEFACCOUNT
  // "0" and MLDEFFREE "1"; the other eight rows are not passed on.
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i].second != shown[i].second) values.emplace_back(now[i].first, now[i].second ? "1" : "0");
  // Set before the routine runs, so the caller reads a defined value even if no attempt gets as
  // far as writeKeyRows.
  changedMeanwhile = false;
  const bool saved = host::runDataRoutine({"VM270", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = openSettingsFile();
    // Assigned anew in each attempt, so the flag reflects the last one that reached the comparison
    // with the loaded rows.
    changedMeanwhile = !shared::writeKeyRows(db, window.loadedRows(), values);
    db.Close();
  });
  // On both early returns the settings in memory and the window's snapshot are untouched, so
  // another click on save compares against the same starting point.
  if (changedMeanwhile) return false;
  if (!saved) return false;
  // Copies field by field instead of assigning `chosen` as a whole, which leaves the other members
  // of the shared settings alone.
  host::SettingsState& s = host::settings();
  for (std::span<const CheckSetting> group : kChecks)
    for (const CheckSetting& c : group) s.*c.setting = chosen.*c.setting;
  s.MailDefAccount = chosen.MailDefAccount;
  s.MailDefFree = chosen.MailDefFree;
  return true;
}

// A failed save returns before Unload, so the window stays open with the user's entries.
// BypassConfirm skips just the success message; the window closes either way.
void frmMailConfig::cmdSave_Click() {
  bool changedMeanwhile = false;
  if (!SaveMailParameters(*this, changedMeanwhile)) {
    if (changedMeanwhile) shared::reportChangedMeanwhile("A manual e-mail parameter");
    return;
  }
  if (!host::options().BypassConfirm)
    ui::MsgBox("Notification parameters have been updated successfully.", ui::vbOKOnly | ui::vbInformation,
               "Success");
  Unload();
}

// Nothing needs undoing, because the controls reach the settings and the database through
// SaveMailParameters alone.
void frmMailConfig::cmdClose_Click() {
  Unload();
}

}  // namespace alerts
