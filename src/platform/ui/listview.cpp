#include "ui/listview.h"

#include <QEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace ui::detail {

// A letter other than ASCII takes two bytes at least: half the font's widest letter per byte.
LineWidths::LineWidths(const QFont& font) : metrics_(font), widestLetter_(metrics_.maxWidth() / 2) {
  letters_.fill(-1);
  for (char16_t c = 0x20; c < 0x7F; ++c)
    widestLetter_ = std::max(widestLetter_, metrics_.horizontalAdvance(QChar(c)));
}

double LineWidths::width(std::string_view utf8, std::size_t blanks) {
  const auto letter = [this](char32_t c) {
    double& w = letters_[c];
    if (w < 0) w = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    return w;
  };
  double w = static_cast<double>(blanks) * letter(U' ');
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    char32_t code = kTable;
    std::size_t length = 1;
    if (c < 0x80) {
      code = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      code = static_cast<char32_t>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      length = 2;
    }
    // Control characters (a tab goes to its stop) and letters of other scripts: the line as laid out.
    if (code < 0x20 || code >= kTable)
      return metrics_.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) +
             static_cast<double>(blanks) * letter(U' ');
    w += letter(code);
    i += length;
  }
  return w;
}

namespace {

// Entries one line of the font high, as wide as the view lays its entries out at least, or, where
// it lays them out across its own width (0), no wider than that: a long entry is cut at the edge.
class LineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int width = 0;
  QSize natural(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = natural(option, index);
    s.setWidth(width > 0 ? std::max(s.width(), width) : 1);
    s.setHeight(option.widget->fontMetrics().height() + 2);
    return s;
  }
};

LineDelegate* delegateOf(const QListView* view) {
  return static_cast<LineDelegate*>(view->itemDelegate());
}

}  // namespace

ListView::ListView(QWidget* parent) : QListView(parent) {
  setItemDelegate(new LineDelegate(this));
  // A viewport that fills its own background is scrolled by moving what it shows; Qt then paints
  // what was due to be painted before the scroll where the scroll moved it, past the viewport's
  // edge (a band of the list's colour over the controls below it, until the window closes). The
  // list fills the background behind its viewport instead, and a scroll paints the viewport whole.
  viewport()->setAutoFillBackground(false);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

int ListView::entryWidth(int row) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return delegateOf(this)->natural(option, model()->index(row, 0)).width();
}

double ListView::textWidth(int row) const {
  return QFontMetricsF(font()).horizontalAdvance(model()->index(row, 0).data(Qt::DisplayRole).toString());
}

void ListView::doItemsLayout() {
  if (scrollWidth) delegateOf(this)->width = scrollWidth();
  QListView::doItemsLayout();
}

void ListView::changeEvent(QEvent* event) {
  if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && measuresChanged)
    measuresChanged();
  QListView::changeEvent(event);
}

}  // namespace ui::detail
