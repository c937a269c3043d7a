/*
 * Runs the transaction log window: its layout, filter panel, heading sort, starting size and the
 * way into the adjustment window. The constructor ties events to methods by control name.
 * Command4_Click checks the dates, stores the ticked types in a hidden label and calls redisplay,
 * so the controls themselves carry the filter. The sort flag in historyState is shared with
 * Command10_Click, which puts the rows back in order before charting. OpenAllTransactions fills
 * the window, sets its buttons and only then shows it, an order that Form_Activate relies on.
 */
#include "history/frmXactions.h"

#include "admin/frmDataZoom.h"
#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "history/historylaunch.h"
#include "history/historystate.h"
#include "history/hostcalendar.h"
#include "history/logdata.h"
#include "host/context.h"
#include "host/retry.h"
#include "registry/registry.h"
#include "shared/launch.h"
#include "stock/frmAdjust.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace history {

namespace {

using K = ui::Kind;

// Sizes and positions are in twips, 1440 to the inch, so at 15 twips to the pixel the window opens
// 867 by 560 pixels. A control with a Container is placed relative to that container, which stands
// before it in kControls. Form_Resize replaces many of these positions, so a control moved here
// may need its rule changed there too.
const ui::FormSpec kForm{"frmXactions", "Inventory Transaction Log", 13005, 8400,
                         "BorderStyle=1;MinButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&;"
                         "FontName=Arial;FontSize=8.25"};
constexpr const char* Btn = "BackColor=&H00FFFFFF&;ToolTipText=";
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", -810, -120, 15000, 1095, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture2", "", 10200, 330, 2745, 285, "BorderStyle=0"},
    {K::PictureBox, "Picture11", "", -180, 960, 15000, 195, "BorderStyle=0"},
    {K::Label, "lblLocation", "Item (Part Number)", 120, 1140, 12735, 315,
     "Alignment=2;BackStyle=0;FontSize=11.25;FontBold=1"},
    {K::Label, "lblFiltApply", "( Filtered )", 240, 1200, 855, 195,
     "Visible=0;BackStyle=0;ForeColor=&H000000FF&;FontBold=1;FontItalic=1"},
    {K::PictureBox, "Picture1", "", 120, 1425, 12735, 495, "BorderStyle=0"},
    {K::Label, "Label17", "Part Number:", 0, 105, 12615, 270,
     "Container=Picture1;Alignment=2;BackStyle=0;FontSize=11.25;FontBold=1;ToolTipText=Item (Part Number)"},
    {K::Grid, "Flx1", "", 120, 1980, 12735, 5400, "FontName=Arial;FontSize=8.25"},
    {K::Label, "lblCount", "0", 120, 7440, 1095, 255,
     "BackStyle=0;ToolTipText=Displays the number of transaction records."},
    {K::Label, "Label5", "Click on a column header to sort by that column.", 1320, 7440, 9495, 255,
     "BackStyle=0;FontBold=1;FontItalic=1"},
    {K::CommandButton, "cmdDel", "", 120, 7800, 580, 480,
     "Picture=@delete;Visible=0;BackColor=&H00FFFFFF&;ToolTipText=Click to delete the selected transaction."},
    {K::CommandButton, "cmdReset", "", 780, 7800, 580, 480,
     "Picture=@clear;Visible=0;BackColor=&H00FFFFFF&;ToolTipText=Click to reset transaction log."},
    {K::CheckBox, "Check1", "Maximize on startup.", 1500, 8025, 2400, 285, "Value=1;Visible=0;FontBold=1"},
    {K::Label, "lblFilter", "", 4200, 8040, 2655, 255, "Visible=0"},
    {K::CommandButton, "Command10", "", 9675, 7800, 580, 480,
     "Picture=@chart;BackColor=&H00FFFFFF&;ToolTipText=View Total OHQ Activity Chart"},
    {K::CommandButton, "Command1", "", 10320, 7800, 580, 480,
     "Picture=@filter;BackColor=&H00FFFFFF&;ToolTipText=Filter transactions."},
    {K::CommandButton, "Command26", "", 10965, 7800, 580, 480,
     "Picture=@edit;BackColor=&H00FFFFFF&;ToolTipText=Click to perform inventory adjustments."},
    {K::CommandButton, "Command12", "", 11625, 7800, 580, 480,
     "Picture=@export;BackColor=&H00FFFFFF&;ToolTipText=Click to export information to an excel spreadsheet."},
    {K::CommandButton, "Command2", "", 12285, 7800, 580, 480,
     "Picture=@close;Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Click to close transaction log."},
    {K::Label, "label2", "Exporting Report to Excel... Please wait.", 0, 3120, 11115, 675,
     "Visible=0;Alignment=2;BackStyle=0;FontSize=21.75"},
    {K::Label, "Label1", "0%", -120, 3600, 11415, 615,
     "Visible=0;Alignment=2;BackStyle=0;ForeColor=&H000000FF&;FontSize=21.75"},
    {K::PictureBox, "Picture4", "", 4800, 1680, 4000, 5580, "Visible=0;BackColor=&H00E0E0E0&"},
    {K::PictureBox, "Picture6", "", -480, 0, 4455, 495, "Container=Picture4;BackColor=&H00808080&;BorderStyle=0"},
    {K::PictureBox, "Picture7", "", 600, 60, 3240, 375, "Container=Picture6;BorderStyle=0"},
    {K::PictureBox, "Picture5", "", -240, 480, 15000, 195, "Container=Picture4;BorderStyle=0"},
    {K::Label, "Label7", "Only show the following transactions:", 120, 640, 3120, 210,
     "Container=Picture4;BackStyle=0;FontBold=1"},
    {K::ListBox, "List1", "", 120, 860, 3735, 2910, "Container=Picture4;Style=1"},
    {K::OptionButton, "Option11", "All Dates", 120, 3840, 1575, 255,
     "Container=Picture4;Value=1;FontBold=1;BackColor=&H00E0E0E0&"},
    {K::OptionButton, "Option12", "Filtered Dates", 1920, 3840, 1935, 255,
     "Container=Picture4;FontBold=1;BackColor=&H00E0E0E0&"},
    {K::PictureBox, "Picture8", "", 120, 4100, 3735, 700, "Container=Picture4;Enabled=0;BackColor=&H00E0E0E0&"},
    {K::Label, "Label3", "Starting Date:", 220, 30, 1095, 210, "Container=Picture8;BackStyle=0;FontBold=1"},
    {K::TextBox, "Text1", "", 220, 240, 1095, 315, "Container=Picture8;Locked=1;BackColor=&H00E0E0E0&"},
    {K::CommandButton, "Command7", "", 1350, 210, 420, 350,
     "Picture=@calendar;Container=Picture8;BackColor=&H00FFFFFF&;ToolTipText=Click to select date."},
    {K::Label, "Label4", "Ending Date:", 1900, 30, 1005, 210, "Container=Picture8;BackStyle=0;FontBold=1"},
    {K::TextBox, "Text2", "", 1900, 240, 1095, 315, "Container=Picture8;Locked=1;BackColor=&H00E0E0E0&"},
    {K::CommandButton, "Command8", "", 3020, 210, 420, 350,
     "Picture=@calendar;Container=Picture8;BackColor=&H00FFFFFF&;ToolTipText=Click to select date."},
    {K::CommandButton, "Command5", "", 120, 4920, 580, 480,
     "Picture=@ok;Container=Picture4;BackColor=&H00FFFFFF&;ToolTipText=Click to select all fields."},
    {K::CommandButton, "Command6", "", 780, 4920, 580, 480,
     "Picture=@cancel;Container=Picture4;BackColor=&H00FFFFFF&;ToolTipText=Click to deselect all fields."},
    {K::CommandButton, "Command4", "", 1440, 4920, 600, 485,
     "Picture=@find;Container=Picture4;BackColor=&H00FFFFFF&;ToolTipText=Click to perform search."},
    {K::CommandButton, "Command3", "", 3240, 4920, 580, 480,
     "Picture=@close;Container=Picture4;BackColor=&H00FFFFFF&;ToolTipText=Click to close filter menu."},
};
// clang-format on
TALLIMAR_FORM(frmXactions)

