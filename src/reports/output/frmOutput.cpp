/*
 * Lays out the report output window, fits its controls to the window size and handles work on
 * single cells and columns of the grid. A report run dresses the window through dressOutput, which
 * sets the caption that reportTitle later takes apart and applies the colours and font size from
 * the host settings. Sorting takes two events: the mouse press makes the title the current cell,
 * and the double-click sorts by that cell's column. lastFilledRow sets where the records end, for
 * the sort here as well as for the exports.
 */
#include "reports/output/frmOutput.h"

#include <optional>

#include "host/retry.h"
#include "host/settings.h"
#include "reports/reportstate.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmOutput", "Report (Output)", 13050, 8235,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", -120, -60, 13260, 1035, "BackStyle=1;BackColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture1", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture2", "", 10350, 280, 2445, 420, "BorderStyle=0"},
    // The export labels lie under the grid, which hides them until the export hides it.
    {K::Label, "Label1", "Exporting Report to Excel... Please wait.", -60, 2460, 13050, 615,
     "Alignment=2;FontName=Arial;FontSize=21.75;BackStyle=0"},
    {K::Label, "Label2", "0%", -60, 2940, 13050, 615,
     "Alignment=2;FontName=Arial;FontSize=21.75;ForeColor=&H000000FF&;BackStyle=0"},
    {K::Data, "Data1", "", 2880, 7575, 2400, 360, "Visible=0"},
    {K::Grid, "MFG1", "", 0, 990, 13050, 6485, "DataSource=Data1;FixedRows=1;FixedCols=1;Rows=2;Cols=2"},
    {K::CommandButton, "Command1", "", 120, 7575, 580, 480,
     "ToolTipText=Click to export report to an excel spreadsheet."},
    {K::CommandButton, "Command2", "", 795, 7575, 580, 480,
     "ToolTipText=Click to copy selected cell information to your clipboard."},
    {K::CommandButton, "Command3", "", 1440, 7575, 580, 480, "ToolTipText=Click to export report to a CSV file."},
    {K::CommandButton, "Command10", "", 2115, 7575, 580, 480, "ToolTipText=Click to PRINT report."},
    {K::CommandButton, "Command5", "", 12390, 7575, 580, 480,
     "Cancel=1;ToolTipText=Click to close the report output screen."},
    {K::PictureBox, "Picture4", "", 2760, 7665, 345, 345, "Visible=0;BorderStyle=0"},
    {K::Label, "Label3", "Processing... please wait.", 3180, 7710, 5000, 255,
     "Visible=0;FontBold=1;FontItalic=1;BackStyle=0"},
};
// clang-format on

// A setting text as a whole number (decimal or &H..&); nothing for a text that is not a number.
std::optional<std::int32_t> settingNumber(const std::string& text) {
  const auto n = vb::parseNumber(text);
  if (!n) return std::nullopt;
  // Halves go to the even neighbour: 8.5 becomes 8 and 9.5 becomes 10.
  return static_cast<std::int32_t>(vb::roundHalfEven(*n));
}

}  // namespace

TALLIMAR_FORM(frmOutput)

frmOutput::frmOutput() : Form(kForm, kControls) {
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command10_Click", [this] { Command10_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("MFG1_Click", [this] { MFG1_Click(); });
  on("MFG1_MouseDown", [this](ui::EventArgs& e) { MFG1_MouseDown(e); });
  on("MFG1_DblClick", [this] { MFG1_DblClick(); });
}

// The order of the blocks matters: the buttons are placed from the window height, then the grid's
// height and the wait notice are taken from the buttons' new positions. At a height of 8235 the
// buttons go to 7185, and a grid starting at 990 becomes 7185 - 990 - 100 = 6095 high. Each block
// has its own guard, so a size that one control refuses does not stop the others.
void frmOutput::Form_Resize() {
  const double w = Width(), h = Height();
  host::ignoreErrors([&] { shape("Shape1").setWidth(w + 200); });
  host::ignoreErrors([&] { grid("MFG1").setWidth(w - 90); });
  host::ignoreErrors([&] {
    label("Label1").setWidth(w);
    label("Label2").setWidth(w);
    // Label2 has to be moved first, because Label1 is placed 480 above it.
    label("Label2").setTop(h / 2);
    label("Label1").setTop(label("Label2").Top() - 480);
  });
  host::ignoreErrors([&] {
    ui::PictureBox& title = picture("Picture2");
    // At 120 dpi (12 twips to a pixel) the title is placed by its own width; at other scales its
    // left edge is a fixed 2700 from the right and its top stays as it was.
    if (ui::TwipsPerPixelX() == 12)
      title.Move(w - title.Width() - 200, 360, title.Width(), title.Height());
    else
      title.setLeft(w - 2700);
  });
  host::ignoreErrors([&] {
    for (const char* b : {"Command1", "Command2", "Command5", "Command10", "Command3"})
      button(b).setTop(h - 1050);
    button("Command5").setLeft(w - 750);
  });
  host::ignoreErrors([&] { grid("MFG1").setHeight(button("Command1").Top() - grid("MFG1").Top() - 100); });
  host::ignoreErrors([&] {
    label("Label3").setTop(button("Command10").Top() + 135);
    picture("Picture4").setTop(button("Command10").Top() + 90);
  });
}

