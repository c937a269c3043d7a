// The item hierarchy window, the hierarchy text of the main window's tree and its printout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dao/dao.h"
#include "host/context.h"
#include "host/settings.h"
#include "relations/frmDialog.h"
#include "relations/hierarchy_fixture.h"
#include "relations/hierarchytext.h"
#include "relations/hierarchytools.h"
#include "relations/relationsstate.h"
#include "reports/print/page.h"
#include "support/hostfolder.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "ui/tree.h"

namespace relationstest {
namespace {

using relations::frmDialog;

class ItemHierarchyTest : public HierarchyTest {
 protected:
  frmDialog& open(const std::string& entry) {
    frmDialog& w = ui::form<frmDialog>();
    ui::ComboBox& items = w.combo("Combo1");
    for (const char* e :
         {"A: ALPHA", "B: BETA", "IMP-3: IMPELLER", "P: PARENT", "PUMP-100: CENTRIFUGAL PUMP"})
      items.AddItem(e);
    if (!entry.empty()) items.setText(entry);
    return w;
  }
};

TEST_F(ItemHierarchyTest, AChosenItemShowsItsChildrenWithQuantitiesRecursively) {
  frmDialog& w = open("PUMP-100: CENTRIFUGAL PUMP");
  ui::TreeView& tv = w.tree("tv");
  EXPECT_EQ(nodes(tv), (std::vector<std::string>{"PUMP-100: CENTRIFUGAL PUMP (2) [ACTIVE]",
                                                 "  SEAL-7: Seal kit \xC2\xB7 Qty. 2.0 [CACTIVE]",
                                                 "  IMP-3: Impeller \xC2\xB7 Qty. 1.0 (1) [CONSUME]",
                                                 "    SEAL-7: Seal kit \xC2\xB7 Qty. 3.0 [CACTIVE]"}));
  EXPECT_TRUE(tv.Visible());
  EXPECT_FALSE(tv.Nodes(1)->Expanded());

  // The copy indents three blanks per middle dot of a node's path.
  w.Command31_Click();
  EXPECT_EQ(ui::ClipboardText(),
            "[+] PUMP-100: CENTRIFUGAL PUMP (2)\r\n"
            "       - SEAL-7: Seal kit \xC2\xB7 Qty. 2.0\r\n"
            "      [+] IMP-3: Impeller \xC2\xB7 Qty. 1.0 (1)\r\n"
            "             - SEAL-7: Seal kit \xC2\xB7 Qty. 3.0\r\n");
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"Copy Complete|Hierarchy has been copied to your clipboard."}));

  // Expand all is remembered and opens the next tree expanded.
  w.Command1_Click();
  EXPECT_TRUE(relations::hierarchyExpandSaved());
  w.combo("Combo1").setText("IMP-3: IMPELLER");
  ASSERT_EQ(tv.Count(), 2);
  EXPECT_TRUE(tv.Nodes(1)->Expanded());
}

TEST_F(ItemHierarchyTest, ARecursiveRelationIsReportedAndCanAbortTheBuild) {
  boxes.answer(ui::vbOK);
  frmDialog& w = open("A: ALPHA");
  EXPECT_EQ(nodes(w.tree("tv")),
            (std::vector<std::string>{"A: ALPHA (1) [INACTIVE]", "  B: Beta \xC2\xB7 Qty. 1.0 [ACTIVE]"}));
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "Recursive Failure|Relationship failure has been detected.\r\n[Item #B / Parent #B1]"
                         "\r\n\r\nYou need to eliminate a recursive relationship on this item."}));

  // Cancel stops the build of all items at the first item; what was added keeps its counts.
  relations::saveHierarchyExpand(true);
  boxes.answer(ui::vbCancel).answer(ui::vbOK);
  w.Command6_Click();
  EXPECT_EQ(nodes(w.tree("tv")),
            (std::vector<std::string>{"A: ALPHA (1) [INACTIVE]", "  B: Beta \xC2\xB7 Qty. 1.0 [ACTIVE]"}));
  EXPECT_EQ(shown().back(), "Abort|Populating the hierarchy has been aborted.");
  EXPECT_FALSE(w.tree("tv").Nodes(1)->Expanded());  // the saved expansion is not applied
  EXPECT_TRUE(w.tree("tv").Visible());
}

