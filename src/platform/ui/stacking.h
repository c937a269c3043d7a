// Where the program's windows, boxes and dialogs open: over the window that raised them. The
// window manager keeps each over that window (a transient of it, and top-most when that window
// is), so that no box opens behind a dialog that stays on top, the focus goes back to that window
// when the box closes (not to a window of another program), and the window is never minimized
// apart from it; each opens in front, with the focus.
#pragma once

class QDialog;
class QWidget;

namespace ui {

// The window a box, dialog or window opened now belongs over: the innermost window shown modally,
// else the program's active window, else the window of the program activated last that is still
// shown; nullptr when no window of the program is shown.
QWidget* raisingWindow();

// Whether the window manager keeps `window` on top: it, or a window it is kept over, is top-most.
bool keptOnTop(const QWidget* window);

// Before `window` (a top-level widget not shown yet) is shown: the window manager is to keep it
// over `over` (nothing when `over` is nullptr), top-most when `over` is kept on top.
void keepOver(QWidget& window, QWidget* over);

// Shows a modal dialog in front, with the focus, and waits until it closes; its result. Over the
// raising window unless the dialog has a parent already.
int execInFront(QDialog& dialog);

namespace detail {
// Used by Form: a window's modal wait begins and ends; a window was activated.
void modalWaitBegins(QWidget* window);
void modalWaitEnds(QWidget* window);
void windowActivated(QWidget* window);
}  // namespace detail

}  // namespace ui
