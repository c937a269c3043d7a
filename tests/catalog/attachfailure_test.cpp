// An attachment whose path the data layer refuses (two folders whose names differ only in case, a
// link that another account planted in a folder it does not own) cannot be opened: a double click
// on it says so ("Failed Execution" for the twins, "Link Not Followed" and why for the link), and
// its window, and the item editor it was opened from, go on working: the window closes on a close
// request, and the editor's save then saves.
#include <unistd.h>

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "catalog/editor_fixture.h"
#include "catalog/itemcommands.h"
#include "details/frmAttach.h"
#include "platform/platform.h"
#include "support/modalwait.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/handlererrors.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace {

namespace fs = std::filesystem;

class AttachFailureTest : public catalogtest::CatalogTest {
 protected:
  AttachFailureTest() {
    const fs::path root = folder.path().toStdString();
    // Two folders whose names differ only in case; the stored path (upper-cased) names neither.
    for (const char* twin : {"Docs", "docs"}) {
      fs::create_directories(root / twin);
      std::ofstream(root / twin / "guide.pdf") << "%PDF-1.4";
    }
    // A link in a folder root owns, made by another account.
    fs::create_directories(root / "real");
    std::ofstream(root / "real" / "guide.pdf") << "%PDF-1.4";
    fs::create_symlink(root / "real", root / "manuals");
    const uid_t other = 65534;
    EXPECT_EQ(::lchown((root / "manuals").c_str(), other, other), 0);
    const std::string upper = vb::UCase(root.string());
    addItem("P1", "PUMP SEAL");
    for (const auto& [title, path] : {std::pair<const char*, std::string>{"TWINS", upper + "/DOCS/GUIDE.PDF"},
                                      {"LINKED", upper + "/MANUALS/GUIDE.PDF"}})
      exec(items(),
           "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values ('P1', ?, ?, 6)",
           {title, path});
    platform::setShellOpenHook([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  ~AttachFailureTest() override { platform::setShellOpenHook({}); }

  // Double-clicks the attachment in the window's row `row`.
  static void doubleClick(ui::Form& attach, int row) {
    auto* view = static_cast<QAbstractItemView*>(attach.tree("TV1").widget());
    ui::DoEvents();  // the nodes the tree took are in its view
    const QPoint node = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, node);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, node);
  }

  // Double-clicks each attachment of the window, then sends it a close request. The twins' file
  // is not found; the file behind the link exists, and the box says why it is not opened.
  void openEachThenClose(ui::Form& attach) {
    ui::TreeView& tree = attach.tree("TV1");
    ASSERT_EQ(tree.Count(), 2);
    for (int row = 0; row < tree.Count(); ++row) {
      const std::string node = tree.Nodes(row + 1)->Text();
      SCOPED_TRACE(node);
      boxes.answer(ui::vbOK);
      doubleClick(attach, row);
      const std::string box = testsupport::lastBox(boxes);
      if (node.starts_with("TWINS"))
        EXPECT_EQ(
            box,
            "Failed Execution: File is missing or no associated application found for this type of file.");
      else
        EXPECT_NE(
            box.find("Link Not Followed: The Tallimar cannot open " + vb::UCase(folder.path().toStdString()) +
                     "/MANUALS/GUIDE.PDF: '" + fs::canonical(folder.path().toStdString()).string() +
                     "/manuals' is a symbolic link that nobody (uid 65534) made"),
            std::string::npos)
            << box;
      EXPECT_TRUE(attach.Visible());
    }
    attach.window()->close();
    EXPECT_FALSE(attach.isLoaded());
  }

  QTemporaryDir folder;
  std::vector<std::string> opened;
};

TEST_F(AttachFailureTest, AnAttachmentThatCannotBeOpenedSaysSoAndItsWindowCloses) {
  selectInMain("P1");
  testsupport::whileModal(
      "frmAttach", [&](ui::Form& attach) { openEachThenClose(attach); },
      [] { details::OpenEditorAttachments(); });
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(shownBoxes().size(), 2u);
  // The program goes on: the window opens again and closes.
  testsupport::whileModal(
      "frmAttach", [](ui::Form& attach) { attach.window()->close(); },
      [] { details::OpenEditorAttachments(); });
}

TEST_F(AttachFailureTest, TheItemEditorsSaveSavesAfterAnAttachmentFailedToOpen) {
  selectInMain("P1");
  bool closed = false;
  testsupport::whileModal(
      "frmAdd",
      [&](ui::Form& editor) {
        QTest::keyClicks(editor.text("Text4").widget(), "Checked");
        testsupport::whileModal(
            "frmAttach", [&](ui::Form& attach) { openEachThenClose(attach); },
            [&] { testsupport::click(editor.button("Command28")); });
        ASSERT_TRUE(editor.Visible());
        boxes.answer(ui::vbYes).answer(ui::vbOK);  // no stock levels: go on; then the success
        testsupport::click(editor.button("Command13"));
        closed = !editor.isLoaded();
      },
      [] { catalog::EditItemCommand(); });
  EXPECT_TRUE(closed);
  EXPECT_EQ(shownBoxes().back(), "Success: Item has been successfully updated.");
  EXPECT_EQ(rows(items(), "Select [Desc], Notes from gItems where Item = 'P1'"),
            std::vector<std::string>{"PUMP SEAL|Checked"});
  for (const std::string& box : shownBoxes()) EXPECT_EQ(box.find(ui::kHandlerFailedTitle), std::string::npos);
}

// An attachment in a shared folder reached through a link that the folder's owner made opens.
TEST_F(AttachFailureTest, AnAttachmentBehindALinkOfItsFoldersOwnerOpens) {
  if (::geteuid() != 0) GTEST_SKIP() << "making links and folders of other accounts takes root";
  const fs::path root = folder.path().toStdString(), shared = root / "shared";
  fs::create_directories(shared);
  fs::create_symlink(root / "real", shared / "manuals");
  const uid_t keeper = 64101;
  ASSERT_EQ(::chown(shared.c_str(), keeper, keeper), 0);
  ASSERT_EQ(::lchown((shared / "manuals").c_str(), keeper, keeper), 0);
  addItem("P2", "PUMP SHAFT");
  exec(items(),
       "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values ('P2', 'SHARED', ?, 6)",
       {vb::UCase(root.string()) + "/SHARED/MANUALS/GUIDE.PDF"});
  selectInMain("P2");
  testsupport::whileModal(
      "frmAttach",
      [&](ui::Form& attach) {
        ASSERT_EQ(attach.tree("TV1").Count(), 1);
        doubleClick(attach, 0);
        attach.window()->close();
      },
      [] { details::OpenEditorAttachments(); });
  EXPECT_EQ(opened, std::vector<std::string>{(shared / "manuals" / "guide.pdf").string()});
  EXPECT_TRUE(shownBoxes().empty());
}

}  // namespace
