/*
 * Puts a combo box and a list box with indexes, entry data and events of their own on top of Qt's
 * widgets. The combo box leaves its entries in the Qt box but keeps its selection in index_, which
 * a pick-only box writes back to Qt after each change made by code. The list box keeps its entries
 * in a model, Entries, and reads its selection from the view, or from the check marks with Style
 * 1. In both, quiet_ is set while code adds or removes entries, so that the Qt signals this sets
 * off do not reach the program as events.
 */
#include "ui/lists.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <cmath>
#include <functional>

#include "ui/combowidget.h"
#include "ui/listview.h"
#include "ui/screen.h"

namespace ui {
namespace {

// The combo box stores an entry's number and key in the Qt item itself, under these roles, so they
// move along when entries are inserted or removed before it.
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
  // A binary search that needs the entries already in order without regard to case. Putting "B"
  // into a, B, b, c: mid 2 is equal, so lo = 3; mid 3 is "c", so hi = 3; the new entry goes to 3,
  // behind its equals.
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
    // An editable box leaves its picks to activated below. A pick-only box stops here when i is
    // what index_ holds already, since then nothing has changed for the program.
    if (quiet_ || style_ != vbComboDropdownList || i == index_) return;
    index_ = i;
    // Qt sends currentIndexChanged before activated for one pick, and without this note the second
    // signal would raise Click again. The timer takes the note back at a later turn of the loop,
    // for a change by keyboard or wheel that no activated follows; -2 is an index no entry has.
    skipActivated_ = i;  // the pick that follows at once is this change
    QTimer::singleShot(0, context(), [this] { skipActivated_ = -2; });
    if (i >= 0) raise("Click");
  });
  QObject::connect(c, &QComboBox::activated, context(), [this](int i) {
    if (skipActivated_ == i) {
      skipActivated_ = -2;
      return;
    }
    // Reached when the entry already selected is picked again, and for picks in an editable box.
    index_ = i;
    raise("Click");
  });
}

// Runs a change of the Qt box made by code: no events, and a pick-only box keeps showing the
// entry of ListIndex (Qt would select the first entry added to an empty box).
template <class F>
void ComboBox::quietly(F&& change) {
  // Calls must not be nested: the inner one would clear quiet_ while the outer change still runs.
  // index_ has to hold its new value before the call, because a pick-only box is set to it as soon
  // as the change is done.
  quiet_ = true;
  change();
  if (style_ == vbComboDropdownList) comboOf(widget())->setCurrentIndex(index_);
  quiet_ = false;
}

void ComboBox::setStyle(int style) {
  auto* c = comboOf(widget());
  // Set before quietly runs, which looks at style_ to decide whether to restore the selection.
  style_ = style;
  quietly([&] { c->setEditable(style != vbComboDropdownList); });
  // Qt makes a new edit line when a box turns editable, so it is hooked up here and given the
  // current lock. The property marks a line that has been through this, so that setting the style
  // twice does not connect it twice and raise Change twice for a key.
  if (QLineEdit* edit = c->lineEdit(); edit && !edit->property("uiHooked").toBool()) {
    edit->setProperty("uiHooked", true);
    edit->setReadOnly(locked_);
    edit->installEventFilter(context());  // the control's key and focus events
    QObject::connect(edit, &QLineEdit::textEdited, context(), [this, c](const QString& t) {
      // Typing selects an entry only when the whole text matches it, case included: "abc" typed
      // beside an entry "Abc" gives -1. setText below is looser and ignores case.
      index_ = c->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
      raise("Change");
    });
  }
}

int ComboBox::insertPosition(const std::string& text, int index) const {
  auto* c = comboOf(widget());
  // A sorted box ignores the index asked for. Otherwise an index below 0 or beyond the count means
  // the end.
  if (sorted_) return sortedPosition(c->count(), qs(text), [c](int i) { return c->itemText(i); });
  return index < 0 || index > c->count() ? c->count() : index;
}

