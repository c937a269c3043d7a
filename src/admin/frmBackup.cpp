/*
 * Carries out a backup or a restore of the item database and reports how it went. Command1_Click
 * takes the site's claim, tidies the two folder captions and hands the paths built from them to
 * backup or restore. Those two show their own success and refusal boxes but let exceptions through
 * to Command1_Click, which turns them into the VM205 report. The captions of Label4 and Label5 are
 * the shared state: the paths, the link check and the zoom window all read them.
 */
#include "admin/frmBackup.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "admin/adminstate.h"
#include "admin/frmAdmin.h"
#include "admin/frmDataZoom.h"
#include "admin/restore.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/batchclaim.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;
namespace fs = std::filesystem;

// Fragments of control settings that the table joins to the string literal before them. That
// literal must end with a semicolon, or its last setting runs into the first one of the fragment.
#define FRAME "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackColor=&H00E0E0E0&"
#define FOLDER "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackStyle=0;WordWrap=1"
#define BUTTON "BackColor=&H00FFFFFF&;FontName=Arial;FontSize=8.25"

const ui::FormSpec kForm{"frmBackup", "Backup / Restore Menu", 6705, 4425,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption                                     left   top  width height settings
  {K::Shape,         "Shape1",    "",                                         -120, -120,  6945, 1080, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture3",  "",                                            0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture1",  "",                                         5520,  300,  1050,  315, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture11", "",                                            0,  960,  6825,  195, "BorderStyle=0"},
  {K::Frame,         "Frame1",    " Select an Activity ",                      120, 1200,  6465,  975, FRAME},
  {K::OptionButton,  "Option1",   "BACKUP the active database.",               240,  270,  6000,  255, "Container=Frame1;Value=1;ToolTipText=Select to backup your database.;FontName=Arial;FontSize=8.25"},
  {K::OptionButton,  "Option2",   "RESTORE database from backup location.",    240,  570,  6000,  255, "Container=Frame1;ToolTipText=Select to restore a backup database.;FontName=Arial;FontSize=8.25"},
  {K::Frame,         "Frame2",    "",                                          120, 2250,  6465, 1455, FRAME},
  {K::Label,         "Label3",    "Active Database Location:",                 120,  180,  6200,  255, "Container=Frame2;FontName=Arial;FontSize=8.25;BackStyle=0"},
  {K::Label,         "Label4",    "",                                          120,  420,  6200,  255, "Container=Frame2;ToolTipText=Active Database location.;" FOLDER},
  {K::Label,         "Label2",    "Backup Database Location:",                 120,  780,  6200,  255, "Container=Frame2;FontName=Arial;FontSize=8.25;BackStyle=0"},
  {K::Label,         "Label5",    "",                                          120, 1020,  6200,  255, "Container=Frame2;ToolTipText=Backup database location.;" FOLDER},
  {K::CommandButton, "Command1",  "",                                          120, 3840,   580,  480, "ToolTipText=Click to perform selected activity.;" BUTTON},
  {K::CommandButton, "Command15", "",                                         6000, 3840,   580,  480, "Cancel=1;ToolTipText=Click to close the backup / restore screen.;" BUTTON},
};
// clang-format on
TALLIMAR_FORM(frmBackup)

const std::string kCrLf = "\r\n";
constexpr const char* kFailed = "Activity has failed. Please re-start the activity.";
constexpr int kFileInUse = 3045;
const std::string kInUse = "Activity has failed: the database files are in use by another Tallimar." + kCrLf +
                           "Close the other Tallimar, then re-start the activity.";

// The file of that name in the folder, its name compared without regard to case.
std::optional<fs::path> findFile(const std::string& folder, const std::string& name) {
  // Selects the form of is_regular_file that does not throw: a path that cannot be examined counts
  // as no file.
  std::error_code ec;
  fs::path path;
  try {
    // An error here becomes "not found", so restore shows its own box about the missing backup
    // instead of the general VM205 failure.
    path = dao::resolvePath(folder + "\\" + name);
  } catch (const dao::Error&) {
    return std::nullopt;  // no file the program may take
  }
  // Only the file's side is put in upper case, so the name passed in must already be upper case:
  // gtalm.bak on disk matches "GTALM.BAK", but passing "gtalm.bak" would match nothing.
  if (fs::is_regular_file(path, ec) && vb::UCase(vb::Trim(path.filename().string())) == name) return path;
  return std::nullopt;
}

// Why one of the files lies behind a link that is not followed, on lines of its own after a box's
// text; "" when none does.
std::string linkRefusal(const std::vector<std::string>& files) {
  // Stops at the first file that has a reason, so one reason at most is shown. The leading line
  // breaks let callers append the result to a message without testing it for "".
  for (const std::string& file : files)
    if (const std::optional<std::string> why = dao::linkRefusal(file)) return kCrLf + kCrLf + *why;
  return "";
}

}  // namespace

