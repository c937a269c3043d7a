#include "ui/sight.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include "ui/form_window.h"

namespace ui {
namespace {

// A label that shows nothing and paints no background of its own: what lies under it shows.
bool seeThrough(const QWidget* w) {
  const auto* label = qobject_cast<const QLabel*>(w);
  return label != nullptr && !label->autoFillBackground() && label->text().trimmed().isEmpty() &&
         label->pixmap().isNull();
}

// The sibling stacked above `w` (later among its parent's children) that covers it wholly. A
// pixel or two at the edges is left to the rounding of twips.
QWidget* coveringSibling(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (parent == nullptr || w->width() <= 0 || w->height() <= 0) return nullptr;
  const QRect mine = w->geometry().adjusted(2, 2, -2, -2);
  bool above = false;
  for (QObject* o : parent->children()) {  // bottom to top
    if (o == w) {
      above = true;
      continue;
    }
    auto* s = qobject_cast<QWidget*>(o);
    if (!above || s == nullptr || s->isWindow() || s->isHidden() ||
        s->testAttribute(Qt::WA_TransparentForMouseEvents) || seeThrough(s))
      continue;
    if (s->geometry().contains(mine)) return s;
  }
  return nullptr;
}

}  // namespace

QWidget* coveringWidget(const QWidget* w) {
  for (const QWidget* c = w; c != nullptr && !c->isWindow(); c = c->parentWidget())
    if (QWidget* s = coveringSibling(c)) return s;
  return nullptr;
}

bool inSight(const QWidget* w) {
  return w != nullptr && w->isVisibleTo(w->window()) && coveringWidget(w) == nullptr;
}

void moveFocusFromUnder(const QWidget* shown) {
  QWidget* top = shown->window();
  QWidget* focused = top->focusWidget();
  if (focused == nullptr || shown->isAncestorOf(focused) || coveringWidget(focused) == nullptr) return;
  auto* window = dynamic_cast<FormWindow*>(top);
  if (window == nullptr || !window->moveFocus(true)) focused->clearFocus();
}

void drawFocusFrame(QWidget& w) {
  if (!w.hasFocus()) return;
  QPainter p(&w);
  QStyleOptionFocusRect option;
  option.initFrom(&w);
  option.rect = w.rect().adjusted(1, 1, -1, -1);
  option.backgroundColor = w.palette().color(w.backgroundRole());
  w.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, &w);
}

void FocusLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  drawFocusFrame(*this);
}

}  // namespace ui
