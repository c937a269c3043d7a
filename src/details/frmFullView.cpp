/*
 * Shows the stock lots of one item in a grid, with totals, costs and reservations in boxes below
 * it. OpenFullView puts the item into Label17 and the available quantity into Text6, then
 * LoadFullView reads both back, fills the grid and derives the other figures from its cells and
 * from further queries. The boxes thus carry values from one step to the next, and the order of
 * the steps matters. The buttons work on the finished window: export, clipboard summary,
 * transaction log and reservations.
 */
#include "details/frmFullView.h"

#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "details/gridexport.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/receiptdate.h"
#include "stock/lotcells.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workorders/frmReserves.h"

namespace details {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmFullView", "Inventory Details", 10680, 8340,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Macros rather than constants, because adjacent string literals are joined by the compiler:
// FIGURE is the BOX text with one more setting behind it. They are undefined again after the
// table.
#define CAP "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;Alignment=1"
#define BOX "Locked=1;MaxLength=20;FontName=Courier New;FontSize=9;BackColor=&H00FFFFFF&;Alignment=1"
// A box that shows a figure as the desktop writes it; its Text is the program's form.
#define FIGURE BOX ";NumberBox=1"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name           caption                                      left   top  width height settings
  {K::PictureBox,   "Picture3",    "",                                              0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture4",    "",                                           7680,   330, 2805,  300, "BorderStyle=0"},
  {K::PictureBox,   "Picture11",   "",                                              0,   960, 10680,  135, "BorderStyle=0"},
  {K::PictureBox,   "Picture2",    "",                                            120,  1170, 10440,  420, "BorderStyle=0;BackColor=&H00800000&"},
  {K::Label,        "Label17",     "Part Number:",                                  0,    60, 10440,  300, "Container=Picture2;BackStyle=0;FontName=Arial;FontSize=11.25;FontBold=1;ForeColor=&H00FFFFFF&;Alignment=2;ToolTipText=Item (Part Number)"},
  {K::Grid,         "Flx1",        "",                                            120,  1680, 10440, 3960, "FixedRows=1;FixedCols=0;Rows=2;Cols=7"},
  {K::Label,        "Label10",     "Exporting Report to Excel... Please wait.",     0,  3000, 10680,  480, "BackStyle=0;FontName=Arial;FontSize=21.75;Alignment=2;Visible=0"},
  {K::Label,        "Label11",     "0%",                                            0,  3480, 10680,  480, "BackStyle=0;FontName=Arial;FontSize=21.75;ForeColor=&H000000FF&;Alignment=2;Visible=0"},
  {K::Label,        "Label1",      "Warehouse locations:",                          120,  5805, 1980,  240, CAP},
  {K::TextBox,      "Text4",       "",                                           2160,  5760, 1200,  315, BOX},
  {K::Label,        "Label2",      "Stock locations:",                              120,  6165, 1980,  240, CAP},
  {K::TextBox,      "Text5",       "",                                           2160,  6120, 1200,  315, BOX},
  {K::Label,        "Label3",      "Total Expired Items:",                          120,  6525, 1980,  240, CAP},
  {K::TextBox,      "txtExpired",  "",                                           2160,  6480, 1200,  315, FIGURE},
  {K::Label,        "Label4",      "# of Active Receipts:",                         120,  6885, 1980,  240, CAP},
  {K::TextBox,      "txtReceipts", "",                                           2160,  6840, 1200,  315, BOX},
  {K::Label,        "Label5",      "Standard Cost per Unit:",                      3480,  5805, 2100,  240, CAP},
  {K::TextBox,      "Text1",       "",                                           5640,  5760, 1200,  315, FIGURE},
  {K::Label,        "Label6",      "Inventory Value:",                             3480,  6165, 2100,  240, CAP},
  {K::TextBox,      "Text2",       "",                                           5640,  6120, 1200,  315, FIGURE},
  {K::Label,        "Label7",      "Average Cost per Unit:",                       3480,  6525, 2100,  240, CAP},
  {K::TextBox,      "Text3",       "",                                           5640,  6480, 1200,  315, FIGURE},
  {K::Label,        "Label8",      "Cost Variance:",                               3480,  6885, 2100,  240, CAP},
  {K::TextBox,      "txtCV",       "",                                           5640,  6840, 1200,  315, FIGURE},
  {K::Label,        "Label9",      "Total Available Quantity:",                    6960,  5805, 2100,  240, CAP},
  {K::TextBox,      "Text6",       "",                                           9120,  5760, 1200,  315, FIGURE},
  {K::Label,        "Label12",     "Reserved Quantity:",                           6960,  6165, 2100,  240, CAP},
  {K::TextBox,      "Text7",       "",                                           9120,  6120, 1200,  315, FIGURE},
  {K::CommandButton,"Command39",   "",                                          10335,  6120,  225,  315, "ToolTipText=Show reserved items."},
  {K::Label,        "Label13",     "Quantity Delta:",                              6960,  6525, 2100,  240, CAP},
  {K::TextBox,      "Text8",       "",                                           9120,  6480, 1200,  315, FIGURE},
  {K::CommandButton,"Command1",    "",                                            120,  7740,  580,  480, "ToolTipText=Click to export information to an excel spreadsheet."},
  {K::CommandButton,"Command31",   "",                                            780,  7740,  580,  480, "ToolTipText=Click to copy summary information to your clipboard."},
  {K::CommandButton,"Command3",    "",                                           1440,  7740,  580,  480, "ToolTipText=Item's transaction log."},
  {K::CommandButton,"Command2",    "",                                           9980,  7740,  580,  480, "Cancel=1;ToolTipText=Click to close inventory details window."},
};
// clang-format on
#undef CAP
#undef FIGURE
#undef BOX
TALLIMAR_FORM(frmFullView)

enum Column { ColWarehouse, ColStockLoc, ColQuantity, ColCost, ColExpired, ColReceived, ColUser };

// The lowest byte is red: 0xFE is 254, 0xFC is 252, and the blue byte is 0.
constexpr std::int32_t White = 0x00FFFFFF, Yellow = 0x0000FCFE;  // RGB(254, 252, 0)
// The average cost of lots that hold nothing, and the variance from it: there is none.
constexpr const char* NoAverage = "N/A";

std::string upperText(dao::Recordset& rs, const char* column) {
  return vb::UCase(vb::Trim(shared::textOf(rs[column].Value())));
}

std::string format(double value, const char* mask) {
  // The masks in use fix the least and the greatest number of decimals: "0.0##" turns 12 into 12.0
  // and 1.23456 into 1.235, while "0.00#" turns 2.5 into 2.50.
  return vb::Format(vb::Variant(value), mask);
}

// Strict reading: the locale's number syntax, anything else (the empty text too) an error.
double strict(const std::string& text) {
  // An error raised here ends the running attempt of the data routine, so a box that must hold a
  // number cannot quietly count as zero.
  return vb::CDbl(vb::Variant(text));
}

// Brings the grid back to a heading and one blank row. The widths add up to 10080 of the grid's
// 10440 twips. The titles, the widths and the Column enumeration share one order, so a new column
// has to be entered in all three and in the column counts.
void writeHeadings(ui::FlexGrid& g) {
  const char* titles[] = {"Warehouse", "StockLocation", "Quantity",     "Cost",
                          "Expired?",  "Date Received", "User Received"};
  const int widths[] = {2145, 1995, 840, 990, 885, 1905, 1320};
  g.Clear();
  g.setCols(7);
  g.setRows(2);
  // The bold setting below applies to the current cell, so row 0 must be current while the columns
  // are walked.
  g.setRow(0);
  for (int c = 0; c < 7; ++c) {
    g.setColWidth(c, widths[c]);
    g.setColAlignment(c,
                      c == ColQuantity || c == ColCost ? ui::flexAlignRightCenter : ui::flexAlignLeftCenter);
    g.setTextMatrix(0, c, titles[c]);
    g.setCol(c);
    g.setCellFontBold(true);
  }
  g.setCol(0);
  // Leaves the first blank row current; LoadFullView starts writing at the grid's current row.
  g.setRow(1);
}

// The number of rows a query returns.
int rowCount(dao::Database& db, const std::string& sql, const std::string& item) {
  dao::Recordset rs = db.OpenRecordset(sql, {item});
  int n = 0;
  // Counts by walking to the end of the records. With the Distinct queries used here, each
  // different value counts once, however many lots share it.
  for (; !rs.EOF_(); rs.MoveNext()) ++n;
  return n;
}

}  // namespace

