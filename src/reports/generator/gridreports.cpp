// The grid reports: items below their reorder point, capacity percentage by item, the issue
// history by part and the work-order consumptions of a date range, shown in the output window.
#include <unordered_map>

#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/settings.h"
#include "reports/generator/generator.h"
#include "reports/generator/reorderlines.h"
#include "reports/menu/frmReports.h"
#include "reports/output/frmOutput.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "shared/onhandsum.h"
#include "shared/workorderrows.h"
#include "ui/grid.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

// The output window dressed for a grid report: logo of the report menu, caption, style.
ui::FlexGrid& prepareGrid(const std::string& title, int cols, const std::vector<double>& widths) {
  // Row 0 is the heading and row 1 the empty trailing row that addRow relies on. Cutting to two
  // rows drops an earlier report's data, and row 1 is blanked because it survives the cut. Column
  // 0 is a narrow margin, so the reports' own columns start at 1.
  dressOutput(title, &ui::form<frmReports>(), "Picture3");
  ui::FlexGrid& g = ui::form<frmOutput>().grid("MFG1");
  g.setRows(2);
  g.setCols(cols);
  for (int c = 0; c < cols; ++c) g.setTextMatrix(1, c, "");
  g.setRow(0);
  for (std::size_t c = 0; c < widths.size(); ++c) g.setColWidth(static_cast<int>(c), widths[c]);
  return g;
}

// Drawing suspended while a report fills the grid: the view takes the rows once at the end, not
// once for each row added.
class GridFill {
 public:
  // Remembers the former setting before switching drawing off, and the destructor puts it back
  // even when a query throws. The reports end this object's scope before showGridReport, so
  // drawing is on again when the modal window opens.
  explicit GridFill(ui::FlexGrid& g) : g_(g), redraw_(g.Redraw()) { g_.setRedraw(false); }
  ~GridFill() { g_.setRedraw(redraw_); }
  GridFill(const GridFill&) = delete;
  GridFill& operator=(const GridFill&) = delete;

 private:
  ui::FlexGrid& g_;
  bool redraw_;
};

// Leaves the written cell as the grid's current one, which capacityGrid uses for its colour. A
// negative alignment leaves the cell's alignment alone.
void setCell(ui::FlexGrid& g, int row, int col, const std::string& text, int alignment = -1) {
  g.setRow(row);
  g.setCol(col);
  if (alignment >= 0) g.setCellAlignment(alignment);
  g.setText(text);
}

// A figure cell: it shows the figure as the desktop writes it and keeps the program's form, by
// which the output window sorts and exports it.
void setFigureCell(ui::FlexGrid& g, int row, int col, const std::string& figure, int alignment = -1) {
  // The empty setCell is there for its side effects: it selects the cell and aligns it. The figure
  // is then written by position in both forms.
  setCell(g, row, col, "", alignment);
  g.setFigureMatrix(row, col, figure, shown(figure));
}

// A new data row before the trailing empty one.
int addRow(ui::FlexGrid& g) {
  // The former trailing row becomes the data row and a new blank one takes its place: 2 rows grow
  // to 3 and the result is 1, the next call gives 4 and 2.
  g.setRows(g.Rows() + 1);
  for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(g.Rows() - 1, c, "");
  return g.Rows() - 2;
}

// The date key "YYYYMMDD" of a "MM/DD/YYYY" text, as the statements compare stored dates: the
// same whatever the machine's date order.
std::string dateKey(const std::string& mmddyyyy) {
  // "03/09/2024" becomes "20240309", so comparing the texts compares the dates. The parts are cut
  // by position, so month and day need two digits each: "3/9/2024" would give no usable key.
  const std::string t = vb::Trim(mmddyyyy);
  return vb::Right(t, 4) + vb::Left(t, 2) + vb::Mid(t, 4, 2);
}
// Rearranges the stored date the way dateKey does the bounds; the two must keep the same form.
// Both ends are included, and the start is bound before the end.
constexpr const char* kDateKeyBetween = "(Right(xDate,4) & Left(xDate,2) & Mid(xDate,4,2)) between ? and ?";

