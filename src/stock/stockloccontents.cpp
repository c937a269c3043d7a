/*
 * Fills the window looked up as frmOHQ with one row for each item held at the location chosen in
 * frmStock, then shows it modally. The selection is read first; grid, heading, total and item
 * count are then filled inside one data routine. The window is shown only when that routine
 * succeeds and is unloaded otherwise, so a half-filled window does not stay loaded.
 */
#include "stock/stockloccontents.h"

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "stock/frmStock.h"
#include "stock/stocklevelgrid.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

// Indexed by grid column number. The heading loop and setCols(3) count on three entries here, and
// the data rows take their alignment from the same entries.
constexpr StockGridColumn kColumns[] = {
    {"Item", 4500, ui::flexAlignLeftBottom},
    {"Description", 4500, ui::flexAlignLeftBottom},
    {"Quantity", 1000, ui::flexAlignRightTop},
};

}  // namespace

void ShowStockLocationContents() {
  frmStock& locations = ui::form<frmStock>();
  const std::string selected = locations.list("List1").Text();
  if (vb::Trim(selected).empty()) return shared::refuseMissingSelection("a stock location");
  ui::Form* window = catalog::lookupWindow("frmOHQ");
  if (window == nullptr) return;
  ui::Form& w = *window;
  if (w.isLoaded() && !w.Visible()) w.Unload();  // each showing starts from the design
  const std::string location = vb::UCase(selected), warehouse = vb::UCase(locations.combo("Combo1").Text());
  const bool ok =
      host::runDataRoutine({"VM103", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
        // Both counters start inside the routine, so a repeated attempt counts from zero instead
        // of adding to a failed one.
        int items = 0;
        double total = 0;
        ui::FlexGrid& g = w.grid("Flx1");
        g.Clear();
        g.setRows(2);  // the window's design: the heading and one empty row
        g.setCols(3);
        for (int col = 0; col < 3; ++col) {
          g.setColWidth(col, kColumns[col].width);
          writeCell(g, 0, col, kColumns[col].header, kColumns[col].alignment);
          g.setCellFontBold(true);
        }
        ui::Label& heading = w.label("Label17");
        heading.setCaption("s." + location + "\r\nw." + warehouse);
        dao::Database db = shared::openItemDatabase();
        // The join leaves out inventory rows whose item has no gItems row, so these appear neither
        // in the grid nor in the total.
        dao::Recordset rs = db.OpenRecordset(
            "Select I.[Item], g.Desc, sum(cdbl(I.Quantity)) AS Qty from Inventory I, gItems g where I.Item = "
            "g.Item "
            "and I.Warehouse = ? and I.StockLoc = ? GROUP BY I.[ITEM], g.Desc",
            {warehouse, location});
        for (; !rs.EOF_(); rs.MoveNext()) {
          ++items;
          // Row 0 is the heading, so item n stands in row n: the third item needs 4 rows. With no
          // items the empty row 1 stays.
          g.setRows(items + 1);
          // Kept as a variant because the sum can be Null. Such an item still gets its row and is
          // counted, but adds nothing to the total.
          const vb::Variant sum = rs["Qty"].Value();
          writeCell(g, items, 0, vb::Trim(shared::textOf(rs["Item"].Value())), kColumns[0].alignment);
          writeCell(g, items, 1, vb::Trim(shared::textOf(rs["Desc"].Value())), kColumns[1].alignment);
          writeFigureCell(g, items, 2, vb::Format(vb::Trim(shared::textOf(sum)), "0.0##"),
                          kColumns[2].alignment);
          // The total is the sum of the quantities shown, negative ones included.
          if (!sum.isNull()) total += vb::CDbl(sum);
        }
        rs.Close();
        db.Close();
        w.button("Command1").setEnabled(false);
        w.label("Label2").setFigureCaption(vb::Format(total, "0.0##"));
        catalog::copyMainWindowPicture("Picture3", w.picture("Picture3"));
        heading.setFontSize(8);
        heading.setTop(20);
        heading.setHeight(500);
        g.setRow(1);
        g.setCol(0);
        w.label("Label1").setCaption("Total Location Quantity:");
        w.label("Label3").setCaption(std::to_string(items));
        w.label("lblLocation").setCaption("On-Hand Quantity for Stock Location");
        w.button("Command6").setEnabled(false);
        w.button("Command21").setEnabled(false);
        w.chart("m1").setColumnCount(0);
        w.picture("picNoGraph").setVisible(true);
      });
  if (ok)
    w.Show(ui::vbModal);
  else
    w.Unload();
}

}  // namespace stock
