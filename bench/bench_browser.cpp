// The item browser on the generated site (support/benchsite.h: 100,000 items, 3 warehouses,
// 300,000 lots): the item list unfiltered, with a warehouse and item-type filter and with an
// equipment filter, and the item tree grouped by item type (also ending fully expanded), and the
// tree's read of the items alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "browser/browsercontrols.h"
#include "browser/browserstate.h"
#include "browser/filterlists.h"
#include "browser/itemlist.h"
#include "browser/itemtree.h"
#include "dao/dao.h"
#include "host/context.h"
#include "support/benchsite.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/tree.h"

namespace {

// The generated site, its window, and the filters at their ALL entries.
struct Site {
  std::unique_ptr<browser::frmBrowserControls> window;

  Site() {
    benchsite::site();
    window = std::make_unique<browser::frmBrowserControls>();
    browser::state().Window = window.get();
    ui::Form& w = *window;
    browser::LoadWarehouseFilter(w);
    browser::LoadStockLocationFilter(w);
    browser::LoadEquipmentFilter(w);
    fill(w.combo("Combo3"), browser::AllItemTypes, benchsite::ItemTypes);
    w.combo("Combo4").AddItem(browser::AllCompanies);
    w.combo("Combo6").AddItem(browser::AllModels);
    for (const auto& [list, all] : browser::FilterLists) w.combo(list).setText(all);
    w.combo("cboSortType").AddItem("BY ITEM TYPE");
    w.combo("cboSortType").setText("BY ITEM TYPE");
    browser::state().MainWindowReady = true;
  }
  ~Site() {
    browser::resetState();
    window.reset();
  }

  template <class Names>
  static void fill(ui::ComboBox& list, const char* all, const Names& names) {
    list.AddItem(all);
    for (const char* n : names) list.AddItem(n);
  }
};

Site& site() {
  static Site s;
  return s;
}

void listWith(benchmark::State& state, const char* warehouse, const char* type, const char* equipment) {
  ui::Form& w = *site().window;
  w.tree("TV1").setVisible(false);  // the list alone; the tree has its own benchmark
  browser::state().MainWindowReady = false;
  w.combo("Combo1").setText(warehouse);
  w.combo("Combo2").setText(browser::AllLocations);
  w.combo("Combo3").setText(type);
  w.combo("Combo5").setText(equipment);
  browser::state().MainWindowReady = true;
  for (auto _ : state) browser::RefreshItemList(w);
  state.counters["entries"] = w.list("List2").ListCount();
}

void BM_RefreshItemList_Unfiltered(benchmark::State& state) {
  listWith(state, browser::AllWarehouses, browser::AllItemTypes, browser::AllEquipment);
}
BENCHMARK(BM_RefreshItemList_Unfiltered)->Unit(benchmark::kMillisecond);

void BM_RefreshItemList_WarehouseAndType(benchmark::State& state) {
  listWith(state, "EAST", "PUMP", browser::AllEquipment);
}
BENCHMARK(BM_RefreshItemList_WarehouseAndType)->Unit(benchmark::kMillisecond);

void BM_RefreshItemList_Equipment(benchmark::State& state) {
  listWith(state, browser::AllWarehouses, browser::AllItemTypes, "EQ-10: ");
}
BENCHMARK(BM_RefreshItemList_Equipment)->Unit(benchmark::kMillisecond);

void BM_LoadItemTree_ByItemType(benchmark::State& state) {
  ui::Form& w = *site().window;
  browser::state().MainWindowReady = false;
  w.combo("Combo1").setText(browser::AllWarehouses);
  w.combo("Combo2").setText(browser::AllLocations);
  w.combo("Combo3").setText(browser::AllItemTypes);
  w.combo("Combo5").setText(browser::AllEquipment);
  for (auto _ : state) browser::LoadItemTree(w);
  state.counters["placements"] = browser::state().TreeNodeCount;
}
BENCHMARK(BM_LoadItemTree_ByItemType)->Unit(benchmark::kMillisecond);

// The same load ending fully expanded (the expand-all state set), as after "Expand all nodes".
void BM_LoadItemTree_Expanded(benchmark::State& state) {
  ui::Form& w = *site().window;
  browser::state().MainWindowReady = false;
  w.combo("Combo1").setText(browser::AllWarehouses);
  w.combo("Combo2").setText(browser::AllLocations);
  w.combo("Combo3").setText(browser::AllItemTypes);
  w.combo("Combo5").setText(browser::AllEquipment);
  w.label("Label20").setCaption("100000");
  browser::state().TreeExpandAll = true;
  for (auto _ : state) browser::LoadItemTree(w);
  browser::state().TreeExpandAll = false;
  state.counters["placements"] = browser::state().TreeNodeCount;
}
BENCHMARK(BM_LoadItemTree_Expanded)->Unit(benchmark::kMillisecond);

// The tree's read alone: the eleven text columns of every item, through Value() and read in
// place.
template <bool InPlace>
void BM_ReadTreeRows(benchmark::State& state) {
  site();
  dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb");
  for (auto _ : state) {
    std::size_t bytes = 0;
    dao::Recordset rs = db.OpenRecordset(
        "Select Item, [Desc], Active, UseWHCC, ItemType, SubType, Consigned, CostCenter, StockMeth, "
        "UnitofMeasure, Expires from gItems",
        {}, dao::RecordsetType::ForwardOnly);
    for (; !rs.EOF_(); rs.MoveNext())
      for (int c = 0; c < 11; ++c) {
        std::string_view text;
        if (InPlace && rs[c].viewText(text))
          bytes += text.size();
        else if (const vb::Variant v = rs[c].Value(); v.isString())
          bytes += v.asString().size();
      }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadTreeRows<false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTreeRows<true>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsite::runBenchmarks(argc, argv);
}