TEST_F(ItemHierarchyTest, TheFailureBoxWaitsWithTheItemFileFree) {
  // While the box waits, another program writes the item file: the build's attempt is over by
  // then, and holds no lock on it.
  const std::string itemFile = dao::resolvePath(site.path("gTalm.mdb"));
  bool written = false;
  {
    ui::BoxScript box;  // answers the failure box with its default, going on
    box.onUnexpected([&](const ui::ShownBox& shown) {
      if (shown.title == "Recursive Failure")
        written = testsupport::rawExec(itemFile, "CREATE TABLE OtherProgram (Mark INTEGER)");
    });
    open("A: ALPHA");
    ASSERT_EQ(box.transcript().size(), 1u);
  }
  EXPECT_TRUE(written);
}

TEST_F(ItemHierarchyTest, NodeKeysNeverCollideAndEveryCycleIsCaught) {
  // Below P: A1 at counter 1, nine leaves, then A at counter 11. Part number and counter joined
  // without a separator would give A1 and A the same key: a false relationship failure.
  dao::Database db = site.open("gTalm.mdb");
  db.Execute("Delete * from Relations");
  db.Execute("Insert into gItems (Item, [Desc], Active, Consigned) values ('P', 'Parent', 'YES', 'NO')");
  db.Execute("Insert into Relations (Parent, Child, Qty) values ('P', 'A1', '1')");
  for (int i = 2; i <= 10; ++i)
    db.Execute("Insert into Relations (Parent, Child, Qty) values ('P', ?, '1')", {"L" + std::to_string(i)});
  db.Execute("Insert into Relations (Parent, Child, Qty) values ('P', 'A', '1')");
  db.Close();
  frmDialog& w = open("P: PARENT");
  EXPECT_EQ(shown(), std::vector<std::string>{});
  ASSERT_EQ(w.tree("tv").Count(), 12);
  EXPECT_EQ(w.tree("tv").Nodes(12)->Text().substr(0, 11), "A: Alpha \xC2\xB7");

  // A cycle behind leaf siblings (P -> ... -> A -> P) never repeats a counter value, so only the
  // branch itself can tell: it is reported and the build ends.
  boxes.answer(ui::vbOK);
  site.open("gTalm.mdb").Execute("Insert into Relations (Parent, Child, Qty) values ('A', 'P', '1')");
  w.combo("Combo1").setText("PUMP-100: CENTRIFUGAL PUMP");
  w.combo("Combo1").setText("P: PARENT");
  EXPECT_EQ(shown(),
            (std::vector<std::string>{
                "Recursive Failure|Relationship failure has been detected.\r\n[Item #A / Parent #A11]"
                "\r\n\r\nYou need to eliminate a recursive relationship on this item."}));
  EXPECT_EQ(w.tree("tv").Count(), 12);
  EXPECT_TRUE(w.tree("tv").Visible());
}

TEST_F(ItemHierarchyTest, AFailedBuildIsLoggedAndShownWithItsCode) {
  site.open("gTalm.mdb").Execute("Drop table gItems");
  for (const auto& [code, all] : {std::pair{"VM115", false}, {"VM251", true}}) {
    frmDialog& w = open("");
    if (all)
      w.Command6_Click();
    else
      w.combo("Combo1").setText("A: ALPHA");
    ASSERT_FALSE(shown().empty()) << code;
    EXPECT_EQ(shown().back().substr(0, 62),
              std::string(code) + " : Retrieval Error|Could not retrieve data from database.");
    EXPECT_FALSE(w.tree("tv").Visible());
    EXPECT_FALSE(w.label("Label3").Visible());
    EXPECT_NE(
        testsupport::hostLogFileText(site.root()).find(std::string("ERROR: ") + code + " : Retrieval Error"),
        std::string::npos);
    ui::destroyForms();
  }
}

TEST_F(ItemHierarchyTest, GoToAndOnHandFallBackToTheChosenItem) {
  frmDialog& w = open("PUMP-100: CENTRIFUGAL PUMP");
  std::vector<std::string> onHand;
  modals.on("frmOHQ", [&](ui::Form& f) { onHand.push_back(f.label("Label17").Caption()); });
  w.tree("tv").Nodes(3)->setSelected(true);
  w.Command5_Click();
  EXPECT_EQ(onHand, (std::vector<std::string>{"IMP-3"}));

  main.window.narrow();
  w.Command4_Click();  // a child's text finds its item's entry
  EXPECT_TRUE(main.window.filtersReset());
  EXPECT_FALSE(main.window.picture("Picture39").Visible());
  EXPECT_TRUE(main.window.button("Command53").Enabled());
  EXPECT_EQ(main.window.list("List2").Text(), "IMP-3: IMPELLER");
  EXPECT_FALSE(w.isLoaded());

  open("PUMP-100: CENTRIFUGAL PUMP").Command4_Click();  // no node selected: the chosen item
  EXPECT_EQ(main.window.list("List2").Text(), "PUMP-100: CENTRIFUGAL PUMP");
}

