// The tree view with its image list. Nodes are added beside or under a relative node and found
// by key. Keys are unique without regard to case: "AB" and "ab" are the same key, and a node
// whose key is already taken is refused. Keys are kept as given.
// Nodes appended at the end of the roots or of a node's children are gathered and handed to the
// view in one step (before anything reads the tree's shape, and when events next run), so that
// a tree of 100,000 nodes fills quickly.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/control.h"

class QTreeWidgetItem;

namespace ui {

enum TreeRelationship : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class TreeView;
class NodeItem;

// Pictures by key (and by position, from 1), for trees and buttons.
class ImageList : public Control {
 public:
  ImageList(Form& form, std::string name);
  Kind kind() const override { return Kind::ImageList; }
  bool Visible() const override { return false; }
  void setVisible(bool) override {}
  // Adds a picture under a key (a key already there is refused: false).
  bool Add(const std::string& key, const QPixmap& picture);
  bool Add(const std::string& key, const std::string& path);
  QPixmap Picture(const std::string& key) const;  // null for an unknown key
  QPixmap Picture(int index) const;               // 1-based
  // The picture as an icon, made once per key (an empty icon for an unknown key).
  QIcon Icon(const std::string& key) const;
  int Count() const { return static_cast<int>(order_.size()); }
  void Clear();
  // A mask colour (platform number) made transparent in pictures added later.
  void setMaskColor(std::int32_t colour) { mask_ = colour; }

 private:
  struct Entry {
    QPixmap picture;
    QIcon icon;
  };
  std::vector<std::string> order_;
  std::map<std::string, Entry> pictures_;
  std::int32_t mask_ = -1;
};

class Node {
 public:
  Node(TreeView& tree, QTreeWidgetItem* item, std::string key, std::string text)
      : tree_(tree), item_(item), key_(std::move(key)), text_(std::move(text)) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void setText(const std::string& text);
  const std::string& Image() const { return image_; }
  void setImage(const std::string& imageKey);
  std::string Tag;

  Node* Parent() const;
  Node* Child() const;  // the first child
  Node* Next() const;
  Node* Previous() const;
  Node* FirstSibling() const;
  Node* LastSibling() const;
  int Children() const;
  std::vector<Node*> children() const;
  // The texts from the root down, joined by the tree's PathSeparator (a backslash unless set).
  std::string FullPath() const;

  bool Expanded() const;
  void setExpanded(bool on);
  bool Selected() const;
  void setSelected(bool on);  // selecting from code raises no NodeClick
  bool Sorted() const { return sorted_; }
  void setSorted(bool on);  // sorts the children by text, without regard to case
  void EnsureVisible();

  QTreeWidgetItem* item() const { return item_; }

 private:
  friend class TreeView;
  friend class NodeItem;
  // The key as the tree compares it (the key itself when folding leaves it as it is).
  std::string_view foldedKey() const { return folded_.empty() ? std::string_view(key_) : folded_; }
  TreeView& tree_;
  QTreeWidgetItem* item_;
  std::string key_, folded_, text_;
  std::string image_;
  bool sorted_ = false;
};

class TreeView : public Control {
 public:
  TreeView(Form& form, std::string name, QWidget* parent);
  ~TreeView() override;
  Kind kind() const override { return Kind::TreeView; }

  // Adds a node: with no relative, a root node (first for tvwFirst, else last); with a relative
  // key, beside it (tvwFirst, tvwLast, tvwNext, tvwPrevious) or as its last child (tvwChild).
  // nullptr when the relative is not found or the key is taken.
  Node* Add(const std::string& relative, int relationship, std::string key, std::string text,
            const std::string& image = "");
  Node* Nodes(const std::string& key) const;  // nullptr when no node has the key
  // The node at a position in the order of adding, from 1 (nullptr outside 1..Count).
  Node* Nodes(int index) const;
  int Count() const { return static_cast<int>(order_.size()); }
  void Clear();
  void Remove(const std::string& key);  // the node and its descendants
  void Remove(Node* node);              // the same for a node with or without a key (nullptr: nothing)
  std::vector<Node*> roots() const;
  Node* SelectedItem() const;
  Node* nodeOf(QTreeWidgetItem* item) const;

  void setImageList(ImageList* images) { images_ = images; }
  ImageList* imageList() const { return images_; }
  bool Sorted() const { return sorted_; }
  void setSorted(bool on);  // sorts the root nodes by text
  const std::string& PathSeparator() const { return separator_; }
  void setPathSeparator(const std::string& separator) { separator_ = separator; }
  void setVisible(bool visible) override;

  // Tests: a click on a node as the user makes it (selects it, raises NodeClick).
  void clickNode(Node* node);

  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  friend class Node;
  friend class NodeItem;
  void forget(QTreeWidgetItem* item, std::vector<Node*>& gone);
  static std::string foldKey(const std::string& key);
  // Appends an item at the end of the roots (parent nullptr) or of a node's children, to be
  // handed to the view by flush().
  void stage(QTreeWidgetItem* parent, QTreeWidgetItem* item);
  void flush() const;
  void dropStaged();

  std::unordered_map<std::string_view, Node*> byKey_;  // views of the nodes' folded keys
  std::vector<Node*> order_;
  mutable QList<QTreeWidgetItem*> stagedRoots_;
  mutable std::vector<std::pair<QTreeWidgetItem*, QList<QTreeWidgetItem*>>> stagedChildren_;
  mutable std::unordered_map<QTreeWidgetItem*, std::size_t> stagedParents_;
  mutable bool flushQueued_ = false;
  ImageList* images_ = nullptr;
  std::string separator_ = "\\";
  bool sorted_ = false;
};

}  // namespace ui
