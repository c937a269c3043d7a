// The main window's layout for its current outer size: the filter strip, the listing and detail
// panes stretched with the window, the two button bars anchored to its bottom and right, the
// filters spread over quarters of the strip, the detail fields, counters and grids in proportion
// to the pane, and the equipment panel shown when the pane has room for it (which starts the side
// grids' timer). Run on every resize and after every font-size change.
#pragma once

namespace ui {
class Form;
}

namespace mainwindow {

void ArrangeMainWindow(ui::Form& w);
void ArrangeMainWindow();

}  // namespace mainwindow
