#include "ui/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

#include "ui/form.h"
#include "ui/sight.h"

namespace ui {

FormWindow::FormWindow(Form& form) : form_(&form), client_(new QWidget(this)) {
  setObjectName(QString::fromStdString(form.Name()));
  client_->setObjectName("client");
  client_->setAutoFillBackground(true);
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
  client_->setGeometry(0, mh, width(), height() - mh);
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