frmFullView::frmFullView() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command31_Click", [this] { Command31_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command39_Click", [this] { Command39_Click(); });
  // F2 in the reserved quantity box does the same as the small button beside it.
  on("Text7_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyF2) Command39_Click();
  });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmFullView::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture4")); });
  // The transaction log can be opened from here only under option 22.
  host::ignoreErrors([&] { button("Command3").setEnabled(catalog::optionSet(22)); });
}

// Label17 and Text6 must be filled before the call: the first names the item for the queries, the
// second is the available quantity from which the delta is worked out. The whole filling is one
// data routine, so a failure at any step ends the attempt and leaves the later boxes as they were.
void LoadFullView(const std::string& warehouse, const std::string& stockLoc) {
  frmFullView& w = ui::form<frmFullView>();
  ui::FlexGrid& g = w.grid("Flx1");
  const bool costsShown = catalog::costsVisible();
  const auto box = [&](const char* name) -> ui::TextBox& { return w.text(name); };
  host::runDataRoutine({"VM169", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    // Starting values for each attempt, so that a box not reached after a failure does not show
    // the figure of an earlier item. Text6 must stay out of this list, as it holds the opener's
    // figure.
    const std::pair<const char*, const char*> resets[] = {
        {"txtExpired", "0.00"}, {"Text5", "0"}, {"txtReceipts", "0"}, {"txtCV", "0.0"},
        {"Text1", "0.0"},       {"Text7", "0"}, {"Text8", "0.0"},     {"Text3", "0.0"}};
    for (const auto& [name, value] : resets) box(name).setText(value);
    double expired = 0;
    writeHeadings(g);
    const std::string item = vb::UCase(vb::Trim(w.label("Label17").Caption()));
    dao::Database db = shared::openItemDatabase();
    std::string dar, expires, cost;
    {
      // An item that is not in gItems is raised as an error, so it ends in the routine's failure
      // handling instead of an empty window.
      dao::Recordset rs = db.OpenRecordset("Select DAR, Expires, Cost from gItems where Item = ?", {item});
      if (rs.EOF_()) throw std::runtime_error("The item " + item + " does not exist.");
      dar = vb::Trim(shared::textOf(rs["DAR"].Value()));
      expires = upperText(rs, "Expires");
      cost = vb::Trim(shared::textOf(rs["Cost"].Value()));
    }
    {
      // An asterisk as the warehouse lists all lots of the item, and stockLoc is then ignored.
      // Otherwise only the lots of that warehouse and stock location are read. The parameters are
      // chosen by the same flag, since their number must match the question marks.
      const bool all = warehouse == "*";
      dao::Recordset rs =
          db.OpenRecordset((all ? std::string("Select * from Inventory where Item = ?")
                                : std::string("Select * from Inventory where Item = ? and Warehouse = ? and "
                                              "StockLoc = ?")) +
                               " order by " + shared::receivedDateSql("DateReceived") + " Desc",
                           all ? dao::Params{item} : dao::Params{item, warehouse, stockLoc});
      for (; !rs.EOF_(); rs.MoveNext()) {
        // The grid's current row is the writing position: it starts at 1 and moves down at the end
        // of each pass.
        const int r = g.Row();
        const std::string quantity = shared::textOf(rs["Quantity"].Value());
        const std::string received = vb::Trim(shared::textOf(rs["DateReceived"].Value()));
        const std::string state = stock::lotExpiredCell(expires, dar, received);
        g.setTextMatrix(r, ColWarehouse, upperText(rs, "Warehouse"));
        g.setTextMatrix(r, ColStockLoc, upperText(rs, "StockLoc"));
        g.setFigureMatrix(r, ColQuantity, format(vb::valOfPrefixed(quantity), "0.0##"));
        // When costs are hidden the word goes into the cell itself, so an export of the grid does
        // not contain them either.
        g.setFigureMatrix(
            r, ColCost,
            costsShown ? format(vb::valOfPrefixed(shared::textOf(rs["Cost"].Value())), "0.00#") : "Hidden");
        g.setTextMatrix(r, ColExpired, state);
        g.setTextMatrix(r, ColReceived, vb::UCase(vb::Trim(stock::lotReceivedCell(received))));
        g.setTextMatrix(r, ColUser, upperText(rs, "UserReceived"));
        // Only lots marked "YES" add to the expired total; any other text in that cell leaves the
        // lot out.
        if (state == "YES") expired += vb::valOfPrefixed(quantity);
        // One blank row is added after each lot, so the grid ends with an unused row. Three lots
        // give five rows: the heading, the lots and the blank one. The loop over the values and
        // the receipt count below both allow for it.
        g.setRows(g.Rows() + 1);
        g.setRow(r + 1);
      }
    }
    // Counted over the whole item, even when the grid lists one location only. The stock location
    // count below works the same way.
    box("Text4").setText(
        std::to_string(rowCount(db, "Select Distinct Warehouse from Inventory where Item = ?", item)));
    {
      // The sum covers all reservations of the item, whatever warehouse is listed. The quantities
      // are converted with cdbl inside the query so that they add up as numbers.
      dao::Recordset rs =
          db.OpenRecordset("Select sum(cdbl(Quantity)) as Qty from InvReserved where PartNumber = ?", {item});
      box("Text7").setText(format(rs.EOF_() ? 0 : vb::valOfPrefixed(rs["Qty"].Value()), "0.0##"));
    }
    box("Text5").setText(
        std::to_string(rowCount(db, "Select Distinct StockLoc from Inventory where Item = ?", item)));
    // Replaces the starting value only now, when all listed lots have been added up.
    box("txtExpired").setText(format(expired, "0.0##"));
    if (costsShown) {
      // The standard cost comes from the item's own record, not from the lots.
      box("Text1").setText(vb::Format(vb::Variant(cost), "0.00#"));
      double value = 0, listed = 0;
      for (int r = 1; r < g.Rows(); ++r) {
        // Passes over the unused last row, which has no warehouse.
        if (vb::Trim(g.TextMatrix(r, ColWarehouse)).empty()) continue;
        // Works on the cells, so quantity and cost enter with the three decimals at most that the
        // grid shows.
        value += vb::Val(g.TextMatrix(r, ColQuantity)) * vb::Val(g.TextMatrix(r, ColCost));
        listed += vb::Val(g.TextMatrix(r, ColQuantity));
      }
      // Must be set before the average, which reads this box back. Lots of 10 at 2.00 and 5 at
      // 3.50 have the value 20 + 17.5 = 37.50 and the quantity 15, so the average becomes 37.50 /
      // 15 = 2.50. A value of zero or less gives an average of 0.00.
      box("Text2").setText(format(value, "0.00#"));
      // The average over the listed lots, expired or not: their value over their quantity (the
      // available box counts other lots: the whole item's, and for an expiring item fresh ones only).
      // Lots that hold nothing give no average, and no variance from it.
      if (listed == 0)
        box("Text3").setText(NoAverage);
      else if (!(vb::valOfPrefixed(box("Text2").Text()) > 0))
        box("Text3").setText("0.00");
      else
        box("Text3").setText(format(strict(box("Text2").Text()) / listed, "0.00#"));
    } else {
      // The boxes get the same word as the cost cells. Text1 and Text3 then hold equal texts, so
      // the variance below comes out as 0.0 and does not reveal a cost.
      for (const char* name : {"Text1", "Text2", "Text3"}) box(name).setText("Hidden");
    }
    ui::TextBox& delta = box("Text8");
    // Available less reserved: 12 and 5 give 7.0, 5 and 12 give -7.0. Text7 must have been filled
    // by now, and a text in Text6 that is not a number fails the attempt.
    delta.setText(format(strict(box("Text6").Text()) - strict(box("Text7").Text()), "0.0##"));
    // White is kept for a positive delta; zero and less turn yellow. The colour is decided before
    // the plus sign is put in front of the text.
    delta.setBackColor(vb::valOfPrefixed(delta.Text()) > 0 ? White : Yellow);
    // Zero gets the sign too: equal quantities show +0.0 on yellow.
    if (delta.Text().find('-') == std::string::npos) delta.setText("+" + delta.Text());
    // The heading and the blank last row are taken off: five rows mean three receipts. Without
    // lots the grid has two rows and the count is 0.
    box("txtReceipts").setText(std::to_string(g.Rows() - 2));
    if (box("Text3").Text() == NoAverage)
      box("txtCV").setText(NoAverage);
    else
      box("txtCV").setText(
          format(vb::valOfPrefixed(box("Text1").Text()) - vb::valOfPrefixed(box("Text3").Text()), "0.0##"));
  });
}

