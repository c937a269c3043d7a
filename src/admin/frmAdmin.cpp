/*
 * Edits the administrative settings through a working copy, host::options().Admin. Form_Load fills
 * the controls from that copy and keeps a snapshot of it in opening_; the buttons and dialogs then
 * change just the controls. Command13_Click checks the fields, writes the controls back to the
 * copy, and hands snapshot and copy to adminChanges to find what to store. The snapshot must
 * therefore be taken before keepWorkingCopy overwrites the copy. Super users come from frmAccts,
 * which adds straight to List2 here, and the folder fields can be filled by a file dialog.
 */
#include "admin/frmAdmin.h"

#include <filesystem>

#include "admin/frmAccts.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "host/utilities.h"
#include "shared/launch.h"
#include "shared/loadedrows.h"
#include "shared/typedtext.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;

#define FRAME "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackColor=&H00E0E0E0&"
#define TEXT "FontName=Arial;FontSize=8.25"
#define BUTTON "BackColor=&H00FFFFFF&;FontName=Arial;FontSize=8.25"
// Gives the function buttons one size and puts them in Frame3, so left and top count from that
// frame's corner. The tip is joined into the settings text and must be a string literal without a
// semicolon, which separates settings.
#define FUNC(name, caption, left, top, tip) \
  { K::CommandButton, name, caption, left, top, 2565, 375, "Container=Frame3;ToolTipText=" tip ";" BUTTON }

