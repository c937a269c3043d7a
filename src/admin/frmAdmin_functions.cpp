// The function buttons of the administration window: most open a window of another area (some
// after handing it data or pictures); the compaction and the connectivity check do their own work.

#include "admin/adminstate.h"
#include "admin/cleanup.h"
#include "admin/frmAddinEffects.h"
#include "admin/frmAdmin.h"
#include "admin/frmBackup.h"
#include "admin/frmDefaults.h"
#include "admin/frmSizing.h"
#include "admin/frmSummary.h"
#include "alerts/frmAlerts.h"
#include "catalog/frmMVMass.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "host/siblingsdetect.h"
#include "reports/custom/frmRepEdit.h"
#include "reports/custom/titles.h"
#include "reports/print/frmRepHdr.h"
#include "reports/print/header.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/strings.h"

namespace admin {

namespace {

const std::string kCrLf = "\r\n";

// Puts the main window's Picture3 into the named box of the target form. The box is looked up
// inside the lambda, so an unknown box name is ignored just like a failed copy: a missing logo
// must not keep the window from opening.
void copyLogo(ui::Form& target, const std::string& box) {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", target.picture(box)); });
}

// Turns a stored colour setting into a number. Surrounding blanks are dropped first, and a text
// that cannot be parsed, an empty one for instance, gives 0, which is black.
std::int32_t colourOf(const std::string& text) {
  return vb::parseColour(vb::Trim(text)).value_or(0);
}

}  // namespace

// Compacts four databases in a row: VMAIN.MDB from the program folder, the other three from the
// folder entered in Text1. The first one that throws ends the run, so those before it stay
// compacted and those after it are not touched.
void frmAdmin::Command5_Click() {
  const std::string data = withoutFinalBackslash(folderOfField(text("Text1").Text()));
  std::string program = withoutFinalBackslash(vb::Trim(host::programFolder()));
  // While Command8 is disabled, the data folder stands in for the program folder, so VMAIN.MDB is
  // then looked for beside the other three files.
  if (!button("Command8").Enabled()) program = data;
  try {
    host::compactOne(program, "VMAIN.MDB", "VMAINX.MDB");
    host::compactOne(data, "GTALM.MDB", "GTALMX.MDB");
    host::compactOne(data, "GXACT.MDB", "GXACTX.MDB");
    host::compactOne(data, "GCTRL.MDB", "GCTRLX.MDB");
  } catch (...) {
    // Has to come before the box, whose text quotes ctx().LastError.
    host::recordLastError();
    host::WriteHostLog("ERROR: VM204 : Repair Failed");
    ui::MsgBox("Could not repair databases." + kCrLf + "(" + host::ctx().LastError + ")", ui::vbInformation,
               "VM204 : Repair Failed");
    return;
  }
  ui::MsgBox("Databases succesfully compacted & repaired.", ui::vbInformation, "Success");
}

void frmAdmin::Command12_Click() {
  ui::Form& conditions = ui::form<alerts::frmAlerts>();
  copyLogo(conditions, "Picture3");
  showOver(conditions);
}

// The stored header is loaded before the window is fetched. A failed load is ignored, so the
// window still opens, with whatever header was there before.
void frmAdmin::Command10_Click() {
  host::ignoreErrors(reports::LoadReportHeader);
  ui::Form& options = ui::form<reports::frmRepHdr>();
  copyLogo(options, "Picture3");
  showOver(options);
}

void frmAdmin::Command4_Click() {
  host::ignoreErrors(reports::LoadReportEditorTitles);
  ui::Form& editor = ui::form<reports::frmRepEdit>();
  // The logo comes from this window's own Picture3 here, not from the main window as in copyLogo.
  host::ignoreErrors([&] { editor.picture("Picture1").setPicture(picture("Picture3").Picture()); });
  host::ignoreErrors([&] {
    // Row 0 can be selected only when the list has one, hence the count first.
    if (editor.list("List1").ListCount() > 0) editor.list("List1").setListIndex(0);
  });
  showOver(editor);
}

void frmAdmin::Command14_Click() {
  // The window shows the settings as stored now, so that its save compares with what it showed.
  host::ignoreErrors(host::RefreshSettings);
  const host::SettingsState& s = host::settings();
  frmDefaults& defaults = ui::form<frmDefaults>();
  // The five colours share one guard, so an error at one box skips the boxes after it. The fields
  // below have guards of their own and are still filled.
  host::ignoreErrors([&] {
    defaults.picture("Picture5").setBackColor(colourOf(s.OutBg));
    defaults.picture("Picture6").setBackColor(colourOf(s.OutFg));
    defaults.picture("Picture7").setBackColor(colourOf(s.OutBg2));
    defaults.picture("Picture8").setBackColor(colourOf(s.OutFg2));
    defaults.picture("Picture9").setBackColor(colourOf(s.RepBg));
  });
  host::ignoreErrors([&] { defaults.text("Text3").setText(s.OutCellWidth); });
  host::ignoreErrors([&] { defaults.text("Text2").setText(s.OutFont); });
  host::ignoreErrors([&] { defaults.picture("Picture1").setPicture(picture("Picture3").Picture()); });
  host::ignoreErrors([&] {
    // The value 1 selects Option2; every other stored value, 0 included, selects Option1.
    if (s.ReorderAtOrBelow == 1)
      defaults.option("Option2").setValue(true);
    else
      defaults.option("Option1").setValue(true);
  });
  LoadDefaultLists();
  // Has to follow the last field and list filled above, because it records what the window shows
  // as the basis for its save. A value filled in afterwards would look like a change made by the
  // user.
  defaults.keepShownValues();
  showOver(defaults);
}

void frmAdmin::Command17_Click() {
  showOver(ui::form<catalog::frmMVMass>());
}

// Nothing is touched before the user answers Yes; any other answer ends the method.
void frmAdmin::Command18_Click() {
  const int answer = ui::MsgBox(
      "Performing this function will perform a data validity check on all key tables. Any irregular data "
      "will "
      "be cleaned up." +
          kCrLf + kCrLf + "Are you sure you want to perform a data cleanup?",
      ui::vbInformation | ui::vbYesNo, "Data Cleanup");
  if (answer == ui::vbYes) CleanupDatabase();
}

// The two captions are the backup window's input: it builds its file paths from Label4 (active
// folder, Text1 here) and Label5 (backup folder, Text2 here). They must be set before the window
// is shown, because it does not work out the folders itself.
void frmAdmin::Command7_Click() {
  frmBackup& backup = ui::form<frmBackup>();
  host::ignoreErrors([&] { backup.label("Label4").setCaption(folderOfField(text("Text1").Text())); });
  host::ignoreErrors([&] { backup.label("Label5").setCaption(folderOfField(text("Text2").Text())); });
  copyLogo(backup, "Picture3");
  showOver(backup);
}

void frmAdmin::Command16_Click() {
  showOver(ui::form<frmSummary>());
}

// Detection runs before showLinks, so that the links are shown from its fresh result. If it fails,
// the window still opens.
void frmAdmin::Command1_Click() {
  host::ignoreErrors(host::DetectSiblingAddIns);
  frmAddinEffects& links = ui::form<frmAddinEffects>();
  links.showLinks();
  showOver(links);
}

void frmAdmin::Command19_Click() {
  host::ignoreErrors(host::RefreshSettings);  // the size as stored now (see Command14_Click)
  showOver(ui::form<frmSizing>());
}

void frmAdmin::Command20_Click() {
  // A path made of blanks counts as no add-in, because it is trimmed before the test.
  if (vb::Trim(host::ctx().DravlinDataPath).empty()) {
    ui::MsgBox("This function requires that you have the Dravlin add-in installed.", ui::vbCritical,
               "Function not Supported");
    return;
  }
  const Window& window = adminState().Services.frmCCBulk;
  // The form is fetched inside the lambda, so nothing is created until runOpener calls it. When no
  // window is registered, runOpener is handed an empty function instead.
  shared::runOpener(window ? std::function<void()>([&] {
    ui::Form& bulk = window();
    // Loaded explicitly so that the form's own load code has run before the pictures are put into
    // it.
    bulk.Load();
    copyLogo(bulk, "Picture3");
    host::ignoreErrors([&] { bulk.picture("Picture11").setPicture(picture("Picture11").Picture()); });
    showOver(bulk);
  })
                           : nullptr);
}

// Works in two stages: DispLogs gets the statement for all transactions while the hourglass and
// progress bar are shown, then the transactions window is opened. The two services are tested
// separately, so either may be absent without stopping the other.
void frmAdmin::Command21_Click() {
  const AdminServices& services = adminState().Services;
  host::ignoreErrors([&] { setMousePointer(ui::vbHourglass); });
  host::ignoreErrors([&] {
    ui::ProgressBar& bar = progress("pb1");
    bar.setValue(0);
    bar.setVisible(true);
  });
  // Lets the pending paint events run, so that the hourglass and the bar appear before the call
  // below keeps the thread busy.
  ui::DoEvents();
  if (services.DispLogs)
    host::ignoreErrors([&] { services.DispLogs("Select * from Trans", "ALL TRANSACTIONS", 0); });
  // Reached even when DispLogs throws, because its errors are ignored above; otherwise the
  // hourglass and the bar would stay on.
  host::ignoreErrors([&] { setMousePointer(ui::vbDefault); });
  host::ignoreErrors([&] { progress("pb1").setVisible(false); });
  shared::runOpener(services.frmXactions ? std::function<void()>([&] {
    ui::Form& log = services.frmXactions();
    copyLogo(log, "Picture3");
    host::ignoreErrors([&] { log.control("cmdDel").setVisible(true); });
    host::ignoreErrors([&] { log.control("cmdReset").setVisible(true); });
    if (host::options().AutoSizeForms) {
      host::ignoreErrors([&] {
        // The log window is made 600 twips smaller than the main window each way: a main window
        // 12000 wide gives 11400. Without a main window it keeps its own size.
        if (ui::Form* main = catalog::lookupWindow("frmMain")) {
          log.setWidth(main->Width() - 600);
          log.setHeight(main->Height() - 600);
        }
      });
    }
    host::ignoreErrors([&] { log.control("Command10").setVisible(false); });
    showOver(log);
  })
                                         : nullptr);
}

namespace {

// Common path of the four buttons below. The window function is called only inside the opener, and
// an unregistered service reaches runOpener as an empty function rather than being called here.
void showService(frmAdmin& admin, const Window& window) {
  shared::runOpener(window ? std::function<void()>([&] { admin.showOver(window()); }) : nullptr);
}

}  // namespace

void frmAdmin::Command15_Click() {
  showService(*this, adminState().Services.frmBulkDelete);
}

void frmAdmin::Command22_Click() {
  showService(*this, adminState().Services.frmArchive);
}

void frmAdmin::Command23_Click() {
  showService(*this, adminState().Services.frmArchiveViewer);
}

void frmAdmin::cmdFileImport_Click() {
  showService(*this, adminState().Services.frmFileImport);
}

}  // namespace admin
