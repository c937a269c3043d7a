/*
 * Opens the history windows for the rest of the program. The two openers of the log fill it
 * through DispLogs, set its size and buttons, and show it last, because a modal Show returns only
 * when the window closes. Both work on frmXactions, so each sets the chart button for its own
 * case.
 */
#include "history/historylaunch.h"

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "history/frmArchive.h"
#include "history/frmArchiveViewer.h"
#include "history/frmXactions.h"
#include "host/options.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace history {

void adminBusy(bool on) {
  host::ignoreErrors([&] {
    ui::Form* admin = catalog::lookupWindow("frmAdmin");
    if (admin == nullptr) return;
    admin->setMousePointer(on ? 11 : 0);
    if (admin->hasControl("pb1")) {
      // The bar is set back to 0 before it appears, so no old progress shows.
      if (on) admin->progress("pb1").setValue(0);
      admin->progress("pb1").setVisible(on);
    }
    if (on) ui::DoEvents();
  });
}

void copyAdminPicture(const char* name, ui::PictureBox& target) {
  host::ignoreErrors([&] {
    if (ui::Form* admin = catalog::lookupWindow("frmAdmin"))
      target.setPicture(admin->picture(name).Picture());
  });
}

void sizeLikeMainWindow(ui::Form& w) {
  host::ignoreErrors([&] {
    ui::Form* main = catalog::lookupWindow("frmMain");
    // The log's Form_Load may have maximized it, and a maximized window cannot be resized.
    // Otherwise a main window of 15000 by 10000 gives 14400 by 9400.
    if (!host::options().AutoSizeForms || main == nullptr || w.WindowState() == ui::vbMaximized) return;
    w.setWidth(main->Width() - 600);
    w.setHeight(main->Height() - 600);
  });
}

ui::Form& logWindow() {
  return ui::form<frmXactions>();
}

void DispLogs(const std::string& query, const std::string& title, int mode) {
  ui::form<frmXactions>().DispLogs(query, title, mode);
}

void OpenItemHistory(const std::string& item, ui::Form* owner, bool modal) {
  // The trimmed capitals serve as both search key and heading, which frmXactions::Command26_Click
  // reads back as the item.
  const std::string key = vb::UCase(vb::Trim(item));
  if (key.empty()) return;
  frmXactions& log = ui::form<frmXactions>();
  host::ignoreErrors([&] { log.DispLogs("Select * from Trans where xItem = " + dao::sqlText(key), key, 0); });
  sizeLikeMainWindow(log);
  catalog::copyMainWindowPicture("Picture3", log.picture("Picture3"));
  host::ignoreErrors([&] { log.button("Command10").setVisible(true); });
  host::ignoreErrors([&] { log.Show(modal ? ui::vbModal : ui::vbModeless, owner); });
}

void OpenAllTransactions() {
  frmXactions& log = ui::form<frmXactions>();
  adminBusy(true);
  // Errors are swallowed so that adminBusy(false) still runs.
  host::ignoreErrors([&] { log.DispLogs("Select * from Trans", "ALL TRANSACTIONS", 0); });
  adminBusy(false);
  host::ignoreErrors([&] {
    log.button("cmdDel").setVisible(true);
    log.button("cmdReset").setVisible(true);
    log.button("Command10").setVisible(false);
  });
  sizeLikeMainWindow(log);
  host::ignoreErrors([&] { log.Show(ui::vbModal); });
}

void OpenArchiveWindow() {
  ui::form<frmArchive>().Show(ui::vbModal);
}

void OpenArchiveViewer() {
  ui::form<frmArchiveViewer>().Show(ui::vbModal);
}

}  // namespace history