const ui::FormSpec kForm{"frmAdmin", "Tallimar Administration", 10755, 9240,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&;FontName=Arial;FontSize=8.25"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name          caption                                   left   top  width height settings
  {K::Shape,         "Shape1",     "",                                       -120, -120, 11000, 1080, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture3",   "",                                          0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture1",   "",                                       6530,  300,  4000,  315, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,    "Picture11",  "",                                          0,  960, 10875,  195, "BorderStyle=0;AutoSize=1"},
  {K::Frame,         "Frame1",     "System Parameters",                       120, 1200,  5100, 3500, FRAME},
  {K::ListBox,       "List1",      "",                                        120,  240,  4860, 3140, "Container=Frame1;Style=1;ScrollsSideways=1;ToolTipText=System Parameters;" TEXT},
  {K::Frame,         "Frame2",     "Super-User Access ",                      120, 4800,  5100, 2100, FRAME},
  {K::Label,         "Label1",     "Super Users accounts may access all features except the administrator menu.", 120, 240, 4860, 390, "Container=Frame2;WordWrap=1;" TEXT},
  {K::ListBox,       "List2",      "",                                        120,  660,  4020, 1320, "Container=Frame2;Sorted=1;ToolTipText=Super User listing.;" TEXT},
  {K::Label,         "Label20",    "0",                                      4260,  660,   720,  255, "Container=Frame2;Alignment=2;BorderStyle=1;BackStyle=1;BackColor=&H00800000&;ForeColor=&H00FFFFFF&;ToolTipText=Displays the number of super users.;" TEXT},
  {K::CommandButton, "Command11",  "",                                       4330,  960,   580,  480, "Container=Frame2;ToolTipText=Click to add a new super user.;" BUTTON},
  {K::CommandButton, "Command6",   "",                                       4330, 1500,   580,  480, "Container=Frame2;ToolTipText=Click to delete selected super user.;" BUTTON},
  {K::Frame,         "Frame3",     " Functions ",                            5340, 1200,  5295, 4500, FRAME},
  FUNC("Command5",  "REPAIR &DATABASES",          120,  240, "Click to repair databases."),
  FUNC("Command12", "ALERT CONDITIONS",          2700,  240, "Click to view and set alert conditions."),
  FUNC("Command10", "REPOR&TING OPTIONS",         120,  720, "Click to open the reporting menu."),
  FUNC("Command4",  "REPORT EDITOR",             2700,  720, "Click to open up the report editor."),
  FUNC("Command15", "BULK DELETE",                120, 1200, "Perform bulk deletions."),
  FUNC("Command14", "SET DEFAULTS",              2700, 1200, "Set default options."),
  FUNC("Command17", "M/V MASS UPDATE",            120, 1680, "Add/Remove manufacturer/vendor information en mass."),
  FUNC("Command18", "DATA CLEANUP",              2700, 1680, "Click to perform a data cleanup."),
  FUNC("Command7",  "BAC&KUP / RESTORE DB",       120, 2160, "Click to backup/restore the database."),
  FUNC("Command16", "SUM&MARY REPORT",           2700, 2160, "Click to view summary report."),
  FUNC("Command1",  "CHECK ADD-IN CONNECTIVITY",  120, 2640, "Click to check connectivity of external add-ins."),
  FUNC("Command19", "STARTUP SCREEN SIZING",     2700, 2640, "Click to set the size of the main window at start-up."),
  FUNC("Command20", "COST CENTER BULK CHANGE",    120, 3120, "Click to change cost centers in bulk."),
  FUNC("Command21", "VIEW ALL TRANSACTIONS",     2700, 3120, "Click to view the whole transaction log."),
  FUNC("Command22", "ARCHIVE TRANSACTIONS",       120, 3600, "Click to archive transaction records."),
  FUNC("Command23", "VIEW ARCHIVE",              2700, 3600, "Click to view archive database."),
  {K::ProgressBar,   "pb1",        "",                                        120, 4080,  5055,  255, "Container=Frame3;Visible=0"},
  {K::Frame,         "Frame5",     "Transaction History",                    5340, 5820,  5295, 1080, FRAME},
  {K::PictureBox,    "Picture2",   "",                                        120,  300,   480,  480, "Container=Frame5;BorderStyle=0"},
  {K::Label,         "Label5",     "Delete transactions after",               720,  450,  2400,  255, "Container=Frame5;" TEXT},
  {K::TextBox,       "Text3",      "",                                       3160,  400,   700,  315, "Container=Frame5;MaxLength=4;ToolTipText=Enter days before deleting transactions.;" TEXT},
  {K::Label,         "Label2",     "days.",                                  3920,  450,   700,  255, "Container=Frame5;" TEXT},
  {K::Frame,         "Frame4",     " Databases ",                             120, 7020, 10515, 1440, FRAME},
  {K::Label,         "Label4",     "Path of Active Database: (GTALM.MDB)",     120,  240,  4000,  255, "Container=Frame4;" TEXT},
  {K::TextBox,       "Text1",      "",                                        120,  480,  9675,  315, "Container=Frame4;MaxLength=255;ToolTipText=Displays the active database path.;" TEXT},
  {K::CommandButton, "Command8",   "",                                       9900,  440,   480,  375, "Container=Frame4;ToolTipText=Click to select the path for the active database.;" BUTTON},
  {K::Label,         "Label3",     "Path of Backup Database: (GTALM.BAK)",     120,  840,  4000,  255, "Container=Frame4;" TEXT},
  {K::TextBox,       "Text2",      "",                                        120, 1060,  9675,  315, "Container=Frame4;MaxLength=255;ToolTipText=Displays the backup database path.;" TEXT},
  {K::CommandButton, "Command9",   "",                                       9900, 1020,   480,  375, "Container=Frame4;ToolTipText=Click to select the path for the backup database.;" BUTTON},
  {K::CommandButton, "Command13",  "",                                        120, 8620,   580,  480, "ToolTipText=Click to save administrative options.;" BUTTON},
  {K::CommandButton, "cmdFileImport", "",                                     800, 8620,   580,  480, "ToolTipText=Click to import transaction file.;" BUTTON},
  {K::CommandButton, "Command2",   "",                                      10055, 8620,   580,  480, "Cancel=1;ToolTipText=Click to exit administrative menu.;" BUTTON},
  {K::CommonDialog,  "cd1",        "",                                          0,    0,     0,    0},
};
// clang-format on
TALLIMAR_FORM(frmAdmin)

const std::string kCrLf = "\r\n";

