// A stand-in main window for the windows that bring an item into view there: the six filter
// lists with their ALL entries, the item list List2, the tree panel Picture39 with TV1 and the
// view buttons, the sort type, the model-filter panel and the header pictures. Known to the
// program as "frmMain" and as the browser's window while it lives.
#pragma once

#include <string>
#include <vector>

#include "browser/browserstate.h"
#include "catalog/lookupstate.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

namespace testsupport {

inline const ui::FormSpec kMainStandIn{"frmMainStandIn", "Main", 12000, 9000};
inline const ui::ControlSpec kMainStandInControls[] = {
    {ui::Kind::ComboBox, "Combo1", "", 0, 0, 2000, 300, "Style=2"},
    {ui::Kind::ComboBox, "Combo2", "", 0, 300, 2000, 300, "Style=2"},
    {ui::Kind::ComboBox, "Combo3", "", 0, 600, 2000, 300, "Style=2"},
    {ui::Kind::ComboBox, "Combo4", "", 0, 900, 2000, 300, "Style=2"},
    {ui::Kind::ComboBox, "Combo5", "", 0, 1200, 2000, 300, "Style=2"},
    {ui::Kind::ComboBox, "Combo6", "", 0, 1500, 2000, 300, "Style=2"},
    {ui::Kind::ComboBox, "cboSortType", "", 0, 1800, 2000, 300, "Style=2"},
    {ui::Kind::ListBox, "List2", "", 2100, 0, 4000, 3000},
    {ui::Kind::PictureBox, "Picture39", "", 6200, 0, 4000, 3000, "Visible=0"},
    {ui::Kind::TreeView, "TV1", "", 0, 0, 4000, 3000, "Container=Picture39"},
    {ui::Kind::CommandButton, "Command53", "", 0, 3100, 500, 300},
    {ui::Kind::CommandButton, "Command54", "", 600, 3100, 500, 300},
    {ui::Kind::PictureBox, "Picture9", "", 0, 3500, 2000, 300, "Visible=0"},
    {ui::Kind::Label, "Label37", "", 0, 0, 2000, 300, "Container=Picture9"},
    {ui::Kind::PictureBox, "Picture3", "", 10000, 3100, 600, 600},
    {ui::Kind::PictureBox, "picFade", "", 10000, 3800, 600, 100},
};

class MainStandIn : public ui::Form {
 public:
  MainStandIn() : Form(kMainStandIn, kMainStandInControls) {
    int i = 0;
    for (const browser::FilterList& f : browser::FilterLists) {
      ui::ComboBox& c = combo(f.name);
      c.AddItem(f.all);
      for (const std::string& v : values[i++]) c.AddItem(v);
      c.setText(f.all);
    }
    combo("cboSortType").AddItem("BY ITEM TYPE");
    combo("cboSortType").setText("BY ITEM TYPE");
  }
  // The list's entries.
  void entries(const std::vector<std::string>& items) {
    for (const std::string& e : items) list("List2").AddItem(e);
  }
  // Every filter away from its ALL entry and the tree panel shown.
  void narrow() {
    for (const browser::FilterList& f : browser::FilterLists) combo(f.name).setListIndex(1);
    picture("Picture39").setVisible(true);
    button("Command53").setEnabled(false);
  }
  bool filtersReset() {
    for (const browser::FilterList& f : browser::FilterLists)
      if (combo(f.name).Text() != f.all) return false;
    return true;
  }
  // A second entry in each filter list, so that narrow() can choose it.
  std::vector<std::vector<std::string>> values{{"WH1"},  {"BIN 1"},      {"PUMPS"},
                                               {"ACME"}, {"EQ1: PRESS"}, {"M1"}};
};

// The stand-in registered as "frmMain" and as the browser's window for its lifetime.
struct RegisteredMain {
  RegisteredMain() { browser::state().Window = &window; }
  ~RegisteredMain() { browser::state().Window = nullptr; }
  MainStandIn window;
  catalog::WindowStandIn registration{"frmMain", window};
};

}  // namespace testsupport
