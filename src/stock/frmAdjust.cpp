/*
 * Shows the inventory lots of one item in a grid and lets the user edit, delete or export them.
 * Picking an item runs Combo3_Click, which reads the lots and keeps each row as loaded in
 * loadedLots_, keyed by the inventory ID that the grid shows. Editing and deleting look up that
 * row through lotAsLoaded and hand it on, so a lot that was changed elsewhere in the meantime is
 * noticed. Both end by setting the combo to its own text, which runs the same fill again and
 * replaces grid and loaded rows together.
 */
#include "stock/frmAdjust.h"

#include "browser/browserstate.h"
#include "browser/onhand.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/datafiles.h"
#include "shared/launch.h"
#include "shared/receiptdate.h"
#include "stock/enginestate.h"
#include "stock/frmADetails.h"
#include "stock/gridexport.h"
#include "stock/lotadjust.h"
#include "stock/lotcells.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmAdjust", "Inventory Adjustments", 11040, 7140,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name         caption                                      left   top  width height settings
  {K::Shape,        "Shape1",    "",                                           -120,  -120, 12240, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",  "",                                              0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture2",  "",                                           8790,   330, 2055,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture11", "",                                           -120,   960, 12240,  135, "BorderStyle=0"},
  {K::Label,        "Label2",    "Select Item (Part Number):",                  120,  1200, 4000,  240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"},
  {K::ComboBox,     "Combo3",    "",                                            120,  1440, 10620,  330, "FontName=Arial;FontSize=8.25;Style=2;Sorted=1;ToolTipText=Select the item (part number)."},
  {K::Grid,         "Flx1",      "",                                            120,  1920, 10700, 4040, "FixedRows=1;FixedCols=0;Rows=2;Cols=8"},
  {K::PictureBox,   "picOrphan", "",                                            420,  2520, 2400, 1200, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label1",    "Exporting Report to Excel... Please wait.",     0,  3300, 11040,  480, "BackStyle=0;FontName=Arial;FontSize=21.75;Alignment=2;Visible=0"},
  {K::Label,        "Label4",    "0%",                                            0,  3780, 11040,  480, "BackStyle=0;FontName=Arial;FontSize=21.75;ForeColor=&H000000FF&;Alignment=2;Visible=0"},
  {K::CommandButton,"Command12", "",                                            120,  6080,  580,  480, "Default=1;ToolTipText=Click to edit the selected item."},
  {K::CommandButton,"Command13", "",                                            780,  6080,  580,  480, "ToolTipText=Click to delete the selected item."},
  {K::PictureBox,   "Picture4",  "",                                           1500,  6245,  240,  240, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label3",    "Retrieving entries... please wait.",          1800,  6315, 4000,  240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;FontItalic=1;Visible=0"},
  {K::CommandButton,"Command1",  "",                                           9540,  6080,  580,  480, "ToolTipText=Click to export information to an excel spreadsheet."},
  {K::CommandButton,"Command2",  "",                                          10200,  6080,  580,  480, "Cancel=1;ToolTipText=Click to close inventory adjustment window."},
};
// clang-format on
TALLIMAR_FORM(frmAdjust)

enum Column { ColId, ColWarehouse, ColStockLoc, ColQuantity, ColCost, ColExpired, ColReceived, ColUser };

std::string trimmedText(dao::Recordset& rs, const char* column) {
  return vb::Trim(shared::textOf(rs[column].Value()));
}

}  // namespace

// Editing can be started by Command12 or a double-click in the grid, deleting by Command13 or the
// Delete key; each pair shares one handler and with it the same selection check.
frmAdjust::frmAdjust() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Combo3_Click", [this] { Combo3_Click(); });
  on("Command12_Click", [this] { Command12_Click(); });
  on("Flx1_DblClick", [this] { Command12_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Flx1_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyDelete) Command13_Click();
  });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmAdjust::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { combo("Combo3").setDropDownHeight(350); });
}

