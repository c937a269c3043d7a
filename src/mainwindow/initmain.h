// The main window's start-up fill: the six filter lists filled and the saved filters restored,
// the caption, the button rules of the current start, the window options, the item list, the
// saved size, the window shown and brought to the front, and the pending alert item or the first
// entry selected. The last step of the start-up; each later start request runs it again.
#pragma once

namespace ui {
class Form;
}

namespace mainwindow {

void InitMainWindow(ui::Form& w);
void InitMainWindow();

// Raises the window above all others (true) or takes that away (false), neither moving nor
// sizing it; raising and lowering at once brings a window to the front.
void SetTopMost(ui::Form& window, bool onTop);

}  // namespace mainwindow
