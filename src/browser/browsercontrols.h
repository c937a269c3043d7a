// A window holding every control the item browser reads and fills, named and nested as in the
// main window (filters, reset buttons, item list, tree panel, detail pane, side grids, Timer2 and
// the pop-up menu). The browser's routines work on any window that carries these names; this one
// serves where the main window's full layout is not at hand (tests, benchmarks).
#pragma once

#include "ui/form.h"

namespace browser {

class frmBrowserControls : public ui::Form {
 public:
  frmBrowserControls();
};

}  // namespace browser