// The lot columns share the grid's width after the ID column: the received date and time and the
// account name get more of it than the short quantity, cost and expiry figures (shares sum to 7).
int frmAdjust::columnWidth(int col) {
  // Indexed by grid column. The first entry is a placeholder, because the ID column returns its
  // fixed width before the table is read.
  constexpr double Shares[] = {0, 1.0, 1.0, 0.75, 0.75, 0.75, 1.5, 1.25};
  if (col <= ColId) return 630;
  // With the designed grid width of 10700, 9700 is shared out: a quantity column gets 9700 / 7 *
  // 0.75, rounded to 1039, and the received date 9700 / 7 * 1.5, rounded to 2079. The 1000 held
  // back covers the 630 of the ID column and leaves 370 over.
  return static_cast<int>(vb::roundHalfEven((grid("Flx1").Width() - 1000) / 7.0 * Shares[col]));
}

// Refills the grid for the selected item. It runs when the user picks an item and also when code
// sets the combo's text, which is how the window refreshes itself after a change.
void frmAdjust::Combo3_Click() {
  ui::FlexGrid& g = grid("Flx1");
  host::ignoreErrors([&] {
    label("Label3").setVisible(true);
    picture("Picture4").setVisible(true);
  });
  // Lets the waiting text and its picture be painted before the database work holds up the window.
  ui::DoEvents();
  const std::string item = browser::selectedItem(combo("Combo3"));
  // Rebuilds the empty grid: a title row and one blank row. The bold font and the cell alignment
  // apply to the current cell, so row 0 is made current first and the column is moved along with
  // the loop.
  const auto header = [&] {
    g.Clear();
    g.setCols(8);
    g.setRows(2);
    g.setRow(0);
    g.setCol(0);
    const char* titles[] = {"ID",   "Warehouse", "Stock Location", "Quantity",
                            "Cost", "Expired?",  "Date Received",  "User Received"};
    for (int c = 0; c < 8; ++c) {
      g.setColWidth(c, columnWidth(c));
      g.setColAlignment(
          c, c == ColQuantity || c == ColCost ? ui::flexAlignRightCenter : ui::flexAlignLeftCenter);
      g.setTextMatrix(0, c, titles[c]);
      g.setCol(c);
      g.setCellFontBold(true);
      if (c == ColUser) g.setCellAlignment(ui::flexAlignLeftBottom);
    }
    g.setCol(0);
  };
  host::ignoreErrors([&] {
    header();
    // The grid stays hidden while rows are added, so it is not redrawn for each one.
    g.setVisible(false);
  });
  bool orphan = false;
  host::DataRoutine routine{"VM122", "Retrieval Failed", "Could not retrieve data from database."};
  // A retry starts from the bare grid, and the routine itself resets orphan and loadedLots_, so
  // nothing from a broken attempt is left among the new rows.
  routine.beforeRetry = [&] { g.setRows(2); };
  const bool filled = host::runDataRoutine(routine, [&] {
    orphan = false;
    loadedLots_.clear();
    dao::Database db = shared::openItemDatabase();
    std::string dar, expires;
    {
      // An item without a gItems row leaves both texts empty, and its lots are still listed. The
      // inner block closes this recordset before the lots are read.
      dao::Recordset rs = db.OpenRecordset("Select DAR, Expires from gItems where Item = ?", {item});
      if (!rs.EOF_()) {
        dar = trimmedText(rs, "DAR");
        expires = keyOf(shared::textOf(rs["Expires"].Value()));
      }
    }
    // Newest receipt first; a lot whose receipt text is no date comes last instead of failing the list.
    dao::Recordset rs =
        db.OpenRecordset("Select * from Inventory where Item = ? order by IIf(IsDate(DateReceived), " +
                             shared::receivedDateSql("DateReceived") + ", Null) desc",
                         {item});
    // An item without lots is a normal result, not an error: the routine ends successfully and
    // picOrphan is shown over the empty grid.
    if (rs.EOF_()) {
      orphan = true;
      return;
    }
    int lots = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++lots;
      // One row more than title and lots is kept, blank, at the bottom: three lots make five rows,
      // with the lots in rows 1 to 3.
      g.setRows(lots + 2);
      g.setRow(lots);
      const std::string received = trimmedText(rs, "DateReceived");
      g.setTextMatrix(lots, ColId, shared::textOf(rs["InvID"].Value()));
      // The key is the same text as in the ID cell, which is how lotAsLoaded finds the row again.
      // The whole lot is kept, not just the columns shown, so a later save or delete can compare
      // it with what is stored.
      loadedLots_[shared::textOf(rs["InvID"].Value())] = loadedLot(rs, item);
      g.setTextMatrix(lots, ColWarehouse, trimmedText(rs, "Warehouse"));
      g.setTextMatrix(lots, ColStockLoc, trimmedText(rs, "StockLoc"));
      // A quantity of 12 is shown as 12.0 and a cost of 3 as 3.00. These texts also become the
      // "before" values of the editor.
      g.setFigureMatrix(lots, ColQuantity, vb::Format(vb::Variant(trimmedText(rs, "Quantity")), "0.0##"));
      g.setFigureMatrix(lots, ColCost, vb::Format(vb::Variant(trimmedText(rs, "Cost")), "0.00#"));
      g.setTextMatrix(lots, ColExpired, lotExpiredCell(expires, dar, received));
      g.setTextMatrix(lots, ColReceived, lotReceivedCell(received));
      g.setTextMatrix(lots, ColUser, trimmedText(rs, "UserReceived"));
    }
  });
  // Runs after success and failure alike, so the waiting text does not remain on the window.
  host::ignoreErrors([&] {
    label("Label3").setVisible(false);
    picture("Picture4").setVisible(false);
  });
  ui::DoEvents();
  // After a failed retrieval the grid stays hidden, because it may hold only some of the item's
  // lots.
  if (!filled) return;
  host::ignoreErrors([&] {
    picture("picOrphan").setVisible(orphan);
    g.setCol(0);
    g.setVisible(true);
  });
}

