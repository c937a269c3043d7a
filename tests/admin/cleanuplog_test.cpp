// The data cleanup removes the lots of items missing from the catalog only with a log row of the
// stock removed: both, or for an item whose row cannot be written, neither.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "admin/admin_fixture.h"
#include "admin/adminstate.h"
#include "admin/frmAdmin.h"
#include "host/options.h"
#include "host/settings.h"

namespace admintest {
namespace {

class CleanupLogTest : public AdminTest {};

TEST_F(CleanupLogTest, LotsOfItemsGoneFromTheCatalogLeaveALogRow) {
  dao::Database db = items();
  db.Execute("Insert into gItems (Item, Cost) values ('KEPT', '5')");
  for (const auto& [item, quantity] :
       {std::pair{"GONE", "2.5"}, {"GONE", "1"}, {"EMPTY", "0.0"}, {"KEPT", "4.0"}, {"STUCK", "3"}})
    db.Execute("Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values (?, 'W1', 'L1', ?)",
               {item, quantity});
  db.Close();
  // The log refuses STUCK's row: its lots stay.
  sqlite3* log = nullptr;
  ASSERT_EQ(sqlite3_open((site->dataPath() + "/gXact.mdb").c_str(), &log), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(log,
                         "CREATE TRIGGER refuse BEFORE INSERT ON Trans WHEN new.xItem = 'STUCK' BEGIN "
                         "SELECT RAISE(ABORT, 'disk I/O error'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(log);
  host::LoadOptions();
  host::LoadSettings();
  admin::frmAdmin& w = static_cast<admin::frmAdmin&>(admin::freshAdminWindow());
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.Command18_Click();
  EXPECT_EQ(column(items(), "Select Item & '|' & Quantity as L from Inventory order by Item, InvID", "L"),
            (std::vector<std::string>{"KEPT|4.0", "STUCK|3.0"}));
  EXPECT_EQ(
      column(site->open("gXact.mdb"),
             "Select xItem & '|' & xQty & '|' & Notes as R from Trans where xType = 'DELETED PART' order by "
             "txID",
             "R"),
      (std::vector<std::string>{"GONE|3.5|Data cleanup: the item is not in the catalog."}));
}

}  // namespace
}  // namespace admintest
