/*
 * Builds the window and global state that a browser test runs against, and removes them
 * afterwards. The constructor enters a fresh window into the shared browser state, replaces the
 * details service with a recorder, then loads the window and connects its events. The row helpers
 * write straight to the site's database, so they belong before fillFilterLists, which reads the
 * lists from those tables. After that, pick changes a filter through the window's own events, and
 * listed and shownBoxes read back what came of it.
 */
#include "browser/browser_fixture.h"

#include <filesystem>

#include "browser/browserevents.h"
#include "browser/filterlists.h"
#include "dao/dao.h"
#include "host/context.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace browsertest {

// Members are initialised in the order the class declares them, so window must stay declared
// before w, which refers to the object it owns.
BrowserTest::BrowserTest() : window(std::make_unique<browser::frmBrowserControls>()), w(*window) {
  boxes.onUnexpected(
      [](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected box: " << b.title << ": " << b.prompt; });
  // The state is shared by the whole process, so it is emptied before this window is entered.
  browser::resetState();
  browser::BrowserState& s = browser::state();
  s.Window = window.get();
  // While this is false a filter change does not rebuild the item list.
  s.MainWindowReady = true;
  // The detail pane as the item details fill it: the part number of the selected entry.
  s.Services.ShowItemDetails = [this] {
    // Tests compare this count before and after an action to see whether the list was rebuilt.
    ++detailsShown;
    w.text("Text1").setText(browser::itemOfEntry(w.list("List2").Text()));
  };
  w.Load();
  browser::connectBrowserEvents(w);
  host::ctx().OptionFlags = std::string(56, '0');
}

BrowserTest::~BrowserTest() {
  // The state holds a plain pointer to the window and a callback that captures this fixture, so it
  // is cleared before the window goes.
  browser::resetState();
  window.reset();
}

// An empty Desc or ItemType is stored as Null, not as an empty string.
void BrowserTest::addItem(const ItemRow& r) {
  items().Execute(
      "Insert into gItems (Item, [Desc], ItemType, Active, Consigned) values (?, ?, ?, ?, ?)",
      {r.Item, r.Desc.empty() ? vb::Variant::null() : vb::Variant(r.Desc),
       r.ItemType.empty() ? vb::Variant::null() : vb::Variant(r.ItemType), r.Active, r.Consigned});
}

void BrowserTest::addLot(const std::string& item, const std::string& warehouse, const std::string& location,
                         const std::string& quantity, const std::string& received) {
  dao::Database db = items();
  db.Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived) values (?, ?, ?, ?, ?)",
      {item, warehouse, location, quantity, received.empty() ? vb::Variant::null() : vb::Variant(received)});
  // A location is known by name and warehouse together: BIN1 in MAIN and BIN1 in EAST make two
  // rows, while a second lot in MAIN's BIN1 adds none.
  dao::Recordset known =
      db.OpenRecordset("Select * from StockLoc where Warehouse = ? and StkLoc = ?", {warehouse, location});
  if (known.EOF_())
    db.Execute("Insert into StockLoc (StkLoc, Warehouse) values (?, ?)", {location, warehouse});
  dao::Recordset wh = db.OpenRecordset("Select * from gWH where Warehouse = ?", {warehouse});
  if (wh.EOF_()) db.Execute("Insert into gWH (Warehouse) values (?)", {warehouse});
}

void BrowserTest::addMfgVend(const std::string& item, const std::string& type, const std::string& company,
                             const std::string& model, const std::string& cpu, const std::string& active) {
  items().Execute("Insert into MfgVend (Mitem, Type, CompName, Model, CPU, Active) values (?, ?, ?, ?, ?, ?)",
                  {item, type, company, model, cpu, active});
}

void BrowserTest::addAssociation(const std::string& item, const std::string& equipment) {
  items().Execute("Insert into gAssoc (aItem, AssocItem) values (?, ?)", {item, equipment});
}

void BrowserTest::fillFilterLists() {
  browser::BrowserState& s = browser::state();
  // Keeps the selections made below from rebuilding the list once for each combo box.
  s.MainWindowReady = false;
  browser::LoadWarehouseFilter(w);
  browser::LoadStockLocationFilter(w);
  browser::LoadEquipmentFilter(w);
  // The item-type, company and model lists as their own loaders fill them.
  dao::Database db = items();
  auto fill = [&](const char* list, const char* all, const char* sql) {
    ui::ComboBox& c = w.combo(list);
    c.Clear();
    c.AddItem(all);
    for (dao::Recordset rs = db.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext())
      c.AddItem(vb::CStr(rs[0].Value()));
  };
  // The comparison with '' drops Null types as well as empty ones.
  fill("Combo3", browser::AllItemTypes,
       "Select Distinct ItemType from gItems where ItemType <> '' order by 1");
  fill("Combo4", browser::AllCompanies, "Select Distinct CompName from MfgVend order by 1");
  fill("Combo6", browser::AllModels, "Select Distinct Model from MfgVend where Model <> '' order by 1");
  for (const auto& [list, all] : browser::FilterLists) w.combo(list).setText(all);
  s.MainWindowReady = true;
}

void BrowserTest::pick(const char* list, const std::string& text) {
  ui::ComboBox& c = w.combo(list);
  c.setText(text);
  // Reading the text back makes a misspelt entry fail here instead of as a puzzling list later.
  EXPECT_EQ(c.Text(), text) << list << " has no such entry";
}

std::vector<std::string> BrowserTest::listed() {
  return w.list("List2").items();
}

std::vector<std::string> BrowserTest::shownBoxes() const {
  std::vector<std::string> out;
  for (const ui::ShownBox& b : boxes.transcript()) out.push_back(b.title + ": " + b.prompt);
  return out;
}

// Returns the folder, without the file name. The statements run in the given order, so a table
// must be created before a statement that uses it.
std::string siblingFolder(const testsupport::TempSite& site, const std::string& name, const std::string& file,
                          const std::vector<std::string>& ddl) {
  const std::string folder = site.root() + "/" + name;
  std::filesystem::create_directories(folder);
  dao::Database db = dao::CreateDatabase(folder + "\\" + file, "");
  for (const std::string& statement : ddl) db.Execute(statement);
  return folder;
}

}  // namespace browsertest
