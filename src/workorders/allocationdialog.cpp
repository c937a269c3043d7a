/*
 * Runs the modal window in which a quantity is split over stock locations. openFor() comes first,
 * to reset the shared state and the labels; choose() then shows the window, and its first
 * activation has the derived dialog add the rows before the barred ones are marked. While the
 * window is open the split lives in the grid cells and the running total in the caption of
 * lblAllocate, both as text. OK copies the grid into workOrders() and unloads, and choose() builds
 * its answer from that state because the controls are gone by then.
 */
#include "workorders/allocationdialog.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workorders/workorderstate.h"

namespace workorders {

namespace {

using K = ui::Kind;

// More than a colour: unavailable() recognises a barred row by finding this value in column 0. A
// row whose warehouse has no gWH entry gets NoWarehouse in column 1 only, so it does not count as
// barred and can still take a quantity.
constexpr std::int32_t Unavailable = 166 + (189 << 8) + (208 << 16);
constexpr std::int32_t NoWarehouse = 200 << 16;
constexpr std::int32_t HeaderBack = 64 + (64 << 8) + (64 << 16);
constexpr std::int32_t White = 0x00FFFFFF;

#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
#define BOLD TEXT "FontBold=1;"
// clang-format off
const ui::ControlSpec kShared[] = {
  // kind            name          caption                                 left   top  width height settings
  {K::Shape,        "Shape1",     "",                                      -120,  -120, 10800, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",   "",                                         0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1",   "",                                      7000,   330, 3225,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "picFade",    "",                                      -120,   960, 10800,  135, "BorderStyle=0"},
  {K::Line,         "Line1",      "",                                       120,  1650, 10305, 1650},
  {K::Label,        "Label3",     "Part:",                                  120,  1710,  600,  240, BOLD},
  {K::Label,        "lblPN",      "",                                       780,  1710, 9500,  240, TEXT},
  {K::Label,        "Label4",     "Quantity:",                              120,  2010,  900,  240, BOLD},
  {K::Label,        "lblQty",     "",                                      1080,  2010, 1500,  240, TEXT},
  {K::Label,        "Label5",     "Allocated Quantity:",                   3120,  2010, 1700,  240, BOLD},
  {K::Label,        "lblAllocate","",                                      4860,  2010, 1500,  240, TEXT},
  {K::Line,         "Line2",      "",                                       120,  2340, 10305, 2340},
  {K::CommandButton,"cmdOK",      "",                                       120,  5220,  580,  480, "ToolTipText=Click to continue."},
  {K::PictureBox,   "picOK",      "",                                       780,  5340,  300,  300, "BorderStyle=0;Visible=0;Picture=@ok;ToolTipText=OK to proceed."},
  {K::CommandButton,"cmdCancel",  "",                                      9725,  5220,  580,  480, "Cancel=1;ToolTipText=Click to cancel."},
  // The reset comes after OK and Cancel in the tab order: Tab from the grid reaches OK first, so
  // that Tab, Return presses OK and never clears the split.
  {K::PictureBox,   "Picture5",   "",                                      2700,  1980,  300,  300, "BorderStyle=0;ToolTipText=Reset allocated quantity."},
  {K::PictureBox,   "Picture4",   "",                                      1200,  5340,  240,  240, "BorderStyle=0;Visible=0;Picture=@selectall"},
  {K::PictureBox,   "Picture2",   "",                                      5400,  2520, 4800, 2460, "BorderStyle=1;Visible=0;BackColor=&H00C0FFFF&"},
  {K::Label,        "Label6",     "Warehouse:",                             120,   120, 1500,  240, BOLD "Container=Picture2"},
  {K::Label,        "Label7",     "",                                      1680,   120, 3000,  240, TEXT "Container=Picture2"},
  {K::Label,        "Label9",     "Stock Location:",                        120,   480, 1500,  240, BOLD "Container=Picture2"},
  {K::Label,        "Label8",     "",                                      1680,   480, 3000,  240, TEXT "Container=Picture2"},
  {K::Label,        "Label12",    "Enter Quantity:",                        120,   900, 1500,  240, BOLD "Container=Picture2"},
  {K::TextBox,      "Text1",      "",                                      1680,   870, 1455,  315, "Container=Picture2;NumberBox=1;MaxLength=9;ToolTipText=Quantity."},
  {K::Label,        "Label10",    "",                                      3240,   900,  900,  240, TEXT "Container=Picture2;Visible=0"},
  {K::CommandButton,"Command1",   "",                                      3480,  1800,  580,  480, "Container=Picture2;Default=1;ToolTipText=Click to continue."},
  {K::CommandButton,"Command2",   "",                                      4140,  1800,  580,  480, "Container=Picture2;ToolTipText=Click to cancel."},
};
// clang-format on
#undef TEXT
#undef BOLD

}  // namespace

std::vector<ui::ControlSpec> allocationControls(const ui::ControlSpec& instruction, const char* gridSettings,
                                                std::initializer_list<ui::ControlSpec> extra) {
  std::vector<ui::ControlSpec> controls(std::begin(kShared), std::end(kShared));
  controls.push_back(instruction);
  controls.push_back({K::Grid, "Flx1", "", 120, 2460, 10185, 2640, gridSettings});
  controls.insert(controls.end(), extra.begin(), extra.end());
  return controls;
}

// Text without a leading number reads as 0, so an "N/A" or empty cell counts as nothing chosen.
double AllocationDialog::numberIn(const std::string& text) {
  return vb::Val(text);
}

// Keeps one to three decimals: 2 becomes "2.0", 1.25 stays "1.25" and 0.12345 becomes "0.123".
std::string AllocationDialog::qty(double value) {
  return vb::Format(vb::Variant(value), "0.0##");
}

// The body only registers handlers. The derived dialog's virtual steps must not be called from
// here, since that part of the object does not exist yet; they run later, from the events.
AllocationDialog::AllocationDialog(const ui::FormSpec& layout, const std::vector<ui::ControlSpec>& controls,
                                   std::vector<Column> columns)
    : Form(layout, controls), columns_(std::move(columns)) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Flx1_DblClick", [this] { Flx1_DblClick(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Picture5_Click", [this] { Picture5_Click(); });
  on("cmdOK_Click", [this] { cmdOK_Click(); });
  on("cmdCancel_Click", [this] { cmdCancel_Click(); });
  on("Form_Unload", [this] { filled_ = false; });
  on("Label7_Click", [this] { zoom("Label7"); });
  on("Label8_DblClick", [this] { zoom("Label8"); });
  on("Text1_GotFocus", [this] {
    // Selects the whole entry on focus, so that the first digit typed replaces the old quantity.
    text("Text1").setSelStart(0);
    text("Text1").setSelLength(static_cast<int>(vb::Len(vb::Trim(text("Text1").ShownText()))));
  });
  on("Text1_KeyPress", [this](ui::EventArgs& e) {
    // Codes up to 9 pass unfiltered, among them Backspace (8) and Tab (9). Setting KeyAscii to 0
    // swallows the key.
    if (e.KeyAscii > 9 && !shared::numberCharacter(e.KeyAscii, text("Text1"))) e.KeyAscii = 0;
  });
}

