/*
 * Shows where the stock of one item lies, as grid rows, chart bars, totals and a capacity gauge.
 * OpenOnHandWindow puts the item into Label17, calls ShowOnHandQuantity to query and fill the
 * controls, and then shows the window modally. Label17 is the window's only record of its item:
 * the button handlers read it back whenever they open another window or refill this one. The fill
 * runs inside a retrying data routine, so it clears the grid and starts its sums afresh on each
 * pass.
 */
#include "details/frmOHQ.h"

#include <array>
#include <cmath>
#include <vector>

#include "admin/frmDataZoom.h"
#include "catalog/lookupstate.h"
#include "details/frmFullView.h"
#include "details/gridexport.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/onhandsum.h"
#include "shared/receiptdate.h"
#include "stock/stocklevelview.h"
#include "stock/translaunch.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace details {

namespace {

using K = ui::Kind;

// With no control box, Command2 closes the window, by click or through Esc because of its
// Cancel=1; Default=1 gives Enter to Command1.
const ui::FormSpec kForm{
    "frmOHQ", "On-Hand Quantity", 13560, 6660,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// Shared settings of the plain caption labels, undefined again after the table. Rows that name a
// Container give their position relative to that control and not to the form.
#define LABEL "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name           caption                                       left   top  width height settings
  {K::Shape,        "Shape1",      "",                                            -120,  -120, 13800, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",    "",                                               0,     0, 1275,  930, "BorderStyle=0;BackColor=&H00800000&"},
  {K::PictureBox,   "Picture1",    "",                                           9555,   330, 3800,  300, "BorderStyle=0;BackColor=&H00800000&;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "Picture11",   "",                                               0,   960, 13560,  135, "BorderStyle=0"},
  {K::Label,        "lblLocation", "Location On-Hand Quantity",                    135,  1140, 8000,  240, LABEL},
  {K::PictureBox,   "Picture4",    "",                                             120,  1440, 13320,  420, "BorderStyle=0;BackColor=&H00800000&"},
  {K::Label,        "Label17",     "Part Number:",                                   0,    60, 13320,  300, "Container=Picture4;BackStyle=0;FontName=Arial;FontSize=11.25;FontBold=1;ForeColor=&H00FFFFFF&;Alignment=2;ToolTipText=Item (Part Number)"},
  {K::Grid,         "Flx1",        "",                                             135,  1980, 10395, 3375, "FixedRows=1;FixedCols=0;Rows=1;Cols=3"},
  {K::Chart,        "m1",          "",                                           10560,  1980, 2895, 3135},
  {K::PictureBox,   "picNoGraph",  "",                                           10560,  1980, 2895, 3135, "BorderStyle=1;Visible=0"},
  {K::Label,        "Label7",      "No chart to display.",                         120,  1440, 2600,  240, "Container=picNoGraph;BackStyle=0;Alignment=2"},
  {K::PictureBox,   "Picture5",    "",                                           10560,  5145, 2895,  210, "BorderStyle=0;BackColor=&H80000005&;ToolTipText=Capacity Gauge"},
  {K::Label,        "Label4",      "Number of Items:",                             135,  5400, 1800,  240, LABEL},
  {K::Label,        "Label3",      "",                                            2000,  5400, 3500,  240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ToolTipText=Number of items."},
  {K::Label,        "Label1",      "Total Location Quantity:",                    7000,  5400, 2400,  240, LABEL},
  {K::Label,        "Label2",      "",                                            9450,  5340, 3000,  330, "BackStyle=0;FontName=Arial;FontSize=12;FontBold=1;ToolTipText=Total Inventory Quantity"},
  {K::Label,        "Label5",      "Exporting Report to Excel... Please wait.",      0,  3000, 13560,  480, "BackStyle=0;FontName=Arial;FontSize=21.75;Alignment=2;Visible=0"},
  {K::Label,        "Label6",      "0%",                                             0,  3480, 13560,  480, "BackStyle=0;FontName=Arial;FontSize=21.75;ForeColor=&H000000FF&;Alignment=2;Visible=0"},
  {K::CommandButton,"Command1",    "",                                             135,  6075,  580,  480, "Default=1;ToolTipText=Click to view inventory details."},
  {K::CommandButton,"Command6",    "",                                             795,  6075,  580,  480, "ToolTipText=Click to perform a location transfer."},
  {K::CommandButton,"Command21",   "",                                            1455,  6075,  580,  480, "ToolTipText=Click for stocking level details."},
  {K::CommandButton,"Command3",    "",                                           12195,  6075,  580,  480, "ToolTipText=Click to export information to an excel spreadsheet."},
  {K::CommandButton,"Command2",    "",                                           12855,  6075,  580,  480, "Cancel=1;ToolTipText=Click to close the OHQ window."},
};
// clang-format on
#undef LABEL
TALLIMAR_FORM(frmOHQ)

constexpr std::int32_t Black = 0, White = 0x00FFFFFF;

// A setting whose text does not parse as a colour yields the fallback, so the gauge can still be
// drawn.
std::int32_t settingColour(const std::string& text, std::int32_t fallback) {
  const auto colour = vb::parseColour(text);
  return colour ? static_cast<std::int32_t>(*colour) : fallback;
}

// The capacity gauge: three coloured bands by the capacity limits and a pointer at the total.
void drawGauge(ui::PictureBox& gauge, double total, double totalMax) {
  const host::SettingsState& s = host::settings();
  // The scale S is 40 units shorter than the control, and L and U are the two limits on it. A
  // gauge 2895 wide has S = 2855; limits of 20 and 80 percent then give L = 571 and U = 2284.
  const double W = gauge.Width(), H = gauge.Height();
  const double S = W - 40, L = S * s.CapLow / 100.0, U = S * s.CapHigh / 100.0;
  // The pointer position is the filled share of the scale: 50 of 200 on S = 2855 is 713.75,
  // rounded to 714. A total maximum below 1 gives 0 and so avoids dividing by zero.
  const double P = totalMax < 1 ? 0 : vb::roundHalfEven(total / totalMax * S);
  gauge.Cls();
  const std::int32_t low = settingColour(s.CapBgLow, 0xFFFF), ok = settingColour(s.CapBgOK, 0xC000),
                     high = settingColour(s.CapBgHigh, 0xFF);
  // The bands are painted one unit at a time as vertical lines. The last one runs to W and not to
  // S, so the margin beyond the scale takes the high colour too.
  for (double x = 1; x <= L; ++x) gauge.DrawLine(x, 0, x, H, low);
  for (double x = L + 1; x <= U - 1; ++x) gauge.DrawLine(x, 0, x, H, ok);
  for (double x = U; x <= W; ++x) gauge.DrawLine(x, 0, x, H, high);
  // Each limit gets a black and a white line side by side. The second is scaled by W - 20 instead
  // of W - 40, which shifts it slightly to the right: at width 2895, 571 and 575 for a limit of
  // 20, 2284 and 2300 for a limit of 80. The lines must follow the bands, which would paint over
  // them.
  gauge.DrawLine(L, 0, L, H, Black);
  gauge.DrawLine((W - 20) * s.CapLow / 100.0, 0, (W - 20) * s.CapLow / 100.0, H, White);
  gauge.DrawLine(U, 0, U, H, White);
  gauge.DrawLine((W - 20) * s.CapHigh / 100.0, 0, (W - 20) * s.CapHigh / 100.0, H, Black);
  // Zero means no usable maximum or a share that rounds to nothing; the gauge then shows its bands
  // without a pointer.
  if (P == 0) return;
  // The lines start along the top edge from P - 59 to P + 60 and all meet at half height, which
  // makes a filled triangle pointing down at P.
  for (int w = 1; w <= 120; ++w) gauge.DrawLine(P + w - 60, 0, P, H / 2, Black);
}

// Turns the displayed heading into the lookup form of the item, so " ab-1 " becomes "AB-1".
// OpenOnHandWindow normalizes the item the same way for the first fill, and the two must stay
// alike for a refill to find the same item.
std::string itemOf(frmOHQ& w) {
  return vb::UCase(vb::Trim(w.label("Label17").Caption()));
}

}  // namespace

frmOHQ::frmOHQ() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Flx1_DblClick", [this] { Flx1_DblClick(); });
  on("Command21_Click", [this] { Command21_Click(); });
  on("Command6_Click", [this] { Command6_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Label17_DblClick",
     [this] { host::ignoreErrors([&] { admin::ShowDataZoom(label("Label17").Caption()); }); });
}

void frmOHQ::Form_Load() {
  // The two pictures are guarded separately, so one that fails does not hold back the other.
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1")); });
}

void frmOHQ::Command21_Click() {
  // The item goes along twice: as the heading shows it, and trimmed and upper-cased by itemOf.
  host::ignoreErrors([&] { stock::OpenStockLevelsView(label("Label17").Caption(), itemOf(*this)); });
}

// The refill comes after the transfer window call returns, and is skipped if this window was
// unloaded in the meantime.
void frmOHQ::Command6_Click() {
  stock::OpenTransferWindow(true);
  // The grid, totals, chart and gauge show the quantities the transfer left.
  if (isLoaded()) ShowOnHandQuantity(itemOf(*this));
}

void frmOHQ::Command3_Click() {
  ExportGridToWorkbook(grid("Flx1"), label("Label5"), label("Label6"), "VM252");
}

void frmOHQ::Command1_Click() {
  // The "*" takes the place of the warehouse that Flx1_DblClick passes, because here the whole
  // item is wanted and not one location.
  OpenFullView(label("Label17").Caption(), label("Label2").Caption(), "*", "");
}

void frmOHQ::Flx1_DblClick() {
  // A double click opens the same window as Command1, so it obeys that button's state; otherwise
  // it would get round lotViewAllowed = false.
  const ui::CommandButton& lots = button("Command1");
  if (!lots.Enabled() || !lots.Visible()) return;
  ui::FlexGrid& g = grid("Flx1");
  std::string warehouse, stockLoc;
  host::ignoreErrors([&] {
    // Text reads the current cell, so the column is moved before each read while the row stays the
    // one the user clicked.
    g.setCol(1);
    stockLoc = g.Text();
    g.setCol(0);
    warehouse = g.Text();
  });
  OpenFullView(label("Label17").Caption(), label("Label2").Caption(), warehouse, stockLoc);
}

void ShowOnHandQuantity(const std::string& item) {
  frmOHQ& w = ui::form<frmOHQ>();
  ui::FlexGrid& g = w.grid("Flx1");
  ui::Chart& chart = w.chart("m1");
  host::runDataRoutine({"VM153", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    // Everything a former fill left is reset first, because the same window is filled again after
    // a transfer and the routine may run more than once. The axis maximum of 1 holds until the
    // real one is known.
    chart.setColumnCount(2);
    chart.setRowCount(1);
    chart.setChartType(ui::vtChChartType2dBar);
    chart.setValueMax(1);
    chart.setShowLegend(false);
    g.Clear();
    g.setRows(1);
    g.setCols(3);
    const char* headers[] = {"Warehouse", "Stock Location", "Quantity"};
    const double widths[] = {4155, 3750, 2040};
    for (int c = 0; c < 3; ++c) {
      g.setTextMatrix(0, c, headers[c]);
      g.setColWidth(c, widths[c]);
      g.setColAlignment(c, c == 2 ? ui::flexAlignRightTop : ui::flexAlignLeftBottom);
      // CellFontBold applies to the current cell only, so the row and column are set before it.
      g.setRow(0);
      g.setCol(c);
      g.setCellFontBold(true);
    }
    // The counters live inside the lambda so that a repeated attempt starts from zero and does not
    // add to a half-finished sum. Starting axisMax at 1 keeps the chart axis above zero when no
    // location has a maximum.
    int rows = 0;
    double total = 0, totalMax = 0, axisMax = 1;
    dao::Database db = shared::openItemDatabase();
    std::string expires;
    {
      dao::Recordset rs = db.OpenRecordset("Select Expires from gItems where Item = ?", {item});
      // An unknown item leaves by exception before any row, total or gauge is written, and so
      // differs from a known item without stock, which gets an empty grid and a total of zero.
      if (rs.EOF_()) throw std::runtime_error("Item " + item + " does not exist.");
      // The expiry mark read as the detail pane's on-hand figure reads it.
      expires = vb::UCase(vb::Trim(shared::textOf(rs["Expires"].Value())));
    }
    // Lots are added up per warehouse, location and maximum; maxqty has to be in the grouping
    // because it is selected without an aggregate. This query and the one for expiring items take
    // the item as their single parameter and return the same four columns, so one loop reads both.
    std::string sql =
        "Select warehouse, stockloc, maxqty, sum(cdbl(quantity)) as Qty from Inventory where [Item] = ? "
        "group by warehouse, stockloc, maxqty";
    // Expired lots are left out where they cannot be issued.
    if (expires == "YES" && !shared::expiredLotsIssuable())
      sql = std::string(
                "SELECT I.WAREHOUSE, I.STOCKLOC, I.MAXQTY, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, "
                "GITEMS G Where G.Item = i.Item AND I.ITEM = ? AND ") +
            shared::freshLotCondition("i.DateReceived") + " group by i.warehouse, i.stockloc, i.maxqty";
    // The groups are collected before anything is drawn, since the chart needs its row count
    // before data is set and a recordset read forward does not give that count in advance.
    std::vector<std::array<std::string, 4>> groups;
    {
      dao::Recordset rs = db.OpenRecordset(sql, {item});
      for (; !rs.EOF_(); rs.MoveNext())
        groups.push_back({shared::textOf(rs["Warehouse"].Value()), shared::textOf(rs["StockLoc"].Value()),
                          shared::textOf(rs["MaxQty"].Value()), shared::textOf(rs["Qty"].Value())});
    }
    // With no groups the chart keeps the single row from the reset.
    if (!groups.empty()) chart.setRowCount(static_cast<int>(groups.size()));
    for (const auto& [warehouse, stockLoc, maxText, qtyText] : groups) {
      // Counted up before use because grid row 0 holds the headers and the chart numbers its rows
      // from 1. The same number becomes the bar's label, so bar 3 belongs to grid row 3.
      ++rows;
      g.setRows(rows + 1);
      g.setTextMatrix(rows, 0, vb::Trim(warehouse));
      g.setTextMatrix(rows, 1, vb::Trim(stockLoc));
      // The format keeps at least one decimal and at most three: 12 shows as 12.0 and 3.14159 as
      // 3.142.
      g.setFigureMatrix(rows, 2, vb::Format(vb::Variant(qtyText), "0.0##"));
      // The sums use the query's own text and not the formatted cell, so display rounding does not
      // add up in the total.
      const double quantity = vb::valOfPrefixed(qtyText), max = vb::valOfPrefixed(maxText);
      total += quantity;
      chart.setData(rows, 1, quantity);
      // The second column is the room left at the location: 30 in stock with a maximum of 100
      // gives 30 and 70.
      chart.setData(rows, 2, max - quantity);
      chart.setRowLabel(rows, " " + std::to_string(rows));
      totalMax += max;
      axisMax = std::max(axisMax, max);
    }
    chart.setValueMax(axisMax);
    w.label("Label2").setFigureCaption(vb::Format(vb::Variant(total), "0.0##"));
    w.label("Label4").setCaption("Number of Locations:");
    ui::Label& count = w.label("Label3");
    count.setCaption(std::to_string(rows));
    count.Move(2000, count.Top(), 3500, count.Height());
    // The gauge needs both finished sums, so it is drawn after the loop.
    drawGauge(w.picture("Picture5"), total, totalMax);
    chart.setDivisions(1, 0);
    g.setCol(0);
  });
}

// The order of the tests matters: level 0 is refused before the super user flag is looked at. Val
// turns text without a leading number into 0, so an empty level is refused as well. Other levels
// need a "1" as the 20th character of the option flags; a shorter string gives an empty piece and
// so a refusal.
bool userMayTransfer() {
  const host::HostContext& c = host::ctx();
  const double level = vb::Val(c.UserLevel);
  if (level == 0) return false;
  if (level == 2 || c.SuperUser == 1) return true;
  return vb::Mid(c.OptionFlags, 20, 1) == "1";
}

void OpenOnHandWindow(const std::string& item, bool transferAllowed, bool lotViewAllowed) {
  frmOHQ& w = ui::form<frmOHQ>();
  host::ignoreErrors([&] {
    w.button("Command1").setEnabled(lotViewAllowed);
    ui::Label& heading = w.label("Label17");
    // The caption is set before the window can be used, because the handlers take their item from
    // it.
    heading.setCaption(item);
    w.label("lblLocation").setCaption("Item (Part Number) On-Hand Quantity");
    // An item of 65 characters keeps the designed size; from 66 on the smaller type is also moved
    // down to sit in the middle of its bar.
    if (vb::Len(item) > 65) {
      heading.setFontSize(8);
      heading.setTop(120);
    }
  });
  ShowOnHandQuantity(vb::UCase(vb::Trim(item)));
  host::ignoreErrors([&] {
    catalog::copyMainWindowPicture("Picture3", w.picture("Picture3"));
    w.button("Command6").setEnabled(transferAllowed);
    // Show must stay last: it is modal and returns only when the window is closed, so later
    // settings would come too late for the user.
    w.Show(ui::vbModal);
  });
}

}  // namespace details
