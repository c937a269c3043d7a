/*
 * Builds the stock levels dialog from constant tables and attaches its three event handlers; the
 * grid rows, the count and the maximum are put in from outside. Loading only decorates the form,
 * with the fade strip in Picture11 and the header picture in Picture2. Apart from closing, the one
 * action hands the grid to the shared workbook export.
 */
#include "details/frmLevels.h"

#include "catalog/lookupstate.h"
#include "details/gridexport.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/grid.h"

namespace details {

namespace {

using K = ui::Kind;

// ControlBox=0 takes the close box off the title bar, so Command2 is the way out; its Cancel=1
// setting lets Esc press it too.
const ui::FormSpec kForm{"frmLevels", "Stock Levels", 10680, 8115,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 10680, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture2", "", 8280, 120, 2200, 720, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture11", "", 0, 960, 10680, 120, "BorderStyle=0"},
    {K::Label, "Label17", "Part Number:", 120, 1140, 10455, 420,
     "Alignment=2;FontBold=1;FontName=Arial;FontSize=11.25;BackColor=&H00FFFFFF&;ToolTipText=Item (Part Number)"},
    {K::Grid, "Flx1", "", 120, 1695, 10425, 5355, "FixedRows=1;FixedCols=0;Cols=5;Rows=1"},
    {K::Label, "Label1", "Exporting Report to Excel... Please wait.", 1200, 3600, 8280, 600,
     "Visible=0;Alignment=2;FontName=Arial;FontSize=21.75"},
    {K::Label, "Label4", "0%", 1200, 4260, 8280, 600,
     "Visible=0;Alignment=2;FontName=Arial;FontSize=21.75;ForeColor=&H000000FF&"},
    {K::Label, "lblCount", "0", 120, 7100, 1000, 315,
     "Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&;ToolTipText=Displays the number of stock areas."},
    {K::Label, "Label9", "Total Allowable Quantity:", 5400, 7130, 2400, 255, "Alignment=1"},
    {K::Label, "lblMaxQty", "000", 7920, 7100, 1500, 315,
     "Alignment=2;FontBold=1;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::CommandButton, "Command1", "", 9300, 7500, 580, 480,
     "ToolTipText=Click to export information to an excel spreadsheet."},
    {K::CommandButton, "Command2", "", 9960, 7500, 580, 480, "Cancel=1;ToolTipText=Click to close stocking level window."},
};
// clang-format on
TALLIMAR_FORM(frmLevels)

}  // namespace

frmLevels::frmLevels() : Form(kForm, kControls) {
  // Handlers are attached by control name and event name in one string, so renaming a control in
  // kControls means changing its string here as well.
  on("Form_Load", [this] { Form_Load(); });
  // Label1 and Label4 start hidden and carry the waiting text and the percentage, which is why the
  // export gets them along with the grid.
  on("Command1_Click",
     [this] { ExportGridToWorkbook(grid("Flx1"), label("Label1"), label("Label4"), "VM241"); });
  on("Command2_Click", [this] { Unload(); });
}

void frmLevels::Form_Load() {
  // Each picture has its own error guard, so a failure with the strip still lets the header
  // picture be placed.
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture2")); });
}

}  // namespace details
