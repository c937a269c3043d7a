// The tool and view launchers: adjustments, transfers, attachments, parent relations,
// substitutes, the transaction log, the item sheet, the clipboard copy, search, the image
// browser, bulk print, import, the equipment listing, links and help.
#include <filesystem>
#include <utility>
#include <vector>

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/gating.h"
#include "host/retry.h"
#include "mainwindow/launchers.h"
#include "platform/platform.h"
#include "shared/datafiles.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace mainwindow {

namespace {

using host::ignoreErrors;

// Gives a reference to the shared state, so each click sees the routines as they are plugged in at
// that moment.
LauncherRoutines& routines() {
  return state().Routines;
}

// Both tests: an entry selected in the list and an item shown in the pane.
bool itemSelected(ui::Form& w) {
  return selectionShown(w, true, true);
}

// Normalises the part number for lookups and headings: " ab-12 " becomes "AB-12".
std::string paneItem(ui::Form& w) {
  return vb::UCase(vb::Trim(w.text("Text1").Text()));
}

// Logo into the window's box, then the window modally; nothing when the window does not exist.
void openWithLogo(ui::Form& w, const Window& window, const char* logoBox) {
  ui::Form* f = targetWindow(window);
  if (f == nullptr) return;
  copyLogo(w, *f, logoBox);
  showModal(w, *f);
}

// Starts from false, so a button that cannot be read counts as disabled and the pop-up links do
// nothing.
bool linksEnabled(ui::Form& w) {
  bool enabled = false;
  ignoreErrors([&] { enabled = w.button("Command5").Enabled(); });
  return enabled;
}

// Passes the routine on even when it is unset; runOpener deals with that case, so callers need no
// test.
void call(const std::function<void()>& routine) {
  shared::runOpener(routine);
}

}  // namespace

// Needs only a list entry; the pane may be empty. The window gets the full item list with that
// entry selected.
void Command26_Click(ui::Form& w) {
  if (!selectionShown(w, true, false)) return;
  const std::string item = selectedListItem(w);
  ui::Form* adjust = targetWindow(state().Windows.frmAdjust);
  if (adjust == nullptr) return;
  std::vector<std::pair<std::string, std::string>> entries;  // item, entry
  // The entries are read into a local list before the combo box is touched. When the read fails,
  // the box keeps its old contents and the window is not shown.
  const bool read =
      host::runDataRoutine({"VM126", "Retrieval Error", "Could not retrieve data from database."},
                           [&] { entries = shared::readItemEntries(); });
  if (!read) return;
  ignoreErrors([&] {
    ui::ComboBox& list = adjust->combo("Combo3");
    list.Clear();
    for (const auto& [number, entry] : entries) browser::addItemEntry(list, number, entry);
  });
  autoSize(w, *adjust);
  // Must follow the filling above, because Clear drops the old entries and the selection has to
  // find the item among the new ones.
  ignoreErrors([&] { browser::selectItem(adjust->combo("Combo3"), item); });
  copyLogo(w, *adjust, "Picture3");
  showModal(w, *adjust);
}

// Works from the pane alone; no list entry is needed.
void Command28_Click(ui::Form& w) {
  if (!selectionShown(w, false, true)) return;
  ui::Form* attach = targetWindow(state().Windows.frmAttach);
  if (attach == nullptr) return;
  // An error while loading the tree is swallowed and the window still opens.
  if (routines().LoadAttachmentTree) ignoreErrors(routines().LoadAttachmentTree);
  copyLogo(w, *attach, "Picture1");
  // From the main window attachments are only listed and opened.
  for (const char* b : {"Command26", "Command5", "Command3"})
    ignoreErrors([&] { attach->button(b).setVisible(false); });
  showModal(w, *attach);
}

// Makes no selection test, and hands over the pane's text as it stands, neither trimmed nor
// upper-cased.
void Command29_Click(ui::Form& w) {
  ui::Form* relations = targetWindow(state().Windows.frmRelationsHier);
  if (relations == nullptr) return;
  if (routines().SetRelationsPartNumber)
    ignoreErrors([&] { routines().SetRelationsPartNumber(w.text("Text1").Text()); });
  // The button in the relations window follows the main window's edit button, so editing is open
  // there only while it is open here.
  ignoreErrors([&] { relations->button("Command24").setEnabled(w.button("Command12").Enabled()); });
  showModal(w, *relations);
}