// The title row is refused by its index and the blank bottom row by its empty cell. The test reads
// the current cell, so the result depends on the column as well as the row.
bool frmAdjust::lotSelected() {
  ui::FlexGrid& g = grid("Flx1");
  const std::string cell = vb::Trim(g.TextMatrix(g.Row(), g.Col()));
  return g.Row() != 0 && !cell.empty() && cell != "ID";
}

void frmAdjust::Command12_Click() {
  if (!lotSelected()) return shared::refuseMissingSelection("a lot");
  ui::FlexGrid& g = grid("Flx1");
  // The row is fixed once here, so every value given to the editor comes from the same lot.
  const int row = g.Row();
  host::ignoreErrors([&] {
    g.setVisible(false);
    frmADetails& editor = ui::form<frmADetails>();
    editor.text("Text1").setText(combo("Combo3").Text());
    editor.text("Text2").setText(g.TextMatrix(row, ColId));
    editor.label("lblWH").setCaption(g.TextMatrix(row, ColWarehouse));
    editor.label("lblStockLoc").setCaption(g.TextMatrix(row, ColStockLoc));
    // Quantity, cost and received date are each handed over twice: into a box for the user to
    // change and into a label that keeps the value as shown. The editor compares the two when it
    // saves.
    editor.text("Text3").setText(g.TextMatrix(row, ColQuantity));
    editor.label("lblQty").setFigureCaption(g.TextMatrix(row, ColQuantity));
    editor.text("Text8").setText(g.TextMatrix(row, ColCost));
    editor.label("lblCost").setFigureCaption(g.TextMatrix(row, ColCost));
    editor.text("Text7").setText(g.TextMatrix(row, ColReceived));
    editor.label("lblRec").setCaption(g.TextMatrix(row, ColReceived));
    editor.setLoadedLot(lotAsLoaded(row));
    g.setCol(ColReceived);
    // The grid has to be visible again before the editor is shown, because a modal Show does not
    // return until the editor is closed.
    g.setVisible(true);
    copyLogo(editor);
    editor.Show(ui::vbModal);
  });
}

// Asks first, with No as the default answer, so that pressing Enter without reading deletes
// nothing.
void frmAdjust::Command13_Click() {
  if (!lotSelected()) return shared::refuseMissingSelection("a lot");
  ui::FlexGrid& g = grid("Flx1");
  const int row = g.Row();
  g.setCol(ColId);
  const std::string id = g.TextMatrix(row, ColId);
  if (ui::MsgBox("Are you sure you want to delete Inventory ID #" + id + "?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Delete Transaction") != ui::vbYes)
    return;
  // The lot is deleted only as the grid shows it: one another user drew from, changed or removed
  // since the grid was filled is left as it is, and the refill shows it as it stands.
  const LotChange outcome = deleteLot(lotAsLoaded(row), browser::selectedItem(combo("Combo3")));
  // Nothing is refilled after a failure, so the grid and its loaded rows stay as they were.
  if (outcome == LotChange::Failed) return;
  if (outcome == LotChange::ChangedMeanwhile)
    shared::reportChangedMeanwhile("This inventory record", "Delete Failed");
  // Runs after a deletion and after a lot found changed; in both cases the grid no longer matches
  // the data.
  combo("Combo3").setText(combo("Combo3").Text());
}

