/*
 * Fills the output window's grid with the low items, one row per record of openLowItems, and shows
 * it modally. Each row combines the record with the item's usage state and the quantity on order
 * from the purchasing database, and the background colours follow from these. Nearly every step
 * ignores its own errors, so an unreadable value costs one cell and not the view. Window events
 * run between rows, which is why a flag turns away a second call until the first has ended.
 */
#include "alerts/lowview.h"

#include <vector>

#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "reports/output/frmOutput.h"
#include "reports/reportstate.h"
#include "shared/onhandsum.h"
#include "shared/quantitylookups.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using shared::textOf;

constexpr int LeftCenter = 1;  // cell alignment: left, centred vertically

struct Column {
  const char* heading;
  double width;
};
// The position in this table is the grid's column number. Column 0 has a width but no heading, and
// the code that fills the grid addresses the columns by these numbers.
const Column kColumns[] = {{"", 195},
                           {"Item", 2700},
                           {"Description", 5420},
                           {"Warehouse", 2220},
                           {"Stock Location", 2130},
                           {"OHQ", 975},
                           {"RP", 975},
                           {"RQ", 975},
                           {"Delta (CUR)", 1020},
                           {"On Order", 1020},
                           {"Delta (POT)", 1020}};

// A quantity as the view shows it: one to three decimals; a text that is no number unchanged.
std::string quantity(const vb::Variant& value) {
  // For example 3 gives "3.0", 2.5 gives "2.5" and 1.23456 gives "1.235".
  return vb::Format(value, "0.0##");
}
// Val reads the leading number, so an empty text or one such as "UNK" counts as 0.
double number(const std::string& text) {
  return vb::Val(text);
}

// One view at a time: the fill lets window events run between rows.
bool& viewRunning() {
  static bool running = false;
  return running;
}

// Holds the flag for one scope and clears it on every way out, exceptions included. Copying is
// barred because the end of a copy would clear the flag too early.
class RunningView {
 public:
  RunningView() { viewRunning() = true; }
  ~RunningView() { viewRunning() = false; }
  RunningView(const RunningView&) = delete;
  RunningView& operator=(const RunningView&) = delete;
};

// Writes one cell of the current row: alignment, text, background. A figure (columns 5 on) is a
// figure cell: shown as the desktop writes it, read back in the program's form.
void setCell(ui::FlexGrid& g, int row, int col, const std::string& text, std::int32_t colour) {
  // The alignment, text and colour setters act on the current cell, so row and column must be set
  // first.
  host::ignoreErrors([&] {
    g.setRow(row);
    g.setCol(col);
    g.setCellAlignment(LeftCenter);
    if (col >= 5)
      g.setFigureMatrix(row, col, text);
    else
      g.setText(text);
    g.setCellBackColor(colour);
  });
}

void setMainPointer(int pointer) {
  host::ignoreErrors([&] {
    if (ui::Form* main = reports::loadedMainWindow()) {
      main->setMousePointer(pointer);
      main->Refresh();
    }
  });
}

}  // namespace

