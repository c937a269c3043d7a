/*
 * Keeps a tree of nodes in its own lists and shows it in a QTreeView through TreeModel, which
 * reads those lists directly. A node appended under a parent the view knows is usable at once, but
 * the view hears of it later: the parent is noted and flush() announces the new rows together,
 * from a timer or before an operation that needs the view. Until then a parent has more children
 * than its shown count, and the model reports only the shown ones. Keys are found through a hash
 * index of their folded form, and nodes come from a pool and are reused after removal.
 */
#include "ui/tree.h"

#include <QAbstractItemModel>
#include <QBitmap>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace ui {
namespace {

// The cast is unchecked, so it may be used only on the widget of a TreeView, which its constructor
// makes as a TreeWidget.
QTreeView* viewOf(QWidget* w) {
  return static_cast<QTreeView*>(w);
}
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
// Ignores case and compares by character code, not by the rules of a language. Sorted insertion
// and sortChildren both use it and have to agree, or the search for an insertion place would run
// on a list ordered by another rule.
int compareText(const std::string& a, const std::string& b) {
  return QString::compare(qs(a), qs(b), Qt::CaseInsensitive);
}

// The view. A key that moves the selected node (an arrow, Home, End, a page key, a typed letter)
// hands the node it reached to `moved`, once per key, as a click on the node does.
class TreeWidget : public QTreeView {
 public:
  using QTreeView::QTreeView;
  std::function<void(const QModelIndex&)> moved;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // A persistent index follows its node if handling the key changes the model, so the comparison
    // below is between nodes and not between old and new row numbers.
    const QPersistentModelIndex before(currentIndex());
    QTreeView::keyPressEvent(event);
    const QModelIndex now = currentIndex();
    if (now.isValid() && now != before && moved) moved(now);
  }
};

}  // namespace

// The view's side of the tree: its rows are the nodes the view has been told of, in their order.
class TreeModel : public QAbstractItemModel {
 public:
  TreeModel(TreeView& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {}

  // An invalid index gives null, and null stands for the invisible root throughout the model and
  // the tree, as the parent of the top nodes.
  static Node* nodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
  }
  // The index is built from the node's stored row, so row_ has to be right whenever the view is
  // involved; each change of a child list is therefore followed by renumbering.
  QModelIndex indexOf(const Node* n) const {
    return n ? createIndex(n->row_, 0, const_cast<Node*>(n)) : QModelIndex();
  }
  // The number of children the view has been told of, which can be smaller than the child list
  // while a flush is pending.
  int shown(const Node* parent) const { return parent ? parent->shown_ : tree_.rootsShown_; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    if (column != 0 || row < 0 || parent.column() > 0) return {};
    const Node* p = nodeOf(parent);
    // Tests against the shown count and not the list's size: a row that has not been announced
    // must not exist for the view yet.
    if (row >= shown(p)) return {};
    return createIndex(row, 0, (p ? p->children_ : tree_.roots_)[static_cast<std::size_t>(row)]);
  }
  QModelIndex parent(const QModelIndex& child) const override {
    const Node* n = nodeOf(child);
    return n ? indexOf(n->parent_) : QModelIndex();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.column() > 0 ? 0 : shown(nodeOf(parent));
  }
  int columnCount(const QModelIndex& = {}) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    const Node* n = nodeOf(index);
    if (n == nullptr) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return qs(n->text_);
    // image_ is never null; a node without a picture points to the empty kNoImage. A key the image
    // list does not hold gives an empty icon.
    if (role == Qt::DecorationRole && !n->image_->empty() && tree_.images_ != nullptr)
      return tree_.images_->Icon(*n->image_);
    return {};
  }

  // To be called only for a node the view knows, as an index to an unannounced row would mean
  // nothing to it; setText and setImage check inView_ first.
  void changed(const Node* n) {
    const QModelIndex i = indexOf(n);
    emit dataChanged(i, i);
  }
  using QAbstractItemModel::beginInsertRows;
  using QAbstractItemModel::beginRemoveRows;
  using QAbstractItemModel::beginResetModel;
  using QAbstractItemModel::endInsertRows;
  using QAbstractItemModel::endRemoveRows;
  using QAbstractItemModel::endResetModel;

  // Reorders the children of a node the view knows, keeping the view's expanded and selected
  // nodes with their nodes.
  void reorder(Node* parent, const std::function<void()>& change) {
    const QList<QPersistentModelIndex> parents{QPersistentModelIndex(indexOf(parent))};
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    // The view's expanded and selected state hangs on persistent indexes. Their nodes are noted
    // before the change, because afterwards the old row numbers point at other nodes.
    const QModelIndexList before = persistentIndexList();
    std::vector<Node*> nodes;
    for (const QModelIndex& i : before) nodes.push_back(nodeOf(i));
    // The change has to renumber the children itself, as the new indexes below are read from row_.
    // Indexes elsewhere in the tree simply map to themselves.
    change();
    QModelIndexList after;
    for (Node* n : nodes) after.append(indexOf(n));
    changePersistentIndexList(before, after);
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
  }

 private:
  TreeView& tree_;
};