// Returns a copy, so the editor keeps its row even when a refill clears loadedLots_. An ID that
// was not loaded gives an empty LoadedRows.
shared::LoadedRows frmAdjust::lotAsLoaded(int row) {
  const auto lot = loadedLots_.find(grid("Flx1").TextMatrix(row, ColId));
  return lot == loadedLots_.end() ? shared::LoadedRows{} : lot->second;
}

void frmAdjust::Command1_Click() {
  // The two labels lie across the middle of the window and are hidden until needed; they are
  // handed over for the waiting text and the percentage.
  ExportGridToExcel(grid("Flx1"), label("Label1"), label("Label4"), "VM218", "Object Creation Error",
                    "Inventory Adjustments");
}

// Adjustments and deletions change what is on hand, so the browser's figures are refreshed before
// the window goes. An error in that refresh does not keep the window open.
void frmAdjust::Command2_Click() {
  host::ignoreErrors([] { browser::RefreshOnHandQty(); });
  Unload();
}

// Lays the controls out from the current width and height. The first step that raises an error
// ends the layout, and the controls after it keep their places.
void frmAdjust::Form_Resize() {
  host::ignoreErrors([&] {
    const double W = Width(), H = Height();
    picture("Picture11").setWidth(W + 1200);
    shape("Shape1").setWidth(W + 1200);
    ui::PictureBox& banner = picture("Picture2");
    banner.setLeft(W - 2250);
    // At 120 dpi this replaces the left position set just above, using the banner's actual width
    // instead of the fixed 2250.
    if (ui::TwipsPerPixelX() == 12)
      banner.Move(W - banner.Width() - 200, 360, banner.Width(), banner.Height());
    ui::FlexGrid& g = grid("Flx1");
    g.setWidth(W - 340);
    g.setHeight(H - 3100);
    for (int c = 1; c < 8; ++c) g.setColWidth(c, columnWidth(c));
    // The distances repeat the designed layout: a height of 7140 puts the buttons at 6080,
    // Picture4 at 6245 and Label3 at 6315, as in the control table. A control moved in the table
    // needs its offset changed here too.
    const double top = H - 1060;
    for (const char* b : {"Command1", "Command2", "Command12", "Command13"}) button(b).setTop(top);
    button("Command2").setLeft(W - 840);
    button("Command1").setLeft(W - 840 - 660);
    picture("Picture4").setTop(top + 165);
    label("Label3").setTop(top + 235);
    picture("picOrphan")
        .Move(g.Left() + 300, g.Top() + 600, picture("picOrphan").Width(), picture("picOrphan").Height());
    for (const char* l : {"Label1", "Label4"}) label(l).Move(0, label(l).Top(), W, label(l).Height());
    label("Label1").setTop(H / 2 - label("Label1").Height() / 2);
    label("Label4").setTop(label("Label1").Top() + 480);
  });
}

// Prepares the whole window before showing it: the item list, then the size, then the item. The
// modal Show at the end returns when the window is closed.
void OpenAdjustmentWindow(const std::string& entry) {
  frmAdjust& w = ui::form<frmAdjust>();
  ui::ComboBox& items = w.combo("Combo3");
  host::ignoreErrors([&] {
    items.Clear();
    for (const auto& [item, listed] : shared::readItemEntries()) browser::addItemEntry(items, item, listed);
  });
  host::ignoreErrors([&] {
    // Leaving here skips just the sizing. With the option set, the window becomes 600 twips
    // smaller than the main window each way, provided that window is found.
    if (!host::options().AutoSizeForms) return;
    if (ui::Form* main = catalog::lookupWindow("frmMain")) {
      w.setWidth(main->Width() - 600);
      w.setHeight(main->Height() - 600);
    }
  });
  // The list must be filled by now, because a combo of Style 2 accepts only a text that is among
  // its entries. Selecting the entry fills the grid, so the lots are there when the window
  // appears.
  items.setText(entry);
  copyLogo(w);
  w.Show(ui::vbModal);
}

}  // namespace stock
