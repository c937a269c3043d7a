#include "ui/tree.h"

#include <QBitmap>
#include <QTreeWidget>
#include <algorithm>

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
bool textLess(QTreeWidgetItem* a, QTreeWidgetItem* b) {
  return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
}

// Index at which a new item goes among `count` siblings kept in text order.
template <class At>
int sortedIndex(int count, const QString& text, At at) {
  int i = 0;
  while (i < count && QString::compare(at(i)->text(0), text, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}

}  // namespace

// ---- ImageList

ImageList::ImageList(Form& form, std::string name) : Control(form, std::move(name), nullptr) {}

bool ImageList::Add(const std::string& key, const QPixmap& picture) {
  if (pictures_.count(key) != 0) return false;
  QPixmap p = picture;
  if (mask_ >= 0 && !p.isNull()) p.setMask(p.createMaskFromColor(toQColor(mask_), Qt::MaskInColor));
  pictures_[key] = p;
  order_.push_back(key);
  return true;
}
bool ImageList::Add(const std::string& key, const std::string& path) {
  return Add(key, QPixmap(qs(path)));
}
QPixmap ImageList::Picture(const std::string& key) const {
  const auto it = pictures_.find(key);
  return it == pictures_.end() ? QPixmap() : it->second;
}
QPixmap ImageList::Picture(int index) const {
  return index >= 1 && index <= Count() ? Picture(order_[index - 1]) : QPixmap();
}
void ImageList::Clear() {
  pictures_.clear();
  order_.clear();
}

// ---- Node

std::string Node::Text() const {
  return item_->text(0).toStdString();
}
void Node::setText(const std::string& text) {
  item_->setText(0, qs(text));
}
void Node::setImage(const std::string& imageKey) {
  image_ = imageKey;
  item_->setIcon(0, tree_.images_ && !imageKey.empty() ? QIcon(tree_.images_->Picture(imageKey)) : QIcon());
}
Node* Node::Parent() const {
  return tree_.nodeOf(item_->parent());
}
Node* Node::Child() const {
  return item_->childCount() > 0 ? tree_.nodeOf(item_->child(0)) : nullptr;
}
int Node::Children() const {
  return item_->childCount();
}
std::vector<Node*> Node::children() const {
  std::vector<Node*> out;
  for (int i = 0; i < item_->childCount(); ++i) out.push_back(tree_.nodeOf(item_->child(i)));
  return out;
}

namespace {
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
Siblings siblingsOf(QTreeWidget* tree, QTreeWidgetItem* item) {
  return {tree, item->parent()};
}
}  // namespace

Node* Node::Next() const {
  const Siblings s = siblingsOf(treeOf(tree_.widget()), item_);
  const int i = s.indexOf(item_) + 1;
  return i < s.count() ? tree_.nodeOf(s.at(i)) : nullptr;
}
Node* Node::Previous() const {
  const Siblings s = siblingsOf(treeOf(tree_.widget()), item_);
  const int i = s.indexOf(item_) - 1;
  return i >= 0 ? tree_.nodeOf(s.at(i)) : nullptr;
}
Node* Node::FirstSibling() const {
  const Siblings s = siblingsOf(treeOf(tree_.widget()), item_);
  return tree_.nodeOf(s.at(0));
}
Node* Node::LastSibling() const {
  const Siblings s = siblingsOf(treeOf(tree_.widget()), item_);
  return tree_.nodeOf(s.at(s.count() - 1));
}
std::string Node::FullPath() const {
  const Node* p = Parent();
  return p ? p->FullPath() + "\\" + Text() : Text();
}
bool Node::Expanded() const {
  return item_->isExpanded();
}
void Node::setExpanded(bool on) {
  item_->setExpanded(on);
}
bool Node::Selected() const {
  return item_->isSelected();
}
void Node::setSelected(bool on) {
  auto* tree = treeOf(tree_.widget());
  const QSignalBlocker block(tree);
  if (on) tree->setCurrentItem(item_);
  item_->setSelected(on);
}
void Node::setSorted(bool on) {
  sorted_ = on;
  if (on) item_->sortChildren(0, Qt::AscendingOrder);
}
void Node::EnsureVisible() {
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

TreeView::~TreeView() = default;

std::string TreeView::foldKey(const std::string& key) {
  return qs(key).toCaseFolded().toStdString();
}

Node* TreeView::Add(const std::string& relative, int relationship, const std::string& key,
                    const std::string& text, const std::string& image) {
  if (!key.empty() && byKey_.count(foldKey(key)) != 0) return nullptr;
  auto* tree = treeOf(widget());
  Node* rel = nullptr;
  if (!relative.empty()) {
    rel = Nodes(relative);
    if (rel == nullptr) return nullptr;
  }
  auto* item = new QTreeWidgetItem(QStringList{qs(text)});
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
    where = siblingsOf(tree, rel->item());
    const int i = where.indexOf(rel->item());
    at = relationship == tvwFirst      ? 0
         : relationship == tvwNext     ? i + 1
         : relationship == tvwPrevious ? i
                                       : where.count();
    if (Node* p = rel->Parent()) sorted = p->Sorted();
  }
  if (sorted) at = sortedIndex(where.count(), item->text(0), [&](int i) { return where.at(i); });
  where.insert(at, item);
  auto node = std::make_unique<Node>(*this, item, key);
  Node* n = node.get();
  byItem_[item] = std::move(node);
  if (!key.empty()) byKey_[foldKey(key)] = n;
  if (!image.empty()) n->setImage(image);
  return n;
}

Node* TreeView::Nodes(const std::string& key) const {
  const auto it = byKey_.find(foldKey(key));
  return it == byKey_.end() ? nullptr : it->second;
}

Node* TreeView::nodeOf(QTreeWidgetItem* item) const {
  if (item == nullptr) return nullptr;
  const auto it = byItem_.find(item);
  return it == byItem_.end() ? nullptr : it->second.get();
}

void TreeView::Clear() {
  const QSignalBlocker block(treeOf(widget()));
  treeOf(widget())->clear();
  byItem_.clear();
  byKey_.clear();
}

void TreeView::forget(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
  const auto it = byItem_.find(item);
  if (it == byItem_.end()) return;
  if (!it->second->Key().empty()) byKey_.erase(foldKey(it->second->Key()));
  byItem_.erase(it);
}

void TreeView::Remove(const std::string& key) {
  Node* n = Nodes(key);
  if (n == nullptr) return;
  QTreeWidgetItem* item = n->item();
  forget(item);
  const QSignalBlocker block(treeOf(widget()));
  delete item;
}

std::vector<Node*> TreeView::roots() const {
  std::vector<Node*> out;
  auto* tree = treeOf(widget());
  for (int i = 0; i < tree->topLevelItemCount(); ++i) out.push_back(nodeOf(tree->topLevelItem(i)));
  return out;
}

Node* TreeView::SelectedItem() const {
  return nodeOf(treeOf(widget())->currentItem());
}

void TreeView::setSorted(bool on) {
  sorted_ = on;
  if (!on) return;
  auto* tree = treeOf(widget());
  std::vector<QTreeWidgetItem*> items;
  while (tree->topLevelItemCount() > 0) items.push_back(tree->takeTopLevelItem(0));
  std::stable_sort(items.begin(), items.end(), textLess);
  for (QTreeWidgetItem* i : items) tree->addTopLevelItem(i);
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
  else if (name == "Indentation")
    treeOf(widget())->setIndentation(toPixelsX(propertyInt(value)));
  else if (name == "LineStyle" || name == "Style" || name == "LabelEdit" || name == "HideSelection") {
    // drawing details the toolkit decides
  } else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
