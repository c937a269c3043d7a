// The company and equipment trees of the host's eView and eqView requests, the link tree window
// they fill, and the item state keys of its nodes.
#include "relations/linktrees.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/clsmain.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "relations/frmRemView.h"
#include "relations/itemstate.h"
#include "relations/relationsstate.h"
#include "support/paste.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "ui/tree.h"

namespace {

using relations::frmRemView;

// Seeds a temporary site's gTalm.mdb with types, items, vendor rows and associations small enough
// to write the expected trees out in full. A test fills the tree directly or through clsMain, then
// reads the nodes back with nodes() and failures with hostLog(). Forms, host services and
// relations state are global, so the destructor clears them for the next test.
class LinkTreeTest : public ::testing::Test {
 protected:
  LinkTreeTest() {
    site.copyDataFrom(testsupport::TempSite::shared());
    host::ctx().RetryLimit = 2;
    host::ctx().HostLogPath = site.root();
    host::ctx().UserLevel = "2";
    dao::Database db = site.open("gTalm.mdb");
    // A type row gets a node even when no item has that type (VALVES), so leftover rows would add
    // nodes to the expected lists.
    db.Execute("Delete * from ItemType");
    for (const char* type : {"Pumps", "VALVES"})
      db.Execute("Insert into ItemType ([Type]) values (?)", {type});
    // SEALS is not in ItemType, so its node has to come from the item itself.
    const char* items[][5] = {{"P1", "Pump", "Pumps", "YES", "NO"},
                              {"P2", "", "Pumps", "con", "yes"},
                              {"S1", "Seal", "SEALS", "NO", "YES"}};
    for (const auto& i : items)
      db.Execute("Insert into gItems (Item, [Desc], ItemType, Active, Consigned) values (?, ?, ?, ?, ?)",
                 {i[0], i[1], i[2], i[3], i[4]});
    // P1 is manufacturer (1) once and vendor (2) twice; the equal vendor rows become one node.
    // S1's type 0 is also shown as vendor.
    db.Execute("Insert into MfgVend (mItem, Type, CompName) values ('P1', '1', 'O''Neil')");
    db.Execute("Insert into MfgVend (mItem, Type, CompName) values ('P1', '2', 'O''Neil')");
    db.Execute("Insert into MfgVend (mItem, Type, CompName) values ('P1', '2', 'O''Neil')");
    db.Execute("Insert into MfgVend (mItem, Type, CompName) values ('S1', '0', 'O''Neil')");
    db.Execute("Insert into MfgVend (mItem, Type, CompName) values ('P2', '1', 'OTHER')");
    // P2 is associated twice and appears twice in the equipment tree; GONE has no row in gItems
    // and gets no node.
    for (const char* item : {"P2", "P2", "S1", "GONE"})
      db.Execute("Insert into gAssoc (aItem, AssocItem) values (?, 'EQ 7')", {item});
  }
  ~LinkTreeTest() override {
    // The body runs before the members are destroyed, so the forms go while the site and the
    // scripts still exist.
    ui::destroyForms();
    host::services().endProcess = {};
    relations::resetRelationsState();
  }
  // Every node: "parent > text [image]" in the order of adding.
  std::vector<std::string> nodes() {
    std::vector<std::string> out;
    ui::TreeView& tv = ui::form<frmRemView>().tree("tv");
    for (int i = 1; i <= tv.Count(); ++i) {
      const ui::Node* n = tv.Nodes(i);
      // The parent is written by its key, not its text: PUMPS (2) has the key XPUMPS.
      out.push_back((n->Parent() ? n->Parent()->Key() + " > " : "") + n->Text() + " [" + n->Image() + "]");
    }
    return out;
  }
  std::vector<std::string> hostLog() {
    std::vector<std::string> lines;
    std::ifstream in(std::filesystem::path(site.root()) / hostlib::LogFileName);
    // Keeps what follows the last tab; without a tab, npos + 1 wraps to 0 and the whole line is
    // kept. If there is no log file, the list stays empty.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.rfind('\t') + 1));
    return lines;
  }
  // Made before the site: making the template starts the host context afresh.
  const testsupport::TempSite& templateFiles = testsupport::TempSite::shared();
  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

TEST_F(LinkTreeTest, TheCompanyTreeListsEachRoleOfAnItemUnderItsType) {
  EXPECT_EQ(relations::ShowCompanyHierarchy("c", " /srv/pellory ", "O'Neil", "e", "r", ""), 1);
  // Type nodes come first: the rows of ItemType, then SEALS. The number counts the nodes below a
  // type, not its items, and is left out at zero: P1's two roles alone make PUMPS (2).
  EXPECT_EQ(nodes(), (std::vector<std::string>{"PUMPS (2) [TYPE]", "VALVES [TYPE]", "SEALS (1) [TYPE]",
                                               "XPUMPS > P1: Pump - Manufacturer [ACTIVE]",
                                               "XPUMPS > P1: Pump - Vendor [ACTIVE]",
                                               "XSEALS > S1: Seal - Vendor [CINACTIVE]"}));
  frmRemView& w = ui::form<frmRemView>();
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(w.TopMost());
  EXPECT_EQ(w.Caption(), "Inventory Hierarchy");
  EXPECT_EQ(w.label("Label2").Caption(), "Inventoried Items for Company O'Neil:");
  EXPECT_EQ(host::ctx().PelloryDataPath, "/srv/pellory");
  EXPECT_EQ(relations::relationsState().LinkTreeText, "PUMPS");

  // A blank folder: the tree is emptied, nothing else changes.
  EXPECT_EQ(relations::ShowCompanyHierarchy("c", "  ", "O'Neil", "e", "r", ""), 0);
  EXPECT_EQ(w.tree("tv").Count(), 0);
  EXPECT_EQ(w.label("Label2").Caption(), "Inventoried Items for Company O'Neil:");
}

TEST_F(LinkTreeTest, TheEquipmentTreeShowsEveryAssociationOfAnExistingItem) {
  EXPECT_EQ(relations::ShowEquipmentHierarchy("EQ 7", "  ", "e", "r", ""), 1);  // blanks are a folder here
  // Equal rows are not merged here, unlike the vendor rows of the company tree. P2's empty
  // description leaves just the number, colon and blank.
  EXPECT_EQ(nodes(), (std::vector<std::string>{"PUMPS (2) [TYPE]", "VALVES [TYPE]", "SEALS (1) [TYPE]",
                                               "XPUMPS > P2:  [CCONSUME]", "XPUMPS > P2:  [CCONSUME]",
                                               "XSEALS > S1: Seal [CINACTIVE]"}));
  EXPECT_EQ(ui::form<frmRemView>().label("Label2").Caption(), "Inventoried Items for Equipment ID #EQ 7:");
  EXPECT_EQ(host::ctx().DravlinDataPath, "  ");
  EXPECT_EQ(relations::ShowEquipmentHierarchy("EQ 7", "", "e", "r", ""), 0);
}

// An item without a type (Null) joins the items of the empty type under one blank type node.
TEST_F(LinkTreeTest, ItemsWithoutATypeShareTheBlankTypesNode) {
  dao::Database db = site.open("gTalm.mdb");
  // Leaving ItemType out makes it Null, while E1 stores an empty string; behind the prefix X both
  // give the key X.
  db.Execute("Insert into gItems (Item, [Desc], Active, Consigned) values ('N1', 'Null type', 'YES', 'NO')");
  db.Execute(
      "Insert into gItems (Item, [Desc], ItemType, Active, Consigned) values ('E1', 'Empty', '', 'YES', "
      "'NO')");
  for (const char* item : {"N1", "E1"}) {
    db.Execute("Insert into gAssoc (aItem, AssocItem) values (?, 'EQ 8')", {item});
    db.Execute("Insert into MfgVend (mItem, Type, CompName) values (?, '1', 'ACME')", {item});
  }
  const auto sorted = [this] {
    std::vector<std::string> all = nodes();
    std::sort(all.begin(), all.end());
    return all;
  };
  EXPECT_EQ(relations::ShowEquipmentHierarchy("EQ 8", "/srv/dravlin", "e", "r", ""), 1);
  // SEALS has a node though no item of EQ 8 is a seal: types are taken from gItems, not from this
  // tree's items.
  EXPECT_EQ(sorted(),
            (std::vector<std::string>{" (2) [TYPE]", "PUMPS [TYPE]", "SEALS [TYPE]", "VALVES [TYPE]",
                                      "X > E1: Empty [ACTIVE]", "X > N1: Null type [ACTIVE]"}));
  EXPECT_EQ(relations::ShowCompanyHierarchy("c", "/srv/pellory", "ACME", "e", "r", ""), 1);
  EXPECT_EQ(sorted(), (std::vector<std::string>{" (2) [TYPE]", "PUMPS [TYPE]", "SEALS [TYPE]",
                                                "VALVES [TYPE]", "X > E1: Empty - Manufacturer [ACTIVE]",
                                                "X > N1: Null type - Manufacturer [ACTIVE]"}));
  EXPECT_EQ(hostLog(), std::vector<std::string>{});
}

TEST_F(LinkTreeTest, AFillThatFailsIsLoggedAndNotShown) {
  // Trimmed and in upper case this gives XPUMPS, the key that the row Pumps already has.
  site.open("gTalm.mdb").Execute("Insert into ItemType ([Type]) values (' pumps')");  // the same key twice
  app::clsMain main;
  // The hook refers to this test's site and the destructor does not clear it, so the test does so
  // after its calls.
  host::services().DLOC = [this] { return site.dataPath(); };
  EXPECT_EQ(main.eView("c", "/srv/pellory", "O'Neil", "e", "r"), 0);
  EXPECT_EQ(main.eqView("EQ 7", "/srv/dravlin", "e", "r"), 0);
  host::services().DLOC = {};
  EXPECT_FALSE(ui::form<frmRemView>().Visible());
  // The two requests log different numbers, VM235 for eView and VM236 for eqView, and raise no
  // box.
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM235 : Retrieval Error  (Tallimar)",
                                                 "ERROR: VM236 : Retrieval Error  (Tallimar)"}));
  EXPECT_TRUE(boxes.transcript().empty());
}

