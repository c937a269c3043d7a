/*
 * Finds the window that a new box or dialog belongs over and ties the two together before showing
 * it. raisingWindow combines Qt's own state with the stack of modal waits and the last activated
 * window, both fed by the detail functions and held as QPointers, so a destroyed window reads as
 * null. execInFront takes the dialog's parent or that window, calls keepOver and then runs the
 * dialog.
 */
#include "ui/stacking.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "ui/script.h"

namespace ui {
namespace {

// The windows waiting modally, innermost last.
std::vector<QPointer<QWidget>>& modalWaits() {
  static std::vector<QPointer<QWidget>> waits;
  return waits;
}

QPointer<QWidget>& lastActivated() {
  static QPointer<QWidget> window;
  return window;
}

bool shown(const QWidget* w) {
  return w != nullptr && !w->isHidden();
}

}  // namespace

namespace detail {

void modalWaitBegins(QWidget* window) {
  modalWaits().emplace_back(window);
}

void modalWaitEnds(QWidget* window) {
  auto& waits = modalWaits();
  const auto it = std::find(waits.rbegin(), waits.rend(), window);
  // The search starts at the innermost end, so a window waiting twice loses its latest entry;
  // next(it).base() is the forward iterator to the element that it refers to.
  if (it != waits.rend()) waits.erase(std::next(it).base());
  std::erase_if(waits, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

void windowActivated(QWidget* window) {
  lastActivated() = window;
}

}  // namespace detail

QWidget* raisingWindow() {
  if (QWidget* modal = QApplication::activeModalWidget(); shown(modal)) return modal;
  const auto& waits = modalWaits();
  for (auto it = waits.rbegin(); it != waits.rend(); ++it)
    if (shown(*it)) return *it;
  if (QWidget* active = QApplication::activeWindow(); shown(active)) return active;
  if (QWidget* last = lastActivated(); shown(last)) return last->window();
  return nullptr;
}

bool keptOnTop(const QWidget* window) {
  if (window == nullptr) return false;
  if (window->windowFlags() & Qt::WindowStaysOnTopHint) return true;
  for (const QWindow* w = window->windowHandle(); w != nullptr; w = w->transientParent())
    if (w->flags() & Qt::WindowStaysOnTopHint) return true;
  return false;
}

void keepOver(QWidget& window, QWidget* over) {
  if (over != nullptr) over = over->window();
  if (over == nullptr || over == &window) return;
  Qt::WindowFlags flags = window.windowFlags();
  // A plain window is not kept over another by the window manager; a dialog is.
  if (window.windowType() == Qt::Window) flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
  if (keptOnTop(over)) flags |= Qt::WindowStaysOnTopHint;
  // setWindowFlags hides a widget and may rebuild its native window, so it comes before winId,
  // which creates the native windows that windowHandle needs.
  if (flags != window.windowFlags()) window.setWindowFlags(flags);
  window.winId();
  over->winId();
  if (QWindow* w = window.windowHandle()) w->setTransientParent(over->windowHandle());
}

int execInFront(QDialog& dialog) {
  keepOver(dialog, dialog.parentWidget() != nullptr ? dialog.parentWidget() : raisingWindow());
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  // Queued with a zero delay so that drive runs inside the event loop that exec starts; with the
  // dialog as context, the call is dropped if the dialog is destroyed first.
  if (script::driven()) QTimer::singleShot(0, &dialog, [&dialog] { script::drive(dialog); });
  return dialog.exec();
}

}  // namespace ui
