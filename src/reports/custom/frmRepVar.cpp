/*
 * Shows a read-only list of the macros that a report statement may carry, with their number below
 * it. ShowReportVariables is the way in: it fills the window from reportVariableLines and only
 * then shows it modally, while Form_Load adds the decoration. The text is for reading only; no
 * macro is replaced by its value here.
 */
#include "reports/custom/frmRepVar.h"

#include "host/retry.h"
#include "reports/custom/frmRepEdit.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmRepVar", "Report Variables", 6135, 4665,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1;"
                         "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::PictureBox, "Picture1", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture4", "", 3570, 280, 2445, 420, "BorderStyle=0"},
    {K::PictureBox, "Picture5", "", -120, 960, 6375, 135, "BorderStyle=0"},
    {K::Label, "Label7", "Available Report Variables:", 120, 1200, 3000, 255, "FontBold=1;ForeColor=&H00800000&"},
    {K::TextBox, "Text1", "", 120, 1440, 5895, 2445,
     "MultiLine=1;ScrollBars=2;Locked=1;FontName=Courier New;FontSize=9"},
    {K::Label, "Label20", "0", 120, 4005, 1200, 255,
     "Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::CommandButton, "Command5", "", 5435, 3960, 580, 480,
     "Cancel=1;ToolTipText=Click to close the variables screen."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmRepVar)

const std::vector<std::string>& reportVariableLines() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The order here is the order on screen, and each entry must stay a single line, because
  // the count shown is the number of entries and not of line breaks.
  static const std::vector<std::string> lines{
      "_!DF_ = Current Date Format",
      "_!CD_ = Current Date",
      "_!CT_ = Current Time",
      "_!CU_ = User Account Name / Number",
      "_!UN_ = User's Full Name",
      "_!UT_ = User's Title",
      "_!UC_ = User's Class",
      "_!C$_ = Cost Format String",
      "_!F$_ = Quantity Format String",
      "{SELITEM} = Item Selection",
      "{SELDATESTART} = Start Date Selection",
      "{SELDATEEND} = End Date Selection",
      "{SELWAREHOUSE} = Warehouse selection",
      "{SELSTOCK} = Stock location selection",
      "{SELITEMTYPE} = Item type selection",
      "{SELSUBTYPE} = Sub-type selection",
      "{SELSTOCKMETHOD} = Stocking method selection",
      "{SELUSAGESTATE} = Usage state selection",
      "{SELMFG} = Manufacturer selection",
      "_&GTALM_ = Inventory Database",
      "_&GXACT_ = Transaction Database",
  };
  return lines;
}

frmRepVar::frmRepVar() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command5_Click", [this] { Command5_Click(); });
}

void frmRepVar::Form_Load() {
  copyMainPicture("picFade", picture("Picture5"));
  // Guarded, so a title picture that cannot be placed does not keep the window from opening.
  host::ignoreErrors([&] { placeTitlePicture(*this, picture("Picture4"), 200); });
}

void frmRepVar::Command5_Click() {
  Unload();
}

void ShowReportVariables() {
  frmRepVar& window = ui::form<frmRepVar>();
  // The logo comes from the editor's own form, which is the window that opens this list.
  copyPicture(&ui::form<frmRepEdit>(), "Picture1", window.picture("Picture1"));
  window.text("Text1").setText("");
  // Join puts a line break between the entries and none after the last, so 21 entries give 20
  // breaks and no empty line at the end.
  window.text("Text1").setText(vb::Join(reportVariableLines(), "\r\n"));
  window.label("Label20").setCaption(std::to_string(reportVariableLines().size()));
  window.Show(ui::vbModal);
}

}  // namespace reports
