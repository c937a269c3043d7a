#include "catalog/stocklevels.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/itemsave.h"
#include "catalog/lookupstate.h"
#include "details/onhandsum.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "vb/colour.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

void resizeLists(PendingStockLevels& p, std::size_t upper) {
  for (auto* list :
       {&p.SLWarehouse, &p.SLStockLoc, &p.SLOnHand, &p.SLReOrderPT, &p.SLReOrderQty, &p.SLMaxQty})
    list->resize(upper + 1);
}

struct GridColumn {
  const char* header;
  double width;
  int alignment;
};
constexpr GridColumn kLevelColumns[] = {
    {"Item", 1575, ui::flexAlignLeftBottom},     {"Warehouse", 1635, ui::flexAlignLeftBottom},
    {"StockLoc", 1645, ui::flexAlignLeftBottom}, {"OHQ", 990, ui::flexAlignRightTop},
    {"ReorderPT", 990, ui::flexAlignRightTop},   {"ReorderQTY", 1140, ui::flexAlignRightTop},
    {"MaxQTY", 990, ui::flexAlignRightTop},
};

}  // namespace

PendingStockLevels& pendingLevels() {
  static PendingStockLevels levels;
  return levels;
}

void emptyPendingLevels() {
  resizeLists(pendingLevels(), 0);
  for (auto* list : {&pendingLevels().SLWarehouse, &pendingLevels().SLStockLoc, &pendingLevels().SLOnHand,
                     &pendingLevels().SLReOrderPT, &pendingLevels().SLReOrderQty, &pendingLevels().SLMaxQty})
    (*list)[0].clear();
}

PendingRows pendingRows() {
  const PendingStockLevels& p = pendingLevels();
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

void LoadItemLocations() {
  PendingStockLevels& p = pendingLevels();
  host::runDataRoutine({"VM196", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    p.SLCount = 0;
    p.SLGridRows = 2;
    emptyPendingLevels();
    const std::string key = selectedMainItem();
    dao::Database sharedDB = openItemDatabase();
    dao::Recordset sharedRS = sharedDB.OpenRecordset(
        "Select Item, Warehouse, StockLoc, ReOrderPT, ReOrderQTY, MaxQTY From Inventory where Item = ? Group "
        "by Item, "
        "Warehouse, StockLoc, ReOrderPT, ReOrderQTY, MaxQTY order by Warehouse, StockLoc",
        {key});
    for (; !sharedRS.EOF_(); sharedRS.MoveNext()) {
      const std::size_t i = static_cast<std::size_t>(++p.SLCount);
      resizeLists(p, i);
      const std::string warehouse = vb::Trim(textOf(sharedRS["Warehouse"].Value()));
      const std::string location = vb::Trim(textOf(sharedRS["StockLoc"].Value()));
      p.SLWarehouse[i] = warehouse;
      p.SLStockLoc[i] = location;
      p.SLOnHand[i] = details::GetOnHandQuantity(warehouse, location, key);
      p.SLReOrderPT[i] = quantityText(vb::Trim(textOf(sharedRS["ReOrderPT"].Value())));
      p.SLReOrderQty[i] = quantityText(vb::Trim(textOf(sharedRS["ReOrderQty"].Value())));
      p.SLMaxQty[i] = quantityText(vb::Trim(textOf(sharedRS["MaxQty"].Value())));
    }
    sharedRS.Close();
    sharedDB.Close();
  });
}

void frmAdd::Command21_Click() {
  ui::Form* window = lookupWindow("frmPoints");
  if (window == nullptr) return;
  PendingStockLevels& p = pendingLevels();
  ignoreErrors([&] {
    ui::FlexGrid& g = window->grid("Flx1");
    g.Clear();
    g.setRows(1);
    g.setCols(7);
    g.setRow(0);
    for (int c = 0; c < 7; ++c) {
      g.setColWidth(c, kLevelColumns[c].width);
      g.setCol(c);
      g.setCellAlignment(kLevelColumns[c].alignment);
      g.setCellFontBold(true);
      g.setTextMatrix(0, c, kLevelColumns[c].header);
    }
  });
  p.SLCount = static_cast<double>(p.SLWarehouse.size() - 1);
  const std::string item = vb::Trim(vb::UCase(vb::Trim(text("Text1").Text())));
  for (int i = 1; i <= static_cast<int>(p.SLCount); ++i)
    ignoreErrors([&] {
      ui::FlexGrid& g = window->grid("Flx1");
      if (g.Rows() <= i) g.setRows(i + 1);
      g.setRow(i);
      const std::size_t r = static_cast<std::size_t>(i);
      const std::string cells[] = {item,
                                   vb::Trim(p.SLWarehouse[r]),
                                   vb::Trim(p.SLStockLoc[r]),
                                   quantityText(vb::Trim(p.SLOnHand[r])),
                                   quantityText(vb::Trim(p.SLReOrderPT[r])),
                                   quantityText(vb::Trim(p.SLReOrderQty[r])),
                                   quantityText(vb::Trim(p.SLMaxQty[r]))};
      const bool removed = vb::Trim(p.SLReOrderPT[r]) == "DEL";
      for (int c = 0; c < 7; ++c) {
        g.setCol(c);
        g.setCellAlignment(kLevelColumns[c].alignment);
        g.setCellFontBold(false);
        g.setTextMatrix(i, c, cells[c]);
        if (removed) g.setCellBackColor(vb::RGB(213, 248, 0));
      }
    });
  ignoreErrors([&] { copyMainWindowPicture("Picture3", window->picture("Picture4")); });
  ignoreErrors([&] { window->grid("Flx1").setRow(0); });
  window->Show(ui::vbModal);
}

}  // namespace catalog
