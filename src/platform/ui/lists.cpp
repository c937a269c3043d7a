#include "ui/lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTimer>

#include "ui/screen.h"

namespace ui {
namespace {

constexpr int kItemDataRole = Qt::UserRole + 1;

QComboBox* comboOf(QWidget* w) {
  return static_cast<QComboBox*>(w);
}
QListWidget* listOf(QWidget* w) {
  return static_cast<QListWidget*>(w);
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
    : Control(form, std::move(name), new QComboBox(parent)) {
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

ListBox::ListBox(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QListWidget(parent)) {
  auto* l = listOf(widget());
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setUniformItemSizes(true);
  l->setTextElideMode(Qt::ElideNone);  // a long line is cut at the edge, as the platform's lists do
  l->setItemDelegate(new ExtentDelegate(l));
  QObject::connect(l, &QListWidget::itemSelectionChanged, context(), [this] {
    if (!quiet_) raise("Click");
  });
  QObject::connect(l, &QListWidget::itemChanged, context(), [this, l](QListWidgetItem* item) {
    if (quiet_ || style_ != 1) return;
    EventArgs a;
    a.Index = l->row(item);
    raise("ItemCheck", a);
  });
}

void ListBox::setMultiSelect(int mode) {
  multiSelect_ = mode;
  listOf(widget())->setSelectionMode(mode == 1   ? QAbstractItemView::MultiSelection
                                     : mode == 2 ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
}

void ListBox::setStyle(int style) {
  style_ = style;
}

int ListBox::insertPosition(const std::string& text, int index) const {
  auto* l = listOf(widget());
  if (sorted_) return sortedPosition(l->count(), qs(text), [l](int i) { return l->item(i)->text(); });
  return index < 0 || index > l->count() ? l->count() : index;
}

void ListBox::AddItem(const std::string& text, int index) {
  auto* l = listOf(widget());
  const int at = insertPosition(text, index);
  auto* item = new QListWidgetItem(qs(text));
  item->setData(kItemDataRole, 0);
  quiet_ = true;
  if (style_ == 1) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  l->insertItem(at, item);
  quiet_ = false;
  newIndex_ = at;
}

void ListBox::AddItems(const std::vector<std::string>& texts) {
  if (sorted_ || style_ == 1) {
    for (const std::string& text : texts) AddItem(text);
    return;
  }
  if (texts.empty()) return;
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) entries.append(qs(text));
  auto* l = listOf(widget());
  quiet_ = true;
  l->addItems(entries);
  quiet_ = false;
  newIndex_ = l->count() - 1;
}

void ListBox::RemoveItem(int index) {
  auto* l = listOf(widget());
  if (index < 0 || index >= l->count()) return;
  quiet_ = true;
  delete l->takeItem(index);
  quiet_ = false;
}

void ListBox::Clear() {
  quiet_ = true;
  listOf(widget())->clear();
  quiet_ = false;
  newIndex_ = -1;
}

int ListBox::ListCount() const {
  return listOf(widget())->count();
}
std::string ListBox::List(int index) const {
  const QListWidgetItem* item = listOf(widget())->item(index);
  return item ? item->text().toStdString() : "";
}
void ListBox::setList(int index, const std::string& text) {
  if (QListWidgetItem* item = listOf(widget())->item(index)) item->setText(qs(text));
}
std::int32_t ListBox::ItemData(int index) const {
  const QListWidgetItem* item = listOf(widget())->item(index);
  return item ? item->data(kItemDataRole).toInt() : 0;
}
void ListBox::setItemData(int index, std::int32_t value) {
  if (QListWidgetItem* item = listOf(widget())->item(index)) item->setData(kItemDataRole, value);
}

int ListBox::ListIndex() const {
  auto* l = listOf(widget());
  if (multiSelect_ != 0) return l->currentRow();
  const auto selected = l->selectedItems();
  return selected.isEmpty() ? -1 : l->row(selected.front());
}

void ListBox::setListIndex(int index) {
  auto* l = listOf(widget());
  if (index < -1 || index >= l->count()) return;
  if (index == -1) {
    l->clearSelection();
    l->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    return;
  }
  if (multiSelect_ != 0)
    l->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  else
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

bool ListBox::Selected(int index) const {
  const QListWidgetItem* item = listOf(widget())->item(index);
  if (item == nullptr) return false;
  return style_ == 1 ? item->checkState() == Qt::Checked : item->isSelected();
}

void ListBox::setSelected(int index, bool on) {
  QListWidgetItem* item = listOf(widget())->item(index);
  if (item == nullptr) return;
  if (style_ == 1)
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  else if (multiSelect_ == 0 && on)
    setListIndex(index);
  else
    item->setSelected(on);
}

int ListBox::SelCount() const {
  int n = 0;
  for (int i = 0; i < ListCount(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

int ListBox::TopIndex() const {
  auto* l = listOf(widget());
  const QModelIndex top = l->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void ListBox::setTopIndex(int index) {
  auto* l = listOf(widget());
  if (QListWidgetItem* item = l->item(index)) l->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

std::string ListBox::Text() const {
  const int i = ListIndex();
  return i >= 0 ? List(i) : "";
}

void ListBox::setText(const std::string& text) {
  const QString t = qs(text);
  for (int i = 0; i < ListCount(); ++i) {
    if (QString::compare(listOf(widget())->item(i)->text(), t, Qt::CaseInsensitive) == 0) {
      setListIndex(i);
      return;
    }
  }
}

std::vector<std::string> ListBox::items() const {
  std::vector<std::string> out;
  for (int i = 0; i < ListCount(); ++i) out.push_back(List(i));
  return out;
}

void ListBox::setItemColors(int index, std::int32_t fore, std::int32_t back) {
  QListWidgetItem* item = listOf(widget())->item(index);
  if (item == nullptr) return;
  item->setForeground(toQColor(fore));
  item->setBackground(toQColor(back));
}

std::int32_t ListBox::ItemForeColor(int index) const {
  const QListWidgetItem* item = listOf(widget())->item(index);
  return item ? fromQColor(item->foreground().color()) : 0;
}

void ListBox::setHorizontalExtent(int pixels) {
  extent_ = std::max(0, pixels);
  auto* l = listOf(widget());
  static_cast<ExtentDelegate*>(l->itemDelegate())->extent = extent_;
  l->doItemsLayout();  // the entries' sizes are taken again
}

// The height given, less what does not hold a whole entry.
double ListBox::Height() const {
  const double given = Control::Height();
  auto* l = listOf(widget());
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
