// The tree view: keys (unique without regard to case), the relationships of new nodes,
// traversal, sorting and the node events.
#include "ui/tree.h"

#include <QAbstractItemModel>
#include <QTest>
#include <QTreeView>

#include "support.h"

namespace {

using TreeTest = ControlTest;

std::vector<std::string> texts(const std::vector<ui::Node*>& nodes) {
  std::vector<std::string> out;
  for (ui::Node* n : nodes) out.push_back(n->Text());
  return out;
}

TEST_F(TreeTest, KeysAreUniqueWithoutRegardToCase) {
  ui::TreeView& t = holder().tree("TV1");
  ASSERT_NE(t.Add("", ui::tvwLast, "XCONSUMABLES", "CONSUMABLES"), nullptr);
  EXPECT_EQ(t.Add("", ui::tvwLast, "xconsumables", "again"), nullptr);
  EXPECT_EQ(t.Add("XNONE", ui::tvwChild, "K1", "orphan"), nullptr);  // no such relative
  ui::Node* item = t.Add("XConsumables", ui::tvwChild, "AB-100: Drive belt (AB-100)", "AB-100: Drive belt");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(t.Nodes("ab-100: DRIVE BELT (ab-100)"), item);
  EXPECT_EQ(item->Key(), "AB-100: Drive belt (AB-100)");  // kept as given
  EXPECT_EQ(t.Count(), 2);
  t.Remove("XCONSUMABLES");  // with its children: their keys are free again
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.Nodes("AB-100: Drive belt (AB-100)"), nullptr);
  EXPECT_NE(t.Add("", ui::tvwLast, "AB-100: Drive belt (AB-100)", "again"), nullptr);
  // Nodes without a key are removed by the node itself.
  ui::Node* first = t.Add("", ui::tvwLast, "", "one");
  t.Add("", ui::tvwLast, "", "two");
  t.Remove(first);
  t.Remove(nullptr);
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Nodes(2)->Text(), "two");
}

TEST_F(TreeTest, RelationshipsPlaceNodesAndTraversalFollowsThem) {
  ui::TreeView& t = holder().tree("TV1");
  t.Add("", ui::tvwLast, "R", "root");
  t.Add("R", ui::tvwChild, "B", "b");
  t.Add("B", ui::tvwFirst, "A", "a");
  t.Add("B", ui::tvwNext, "C", "c");
  t.Add("B", ui::tvwPrevious, "AB", "ab");
  t.Add("A", ui::tvwLast, "Z", "z");
  t.Add("", ui::tvwFirst, "R0", "first root");
  ui::Node* root = t.Nodes("R");
  EXPECT_EQ(texts(root->children()), (std::vector<std::string>{"a", "ab", "b", "c", "z"}));
  EXPECT_EQ(texts(t.roots()), (std::vector<std::string>{"first root", "root"}));
  EXPECT_EQ(root->Child()->Key(), "A");
  EXPECT_EQ(root->Child()->Next()->Key(), "AB");
  EXPECT_EQ(t.Nodes("C")->Previous()->Key(), "B");
  EXPECT_EQ(t.Nodes("C")->Parent(), root);
  EXPECT_EQ(t.Nodes("C")->LastSibling()->Key(), "Z");
  EXPECT_EQ(t.Nodes("Z")->Next(), nullptr);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->Children(), 5);
  EXPECT_EQ(t.Nodes("C")->FullPath(), "root\\c");
}

TEST_F(TreeTest, SortedNodesKeepTheirChildrenInTextOrder) {
  ui::TreeView& t = holder().tree("TV1");
  ui::Node* g = t.Add("", ui::tvwLast, "XG", "group");
  t.Add("XG", ui::tvwChild, "2", "Bolt");
  t.Add("XG", ui::tvwChild, "1", "washer");
  g->setSorted(true);
  t.Add("XG", ui::tvwChild, "3", "anchor");
  t.Add("XG", ui::tvwChild, "4", "Chain");
  EXPECT_EQ(texts(g->children()), (std::vector<std::string>{"anchor", "Bolt", "Chain", "washer"}));
}