frmBackup::frmBackup() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
  // The captions are read at the click, so the zoom window shows the folders the opener wrote
  // after construction, including any later trimming by Command1_Click.
  on("Label4_Click", [this] { ShowDataZoom(label("Label4").Caption()); });
  on("Label5_Click", [this] { ShowDataZoom(label("Label5").Caption()); });
}

// The two decorations are guarded separately, so a failure in one neither skips the other nor
// stops the window from loading.
void frmBackup::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1")); });
}

void frmBackup::Command1_Click() {
  // One backup or restore at a time across the site: two backups at once would each take the
  // other's copy for a leftover and both fail.
  const host::BatchClaim claim = host::BatchClaim::ofSite(BackupJob);
  // The claim is a local of the whole method, so it stays in scope until the activity and its
  // message boxes are finished. When it is not held, nothing has been changed yet, not even the
  // captions.
  if (!claim.held())
    return claim.showRefusal("backing up or restoring this site's database", "Nothing was done.",
                             "VM205 : Activity Failed");
  try {
    for (const char* name : {"Label4", "Label5"}) {
      ui::Label& folder = label(name);
      // The paths below add their own backslash: "C:\DATA\" becomes "C:\DATA" and then
      // "C:\DATA\GTALM.MDB". The trimmed text goes back into the labels because the error branch
      // builds its paths from them again.
      folder.setCaption(withoutFinalBackslash(folder.Caption()));
    }
    const std::string active = label("Label4").Caption(), backupFolder = label("Label5").Caption();
    // Option1 is preselected in the control table, so a user who changes nothing gets a backup,
    // not a restore.
    if (option("Option1").Value())
      backup(active + "\\GTALM.MDB", backupFolder + "\\GTALM.BAK");
    else
      restore(active + "\\GTALM.MDB", backupFolder);
  } catch (const dao::Error& e) {
    // Another Tallimar holding the files (3045) is named: the user can close it and try again; so
    // is a link on the way that is not followed.
    const std::string refusal =
        linkRefusal({label("Label4").Caption() + "\\GTALM.MDB", label("Label5").Caption() + "\\GTALM.BAK"});
    // Error 3045 gets the message about files in use, without any link reason. Every other
    // database error gets the general message, followed by the link reason if there is one.
    failed(e.Number() == kFileInUse ? kInUse : kFailed + refusal);
  } catch (...) {
    // Errors that are not database errors end here, for example one from the file system; no link
    // check is made for them.
    failed(kFailed);
  }
}

// The log line is written before the box, so it is already there while the box waits for the user.
void frmBackup::failed(const std::string& message) {
  host::WriteHostLog("ERROR: VM205 : Activity Failed");
  ui::MsgBox(message, ui::vbCritical, "VM205 : Activity Failed");
}

void frmBackup::backup(const std::string& database, const std::string& copy) {
  // The file's bytes as one committed state, while other processes may be writing to it; the
  // previous backup stays until a complete new one replaces it.
  dao::BackupDatabase(database, copy, dao::databasePassword());
  // Reached only when the copy is complete: an exception from BackupDatabase goes straight to
  // Command1_Click, past the log line and the success box.
  host::WriteHostLog("Database backup performed.");
  ui::MsgBox("Backup has been completed.", ui::vbInformation, "Success");
  // Guarded because Command1_Click would catch an error from closing the window and report a
  // finished backup as failed.
  host::ignoreErrors([&] { Unload(); });
}

// Can end in three ways: a refusal with its own box, which leaves the window open; an exception,
// which Command1_Click reports; or success, which ends the program.
void frmBackup::restore(const std::string& database, const std::string& folder) {
  const std::optional<fs::path> copy = findFile(folder, "GTALM.BAK");
  if (!copy) {
    ui::MsgBox("The backup path does not contain a GTALM.BAK database." +
                   linkRefusal({folder + "\\GTALM.BAK"}) + kCrLf + kCrLf +
                   "Restoring your database could not be performed.",
               ui::vbCritical, "No Database Found");
    return;
  }
  // An empty result means the database was replaced; any other text is the reason for refusing the
  // backup file and is shown as it is.
  const std::string refused = restoreItemDatabase(database, copy->string());
  if (!refused.empty()) {
    ui::MsgBox(refused + kCrLf + kCrLf + "Restoring your database could not be performed.", ui::vbCritical,
               "Invalid Database");
    return;
  }
  host::WriteHostLog("Restoration has been completed.");
  ui::MsgBox("Restoration has been completed." + kCrLf + "You will need to restart this application.",
             ui::vbInformation, "Success");
  host::ignoreErrors([&] { Unload(); });
  // The host's own shutdown is preferred. Without one, _Exit ends the process at once, running
  // neither destructors nor atexit handlers, so nothing that relies on them may be left undone by
  // this point.
  if (adminState().Services.EndProgram)
    adminState().Services.EndProgram();
  else
    std::_Exit(0);
}

void frmBackup::Command15_Click() {
  Unload();
}

}  // namespace admin