void ShowLowQuantityView() {
  if (viewRunning()) return;
  RunningView running;
  setMainPointer(ui::vbHourglass);

  const bool atOrBelow = host::settings().ReorderAtOrBelow != 0;
  reports::dressOutput(atOrBelow ? "Items at or below reorder point. [Custom View]"
                                 : "Items below reorder point. [Custom View]",
                       reports::loadedMainWindow(), "Picture3");
  reports::frmOutput& output = ui::form<reports::frmOutput>();
  ui::FlexGrid& g = output.grid("MFG1");
  host::ignoreErrors([&] {
    // One heading row and one spare row; the fill keeps a spare row at the end throughout.
    g.setRows(2);
    g.setCols(11);
    for (int c = 1; c < 11; ++c) g.setTextMatrix(0, c, kColumns[c].heading);
    for (int c = 0; c < 11; ++c) g.setColWidth(c, kColumns[c].width);
  });
  // A normal row has the grid's own background, OutBg.
  std::int32_t normalColour = g.BackColor();
  // When OutBg does not convert to a number, the grid's own colour stays in use.
  host::ignoreErrors([&] { normalColour = vb::CLng(vb::Variant(host::settings().OutBg)); });

  dao::Database items, purchasing;
  dao::Recordset rs;
  host::ignoreErrors([&] {
    items = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
  });
  const bool purchasingOpen = host::ignoreErrors([&] { purchasing = shared::openPurchasingDatabase(); });
  host::ignoreErrors([&] { rs = shared::openLowItems(items); });

  for (;;) {
    bool atEnd = true;
    // Ends the loop when the query never opened, when the end test itself fails, or at the last
    // record. A failing test must not count as "more rows".
    if (!rs.isOpen() || !host::ignoreErrors([&] { atEnd = rs.EOF_(); }) || atEnd) break;
    std::string item;
    host::ignoreErrors([&] { item = textOf(rs["Item"].Value()); });
    if (!vb::Trim(item).empty()) {
      std::int16_t usage = 0;
      // If the lookup fails, usage stays 0 and the item is shown as a normal one.
      host::ignoreErrors([&] { usage = catalog::GetItemUsageState(items, vb::Trim(item)); });
      const bool normal = usage != 1 && usage != 2;
      const std::string marker = usage == 2 ? "(CONSUME ONLY)" : usage == 1 ? "(INACTIVE)" : "";
      const std::int32_t rowColour = usage == 2   ? ConsumeOnlyColour
                                     : usage == 1 ? InactiveColour
                                                  : normalColour;

      int row = 0;
      host::ignoreErrors([&] {
        // Adds a row and fills the one before it: the first item makes 3 rows and uses row 1, the
        // second makes 4 and uses row 2.
        g.setRows(g.Rows() + 1);
        row = g.Rows() - 2;
      });
      // Each field is read on its own, so one that fails leaves its variable empty while the
      // others still reach the row.
      vb::Variant q, rp, rq;
      std::string desc, warehouse, location;
      host::ignoreErrors([&] { desc = vb::Trim(textOf(rs["Desc"].Value())); });
      host::ignoreErrors([&] { warehouse = vb::Trim(textOf(rs["Warehouse"].Value())); });
      host::ignoreErrors([&] { location = vb::Trim(textOf(rs["StockLoc"].Value())); });
      host::ignoreErrors([&] { q = rs["Q"].Value(); });
      host::ignoreErrors([&] { rp = rs["RP"].Value(); });
      host::ignoreErrors([&] { rq = rs["RQ"].Value(); });
      const double onHand = number(textOf(q)), point = number(textOf(rp)), orderQty = number(textOf(rq));

      setCell(g, row, 1, vb::Trim(item) + " " + marker, rowColour);
      setCell(g, row, 2, desc, rowColour);
      setCell(g, row, 3, warehouse, rowColour);
      setCell(g, row, 4, location, rowColour);
      // Empty stock is marked only for normal items; inactive and consume-only rows keep their own
      // colour.
      setCell(g, row, 5, quantity(q), normal && onHand == 0 ? YellowColour : rowColour);
      setCell(g, row, 6, quantity(rp), rowColour);
      setCell(g, row, 7, quantity(rq), orderQty < 0 ? RedColour : rowColour);
      setCell(g, row, 8, quantity(onHand - point), rowColour);
      // "UNK" is shown as it stands and counts as 0 in the potential stock. A blank answer becomes
      // "ERR" on red and counts as 0 too.
      std::string onOrder = shared::GetOnOrderQuantity(purchasing, item);
      // A purchasing database that cannot be opened tells nothing of what is on order.
      if (!purchasingOpen && onOrder != "UNK") onOrder.clear();
      const bool unreadable = vb::Trim(onOrder).empty();
      setCell(g, row, 9, unreadable ? "ERR" : quantity(onOrder), unreadable ? RedColour : rowColour);
      // Stock on hand and on order against the reorder point.
      const double potential = onHand + number(onOrder);
      // With 4 on hand and a reorder point of 10, column 8 shows -6.0. If 8 are on order, the
      // potential is 12 and this cell shows 2.0; with 3 on order it is 7, and the cell shows -3.0
      // on red.
      setCell(g, row, 10, quantity(potential - point), normal && point > potential ? RedColour : rowColour);
    }
    // Without this exit, a failing move would leave the same record current and the loop would add
    // it again and again.
    if (!host::ignoreErrors([&] { rs.MoveNext(); })) break;
    ui::DoEvents();
  }
  // Closed one by one, so that an error on one, such as a database that never opened, does not
  // keep the others from closing.
  host::ignoreErrors([&] { rs.Close(); });
  host::ignoreErrors([&] { items.Close(); });
  host::ignoreErrors([&] { purchasing.Close(); });

  // Removes the spare row at the end; with no items only the heading row remains.
  host::ignoreErrors([&] { g.setRows(g.Rows() - 1); });
  // Must come before the modal Show, which returns only when the window closes; the hourglass
  // would otherwise stay on until then.
  setMainPointer(ui::vbDefault);
  host::ignoreErrors([&] { reports::autoSizeViewer(output); });
  host::ignoreErrors([&] { output.Show(ui::vbModal); });
}

}  // namespace alerts
