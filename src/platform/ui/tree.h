// The tree view with its image list. Nodes are added beside or under a relative node and found
// by key. Keys are unique without regard to case: "AB" and "ab" are the same key, and a node
// whose key is already taken is refused. Keys are kept as given.
// The tree keeps its nodes itself; the view reads them through a small item model, and nodes
// appended at the end of the roots or of a node's children reach it in one step (before the
// view is read or shown, and when events next run), so that a tree of 100,000 nodes fills
// quickly and costs no widget items.
// NodeClick is raised by a click on a node and by a key that selects another node (an arrow,
// Home, End, a page key, a typed letter), once per change; a node selected from code raises none.
// A right press selects nothing: it raises MouseDown only.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

enum TreeRelationship : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class TreeView;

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

// A node of a tree. Nodes belong to their tree, which keeps them in a pool and reuses them
// after Clear or Remove: a Node* is good until then.
class Node {
 public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void setText(const std::string& text);
  const std::string& Image() const { return *image_; }
  void setImage(const std::string& imageKey);
  std::string Tag;

  Node* Parent() const { return parent_; }
  Node* Child() const { return children_.empty() ? nullptr : children_.front(); }  // the first child
  Node* Next() const;
  Node* Previous() const;
  Node* FirstSibling() const;
  Node* LastSibling() const;
  int Children() const { return static_cast<int>(children_.size()); }
  std::vector<Node*> children() const { return children_; }
  // The texts from the root down, joined by the tree's PathSeparator (a backslash unless set).
  std::string FullPath() const;

  bool Expanded() const { return expanded_; }
  void setExpanded(bool on);
  bool Selected() const;
  void setSelected(bool on);  // selecting from code raises no NodeClick
  bool Sorted() const { return sorted_; }
  void setSorted(bool on);  // sorts the children by text, without regard to case
  void EnsureVisible();

 private:
  friend class TreeView;
  friend class TreeModel;
  // The key as the tree compares it (the key itself when folding leaves it as it is).
  std::string_view foldedKey() const { return folded_.empty() ? std::string_view(key_) : folded_; }
  const std::vector<Node*>& siblings() const;

  TreeView* tree_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int row_ = 0;           // position among its siblings
  int shown_ = 0;         // children the view has been told of
  bool inView_ = false;   // the view has been told of the node itself
  bool pending_ = false;  // children appended that the view has not been told of yet
  bool expanded_ = false;
  bool sorted_ = false;
  std::string key_, folded_, text_;
  const std::string* image_ = &kNoImage;  // one of the tree's image keys
  static const std::string kNoImage;
};

class TreeModel;

class TreeView : public Control {
 public:
  TreeView(Form& form, std::string name, QWidget* parent);
  ~TreeView() override;
  Kind kind() const override { return Kind::TreeView; }

  // Adds a node: with no relative, a root node (first for tvwFirst, else last); with a relative
  // key, beside it (tvwFirst, tvwLast, tvwNext, tvwPrevious) or as its last child (tvwChild).
  // nullptr when the relative is not found or the key is taken.
  Node* Add(const std::string& relative, int relationship, std::string_view key, std::string_view text,
            std::string_view image = {});
  // The same beside or under a node already at hand (nullptr: a root node).
  Node* AddTo(Node* relative, int relationship, std::string_view key, std::string_view text,
              std::string_view image = {});
  Node* Nodes(const std::string& key) const;  // nullptr when no node has the key
  // The node at a position in the order of adding, from 1 (nullptr outside 1..Count).
  Node* Nodes(int index) const;
  int Count() const { return static_cast<int>(order_.size()); }
  void Clear();
  void Remove(const std::string& key);  // the node and its descendants
  void Remove(Node* node);              // the same for a node with or without a key (nullptr: nothing)
  std::vector<Node*> roots() const { return roots_; }
  Node* SelectedItem() const;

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
  friend class TreeModel;

  // Nodes by folded key: open addressing over the keys' hashes.
  class KeyIndex {
   public:
    static std::size_t hash(std::string_view folded) { return std::hash<std::string_view>{}(folded); }
    Node* find(std::string_view folded, std::size_t hash) const;
    void insert(Node* node, std::size_t hash);  // a key not yet there
    void erase(Node* node);
    void clear();

   private:
    struct Slot {
      std::size_t hash = 0;
      Node* node = nullptr;
    };
    std::size_t slotOf(std::string_view folded, std::size_t hash) const;
    void grow();
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
  };

  // Folds a key into `out`; false (and `out` untouched) when the key is its own folded form.
  static bool foldKey(std::string_view key, std::string& out);
  Node* make(Node* parent, std::string_view key, std::string_view text, std::string_view image);
  // The tree's one copy of an image key: nodes share it.
  const std::string* imageKey(std::string_view image);
  std::vector<Node*>& childrenOf(Node* parent) { return parent ? parent->children_ : roots_; }
  const std::vector<Node*>& childrenOf(Node* parent) const { return parent ? parent->children_ : roots_; }
  static void renumber(std::vector<Node*>& siblings, int from);
  // The view is told of appended nodes in one step (flush), before it is read or shown, and
  // when events next run.
  void appendPending(Node* parent, Node* node);
  void flush() const;
  static void markShown(Node* node);
  void insertShown(Node* parent, int at, Node* node);
  void sortChildren(Node* parent);
  void forget(Node* node);

  static constexpr std::size_t kChunk = 512;
  std::vector<std::unique_ptr<Node[]>> pool_;  // every node made, kChunk to a block; the first
  std::size_t used_ = 0;                       // used_ are taken, or free when in free_
  std::vector<Node*> free_;
  std::deque<std::string> imageKeys_;
  KeyIndex byKey_;
  std::vector<Node*> order_;
  std::vector<Node*> roots_;
  int rootsShown_ = 0;
  bool rootsPending_ = false;
  mutable std::vector<Node*> pendingParents_;  // nullptr for the roots
  mutable bool flushQueued_ = false;
  std::string scratch_;
  TreeModel* model_ = nullptr;
  ImageList* images_ = nullptr;
  std::string separator_ = "\\";
  bool sorted_ = false;
};

}  // namespace ui