// The log is filled before it is shown, for the item in the pane rather than the list entry.
void Command3_Click(ui::Form& w) {
  if (!itemSelected(w)) return;
  ui::Form* log = targetWindow(state().Windows.frmXactions);
  if (log == nullptr) return;
  const std::string item = paneItem(w);
  // DispLogs takes a finished query, so the item is put into the text through sqlText, which makes
  // it an SQL literal. The plain item serves as heading, with sort code 0.
  if (routines().DispLogs)
    ignoreErrors(
        [&] { routines().DispLogs("Select * from Trans where xItem = " + dao::sqlText(item), item, 0); });
  autoSize(w, *log);
  copyLogo(w, *log, "Picture3");
  ignoreErrors([&] { log->button("Command10").setVisible(true); });
  // The only window opened here that leaves the main window usable.
  shared::openWindow(*log, ui::vbModeless, &w);
}

void Command31_Click(ui::Form& w) {
  if (!itemSelected(w)) return;
  openWithLogo(w, state().Windows.frmMainClip, "Picture1");
}

void Command35_Click(ui::Form& w) {
  ui::Form* import = targetWindow(state().Windows.frmXLImport);
  if (import) showModal(w, *import);
}

// A path made only of blanks counts as unset, because it is trimmed before the test.
void Command39_Click(ui::Form& w) {
  if (vb::Trim(host::ctx().DravlinDataPath).empty()) {
    ui::MsgBox("You must have the Dravlin add-in installed in order to use this function.", ui::vbCritical,
               "Missing Add-In");
    return;
  }
  ui::Form* listing = targetWindow(state().Windows.frmEquipListing);
  if (listing) showModal(w, *listing);
}

void Command4_Click(ui::Form& w) {
  if (!itemSelected(w)) return;
  call(routines().OpenSubstitutesViewer);
}

// User level 2 gets the administrator's guide. Any other level, or an error while reading it, gets
// the general one.
void Command43_Click(ui::Form&) {
  bool administrator = false;
  ignoreErrors([&] { administrator = host::userLevelNumber() == 2; });
  const std::string file =
      host::programFolder() + (administrator ? "\\helpvm\\mainad.pdf" : "\\helpvm\\main.pdf");
  // A true answer ends the command here, before the file is looked up.
  if (ui::ShowLinkRefusal(file)) return;
  // Starts as the unresolved name, so a failure in resolvePath still leaves a path to test and to
  // name in the boxes.
  std::string path = file;
  ignoreErrors([&] { path = dao::resolvePath(file); });
  // With an error code the file test does not throw; a path that cannot be examined counts as not
  // installed.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ui::MsgBox("The help file " + path + " is not installed on this site.", ui::vbInformation, "Help");
    return;
  }
  // Stays false both when ShellOpen reports failure and when it throws, so one box covers the two
  // cases.
  bool opened = false;
  ignoreErrors([&] { opened = platform::ShellOpen(path); });
  if (!opened)
    ui::MsgBox("No program on this computer opens the guide. It is the file:\r\n" + path, ui::vbInformation,
               "Help");
}

void Command5_Click(ui::Form& w) {
  openWithLogo(w, state().Windows.frmLinks, "Picture3");
}

void Command52_Click(ui::Form& w) {
  openWithLogo(w, state().Windows.frmBulkPrint, "Picture2");
}

void Command6_Click(ui::Form& w) {
  if (!itemSelected(w)) return;
  call(routines().OpenTransferWindow);
}

void Command7_Click(ui::Form& w) {
  openWithLogo(w, state().Windows.frmSearch, "Picture2");
}

void Command8_Click(ui::Form& w) {
  if (!itemSelected(w)) return;
  // Not const, because BuildItemSheet takes the string by reference. Whatever it writes there is
  // dropped when the command ends.
  std::string item = paneItem(w);
  shared::runRoutine(routines().BuildItemSheet, item);
}

void menImageBrowser_Click(ui::Form& w) {
  ui::Form* browser = targetWindow(state().Windows.frmPicSearch);
  if (browser == nullptr) return;
  // Reuses the fade already in the main window, so applyMainWindowPictures must have run for the
  // browser to get it.
  ignoreErrors([&] { browser->picture("picFade").setPicture(w.picture("picFade").Picture()); });
  copyLogo(w, *browser, "Picture3");
  showModal(w, *browser);
}

// The pop-up links follow the Links button: nothing while it is disabled.
void vAWO_Click(ui::Form& w) {
  // The button's state is read at each click, so the entry follows a change made while the window
  // is open.
  if (linksEnabled(w)) call(routines().ViewAssociatedWorkOrders);
}

void vAPO_Click(ui::Form& w) {
  if (linksEnabled(w)) call(routines().ViewAssociatedPurchaseOrders);
}

}  // namespace mainwindow