void ComboBox::AddItem(const std::string& text, int index) {
  auto* c = comboOf(widget());
  const int at = insertPosition(text, index);
  const QString edit = c->currentText();
  // The selected entry moves down when the new one lands at or before it: with index_ 2, an entry
  // put at 2 makes it 3. This comes before quietly, which would otherwise set a pick-only box back
  // to the wrong entry.
  if (index_ >= at) ++index_;
  newIndex_ = at;
  quietly([&] {
    c->insertItem(at, qs(text));
    c->setItemData(at, 0, kItemDataRole);
    // Qt selects the first entry added to an empty box and copies it into the edit line, so what
    // stood there before is put back.
    if (style_ != vbComboDropdownList) c->setEditText(edit);
  });
}

void ComboBox::RemoveItem(int index) {
  auto* c = comboOf(widget());
  if (index < 0 || index >= c->count()) return;
  const QString edit = c->currentText();
  // The selection follows its entry: with index_ 3, removing 1 leaves 2, and removing 3 itself
  // leaves -1.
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
  // Reset first, since quietly sets a pick-only box to index_ once the entries are gone.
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
  // Qt's own signal is kept quiet and Click is raised by hand, so setting the index that is
  // already selected raises it too. Setting -1 empties the selection without an event.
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
    // In a pick-only box a text that no entry has is ignored, and one that is found acts as a pick
    // by code, with Click in place of Change.
    if (found >= 0) setListIndex(found);
    return;
  }
  index_ = found;
  quietly([&] {
    // Selecting the entry puts its own spelling into the edit line, so the text must be written
    // after it: "abc" given for an entry "ABC" selects that entry and still shows "abc".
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
  // An empty list gives no height for row 0, so a line of the font stands in for it, and the outer
  // max keeps the division below from meeting zero. A height of 200 with rows of 20 allows 200 /
  // 20 - 1 = 9 entries, and a very small height still allows one.
  const int row = std::max(
      1, c->view()->sizeHintForRow(0) > 0 ? c->view()->sizeHintForRow(0) : c->fontMetrics().height() + 2);
  c->setMaxVisibleItems(std::max(1, dropHeight_ / row - 1));
}

void ComboBox::setCaptionText(const std::string& text) {
  // Changes only what the edit line shows: unlike setText it leaves index_ alone and raises no
  // Change. A pick-only box has no edit line and ignores it.
  if (style_ != vbComboDropdownList) comboOf(widget())->setEditText(qs(text));
}

void ComboBox::setLocked(bool locked) {
  // Remembered because setStyle may make a new edit line later, which takes its read-only state
  // from here.
  locked_ = locked;
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
  widget()->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
  // The edit line of an editable box refuses the roads the event bridge does not take (a drop).
  if (QLineEdit* edit = comboOf(widget())->lineEdit()) edit->setReadOnly(locked);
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
}  // namespace

// The entries of a list box. Texts are kept as given and turned into display text only for the
// entries drawn, so a list of a million report lines costs little more than the lines themselves.
class ListBox::Entries : public QAbstractListModel {
 public:
  // What an entry carries beside its text.
  struct Marks {
    // The number ItemData gives back; it stays 0 for an entry that was never given one.
    std::int32_t data = 0;
    bool checkable = false, checked = false, coloured = false;
    // They count only while coloured is true; otherwise the list draws the entry in its usual
    // colours.
    std::int32_t fore = 0, back = 0;
  };
  ListLines texts;
  // The entries' marks and keys (ItemKey) beside them, each made on the first one set: the lists
  // that keep none (a report of a million lines) carry nothing for them. `checkable`: what a new
  // entry's marks say of it (a list with check boxes).
  std::vector<Marks> marks;
  // Both vectors are either empty or exactly as long as texts, and are indexed by row. insert,
  // append and remove keep this so; a new way of changing texts has to do the same.
  std::vector<std::string> keys;
  bool checkable = false;
  std::function<void(int)> changed;  // an entry's data changed (check state, text, colours)
  // The widest of the entries measured so far (the first `measured`), for a list that scrolls
  // sideways: entries appended are measured at the next layout, any other change measures all again.
  struct Widest {
    double width = 0;
    // It is -1 until a line has been measured. It is a row number, so it goes stale when entries
    // before it come or go.
    int row = -1;
    std::size_t measured = 0;
  } widest;
  void measureAgain() { widest = {}; }

  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(texts.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!has(index.row())) return {};
    const Marks m = marksOf(index.row());
    switch (role) {
      case Qt::DisplayRole: {
        // The stored text is UTF-8 without its trailing blanks, which are put back here so that
        // the drawn line has its full width.
        const std::string_view stem = texts.stem(static_cast<std::size_t>(index.row()));
        QString shown = QString::fromUtf8(stem.data(), static_cast<qsizetype>(stem.size()));
        const std::size_t blanks = texts.blanks(static_cast<std::size_t>(index.row()));
        if (blanks > 0) shown.append(QString(static_cast<qsizetype>(blanks), QLatin1Char(' ')));
        return shown;
      }
      case Qt::CheckStateRole:
        return m.checkable ? QVariant(m.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
      case Qt::ForegroundRole:
        return m.coloured ? QVariant(toQColor(m.fore)) : QVariant();
      case Qt::BackgroundRole:
        return m.coloured ? QVariant(toQColor(m.back)) : QVariant();
      default:
        return {};
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    // The view comes here when the user clicks a check box. Other roles are refused, so the user
    // cannot change texts or colours this way.
    if (!has(index.row()) || role != Qt::CheckStateRole || !marksOf(index.row()).checkable) return false;
    marksAt(index.row()).checked = value.toInt() == Qt::Checked;
    touched(index.row());
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!has(index.row())) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled |
           (marksOf(index.row()).checkable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
  }
  bool has(int row) const { return row >= 0 && static_cast<std::size_t>(row) < texts.size(); }
  std::string text(int row) const { return texts.text(static_cast<std::size_t>(row)); }
  Marks marksOf(int row) const {
    // While no marks are kept, each entry has the defaults and takes checkable from the list as a
    // whole.
    if (marks.empty()) return Marks{.checkable = checkable};
    return marks[static_cast<std::size_t>(row)];
  }
  // The marks of an entry, made for every entry if there were none.
  Marks& marksAt(int row) {
    // All entries get marks at once, as a row number is the index into them. The reference
    // returned holds only until entries are next added or removed.
    if (marks.empty()) marks.assign(texts.size(), Marks{.checkable = checkable});
    return marks[static_cast<std::size_t>(row)];
  }
  void touched(int row) {
    const QModelIndex i = index(row);
    // The view is told first, so that it redraws the row, and then the list box, which may raise
    // an event.
    emit dataChanged(i, i);
    if (changed) changed(row);
  }
  std::string key(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < keys.size() ? keys[static_cast<std::size_t>(row)]
                                                                   : std::string();
  }
  void setKey(int row, std::string key) {
    // Giving an empty key to a list that keeps none does nothing, so it does not make a string for
    // every entry.
    if (!has(row) || (keys.empty() && key.empty())) return;
    keys.resize(texts.size());
    keys[static_cast<std::size_t>(row)] = std::move(key);
  }
  void insert(int row, const std::string& text) {
    // With 10 entries measured, a new one at 10 is simply still to be measured, while one at 4
    // shifts the rows behind it and makes the noted widest row wrong.
    if (static_cast<std::size_t>(row) < widest.measured) measureAgain();
    beginInsertRows({}, row, row);
    texts.insert(static_cast<std::size_t>(row), text);
    if (!marks.empty()) marks.insert(marks.begin() + row, Marks{.checkable = checkable});
    if (!keys.empty()) keys.insert(keys.begin() + row, std::string());
    endInsertRows();
  }
  // `moreKeys`: empty, or one key for each of `more`.
  void append(ListLines more, std::vector<std::string> moreKeys) {
    // Qt needs the last new row to be no smaller than the first, which an empty batch could not
    // give.
    if (more.empty()) return;
    const int first = static_cast<int>(texts.size());
    const std::size_t count = more.size();
    beginInsertRows({}, first, first + static_cast<int>(count) - 1);
    texts.append(std::move(more));
    if (!marks.empty()) marks.resize(texts.size(), Marks{.checkable = checkable});
    if (!moreKeys.empty() || !keys.empty()) {
      // Pads the keys up to the old entries, so that the new ones land on their own rows: 3
      // entries without keys and 2 new ones with k1 and k2 give "", "", "", k1, k2. The resize at
      // the end fills up when only the old entries had keys.
      keys.resize(static_cast<std::size_t>(first));
      if (keys.empty())
        keys = std::move(moreKeys);
      else
        keys.insert(keys.end(), std::make_move_iterator(moreKeys.begin()),
                    std::make_move_iterator(moreKeys.end()));
      keys.resize(texts.size());
    }
    endInsertRows();
  }
  void remove(int row) {
    // The widest entry may be the one that goes, or may move up a row.
    measureAgain();
    beginRemoveRows({}, row, row);
    texts.erase(static_cast<std::size_t>(row));
    if (!marks.empty()) marks.erase(marks.begin() + row);
    if (!keys.empty()) keys.erase(keys.begin() + row);
    endRemoveRows();
  }
  void clear() {
    measureAgain();
    beginResetModel();
    texts.clear();
    // Swapping with an empty vector gives the memory back, which clear() alone would keep.
    std::vector<Marks>().swap(marks);
    std::vector<std::string>().swap(keys);
    endResetModel();
  }
};

namespace {
detail::ListView* viewOf(QWidget* w) {
  return static_cast<detail::ListView*>(w);
}
}  // namespace

ListBox::ListBox(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new detail::ListView(parent)) {
  auto* l = viewOf(widget());
  // The view is the model's parent, so Qt deletes the model together with it.
  entries_ = new Entries(l);
  l->setModel(entries_);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setUniformItemSizes(true);
  l->setTextElideMode(Qt::ElideNone);  // a long line is cut at the edge, as the platform's lists do
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->scrollWidth = [this] { return scrollWidth(); };
  l->measuresChanged = [this] { entries_->measureAgain(); };
  // Connected after setModel, which gives the view a new selection model. Click comes from the
  // change of the selection, whether the user or code made it, so selecting the entry already
  // selected raises nothing, unlike in the combo box.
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
  // The entries there keep what they are; new ones get check boxes with Style 1.
  if (entries_->checkable != (style == 1) && entries_->has(0)) entries_->marksAt(0);
  // Changed only after marksAt(0) has written the old value into the marks of all entries there;
  // the other way round, entries without marks would take on the new style.
  entries_->checkable = style == 1;
}

int ListBox::insertPosition(const std::string& text, int index) const {
  const int count = ListCount();
  // Only the entries the search touches are turned into display text, about 20 in a list of a
  // million.
  if (sorted_) return sortedPosition(count, qs(text), [this](int i) { return qs(entries_->text(i)); });
  return index < 0 || index > count ? count : index;
}

void ListBox::AddItem(const std::string& text, int index) {
  const int at = insertPosition(text, index);
  quiet_ = true;
  entries_->insert(at, text);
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
  // Keys are optional as a whole, but once there are any, each text gets one: missing keys become
  // empty and surplus ones are dropped.
  if (!keys.empty()) keys.resize(texts.size());
  if (sorted_) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      AddItem(texts[i]);
      // AddItem has just left the place it found in newIndex_, the only way to know which row the
      // key belongs to.
      if (!keys.empty()) entries_->setKey(newIndex_, std::move(keys[i]));
    }
    return;
  }
  ListLines more;
  for (const std::string& text : texts) more.add(text);
  // Frees the strings once their text is packed, before the model grows, so that a long report is
  // not held twice for longer than needed.
  std::vector<std::string>().swap(texts);
  appendLines(std::move(more), std::move(keys));
}