void frmFullView::Command1_Click() {
  // Label10 and Label11 lie over the grid and are hidden by design; they carry the export message
  // and its percentage.
  ExportGridToWorkbook(grid("Flx1"), label("Label10"), label("Label11"), "VM242");
}

void frmFullView::Command31_Click() {
  // The order here is the order of the lines in the copied text. It is independent of the
  // arrangement of the boxes in the window.
  const std::pair<const char*, const char*> lines[] = {{"Warehouse locations: ", "Text4"},
                                                       {"Stock locations: ", "Text5"},
                                                       {"Total available quantity: ", "Text6"},
                                                       {"Total expired quantity: ", "txtExpired"},
                                                       {"Total reserved quantity: ", "Text7"},
                                                       {"Quantity delta: ", "Text8"},
                                                       {"Current cost per unit: ", "Text1"},
                                                       {"Average cost per unit: ", "Text3"},
                                                       {"Inventory value: ", "Text2"},
                                                       {"# of active receipts: ", "txtReceipts"},
                                                       {"Cost variance: ", "txtCV"}};
  std::string summary;
  host::ignoreErrors([&] { summary = "Part #" + vb::Trim(label("Label17").Caption()) + "\r\n"; });
  // Each line ignores its own errors, so a box that cannot be read costs its line only. ShownText
  // is used so that the summary has the figures as the user sees them, including "Hidden" or
  // "N/A".
  for (const auto& [caption, name] : lines)
    host::ignoreErrors([&] { summary += caption + vb::Trim(text(name).ShownText()) + "\r\n"; });
  host::ignoreErrors([] { ui::ClipboardClear(); });
  host::ignoreErrors([&] { ui::setClipboardText(summary); });
  host::ignoreErrors([] {
    ui::MsgBox("Summary information has been copied to your clipboard.", ui::vbInformation, "Copy Complete");
  });
}

