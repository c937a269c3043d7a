// The bulk delete: the warning, the tables it empties and keeps, and the main window's filters.
#include <gtest/gtest.h>

#include "browser/browsercontrols.h"
#include "browser/browserstate.h"
#include "bulk/frmBulkDelete.h"
#include "bulk_fixture.h"
#include "ui/controls.h"
#include "ui/lists.h"

namespace bulktest {
namespace {

// Puts one row in each table that should be emptied and one in ItemType, which should be kept.
// Every filter is set to "OLD", so both a reset and a missing reset can be seen.
class BulkDelete : public BulkTest {
 protected:
  BulkDelete() {
    browser::state().Window = &main;
    dao::Database db = items();
    db.Execute("Insert into gItems (Item) values ('P-1')");
    db.Execute("Insert into gWH (Warehouse) values ('MAIN')");
    db.Execute("Insert into StockLoc (StkLoc, Warehouse) values ('A1', 'MAIN')");
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('P-1', 'MAIN', 'A1', '2.0')");
    db.Execute("Insert into ItemType (Type) values ('BELT')");
    log().Execute("Insert into Trans (xItem, xDate) values ('P-1', '12/01/2026')");
    for (const auto& [list, all] : browser::FilterLists) {
      main.combo(list).AddItem(all);
      main.combo(list).AddItem("OLD");
      main.combo(list).setText("OLD");
    }
  }
  // This body runs before the members are destroyed, so the state, which holds a pointer to main,
  // is reset while main still exists.
  ~BulkDelete() override { browser::resetState(); }
  // A count query returns exactly one row, so element 0 is there even for an empty table. The
  // table name is joined into the SQL because a parameter cannot stand for a name.
  long rows(dao::Database db, const std::string& table) {
    return std::stol(column(std::move(db), "Select count(*) from " + table)[0]);
  }
  browser::frmBrowserControls main;
};

TEST_F(BulkDelete, NoKeepsEverything) {
  ui::BoxScript script;
  script.answer(ui::vbNo);
  ui::form<bulk::frmBulkDelete>().fire("Command1", "Click");
  ASSERT_EQ(script.transcript().size(), 1u);
  EXPECT_EQ(script.transcript()[0].title, "** WARNING **");
  // vbDefaultButton2 makes No the default, so pressing Enter on the warning deletes nothing.
  EXPECT_EQ(script.transcript()[0].style, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2);
  EXPECT_EQ(rows(items(), "gItems"), 1);
  EXPECT_EQ(main.combo("Combo1").Text(), "OLD");
}

TEST_F(BulkDelete, YesEmptiesTheStockDataAndResetsTheFilters) {
  items().Execute("Drop Table Relations");  // an older file: the other tables go all the same
  ui::BoxScript script;
  // One answer for the warning and one for the closing message.
  script.answer(ui::vbYes).answer(ui::vbOK);
  bulk::frmBulkDelete& w = ui::form<bulk::frmBulkDelete>();
  w.fire("Command1", "Click");
  ASSERT_EQ(script.transcript().size(), 2u);
  EXPECT_EQ(script.transcript()[1].prompt, "Bulk deletion has been completed successfully.");
  EXPECT_EQ(script.transcript()[1].title, "Success");
  for (const char* table : {"gItems", "gWH", "StockLoc", "Inventory"})
    EXPECT_EQ(rows(items(), table), 0) << table;
  EXPECT_EQ(rows(log(), "Trans"), 0);
  EXPECT_EQ(rows(items(), "ItemType"), 1);
  // The list began with two entries, the "all" entry and OLD; one left means that OLD is gone.
  EXPECT_EQ(main.combo("Combo1").ListCount(), 1);
  EXPECT_EQ(main.combo("Combo1").Text(), browser::AllWarehouses);
  EXPECT_EQ(main.combo("Combo2").Text(), browser::AllLocations);
  EXPECT_EQ(main.combo("Combo3").Text(), browser::AllItemTypes);
  EXPECT_EQ(main.combo("Combo3").ListCount(), 2);  // the item types stay
  EXPECT_EQ(main.combo("Combo4").Text(), browser::AllCompanies);
  EXPECT_FALSE(w.progress("pb1").Visible());
  EXPECT_EQ(w.progress("pb1").Value(), 100);
}

// A run that fails part-way deletes nothing and says so.
TEST_F(BulkDelete, AFailureLeavesTheDataAndIsReported) {
  items().Execute("Drop Table Relations");
  // A missing table is passed over, as the test above shows, so dropping Relations alone would not
  // stop the run. A count query under the same name exists but cannot be deleted from, which makes
  // the statement fail.
  items().CreateQueryDef("Relations", "Select count(*) as n from gWH");  // no rows to delete
  ui::BoxScript script;
  script.answer(ui::vbYes).answer(ui::vbOK);
  ui::form<bulk::frmBulkDelete>().fire("Command1", "Click");
  ASSERT_EQ(script.transcript().size(), 2u);
  EXPECT_EQ(script.transcript()[1].title, "Bulk Delete");
  // The item must still be there although other deletes may have run before the failure: the run
  // takes effect as a whole or not at all.
  EXPECT_EQ(rows(items(), "gItems"), 1);
  // The filters are reset only after a successful run.
  EXPECT_EQ(main.combo("Combo1").Text(), "OLD");
}

}  // namespace
}  // namespace bulktest