BlockEnd lowItemsGrid(ReportRun& run) {
  const bool atOrBelow = host::settings().ReorderAtOrBelow != 0;
  ui::FlexGrid& g = prepareGrid(atOrBelow ? "Items at or below reorder point." : "Items below reorder point.",
                                9, {195, 2700, 6420, 2220, 2130, 975, 975, 975, 1020});
  static const char* const headers[] = {"Item", "Description", "Warehouse", "Stock Location",
                                        "OHQ",  "RP",          "RQ",        "Delta"};
  // Column 0 is the margin and has no header, hence the shift by one here and for the cells below.
  for (int c = 1; c <= 8; ++c) setCell(g, 0, c, headers[c - 1]);
  {
    const GridFill fill(g);
    dao::Database db = openReportFile(schema::file::gTalm);
    dao::Recordset rs = shared::openLowItems(db);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string item = fieldText(rs["Item"].Value());
      const std::string marker = usageMarker(db, item);
      const int row = addRow(g);
      const vb::Variant q = rs["Q"].Value(), rp = rs["RP"].Value();
      // The order is that of the headers: four texts, then four figures. The delta is on hand less
      // reorder point, so 3 against 5 gives "-2.0".
      const std::string cells[] = {item + " " + marker,
                                   fieldText(rs["Desc"].Value()),
                                   fieldText(rs["Warehouse"].Value()),
                                   fieldText(rs["StockLoc"].Value()),
                                   quantityText(q),
                                   quantityText(rp),
                                   quantityText(rs["RQ"].Value()),
                                   vb::Format(vb::Variant(leadingNumber(q) - leadingNumber(rp)), "0.0##")};
      for (int c = 1; c <= 4; ++c) setCell(g, row, c, cells[c - 1], ui::flexAlignLeftCenter);
      // The last four go in as figures so that the window sorts them by value and still shows the
      // desktop's decimal mark.
      for (int c = 5; c <= 8; ++c) setFigureCell(g, row, c, cells[c - 1], ui::flexAlignLeftCenter);
    }
  }
  return showGridReport(run);
}

std::int32_t colourOf(const std::string& text) {
  // Reads the number the setting's text begins with; a text without one gives 0.
  return static_cast<std::int32_t>(vb::Val(text));
}

BlockEnd capacityGrid(ReportRun& run) {
  ui::FlexGrid& g = prepareGrid("Capacity Percentage by Item", 4, {195, 2400, 3480, 1455});
  static const char* const headers[] = {"Item (Part No.)", "Item Description", "Capacity %"};
  for (int c = 1; c <= 3; ++c) setCell(g, 0, c, headers[c - 1], ui::flexAlignLeftCenter);
  const host::SettingsState& s = host::settings();
  {
    const GridFill fill(g);
    const catalog::CapacityUtilizations capacities;
    dao::Database db = openReportFile(schema::file::gTalm);
    dao::Recordset rs = db.OpenRecordset("Select Item, Desc from gItems order by Item asc", {},
                                         dao::RecordsetType::ForwardOnly);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string item = fieldText(rs["Item"].Value());
      const int row = addRow(g);
      setCell(g, row, 1, item, ui::flexAlignLeftCenter);
      setCell(g, row, 2, fieldText(rs["Desc"].Value()), ui::flexAlignLeftCenter);
      // The sign is taken off so that CDbl can read the number below, and put back for the cell.
      const std::string percent = vb::Replace(capacities.of(item), "%", "");
      setFigureCell(g, row, 3, percent + "%", ui::flexAlignLeftCenter);
      const double fraction = vb::CDbl(vb::Variant(percent)) / 100;
      // Both limits belong to the middle band. With limits 50 and 90, 40 % takes the low colour,
      // 50 % and 90 % the middle one and 95 % the high one.
      const std::string band = fraction < s.CapLow / 100.0    ? s.CapBgLow
                               : fraction > s.CapHigh / 100.0 ? s.CapBgHigh
                                                              : s.CapBgOK;
      // Colours the current cell, which is the percentage because setFigureCell has just selected
      // it. Selecting another cell in between would move the colour.
      g.setCellBackColor(colourOf(band));
    }
    // Takes away the trailing empty row, so the list ends with its last item; without items only
    // the heading is left. The current cell then goes back to the first heading instead of staying
    // on the last row.
    g.setRows(g.Rows() - 1);
    g.setRow(0);
    g.setCol(1);
  }
  return showGridReport(run);
}

