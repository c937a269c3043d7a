/*
 * Reads one item's distinct stock levels from the database into a grid and shows the row count and
 * the sum of the maximums below it. OpenStockLevelsView opens the window by name with heading and
 * item; ShowStockLevelsWindow does the steps up to the modal show, and ShowStockLevels does the
 * reading. Nothing is written back to the database.
 */
#include "stock/stocklevelview.h"

#include <cstdint>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/retry.h"
#include "stock/stocklevelgrid.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/openers.h"
#include "vb/convert.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr StockGridColumn kColumns[] = {
    {"Warehouse", 2900, ui::flexAlignLeftBottom},   {"Stock Location", 2900, ui::flexAlignLeftBottom},
    {"ReOrder Point", 1450, ui::flexAlignRightTop}, {"ReOrder Qty.", 1450, ui::flexAlignRightTop},
    {"Max Qty.", 1450, ui::flexAlignRightTop},
};
// Runs parallel to kColumns: the field at an index fills the column at that index, so both must
// change together.
constexpr const char* kFields[] = {"WAREHOUSE", "STOCKLOC", "REORDERPT", "REORDERQTY", "MAXQTY"};

}  // namespace

void ShowStockLevels(ui::Form& w, const std::string& item) {
  ui::FlexGrid& g = w.grid("Flx1");
  // The whole fill is one attempt. Clearing the grid and starting the counters inside it keeps a
  // repeated attempt from adding to rows left by a failed one.
  host::runDataRoutine({"VM154", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    setupGrid(g, kColumns);
    dao::Database db = shared::openItemDatabase();
    // DISTINCT folds rows with equal levels at one location, so two batches there with maximum 50
    // show as one row and add 50 to the total, not 100.
    dao::Recordset rs = db.OpenRecordset(
        "Select DISTINCT WAREHOUSE, STOCKLOC, REORDERPT, REORDERQTY, MAXQTY from Inventory where [Item] = ?",
        {item});
    std::int16_t rows = 0;
    double total = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      // With the heading row, 32766 data rows make 32767, the largest 16-bit signed value.
      if (rows == 32766) throw vb::RuntimeError(vb::Overflow);  // the row counter's limit
      ++rows;
      g.setRows(rows + 1);
      for (int col = 0; col < 5; ++col) {
        const std::string value = vb::Trim(shared::textOf(rs[kFields[col]].Value()));
        if (col < 2)
          writeCell(g, rows, col, value, kColumns[col].alignment);
        else
          writeFigureCell(g, rows, col, vb::Format(value, "0.0##"), kColumns[col].alignment);
      }
      // "0" in front: an empty or negative maximum adds nothing.
      total += vb::Val("0" + vb::Trim(shared::textOf(rs["MAXQTY"].Value())));
    }
    // Writing cells moved the current cell to the last one, so it is put back to the top left
    // corner.
    g.setRow(0);
    g.setCol(0);
    w.label("lblCount").setCaption(std::to_string(g.Rows() - 1));
    w.label("lblMaxQty").setFigureCaption(vb::Format(total, "0.0##"));
  });
}

// The steps are wrapped one by one, so the window is still shown when the heading, the grid or the
// picture fails.
void ShowStockLevelsWindow(ui::Form& w, const std::string& heading, const std::string& item) {
  host::ignoreErrors([&] { w.label("Label17").setCaption(heading); });
  host::ignoreErrors([&] { ShowStockLevels(w, item); });
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", w.picture("Picture3")); });
  host::ignoreErrors([&] { w.Show(ui::vbModal); });
}

void OpenStockLevelsView(const std::string& heading, const std::string& item) {
  ui::openWindow("frmLevels", {heading, item});
}

}  // namespace stock