void ListBox::AddItems(ListLines&& lines) {
  if (sorted_) {
    for (std::size_t i = 0; i < lines.size(); ++i) AddItem(lines.text(i));
    lines.clear();
    return;
  }
  appendLines(std::move(lines), {});
}

void ListBox::appendLines(ListLines&& lines, std::vector<std::string>&& keys) {
  // An empty batch leaves newIndex_ at the entry added last.
  if (lines.empty()) return;
  quiet_ = true;
  entries_->append(std::move(lines), std::move(keys));
  quiet_ = false;
  newIndex_ = ListCount() - 1;
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  // Qt drops a removed row from the selection and reports that as a change, which would otherwise
  // raise Click.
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
  return static_cast<int>(entries_->texts.size());
}
std::string ListBox::List(int index) const {
  return entries_->has(index) ? entries_->text(index) : "";
}
void ListBox::setList(int index, const std::string& text) {
  if (!entries_->has(index)) return;
  entries_->texts.set(static_cast<std::size_t>(index), text);
  // The new text may be wider than the widest, or may replace it, so the noted width cannot stand.
  entries_->measureAgain();
  entries_->touched(index);
  viewOf(widget())->relayout();
}
std::int32_t ListBox::ItemData(int index) const {
  return entries_->has(index) ? entries_->marksOf(index).data : 0;
}
void ListBox::setItemData(int index, std::int32_t value) {
  if (!entries_->has(index)) return;
  entries_->marksAt(index).data = value;
  entries_->touched(index);
}
std::string ListBox::ItemKey(int index) const {
  return entries_->key(index);
}
void ListBox::setItemKey(int index, const std::string& key) {
  entries_->setKey(index, key);
}