// The main window's tree of the walk's example: A (a1, B (b1, b2)) expanded, C collapsed with a
// child, and D whose child has children of its own.
class HierarchyTextTest : public HierarchyTest {
 protected:
  HierarchyTextTest() {
    ui::TreeView& tv = main.window.tree("TV1");
    tv.Add("", ui::tvwLast, "A", "A");
    tv.Add("A", ui::tvwChild, "a1", "a1");
    tv.Add("A", ui::tvwChild, "B", "B");
    tv.Add("B", ui::tvwChild, "b1", "b1");
    tv.Add("B", ui::tvwChild, "b2", "b2");
    tv.Add("", ui::tvwLast, "C", "C");
    tv.Add("C", ui::tvwChild, "c1", "c1");
    tv.Add("", ui::tvwLast, "D", "D");
    tv.Add("D", ui::tvwChild, "E", "E");
    tv.Add("E", ui::tvwChild, "F", "F");
    tv.Add("F", ui::tvwChild, "f1", "f1");
    tv.Add("E", ui::tvwChild, "e2", "e2");
    tv.Nodes("A")->setExpanded(true);
    tv.Nodes("D")->setExpanded(true);
  }
  static constexpr const char* kText =
      "ITEM HIERARCHY BY ITEM TYPE\r\n"
      "\r\no--- A\r\n"
      "      |-- a1\r\n"
      "      \r\no--- B\r\n"
      "            |-- b1\r\n"
      "            |-- b2\r\n"
      "\r\no--- C\r\n"
      "\r\no--- D\r\n"
      "      \r\no--- E\r\n"
      "            \r\no--- F\r\n"
      "                  |-- f1\r\n"
      // The indent was emptied when F's walk ended.
      "      |-- e2\r\n";
};

TEST_F(HierarchyTextTest, TheMainTreeIsCopiedLineByLine) {
  relations::CopyItemHierarchy(1);
  EXPECT_EQ(ui::ClipboardText(), kText);
  EXPECT_EQ(relations::relationsState().HierarchyText, kText);
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"Success|Hierarchy structure has been copied to your clipboard."}));
  relations::CopyItemHierarchy(0);
  EXPECT_EQ(shown().size(), 1u);
}

TEST_F(HierarchyTextTest, ThePrintoutMergesTheTextIntoTheHierarchyPage) {
  {
    std::ofstream out(std::filesystem::path(site.programPath()) / "hipnt.htm", std::ios::binary);
    out << "<title>*$%%</title>\r\n<p>////USER\\\\\\\\ v_F68!</p>\r\n_F97!\r\n";
  }
  host::ctx().UserName = "pat";
  host::settings().BypassPrintPreview = 0;
  int previews = 0;
  modals.on("frmPrint", [&](ui::Form&) { ++previews; });
  main.window.tree("TV1").Nodes("C")->setText("C <x>");
  relations::PrintItemHierarchy();
  EXPECT_EQ(previews, 1);
  std::ifstream in(reports::pagePath(reports::HierarchyPageName), std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  const std::vector<std::string> got = lines(page.str());
  ASSERT_GE(got.size(), 5u);
  EXPECT_EQ(got[0], "<title>ITEM HIERARCHY BY ITEM TYPE</title>");
  EXPECT_EQ(got[1].substr(0, 12), "<p>PAT v7.0.");
  EXPECT_EQ(got[2], "<FONT FACE=\"Courier New\"><FONT SIZE=\"1\">");
  EXPECT_EQ(got[3].rfind("ITEM&nbsp;HIERARCHY&nbsp;BY&nbsp;ITEM&nbsp;TYPE<br><br>o---&nbsp;A<br>"
                         "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;|--&nbsp;a1<br>",
                         0),
            0u);
  EXPECT_NE(got[3].find("o---&nbsp;C&nbsp;&lt;x&gt;<br>"), std::string::npos);

  std::filesystem::remove(std::filesystem::path(site.programPath()) / "hipnt.htm");
  boxes.answer(ui::vbOK);
  relations::PrintItemHierarchy();
  EXPECT_EQ(previews, 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].substr(0, 58), "VM240 : Printer Error|Error in sending data to printer.\r\n(");
}

}  // namespace
}  // namespace relationstest
