/*
 * Collects the stock levels of the item being edited in a grid and hands them over only on
 * acceptance. A new row passes through rowAccepted before Command11_Click writes it; changes to an
 * existing row happen in frmPointsEdit, which writes straight into this grid. The shared pending
 * stock levels hold the row count while the window is open, so adding raises SLCount at once and
 * cancelling has to lower it again by SLAddedCount. Command3_Click copies the grid into the
 * pending arrays, and both ways out go through close, which rearms the first-activation setup.
 */
#include "stock/frmPoints.h"

#include <string>

#include "catalog/lookupstate.h"
#include "host/gating.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "shared/stocklevels.h"
#include "stock/frmPointsEdit.h"
#include "stock/stocklevelgrid.h"
#include "stock/stocklevelrules.h"
#include "stock/stockstate.h"
#include "stock/warehouserecords.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmPoints", "Stock Levels", 9540, 8085,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 9540, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture4", "", 120, 60, 840, 840, "BorderStyle=0"},
    {K::PictureBox, "Picture2", "", 7200, 120, 2200, 720, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture11", "", 0, 960, 9540, 120, "BorderStyle=0"},
    {K::Label, "lblPart", "$PART", 120, 1200, 9300, 255, "FontBold=1"},
    {K::Label, "Label1", "STOCK LOCATION:", 120, 1560, 4400, 255, "FontBold=1"},
    {K::Label, "Label2", "Warehouse:", 120, 1860, 1700, 255},
    {K::ComboBox, "Combo1", "", 1860, 1800, 2700, 315, "Style=2;Sorted=1;ToolTipText=Select warehouse to stock item."},
    {K::Label, "Label3", "Stocking Location:", 120, 2280, 1700, 255},
    {K::ComboBox, "Combo2", "", 1860, 2220, 2700, 315,
     "Style=2;Sorted=1;ToolTipText=Select stocking location to stock item."},
    {K::Label, "Label4", "STOCKING LEVELS:", 4800, 1560, 4600, 255, "FontBold=1"},
    {K::Label, "Label5", "Current On-Hand Quantity:", 4800, 1860, 2400, 255},
    {K::TextBox, "Text1", "", 7320, 1800, 1200, 315,
     "NumberBox=1;MaxLength=9;BackColor=&H00FFFFFF&;ForeColor=&H00000000&;ToolTipText=Enter On-Hand Quantity"},
    {K::Label, "Label6", "Reorder Point:", 4800, 2220, 2400, 255},
    {K::TextBox, "Text2", "", 7320, 2160, 1200, 315,
     "NumberBox=1;MaxLength=9;BackColor=&H00FFFFFF&;ForeColor=&H00000000&;ToolTipText=Enter Reorder Point Quantity"},
    {K::Label, "Label7", "Reorder Quantity:", 4800, 2580, 2400, 255},
    {K::TextBox, "Text3", "", 7320, 2520, 1200, 315,
     "NumberBox=1;MaxLength=9;BackColor=&H00FFFFFF&;ForeColor=&H00000000&;ToolTipText=Enter Reorder Quantity"},
    {K::Label, "Label8", "Maximum Quantity:", 4800, 2940, 2400, 255},
    {K::TextBox, "Text4", "", 7320, 2880, 1200, 315,
     "NumberBox=1;MaxLength=9;BackColor=&H00FFFFFF&;ForeColor=&H00000000&;ToolTipText=Enter Maximum Quantity"},
    {K::CommandButton, "Command1", "", 8640, 2160, 580, 480, "ToolTipText=Click to clear all fields."},
    {K::CommandButton, "Command11", "", 8640, 2760, 580, 480, "ToolTipText=Click to add stocking level information."},
    {K::Label, "Label9", "DEFINED LOCATIONS / STOCK LEVELS:", 120, 3420, 6000, 255, "FontBold=1"},
    {K::Grid, "Flx1", "", 120, 3720, 9300, 3420, "FixedRows=1;FixedCols=0;Cols=7;Rows=1"},
    {K::Label, "lblCount", "0", 120, 7260, 1000, 315,
     "Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::Label, "Label10", "Note: OHQ quantities include expired items.", 1260, 7290, 4500, 255},
    {K::CommandButton, "Command12", "", 6120, 7440, 580, 480, "ToolTipText=Click to edit the stock location information."},
    {K::CommandButton, "Command3", "", 8160, 7440, 580, 480, "ToolTipText=Click to save/keep stocking locations."},
    // After the save in the tab order: Tab from the grid reaches the save before the delete.
    {K::CommandButton, "Command13", "", 6780, 7440, 580, 480, "ToolTipText=Click to delete the selected stocking level."},
    {K::CommandButton, "Command2", "", 8820, 7440, 580, 480,
     "Cancel=1;ToolTipText=Click to close stocking levels window."},
};
// clang-format on
TALLIMAR_FORM(frmPoints)

constexpr std::int32_t kGreyBox = 0x00E0E0E0;

std::string quantityText(double value) {
  return vb::Format(value, "0.0##");
}

// The frozen and check-out-only tests read the warehouse's row (VM107); false when refused or failed.
bool warehouseTakesStock(ui::Form& w, const std::string& warehouse) {
  // The flags are filled inside the data routine and mean something only if it reported success,
  // hence the early return before they are looked at.
  WarehouseFlags flags;
  const bool ok = host::runDataRoutine({"VM107", "Retrieval Error", "Could not retrieve data from database."},
                                       [&] { flags = warehouseFlags(vb::UCase(vb::Trim(warehouse))); });
  if (!ok) return false;
  const char* refusal = nullptr;
  const char* title = nullptr;
  // Locked is tested first, so a warehouse that is both frozen and limited to consumption is
  // reported as frozen. A refusal left null means neither restriction applies.
  if (flags.Locked == "1") {
    refusal = "This warehouse has been frozen! You cannot add material to this warehouse.";
    title = "Frozen Warehouse";
  } else if (flags.State == "2") {
    refusal = "This warehouse is set to only consume material. You cannot add material to this warehouse.";
    title = "Add Restriction";
  }
  if (refusal == nullptr) return true;
  ui::MsgBox(refusal, ui::vbOKOnly | ui::vbCritical, title);
  host::ignoreErrors([&] { w.combo("Combo1").SetFocus(); });
  return false;
}

}  // namespace

