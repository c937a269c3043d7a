// What the hierarchy windows share: the expand-all choice kept in TL_HierExp, expanding or
// collapsing every node, the child counts appended after a fill and the on-hand window of an item.
#pragma once

#include <string>

namespace dao {
class Database;
}
namespace ui {
class Node;
class TreeView;
class ImageList;
}  // namespace ui

namespace relations {

// TL_HierExp read as a number ("0" in front): true for anything but 0.
bool hierarchyExpandSaved();
// Writes TL_HierExp: "1" after expanding all, "0" after collapsing all.
void saveHierarchyExpand(bool expanded);
// Every node, in the order added, set expanded or collapsed.
void setAllExpanded(ui::TreeView& tree, bool expanded);
// " (n)" appended to every node that has n > 0 children, in the order added.
void appendChildCounts(ui::TreeView& tree);
// The on-hand window of the item, filled, with the location-transfer button by the user's rights,
// shown modally.
void openOnHand(const std::string& item);
// A root (parent "") or the last child of the node keyed `parent`; a key already taken or a
// parent that is missing raises the tree's error (35602 or 35601), which ends a fill's attempt.
ui::Node& addNode(ui::TreeView& tree, const std::string& parent, const std::string& key,
                  const std::string& text, const std::string& image);
// The key of a numbered node: prefix, item and number with a "|" between item and number, so
// that no two (item, number) pairs share a key (item A1 at 2 and item A at 12 stay apart) and a
// numbered key never equals a plain prefix + name key.
std::string numberedNodeKey(const std::string& prefix, const std::string& item, long number);
// One root per item type, "X" + the type as key, image "TYPE": first the types of the type list,
// then those items use that the list lacks.
void addTypeRoots(dao::Database& db, ui::TreeView& tree);
// The tree's image list filled with the state pictures.
void prepareStateImages(ui::ImageList& images);

}  // namespace relations