// ---- ImageList

ImageList::ImageList(Form& form, std::string name) : Control(form, std::move(name), nullptr) {}

bool ImageList::Add(const std::string& key, const QPixmap& picture) {
  // A key already in the list is refused and the first picture stays.
  if (pictures_.count(key) != 0) return false;
  QPixmap p = picture;
  // Pixels of the mask colour become transparent; a negative mask means there is none. The mask is
  // applied while adding, so it has to be set before the pictures it is meant for.
  if (mask_ >= 0 && !p.isNull()) p.setMask(p.createMaskFromColor(toQColor(mask_), Qt::MaskInColor));
  // A null picture is stored too and takes its number in the order, so the numbers of later
  // pictures do not shift when one could not be loaded.
  pictures_[key] = Entry{p, p.isNull() ? QIcon() : QIcon(p)};
  order_.push_back(key);
  return true;
}
bool ImageList::Add(const std::string& key, const std::string& path) {
  return Add(key, LoadPicture(path));
}
QPixmap ImageList::Picture(const std::string& key) const {
  const auto it = pictures_.find(key);
  return it == pictures_.end() ? QPixmap() : it->second.picture;
}
// Numbers start at 1: index 1 is the first picture added. Anything outside the range gives a null
// picture.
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

const std::string Node::kNoImage;

