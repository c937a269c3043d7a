/*
 * Lets the user change the reorder point, reorder quantity and maximum of the row currently
 * selected in the frmPoints grid. The opener fills the boxes and the two name labels before
 * showing the dialog; on saving, the entries are checked and written back to that grid. The row is
 * not passed in but read from the grid, so its selection must not move while the dialog is open.
 * Cancelling just unloads, which leaves the grid as it was.
 */
#include "stock/frmPointsEdit.h"

#include <string>
#include <utility>

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "stock/frmPoints.h"
#include "stock/stocklevelrules.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "vb/format.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmPointsEdit", "Stock Level Edit", 4815, 3885,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Label, "Label12", "Edit Stock Level", 0, 0, 4815, 420,
     "Alignment=2;FontBold=1;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::PictureBox, "Picture1", "", 120, 540, 4575, 2580, "BorderStyle=1"},
    {K::Label, "Label1", "Warehouse:", 120, 120, 1500, 255, "Container=Picture1;FontBold=1"},
    {K::Label, "Label3", "", 1680, 120, 2700, 255, "Container=Picture1;FontBold=1"},
    {K::Label, "Label2", "Stock Location", 120, 420, 1500, 255, "Container=Picture1;FontBold=1"},
    {K::Label, "Label7", "", 1680, 420, 2700, 255, "Container=Picture1;FontBold=1"},
    {K::TextBox, "Text1", "", 3240, 780, 1200, 315, "Container=Picture1;Visible=0;MaxLength=9;ToolTipText=Current OHQ"},
    {K::Label, "Label4", "Reorder Point:", 120, 1200, 2400, 255, "Container=Picture1"},
    {K::TextBox, "Text2", "", 2640, 1140, 1200, 315,
     "Container=Picture1;NumberBox=1;MaxLength=9;ToolTipText=Enter Reorder Point Quantity"},
    {K::Label, "Label5", "Reorder Quantity:", 120, 1620, 2400, 255, "Container=Picture1"},
    {K::TextBox, "Text3", "", 2640, 1560, 1200, 315,
     "Container=Picture1;NumberBox=1;MaxLength=9;ToolTipText=Enter Reorder Quantity"},
    {K::Label, "Label6", "Maximum Quantity:", 120, 2040, 2400, 255, "Container=Picture1"},
    {K::TextBox, "Text4", "", 2640, 1980, 1200, 315,
     "Container=Picture1;NumberBox=1;MaxLength=9;ToolTipText=Enter Maximum Quantity"},
    {K::CommandButton, "Command3", "", 3435, 3270, 580, 480, "ToolTipText=Click to save changes."},
    {K::CommandButton, "Command2", "", 4095, 3270, 580, 480, "Cancel=1;ToolTipText=Click to cancel changes."},
};
// clang-format on
TALLIMAR_FORM(frmPointsEdit)

}  // namespace

frmPointsEdit::frmPointsEdit() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  // The labels have a fixed width, so a double-click opens the whole warehouse or location name in
  // the zoom window.
  on("Label3_DblClick", [this] { zoom("Label3"); });
  on("Label7_DblClick", [this] { zoom("Label7"); });
  for (const char* box : {"Text2", "Text3", "Text4"}) {
    on(std::string(box) + "_KeyPress", [this, box](ui::EventArgs& e) { quantityKey(box, e); });
    on(std::string(box) + "_GotFocus", [this, box] { selectTrimmedText(text(box)); });
  }
}

void frmPointsEdit::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture1"));
}

// Checks before it writes: the first box that fails ends the save with the grid untouched and the
// dialog still open, so a row never receives only some of its new levels.
void frmPointsEdit::Command3_Click() {
  ui::FlexGrid& g = ui::form<frmPoints>().grid("Flx1");
  const int row = g.Row();
  // A level that the opener put in unchanged (a removed row's "DEL") stays acceptable.
  for (const char* box : {"Text2", "Text3", "Text4"})
    if (!levelTyped(*this, box)) return;
  // The hidden Text1 holds the on-hand quantity from the grid, so the rules can weigh the levels
  // against it although it cannot be edited here.
  if (!stockLevelsAccepted(*this, levelValuesOf(*this, "Text1"), true)) return;
  // Columns 4 to 6 are the levels; on-hand in column 3 is deliberately not written. The pattern
  // matches the one used when a row is added, so an entry of 12 is stored as "12.0".
  g.setFigureMatrix(row, 4, vb::Format(text("Text2").Text(), "0.0##"));
  g.setFigureMatrix(row, 5, vb::Format(text("Text3").Text(), "0.0##"));
  g.setFigureMatrix(row, 6, vb::Format(text("Text4").Text(), "0.0##"));
  Unload();
}

void frmPointsEdit::Command2_Click() {
  Unload();
}

// Does nothing when there is no zoom window, and an error while showing it is ignored, as viewing
// a name is only a convenience.
void frmPointsEdit::zoom(const char* name) {
  ui::Form* zoomWindow = catalog::lookupWindow("frmDataZoom");
  if (zoomWindow == nullptr) return;
  host::ignoreErrors([&] {
    zoomWindow->text("Text1").setText(label(name).Caption());
    zoomWindow->Show(ui::vbModal);
  });
}

void frmPointsEdit::quantityKey(const char* box, ui::EventArgs& e) {
  // Remembered before the filter gets the event, since the filter may alter the key code. Enter
  // then moves from Text2 to Text3 to Text4 and saves from there.
  const bool enter = e.KeyAscii == ui::vbKeyReturn;
  quantityKeyFilter(text(box), e);
  if (!enter) return;
  const std::string name = box;
  if (name == "Text4") {
    Command3_Click();
    return;
  }
  host::ignoreErrors([&] { text(name == "Text2" ? "Text3" : "Text4").SetFocus(); });
}

}  // namespace stock