// Checks that the editor exists, is loaded and has the box before reading it, so callers get an
// empty string instead of an error when there is no item to name.
std::string editedItem() {
  ui::Form* editor = catalog::lookupWindow("frmAdd");
  if (editor == nullptr || !editor->isLoaded() || !editor->hasControl("Text1")) return "";
  return vb::UCase(vb::Trim(editor->text("Text1").Text()));
}

frmPoints::frmPoints() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Combo1_Click", [this] { Combo1_Click(); });
  on("Combo1_KeyPress", [this](ui::EventArgs& e) { Combo1_KeyPress(e); });
  on("Combo2_KeyPress", [this](ui::EventArgs& e) { Combo2_KeyPress(e); });
  on("lblPart_Click", [this] { lblPart_Click(); });
  // Each handler keeps its own copy of the pointer, which stays valid after the loop because it
  // points to a string literal.
  for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) {
    on(std::string(box) + "_KeyPress", [this, box](ui::EventArgs& e) { quantityKey(box, e); });
    on(std::string(box) + "_GotFocus", [this, box] { selectTrimmedText(text(box)); });
  }
  // Double-click, Enter in the grid and the edit button lead to the same method, so its selection
  // check covers all three.
  on("Flx1_DblClick", [this] { Command12_Click(); });
  on("Flx1_KeyDown", [this](ui::EventArgs& e) { Flx1_KeyDown(e); });
  on("Flx1_KeyPress", [this](ui::EventArgs& e) { Flx1_KeyPress(e); });
  on("Command11_Click", [this] { Command11_Click(); });
  on("Command12_Click", [this] { Command12_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmPoints::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture2"));
  const std::string item = editedItem();
  std::string shown = item.empty() ? "(UNDEFINED)" : item;
  // Only the caption is shortened: a part number of 75 characters shows its first 60 followed by
  // three dots. lblPart_Click fetches the full number again.
  if (vb::Len(item) > 60) shown = vb::Left(item, 60) + "...";
  label("lblPart").setCaption("Item (Part Number): " + shown);
  // Counts the rows added during this opening alone. Without the reset, cancelling would also take
  // off rows that were accepted in an earlier opening.
  shared::stockLevels().SLAddedCount = 0;
  // With this option set the on-hand quantity cannot be typed. The box is given 0.0 so that rows
  // added from here still carry a figure.
  if (host::optionSet(52)) {
    ui::TextBox& onHand = text("Text1");
    onHand.setLocked(true);
    onHand.setBackColor(kGreyBox);
    onHand.setText("0.0");
  }
  host::ignoreErrors([&] { combo("Combo1").setDropDownHeight(400); });
  host::ignoreErrors([&] { combo("Combo2").setDropDownHeight(400); });
}

// The lock set in Form_Load serves as the record of the option, so later code asks the box and
// does not read the option again.
bool frmPoints::onHandLocked() {
  return text("Text1").Locked();
}

void frmPoints::focusQuantity() {
  host::ignoreErrors([&] { text(onHandLocked() ? "Text2" : "Text1").SetFocus(); });
}

// Activation can happen again while the window is open, for example after a dialog closes. The
// flag keeps a later activation from replacing the user's selections.
void frmPoints::Form_Activate() {
  if (bytDoOnce_ == 1) return;
  ui::ComboBox& warehouses = combo("Combo1");
  // The warehouse is settled before the location, because the location list belongs to the chosen
  // warehouse. A list with a single entry is preselected and the focus moves on to the next thing
  // to fill in.
  if (warehouses.ListCount() == 1) {
    warehouses.setListIndex(0);
    host::ignoreErrors([&] { combo("Combo2").SetFocus(); });
  }
  ui::ComboBox& locations = combo("Combo2");
  if (locations.ListCount() == 1) {
    locations.setListIndex(0);
    focusQuantity();
  }
  // The row total includes the heading row, so a grid of 4 rows holds 3 locations.
  label("lblCount").setCaption(std::to_string(grid("Flx1").Rows() - 1));
  bytDoOnce_ = 1;
}

void frmPoints::Combo1_Click() {
  ui::ComboBox& locations = combo("Combo2");
  // Cleared before the query, so that a failed read leaves an empty list and not the locations of
  // the previously chosen warehouse.
  locations.Clear();
  const std::string warehouse = vb::UCase(vb::Trim(combo("Combo1").Text()));
  std::vector<std::string> names;
  const bool ok = host::runDataRoutine({"VM106", "Retrieval Error", "Could not retrieve data from database."},
                                       [&] { names = stockLocationsOf(warehouse); });
  if (!ok) return;
  for (const std::string& name : names) locations.AddItem(vb::UCase(vb::Trim(name)));
  if (locations.ListCount() == 1) {
    locations.setListIndex(0);
    focusQuantity();
  }
}

// Runs the checks in order and stops at the first refusal: selections, typed levels, level rules,
// duplicates, then the warehouse's own restrictions. The one check that reads the database comes
// last, so incomplete input never costs a query. Nothing is changed here apart from the focus.
bool frmPoints::rowAccepted(const std::string& warehouse, const std::string& location) {
  auto missing = [&](const char* text, const char* list) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbCritical, "Missing Field");
    host::ignoreErrors([&] { combo(list).SetFocus(); });
    return false;
  };
  if (vb::Trim(warehouse).empty()) return missing("A warehouse has not been selected.", "Combo1");
  if (vb::Trim(location).empty()) return missing("A stock location has not been selected.", "Combo2");
  for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
    if (!levelTyped(*this, box)) return false;
  if (!stockLevelsAccepted(*this, levelValuesOf(*this, "Text1"), false)) return false;
  ui::FlexGrid& g = grid("Flx1");
  const std::string wh = vb::UCase(warehouse), loc = vb::UCase(location);
  // Limits the search to rows that both exist in the grid and are counted in SLCount. With 6 grid
  // rows and an SLCount of 3, rows 1 to 3 are searched.
  const int last = std::min(g.Rows() - 1, static_cast<int>(shared::stockLevels().SLCount));
  for (int row = 1; row <= last; ++row) {
    // A duplicate needs both parts to match, so one warehouse may appear several times with
    // different locations. Rows are written in upper case, which is why the candidate is folded as
    // well.
    if (g.TextMatrix(row, 1) != wh || g.TextMatrix(row, 2) != loc) continue;
    ui::MsgBox("A defined stocking level has already been defined for this warehouse & stock location.",
               ui::vbOKOnly | ui::vbCritical, "Existing Item");
    host::ignoreErrors([&] { combo("Combo1").SetFocus(); });
    return false;
  }
  return warehouseTakesStock(*this, warehouse);
}