const std::vector<Node*>& Node::siblings() const {
  return parent_ ? parent_->children_ : tree_->roots_;
}
// A node the view has not heard of needs no notice, since its text is read when it is announced.
// The node keeps its place; a sorted list is not sorted again here.
void Node::setText(const std::string& text) {
  text_ = text;
  if (inView_) tree_->model_->changed(this);
}
void Node::setImage(const std::string& imageKey) {
  image_ = tree_->imageKey(imageKey);
  if (inView_) tree_->model_->changed(this);
}
// Goes by the full sibling list, so nodes still waiting for a flush are found as well. The last
// sibling has no next one and gives null.
Node* Node::Next() const {
  const auto& s = siblings();
  const auto i = static_cast<std::size_t>(row_) + 1;
  return i < s.size() ? s[i] : nullptr;
}
Node* Node::Previous() const {
  return row_ > 0 ? siblings()[static_cast<std::size_t>(row_) - 1] : nullptr;
}
Node* Node::FirstSibling() const {
  return siblings().front();
}
Node* Node::LastSibling() const {
  return siblings().back();
}
// Joins the texts from the top node down: with the separator "/" a node "B" under "A" gives "A/B".
std::string Node::FullPath() const {
  return parent_ ? parent_->FullPath() + tree_->separator_ + text_ : text_;
}
void Node::setExpanded(bool on) {
  // The node may still be waiting to be announced, and an index to it is of use to the view only
  // after the flush. The other methods here that ask the view do the same.
  tree_->flush();
  expanded_ = on;
  // A real change makes the view emit its expanded or collapsed signal, so setting this from the
  // program can raise Expand or Collapse just as a click does.
  viewOf(tree_->widget())->setExpanded(tree_->model_->indexOf(this), on);
}
bool Node::Selected() const {
  tree_->flush();
  return viewOf(tree_->widget())->selectionModel()->isSelected(tree_->model_->indexOf(this));
}
void Node::setSelected(bool on) {
  tree_->flush();
  auto* view = viewOf(tree_->widget());
  const QModelIndex index = tree_->model_->indexOf(this);
  // Keeps the view's own signals silent while the program selects; clickNode relies on this and
  // raises NodeClick itself.
  const QSignalBlocker block(view);
  // Selecting alone would not be enough: SelectedItem reads the current index, so that has to move
  // to the node too.
  if (on) view->setCurrentIndex(index);
  view->selectionModel()->select(index, on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}
// Turning sorting on orders the children that are there; turning it off leaves them as they stand
// and only affects later additions.
void Node::setSorted(bool on) {
  sorted_ = on;
  if (on) tree_->sortChildren(this);
}
void Node::EnsureVisible() {
  tree_->flush();
  // Opens the ancestors from the nearest up to the top node, since a row under a closed parent
  // cannot be scrolled to.
  for (Node* p = parent_; p; p = p->parent_) p->setExpanded(true);
  viewOf(tree_->widget())->scrollTo(tree_->model_->indexOf(this));
}

// ---- TreeView

TreeView::TreeView(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new TreeWidget(parent)) {
  auto* view = static_cast<TreeWidget*>(widget());
  model_ = new TreeModel(*this, context());
  view->setModel(model_);
  view->setHeaderHidden(true);
  view->setSortingEnabled(false);
  // Lets the view measure one row and use its height for the rest, which matters in a tree of many
  // thousand nodes. It requires rows of equal height.
  view->setUniformRowHeights(true);
  // NodeClick comes from a click on a node and from a key that selects another node.
  const auto nodeClick = [this](const QModelIndex& index) {
    EventArgs a;
    a.node = TreeModel::nodeOf(index);
    if (a.node) raise("NodeClick", a);
  };
  QObject::connect(view, &QTreeView::clicked, context(), nodeClick);
  // The view outlives the tree when the tree goes with UnloadControl: the hook ends with the tree.
  view->moved = [nodeClick, alive = QPointer<QObject>(context())](const QModelIndex& index) {
    if (alive) nodeClick(index);
  };
  QObject::connect(view, &QTreeView::expanded, context(), [this](const QModelIndex& index) {
    EventArgs a;
    a.node = TreeModel::nodeOf(index);
    if (a.node == nullptr) return;
    // Follows what the user did in the view, and is set before the event is raised so that a
    // handler already reads the new state.
    a.node->expanded_ = true;
    raise("Expand", a);
  });
  QObject::connect(view, &QTreeView::collapsed, context(), [this](const QModelIndex& index) {
    EventArgs a;
    a.node = TreeModel::nodeOf(index);
    if (a.node == nullptr) return;
    a.node->expanded_ = false;
    raise("Collapse", a);
  });
}

TreeView::~TreeView() {
  delete model_;  // the view falls back to an empty model
}

// Keys compare without regard to case. A key is folded to upper case letter by letter; one with
// letters beyond ASCII goes through Qt's full case folding first. Upper case, because the
// system's keys mostly are: their folded form is then the key itself and is not kept twice.
namespace {
// True when a key holds a lower-case letter or a byte beyond ASCII: only such keys fold. Eight
// bytes at a time: adding 0x80 - 'a' to a byte below 0x80 sets its high bit from 'a' on, adding
// 0x80 - '{' from the byte after 'z' on, and no sum carries into the next byte.
bool mayFold(std::string_view key) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t w;
    // Copied rather than read through a cast pointer, as the key's bytes need not be aligned for
    // an eight-byte number.
    std::memcpy(&w, key.data() + i, 8);
    // The first test catches bytes beyond ASCII, for which the sums could carry. For the rest: 'a'
    // is 0x61, plus 0x1F gives 0x80, so the bit is set; 'Z' gives 0x79 and does not set it. 'z'
    // plus 0x05 gives 0x7F, but '{' gives 0x80 and is excluded again.
    if ((w & high) != 0 || ((w + ones * (0x80 - 'a')) & ~(w + ones * (0x80 - '{')) & high) != 0) return true;
  }
  // The last bytes, at most seven, are tested one by one.
  for (; i < key.size(); ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (c >= 0x80 || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}
}  // namespace

// Returns true and fills `out` only if the folded form differs from the key: "Item7" gives
// "ITEM7", while "ITEM7" gives false and leaves `out` alone. On false the caller has to use the
// key itself.
bool TreeView::foldKey(std::string_view key, std::string& out) {
  if (!mayFold(key)) return false;
  const bool ascii =
      std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string folded =
      ascii ? std::string(key)
            : QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).toCaseFolded().toStdString();
  // Only ASCII letters go to upper case; others stay as case folding left them. "Éa" and "éA"
  // therefore both end as "éA".
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (folded == key) return false;
  out = std::move(folded);
  return true;
}

