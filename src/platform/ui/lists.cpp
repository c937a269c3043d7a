#include "ui/lists.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTimer>
#include <functional>

#include "ui/combowidget.h"
#include "ui/screen.h"

namespace ui {
namespace {

constexpr int kItemDataRole = Qt::UserRole + 1;
constexpr int kItemKeyRole = Qt::UserRole + 2;

QComboBox* comboOf(QWidget* w) {
  return static_cast<QComboBox*>(w);
}
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Where a sorted list puts a new entry: after the entries that sort before it or equal it.
template <class TextAt>
int sortedPosition(int count, const QString& text, TextAt textAt) {
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (QString::compare(textAt(mid), text, Qt::CaseInsensitive) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

// ---- ComboBox

ComboBox::ComboBox(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new ComboWidget(parent)) {
  auto* c = comboOf(widget());
  c->setInsertPolicy(QComboBox::NoInsert);
  setStyle(vbComboDropdown);
  // A pick from the list raises Click, also of the entry already selected; in a pick-only list
  // the keyboard moves the selection too, and each move raises Click.
  QObject::connect(c, &QComboBox::currentIndexChanged, context(), [this](int i) {
    if (quiet_ || style_ != vbComboDropdownList || i == index_) return;
    index_ = i;
    skipActivated_ = i;  // the pick that follows at once is this change
    QTimer::singleShot(0, context(), [this] { skipActivated_ = -2; });
    if (i >= 0) raise("Click");
  });
  QObject::connect(c, &QComboBox::activated, context(), [this](int i) {
    if (skipActivated_ == i) {
      skipActivated_ = -2;
      return;
    }
    index_ = i;
    raise("Click");
  });
}

// Runs a change of the Qt box made by code: no events, and a pick-only box keeps showing the
// entry of ListIndex (Qt would select the first entry added to an empty box).
template <class F>
void ComboBox::quietly(F&& change) {
  quiet_ = true;
  change();
  if (style_ == vbComboDropdownList) comboOf(widget())->setCurrentIndex(index_);
  quiet_ = false;
}

void ComboBox::setStyle(int style) {
  auto* c = comboOf(widget());
  style_ = style;
  quietly([&] { c->setEditable(style != vbComboDropdownList); });
  if (QLineEdit* edit = c->lineEdit(); edit && !edit->property("uiHooked").toBool()) {
    edit->setProperty("uiHooked", true);
    edit->installEventFilter(context());  // the control's key and focus events
    QObject::connect(edit, &QLineEdit::textEdited, context(), [this, c](const QString& t) {
      index_ = c->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
      raise("Change");
    });
  }
}

int ComboBox::insertPosition(const std::string& text, int index) const {
  auto* c = comboOf(widget());
  if (sorted_) return sortedPosition(c->count(), qs(text), [c](int i) { return c->itemText(i); });
  return index < 0 || index > c->count() ? c->count() : index;
}

void ComboBox::AddItem(const std::string& text, int index) {
  auto* c = comboOf(widget());
  const int at = insertPosition(text, index);
  const QString edit = c->currentText();
  if (index_ >= at) ++index_;
  newIndex_ = at;
  quietly([&] {
    c->insertItem(at, qs(text));
    c->setItemData(at, 0, kItemDataRole);
    if (style_ != vbComboDropdownList) c->setEditText(edit);
  });
}

void ComboBox::RemoveItem(int index) {
  auto* c = comboOf(widget());
  if (index < 0 || index >= c->count()) return;
  const QString edit = c->currentText();
  if (index_ == index)
    index_ = -1;
  else if (index_ > index)
    --index_;
  quietly([&] {
    c->removeItem(index);
    if (style_ != vbComboDropdownList) c->setEditText(index_ == -1 ? QString() : edit);
  });
}

void ComboBox::Clear() {
  index_ = newIndex_ = -1;
  quietly([&] { comboOf(widget())->clear(); });
}

int ComboBox::ListCount() const {
  return comboOf(widget())->count();
}
std::string ComboBox::List(int index) const {
  return comboOf(widget())->itemText(index).toStdString();
}
void ComboBox::setList(int index, const std::string& text) {
  if (index >= 0 && index < ListCount()) comboOf(widget())->setItemText(index, qs(text));
}
std::int32_t ComboBox::ItemData(int index) const {
  return comboOf(widget())->itemData(index, kItemDataRole).toInt();
}
void ComboBox::setItemData(int index, std::int32_t value) {
  if (index >= 0 && index < ListCount()) comboOf(widget())->setItemData(index, value, kItemDataRole);
}
std::string ComboBox::ItemKey(int index) const {
  return comboOf(widget())->itemData(index, kItemKeyRole).toString().toStdString();
}
void ComboBox::setItemKey(int index, const std::string& key) {
  if (index >= 0 && index < ListCount()) comboOf(widget())->setItemData(index, qs(key), kItemKeyRole);
}

void ComboBox::setListIndex(int index) {
  if (index < -1 || index >= ListCount()) return;
  index_ = index;
  quietly([&] { comboOf(widget())->setCurrentIndex(index); });
  if (index >= 0) raise("Click");
}

std::string ComboBox::Text() const {
  auto* c = comboOf(widget());
  if (style_ != vbComboDropdownList) return c->currentText().toStdString();
  return index_ >= 0 ? c->itemText(index_).toStdString() : "";
}

void ComboBox::setText(const std::string& text) {
  auto* c = comboOf(widget());
  const int found = c->findText(qs(text), Qt::MatchFixedString);  // without regard to case
  if (style_ == vbComboDropdownList) {
    if (found >= 0) setListIndex(found);
    return;
  }
  index_ = found;
  quietly([&] {
    if (found >= 0) c->setCurrentIndex(found);
    c->setEditText(qs(text));
  });
  raise("Change");
}

std::string ComboBox::ShownText() const {
  return static_cast<ComboWidget*>(widget())->shownText().toStdString();
}

void ComboBox::setDropDownWidth(int pixels) {
  dropWidth_ = std::max(0, pixels);
  comboOf(widget())->view()->setMinimumWidth(dropWidth_);
}

void ComboBox::setDropDownHeight(int pixels) {
  dropHeight_ = std::max(0, pixels);
  auto* c = comboOf(widget());
  const int row = std::max(
      1, c->view()->sizeHintForRow(0) > 0 ? c->view()->sizeHintForRow(0) : c->fontMetrics().height() + 2);
  c->setMaxVisibleItems(std::max(1, dropHeight_ / row - 1));
}

void ComboBox::setCaptionText(const std::string& text) {
  if (style_ != vbComboDropdownList) comboOf(widget())->setEditText(qs(text));
}

void ComboBox::setLocked(bool locked) {
  locked_ = locked;
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
  widget()->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

bool ComboBox::setProperty(std::string_view name, std::string_view value) {
  if (name == "Locked")
    setLocked(propertyBool(value));
  else if (name == "Style")
    setStyle(propertyInt(value));
  else if (name == "Sorted")
    setSorted(propertyBool(value));
  else if (name == "Text")
    setText(std::string(value));
  else if (name == "DropDownWidth")
    setDropDownWidth(propertyInt(value));
  else if (name == "DropDownHeight")
    setDropDownHeight(propertyInt(value));
  else
    return Control::setProperty(name, value);
  return true;
}

// ---- ListBox

namespace {
// The height of an entry: a line of the list's font.
int entryHeight(const QWidget* list) {
  return list->fontMetrics().height() + 2;
}

// Entries one line of the font high, and as wide as the list's horizontal extent at least: the
// list then scrolls sideways.
class ExtentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int extent = 0;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setWidth(std::max(s.width(), extent));
    s.setHeight(entryHeight(option.widget));
    return s;
  }
};
}  // namespace

// The entries of a list box. Texts are kept as given and turned into display text only for the
// entries drawn, so a list of a million report lines costs little more than the lines themselves.
class ListBox::Entries : public QAbstractListModel {
 public:
  struct Entry {
    std::string text;
    std::int32_t data = 0;
    bool checkable = false, checked = false, coloured = false;
    std::int32_t fore = 0, back = 0;
  };
  std::vector<Entry> rows;
  // The entries' keys (ItemKey) beside them, made on the first key set: the lists that keep none
  // (a report of a million lines) carry nothing for them.
  std::vector<std::string> keys;
  std::function<void(int)> changed;  // an entry's data changed (check state, text, colours)

  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const Entry* e = at(index.row());
    if (e == nullptr) return {};
    switch (role) {
      case Qt::DisplayRole:
        return QString::fromStdString(e->text);
      case Qt::CheckStateRole:
        return e->checkable ? QVariant(e->checked ? Qt::Checked : Qt::Unchecked) : QVariant();
      case Qt::ForegroundRole:
        return e->coloured ? QVariant(toQColor(e->fore)) : QVariant();
      case Qt::BackgroundRole:
        return e->coloured ? QVariant(toQColor(e->back)) : QVariant();
      default:
        return {};
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    Entry* e = at(index.row());
    if (e == nullptr || role != Qt::CheckStateRole || !e->checkable) return false;
    e->checked = value.toInt() == Qt::Checked;
    touched(index.row());
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const Entry* e = at(index.row());
    if (e == nullptr) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled |
           (e->checkable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
  }
  Entry* at(int row) { return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[row] : nullptr; }
  const Entry* at(int row) const {
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[row] : nullptr;
  }
  void touched(int row) {
    const QModelIndex i = index(row);
    emit dataChanged(i, i);
    if (changed) changed(row);
  }
  std::string key(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < keys.size() ? keys[static_cast<std::size_t>(row)]
                                                                   : std::string();
  }
  void setKey(int row, std::string key) {
    if (at(row) == nullptr || (keys.empty() && key.empty())) return;
    keys.resize(rows.size());
    keys[static_cast<std::size_t>(row)] = std::move(key);
  }
  void insert(int row, Entry e) {
    beginInsertRows({}, row, row);
    rows.insert(rows.begin() + row, std::move(e));
    if (!keys.empty()) keys.insert(keys.begin() + row, std::string());
    endInsertRows();
  }
  // `moreKeys`: empty, or one key for each of `more`.
  void append(std::vector<Entry> more, std::vector<std::string> moreKeys) {
    if (more.empty()) return;
    const int first = static_cast<int>(rows.size());
    beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
    if (rows.empty())
      rows = std::move(more);
    else
      rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    if (!moreKeys.empty() || !keys.empty()) {
      keys.resize(static_cast<std::size_t>(first));
      if (keys.empty())
        keys = std::move(moreKeys);
      else
        keys.insert(keys.end(), std::make_move_iterator(moreKeys.begin()),
                    std::make_move_iterator(moreKeys.end()));
      keys.resize(rows.size());
    }
    endInsertRows();
  }
  void remove(int row) {
    beginRemoveRows({}, row, row);
    rows.erase(rows.begin() + row);
    if (!keys.empty()) keys.erase(keys.begin() + row);
    endRemoveRows();
  }
  void clear() {
    beginResetModel();
    std::vector<Entry>().swap(rows);
    std::vector<std::string>().swap(keys);
    endResetModel();
  }
};

namespace {
QListView* viewOf(QWidget* w) {
  return static_cast<QListView*>(w);
}
}  // namespace

ListBox::ListBox(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QListView(parent)) {
  auto* l = viewOf(widget());
  entries_ = new Entries(l);
  l->setModel(entries_);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setUniformItemSizes(true);
  l->setTextElideMode(Qt::ElideNone);  // a long line is cut at the edge, as the platform's lists do
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->setItemDelegate(new ExtentDelegate(l));
  QObject::connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, context(), [this] {
    if (!quiet_) raise("Click");
  });
  entries_->changed = [this](int row) {
    if (quiet_ || style_ != 1) return;
    EventArgs a;
    a.Index = row;
    raise("ItemCheck", a);
  };
}

void ListBox::setMultiSelect(int mode) {
  multiSelect_ = mode;
  viewOf(widget())->setSelectionMode(mode == 1   ? QAbstractItemView::MultiSelection
                                     : mode == 2 ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
}

void ListBox::setStyle(int style) {
  style_ = style;
}

int ListBox::insertPosition(const std::string& text, int index) const {
  const int count = ListCount();
  if (sorted_) return sortedPosition(count, qs(text), [this](int i) { return qs(entries_->rows[i].text); });
  return index < 0 || index > count ? count : index;
}

void ListBox::AddItem(const std::string& text, int index) {
  const int at = insertPosition(text, index);
  quiet_ = true;
  entries_->insert(at, {.text = text, .checkable = style_ == 1});
  quiet_ = false;
  newIndex_ = at;
}

void ListBox::AddItems(const std::vector<std::string>& texts) {
  AddItems(std::vector<std::string>(texts));
}

void ListBox::AddItems(std::vector<std::string>&& texts) {
  AddItems(std::move(texts), {});
}

void ListBox::AddItems(std::vector<std::string>&& texts, std::vector<std::string>&& keys) {
  if (!keys.empty()) keys.resize(texts.size());
  if (sorted_) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      AddItem(texts[i]);
      if (!keys.empty()) entries_->setKey(newIndex_, std::move(keys[i]));
    }
    return;
  }
  if (texts.empty()) return;
  std::vector<Entries::Entry> more(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    more[i].text = std::move(texts[i]);
    more[i].checkable = style_ == 1;
  }
  quiet_ = true;
  entries_->append(std::move(more), std::move(keys));
  quiet_ = false;
  newIndex_ = ListCount() - 1;
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  quiet_ = true;
  entries_->remove(index);
  quiet_ = false;
}

void ListBox::Clear() {
  quiet_ = true;
  entries_->clear();
  quiet_ = false;
  newIndex_ = -1;
}

int ListBox::ListCount() const {
  return static_cast<int>(entries_->rows.size());
}
std::string ListBox::List(int index) const {
  const Entries::Entry* e = entries_->at(index);
  return e ? e->text : "";
}
void ListBox::setList(int index, const std::string& text) {
  if (Entries::Entry* e = entries_->at(index)) {
    e->text = text;
    entries_->touched(index);
  }
}
std::int32_t ListBox::ItemData(int index) const {
  const Entries::Entry* e = entries_->at(index);
  return e ? e->data : 0;
}
void ListBox::setItemData(int index, std::int32_t value) {
  if (Entries::Entry* e = entries_->at(index)) {
    e->data = value;
    entries_->touched(index);
  }
}
std::string ListBox::ItemKey(int index) const {
  return entries_->key(index);
}
void ListBox::setItemKey(int index, const std::string& key) {
  entries_->setKey(index, key);
}

int ListBox::ListIndex() const {
  auto* l = viewOf(widget());
  if (multiSelect_ != 0) return l->currentIndex().row();
  const QModelIndexList selected = l->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void ListBox::setListIndex(int index) {
  auto* l = viewOf(widget());
  if (index < -1 || index >= ListCount()) return;
  QItemSelectionModel* s = l->selectionModel();
  if (index == -1) {
    l->clearSelection();
    s->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return;
  }
  s->setCurrentIndex(entries_->index(index),
                     multiSelect_ != 0 ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
}

bool ListBox::Selected(int index) const {
  const Entries::Entry* e = entries_->at(index);
  if (e == nullptr) return false;
  return style_ == 1 ? e->checkable && e->checked
                     : viewOf(widget())->selectionModel()->isSelected(entries_->index(index));
}

void ListBox::setSelected(int index, bool on) {
  Entries::Entry* e = entries_->at(index);
  if (e == nullptr) return;
  if (style_ == 1) {
    e->checkable = true;
    e->checked = on;
    entries_->touched(index);
  } else if (multiSelect_ == 0 && on) {
    setListIndex(index);
  } else {
    viewOf(widget())->selectionModel()->select(
        entries_->index(index), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
  }
}

int ListBox::SelCount() const {
  int n = 0;
  for (int i = 0; i < ListCount(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

int ListBox::TopIndex() const {
  const QModelIndex top = viewOf(widget())->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void ListBox::setTopIndex(int index) {
  if (entries_->at(index))
    viewOf(widget())->scrollTo(entries_->index(index), QAbstractItemView::PositionAtTop);
}

std::string ListBox::Text() const {
  const int i = ListIndex();
  return i >= 0 ? List(i) : "";
}

void ListBox::setText(const std::string& text) {
  const QString t = qs(text);
  for (int i = 0; i < ListCount(); ++i) {
    if (QString::compare(qs(entries_->rows[i].text), t, Qt::CaseInsensitive) == 0) {
      setListIndex(i);
      return;
    }
  }
}

std::vector<std::string> ListBox::items() const {
  std::vector<std::string> out;
  out.reserve(entries_->rows.size());
  for (const Entries::Entry& e : entries_->rows) out.push_back(e.text);
  return out;
}

void ListBox::setItemColors(int index, std::int32_t fore, std::int32_t back) {
  Entries::Entry* e = entries_->at(index);
  if (e == nullptr) return;
  e->coloured = true;
  e->fore = fore;
  e->back = back;
  entries_->touched(index);
}

std::int32_t ListBox::ItemForeColor(int index) const {
  const Entries::Entry* e = entries_->at(index);
  return e && e->coloured ? e->fore : 0;
}

void ListBox::setHorizontalExtent(int pixels) {
  if (std::max(0, pixels) == extent_) return;
  extent_ = std::max(0, pixels);
  auto* l = viewOf(widget());
  static_cast<ExtentDelegate*>(l->itemDelegate())->extent = extent_;
  l->doItemsLayout();  // the entries' sizes are taken again
}

int ListBox::WidestEntry() const {
  auto* l = viewOf(widget());
  const QFontMetrics fm(l->font());
  int widest = 0;
  for (int i = 0; i < ListCount(); ++i)
    widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(List(i))));
  if (widest == 0) return 0;
  int mark = 0;
  if (style_ == 1)
    mark = l->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, l) +
           l->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, l);
  const int need = widest + mark + 10;
  return need > l->viewport()->width() ? need : 0;
}

// The height given, less what does not hold a whole entry.
double ListBox::Height() const {
  const double given = Control::Height();
  auto* l = viewOf(widget());
  if (!integralHeight_ || l == nullptr) return given;
  const int frame = 2 * l->frameWidth();
  const int row = entryHeight(l);
  const int rows = std::max(1, (toPixelsY(given) - frame) / row);
  return std::min(given, fromPixelsY(rows * row + frame));
}

void ListBox::applyGeometry() {
  if (widget() == nullptr) return;
  const int x = toPixelsX(Left()), y = toPixelsY(Top());
  widget()->setGeometry(x, y, toPixelsX(Left() + Width()) - x, toPixelsY(Top() + Height()) - y);
}

bool ListBox::setProperty(std::string_view name, std::string_view value) {
  if (name == "IntegralHeight") {
    integralHeight_ = propertyBool(value);
    applyGeometry();
  } else if (name == "Sorted")
    setSorted(propertyBool(value));
  else if (name == "MultiSelect")
    setMultiSelect(propertyInt(value));
  else if (name == "Style")
    setStyle(propertyInt(value));
  else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
