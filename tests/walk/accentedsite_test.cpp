// The demo site under folders whose names hold lower-case accented letters, as a user in Germany
// or France keeps it: the data folder is upper-cased as the settings loader makes it (ö to Ö),
// and everything is found. The program starts without a box, a check-in typed by keys is booked,
// the item's picture shows and its attachment in "Dossier été" opens. The German run (walk_german,
// de_DE.UTF-8) types its quantity with the desktop's decimal comma.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "mainwindow/frmMain.h"
#include "schema/tables.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "walksession.h"

namespace {

namespace fs = std::filesystem;

double onHand(const std::string& items, const std::string& item) {
  dao::Database db = dao::OpenDatabase(items, false, true, dao::connectString());
  double total = 0;
  for (dao::Recordset rs = db.OpenRecordset("Select Quantity from Inventory where Item = ?", {item});
       !rs.EOF_(); rs.MoveNext())
    total += vb::Val(vb::CStr(rs["Quantity"].Value()));
  return total;
}

// Starts the demo site under `folder`, checks in `typed` of the demo item with a picture by keys,
// then opens its attachment; `booked` is what the check-in must add.
void startBookAndOpen(const std::string& folder, const std::string& typed, double booked) {
  walk::DemoSession session(folder);
  ASSERT_TRUE(session.ready()) << "the stand-in siblings did not start";
  const fs::path site = session.site();
  const std::string items = (site / "data" / schema::file::gTalm).string();
  const std::string item = "BRG-6306-ZZ";  // the demo item with a picture
  // An attachment in "Dossier été", stored as the attachments window stores a chosen file.
  const fs::path sheet = site / "Dossier été" / "fiche ça.pdf";
  fs::create_directories(sheet.parent_path());
  std::ofstream(sheet) << "%PDF-1.4";
  {
    dao::Database db = dao::OpenDatabase(items, false, false, dao::connectString());
    db.Execute(
        "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values (?, 'FICHE', ?, '6')",
        {item, vb::UCase(sheet.string())});
    db.Close();
  }
  const double before = onHand(items, item);

  ui::BoxScript boxes;
  boxes.onUnexpected([](const ui::ShownBox&) {});  // recorded, answered by the default button
  ui::ModalScript modal;
  modal.on("frmCheckIn", [&](ui::Form& f) {
    if (vb::Trim(f.text("Text1").Text()).empty()) testsupport::typeOver(f.text("Text1"), vb::LCase(item));
    testsupport::click(f.button("Command1"));
  });
  modal.on("frmInvIn", [&](ui::Form& f) {
    walk::chooseFirst(f, "Combo1");
    walk::chooseFirst(f, "Combo2");
    if (f.combo("Combo3").Enabled()) walk::chooseFirst(f, "Combo3");
    testsupport::typeOver(f.text("Text1"), typed);
    testsupport::click(f.button("Command1"));
  });
  modal.on("frmInSuccess", [](ui::Form& f) { f.Unload(); });
  modal.on("frmAttach", [](ui::Form& f) {
    ui::TreeView& tree = f.tree("TV1");
    ASSERT_EQ(tree.Count(), 1);
    tree.Nodes(1)->setSelected(true);
    QTest::keyClick(tree.widget(), Qt::Key_Return);
    testsupport::click(f.button("Command25"));
  });
  QSize picture;
  EXPECT_EQ(session.play([&] {
    EXPECT_EQ(host::ctx().DataPath, vb::UCase((site / "data").string()));
    frmMain& main = ui::form<frmMain>();
    EXPECT_TRUE(main.Visible());
    ASSERT_TRUE(browser::selectItem(main.list("List2"), item));
    picture = main.image("Image3").Picture().size();
    testsupport::click(main.button("Command17"));  // check-in
    testsupport::click(main.button("Command28"));  // attachments
  }),
            0);
  std::vector<std::string> opened;
  for (const ui::ShownBox& b : boxes.transcript()) {
    EXPECT_NE(b.kind, "MsgBox") << b.title << ": " << b.prompt;
    if (b.kind == "ShellOpen") opened.push_back(b.prompt);
  }
  EXPECT_EQ(opened, std::vector<std::string>{sheet.string()});
  EXPECT_EQ(picture, QSize(160, 120)) << "the item's picture, not the placeholder";
  EXPECT_DOUBLE_EQ(onHand(items, item), before + booked);
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmCheckIn", "frmInvIn", "frmInSuccess", "frmAttach"}));
}

TEST(AccentedSite, StartsBooksACheckInShowsThePictureAndOpensTheAttachment) {
  startBookAndOpen("jörg/Dépôt lager", "1", 1);
}

TEST(GermanDesktopAccentedSite, StartsBooksACheckInShowsThePictureAndOpensTheAttachment) {
  startBookAndOpen("müller/Lager été", "1,5", 1.5);
}

}  // namespace