int ListBox::ListIndex() const {
  auto* l = viewOf(widget());
  // With multiple selection the index is the row with the focus, selected or not. With single
  // selection it is the selected row, so a row that has only the focus does not count. Either way
  // -1 means none.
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
  // With multiple selection only the focus moves, so the selection stays and no Click follows;
  // with single selection the entry replaces the one selected before.
  s->setCurrentIndex(entries_->index(index),
                     multiSelect_ != 0 ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
}

bool ListBox::Selected(int index) const {
  if (!entries_->has(index)) return false;
  const Entries::Marks m = entries_->marksOf(index);
  return style_ == 1 ? m.checkable && m.checked
                     : viewOf(widget())->selectionModel()->isSelected(entries_->index(index));
}

void ListBox::setSelected(int index, bool on) {
  if (!entries_->has(index)) return;
  if (style_ == 1) {
    Entries::Marks& m = entries_->marksAt(index);
    // An entry added before the list had check boxes gets one here, because Selected counts a
    // check only on an entry that is checkable.
    m.checkable = true;
    m.checked = on;
    entries_->touched(index);
  } else if (multiSelect_ == 0 && on) {
    // Goes through setListIndex because a plain Select would add this entry to the one already
    // selected.
    setListIndex(index);
  } else {
    viewOf(widget())->selectionModel()->select(
        entries_->index(index), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
  }
}

int ListBox::SelCount() const {
  int n = 0;
  // Asks Selected for each entry, so with Style 1 it counts checked boxes, and its cost grows with
  // the length of the list.
  for (int i = 0; i < ListCount(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

int ListBox::TopIndex() const {
  const QModelIndex top = viewOf(widget())->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void ListBox::setTopIndex(int index) {
  if (entries_->has(index))
    viewOf(widget())->scrollTo(entries_->index(index), QAbstractItemView::PositionAtTop);
}

std::string ListBox::Text() const {
  const int i = ListIndex();
  return i >= 0 ? List(i) : "";
}

void ListBox::setText(const std::string& text) {
  const QString t = qs(text);
  for (int i = 0; i < ListCount(); ++i) {
    // The first entry that matches wins; when none does, the selection stays as it was.
    if (QString::compare(qs(entries_->text(i)), t, Qt::CaseInsensitive) == 0) {
      setListIndex(i);
      return;
    }
  }
}

std::vector<std::string> ListBox::items() const {
  std::vector<std::string> out;
  out.reserve(entries_->texts.size());
  for (std::size_t i = 0; i < entries_->texts.size(); ++i) out.push_back(entries_->texts.text(i));
  return out;
}

void ListBox::setItemColors(int index, std::int32_t fore, std::int32_t back) {
  if (!entries_->has(index)) return;
  Entries::Marks& m = entries_->marksAt(index);
  m.coloured = true;
  m.fore = fore;
  m.back = back;
  entries_->touched(index);
}

std::int32_t ListBox::ItemForeColor(int index) const {
  if (!entries_->has(index)) return 0;
  const Entries::Marks m = entries_->marksOf(index);
  return m.coloured ? m.fore : 0;
}

void ListBox::setScrollsSideways(bool on) {
  if (on == sideways_) return;
  sideways_ = on;
  viewOf(widget())->doItemsLayout();
}

void ListBox::setHorizontalExtent(int pixels) {
  // Compared after cutting at 0, so a negative value on a list without an extent causes no new
  // layout.
  if (std::max(0, pixels) == extent_) return;
  extent_ = std::max(0, pixels);
  viewOf(widget())->doItemsLayout();
}

int ListBox::HorizontalExtent() const {
  return scrollWidth();
}

// The width the entries are laid out across: as wide as the widest entry needs as the list draws
// it. The widest is found by measuring each line from the widths of its letters (never narrower
// than it is drawn), and what the list adds around a line's text is taken from how it draws that
// line.
int ListBox::scrollWidth() const {
  if (!ScrollsSideways()) return 0;
  auto* l = viewOf(widget());
  Entries::Widest& w = entries_->widest;
  const std::size_t count = entries_->texts.size();
  if (w.measured < count) {
    detail::LineWidths widths(l->font());
    for (std::size_t row = w.measured; row < count; ++row) {
      const std::string_view stem = entries_->texts.stem(row);
      const std::size_t blanks = entries_->texts.blanks(row);
      // mostFor bounds the width of a line of that many bytes, and a UTF-8 text has no more
      // letters than bytes. A line that cannot beat the widest is thus passed over without looking
      // at its letters.
      if (w.row >= 0 && widths.mostFor(stem.size() + blanks) <= w.width) continue;
      const double width = widths.width(stem, blanks);
      if (w.row < 0 || width > w.width) w = {width, static_cast<int>(row), w.measured};
    }
    w.measured = count;
  }
  if (w.row < 0) return extent_;
  // The measured width may exceed what Qt reports for the text, and the difference is added to the
  // entry's width. Measured 500.4, text 498 and entry 506 give 2.4, rounded up to 3, so 509. A
  // measured width below the text's takes nothing away.
  const double beyond = std::max(0.0, w.width - l->textWidth(w.row));
  return std::max(extent_, l->entryWidth(w.row) + static_cast<int>(std::ceil(beyond)));
}

// The height given, less what does not hold a whole entry.
double ListBox::Height() const {
  const double given = Control::Height();
  auto* l = viewOf(widget());
  if (!integralHeight_ || l == nullptr) return given;
  const int frame = 2 * l->frameWidth();
  const int row = entryHeight(l);
  // With 100 pixels given, a frame of 2 in all and rows of 17, (100 - 2) / 17 is 5 rows, so the
  // height is 5 * 17 + 2 = 87. The min matters when not even one row fits: then the height given
  // stands.
  const int rows = std::max(1, (toPixelsY(given) - frame) / row);
  return std::min(given, fromPixelsY(rows * row + frame));
}

void ListBox::applyGeometry() {
  if (widget() == nullptr) return;
  const int x = toPixelsX(Left()), y = toPixelsY(Top());
  // Sizes are the difference of two converted edges and not converted themselves, so controls that
  // touch in the form's units also touch in pixels after rounding.
  widget()->setGeometry(x, y, toPixelsX(Left() + Width()) - x, toPixelsY(Top() + Height()) - y);
}

bool ListBox::setProperty(std::string_view name, std::string_view value) {
  if (name == "IntegralHeight") {
    integralHeight_ = propertyBool(value);
    // Height depends on this setting, so the widget is resized at once.
    applyGeometry();
  } else if (name == "Sorted")
    setSorted(propertyBool(value));
  else if (name == "ScrollsSideways")
    setScrollsSideways(propertyBool(value));
  else if (name == "MultiSelect")
    setMultiSelect(propertyInt(value));
  else if (name == "Style")
    setStyle(propertyInt(value));
  else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