// ---- TreeView::KeyIndex

std::size_t TreeView::KeyIndex::slotOf(std::string_view folded, std::size_t hash) const {
  // The number of slots is a power of two, so the mask replaces a division. There has to be at
  // least one slot, and at least one empty one or the search would not end; insert() sees to both
  // by keeping the table half empty.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    // The stored hash is compared first, so the text is read only when the hashes agree. The
    // result is either the key's slot or the empty one where it would go.
    if (s.node == nullptr || (s.hash == hash && s.node->foldedKey() == folded)) return i;
  }
}
Node* TreeView::KeyIndex::find(std::string_view folded, std::size_t hash) const {
  // Also covers a table that has no slots yet, in which slotOf() could not search.
  if (size_ == 0) return nullptr;
  return slots_[slotOf(folded, hash)].node;
}
void TreeView::KeyIndex::insert(Node* node, std::size_t hash) {
  // At most half the slots are used: 64 slots take 32 nodes, and the 33rd, with 66 > 64, doubles
  // them first. The key must not be in the table already, as its slot would be overwritten and
  // still be counted; AddTo checks that before.
  if ((size_ + 1) * 2 > slots_.size()) grow();
  slots_[slotOf(node->foldedKey(), hash)] = Slot{hash, node};
  ++size_;
}
void TreeView::KeyIndex::erase(Node* node) {
  if (size_ == 0) return;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slotOf(node->foldedKey(), hash(node->foldedKey()));
  // The key may be missing or belong to another node, and then nothing is removed.
  if (slots_[i].node != node) return;
  // Backward shift: the later entries of the run move up into the gap, so no run is broken.
  for (std::size_t j = (i + 1) & mask; slots_[j].node != nullptr; j = (j + 1) & mask) {
    const std::size_t home = slots_[j].hash & mask;
    // An entry may move into the gap only if its home slot is not behind the gap. With a gap at 6,
    // an entry at 7 whose home is 6 moves (1 >= 1), but one whose home is 7 stays (0 < 1), as a
    // search starting at 7 would miss it. The mask keeps the distances right across the end of the
    // table.
    if (((j - home) & mask) >= ((j - i) & mask)) {
      slots_[i] = slots_[j];
      i = j;
    }
  }
  slots_[i] = Slot{};
  --size_;
}
// The slots stay allocated, so filling the tree again does not have to grow the table step by
// step.
void TreeView::KeyIndex::clear() {
  if (size_ != 0) std::fill(slots_.begin(), slots_.end(), Slot{});
  size_ = 0;
}
void TreeView::KeyIndex::grow() {
  // Made at the new size and then swapped: afterwards slots_ is the larger empty table and `old`
  // holds the entries to be placed again.
  std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.node == nullptr) continue;
    // The keys are known to differ, so the first empty slot will do and no text is compared.
    std::size_t i = s.hash & mask;
    while (slots_[i].node != nullptr) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

// ---- TreeView: adding and removing

