/*
 * Fills the combo boxes of frmLocXfer from the database, each load running through loadList, which
 * opens the database and reports a failure under the given code. The calls depend on order: the
 * location lists are queried by the item and warehouse the window shows at that moment, so these
 * must be chosen first. Loading the items goes on to load the warehouses itself. A warehouse or
 * location list that ends up with a single entry gets it selected.
 */
#include "stock/transferlists.h"

#include <functional>

#include "browser/browserstate.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/retry.h"
#include "stock/enginestate.h"
#include "stock/frmLocXfer.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace stock {

namespace {

frmLocXfer& window() {
  return ui::form<frmLocXfer>();
}

std::string itemKey() {
  return window().item();
}

// Runs one list load under the retry convention with `code` ("Retrieval Failed").
bool loadList(const char* code, const std::function<void(dao::Database&)>& fill) {
  return host::runDataRoutine({code, "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    dao::Database db = shared::openItemDatabase();
    fill(db);
  });
}

// Reads the rows once and adds each value to all the given lists, so FROM and TO can be filled by
// one query.
void addColumn(dao::Database& db, const std::string& sql, const dao::Params& params, const char* column,
               std::initializer_list<ui::ComboBox*> lists) {
  dao::Recordset rs = db.OpenRecordset(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string value = vb::Trim(shared::textOf(rs[column].Value()));
    for (ui::ComboBox* list : lists) list->AddItem(value);
  }
}

void selectOnly(ui::ComboBox& list) {
  host::ignoreErrors([&] {
    if (list.ListCount() == 1) list.setListIndex(0);
  });
}

// Refills a stock-location list, keeping the entry chosen before when it is still listed.
void refillLocations(ui::ComboBox& list, const char* code, const std::string& sql,
                     const dao::Params& params) {
  // Remembered before the routine starts, because Clear empties the list and a repeated attempt
  // would find nothing left to keep.
  const std::string chosen = list.Text();
  if (!loadList(code, [&](dao::Database& db) {
        list.Clear();
        addColumn(db, sql, params, "StockLoc", {&list});
      }))
    return;
  // Setting a text that the refilled list no longer holds may raise an error. It is ignored, and a
  // list with one entry is still selected below.
  host::ignoreErrors([&] {
    if (!chosen.empty()) list.setText(chosen);
  });
  selectOnly(list);
}

// The item the window opens with: the on-hand window's when it is showing, else the main window's.
std::string callersItem() {
  // Stays empty when neither window supplies an item, which the caller treats as a failed load.
  std::string item;
  host::ignoreErrors([&] {
    ui::Form* onHand = catalog::lookupWindow("frmOHQ");
    if (onHand && onHand->isLoaded() && onHand->Visible()) {
      item = vb::Trim(onHand->label("Label17").Caption());
      return;
    }
    if (ui::Form* main = catalog::lookupWindow("frmMain"); main && main->hasControl("Text1"))
      item = keyOf(main->text("Text1").Text());
  });
  return item;
}

}  // namespace

void LoadTransferItems() {
  ui::ComboBox& items = window().combo("Combo5");
  const bool loaded = loadList("VM165", [&](dao::Database& db) {
    // Cleared inside the routine, so that a repeated attempt does not list the items twice.
    items.Clear();
    {
      dao::Recordset rs = db.OpenRecordset("Select Item, Desc from gItems");
      for (; !rs.EOF_(); rs.MoveNext()) {
        const std::string item = keyOf(shared::textOf(rs["Item"].Value()));
        browser::addItemEntry(items, item, item + ": " + vb::Trim(shared::textOf(rs["Desc"].Value())));
      }
    }
    const std::string item = callersItem();
    // An item that is empty or not listed fails the whole load, since the warehouse and location
    // queries need a selected item. The warehouse lists are then not loaded.
    if (item.empty() || !browser::selectItem(items, item))
      throw std::runtime_error("Item " + item + " is not in the item list.");
  });
  if (loaded) LoadTransferWarehouses(1);
}

void LoadTransferWarehouses(std::uint8_t mode) {
  frmLocXfer& w = window();
  ui::ComboBox& from = w.combo("Combo1");
  ui::ComboBox& to = w.combo("Combo3");
  const bool loaded = loadList("VM162", [&](dao::Database& db) {
    to.Clear();
    // Only mode 1 touches the FROM list. In the other modes it keeps its entries and selection
    // while the TO list is replaced.
    if (mode == 1) {
      from.Clear();
      addColumn(db, "Select Distinct Warehouse from Inventory where Item = ?", {itemKey()}, "Warehouse",
                {&from, &to});
    } else {
      addColumn(db, "Select Warehouse from gWH", {}, "Warehouse", {&to});
    }
  });
  if (!loaded) return;
  if (mode == 1) selectOnly(from);
  selectOnly(to);
}

void LoadTransferFromLocations() {
  frmLocXfer& w = window();
  refillLocations(w.combo("Combo2"), "VM163",
                  "Select Distinct StockLoc from Inventory where Item = ? and Warehouse = ?",
                  {itemKey(), keyOf(w.combo("Combo1").Text())});
}

void LoadTransferToLocations(std::uint8_t mode) {
  frmLocXfer& w = window();
  const std::string warehouse = keyOf(w.combo("Combo3").Text());
  // Both queries deliver a column called StockLoc, the second through an alias, because
  // refillLocations reads the values under that name.
  if (mode == 1)
    refillLocations(w.combo("Combo4"), "VM164",
                    "Select Distinct StockLoc from Inventory where Item = ? and Warehouse = ?",
                    {itemKey(), warehouse});
  else
    refillLocations(w.combo("Combo4"), "VM164",
                    "Select Distinct StkLoc as StockLoc from StockLoc where Warehouse = ?", {warehouse});
}

}  // namespace stock
