// The main window: the filter strip, the item listing pane with the item tree, the detail pane of
// the selected item with its side grids, and the two button bars. Its layout table holds the
// designed geometry (the arrangement at the start-up size); ArrangeMainWindow places the controls
// for any other size. The load, first activation, font-size menu and about box are the window's
// own; the browser's handlers and the launchers are connected when the window is built. Closing
// or unloading it ends the process through host::EndProgram (tests set
// host::startup().Hooks.EndProgram first).
#pragma once

#include "ui/form.h"

class frmMain : public ui::Form {
 public:
  frmMain();
  void Form_Load();
  void Form_Activate();
  void menFontInc_Click();
  void menFontDec_Click();
  void menFontReset_Click();
  void Picture5_Click();
  // Public members other windows call.
  void Command15_Click();  // the warehouses, also from the stock-locations window
  void Command55_Click();  // expand all nodes of the item tree
  void TV1_NodeClick();    // acts on the tree's selected node
  bool firstActivationDone() const { return activated_; }

 private:
  void changeFontSize(int size);
  bool activated_ = false;
};