// The count is raised only after rowAccepted agrees, since a refused row must leave the shared
// state untouched. The new count is also the row number: with 2 rows defined SLCount becomes 3,
// the grid is set to 4 rows including the heading, and the data goes into row 3.
void frmPoints::Command11_Click() {
  const std::string warehouse = combo("Combo1").Text(), location = combo("Combo2").Text();
  if (!rowAccepted(warehouse, location)) return;
  shared::PendingStockLevels& s = shared::stockLevels();
  s.SLCount += 1;
  s.SLAddedCount = static_cast<std::int16_t>(s.SLAddedCount + 1);
  const LevelValues v = levelValuesOf(*this, "Text1");
  ui::FlexGrid& g = grid("Flx1");
  const int row = static_cast<int>(s.SLCount);
  g.setRows(row + 1);
  // The column order is a contract: item, warehouse, location, on-hand, reorder point, reorder
  // quantity, maximum. Command12_Click, Command3_Click and frmPointsEdit address these columns by
  // number, so moving one means changing them too.
  writeLevelRow(
      g, row,
      {editedItem(), vb::UCase(vb::Trim(warehouse)), vb::UCase(vb::Trim(location)), quantityText(v.onHand),
       quantityText(v.reorderPoint), quantityText(v.reorderQuantity), quantityText(v.maximum)});
  host::ignoreErrors([&] { combo("Combo2").SetFocus(); });
  label("lblCount").setCaption(std::to_string(g.Rows() - 1));
}

