/*
 * Opens the warehouse, stock-location and stock-level windows modally, each filled before it
 * appears. An opener first unloads a copy that is loaded but hidden, then has LoadWarehouses fill
 * the lists and copies a logo picture. The level editor also builds its grid from the pending
 * stock levels. Since a modal Show returns when the window closes, the preparation has to come
 * before it.
 */
#include "stock/warehouselaunch.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "stock/frmPoints.h"
#include "stock/frmStock.h"
#include "stock/frmWH.h"
#include "stock/stocklevelgrid.h"
#include "shared/stocklevels.h"
#include "stock/stockstate.h"
#include "stock/warehouses.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

// A window loaded earlier as a side effect (its list filled while it was not open) starts afresh.
void unloadHidden(ui::Form& w) {
  // A visible window is left alone, so its contents survive a second call.
  if (w.isLoaded() && !w.Visible()) w.Unload();
}

// One to three decimals: "5" gives "5.0", "1.23456" gives "1.235".
std::string levelText(const std::string& stored) {
  return vb::Format(vb::Trim(stored), "0.0##");
}

}  // namespace

void OpenWarehousesWindow() {
  frmWH& w = ui::form<frmWH>();
  unloadHidden(w);
  host::ignoreErrors([&] { w.applyPermissions(); });
  host::ignoreErrors([&] { w.label("Label4").setVisible(false); });
  for (const char* name : {"Label13", "Label14", "Label7", "Label8"})
    host::ignoreErrors([&] { w.label(name).setCaption(""); });
  host::ignoreErrors([&] { w.list("List1").Clear(); });
  LoadWarehouses();
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", w.picture("Picture3")); });
  w.Show(ui::vbModal);
}

void OpenStockLocationsWindow() {
  frmStock& w = ui::form<frmStock>();
  unloadHidden(w);
  LoadWarehouses();
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", w.picture("Picture3")); });
  w.Show(ui::vbModal);
}

void OpenStockLevelsEditor() {
  frmPoints& w = ui::form<frmPoints>();
  unloadHidden(w);
  // Loaded before LoadWarehouses, which fills this window's warehouse combo just when the window
  // is already loaded.
  w.Load();
  LoadWarehouses();
  shared::PendingStockLevels& s = shared::stockLevels();
  s.SLGridRows = 0;
  ui::FlexGrid& g = w.grid("Flx1");
  setupGrid(g, levelEditorColumns());
  // With SLGridRows at 0 this leaves one row, the header; the loop below adds a row per pending
  // level.
  g.setRows(static_cast<int>(s.SLGridRows) + 1);
  s.SLCount = shared::pendingUpperBound();
  const std::string item = editedItem();
  for (int row = 1; row <= static_cast<int>(s.SLCount); ++row) {
    if (g.Rows() <= row) g.setRows(row + 1);
    writeLevelRow(
        g, row,
        {item, vb::Trim(s.SLWarehouse[row]), vb::Trim(s.SLStockLoc[row]), levelText(s.SLOnHand[row]),
         levelText(s.SLReOrderPT[row]), levelText(s.SLReOrderQty[row]), levelText(s.SLMaxQty[row])});
    // A level marked "DEL" keeps its row and is coloured as removed; the test reads the pending
    // value, not the formatted cell.
    if (vb::Trim(s.SLReOrderPT[row]) == "DEL") colourRemoved(g, row);
  }
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", w.picture("Picture4")); });
  g.setRow(0);
  w.Show(ui::vbModal);
}

}  // namespace stock