// Prepares the grid with its header row only. The rows cannot be read here, because touching a
// control loads the window: openFor() sets lblQty before lblPN, so the item may not be known yet.
void AllocationDialog::Form_Load() {
  filled_ = false;
  host::ignoreErrors([&] {
    // 12 twips per pixel means 120 dpi (1440 / 12). The return leaves only the lambda; the grid
    // below is set up at every resolution.
    if (ui::TwipsPerPixelX() != 12) return;
    catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1"));
    picture("Picture2").LoadPicture("");
  });
  ui::FlexGrid& g = grid("Flx1");
  const int cols = static_cast<int>(columns_.size());
  g.Clear();
  // Row 0 is the header, which is why the loops over locations start at row 1.
  g.setRows(1);
  g.setCols(cols);
  g.setBackColorFixed(HeaderBack);
  g.setForeColorFixed(White);
  for (int c = 0; c < cols; ++c) {
    const Column& column = columns_[static_cast<std::size_t>(c)];
    g.setColWidth(c, column.width);
    g.setColAlignment(c, column.alignment);
    g.setTextMatrix(0, c, column.header);
  }
}

// Activation can come more than once while the window is open. Filling again would append every
// location a second time, so filled_ is set before the load starts and cleared only by a load or
// unload of the form.
void AllocationDialog::Form_Activate() {
  if (filled_) return;
  filled_ = true;
  LoadAllocationRows();
  MarkUnavailableRows();
  // The rows are what the user works on: the keys go to them first, on the first location.
  host::ignoreErrors([&] {
    ui::FlexGrid& g = grid("Flx1");
    if (g.Rows() > 1) {
      g.setRow(1);
      g.setCol(0);
    }
    g.SetFocus();
  });
}