Node* TreeView::make(Node* parent, std::string_view key, std::string_view text, std::string_view image) {
  Node* n = nullptr;
  // Removed nodes are used again first. Otherwise the next place of the pool is taken, in chunks
  // that do not move when another is added; nodes have to keep their address, because model
  // indexes and parents point to them.
  if (!free_.empty()) {
    n = free_.back();
    free_.pop_back();
  } else {
    if (used_ == pool_.size() * kChunk) pool_.push_back(std::make_unique<Node[]>(kChunk));
    n = &pool_[used_ / kChunk][used_ % kChunk];
    ++used_;
  }
  n->tree_ = this;
  n->parent_ = parent;
  // A reused node still holds what it had before, so its fields are reset here one after the
  // other. A field added to Node needs its reset here as well.
  n->children_.clear();
  n->row_ = n->shown_ = 0;
  n->inView_ = n->pending_ = n->expanded_ = n->sorted_ = false;
  n->key_.assign(key);
  n->text_.assign(text);
  n->image_ = imageKey(image);
  n->folded_.clear();
  n->Tag.clear();
  return n;
}

namespace {
// Compared here rather than through the C library: the keys are short and the calls add up over
// a tree of 100,000 nodes.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

const std::string* TreeView::imageKey(std::string_view image) {
  // Nodes share one stored string per picture key and hold a pointer to it, so an entry must not
  // move or go away while nodes exist. The search is linear and respects case, which suits a small
  // number of different pictures.
  if (image.empty()) return &Node::kNoImage;
  for (const std::string& k : imageKeys_)
    if (sameText(k, image)) return &k;
  return &imageKeys_.emplace_back(image);
}

Node* TreeView::Add(const std::string& relative, int relationship, std::string_view key,
                    std::string_view text, std::string_view image) {
  Node* rel = nullptr;
  if (!relative.empty()) {
    rel = Nodes(relative);
    // A relative that is named but not found adds nothing; an empty name means the top level.
    if (rel == nullptr) return nullptr;
  }
  return AddTo(rel, relationship, key, text, image);
}

Node* TreeView::AddTo(Node* rel, int relationship, std::string_view key, std::string_view text,
                      std::string_view image) {
  // scratch_ holds the folded key for the duration of the call and `folded` may point into it, so
  // it must not be changed before it is copied into the node below.
  const bool folds = !key.empty() && foldKey(key, scratch_);
  const std::string_view folded = folds ? std::string_view(scratch_) : key;
  const std::size_t hash = KeyIndex::hash(folded);
  // A key in use is refused before a node is taken from the pool. Nodes without a key are not
  // indexed and may be added in any number.
  if (!key.empty() && byKey_.find(folded, hash) != nullptr) return nullptr;
  Node* parent = nullptr;
  int at = 0;
  bool sorted = sorted_;
  if (rel == nullptr) {
    at = relationship == tvwFirst ? 0 : static_cast<int>(roots_.size());
  } else if (relationship == tvwChild) {
    parent = rel;
    at = static_cast<int>(rel->children_.size());
    sorted = rel->sorted_;
  } else {
    parent = rel->parent_;
    // The place follows from the relative's row: with the relative at row 2, tvwNext gives 3 and
    // tvwPrevious gives 2, which moves the relative to 3. Other values put the node at the end.
    at = relationship == tvwFirst      ? 0
         : relationship == tvwNext     ? rel->row_ + 1
         : relationship == tvwPrevious ? rel->row_
                                       : static_cast<int>(childrenOf(parent).size());
    if (parent) sorted = parent->sorted_;
  }
  std::vector<Node*>& siblings = childrenOf(parent);
  Node* n = make(parent, key, text, image);
  if (folds) n->folded_ = scratch_;
  // In a sorted list this place replaces the one worked out above. The binary search counts on the
  // siblings being in text order already.
  if (sorted)  // after the siblings whose text sorts before the new one's or equals it
    at = static_cast<int>(
        std::upper_bound(siblings.begin(), siblings.end(), n,
                         [](const Node* a, const Node* b) { return compareText(a->text_, b->text_) < 0; }) -
        siblings.begin());
  const bool parentShown = parent == nullptr || parent->inView_;
  // There are three ways in: at the end of a known parent the notice can wait, in the middle the
  // view is told at once, and under a parent the view does not know only the list changes, since
  // markShown later takes in the whole subtree.
  if (parentShown && at == static_cast<int>(siblings.size())) {
    appendPending(parent, n);
  } else if (parentShown) {
    // Waiting rows have to be announced first: with 3 rows shown and 2 waiting, an insertion at 4
    // would lie beyond what the view knows.
    flush();
    insertShown(parent, at, n);
  } else {
    siblings.insert(siblings.begin() + at, n);
    renumber(siblings, at);
  }
  order_.push_back(n);
  if (!key.empty()) byKey_.insert(n, hash);
  return n;
}

void TreeView::renumber(std::vector<Node*>& siblings, int from) {
  for (auto i = static_cast<std::size_t>(from); i < siblings.size(); ++i)
    siblings[i]->row_ = static_cast<int>(i);
}

// Appends a node under a parent the view knows; the view hears of it with the others at the
// next flush.
void TreeView::appendPending(Node* parent, Node* n) {
  std::vector<Node*>& siblings = childrenOf(parent);
  n->row_ = static_cast<int>(siblings.size());
  siblings.push_back(n);
  // The flag puts a parent on the list once, however many children it gets before the flush. A
  // null entry stands for the top level.
  bool& pending = parent ? parent->pending_ : rootsPending_;
  if (!pending) {
    pending = true;
    pendingParents_.push_back(parent);
  }
  if (!flushQueued_) {
    flushQueued_ = true;
    // One timer serves all additions made before the event loop runs again. It is tied to
    // context(), so it does not fire once that object is gone.
    QTimer::singleShot(0, context(), [this] { flush(); });
  }
}

// A node the view hears of takes its whole subtree with it.
void TreeView::markShown(Node* n) {
  std::vector<Node*> stack{n};
  while (!stack.empty()) {
    Node* x = stack.back();
    stack.pop_back();
    x->inView_ = true;
    x->shown_ = static_cast<int>(x->children_.size());
    for (Node* c : x->children_) {
      // A node without children skips the stack; its shown count is still the 0 that make() gave
      // it.
      if (c->children_.empty())
        c->inView_ = true;
      else
        stack.push_back(c);
    }
  }
}

// Inserts a node among the children of a parent the view knows, telling the view.
void TreeView::insertShown(Node* parent, int at, Node* n) {
  std::vector<Node*>& siblings = childrenOf(parent);
  // Qt needs this order: the rows are announced before the list changes, and list, row numbers and
  // shown count are all in their new state when the insertion is ended.
  model_->beginInsertRows(model_->indexOf(parent), at, at);
  siblings.insert(siblings.begin() + at, n);
  renumber(siblings, at);
  ++(parent ? parent->shown_ : rootsShown_);
  markShown(n);
  model_->endInsertRows();
}

void TreeView::flush() const {
  flushQueued_ = false;
  if (pendingParents_.empty()) return;
  auto* self = const_cast<TreeView*>(this);
  std::vector<Node*> parents;
  // The list is taken over and left empty, so a parent noted while the view is being told goes
  // onto a fresh one and not into the list being walked.
  parents.swap(self->pendingParents_);
  for (Node* p : parents) {
    bool& pending = p ? p->pending_ : self->rootsPending_;
    if (!pending) continue;  // removed meanwhile
    pending = false;
    const std::vector<Node*>& children = self->childrenOf(p);
    int& shown = p ? p->shown_ : self->rootsShown_;
    // Only appended nodes wait, so they form the end of the list: with 3 of 5 children shown, rows
    // 3 and 4 are announced.
    const int first = shown, last = static_cast<int>(children.size()) - 1;
    if (last < first) continue;
    model_->beginInsertRows(model_->indexOf(p), first, last);
    // Raised between begin and end, because the view may ask for the row count as soon as the
    // insertion ends.
    shown = last + 1;
    for (int i = first; i <= last; ++i) self->markShown(children[static_cast<std::size_t>(i)]);
    model_->endInsertRows();
  }
}

// Ignores case, since the key is folded as it was when the node was added. It needs no flush: a
// node is in the index from the moment it is added.
Node* TreeView::Nodes(const std::string& key) const {
  std::string folded;
  const std::string_view k = foldKey(key, folded) ? std::string_view(folded) : std::string_view(key);
  return byKey_.find(k, KeyIndex::hash(k));
}

// Numbers start at 1 and follow the order in which the nodes were added, not their place in the
// tree.
Node* TreeView::Nodes(int index) const {
  return index >= 1 && index <= Count() ? order_[static_cast<std::size_t>(index) - 1] : nullptr;
}

void TreeView::Clear() {
  const QSignalBlocker block(widget());
  model_->beginResetModel();
  roots_.clear();
  rootsShown_ = 0;
  rootsPending_ = false;
  pendingParents_.clear();
  order_.clear();
  byKey_.clear();
  // Has to be emptied together with resetting used_: the pool starts over from its first node, and
  // one still listed here would be handed out twice. Pointers kept from before the call will come
  // to stand for new nodes.
  free_.clear();
  used_ = 0;  // every node is free again
  model_->endResetModel();
}

void TreeView::forget(Node* n) {
  for (Node* c : n->children_) forget(c);
  // Erasing finds the slot by the node's own key, so it has to happen while the key is still
  // there.
  if (!n->key_.empty()) byKey_.erase(n);
  n->pending_ = false;
  // The null tree marks the node as removed, for the clean-up of order_ and for the check in
  // Remove(). Its memory stays in the pool until make() gives it out again.
  n->tree_ = nullptr;
  free_.push_back(n);
}

void TreeView::Remove(const std::string& key) {
  Remove(Nodes(key));
}

void TreeView::Remove(Node* n) {
  if (n == nullptr || n->tree_ != this) return;
  // After this the rows of the list and of the view agree, so the node's row can be used for both.
  flush();
  Node* parent = n->parent_;
  std::vector<Node*>& siblings = childrenOf(parent);
  const int at = n->row_;
  const bool shown = n->inView_;
  const QSignalBlocker block(widget());
  if (shown) model_->beginRemoveRows(model_->indexOf(parent), at, at);
  siblings.erase(siblings.begin() + at);
  renumber(siblings, at);
  if (shown) --(parent ? parent->shown_ : rootsShown_);
  forget(n);
  // Drops the node and its whole subtree in one pass, which is why it comes after forget(). The
  // pass covers all nodes of the tree, whatever the size of the part removed.
  std::erase_if(order_, [&](const Node* x) { return x->tree_ != this; });
  if (shown) model_->endRemoveRows();
}

void TreeView::sortChildren(Node* parent) {
  std::vector<Node*>& children = childrenOf(parent);
  const auto sort = [&] {
    // A stable sort: nodes whose texts are equal apart from case keep their order, in line with
    // insertion, which puts a new node after its equals.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return compareText(a->text_, b->text_) < 0; });
    renumber(children, 0);
  };
  // The view does not know these children, so the list is sorted without telling it.
  if (parent != nullptr && !parent->inView_) return sort();
  // Sorting could otherwise mix waiting nodes in among the shown ones, and the flush counts on
  // them being at the end.
  flush();
  model_->reorder(parent, sort);
}

Node* TreeView::SelectedItem() const {
  flush();
  return TreeModel::nodeOf(viewOf(widget())->currentIndex());
}

void TreeView::setSorted(bool on) {
  sorted_ = on;
  if (on) sortChildren(nullptr);
}

void TreeView::setVisible(bool visible) {
  // The rows are handed over before the tree appears, so it does not show up without the nodes
  // just added.
  if (visible) flush();
  Control::setVisible(visible);
}

void TreeView::clickNode(Node* node) {
  if (node == nullptr) return;
  // Selecting from the program does not count as a click in the view, so the event is raised by
  // hand below, once.
  node->setSelected(true);
  EventArgs a;
  a.node = node;
  raise("NodeClick", a);
}

bool TreeView::setProperty(std::string_view name, std::string_view value) {
  // Properties are applied by name. The names left to the toolkit also return true, as if applied;
  // a name not listed here goes to Control, whose answer is returned.
  if (name == "ImageList")
    setImageList(&form().imageList(std::string(value)));
  else if (name == "Sorted")
    setSorted(propertyBool(value));
  else if (name == "PathSeparator")
    setPathSeparator(std::string(value));
  else if (name == "Indentation")
    viewOf(widget())->setIndentation(toPixelsX(propertyInt(value)));
  else if (name == "LineStyle" || name == "Style" || name == "LabelEdit" || name == "HideSelection") {
    // drawing details the toolkit decides
  } else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