BlockEnd issueHistoryGrid(ReportRun& run) {
  // Asked before the grid is prepared, so a cancelled prompt leaves the output window as it was.
  if (!askDateRange()) return cancelReport(run);
  const ReportState& r = reportState();
  ui::FlexGrid& g = prepareGrid("Transactions by Item (" + r.RangeStart + " - " + r.RangeEnd + ")", 10,
                                {195, 2400, 3480, 1455, 1335, 2235, 2205, 1290, 1245, 1575});
  // The alignment here is for the heading only. The cells below repeat the same number in their
  // own calls, so a change to a column must be made in both places.
  struct Column {
    const char* header;
    int alignment;
  };
  static const Column columns[] = {{"Item (Part No.)", 1},
                                   {"Item Description", 1},
                                   {"Stock Location", 1},
                                   {"Current OHQ", 7},
                                   {"# of Check Out Transactions", 7},
                                   {"Total Quantity Checked Out", 7},
                                   {"Unit Price", 7},
                                   {"Total Cost", 7},
                                   {"Currency", 1}};
  for (int c = 1; c <= 9; ++c) setCell(g, 0, c, columns[c - 1].header, columns[c - 1].alignment);
  {
    const GridFill fill(g);
    dao::Database items = openReportFile(schema::file::gTalm);
    dao::Database log = openReportFile(schema::file::gXact);
    // Grouped by the cost first so that SQLite reads the log straight through: grouped by the item
    // first, it walks the item index and looks up every row of the log in turn. The order of the
    // rows is the groups' own (item, stock location, cost), spelled out.
    dao::Recordset rs = log.OpenRecordset(
        std::string(
            "Select xItem, xFromST, xCost, count(txID) as CID, Sum(cdbl(xQty)) as tQty from Trans where "
            "(xType = 'CHECK-OUT' or xType = 'WO CONSUME') and ") +
            kDateKeyBetween + " Group By xCost, xFromST, xItem Order by xItem asc, xFromST asc, xCost asc",
        {dateKey(r.RangeStart), dateKey(r.RangeEnd)});
    // An item has one row for each stock location and cost, so 2 locations with 3 costs each make
    // 6 rows but only one on-hand lookup.
    std::unordered_map<std::string, std::string> currentOnHand;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string item = fieldText(rs["xItem"].Value());
      std::string desc, currency;
      {
        // Description and currency are in another database file than the log, hence a lookup for
        // each row and no join. An item no longer in gItems is still listed, with both left blank.
        dao::Recordset aux = items.OpenRecordset("Select Desc, Currency from gItems where Item = ?", {item});
        if (!aux.EOF_()) {
          desc = fieldText(aux["Desc"].Value());
          currency = fieldText(aux["Currency"].Value());
        }
      }
      const int row = addRow(g);
      setCell(g, row, 1, item, 1);
      setCell(g, row, 2, desc, 1);
      setCell(g, row, 9, currency, 1);
      setCell(g, row, 3, fieldText(rs["xFromST"].Value()), 1);
      // The item's on hand as the main window shows it, read once for its rows.
      auto onHand = currentOnHand.find(item);
      if (onHand == currentOnHand.end())
        onHand =
            currentOnHand.emplace(item, vb::Format(vb::Variant(shared::issuableOnHand(items, item)), "0.0##"))
                .first;
      // This is the figure for the whole item, repeated on each of its rows, and not the stock of
      // the location beside it.
      setFigureCell(g, row, 4, onHand->second, 7);
      const vb::Variant qty = rs["tQty"].Value(), cost = rs["xCost"].Value();
      setCell(g, row, 5, fieldText(rs["CID"].Value()), 7);
      setFigureCell(g, row, 6, formatNumber(vb::Variant(fieldText(qty)), "0.0##"), 7);
      const std::string unitPrice = formatNumber(vb::Variant(fieldText(cost)), "0.00#");
      // Multiplies the values, not the rounded texts: 3 at 1.2346 shows a unit price of "1.235"
      // and a total of "3.704", where the shown price would give 3.705.
      const std::string total = vb::Format(vb::Variant(leadingNumber(qty) * leadingNumber(cost)), "0.00#");
      // Costs are hidden here as in every other list report for users who may not see them.
      if (run.showCosts) {
        setFigureCell(g, row, 7, unitPrice, 7);
        setFigureCell(g, row, 8, total, 7);
      } else {
        // Written with setCell, so the cell keeps no figure behind the word that sorting or export
        // could bring out.
        setCell(g, row, 7, "[HIDDEN]", 7);
        setCell(g, row, 8, "[HIDDEN]", 7);
      }
    }
  }
  return showGridReport(run);
}