// The last two columns are filled here, not by the caller. With five columns qtyCol() is 3 and the
// "All" cell is column 4, so `cells` may hold at most three texts; a fourth would be overwritten
// by the "0.0".
void AllocationDialog::appendRow(const std::vector<std::string>& cells) {
  ui::FlexGrid& g = grid("Flx1");
  const int row = g.Rows();
  g.setRows(row + 1);
  // The warehouse and stock location, then the figures: shown as the desktop writes them, read
  // back in the program's form.
  for (std::size_t c = 0; c < cells.size(); ++c)
    if (c < 2)
      g.setTextMatrix(row, static_cast<int>(c), cells[c]);
    else
      g.setFigureMatrix(row, static_cast<int>(c), cells[c]);
  g.setFigureMatrix(row, qtyCol(), "0.0");
  // The picture goes to the current cell, so the row and column must be selected first.
  g.setRow(row);
  g.setCol(qtyCol() + 1);
  g.setCellPicture(picture("Picture4").Picture());
}

// Needs the rows to be loaded already, and moves the current cell as it colours; the selection is
// put back on the first location, column 0, at the end.
void AllocationDialog::MarkUnavailableRows() {
  ui::FlexGrid& g = grid("Flx1");
  host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    for (int row = 1; row < g.Rows(); ++row) {
      dao::Recordset rs = db.OpenRecordset("SELECT * from gWH where Warehouse = ?", {g.TextMatrix(row, 0)});
      g.setRow(row);
      if (rs.EOF_()) {
        g.setCol(1);
        g.setCellBackColor(NoWarehouse);
        continue;
      }
      // Both fields are read with a "0" put before their text, so an empty one counts as 0. What
      // the two values bar is the derived dialog's decision.
      if (!unusableWarehouse(vb::valOfPrefixed(rs["Locked"].Value()), vb::valOfPrefixed(rs["State"].Value())))
        continue;
      // Starts at column 0 because unavailable() looks there, and stops before the "All" cell.
      for (int c = 0; c <= qtyCol(); ++c) {
        g.setCol(c);
        g.setCellBackColor(Unavailable);
      }
      // Reads as 0 wherever the cell is taken as a number, and the reset recognises it and leaves
      // it standing.
      g.setTextMatrix(row, qtyCol(), "N/A");
    }
  });
  if (g.Rows() > 1) g.setRow(1);
  g.setCol(0);
}

// The colour can only be read from the current cell, so the selection is moved and then restored.
// Flx1_DblClick() asks for the column right after this call; without the restore it would find 0
// and miss the "All" cell.
bool AllocationDialog::unavailable(int row) {
  ui::FlexGrid& g = grid("Flx1");
  const int r = g.Row(), c = g.Col();
  g.setRow(row);
  g.setCol(0);
  const bool marked = g.CellBackColor() == Unavailable;
  g.setRow(r);
  g.setCol(c);
  return marked;
}