constexpr const char* TransactionTypes[] = {
    "ADDED WH",       "EDITED WH",        "DELETED WH",       "RENAMED WH", "FROZE ALL WH", "THAWED ALL WH",
    "ADDED STOCKLOC", "DELETED STOCKLOC", "RENAMED STOCKLOC", "NEW PART",   "EDIT PART",    "RENAMED ITEM",
    "DELETED PART",   "LOCATIONS",        "PO RECEIVE",       "WO CONSUME", "CHECK-IN",     "CHECK-OUT",
    "TRANSFER",       "ADJUSTMENT",       "EXT. ADJUSTMENT"};

// Wide enough for the stored texts in the window's fonts: times with seconds, account names,
// transaction types and warehouse names of a dozen capitals.
constexpr int ColumnWidths[LogColumns] = {660, 960,  1125, 1560, 1800, 1830, 1410, 1200, 1410, 1140,
                                          750, 1200, 1155, 1155, 1155, 1155, 3455, 3455, 18455};

constexpr const char* RegistryKey = "KelvastConsole";
constexpr const char* MaximizeValue = "TQ_TxMax";
// The same grey as the filter panel's BackColor, so the date boxes blend into the panel while all
// dates are chosen.
constexpr std::int32_t Grey = 0x00E0E0E0;
constexpr std::int32_t White = 0x00FFFFFF;

}  // namespace

