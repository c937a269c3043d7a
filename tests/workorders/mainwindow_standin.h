// A stand-in main window for the work-order windows and links: the selected item (Text1, its
// description Text3 and the list entry List2), the manufacturer/vendor grid Flx1, the equipment
// grid flxAE and the header pictures, known to the program as "frmMain" while it lives.
#pragma once

#include "catalog/lookupstate.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"

namespace workordertest {

inline const ui::FormSpec kMainStandIn{"frmMainStandIn", "Main", 9000, 6000};
inline const ui::ControlSpec kMainStandInControls[] = {
    {ui::Kind::TextBox, "Text1", "", 0, 0, 2000, 300},
    {ui::Kind::TextBox, "Text3", "", 0, 400, 2000, 300},
    {ui::Kind::ListBox, "List2", "", 0, 800, 3000, 1200},
    {ui::Kind::Grid, "Flx1", "", 0, 2100, 4000, 1200, "Rows=1;Cols=3;FixedRows=1;FixedCols=0"},
    {ui::Kind::Grid, "flxAE", "", 0, 3400, 4000, 1200, "Rows=1;Cols=3;FixedRows=1;FixedCols=0"},
    {ui::Kind::PictureBox, "Picture3", "", 5000, 0, 600, 600},
    {ui::Kind::PictureBox, "picFade", "", 5000, 700, 600, 100},
};

class MainStandIn : public ui::Form {
 public:
  MainStandIn() : Form(kMainStandIn, kMainStandInControls) {}
  // Selects `item` with its description, as the item list does.
  void select(const std::string& item, const std::string& description) {
    text("Text1").setText(item);
    text("Text3").setText(description);
    list("List2").Clear();
    list("List2").AddItem(item + ": " + description);
    list("List2").setListIndex(0);
  }
  // Appends a row to a grid with `value` in column 1.
  void addRow(const char* grid, const std::string& value) {
    ui::FlexGrid& g = this->grid(grid);
    g.setRows(g.Rows() + 1);
    g.setTextMatrix(g.Rows() - 1, 1, value);
    g.setRow(g.Rows() - 1);
  }
};

// The stand-in registered as "frmMain" for its lifetime.
struct RegisteredMain {
  MainStandIn window;
  catalog::WindowStandIn registration{"frmMain", window};
};

}  // namespace workordertest
