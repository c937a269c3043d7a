#include "ui/tree.h"

#include <QBitmap>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <unordered_set>

#include "ui/form.h"
#include "ui/screen.h"

namespace ui {
namespace {

QTreeWidget* treeOf(QWidget* w) {
  return static_cast<QTreeWidget*>(w);
}
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
int compareText(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

// Index at which a new item goes among `count` siblings kept in text order: after those that
// sort before it or equal it.
template <class At>
int sortedIndex(int count, const QString& text, At at) {
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (compareText(at(mid)->text(0), text) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

constexpr int kNodeItemType = QTreeWidgetItem::UserType + 1;

}  // namespace

// An item of the view that is a node: it keeps the node, its text, and shows the picture of its
// image key from the tree's image list.
class NodeItem : public QTreeWidgetItem {
 public:
  NodeItem(TreeView& tree, std::string key, std::string text)
      : QTreeWidgetItem(kNodeItemType), node(tree, this, std::move(key), std::move(text)) {}

  QVariant data(int column, int role) const override {
    if (column != 0) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return qs(node.text_);
    if (role == Qt::DecorationRole && !node.image_.empty() && node.tree_.images_ != nullptr)
      return node.tree_.images_->Icon(node.image_);
    return QTreeWidgetItem::data(column, role);
  }
  bool operator<(const QTreeWidgetItem& other) const override {
    return compareText(text(0), other.text(0)) < 0;
  }
  void changed() { emitDataChanged(); }

  Node node;
};

// ---- ImageList

ImageList::ImageList(Form& form, std::string name) : Control(form, std::move(name), nullptr) {}

bool ImageList::Add(const std::string& key, const QPixmap& picture) {
  if (pictures_.count(key) != 0) return false;
  QPixmap p = picture;
  if (mask_ >= 0 && !p.isNull()) p.setMask(p.createMaskFromColor(toQColor(mask_), Qt::MaskInColor));
  pictures_[key] = Entry{p, p.isNull() ? QIcon() : QIcon(p)};
  order_.push_back(key);
  return true;
}
bool ImageList::Add(const std::string& key, const std::string& path) {
  return Add(key, QPixmap(qs(path)));
}
QPixmap ImageList::Picture(const std::string& key) const {
  const auto it = pictures_.find(key);
  return it == pictures_.end() ? QPixmap() : it->second.picture;
}
QPixmap ImageList::Picture(int index) const {
  return index >= 1 && index <= Count() ? Picture(order_[index - 1]) : QPixmap();
}
QIcon ImageList::Icon(const std::string& key) const {
  const auto it = pictures_.find(key);
  return it == pictures_.end() ? QIcon() : it->second.icon;
}
void ImageList::Clear() {
  pictures_.clear();
  order_.clear();
}

// ---- Node

namespace {
NodeItem* nodeItem(QTreeWidgetItem* item) {
  return static_cast<NodeItem*>(item);
}

// The siblings of an item: its parent's children, or the tree's top-level items.
struct Siblings {
  QTreeWidget* tree;
  QTreeWidgetItem* parent;
  int count() const { return parent ? parent->childCount() : tree->topLevelItemCount(); }
  QTreeWidgetItem* at(int i) const { return parent ? parent->child(i) : tree->topLevelItem(i); }
  int indexOf(QTreeWidgetItem* item) const {
    return parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
  }
  void insert(int i, QTreeWidgetItem* item) const {
    if (parent)
      parent->insertChild(i, item);
    else
      tree->insertTopLevelItem(i, item);
  }
};
}  // namespace

void Node::setText(const std::string& text) {
  text_ = text;
  nodeItem(item_)->changed();
}
void Node::setImage(const std::string& imageKey) {
  image_ = imageKey;
  nodeItem(item_)->changed();
}
Node* Node::Parent() const {
  tree_.flush();
  return tree_.nodeOf(item_->parent());
}
Node* Node::Child() const {
  tree_.flush();
  return item_->childCount() > 0 ? tree_.nodeOf(item_->child(0)) : nullptr;
}
int Node::Children() const {
  tree_.flush();
  return item_->childCount();
}
std::vector<Node*> Node::children() const {
  tree_.flush();
  std::vector<Node*> out;
  for (int i = 0; i < item_->childCount(); ++i) out.push_back(tree_.nodeOf(item_->child(i)));
  return out;
}

Node* Node::Next() const {
  tree_.flush();
  const Siblings s{treeOf(tree_.widget()), item_->parent()};
  const int i = s.indexOf(item_) + 1;
  return i < s.count() ? tree_.nodeOf(s.at(i)) : nullptr;
}
Node* Node::Previous() const {
  tree_.flush();
  const Siblings s{treeOf(tree_.widget()), item_->parent()};
  const int i = s.indexOf(item_) - 1;
  return i >= 0 ? tree_.nodeOf(s.at(i)) : nullptr;
}
Node* Node::FirstSibling() const {
  tree_.flush();
  const Siblings s{treeOf(tree_.widget()), item_->parent()};
  return tree_.nodeOf(s.at(0));
}
Node* Node::LastSibling() const {
  tree_.flush();
  const Siblings s{treeOf(tree_.widget()), item_->parent()};
  return tree_.nodeOf(s.at(s.count() - 1));
}
std::string Node::FullPath() const {
  const Node* p = Parent();
  return p ? p->FullPath() + tree_.separator_ + Text() : Text();
}
bool Node::Expanded() const {
  tree_.flush();
  return item_->isExpanded();
}
void Node::setExpanded(bool on) {
  tree_.flush();
  item_->setExpanded(on);
}
bool Node::Selected() const {
  tree_.flush();
  return item_->isSelected();
}
void Node::setSelected(bool on) {
  tree_.flush();
  auto* tree = treeOf(tree_.widget());
  const QSignalBlocker block(tree);
  if (on) tree->setCurrentItem(item_);
  item_->setSelected(on);
}
void Node::setSorted(bool on) {
  tree_.flush();
  sorted_ = on;
  if (on) item_->sortChildren(0, Qt::AscendingOrder);
}
void Node::EnsureVisible() {
  tree_.flush();
  for (QTreeWidgetItem* p = item_->parent(); p; p = p->parent()) p->setExpanded(true);
  treeOf(tree_.widget())->scrollToItem(item_);
}

// ---- TreeView

TreeView::TreeView(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QTreeWidget(parent)) {
  auto* tree = treeOf(widget());
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setSortingEnabled(false);
  tree->setUniformRowHeights(true);
  QObject::connect(tree, &QTreeWidget::itemClicked, context(), [this](QTreeWidgetItem* item) {
    EventArgs a;
    a.node = nodeOf(item);
    if (a.node) raise("NodeClick", a);
  });
  QObject::connect(tree, &QTreeWidget::itemExpanded, context(), [this](QTreeWidgetItem* item) {
    EventArgs a;
    a.node = nodeOf(item);
    if (a.node) raise("Expand", a);
  });
  QObject::connect(tree, &QTreeWidget::itemCollapsed, context(), [this](QTreeWidgetItem* item) {
    EventArgs a;
    a.node = nodeOf(item);
    if (a.node) raise("Collapse", a);
  });
}

TreeView::~TreeView() {
  dropStaged();
}

// Keys compare without regard to case. A key is folded to upper case letter by letter; one with
// letters beyond ASCII goes through Qt's full case folding first. Upper case, because the
// system's keys mostly are: their folded form is then the key itself and is not kept twice.
std::string TreeView::foldKey(const std::string& key) {
  const bool ascii =
      std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string folded = ascii ? key : qs(key).toCaseFolded().toStdString();
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

Node* TreeView::Add(const std::string& relative, int relationship, std::string key, std::string text,
                    const std::string& image) {
  std::string folded = key.empty() ? std::string() : foldKey(key);
  if (!key.empty() && byKey_.count(folded) != 0) return nullptr;
  Node* rel = nullptr;
  if (!relative.empty()) {
    rel = Nodes(relative);
    if (rel == nullptr) return nullptr;
  }
  auto* item = new NodeItem(*this, std::move(key), std::move(text));
  if (rel == nullptr && relationship != tvwFirst && !sorted_) {
    stage(nullptr, item);
  } else if (rel != nullptr && relationship == tvwChild && !rel->Sorted()) {
    stage(rel->item(), item);
  } else {
    flush();
    auto* tree = treeOf(widget());
    Siblings where{tree, nullptr};
    int at = 0;
    bool sorted = sorted_;
    if (rel == nullptr) {
      at = relationship == tvwFirst ? 0 : tree->topLevelItemCount();
    } else if (relationship == tvwChild) {
      where = Siblings{tree, rel->item()};
      at = rel->item()->childCount();
      sorted = rel->Sorted();
    } else {
      where = Siblings{tree, rel->item()->parent()};
      const int i = where.indexOf(rel->item());
      at = relationship == tvwFirst      ? 0
           : relationship == tvwNext     ? i + 1
           : relationship == tvwPrevious ? i
                                         : where.count();
      if (Node* p = rel->Parent()) sorted = p->Sorted();
    }
    if (sorted) at = sortedIndex(where.count(), item->text(0), [&](int i) { return where.at(i); });
    where.insert(at, item);
  }
  Node* n = &item->node;
  order_.push_back(n);
  if (!n->key_.empty()) {
    if (folded != n->key_) n->folded_ = std::move(folded);
    byKey_.emplace(n->foldedKey(), n);
  }
  if (!image.empty()) n->image_ = image;
  return n;
}

// A parent still outside the view takes its children at once; the roots and the children of
// nodes in the view wait for flush().
void TreeView::stage(QTreeWidgetItem* parent, QTreeWidgetItem* item) {
  if (parent != nullptr && parent->treeWidget() == nullptr) {
    parent->addChild(item);
    return;
  }
  if (parent == nullptr) {
    stagedRoots_.append(item);
  } else {
    const auto [it, added] = stagedParents_.try_emplace(parent, stagedChildren_.size());
    if (added) stagedChildren_.emplace_back(parent, QList<QTreeWidgetItem*>{});
    stagedChildren_[it->second].second.append(item);
  }
  if (!flushQueued_) {
    flushQueued_ = true;
    QTimer::singleShot(0, context(), [this] { flush(); });
  }
}

void TreeView::flush() const {
  flushQueued_ = false;
  if (stagedRoots_.isEmpty() && stagedChildren_.empty()) return;
  for (auto& [parent, items] : stagedChildren_) parent->addChildren(items);
  stagedChildren_.clear();
  stagedParents_.clear();
  if (!stagedRoots_.isEmpty()) treeOf(widget())->addTopLevelItems(stagedRoots_);
  stagedRoots_.clear();
}

// Deletes the nodes not yet in the view (with what was added under them).
void TreeView::dropStaged() {
  for (QTreeWidgetItem* item : stagedRoots_) delete item;
  for (auto& [parent, items] : stagedChildren_)
    for (QTreeWidgetItem* item : items) delete item;
  stagedRoots_.clear();
  stagedChildren_.clear();
  stagedParents_.clear();
}

Node* TreeView::Nodes(const std::string& key) const {
  const auto it = byKey_.find(foldKey(key));
  return it == byKey_.end() ? nullptr : it->second;
}

Node* TreeView::Nodes(int index) const {
  return index >= 1 && index <= Count() ? order_[static_cast<std::size_t>(index) - 1] : nullptr;
}

Node* TreeView::nodeOf(QTreeWidgetItem* item) const {
  if (item == nullptr || item->type() != kNodeItemType) return nullptr;
  return &nodeItem(item)->node;
}

void TreeView::Clear() {
  dropStaged();
  const QSignalBlocker block(treeOf(widget()));
  treeOf(widget())->clear();
  byKey_.clear();
  order_.clear();
}

void TreeView::forget(QTreeWidgetItem* item, std::vector<Node*>& gone) {
  for (int i = 0; i < item->childCount(); ++i) forget(item->child(i), gone);
  Node* n = nodeOf(item);
  if (n == nullptr) return;
  if (!n->Key().empty()) byKey_.erase(n->foldedKey());
  gone.push_back(n);
}

void TreeView::Remove(const std::string& key) {
  Remove(Nodes(key));
}

void TreeView::Remove(Node* n) {
  if (n == nullptr) return;
  flush();
  QTreeWidgetItem* item = n->item();
  std::vector<Node*> gone;
  forget(item, gone);
  const std::unordered_set<Node*> removed(gone.begin(), gone.end());
  std::erase_if(order_, [&](Node* x) { return removed.count(x) != 0; });
  const QSignalBlocker block(treeOf(widget()));
  delete item;
}

std::vector<Node*> TreeView::roots() const {
  flush();
  std::vector<Node*> out;
  auto* tree = treeOf(widget());
  for (int i = 0; i < tree->topLevelItemCount(); ++i) out.push_back(nodeOf(tree->topLevelItem(i)));
  return out;
}

Node* TreeView::SelectedItem() const {
  flush();
  return nodeOf(treeOf(widget())->currentItem());
}

void TreeView::setSorted(bool on) {
  flush();
  sorted_ = on;
  if (!on) return;
  auto* tree = treeOf(widget());
  QList<QTreeWidgetItem*> items;
  while (tree->topLevelItemCount() > 0) items.append(tree->takeTopLevelItem(0));
  std::stable_sort(items.begin(), items.end(),
                   [](QTreeWidgetItem* a, QTreeWidgetItem* b) { return *a < *b; });
  tree->addTopLevelItems(items);
}

void TreeView::setVisible(bool visible) {
  if (visible) flush();
  Control::setVisible(visible);
}

void TreeView::clickNode(Node* node) {
  if (node == nullptr) return;
  node->setSelected(true);
  EventArgs a;
  a.node = node;
  raise("NodeClick", a);
}

bool TreeView::setProperty(std::string_view name, std::string_view value) {
  if (name == "ImageList")
    setImageList(&form().imageList(std::string(value)));
  else if (name == "Sorted")
    setSorted(propertyBool(value));
  else if (name == "PathSeparator")
    setPathSeparator(std::string(value));
  else if (name == "Indentation")
    treeOf(widget())->setIndentation(toPixelsX(propertyInt(value)));
  else if (name == "LineStyle" || name == "Style" || name == "LabelEdit" || name == "HideSelection") {
    // drawing details the toolkit decides
  } else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