TEST_F(TreeTest, NodeEventsCarryTheirNode) {
  ui::Node* clicked = nullptr;
  ui::Node* expanded = nullptr;
  holder().on("TV1_NodeClick", [&](ui::EventArgs& e) { clicked = e.node; });
  holder().on("TV1_Expand", [&](ui::EventArgs& e) { expanded = e.node; });
  ui::TreeView& t = holder().tree("TV1");
  holder().imageList("ImageList1").Add("GEAR", QPixmap(17, 16));
  ui::Node* g = t.Add("", ui::tvwLast, "XG", "group", "GEAR");
  ui::Node* i = t.Add("XG", ui::tvwChild, "I", "item");
  i->setSelected(true);  // selecting from code raises nothing
  EXPECT_EQ(clicked, nullptr);
  EXPECT_EQ(t.SelectedItem(), i);
  t.clickNode(g);
  EXPECT_EQ(clicked, g);
  EXPECT_TRUE(g->Selected());
  g->setExpanded(true);
  EXPECT_EQ(expanded, g);
  EXPECT_EQ(g->Image(), "GEAR");
}

// A key that selects another node raises NodeClick once, for that node, as a click on it does; a
// key that selects none raises nothing.
TEST_F(TreeTest, KeysThatSelectAnotherNodeRaiseNodeClickOnce) {
  std::vector<std::string> clicked;
  holder().on("TV1_NodeClick", [&](ui::EventArgs& e) { clicked.push_back(e.node->Text()); });
  ui::TreeView& t = holder().tree("TV1");
  t.Add("", ui::tvwLast, "G1", "bearings");
  t.Add("G1", ui::tvwChild, "B1", "bearing 6204");
  t.Add("G1", ui::tvwChild, "B2", "bearing 6306");
  t.Add("", ui::tvwLast, "G2", "seals");
  t.Add("", ui::tvwLast, "G3", "valves");
  holder().Show();
  t.Nodes("G1")->setSelected(true);
  const struct {
    Qt::Key key;
    std::vector<std::string> clicked;
  } cases[] = {
      {Qt::Key_Down, {"seals"}},
      {Qt::Key_Up, {"bearings"}},
      {Qt::Key_Up, {}},     // the first node
      {Qt::Key_Right, {}},  // opens the group
      {Qt::Key_Down, {"bearing 6204"}},
      {Qt::Key_Down, {"bearing 6306"}},
      {Qt::Key_Left, {"bearings"}},  // to the parent
      {Qt::Key_End, {"valves"}},
      {Qt::Key_End, {}},
      {Qt::Key_Home, {"bearings"}},
      {Qt::Key_PageDown, {"valves"}},
      {Qt::Key_PageUp, {"bearings"}},
      {Qt::Key_S, {"seals"}},  // typed: the next node that begins with it
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    clicked.clear();
    QTest::keyClick(t.widget(), cases[i].key);
    EXPECT_EQ(clicked, cases[i].clicked) << "key " << i;
    if (!clicked.empty()) {
      EXPECT_EQ(t.SelectedItem()->Text(), clicked.back()) << "key " << i;
    }
  }
}

// Appended nodes reach the view in one step: when something reads the tree, or when events
// next run. Until then the tree answers as if they were there.
TEST_F(TreeTest, AppendedNodesReachTheViewWhenReadOrWhenEventsRun) {
  ui::TreeView& t = holder().tree("TV1");
  const QAbstractItemModel* view = static_cast<QTreeView*>(t.widget())->model();
  const auto rows = [&](const QModelIndex& parent = {}) { return view->rowCount(parent); };
  t.Add("", ui::tvwLast, "G1", "pumps");
  t.Add("G1", ui::tvwChild, "P1", "pump one");
  EXPECT_EQ(rows(), 0);                               // not yet
  EXPECT_EQ(t.Nodes("P1")->Parent(), t.Nodes("G1"));  // the tree answers meanwhile
  EXPECT_EQ(t.SelectedItem(), nullptr);               // a read of the view hands them over
  EXPECT_EQ(rows(), 1);
  t.Add("G1", ui::tvwChild, "P2", "pump two");  // under a node already in the view
  t.Add("", ui::tvwLast, "G2", "seals");
  EXPECT_EQ(rows(view->index(0, 0)), 1);
  ui::DoEvents();
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(rows(view->index(0, 0)), 2);
  EXPECT_EQ(view->index(1, 0, view->index(0, 0)).data().toString(), "pump two");
  EXPECT_EQ(view->parent(view->index(1, 0, view->index(0, 0))), view->index(0, 0));
  // The nodes by position in the order of adding, and the path with another separator.
  ASSERT_EQ(t.Count(), 4);
  EXPECT_EQ(t.Nodes(3)->Key(), "P2");
  EXPECT_EQ(t.Nodes(5), nullptr);
  t.setPathSeparator("\xc2\xb7");
  EXPECT_EQ(t.Nodes("P2")->FullPath(), "pumps\xc2\xb7pump two");
  // Nodes still waiting go with Clear and Remove like the others.
  t.Add("G2", ui::tvwChild, "S1", "seal");
  t.Remove("G2");
  EXPECT_EQ(t.Nodes("S1"), nullptr);
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(t.Nodes(3)->Key(), "P2");
  t.Add("", ui::tvwLast, "G3", "belts");
  t.Add("G3", ui::tvwChild, "B1", "belt");
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
  ui::DoEvents();
  EXPECT_EQ(rows(), 0);
}