// Answers false in place of an error: the error_code overload keeps file-system failures from
// throwing, and a path that resolvePath rejects with dao::Error counts as absent. A folder of that
// name is not a regular file and gives false too.
bool fileExists(const std::string& path) {
  std::error_code ec;
  try {
    return std::filesystem::is_regular_file(dao::resolvePath(path), ec);
  } catch (const dao::Error&) {
    return false;
  }
}

}  // namespace

// The upper-casing makes the result fit for comparing folders regardless of case: " $app " and
// "$APP" both give the program folder, and "c:\data" gives "C:\DATA".
std::string folderOfField(const std::string& field) {
  const std::string text = vb::UCase(vb::Trim(field));
  return text == "$APP" ? vb::UCase(vb::Trim(host::programFolder())) : text;
}

// Just one backslash goes: "C:\DATA\" becomes "C:\DATA", while "C:\DATA\\" keeps one. Text that
// ends in a blank after the backslash comes back unchanged, since the last character is what is
// tested.
std::string withoutFinalBackslash(const std::string& folder) {
  if (!folder.empty() && folder.back() == '\\') return vb::Trim(folder.substr(0, folder.size() - 1));
  return folder;
}

ui::Form& freshAdminWindow() {
  frmAdmin& window = ui::form<frmAdmin>();
  // The unload makes the following Load run Form_Load again, which refills the controls and renews
  // opening_. A visible window is left alone, so edits in progress are not thrown away.
  if (window.isLoaded() && !window.Visible()) window.Unload();
  window.Load();
  return window;
}