// A node of an item number holding ":" opens that item, not the item its text begins with.
TEST_F(LinkTreeTest, ANodeOfANumberHoldingAColonOpensThatItem) {
  dao::Database db = site.open("gTalm.mdb");
  db.Execute(
      "Insert into gItems (Item, [Desc], ItemType, Active, Consigned) "
      "values ('P1:X', 'Pump X', 'Pumps', 'YES', 'NO')");
  db.Execute("Insert into MfgVend (mItem, Type, CompName) values ('P1:X', '1', 'ACME')");
  ASSERT_EQ(relations::ShowCompanyHierarchy("c", "/srv/pellory", "ACME", "e", "r", ""), 1);
  frmRemView& w = ui::form<frmRemView>();
  ui::TreeView& tv = w.tree("tv");
  std::vector<std::string> opened;
  modals.on("frmOHQ", [&](ui::Form& f) { opened.push_back(f.label("Label17").Caption()); });
  // The node reads "P1:X: Pump X - Manufacturer". Cut at the first colon it would give P1, which
  // also exists, so the wrong item would open without an error.
  for (int i = 1; i <= tv.Count(); ++i)
    if (tv.Nodes(i)->Text().rfind("P1:X: ", 0) == 0) tv.Nodes(i)->setSelected(true);
  testsupport::click(w.button("Command5"));
  EXPECT_EQ(opened, std::vector<std::string>{"P1:X"});
}

