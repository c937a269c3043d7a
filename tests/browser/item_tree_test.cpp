// The item tree: groups with their counts and pictures, the equipment sort, expansion, and a
// load asked for while another one lets events run.
#include <gtest/gtest.h>

#include <QTimer>

#include "browser/browser_fixture.h"
#include "browser/itemlist.h"
#include "browser/itemtree.h"
#include "browser/treepanel.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/tree.h"

namespace browsertest {
namespace {

using Texts = std::vector<std::string>;

// The three associations leave B2 and D4 without equipment, and D4 also has an empty type, so the
// tests can reach the (NONE) and (NOT ASSIGNED) groups. The rows must be in place before
// fillFilterLists() runs.
class ItemTreeTest : public BrowserTest {
 protected:
  ItemTreeTest() {
    addItem({"A1", "Wrench", "TOOL", "YES", "NO"});
    addItem({"B2", "Belt", "PART", "CON", "YES"});
    addItem({"C3", "Hammer", "TOOL", "NO", "NO"});
    addItem({"D4", "Gasket", "", "YES", "YES"});
    addAssociation("A1", "PUMP1");
    addAssociation("A1", "FAN2");
    addAssociation("C3", "PUMP1");
    fillFilterLists();
    ui::ComboBox& sort = w.combo("cboSortType");
    for (const char* name : browser::SortTypeNames) sort.AddItem(name);
  }

  ui::TreeView& tree() { return w.tree("TV1"); }
  // Clears TreeExpandAll before loading, so an expand-all from an earlier step does not carry into
  // this load.
  void sortBy(const char* type) {
    browser::state().TreeExpandAll = false;
    w.combo("cboSortType").setText(type);
    browser::LoadItemTree(w);
  }
  // Root texts, and the children of each root as "root/child".
  Texts shape() {
    // Children follow their root with two leading spaces and their picture in brackets, as in "
    // A1: Wrench [CHILD]", so one comparison checks order, nesting, text and picture together.
    Texts out;
    for (ui::Node* root : tree().roots()) {
      out.push_back(root->Text());
      for (ui::Node* child : root->children())
        out.push_back("  " + child->Text() + " [" + child->Image() + "]");
    }
    return out;
  }
};

TEST_F(ItemTreeTest, GroupsCarryTheirCountsAndItemsTheirStatePictures) {
  sortBy("BY ITEM TYPE");
  EXPECT_EQ(shape(), (Texts{"TOOL (2)", "  A1: Wrench [CHILD]", "  C3: Hammer [CHILDBAD]", "PART (1)",
                            "  B2: Belt [PARTCONC]", "(NOT ASSIGNED) (1)", "  D4: Gasket [CHILDC]"}));
  // Counts the item nodes only; the three group nodes are not included.
  EXPECT_EQ(browser::state().TreeNodeCount, 4);
  EXPECT_EQ(tree().roots().front()->Image(), "PARTTYPE");
  EXPECT_TRUE(tree().Visible());

  sortBy("BY USAGE STATE");
  // A1 and D4 are the two items whose active value is YES.
  EXPECT_EQ(shape()[0], "ACTIVE (2)");
  EXPECT_EQ(tree().roots().front()->Image(), "GLOBAL");
  sortBy("BY WH CC UTILIZATION");
  EXPECT_EQ(shape()[0], "NO (4)");
}

TEST(ItemTreePictures, PictureRule) {
  struct Case {
    const char* active;
    const char* consigned;
    const char* picture;
  };
  // The active value picks the base name and a consigned YES appends C: CON with YES gives PARTCON
  // + C. Lower-case "yes" counts as YES, and an empty value falls to CHILDBAD just as NO does.
  const Case cases[] = {{"YES", "NO", "CHILD"},     {"yes", "YES", "CHILDC"},   {"CON", "NO", "PARTCON"},
                        {"CON", "YES", "PARTCONC"}, {"NO", "YES", "CHILDBADC"}, {"", "NO", "CHILDBAD"}};
  for (const Case& c : cases) {
    browser::TreeItem item;
    item.Active = c.active;
    item.Consigned = c.consigned;
    EXPECT_EQ(browser::itemPicture(item), c.picture) << c.active << "/" << c.consigned;
  }
}

TEST_F(ItemTreeTest, EquipmentSortPlacesAnItemUnderEachOfItsEquipment) {
  sortBy("BY ASSOC. EQUIPMENT");
  EXPECT_EQ(shape(),
            (Texts{"FAN2: ", "  A1: Wrench [CHILD]", "PUMP1: ", "  A1: Wrench [CHILD]",
                   "  C3: Hammer [CHILDBAD]", "(NONE)", "  B2: Belt [PARTCONC]", "  D4: Gasket [CHILDC]"}));
  // A1 hangs under both FAN2 and PUMP1 and is counted twice: 1 + 2 + 2 = 5.
  EXPECT_EQ(browser::state().TreeNodeCount, 5);

  pick("Combo5", "PUMP1: ");
  sortBy("BY ASSOC. EQUIPMENT");
  // A1 is on FAN2 as well, but the filter removes that group, not just the items outside PUMP1.
  EXPECT_EQ(shape(), (Texts{"PUMP1: ", "  A1: Wrench [CHILD]", "  C3: Hammer [CHILDBAD]"}));
}

TEST_F(ItemTreeTest, ExpandAllSurvivesARefreshInGroupedSorts) {
  browser::RefreshItemList(w);
  w.picture("Picture39").setVisible(true);
  sortBy("BY ITEM TYPE");
  browser::Command55_Click(w);
  EXPECT_TRUE(browser::state().TreeExpandAll);
  EXPECT_TRUE(tree().roots().front()->Expanded());
  browser::RefreshItemList(w);  // the list rebuild reloads the tree
  // No sortBy() may come between the expand and this check, because it would clear TreeExpandAll.
  EXPECT_TRUE(tree().roots().front()->Expanded());
  EXPECT_EQ(tree().SelectedItem(), tree().roots().front());

  browser::Command56_Click(w);
  EXPECT_FALSE(tree().roots().front()->Expanded());
  EXPECT_TRUE(w.text("Text1").Text().empty());
}

TEST_F(ItemTreeTest, ALoadAskedForWhileOneRunsIsTakenUpAfterIt) {
  sortBy("BY ITEM TYPE");
  int loadsDuring = 0;
  // While the load lets events run, the user picks another filter (which asks for a load).
  QTimer::singleShot(0, [&] {
    // A zero-delay timer fires only when events are processed, so this body runs inside the
    // LoadItemTree call below, not before it.
    ++loadsDuring;
    w.combo("Combo3").setText("TOOL");
    w.combo("cboSortType").setText("BY ITEM TYPE");
    browser::LoadItemTree(w);
  });
  browser::LoadItemTree(w);
  EXPECT_EQ(loadsDuring, 1);
  // The outer load started with all types, so a tree holding TOOL alone shows that the inner
  // request was carried out afterwards.
  EXPECT_EQ(shape(), (Texts{"TOOL (2)", "  A1: Wrench [CHILD]", "  C3: Hammer [CHILDBAD]"}));
  EXPECT_FALSE(browser::state().TreeLoading);
}

}  // namespace
}  // namespace browsertest
