/*
 * Fills the shared pending stock levels from the Inventory rows of the selected item, and hands
 * them on as a PendingRows value. LoadItemLocations empties the shared lists and refills them in
 * step, so one index describes the same level in each list. It also keeps the levels and lots as
 * they were loaded in the item editor's state. pendingRows reads the same shared lists, so it
 * reflects whatever they hold when it is called.
 */
#include "catalog/stocklevels.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "catalog/itemsave.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/onhandsum.h"
#include "shared/stocklevels.h"
#include "ui/openers.h"
#include "vb/strings.h"

namespace catalog {

PendingRows pendingRows() {
  const shared::PendingStockLevels& p = shared::stockLevels();
  PendingRows rows;
  rows.Warehouse = p.SLWarehouse;
  rows.StockLoc = p.SLStockLoc;
  rows.OnHand = p.SLOnHand;
  rows.ReOrderPT = p.SLReOrderPT;
  rows.ReOrderQty = p.SLReOrderQty;
  rows.MaxQty = p.SLMaxQty;
  rows.Count = static_cast<int>(p.SLCount);
  return rows;
}

namespace {

// Grouping folds lots with the same place and levels into one row, while a differing MaxQTY alone
// makes a second one. The text ends without an order so that the load below can append its own.
constexpr const char* kLevels =
    "Select Item, Warehouse, StockLoc, ReOrderPT, ReOrderQTY, MaxQTY From Inventory where Item = ? "
    "Group by Item, Warehouse, StockLoc, ReOrderPT, ReOrderQTY, MaxQTY";

}  // namespace

void LoadItemLocations() {
  shared::PendingStockLevels& p = shared::stockLevels();
  host::runDataRoutine({"VM196", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    // Reset inside the attempt, so that a repeated attempt starts from empty lists instead of
    // adding to a half-filled one.
    p.SLCount = 0;
    p.SLGridRows = 2;
    shared::emptyPendingLevels();
    const std::string key = selectedMainItem();
    dao::Database sharedDB = openItemDatabase();
    // The levels the save may rewrite and the lots a removed location takes with it, as loaded.
    LoadedItem& loaded = itemEditor().Loaded;
    loaded.levels = shared::LoadedRows::read(sharedDB, kLevels, {key});
    loaded.lots = shared::LoadedRows::read(
        sharedDB, "Select InvID, Warehouse, StockLoc, Quantity from Inventory where Item = ?", {key});
    dao::Recordset sharedRS =
        sharedDB.OpenRecordset(std::string(kLevels) + " order by Warehouse, StockLoc", {key});
    for (; !sharedRS.EOF_(); sharedRS.MoveNext()) {
      // Counting up before use puts the first level at index 1, and SLCount is also the last index
      // in use. The lists must be resized before the writes below.
      const std::size_t i = static_cast<std::size_t>(++p.SLCount);
      shared::resizePendingLevels(static_cast<int>(i));
      const std::string warehouse = vb::Trim(textOf(sharedRS["Warehouse"].Value()));
      const std::string location = vb::Trim(textOf(sharedRS["StockLoc"].Value()));
      p.SLWarehouse[i] = warehouse;
      p.SLStockLoc[i] = location;
      // Asked by warehouse and location, not by level: if a location has 30 on hand and two rows
      // with maximums 50 and 80, both rows show 30.
      p.SLOnHand[i] = shared::GetOnHandQuantity(warehouse, location, key);
      p.SLReOrderPT[i] = quantityText(vb::Trim(textOf(sharedRS["ReOrderPT"].Value())));
      p.SLReOrderQty[i] = quantityText(vb::Trim(textOf(sharedRS["ReOrderQty"].Value())));
      p.SLMaxQty[i] = quantityText(vb::Trim(textOf(sharedRS["MaxQty"].Value())));
    }
    sharedRS.Close();
    sharedDB.Close();
  });
}

void frmAdd::Command21_Click() {
  ui::openWindow("frmPoints");
}

}  // namespace catalog