// The caption is the only store of the total. Writing it through qty() after each step removes
// binary residue: 0.1 + 0.2 is shown as "0.3" and reads back equal to a wanted 0.3.
void AllocationDialog::addToTotal(double amount) {
  label("lblAllocate").setFigureCaption(qty(numberIn(label("lblAllocate").Caption()) + amount));
}

// With the grid disabled, a click in it cannot select another row while the panel is open;
// Command1_Click() writes to whichever row is current. OK waits too, because the total lacks the
// edited row's amount until the edit ends.
void AllocationDialog::setEditing(bool editing) {
  grid("Flx1").setEnabled(!editing);
  button("cmdOK").setEnabled(!editing);
  button("cmdCancel").setEnabled(!editing);
  picture("Picture2").setVisible(editing);
}

// Compares numbers, not texts, so "10" matches "10.0". The picture is only a sign for the user;
// cmdOK_Click() makes the test again. Call this after each change of the total.
void AllocationDialog::ShowAllocationMatch() {
  picture("picOK").setVisible(numberIn(label("lblAllocate").Caption()) ==
                              numberIn(label("lblQty").Caption()));
}

void AllocationDialog::zoom(const std::string& name) {
  host::ignoreErrors([&] {
    ui::Form* zoomWindow = catalog::lookupWindow("frmDataZoom");
    if (zoomWindow == nullptr) return;
    zoomWindow->text("Text1").setText(label(name).ShownCaption());
    zoomWindow->Show(ui::vbModal);
  });
}

void AllocationDialog::Flx1_DblClick() {
  ui::FlexGrid& g = grid("Flx1");
  const int row = g.Row();
  if (row < 1 || unavailable(row)) return;
  // The "All" cell does not open the panel: takeAll() changes the row itself, and the sign is
  // refreshed only if it reports a change.
  if (g.Col() == qtyCol() + 1) {
    if (takeAll(row)) ShowAllocationMatch();
    return;
  }
  const double chosen = numberIn(g.TextMatrix(row, qtyCol()));
  label("Label7").setCaption(g.TextMatrix(row, 0));
  label("Label8").setCaption(g.TextMatrix(row, 1));
  // Label10 keeps the amount that Command2_Click() gives back. It has to be set for an empty row
  // as well, or cancelling would add the amount of an earlier edit.
  if (chosen == 0) {
    text("Text1").setText("");
    label("Label10").setFigureCaption("0.0");
  } else {
    // The old amount leaves the total while the row is edited, but its cell keeps it. With 4 and 6
    // chosen, opening the 4 shows a total of 6; accepting 3 makes it 9, and abandoning the edit
    // returns it to 10.
    addToTotal(-chosen);
    text("Text1").setText(qty(chosen));
    label("Label10").setFigureCaption(qty(chosen));
  }
  setEditing(true);
  ShowAllocationMatch();
  host::ignoreErrors([&] { text("Text1").SetFocus(); });
}