// The names are plain strings that the compiler does not check against kControls, so a control
// renamed there must be renamed here and in each lookup by name. Flx1_KeyDown alone takes the
// event arguments, because it needs the key code.
frmXactions::frmXactions() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command6_Click", [this] { Command6_Click(); });
  on("Option11_Click", [this] { Option11_Click(); });
  on("Option12_Click", [this] { Option12_Click(); });
  on("Command7_Click", [this] { Command7_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command26_Click", [this] { Command26_Click(); });
  on("Check1_Click", [this] { Check1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("cmdDel_Click", [this] { cmdDel_Click(); });
  on("cmdReset_Click", [this] { cmdReset_Click(); });
  on("Command12_Click", [this] { Command12_Click(); });
  on("Command10_Click", [this] { Command10_Click(); });
  on("Flx1_MouseDown", [this] { Flx1_MouseDown(); });
  on("Flx1_DblClick", [this] { Flx1_DblClick(); });
  on("Flx1_KeyDown", [this](ui::EventArgs& e) { Flx1_KeyDown(e); });
  on("Label17_DblClick", [this] { Label17_DblClick(); });
}

// Each guarded block stands alone: an error ends that block and the ones after it still run.
void frmXactions::Form_Load() {
  // Both sort marks start afresh together: the rows count as unsorted for Command10_Click, and the
  // first heading sort will be ascending.
  historyState().LogGridSorted = false;
  headerSortDescending_ = false;
  const host::HostContext& c = host::ctx();
  host::ignoreErrors([&] { button("Command26").setEnabled(catalog::adminOrSuperUser()); });
  host::ignoreErrors([&] {
    registry::GetRegistryValue(std::string("Software\\") + RegistryKey, MaximizeValue);
    // The read leaves its result in the shared registry state, so it is tested before any other
    // registry call. Only 1 maximizes the window; any other number gives the normal size.
    if (vb::valOfPrefixed(registry::state().RegReadValue) == 1) {
      check("Check1").setValue(1);
      setWindowState(ui::vbMaximized);
    } else {
      check("Check1").setValue(0);  // its Click stores "0"
      setWindowState(ui::vbNormal);
    }
  });
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  catalog::copyMainWindowPicture("picFade", picture("Picture5"));
  host::ignoreErrors([&] {
    ui::FlexGrid& g = grid("Flx1");
    g.setVisible(false);
    g.setCols(LogColumns);
    // ColumnWidths has LogColumns entries. If that constant grows without a new width in the
    // table, the added columns get width 0.
    for (int col = 0; col < LogColumns; ++col) g.setColWidth(col, ColumnWidths[col]);
    g.setBackColorFixed(vb::RGB(64, 64, 64));
    g.setForeColorFixed(White);
    g.setBackColor(White);
    g.setBackColorBkg(White);
    g.setBackColorSel(vb::RGB(0, 128, 128));
    g.setVisible(true);
  });
  host::ignoreErrors([&] {
    ui::ListBox& types = list("List1");
    types.Clear();
    // Command4_Click puts these texts into the filter as they stand, so their spelling must match
    // the types stored in the log.
    for (const char* type : TransactionTypes) types.AddItem(type);
  });
  host::ignoreErrors([&] {
    // The clock is read once, so both dates come from the same moment. On 1 May the range offered
    // is 31 March to 1 May.
    const vb::DateTime now = vb::Now();
    text("Text2").setText(vb::Format(vb::Variant(now), c.DateFormat));
    text("Text1").setText(vb::Format(vb::Variant(vb::DateAdd("d", -31, now)), c.DateFormat));
  });
}

// Lays the window out by rules that are guarded one by one, so a control that refuses its new
// place does not stop the rest. Their order matters: later rules read positions set by earlier
// ones. Picture1's width feeds the labels and the grid, the grid's height feeds the button row,
// and the button row feeds the count and hint labels.
void frmXactions::Form_Resize() {
  const double W = Width(), H = Height();
  // The title bar's height, of this window's own frame: a window not yet shown has the frame the
  // platform assumes, which the desktop's frame of the shown main window may not match (a
  // desktop without title bars), and the grid would reach under the buttons' row.
  const double T = (H - ScaleHeight()) - (W - ScaleWidth());
  const auto rule = [](const std::function<void()>& r) { host::ignoreErrors(r); };
  rule([&] {
    ui::PictureBox& p = picture("Picture2");
    // 12 twips to the pixel means 120 dots per inch (1440 / 12). There the picture is placed by
    // its actual width instead of a fixed offset.
    if (ui::TwipsPerPixelX() == 12) {
      p.setTop(360);
      p.setLeft(W - p.Width() - 200);
    } else {
      p.setLeft(W - 2900);
    }
  });
  rule([&] { shape("Shape1").setWidth(W + 1000); });
  rule([&] { picture("Picture1").setWidth(W - 330); });
  rule([&] { label("Label17").setWidth(picture("Picture1").Width()); });
  rule([&] { label("lblLocation").setWidth(picture("Picture1").Width()); });
  rule([&] { grid("Flx1").setWidth(picture("Picture1").Width()); });
  rule([&] {
    // The throw ends only this rule: in a window too low for the grid, the grid keeps its last
    // height and the buttons are placed below that. With H 8400, ScaleHeight 7950 and a width
    // difference of 90, T is 450 - 90 = 360 and the grid gets 4890.
    if (H - T - 3150 < 0) throw std::runtime_error("negative height");
    grid("Flx1").setHeight(H - T - 3150);
  });
  rule([&] { button("Command2").setLeft(W - 780); });
  const char* row[] = {"Command2", "Command12", "Command26", "Command1", "Command10"};
  // The array runs from right to left, each button 660 left of the one before it. For W = 13005
  // the left edges are 12225, 11565, 10905, 10245 and 9585, so Command2 must be placed first.
  for (int i = 1; i < 5; ++i) rule([&] { button(row[i]).setLeft(button(row[i - 1]).Left() - 660); });
  // Uses the height just set: a grid at 1980 that is 4890 high puts the row at 7320, and lblCount,
  // 325 higher, at 6995.
  rule([&] { button("Command2").setTop(grid("Flx1").Top() + grid("Flx1").Height() + 450); });
  for (int i = 1; i < 5; ++i) rule([&] { button(row[i]).setTop(button("Command2").Top()); });
  rule([&] { button("cmdDel").setTop(button("Command26").Top()); });
  rule([&] { button("cmdReset").setTop(button("Command26").Top()); });
  rule([&] { check("Check1").setTop(button("Command2").Top() + 220); });
  rule([&] {
    ui::Label& l = label("label2");
    l.setLeft(0);
    l.setWidth(W);
    l.setTop(H / 2 - l.Height());
  });
  // Runs after the rule for label2, whose width and top it takes over to keep the percentage under
  // the export message.
  rule([&] {
    label("Label1").setWidth(label("label2").Width());
    label("Label1").setTop(label("label2").Top() + 480);
  });
  rule([&] {
    ui::PictureBox& p = picture("Picture4");
    p.setTop(H / 2 - p.Height() / 2);
    p.setLeft(W / 2 - p.Width() / 2);
  });
  rule([&] { label("lblCount").setTop(button("Command2").Top() - 325); });
  rule([&] { label("Label5").setTop(label("lblCount").Top()); });
}

// The check box moves into the place of the delete button when that one is hidden. This is decided
// on activation because OpenAllTransactions makes the button visible after the window is loaded
// but before it is shown. The box stays hidden until its place is settled.
void frmXactions::Form_Activate() {
  host::ignoreErrors([&] {
    if (!button("cmdDel").Visible()) check("Check1").setLeft(button("cmdDel").Left());
  });
  host::ignoreErrors([&] { check("Check1").setVisible(true); });
}

// While the panel is open the grid takes no input, and the Cancel mark moves from Command2 to
// Command3, so that Escape closes the panel and not the whole window. Command3_Click undoes all of
// this.
void frmXactions::Command1_Click() {
  host::ignoreErrors([&] { grid("Flx1").setEnabled(false); });
  host::ignoreErrors([&] { picture("Picture4").setVisible(true); });
  host::ignoreErrors([&] {
    button("Command2").setCancel(false);
    button("Command3").setCancel(true);
  });
}

void frmXactions::Command3_Click() {
  host::ignoreErrors([&] { grid("Flx1").setEnabled(true); });
  host::ignoreErrors([&] { picture("Picture4").setVisible(false); });
  host::ignoreErrors([&] {
    button("Command3").setCancel(false);
    button("Command2").setCancel(true);
  });
}

void frmXactions::Command4_Click() {
  if (option("Option12").Value()) {
    for (auto [box, message] :
         {std::pair{"Text1", "Invalid STARTING date."}, std::pair{"Text2", "Invalid ENDING date."}}) {
      // The dates are checked before any filter state changes, so a bad one leaves the panel open
      // and the old filter in force. With all dates chosen the boxes are not looked at.
      if (vb::IsDate(vb::Variant(text(box).Text()))) continue;
      ui::MsgBox(message, ui::vbCritical, "Invalid Value");
      host::ignoreErrors([&] { text(box).SetFocus(); });
      return;
    }
  }
  ui::ListBox& types = list("List1");
  std::string chosen;
  int count = 0;
  for (int i = 0; i < types.ListCount(); ++i) {
    if (!types.Selected(i)) continue;
    // Builds a quoted list with a trailing comma: CHECK-IN and TRANSFER ticked give
    // 'CHECK-IN','TRANSFER', and the comma is cut off below. None of the names in TransactionTypes
    // holds an apostrophe, which would break the quoting.
    chosen += "'" + types.List(i) + "',";
    ++count;
  }
  // No type ticked means the same as every type ticked; together with all dates that is no filter
  // at all. With filtered dates the mark is shown even when no type is ticked, and the list is
  // then empty. Command10_Click reads the mark's visibility to refuse a chart of filtered rows.
  if ((count == 0 || count == types.ListCount()) && option("Option11").Value()) {
    chosen.clear();
    label("lblFiltApply").setVisible(false);
  } else {
    if (!chosen.empty()) chosen.pop_back();
    label("lblFiltApply").setVisible(true);
  }
  // The invisible label stores the list of types and must be set before redisplay, since the rows
  // are read under the window's filters.
  label("lblFilter").setCaption(chosen);
  redisplay();
  host::ignoreErrors([&] { grid("Flx1").setEnabled(true); });
  // Hides the panel and hands the Cancel mark back to Command2.
  Command3_Click();
}

void frmXactions::Command5_Click() {
  ui::ListBox& types = list("List1");
  for (int i = 0; i < types.ListCount(); ++i) types.setSelected(i, true);
  host::ignoreErrors([&] { types.setListIndex(0); });
}

void frmXactions::Command6_Click() {
  ui::ListBox& types = list("List1");
  for (int i = 0; i < types.ListCount(); ++i) types.setSelected(i, false);
  host::ignoreErrors([&] { types.setListIndex(0); });
}

void frmXactions::Option11_Click() {
  // Disabling the container blocks the date boxes and calendar buttons in it at once. The dates
  // stay in the boxes and are there again when filtered dates are chosen.
  picture("Picture8").setEnabled(false);
  text("Text1").setBackColor(Grey);
  text("Text2").setBackColor(Grey);
}

void frmXactions::Option12_Click() {
  picture("Picture8").setEnabled(true);
  text("Text1").setBackColor(vb::RGB(255, 255, 255));
  text("Text2").setBackColor(vb::RGB(255, 255, 255));
}

// Lets the user pick a date for one of the two boxes, starting from the date it shows, or from
// today if that is blank or not a date.
void frmXactions::pickDate(const char* box, const char* code) {
  const host::HostContext& c = host::ctx();
  const std::string shown = vb::Trim(text(box).Text());
  const vb::Variant current(text(box).Text());
  const vb::DateTime opensOn = !shown.empty() && vb::IsDate(current) ? vb::CDate(current) : vb::Now();
  std::string error;
  const std::optional<std::string> picked = pickHostDate(opensOn, error);
  if (picked) {
    // An empty result leaves the box as it was. A date is converted and formatted anew, so the box
    // always gets the host's date format whatever form the picker returned. No result at all is a
    // failure and goes on to the report below.
    if (!picked->empty())
      text(box).setText(vb::Format(vb::Variant(vb::CDate(vb::Variant(*picked))), c.DateFormat));
    return;
  }
  reportCalendarFailure(code, "VM209", error);
}

void frmXactions::Command7_Click() {
  pickDate("Text1", "VM262");
}

void frmXactions::Command8_Click() {
  pickDate("Text2", "VM263");
}

// Makes row 0 current when the heading is pressed. Flx1_DblClick depends on this to tell a heading
// from a data row, and cmdDel_Click takes row 0 as no selection.
void frmXactions::Flx1_MouseDown() {
  host::ignoreErrors([&] {
    ui::FlexGrid& g = grid("Flx1");
    if (g.MouseRow() == 0) g.setRow(0);
  });
}

void frmXactions::Flx1_DblClick() {
  // Set before the row test, so a double click on a data row sets it too; Command10_Click then
  // just sorts once more.
  historyState().LogGridSorted = true;
  host::ignoreErrors([&] {
    ui::FlexGrid& g = grid("Flx1");
    if (g.Row() != 0) return;
    // A negative mouse column means none under the pointer, so the current column is used.
    const int col = g.MouseCol() >= 0 ? g.MouseCol() : g.Col();
    g.setRow(1);
    // The current column is the sort key, so it has to be set before setSort.
    g.setCol(col);
    g.setSort(headerSortDescending_ ? ui::flexSortGenericDescending : ui::flexSortGenericAscending);
    // One direction serves all columns: a first sort by one column is ascending, and a next one by
    // another column is descending.
    headerSortDescending_ = !headerSortDescending_;
  });
}

// The Delete key works only while cmdDel is visible, so a log opened by OpenAllTransactions
// accepts it and a window whose button is still hidden ignores it.
void frmXactions::Flx1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyDelete && button("cmdDel").Visible()) cmdDel_Click();
}

void frmXactions::Label17_DblClick() {
  host::ignoreErrors([&] { admin::ShowDataZoom(label("Label17").Caption()); });
}

// Opens the adjustment window on the item of this log. The item list is loaded first, so if that
// fails the adjustment window is not touched.
void frmXactions::Command26_Click() {
  const std::string heading = label("Label17").Caption();
  if (vb::Trim(heading).empty()) return shared::refuseMissingSelection();
  std::vector<std::pair<std::string, std::string>> entries;
  if (!loadItemEntries(entries)) return;
  stock::frmAdjust& adjust = ui::form<stock::frmAdjust>();
  host::ignoreErrors([&] {
    ui::ComboBox& items = adjust.combo("Combo3");
    items.Clear();
    for (const auto& [item, entry] : entries) browser::addItemEntry(items, item, entry);
  });
  std::string item = heading;
  host::ignoreErrors([&] {
    // This return leaves only the lambda: in the log of one item the heading is itself the item.
    // In the log of all items, column 5 of the current row supplies it, and the current column
    // then goes back to 0.
    if (vb::UCase(vb::Trim(heading)) != "ALL TRANSACTIONS") return;
    ui::FlexGrid& g = grid("Flx1");
    g.setCol(5);
    item = g.Text();
    g.setCol(0);
  });
  // The list must be filled before an entry in it can be selected.
  host::ignoreErrors([&] { browser::selectItem(adjust.combo("Combo3"), item); });
  catalog::copyMainWindowPicture("Picture3", adjust.picture("Picture3"));
  sizeLikeMainWindow(adjust);
  adjust.Show(ui::vbModal);
}

void frmXactions::Check1_Click() {
  host::ignoreErrors([&] {
    // SaveRegistrySetting takes no arguments, so name and value are passed through the shared
    // registry state and must be set just before the call. Form_Load compares the stored value
    // with 1.
    registry::RegistryState& r = registry::state();
    r.RegKeyName = RegistryKey;
    r.RegValueName = MaximizeValue;
    r.RegValue = check("Check1").Value() == 1 ? "1" : "0";
    registry::SaveRegistrySetting();
  });
}

void frmXactions::Command2_Click() {
  Unload();
}

}  // namespace history
