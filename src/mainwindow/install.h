// Wires the main window into the program: the start-up's calls into the main window and the item
// browser, the browser's services, and the windows and routines of other areas that the
// launchers open. The program calls it once, before the host's first call.
#pragma once

namespace mainwindow {

void installMainWindow();

}  // namespace mainwindow