void AllocationDialog::Command1_Click() {
  ui::FlexGrid& g = grid("Flx1");
  const int row = g.Row();
  // A pasted text the key filter would have kept out ("-5" would draw stock back in) is refused.
  if (!shared::enteredNumber(text("Text1"))) {
    shared::refuseEntry(*this, "Text1", shared::figureRefusal(text("Text1")), "Invalid Quantity");
    return;
  }
  const double entered = numberIn(text("Text1").Text());
  // By now the total no longer includes this row's old amount, so a limit checked against it must
  // count only the new entry. A refusal leaves the panel open and both cell and total unchanged.
  if (refuseEntry(row, entered)) {
    host::ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  g.setFigureMatrix(row, qtyCol(), qty(entered));
  setEditing(false);
  addToTotal(entered);
  ShowAllocationMatch();
  host::ignoreErrors([&] { g.SetFocus(); });
}

// The grid needs no repair, since opening the panel did not alter the cell; only the amount taken
// out of the total goes back.
void AllocationDialog::Command2_Click() {
  addToTotal(numberIn(label("Label10").Caption()));
  setEditing(false);
  ShowAllocationMatch();
  grid("Flx1").setCol(0);
}

void AllocationDialog::Picture5_Click() {
  ui::FlexGrid& g = grid("Flx1");
  label("lblAllocate").setFigureCaption("0.0");
  for (int row = 1; row < g.Rows(); ++row) {
    const std::string cell = vb::Trim(g.TextMatrix(row, qtyCol()));
    // Barred rows keep their "N/A", and blank cells stay blank.
    if (!cell.empty() && cell != "N/A") g.setFigureMatrix(row, qtyCol(), "0.0");
  }
  ShowAllocationMatch();
  // Selects the header row, so no location remains chosen after the reset.
  g.setRow(0);
  g.setCol(0);
}

void AllocationDialog::openFor(const std::string& item, const std::string& quantity) {
  // Must precede the label settings below. A window still loaded would keep its old rows and a
  // true filled_, so the new item's locations would not be read.
  if (isLoaded()) Unload();
  WorkOrderState& a = workOrders();
  // Replaces the whole shared state, not just the allocation part, so anything a caller wants kept
  // there has to be set after openFor().
  a = WorkOrderState{};
  a.AllocCancelled = true;  // until OK hands a split back
  label("lblQty").setFigureCaption(quantity);
  label("lblPN").setCaption(item);
  label("lblAllocate").setFigureCaption("0.0");
}

stock::Allocation AllocationDialog::choose() {
  host::ignoreErrors([&] { setTopMost(true); });
  Show(ui::vbModal);
  // The answer unloaded the dialog: touching it now would load it again, hidden.
  if (isLoaded()) host::ignoreErrors([&] { setTopMost(false); });
  const WorkOrderState& a = workOrders();
  stock::Allocation split;
  split.cancelled = a.AllocCancelled;
  // A cancelled answer carries no shares.
  if (split.cancelled) return split;
  // Entry 0 is the blank placeholder that cmdOK_Click() puts in, so real shares start at 1.
  // Locations left at zero are included: quantities 4, 0 and 6 give three shares, and the receiver
  // must skip the empty one.
  for (std::size_t i = 1; i < a.AllocWH.size(); ++i)
    split.shares.push_back({a.AllocWH[i], a.AllocLoc[i], a.AllocQty[i]});
  return split;
}

// Nothing is written to the shared state until the totals agree, so a refused OK leaves the result
// cancelled and the window open.
void AllocationDialog::cmdOK_Click() {
  ui::FlexGrid& g = grid("Flx1");
  if (numberIn(label("lblAllocate").Caption()) != numberIn(label("lblQty").Caption())) {
    ui::MsgBox("Allocated quantity does not match quantity.\r\nPlease correct before continuing.",
               ui::vbCritical, "Invalid Allocation");
    host::ignoreErrors([&] { g.SetFocus(); });
    return;
  }
  WorkOrderState& a = workOrders();
  a.AllocWH.assign(1, "");
  a.AllocLoc.assign(1, "");
  a.AllocQty.assign(1, 0);
  a.AllocCancelled = false;
  for (int row = 1; row < g.Rows(); ++row) {
    // Barred rows are left out, so a share's position need not match its grid row: with row 2
    // barred, row 3 becomes share 2.
    if (unavailable(row)) continue;
    // The three lists must grow together, because choose() takes its count from AllocWH and uses
    // it to index the other two.
    a.AllocWH.push_back(g.TextMatrix(row, 0));
    a.AllocLoc.push_back(g.TextMatrix(row, 1));
    a.AllocQty.push_back(numberIn(g.TextMatrix(row, qtyCol())));
  }
  // Comes last, since the grid has to be read before the window goes.
  Unload();
}

// No is the default button, so a stray Return keeps the split. After Yes, cancelConfirmed() runs
// while the window is still loaded and can read its controls.
void AllocationDialog::cmdCancel_Click() {
  if (ui::MsgBox(cancelQuestion(), ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Notice") !=
      ui::vbYes)
    return;
  cancelConfirmed();
  workOrders().AllocCancelled = true;
  Unload();
}

}  // namespace workorders
