// The tree view: keys (unique without regard to case), the relationships of new nodes,
// traversal, sorting and the node events.
#include "ui/tree.h"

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

}  // namespace