BlockEnd consumptionGrid(ReportRun& run) {
  if (!askDateRange()) return cancelReport(run);
  const ReportState& r = reportState();
  ui::FlexGrid& g = prepareGrid("Work Order Consumptions (" + r.RangeStart + " - " + r.RangeEnd + ")", 8,
                                {200, 2085, 1845, 765, 1245, 2310, 2900, 1020});
  static const char* const headers[] = {"Date / Time",     "Item",    "Qty.", "WO #",
                                        "Associated Item", "Account", "TxID"};
  for (int c = 1; c <= 7; ++c) setCell(g, 0, c, headers[c - 1]);
  {
    const GridFill fill(g);
    dao::Database log = openReportFile(schema::file::gXact);
    // Lists the highest transaction number first, whatever the dates within the range.
    dao::Recordset rs =
        log.OpenRecordset(std::string("Select * from Trans where xtype IN ('WO CONSUME') and ") +
                              kDateKeyBetween + " Order by txID desc",
                          {dateKey(r.RangeStart), dateKey(r.RangeEnd)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      // "Work Order #123" leaves "123", which is both shown and used to look up the associated
      // item, so the prefix has to go before the lookup. Any other text in the notes stays in it.
      const std::string workOrder = vb::Replace(fieldText(rs["Notes"].Value()), "Work Order #", "");
      const int row = addRow(g);
      const std::string cells[] = {fieldText(rs["xDate"].Value()) + " " + fieldText(rs["xTime"].Value()),
                                   fieldText(rs["xItem"].Value()),
                                   fieldText(rs["xQty"].Value()),
                                   workOrder,
                                   shared::GetWorkOrderRoutItem(workOrder),
                                   fieldText(rs["xUser"].Value()),
                                   fieldText(rs["txID"].Value())};
      for (int c = 1; c <= 7; ++c) {
        // The quantity is the one figure here; the other columns, TxID included, go in as plain
        // text.
        if (c == 3)
          setFigureCell(g, row, c, cells[c - 1], ui::flexAlignLeftCenter);
        else
          setCell(g, row, c, cells[c - 1], ui::flexAlignLeftCenter);
      }
    }
  }
  return showGridReport(run);
}

}  // namespace

ReportBlock gridBlock(int number) {
  switch (number) {
    case 45:
      return lowItemsGrid;
    case 47:
      return capacityGrid;
    case 46:
      return issueHistoryGrid;
    case 90:
      return consumptionGrid;
    // The empty block lets blockFor go on to the next family.
    default:
      return {};
  }
}

}  // namespace reports