// Fills the dialog from the current row before showing it. The dialog writes its result into the
// grid itself, so nothing is copied back after Show.
void frmPoints::Command12_Click() {
  ui::FlexGrid& g = grid("Flx1");
  if (g.Row() == 0 || vb::Trim(g.Text()).empty()) return shared::refuseMissingSelection("a stock location");
  const int row = g.Row();
  frmPointsEdit& dialog = ui::form<frmPointsEdit>();
  dialog.text("Text1").setText(g.TextMatrix(row, 3));
  dialog.text("Text2").setText(g.TextMatrix(row, 4));
  dialog.text("Text3").setText(g.TextMatrix(row, 5));
  dialog.text("Text4").setText(g.TextMatrix(row, 6));
  dialog.label("Label3").setCaption(g.TextMatrix(row, 1));
  dialog.label("Label7").setCaption(g.TextMatrix(row, 2));
  // Only the column moves. The current row must stay as it is, because the dialog asks the grid
  // for it when saving.
  g.setCol(0);
  dialog.Show(ui::vbModal);
}

// Marks the row and leaves it in place. SLCount is not lowered, so row numbers stay in step with
// the array positions and Command3_Click still copies the marked row.
void frmPoints::Command13_Click() {
  ui::FlexGrid& g = grid("Flx1");
  shared::PendingStockLevels& s = shared::stockLevels();
  if (g.Row() == 0 || s.SLCount < 1) return shared::refuseMissingSelection("a stock location");
  markRemoved(g, g.Row());
  s.SLGridRows -= 1;
  g.setCol(0);
}