// Events are bound by text, control name plus event name. Renaming a control in kControls means
// changing its string here as well, as the compiler cannot check the match.
frmAdmin::frmAdmin() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command11_Click", [this] { Command11_Click(); });
  on("Command6_Click", [this] { Command6_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command9_Click", [this] { Command9_Click(); });
  on("List2_KeyDown", [this](ui::EventArgs& e) { List2_KeyDown(e); });
  on("Text3_KeyPress", [this](ui::EventArgs& e) { Text3_KeyPress(e); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command12_Click", [this] { Command12_Click(); });
  on("Command10_Click", [this] { Command10_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
  on("Command14_Click", [this] { Command14_Click(); });
  on("Command17_Click", [this] { Command17_Click(); });
  on("Command18_Click", [this] { Command18_Click(); });
  on("Command7_Click", [this] { Command7_Click(); });
  on("Command16_Click", [this] { Command16_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command19_Click", [this] { Command19_Click(); });
  on("Command20_Click", [this] { Command20_Click(); });
  on("Command21_Click", [this] { Command21_Click(); });
  on("Command22_Click", [this] { Command22_Click(); });
  on("Command23_Click", [this] { Command23_Click(); });
  on("cmdFileImport_Click", [this] { cmdFileImport_Click(); });
}

void frmAdmin::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  // An inch has 1440 twips, so 12 twips per pixel means a 120 dpi screen. The moves below suit
  // that scale; with the sizes in kControls the logo lands at 10755 - 4000 - 200 = 6555.
  if (ui::TwipsPerPixelX() == 12) {
    host::ignoreErrors([&] {
      ui::PictureBox& logo = picture("Picture1");
      logo.setTop(360);
      logo.setLeft(Width() - logo.Width() - 200);
      text("Text3").setLeft(3400);
      label("Label2").setLeft(3960);
    });
  }
  showStoredSettings();
  // The snapshot comes from the working copy and not from the controls, so it holds the values as
  // loaded, even if filling a control failed.
  opening_ = readAdminOpening(host::options().Admin);
}

// The fields, the options and the super users are filled under three separate guards, so an error
// in one group leaves the other two to be shown. Both lists are cleared first, which lets the
// method run again without doubling rows.
void frmAdmin::showStoredSettings() {
  const host::AdminFields& a = host::options().Admin;
  host::ignoreErrors([&] {
    ui::TextBox& t1 = text("Text1");
    t1.setText(a.Text1);
    // An empty stored tool tip leaves the text from kControls in place.
    if (!a.Text1ToolTip.empty()) t1.setToolTipText(a.Text1ToolTip);
    t1.setLocked(a.Text1Locked);
    ui::TextBox& t2 = text("Text2");
    t2.setText(a.Text2);
    if (!a.Text2ToolTip.empty()) t2.setToolTipText(a.Text2ToolTip);
    t2.setLocked(a.Text2Locked);
    button("Command8").setEnabled(a.Command8Enabled);
    button("Command9").setEnabled(a.Command9Enabled);
    text("Text3").setText(a.Text3);
  });
  host::ignoreErrors([&] {
    ui::ListBox& options = list("List1");
    options.Clear();
    for (std::size_t i = 0; i < a.List1.size(); ++i) {
      options.AddItem(a.List1[i].Text);
      // Position i in the stored list is also the row number because List1 is not sorted, unlike
      // List2. Giving List1 Sorted=1 would put the check marks on the wrong options.
      options.setSelected(static_cast<int>(i), a.List1[i].Selected);
    }
    // The stored index is used just when it names an existing row: with 56 rows, 0 to 55 pass,
    // while -1 (no row) and 56 are skipped.
    if (a.List1Index >= 0 && a.List1Index < options.ListCount()) options.setListIndex(a.List1Index);
  });
  host::ignoreErrors([&] {
    ui::ListBox& users = list("List2");
    users.Clear();
    for (const std::string& name : a.List2) users.AddItem(name);
    label("Label20").setCaption(std::to_string(users.ListCount()));
  });
}

// Takes over what the user can change; tool tips, locks and button states in the copy stay as
// loaded. List1 is rebuilt row by row in screen order, which is the stored order, so positions
// still match those in opening_. Callers check the fields with refuseSave first, as the values are
// copied here without any test.
void frmAdmin::keepWorkingCopy() {
  host::AdminFields& a = host::options().Admin;
  a.Text1 = text("Text1").Text();
  a.Text2 = text("Text2").Text();
  a.Text3 = text("Text3").Text();
  ui::ListBox& options = list("List1");
  a.List1.clear();
  for (int i = 0; i < options.ListCount(); ++i) a.List1.push_back({options.List(i), options.Selected(i)});
  a.List2 = list("List2").items();
  a.Label20 = label("Label20").Caption();
}

// Returns true when the save must stop, after telling the user why and moving the focus to the
// field at fault. The tests run in order and the first failure ends them, so one message appears
// per attempt. It also edits the form: a final backslash is removed from both folder fields even
// if a later test refuses.
bool frmAdmin::refuseSave() {
  for (const char* name : {"Text1", "Text2"}) {
    ui::TextBox& field = text(name);
    const std::string value = field.Text();
    // Needed because "\GTALM.MDB" is appended below: "D:\DATA\" becomes "D:\DATA", and the path
    // checked is "D:\DATA\GTALM.MDB" with a single separator.
    if (!value.empty() && value.back() == '\\') field.setText(value.substr(0, value.size() - 1));
  }
  // Returns true in all cases so that a test can show its message and leave in one statement. The
  // focus is guarded because a failure there must not undo the refusal.
  auto refuse = [&](const std::string& message, const char* title, const char* field) {
    ui::MsgBox(message, ui::vbCritical, title);
    host::ignoreErrors([&] { text(field).SetFocus(); });
    return true;
  };
  if (vb::Trim(text("Text1").Text()).empty())
    return refuse("Invalid Active Path. Please enter path of active database.", "Missing Path", "Text1");
  if (vb::Trim(text("Text2").Text()).empty())
    return refuse("Invalid Backup Path. Please enter path of backup database.", "Missing Path", "Text2");
  const std::string days = vb::Trim(text("Text3").Text());
  // The key filter in Text3_KeyPress does not judge the finished text, so it is tested again here.
  // "30" passes; an empty field is refused, and so are "0" and "000", whose value is 0.
  if (days.empty() || !shared::enteredDigits(text("Text3")) || vb::Val(days) <= 0)
    return refuse("Invalid frequency for transaction cleanup.", "Invalid Frequency", "Text3");

  // A site path, when set, decides which database is looked for, whatever the active field says.
  // Without one, "$APP" in any case stands for the program folder, and other text is taken as a
  // folder.
  const std::string site = host::ctx().SitePath;
  const std::string active = text("Text1").Text();
  std::string database;
  if (!vb::Trim(site).empty())
    database = site + "\\GTALM.MDB";
  else if (vb::UCase(vb::Trim(active)) == "$APP")
    database = host::programFolder() + "\\GTALM.MDB";
  else
    database = vb::Trim(active) + "\\GTALM.MDB";  // found as typed: folders may differ only in case
  if (!fileExists(database))
    return refuse("The path of the ACTIVE DATABASE does not contain the GTALM.MDB database." + kCrLf + kCrLf +
                      "This database must exist in the assigned location before you can change it.",
                  "Invalid Path", "Text1");
  return false;
}

// Runs in a fixed order: check, copy the controls, store, reload. The copy must be made before
// adminChanges, which reads the edited values from it. There are three ways out: an exception and
// a false result both leave the window open with its edits, and success closes it.
void frmAdmin::Command13_Click() {
  if (refuseSave()) return;
  keepWorkingCopy();
  bool saved = false;
  try {
    saved = host::SaveAdminSettings(adminChanges(opening_, host::options().Admin));
  } catch (...) {
    // Nothing was stored: say so and keep the window and its edits.
    host::recordLastError();
    host::WriteHostLog("ERROR: Administrative options not saved");
    // LastError supplies the detail in brackets, so recordLastError has to come first in this
    // handler.
    ui::MsgBox("Could not update database." + kCrLf + "(" + host::ctx().LastError + ")", ui::vbCritical,
               "Update Failed");
    return;
  }
  // False means the save was turned down without an exception because a setting had changed in the
  // meantime. The window stays open, and opening_ still holds the values from the load.
  if (!saved) {
    shared::reportChangedMeanwhile("An administrative setting changed in this window");
    return;
  }
  // The settings are already stored here, so the three steps are guarded separately: a failed
  // reload does not keep the window open, and a failed unload does not stop LoadOptions.
  host::ignoreErrors(host::LoadSettings);
  host::ignoreErrors([&] { Unload(); });
  host::ignoreErrors(host::LoadOptions);
}

// No copying back happens here. As keepWorkingCopy runs just from the save, the working copy still
// holds the old values when the window closes this way.
void frmAdmin::Command2_Click() {
  Unload();
}

// Fills the picker's list before the picker is shown and opens it if the data routine reports
// success, so a failed read does not bring up an empty or half-filled window. The picker then adds
// its choices directly to List2 and Label20 of this window, so nothing has to be fetched when it
// closes.
void frmAdmin::Command11_Click() {
  frmAccts& picker = ui::form<frmAccts>();
  const bool listed = host::runDataRoutine(
      host::standardRoutine("VM131", "Retrieval Error", "Could not retrieve data from database."), [&] {
        const host::HostContext& c = host::ctx();
        dao::Database db =
            dao::OpenDatabase(c.UserDBPath + "\\g_udat.mdb", false, false, dao::connectString());
        // Without a site path the accounts come from EMPS alone, minus role '0', compared as text.
        // With one, the join keeps employees of the current site and the numeric role in usites
        // decides, leaving out -1 and 0. Rows whose role is Null drop out in both cases, because a
        // comparison with Null is not true in SQL. The site number is passed as a parameter and
        // not joined into the text.
        dao::Recordset rs =
            vb::Trim(c.SitePath).empty()
                ? db.OpenRecordset("SELECT * from EMPS where Role <> '0'")
                : db.OpenRecordset(
                      "SELECT empName from EMPS, usites where emps.empno = usites.empno and usites.siteid= ? "
                      "and usites.role<>-1 and usites.role<>0",
                      {host::utilities().HostSiteID});
        ui::ListBox& accounts = picker.list("List1");
        accounts.Clear();
        // Read from the screen and not from the stored settings, so users picked but not yet saved
        // are not offered twice, and users just removed can be picked again.
        const std::vector<std::string> chosen = list("List2").items();
        for (; !rs.EOF_(); rs.MoveNext()) {
          const std::string name = vb::Trim(shared::textOf(rs["EmpName"].Value()));
          bool already = false;
          // Saved names are upper-cased, names just picked keep the host's case.
          for (const std::string& entry : chosen)
            already = already || vb::UCase(vb::Trim(entry)) == vb::UCase(name);
          if (!already) accounts.AddItem(name);
        }
        rs.Close();
        db.Close();
        // Selecting the first row lets Enter or the count and move logic of the picker work at
        // once; an empty list has no row 0 to select.
        if (accounts.ListCount() > 0) accounts.setListIndex(0);
      });
  if (listed) showOver(picker);
}

// With no row highlighted the index is -1 and nothing is removed; just the counter is written
// again. After a removal the highlight goes to the row above: removing index 2 selects 1, and
// removing index 0 selects the new first row. The stored list is untouched until the save.
void frmAdmin::Command6_Click() {
  host::ignoreErrors([&] {
    ui::ListBox& users = list("List2");
    const int index = users.ListIndex();
    if (index >= 0) users.RemoveItem(index);
    label("Label20").setCaption(std::to_string(users.ListCount()));
    if (index >= 0 && users.ListCount() > 0) users.setListIndex(index == 0 ? 0 : index - 1);
  });
}

void frmAdmin::List2_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyDelete) Command6_Click();
}

void frmAdmin::Text3_KeyPress(ui::EventArgs& e) {
  // Codes up to 9 pass so that Backspace (8) and Tab (9) keep working. Setting KeyAscii to 0
  // discards the key: "5" (53) stays, "a" (97) is dropped, and so is Enter (13).
  if (e.KeyAscii > 9 && !shared::digitCharacter(e.KeyAscii)) e.KeyAscii = 0;
}

// Lets the user point at a database file and puts its folder into the field. The arguments
// initialName and expected must be upper case, because they are compared with upper-cased text,
// and expected must have nine characters to match the length cut off below. An error anywhere
// leaves the field as it was.
void frmAdmin::browse(const char* field, const char* filter, const char* initialName, const char* title,
                      const char* expected, const char* refusal) {
  host::ignoreErrors([&] {
    ui::CommonDialog& cd = commonDialog("cd1");
    ui::TextBox& box = text(field);
    cd.setFilter(filter);
    cd.setFileName(initialName);
    cd.setDialogTitle(title);
    // "$APP" is a marker and not a real folder, so the dialog is started in the program folder
    // instead.
    cd.setInitDir(vb::UCase(vb::Trim(box.Text())) == "$APP" ? host::programFolder() : box.Text());
    // The save dialog serves just to get a name; no file is written here.
    cd.ShowSave();
    const std::string chosen = cd.FileName();
    // If the name is still the starting pattern, such as "*.MDB", no file was chosen, and the
    // method ends without a message.
    if (vb::UCase(vb::Trim(chosen)) == initialName) return;
    if (vb::UCase(vb::Right(chosen, 9)) != expected) {
      ui::MsgBox(refusal, ui::vbCritical, "Invalid Database");
      return;
    }
    // Ten characters are the nine of the file name plus the backslash before it.
    // "C:\DATA\GTALM.MDB" has 17, so the first 7 remain: "C:\DATA". A bare "GTALM.MDB" is shorter
    // than ten and gives an empty field, which refuseSave then turns away.
    box.setText(vb::UCase(vb::Trim(chosen.size() >= 10 ? chosen.substr(0, chosen.size() - 10) : "")));
  });
}

void frmAdmin::Command8_Click() {
  browse("Text1", "Active Database (GTALM.MDB)", "*.MDB", "Select Active Database:", "GTALM.MDB",
         "Invalid Database. You must select a GTALM.MDB file.");
}

void frmAdmin::Command9_Click() {
  browse("Text2", "Backup Database (GTALM.BAK)", "*.BAK", "Select Backup Database:", "GTALM.BAK",
         "Invalid Database. You must select a GTALM.BAK file.");
}

// Passing this window as owner with vbModal keeps it blocked until the other one closes, so its
// fields cannot be edited or saved in between.
void frmAdmin::showOver(ui::Form& window) {
  shared::openWindow(window, ui::vbModal, this);
}

}  // namespace admin
