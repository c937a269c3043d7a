#include "ui/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "ui/form.h"
#include "ui/sight.h"

namespace ui {
namespace {

// The scroll area around the client: it takes no focus and leaves the keys that no control took
// to the window, as they were before it (the arrows and page keys scroll nothing).
class ClientScroller : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

}  // namespace

FormWindow::FormWindow(Form& form) : form_(&form), scroller_(new ClientScroller(this)), client_(new QWidget) {
  setObjectName(QString::fromStdString(form.Name()));
  scroller_->setObjectName("scroller");
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidgetResizable(false);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  client_->setObjectName("client");
  client_->setAutoFillBackground(true);
  scroller_->setWidget(client_);
  // Whatever road the focus takes (Tab, code, a mnemonic, a click), its control comes into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && client_->isAncestorOf(now)) scrollIntoView(now);
  });
}

void FormWindow::setLayoutFloor(QSize floor) {
  if (floor == floor_) return;
  floor_ = floor;
  placeChildren();
}

int FormWindow::scrollBarExtent() const {
  return scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
}

void FormWindow::scrollIntoView(QWidget* w) {
  if (w == nullptr || !client_->isAncestorOf(w)) return;
  const QRect r(w->mapTo(client_, QPoint(0, 0)), w->size());
  const QSize view = scroller_->viewport()->size();
  // The whole control where the view holds it, else its start.
  const auto bring = [](QScrollBar* bar, int start, int length, int room) {
    const int shown = bar->value();
    if (start >= shown && start + length <= shown + room) return;
    bar->setValue(start > shown && length <= room ? start + length - room : start);
  };
  bring(scroller_->horizontalScrollBar(), r.x(), r.width(), view.width());
  bring(scroller_->verticalScrollBar(), r.y(), r.height(), view.height());
}

bool FormWindow::clientReachable() const {
  const QSize view = scroller_->viewport()->size(), whole = client_->size();
  const auto reaches = [](const QScrollBar* bar, Qt::ScrollBarPolicy policy, int hidden) {
    return hidden <= 0 || (policy == Qt::ScrollBarAlwaysOn && bar->maximum() >= hidden);
  };
  return reaches(scroller_->horizontalScrollBar(), scroller_->horizontalScrollBarPolicy(),
                 whole.width() - view.width()) &&
         reaches(scroller_->verticalScrollBar(), scroller_->verticalScrollBarPolicy(),
                 whole.height() - view.height());
}

int FormWindow::menuHeight() const {
  if (menuBar_ == nullptr) return 0;
  auto* bar = static_cast<QMenuBar*>(menuBar_);
  for (QAction* a : bar->actions())
    if (a->isVisible()) return bar->sizeHint().height();
  return 0;
}

void FormWindow::placeChildren() {
  const int mh = menuHeight();
  if (menuBar_ != nullptr) {
    menuBar_->setVisible(mh > 0);
    menuBar_->setGeometry(0, 0, width(), mh);
  }
  const QRect room(0, mh, width(), std::max(0, height() - mh));
  scroller_->setGeometry(room);
  // Scroll bars where the layout's least size does not fit; one bar takes room from the other
  // direction, which may then need its own.
  const int bar = scrollBarExtent();
  bool across = floor_.width() > room.width(), down = floor_.height() > room.height();
  down = down || (across && floor_.height() > room.height() - bar);
  across = across || (down && floor_.width() > room.width() - bar);
  scroller_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroller_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const QSize view(std::max(0, room.width() - (down ? bar : 0)),
                   std::max(0, room.height() - (across ? bar : 0)));
  client_->resize(view.expandedTo(floor_));
}

void FormWindow::closeEvent(QCloseEvent* event) {
  bool accept = true;
  if (form_ != nullptr) form_->closeRequested(accept);
  // The form unloads itself when it accepts; the widget is deleted by the form, not by Qt.
  event->ignore();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
  if (form_ != nullptr) form_->windowResized();
}

// Enter and Esc that no control took go to the window's default and cancel buttons.
void FormWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter, escape = key == Qt::Key_Escape;
  if (form_ != nullptr && (enter || escape) && form_->defaultKey(escape)) return;
  QWidget::keyPressEvent(event);
}

namespace {

// The control that takes the focus for `w` (its deepest focus proxy, or itself).
QWidget* focusTaker(QWidget* w) {
  while (w->focusProxy() != nullptr) w = w->focusProxy();
  return w;
}

}  // namespace

// As the toolkit walks its focus chain (the window's tab order), passing over what is not in sight.
bool FormWindow::moveFocus(bool next) {
  QWidget* from = focusWidget();
  if (from == nullptr) from = this;
  QWidget* found = nullptr;
  for (QWidget* w = from->nextInFocusChain(); w != nullptr && w != from; w = w->nextInFocusChain()) {
    if (w == this || w->window() != this) continue;
    QWidget* taker = focusTaker(w);
    const bool composite = taker != w && (next ? taker->isAncestorOf(w) : w->isAncestorOf(taker));
    if (composite || taker == from || !(taker->focusPolicy() & Qt::TabFocus) || !taker->isEnabled() ||
        !w->isEnabled() || !inSight(w))
      continue;
    found = w;
    if (next) break;
  }
  if (found == nullptr) return false;
  found->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool FormWindow::focusNextPrevChild(bool next) {
  return moveFocus(next);
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (form_ != nullptr) form_->windowMoved();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (form_ != nullptr && event->type() == QEvent::ActivationChange) form_->windowActivated(isActiveWindow());
  if (form_ != nullptr && event->type() == QEvent::WindowStateChange) form_->windowResized();
}

}  // namespace ui
