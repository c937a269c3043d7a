/*
 * Lets tests run the program inside their own process while they play both its host and its user.
 * The fixture copies a demo site into a temporary folder, adjusts its databases and then installs
 * the program's wiring. startServing registers the program on the bus, sends it the host's paths,
 * user and flags, and waits for the main window to show the item. After that the check-in and save
 * helpers click that window's buttons, with scripted handlers answering the modal windows that
 * open. Results are read back from the transaction log, the host log and the list of unexpected
 * boxes.
 */
#include "app/servedmain.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "app/bus.h"
#include "app/program.h"
#include "app/startup_profile.h"
#include "dao/dao.h"
#include "demosite.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/startup.h"
#include "mainwindow/frmMain.h"
#include "registry/registry.h"
#include "schema/tables.h"
#include "siblings/busvalue.h"
#include "support/hostfolder.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/convert.h"

namespace servedtest {

// The demo site is built once per process, on the first call; later calls only copy it. The copy's
// eConfig is then pointed at its own data and backup folders, so that tests do not share
// databases.
void copyDemoSite(const fs::path& site) {
  // Declared before demo because the build needs the folder; it stays until the process exits.
  static const QTemporaryDir built;
  static const fs::path demo = [] {
    const fs::path root = fs::path(built.path().toStdString()) / "site";
    demo::buildDemoSite(root.string());
    return root;
  }();
  fs::copy(demo, site, fs::copy_options::recursive);
  dao::Database pointer = dao::OpenDatabase((site / "program" / schema::file::vMain).string());
  pointer.Execute("Update eConfig set ActiveDB = ?, BackupDB = ?",
                  {(site / "data").string(), (site / "backup").string()});
}

// Counts on no entry being selected yet: Down then lands on the first one.
void pickFirst(ui::ComboBox& list) {
  list.widget()->setFocus();
  QTest::keyClick(list.widget(), Qt::Key_Down);
}

void type(ui::TextBox& box, const char* text) {
  box.widget()->setFocus();
  QTest::keyClicks(box.widget(), text);
}

// Double-clicks the last column of row 1; with 6 columns that is column 5.
void allocateFromFirstLocation(ui::Form& dialog) {
  testsupport::doubleClickCell(dialog.grid("Flx1"), 1, dialog.grid("Flx1").Cols() - 1);
  testsupport::click(dialog.button("cmdOK"));
}

// Only registers the handlers; nothing happens until the test opens the first window while the
// script is still alive.
void checkOutOneBelt(ui::ModalScript& windows) {
  windows.on("frmCheckOut", [](ui::Form& f) {
    type(f.text("Text1"), "blt-a42");
    testsupport::click(f.button("Command1"));
  });
  windows.on("frmInvOut", [](ui::Form& f) {
    pickFirst(f.combo("Combo1"));
    pickFirst(f.combo("Combo2"));
    testsupport::typeOver(f.text("Text1"), "1");
    testsupport::click(f.button("Command1"));
  });
  windows.on("frmOutSuccess", [](ui::Form& f) { f.window()->close(); });
}

std::vector<std::vector<std::string>> logRows(const std::string& data, std::size_t from) {
  std::vector<std::vector<std::string>> rows;
  dao::Database db = dao::OpenDatabase(data + "/" + schema::file::gXact);
  for (dao::Recordset rs = db.OpenRecordset("Select xUser, xType, xItem from Trans order by txID");
       !rs.EOF_(); rs.MoveNext())
    rows.push_back({vb::CStr(rs[0].Value()), vb::CStr(rs[1].Value()), vb::CStr(rs[2].Value())});
  // Drops the rows that were there before the action under test. With 5 rows, from 3 leaves the
  // last 2; from 9 is cut to 5 and leaves none, where an uncut value would run past the end.
  rows.erase(rows.begin(), rows.begin() + static_cast<long>(std::min(from, rows.size())));
  return rows;
}

// site_ is built from dir_, so dir_ has to stay declared ahead of it in the class.
ServedMainWindow::ServedMainWindow() : site_(fs::path(dir_.path().toStdString()) / "site") {
  copyDemoSite(site_);
  dao::Database options = dao::OpenDatabase(data() + "/" + schema::file::gCtrl);
  options.Execute("Update Controls set A2 = 1, A5 = 1, A6 = 1, A7 = 1");
  options.Close();
  dao::Database items = dao::OpenDatabase(data() + "/" + schema::file::gTalm);
  items.Execute("Update Inventory set MaxQty = '9999' where Item = 'BLT-B55'");
  items.Close();
  qputenv("TALLIMAR_SHORT_DATE", "M/d/yyyy");
  registry::setStoreFile(dir_.filePath("registry.conf").toStdString());
  // An attempt to end the program becomes a test failure and the test process carries on.
  host::startup().Hooks.EndProgram = [] { ADD_FAILURE() << "the program ended"; };
  // The program's wiring first, so that a test may replace a piece of it before the host calls.
  app::installProgram();
  boxes_.onUnexpected([this](const ui::ShownBox& b) {
    if (b.title != "Success" && b.title != "Permission Denied")
      otherBoxes_.push_back(b.title + ": " + b.prompt);
  });
}

// Leaves the bus first, so that no call arrives while the forms are being destroyed, then resets
// the process-wide settings for the next test.
ServedMainWindow::~ServedMainWindow() {
  app::unregisterFromBus();
  ui::destroyForms();
  registry::setStoreFile("");
  qunsetenv("TALLIMAR_SHORT_DATE");
}

void ServedMainWindow::handOver(const char* level) {
  ASSERT_TRUE(app::registerOnBus());
  app::HostProfile profile;
  std::string error;
  ASSERT_TRUE(app::readHostProfile(site_.string(), profile, error)) << error;
  host::folders().AppPath = profile.ProgramFolder;
  QVariantList user = siblings::toBusList(profile.User);
  // Entry 13 of the user list carries the level the test asked for, so the profile must supply at
  // least 14 entries.
  user[13] = level;
  // The extra QVariant keeps the list together as one argument; without it each path would become
  // an argument of its own.
  host_.value("R_PATH", {QVariant(siblings::toBusList(profile.Paths))});
  host_.value("R_USER", {QVariant(user)});
  host_.value("R_FLAG", {QVariant(siblings::toBusList(profile.Flags))});
  host_.value("M_ExecAlert", {"BLT-B55"});
}

void ServedMainWindow::awaitMainWindow() {
  frmMain& main = ui::form<frmMain>();
  const QDeadlineTimer deadline(60000);
  // The window opens in this same process, so events must be pumped while waiting. The loop ends
  // silently after 60 s, and the checks below report what is missing.
  while (!(main.Visible() && main.text("Text1").Text() == "BLT-B55") && !deadline.hasExpired())
    ui::DoEvents();
  ASSERT_EQ(main.text("Text1").Text(), "BLT-B55") << "the main window did not show the item";
  ASSERT_EQ(host::ctx().UserName, kStoreKeeper);
}

void ServedMainWindow::startServing(const char* level) {
  handOver(level);
  awaitMainWindow();
}

std::string ServedMainWindow::hostLog() const {
  return testsupport::hostLogFileText((site_ / "host" / "log").string());
}

void ServedMainWindow::checkInFromTheMainWindow() {
  ui::ModalScript windows;
  // The handler must be in place before the click below, which opens the window.
  windows.on("frmInvIn", [](ui::Form& f) {
    pickFirst(f.combo("Combo1"));
    pickFirst(f.combo("Combo2"));
    testsupport::typeOver(f.text("Text1"), "1");
    testsupport::click(f.button("Command1"));
  });
  testsupport::click(ui::form<frmMain>().button("Command17"));
}

void ServedMainWindow::saveItemFromTheMainWindow(const std::string& description) {
  ui::ModalScript windows;
  // Capturing description by reference is sound because the script does not outlive this call.
  windows.on("frmAdd", [&](ui::Form& f) {
    testsupport::typeOver(f.text("Text3"), description);
    testsupport::click(f.button("Command13"));
  });
  testsupport::click(ui::form<frmMain>().button("Command12"));
}

}  // namespace servedtest