void frmFullView::Command3_Click() {
  host::ignoreErrors([&] {
    // Hands over the item and this window along with the request, so the log is opened for the
    // part shown here.
    ui::openWindow("frmXactions", {label("Label17").Caption(), static_cast<ui::Form*>(this), true});
  });
}

void frmFullView::Command39_Click() {
  // Judged by the figure in the box, which was read when the window was filled; reservations made
  // since then are not seen by this test.
  if (vb::valOfPrefixed(text("Text7").Text()) == 0) {
    ui::MsgBox("There are no work orders currently reserving this part.", ui::vbInformation, "No Reserves");
    return;
  }
  host::ignoreErrors([] { workorders::OpenReservationsWindow(); });
}

void OpenFullView(const std::string& item, const std::string& onHand, const std::string& warehouse,
                  const std::string& stockLoc) {
  frmFullView& w = ui::form<frmFullView>();
  // Item and available quantity go in first, because LoadFullView reads them from these controls
  // instead of getting them as arguments.
  host::ignoreErrors([&] { w.label("Label17").setCaption(item); });
  host::ignoreErrors([&] { w.text("Text6").setText(onHand); });
  LoadFullView(warehouse, stockLoc);
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", w.picture("Picture3")); });
  // Shown last, as a modal window holds the caller until it is closed. It is also shown after a
  // failed load, with whatever was filled by then.
  host::ignoreErrors([&] { w.Show(ui::vbModal); });
}

}  // namespace details
