// The attachments window: the tree of an item's attachments, adding (with its naming dialog),
// removing, opening and saving them, and who may edit.
#include "details/attachments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "catalog/catalogcommon.h"
#include "catalog/frmRen.h"
#include "catalog/itemdelete.h"
#include "details/detailsstate.h"
#include "details/frmAttach.h"
#include "host/context.h"
#include "host/options.h"
#include "platform/platform.h"
#include "support/paste.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

// Each test starts from a temporary site in which P1 has two attachments and P2 has one, with P1
// in the main window's Text1, where the attachments window takes its item from. Message boxes,
// modal windows and desktop launches are scripted or recorded, so a test drives the real window
// and then compares three things: the tree, the stored rows and the list of opened paths.
class AttachmentsTest : public ::testing::Test {
 protected:
  AttachmentsTest() {
    // Level 2 may edit whatever the option flag says, so the save, add and remove buttons are
    // enabled unless a test lowers the rights.
    host::ctx().UserLevel = "2";
    dao::Database db = site.open("gTalm.mdb");
    // P1's first title and path carry spaces on both sides, so a test can tell a trimmed value
    // from the raw one. Picture 6 shows as the PDF image and 7 as Excel.
    const char* rows[][4] = {{"P1", " MANUAL ", " /DOCS/P1.PDF ", "6"},
                             {"P1", "SHEET", "/DOCS/P1.XLS", "7"},
                             {"P2", "OTHER", "/X", "5"}};
    for (const auto& r : rows)
      db.Execute("Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values (?, ?, ?, ?)",
                 {r[0], r[1], r[2], vb::Variant(std::stoi(r[3]))});
    // The items must exist as well as their attachments, because a save for an item number that is
    // no longer stored is refused.
    for (const char* item : {"P1", "P2"}) db.Execute("Insert into gItems (Item) values (?)", {item});
    catalog::mainWindow().text("Text1").setText("P1");
    // The hook records the path and reports success, so no desktop program is started by a test.
    platform::setShellOpenHook([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  // The hook captures this fixture, so it has to go before the fixture does. Forms, the details
  // state and the options outlive a test and would otherwise carry over into the next one.
  ~AttachmentsTest() override {
    platform::setShellOpenHook({});
    ui::destroyForms();
    details::resetDetailsState();
    host::options() = {};
  }
  // The form is looked up on each call because tests destroy it, or close it by saving, and then
  // load it again.
  static ui::TreeView& tree() { return ui::form<details::frmAttach>().tree("TV1"); }
  // One "text|image" entry per node, in tree order; Nodes counts from 1.
  static std::vector<std::string> nodes() {
    std::vector<std::string> out;
    for (int i = 1; i <= tree().Count(); ++i)
      out.push_back(tree().Nodes(i)->Text() + "|" + tree().Nodes(i)->Image());
    return out;
  }
  // Reads P1's rows from the database rather than from the tree, and leaves the values untrimmed,
  // so a row that was rewritten can be told from one that was left alone.
  std::vector<std::string> stored() {
    std::vector<std::string> out;
    dao::Database db = site.open("gTalm.mdb");
    dao::Recordset rs = db.OpenRecordset("Select * from Attach where PartNumber = 'P1'");
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back(vb::CStr(rs["AttachTitle"].Value()) + "|" + vb::CStr(rs["AttachPath"].Value()) + "|" +
                    vb::CStr(rs["AttachPic"].Value()));
    return out;
  }
  // Adds a file through the file dialog, naming it with `title` (nothing: the naming is cancelled).
  void add(const std::string& file, const std::string& title) {
    // Both answers are queued before the click, since the file dialog and the naming window run
    // inside the Command5 event.
    boxes.answerFile(file);
    modals.on("frmAttachName", [title](ui::Form& f) {
      if (title.empty()) {
        f.fire("Command2", "Click");
        return;
      }
      f.text("Text2").setText(title);
      f.fire("Command26", "Click");
      // An accepted name closes the naming window. A refused one leaves it loaded, and it must be
      // cancelled here for the modal call to return.
      if (f.isLoaded()) f.fire("Command2", "Click");  // refused: cancel
    });
    ui::form<details::frmAttach>().fire("Command5", "Click");
  }
  testsupport::TempSite site;
  ui::BoxScript boxes;
  ui::ModalScript modals;
  std::vector<std::string> opened;
};

// The ending counts even without a dot: /A/SCANPDF gets 6 like a PDF, while /A/README matches no
// known ending and gets 5.
TEST_F(AttachmentsTest, IconsFollowTheEndOfThePath) {
  const std::pair<const char*, int> cases[] = {
      {"/A/PLAN.DOCX", 8}, {"/A/BOOK.XLS", 7}, {"/A/BOOK.XLSX", 7}, {"/A/PHOTO.JPEG", 5}, {"/A/RUN.COM", 1},
      {"/A/SCANPDF", 6},   {"/A/DATA.MDB", 3}, {"/a/note.txt", 4},  {"/A/PIC.GIF", 2},    {"/A/README", 5}};
  for (const auto& [path, icon] : cases) EXPECT_EQ(details::attachIconIndex(path), icon) << path;
}

TEST_F(AttachmentsTest, TreeListsTheMainWindowsItemTrimmed) {
  details::LoadAttachmentTree();
  // A node's text is the title, a separator of two middle dots, then the path. P2's row does not
  // appear.
  EXPECT_EQ(nodes(), (std::vector<std::string>{"MANUAL \u00B7 \u00B7 /DOCS/P1.PDF|PDF",
                                               "SHEET \u00B7 \u00B7 /DOCS/P1.XLS|Excel"}));
  // An item without attachments must also clear what the previous load left in the tree.
  catalog::mainWindow().text("Text1").setText("NONE");
  details::LoadAttachmentTree();
  EXPECT_EQ(tree().Count(), 0);
}

TEST_F(AttachmentsTest, AddingNamesTheFileAndRefusesDuplicates) {
  details::LoadAttachmentTree();
  // The pattern "*.*" coming back from the file dialog counts as a cancel, so the naming window is
  // not shown.
  add("*.*", "never asked");  // the dialog was cancelled
  EXPECT_TRUE(modals.shown().empty());
  add("/docs/pump.docx", "");  // the naming was cancelled
  // The name is stored as PUMP`S GUIDE: trimmed, upper-cased and with the apostrophe turned into a
  // backquote. The next call shows that duplicates are compared in that form.
  add("/docs/pump.docx", " pump's guide ");
  add("/docs/other.pdf", "PUMP`S GUIDE");  // the same title as stored
  // The middle dot is part of the separator between title and path in a node's text, so a title
  // may not contain one.
  add("/docs/other.pdf", "bad \u00B7 title");
  // A pasted bar, which the name's key filter keeps out of typing, is refused the same way.
  boxes.answerFile("/docs/other.pdf");
  modals.on("frmAttachName", [](ui::Form& f) {
    testsupport::pasteInto(f.text("Text2"), "bad|title");
    testsupport::click(f.button("Command26"));
    if (f.isLoaded()) f.fire("Command2", "Click");
  });
  ui::form<details::frmAttach>().fire("Command5", "Click");
  // Two seeded nodes plus the one accepted name; the cancelled and refused attempts add nothing.
  EXPECT_EQ(tree().Count(), 3);
  EXPECT_EQ(nodes()[2], "PUMP`S GUIDE \u00B7 \u00B7 /DOCS/PUMP.DOCX|Word");
  std::vector<std::string> titles;
  // The transcript can hold other kinds of box than message boxes, so the titles are picked out by
  // kind.
  for (const ui::ShownBox& b : boxes.transcript())
    if (b.kind == "MsgBox") titles.push_back(b.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Duplicate Found", "Invalid Character", "Invalid Character"}));
}

TEST_F(AttachmentsTest, SaveReplacesTheRowsAndMarksTheButton) {
  details::LoadAttachmentTree();
  ui::form<details::frmAttach>().tree("TV1").Nodes(1)->setSelected(true);
  ui::form<details::frmAttach>().fire("Command3", "Click");
  tree().Add("", ui::tvwLast, "", " \u00B7 \u00B7 /NO/TITLE", "Others");  // a node without a title is dropped
  ui::form<details::frmAttach>().fire("Command26", "Click");
  EXPECT_EQ(stored(), (std::vector<std::string>{"SHEET|/DOCS/P1.XLS|7"}));
  // The only box is the save's own, so removing a node asks no question.
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "Success");
  EXPECT_FALSE(ui::form<details::frmAttach>().isLoaded());

  // With confirmations bypassed the success box is left out as well, which is why the transcript
  // still holds one entry at the end.
  host::options().BypassConfirm = true;
  details::LoadAttachmentTree();
  // Saving an empty tree is valid and removes all of the item's rows.
  tree().Clear();
  ui::form<details::frmAttach>().fire("Command26", "Click");
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(boxes.transcript().size(), 1u);
}

TEST_F(AttachmentsTest, FullWidthTitlesFitAndAFailedSaveKeepsTheStoredRows) {
  details::LoadAttachmentTree();
  tree().Add("", ui::tvwLast, "", std::string(30, 'T') + " \u00B7 \u00B7 /FULL/WIDTH", "Others");  // fits
  ui::form<details::frmAttach>().fire("Command26", "Click");
  EXPECT_EQ(stored().size(), 3u);
  details::LoadAttachmentTree();
  // The path is 301 characters long and makes the save fail. The tree holds four nodes by then, so
  // three stored rows afterwards mean that the old set was neither deleted nor partly replaced.
  tree().Add("", ui::tvwLast, "", "LONG \u00B7 \u00B7 /" + std::string(300, 'A'), "Others");
  ui::form<details::frmAttach>().fire("Command26", "Click");
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[1].title, "VM178 : Update Failed");
  EXPECT_EQ(stored().size(), 3u);
  // After a failure the window stays open with the user's entries still in it.
  EXPECT_TRUE(ui::form<details::frmAttach>().isLoaded());
}

// Another program saves the attachments of an item while this window has them open: a save of
// this window then writes nothing over them and says so; a change elsewhere does not stop it.
TEST_F(AttachmentsTest, ASaveNeverUndoesAnotherProgramsSave) {
  struct Case {
    const char* name;
    bool removeSheet;       // this window's own change: the second node removed
    const char* meanwhile;  // what the other program does while the window is open
    std::vector<std::string> stored;
    std::string box;
  };
  const std::string refused = "Not Saved";
  const Case cases[] = {
      {"another adds an attachment, this saves unchanged",
       false,
       "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values ('P1', 'B MANUAL', "
       "'/B/M.PDF', '6')",
       {" MANUAL | /DOCS/P1.PDF |6", "SHEET|/DOCS/P1.XLS|7", "B MANUAL|/B/M.PDF|6"},
       "Not Saved"},
      {"another changes a path, this removes a row",
       true,
       "Update Attach set AttachPath = '/NEW/P1.XLS' where AttachTitle = 'SHEET'",
       {" MANUAL | /DOCS/P1.PDF |6", "SHEET|/NEW/P1.XLS|7"},
       "Not Saved"},
      {"another removes every row, this saves unchanged",
       false,
       "Delete * from Attach where PartNumber = 'P1'",
       {},
       "Not Saved"},
      {"another changes another item, this removes a row",
       true,
       "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values ('P2', 'B MANUAL', "
       "'/B/M.PDF', '6')",
       {"MANUAL|/DOCS/P1.PDF|6"},
       "Success"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao::Database other = site.open("gTalm.mdb");  // the other program's connection
    // Each case changes P1's rows, so the same two are put back before the window loads them.
    other.Execute("Delete * from Attach where PartNumber = 'P1'");
    other.Execute(
        "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values "
        "('P1', ' MANUAL ', ' /DOCS/P1.PDF ', '6')");
    other.Execute(
        "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values "
        "('P1', 'SHEET', '/DOCS/P1.XLS', '7')");
    // The transcript grows over all the cases, so each one checks only the box added after this
    // point.
    const std::size_t before = boxes.transcript().size();
    // This runs while OpenEditorAttachments is showing the window, so the rows are already loaded.
    // The other program's change must fall between that load and the click on Command26, or there
    // would be no conflict to detect.
    modals.on("frmAttach", [&](ui::Form& w) {
      if (c.removeSheet) {
        w.tree("TV1").Nodes(2)->setSelected(true);
        testsupport::click(w.button("Command3"));
      }
      other.Execute(c.meanwhile);
      testsupport::click(w.button("Command26"));
      EXPECT_EQ(w.isLoaded(), c.box == refused);
      // A refused save leaves the window open, and OpenEditorAttachments returns only once it is
      // closed.
      if (w.isLoaded()) testsupport::click(w.button("Command25"));
    });
    details::OpenEditorAttachments();
    // Refused cases keep the spaces in " MANUAL ", as nothing was written. The successful one
    // stores "MANUAL", because the rows are written again from the trimmed tree.
    EXPECT_EQ(stored(), c.stored);
    ASSERT_EQ(boxes.transcript().size(), before + 1);
    EXPECT_EQ(boxes.transcript()[before].title, c.box);
  }
}

// The window is open on an item without attachments when another program renames or deletes the
// item; a file added then and saved would be stored under the old number, which no item holds.
// The save writes nothing and says so; with the item left alone it stores the file.
TEST_F(AttachmentsTest, ASaveForAnItemRenamedOrDeletedMeanwhileStoresNothing) {
  const struct Case {
    const char* name;
    std::function<void()> other;
    std::vector<std::string> stored;
    const char* box;
  } cases[] = {
      {"left alone", [] {}, {"P3|GUIDE|/DOCS/P3.PDF"}, "Success"},
      {"renamed", [] { EXPECT_TRUE(catalog::renameItemRows("P3", "P3X")); }, {}, "Not Saved"},
      {"deleted",
       [] { EXPECT_EQ(catalog::deleteItemRows("P3"), catalog::DeleteOutcome::Deleted); },
       {},
       "Not Saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao::Database db = site.open("gTalm.mdb");
    db.Execute("Delete * from gItems");
    // The pattern covers both P3 and P3X, so a row stored under either number is cleared here and
    // would be noticed by the query below.
    db.Execute("Delete * from Attach where PartNumber like 'P3*'");
    db.Execute("Insert into gItems (Item, [Desc]) values ('P3', 'PUMP')");
    catalog::mainWindow().text("Text1").setText("P3");
    modals.on("frmAttach", [&](ui::Form& w) {
      // The naming window opens on top of the attachments window, so one scripted modal runs
      // inside another. The file is only in the tree until Command26 saves it.
      add("/docs/p3.pdf", "guide");
      c.other();
      testsupport::click(w.button("Command26"));
      if (w.isLoaded()) testsupport::click(w.button("Command25"));
    });
    details::OpenEditorAttachments();
    EXPECT_EQ(boxes.transcript().back().title, c.box);
    std::vector<std::string> stored;
    dao::Recordset rs = db.OpenRecordset("Select * from Attach where PartNumber like 'P3*'");
    for (; !rs.EOF_(); rs.MoveNext())
      stored.push_back(vb::CStr(rs["PartNumber"].Value()) + "|" + vb::CStr(rs["AttachTitle"].Value()) + "|" +
                       vb::CStr(rs["AttachPath"].Value()));
    EXPECT_EQ(stored, c.stored);
  }
}

TEST_F(AttachmentsTest, EditingFollowsTheUsersRights) {
  // Level 0 may not edit even as super user with the flag set, and level 2 may with neither. Level
  // 1 needs one of the two, and a level that is not a number gets no rights.
  const std::tuple<const char*, int, char, bool> cases[] = {{"0", 1, '1', false}, {"1", 0, '0', false},
                                                            {"1", 0, '1', true},  {"2", 0, '0', true},
                                                            {"1", 1, '0', true},  {"x", 0, '1', false}};
  for (const auto& [level, super, a20, enabled] : cases) {
    host::ctx().UserLevel = level;
    host::ctx().SuperUser = super;
    // Twenty zeros come first, which puts the tested flag at index 20.
    host::ctx().OptionFlags = std::string(20, '0') + a20;
    // The window is built anew for each case, so its buttons are set from the rights just
    // assigned.
    ui::destroyForms();
    details::LoadAttachmentTree();
    for (const char* b : {"Command26", "Command5", "Command3"})
      EXPECT_EQ(ui::form<details::frmAttach>().button(b).Enabled(), enabled) << level << super << a20 << b;
  }
}

TEST_F(AttachmentsTest, DoubleClickOpensDocumentsOnly) {
  QTemporaryDir dir;
  const std::string doc = dir.filePath("Guide.pdf").toStdString(),
                    tool = dir.filePath("tool.sh").toStdString();
  std::ofstream(doc) << "%PDF-1.4";
  std::ofstream(tool) << "#!/bin/sh\n";
  details::LoadAttachmentTree();
  // The nodes hold upper-cased paths, yet Guide.pdf must be opened under its name on disk. The
  // script exists but is not a document, and the last file does not exist; each of these two gives
  // a box instead of a launch.
  for (const std::string& path : {doc, tool, std::string("/MISSING/FILE.PDF")}) {
    ui::Node* n = tree().Add("", ui::tvwLast, "", "DOC \u00B7 \u00B7 " + vb::UCase(path), "PDF");
    n->setSelected(true);
    ui::form<details::frmAttach>().fire("TV1", "DblClick");
  }
  EXPECT_EQ(opened, (std::vector<std::string>{doc}));
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[1].title, "Failed Execution");
}

// An attachment reached through a link in the item's shared folder: through the link its owner
// made it opens; through one another member planted there the box says which link and why it is
// not followed, never that the file is missing.
TEST_F(AttachmentsTest, AnAttachmentBehindALinkThatIsNotFollowedSaysWhy) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving folders and links to other accounts takes root";
  QTemporaryDir dir;
  // The temporary folder's own path may pass through links. Resolving them first leaves the two
  // made below as the only ones, and lets the expected paths match exactly.
  const std::filesystem::path root = std::filesystem::canonical(dir.path().toStdString());
  std::filesystem::create_directories(root / "docs");
  std::ofstream(root / "docs/Pump.pdf") << "%PDF-1.4";
  std::filesystem::create_directories(root / "shared");
  ASSERT_EQ(::chown((root / "shared").c_str(), 64101, 64101), 0);
  for (const auto& [name, maker] : {std::pair{"manuals", 64101u}, std::pair{"planted", 64102u}}) {
    std::filesystem::create_symlink("../docs", root / "shared" / name);
    // lchown changes the owner of the link itself, where chown would follow it to the docs folder.
    // The first link gets the same owner as the shared folder, the second a different one.
    ASSERT_EQ(::lchown((root / "shared" / name).c_str(), maker, maker), 0);
  }
  details::LoadAttachmentTree();
  for (const char* name : {"manuals", "planted"}) {
    const std::string stored = vb::UCase((root / "shared" / name / "Pump.pdf").string());
    tree().Add("", ui::tvwLast, "", "PUMP \u00B7 \u00B7 " + stored, "PDF")->setSelected(true);
    ui::form<details::frmAttach>().fire("TV1", "DblClick");
  }
  // The path opened is the one through the link, not the resolved file under docs.
  EXPECT_EQ(opened, (std::vector<std::string>{(root / "shared/manuals/Pump.pdf").string()}));
  ASSERT_EQ(boxes.transcript().size(), 1u);
  const ui::ShownBox& box = boxes.transcript()[0];
  EXPECT_EQ(box.title, "Link Not Followed");
  EXPECT_NE(
      box.prompt.find("'" + (root / "shared/planted").string() + "' is a symbolic link that uid 64102 made"),
      std::string::npos)
      << box.prompt;
  EXPECT_EQ(box.prompt.find("File is missing"), std::string::npos) << box.prompt;
}

// Files in folders whose names hold letters of any script are stored as the add step stores them
// (upper-cased: "/.../DOSSIER ÉTÉ/FICHE ÇA.PDF") and open again: Enter on the node hands the desktop
// the file as the disk names it.
TEST_F(AttachmentsTest, FilesInFoldersOfAnyLettersOpenAgain) {
  QTemporaryDir dir;
  const char* const files[] = {"Dossier été/fiche ça.pdf", "Müller/Straße 5 größe.pdf", "ørsted å/æble.pdf",
                               "склад/опись.pdf",          "αποθήκη/φύλλο ς.pdf",       "倉庫/説明 ä.pdf"};
  details::LoadAttachmentTree();
  for (const char* name : files) {
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "%PDF-1.4";
    // The folder name serves as the title. It differs for each file, so none is refused as a
    // duplicate.
    add(file.string(), std::filesystem::path(name).parent_path().string());
  }
  ASSERT_EQ(tree().Count(), 2 + static_cast<int>(std::size(files)));
  // The two seeded nodes come first, so the added files start at node 3.
  EXPECT_EQ(details::attachPathOf(tree().Nodes(3)->Text()),
            vb::UCase(dir.path().toStdString()) + "/DOSSIER ÉTÉ/FICHE ÇA.PDF");
  ui::form<details::frmAttach>().Show();
  for (int i = 0; i < static_cast<int>(std::size(files)); ++i) {
    tree().Nodes(3 + i)->setSelected(true);
    QTest::keyClick(tree().widget(), Qt::Key_Return);
  }
  std::vector<std::string> expected;
  // Upper-casing cannot simply be undone: the Greek ς and σ share one capital, for example. The
  // expected paths are therefore the names as created on disk, which opening has to find again
  // from the stored capitals.
  for (const char* name : files) expected.push_back(dir.filePath(QString::fromUtf8(name)).toStdString());
  EXPECT_EQ(opened, expected);
  // The file and naming dialogs are expected here; a message box would mean that a name was
  // refused or a file did not open.
  for (const ui::ShownBox& b : boxes.transcript()) EXPECT_NE(b.kind, "MsgBox") << b.title;
}

}  // namespace