void frmOutput::Command2_Click() {
  const ui::FlexGrid& g = grid("MFG1");
  // Takes the text as the grid shows it, so a figure is copied with the desktop's marks and not in
  // the form kept for sorting.
  const std::string cell = g.ShownMatrix(g.Row(), g.Col());
  // A cell holding only blanks counts as no entry; any other text is copied untrimmed.
  if (vb::Trim(cell).empty()) return shared::refuseMissingSelection("an entry");
  host::ignoreErrors([&] {
    ui::ClipboardClear();
    ui::setClipboardText(cell);
  });
  ui::MsgBox("Selected entry has been copied to your clipboard.", ui::vbInformation, "Success");
}

void frmOutput::Command5_Click() {
  Unload();
}

// The tooltip carries the whole text of the current cell, which helps where the column is too
// narrow to show it.
void frmOutput::MFG1_Click() {
  host::ignoreErrors([&] {
    ui::FlexGrid& g = grid("MFG1");
    g.setToolTipText(g.ShownMatrix(g.Row(), g.Col()));
  });
}

// MFG1_DblClick learns the column to sort only from the current cell, so a press on the title row
// moves the current cell there. A negative MouseCol leaves the column as it was.
void frmOutput::MFG1_MouseDown(ui::EventArgs&) {
  ui::FlexGrid& g = grid("MFG1");
  if (g.MouseRow() != 0) return;
  host::ignoreErrors([&] {
    g.setRow(0);
    if (g.MouseCol() >= 0) g.setCol(g.MouseCol());
  });
}

void frmOutput::MFG1_DblClick() {
  ui::FlexGrid& g = grid("MFG1");
  if (g.Row() != 0) return;
  // The direction turns before the sort, so a new window, starting at 0, sorts descending first
  // and ascending next. It is one direction for the whole grid: a double-click on another column
  // carries on the alternation, and a grid with nothing to sort still turns it.
  SortDirection = static_cast<std::uint8_t>(SortDirection + 1);
  if (SortDirection > 1) SortDirection = 0;
  if (g.Rows() < 2) return;
  host::ignoreErrors([&] {
    // The sort covers the rows from Row to RowSel, so the current cell first leaves the title row
    // for row 1 while the column is kept. With records in rows 1 to 5, RowSel becomes 5 and the
    // empty row 6 is left out. Fewer than two records need no sort.
    const int col = g.Col();
    g.setRow(1);
    g.setCol(col);
    // The records alone: an empty row after them stays at the bottom.
    const int last = lastFilledRow(g);
    if (last < 2) return;
    g.setRowSel(last);
    g.setSort(SortDirection == 1 ? ui::flexSortGenericDescending : ui::flexSortGenericAscending);
    // Back to the first record, so that the sorted range does not stay selected.
    g.setRow(1);
  });
}

std::string frmOutput::reportTitle() const {
  const std::string caption = Caption();
  const std::string prefix = OutputCaptionPrefix;
  // The prefix counts only at the very start: "Report (Output) - Stock" gives "Stock", while the
  // form's initial caption, which lacks the dash, gives "".
  return caption.rfind(prefix, 0) == 0 ? caption.substr(prefix.size()) : "";
}

// Searches from the bottom up, so empty rows between records still lie within the range. With
// records in rows 1 to 3 and row 4 empty the result is 3. A cell of blanks counts as filled, and
// column 0 is ignored. A grid without rows also gives 0, so a caller that adds one to get a row
// count must check Rows first.
int lastFilledRow(const ui::FlexGrid& grid) {
  for (int r = grid.Rows() - 1; r > 0; --r)
    for (int c = 1; c < grid.Cols(); ++c)
      if (!grid.TextMatrix(r, c).empty()) return r;
  return 0;
}

void frmOutput::Command10_Click() {
  PrintOutputGrid(*this);
}

// Each setting has its own guard, so a value the grid refuses does not hold back the rest. OutFg2
// and OutBg2 colour the fixed cells with the titles, and RepBg the area outside the cells.
void applyOutputStyle(ui::FlexGrid& grid) {
  const host::SettingsState& s = host::settings();
  host::ignoreErrors([&] {
    if (auto n = settingNumber(s.OutFont)) grid.setFontSize(*n);
  });
  host::ignoreErrors([&] {
    if (auto n = settingNumber(s.OutBg)) grid.setBackColor(*n);
  });
  host::ignoreErrors([&] {
    if (auto n = settingNumber(s.OutFg)) grid.setForeColor(*n);
  });
  host::ignoreErrors([&] {
    if (auto n = settingNumber(s.OutFg2)) grid.setForeColorFixed(*n);
  });
  host::ignoreErrors([&] {
    if (auto n = settingNumber(s.OutBg2)) grid.setBackColorFixed(*n);
  });
  host::ignoreErrors([&] {
    if (auto n = settingNumber(s.RepBg)) grid.setBackColorBkg(*n);
  });
}

void dressOutput(const std::string& title, ui::Form* logoFrom, const std::string& logo) {
  frmOutput& output = ui::form<frmOutput>();
  host::ignoreErrors([&] { copyPicture(logoFrom, logo, output.picture("Picture1")); });
  // The caption must begin with this prefix, since reportTitle recovers the title, and with it the
  // suggested export file name, by cutting it off.
  host::ignoreErrors([&] { output.setCaption(OutputCaptionPrefix + title); });
  applyOutputStyle(output.grid("MFG1"));
}

}  // namespace reports