// Returns the boxes to their state after loading. A locked on-hand box goes back to 0.0 and not to
// blank, since the user could not fill it in again.
void frmPoints::Command1_Click() {
  for (const char* box : {"Text2", "Text3", "Text4"}) text(box).setText("");
  if (!onHandLocked()) {
    host::ignoreErrors([&] { text("Text1").SetFocus(); });
    text("Text1").setText("");
  } else {
    host::ignoreErrors([&] { text("Text2").SetFocus(); });
    text("Text1").setText("0.0");
  }
}

void frmPoints::close() {
  // The flag outlives the unload, so it is cleared here to let the next opening preselect and
  // count again.
  bytDoOnce_ = 0;
  Unload();
}

void frmPoints::Command2_Click() {
  shared::PendingStockLevels& s = shared::stockLevels();
  // Takes back just the rows of this opening: with 5 counted and 2 added, 3 remain. The pending
  // arrays need no undoing, because this form writes them only in Command3_Click.
  s.SLCount -= s.SLAddedCount;
  s.SLAddedCount = 0;
  close();
}

// Copies the rows under the same index they have in the grid, so array position 1 is the first row
// below the heading. The figures are stored as the formatted text shown. Column 0, the item
// number, is not copied.
void frmPoints::Command3_Click() {
  shared::PendingStockLevels& s = shared::stockLevels();
  ui::FlexGrid& g = grid("Flx1");
  for (int row = 1; row <= static_cast<int>(s.SLCount); ++row) {
    g.setRow(row);
    // The arrays must reach this index before the assignments below write to it.
    shared::resizePendingLevels(row);
    s.SLWarehouse[row] = g.TextMatrix(row, 1);
    s.SLStockLoc[row] = g.TextMatrix(row, 2);
    s.SLOnHand[row] = g.TextMatrix(row, 3);
    s.SLReOrderPT[row] = g.TextMatrix(row, 4);
    s.SLReOrderQty[row] = g.TextMatrix(row, 5);
    s.SLMaxQty[row] = g.TextMatrix(row, 6);
  }
  close();
}

void frmPoints::lblPart_Click() {
  ui::Form* zoom = catalog::lookupWindow("frmDataZoom");
  if (zoom == nullptr) return;
  host::ignoreErrors([&] {
    zoom->text("Text1").setText(editedItem());
    zoom->Show(ui::vbModal);
  });
}

void frmPoints::Combo1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  // Clearing the key code consumes the Enter, so it acts only as a move to the next control.
  e.KeyAscii = 0;
  host::ignoreErrors([&] { combo("Combo2").SetFocus(); });
}

void frmPoints::Combo2_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  e.KeyAscii = 0;
  host::ignoreErrors([&] { text("Text1").SetFocus(); });
}

// Enter walks from box to box and adds the row from the last one, so a location can be entered
// without the mouse.
void frmPoints::quantityKey(const char* box, ui::EventArgs& e) {
  // Noted before the filter runs, because the filter receives the event and may change its key
  // code.
  const bool enter = e.KeyAscii == ui::vbKeyReturn;
  quantityKeyFilter(text(box), e);
  if (!enter) return;
  const std::string name = box;
  if (name == "Text4") {
    Command11_Click();
    return;
  }
  // Derives the next box from the last digit of the name: for Text2, '2' - '0' + 1 gives 3, so the
  // focus goes to Text3. This relies on the boxes being numbered consecutively with one digit.
  const std::string next = "Text" + std::to_string(name.back() - '0' + 1);
  host::ignoreErrors([&] { text(next).SetFocus(); });
}

void frmPoints::Flx1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyDelete) Command13_Click();
}

void frmPoints::Flx1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  e.KeyAscii = 0;
  Command12_Click();
}

}  // namespace stock