// Removing nodes keeps the other keys, the siblings' order and the view's rows in step; sorting
// keeps the expanded and selected nodes; nodes made after Clear start afresh.
TEST_F(TreeTest, RemoveSortAndClearKeepTheRestWhole) {
  ui::TreeView& t = holder().tree("TV1");
  const QAbstractItemModel* model = static_cast<QTreeView*>(t.widget())->model();
  t.Add("", ui::tvwLast, "G", "group");
  for (int i = 0; i < 300; ++i)
    t.Add("G", ui::tvwChild, "k" + std::to_string(i), "item " + std::to_string(i));
  for (int i = 0; i < 300; i += 3) t.Remove("K" + std::to_string(i));
  for (int i = 0; i < 300; ++i) EXPECT_EQ(t.Nodes("K" + std::to_string(i)) == nullptr, i % 3 == 0) << i;
  ui::Node* g = t.Nodes("G");
  ASSERT_EQ(g->Children(), 200);
  EXPECT_EQ(t.Nodes("k4")->Previous()->Key(), "k2");
  EXPECT_EQ(t.Nodes("k2")->Next()->Key(), "k4");
  EXPECT_EQ(model->rowCount(model->index(0, 0)), 200);
  EXPECT_EQ(model->index(1, 0, model->index(0, 0)).data().toString(), "item 2");

  ui::Node* b = t.Add("", ui::tvwLast, "B", "Bolts");
  t.Add("B", ui::tvwChild, "B1", "bolt");
  b->setExpanded(true);
  t.Nodes("B1")->setSelected(true);
  t.Add("", ui::tvwLast, "A", "anchors");
  t.setSorted(true);
  EXPECT_EQ(texts(t.roots()), (std::vector<std::string>{"anchors", "Bolts", "group"}));
  EXPECT_EQ(model->index(1, 0).data().toString(), "Bolts");
  EXPECT_TRUE(b->Expanded());
  EXPECT_TRUE(static_cast<QTreeView*>(t.widget())->isExpanded(model->index(1, 0)));
  EXPECT_EQ(t.SelectedItem(), t.Nodes("B1"));

  b->Tag = "kept";
  t.Clear();
  ui::Node* again = t.Add("", ui::tvwLast, "B", "Bolts");
  EXPECT_TRUE(again->Tag.empty());
  EXPECT_FALSE(again->Expanded());
  EXPECT_EQ(again->Children(), 0);
  EXPECT_EQ(t.Nodes("K1"), nullptr);
}

// Keys with letters beyond ASCII match in any case too.
TEST_F(TreeTest, KeysBeyondAsciiMatchWithoutRegardToCase) {
  ui::TreeView& t = holder().tree("TV1");
  ASSERT_NE(t.Add("", ui::tvwLast, "\xc3\x84RGER", "a"), nullptr);  // ÄRGER
  EXPECT_EQ(t.Add("", ui::tvwLast, "\xc3\xa4rger", "b"), nullptr);  // ärger
  EXPECT_NE(t.Nodes("\xc3\xa4RgEr"), nullptr);
  EXPECT_EQ(t.Nodes("ARGER"), nullptr);
  // A single letter of the other case anywhere in a long key, the letters at the ends of the
  // alphabet included; the signs beside them stay as they are.
  const std::string upper = "AZ-0123456789:ZYXWVUTSRQPONMA (BCD";  // 34: a tail past 8 * 4
  for (std::size_t i = 0; i < upper.size(); ++i) {
    std::string key = upper;
    if (key[i] < 'A' || key[i] > 'Z') continue;
    key[i] = static_cast<char>(key[i] - 'A' + 'a');
    ASSERT_NE(t.Add("", ui::tvwLast, key, "x"), nullptr) << key;
    EXPECT_EQ(t.Nodes(upper), t.Nodes(key)) << key;
    EXPECT_EQ(t.Add("", ui::tvwLast, upper, "y"), nullptr) << key;
    t.Remove(key);
  }
  ASSERT_NE(t.Add("", ui::tvwLast, "@[`{", "signs"), nullptr);
  EXPECT_EQ(t.Nodes("@[@["), nullptr);
}

}  // namespace