TEST_F(LinkTreeTest, TheWindowOpensTheSelectedItemAndItsCloseShutsOnlyTheWindow) {
  ASSERT_EQ(relations::ShowCompanyHierarchy("c", "/srv/pellory", "O'Neil", "e", "r", ""), 1);
  frmRemView& w = ui::form<frmRemView>();
  ui::TreeView& tv = w.tree("tv");
  std::vector<std::string> opened;
  modals.on("frmInvView", [&](ui::Form&) { opened.push_back("details"); });
  // An enabled button adds its word, so the plain "on hand P1" expected below also says that both
  // are disabled.
  modals.on("frmOHQ", [&](ui::Form& f) {
    opened.push_back("on hand " + f.label("Label17").Caption() +
                     (f.button("Command1").Enabled() ? " lots" : "") +
                     (f.button("Command6").Enabled() ? " transfer" : ""));
  });
  tv.Nodes(1)->setSelected(true);  // a type node
  w.Command24_Click();
  w.Command5_Click();
  EXPECT_TRUE(opened.empty());
  // Nodes 1 to 3 are the types and 4 is P1 as manufacturer.
  tv.Nodes(5)->setSelected(true);  // P1 as vendor
  w.Command24_Click();
  w.fire("tv", "DblClick");
  EXPECT_EQ(opened, (std::vector<std::string>{"details", "on hand P1"}));

  w.Command1_Click();
  EXPECT_TRUE(tv.Nodes(1)->Expanded() && tv.Nodes(3)->Expanded());
  w.Command3_Click();
  EXPECT_FALSE(tv.Nodes(1)->Expanded() || tv.Nodes(3)->Expanded());

  // The close button and the title bar's close shut the window only: a served program goes on.
  int ended = 0;
  // Counts attempts to end the program; after both ways of closing it must still be 0.
  host::services().endProcess = [&] { ++ended; };
  testsupport::click(w.button("Command2"));
  EXPECT_FALSE(ui::form<frmRemView>().isLoaded());
  ASSERT_EQ(relations::ShowCompanyHierarchy("c", "/srv/pellory", "O'Neil", "e", "r", ""), 1);
  ui::form<frmRemView>().window()->close();
  EXPECT_FALSE(ui::form<frmRemView>().isLoaded());
  EXPECT_EQ(ended, 0);
}

TEST_F(LinkTreeTest, StateKeysFollowUsageAndConsignment) {
  // Blanks and case are ignored. Active gives the base key and a consigned YES puts C in front: "
  // con " with " yes " is CCONSUME. An unknown value in either field gives plain ACTIVE, so NO
  // with an empty Consigned is not INACTIVE.
  const struct {
    const char *active, *consigned, *key;
  } cases[] = {{"YES", "NO", "ACTIVE"},    {"YES", "YES", "CACTIVE"}, {"NO", "NO", "INACTIVE"},
               {"NO", "YES", "CINACTIVE"}, {"CON", "NO", "CONSUME"},  {" con ", " yes ", "CCONSUME"},
               {"NO", "", "ACTIVE"},       {"MAYBE", "NO", "ACTIVE"}};
  for (const auto& c : cases) EXPECT_EQ(relations::ItemStateKeyOf(c.active, c.consigned), c.key) << c.active;
  EXPECT_EQ(relations::GetItemStateKey("p2"), "CCONSUME");
  EXPECT_EQ(relations::GetItemStateKey("NOPE"), "ACTIVE");
  // Without a database to open, the lookup falls back to ACTIVE, as for an unknown item.
  host::ctx().DataPath = site.root() + "/missing";
  EXPECT_EQ(relations::GetItemStateKey("P2"), "ACTIVE");
}

}  // namespace
