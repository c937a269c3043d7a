/*
 * Tests that rows read earlier can be checked against the table before anyone relies on them. Two
 * connections to one file play the parts: mine reads the rows and later asks again, while other
 * changes the table in between. A LoadedRows keeps what its query gave, and stillStored tells
 * whether the stored rows still agree with it, in whatever order they come.
 */
#include "shared/loadedrows.h"

#include <gtest/gtest.h>

#include "dao/dao.h"
#include "support/site.h"

namespace {

// What a window loaded is compared with what another connection (a second program) stored since.
class LoadedRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mine = site.open("gTalm.mdb");
    other = site.open("gTalm.mdb");
    for (const char* loc : {"A1", "A2"})
      other.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost) "
          "values ('BLT', 'MAIN', ?, '4.0', '01/02/2026', '1.00')",
          {loc});
  }
  using LoadedRows = shared::LoadedRows;
  LoadedRows loadLots() { return LoadedRows::read(mine, kLots, {"BLT"}); }

  // The cases change Quantity, Cost and UserReceived, so each of these columns has to be selected
  // for its change to be seen.
  static constexpr const char* kLots =
      "Select InvID, Quantity, Cost, StockLoc, UserReceived from Inventory where Item = ?";
  testsupport::TempSite site;
  dao::Database mine, other;
};

TEST_F(LoadedRowsTest, AnyChangeAdditionOrRemovalByAnotherConnectionIsSeen) {
  struct Case {
    const char* what;
    const char* otherSql;
  } cases[] = {
      {"nothing", "Update Inventory set Quantity = '4.0' where Item = 'NONE'"},
      {"a quantity drawn", "Update Inventory set Quantity = '3.0' where StockLoc = 'A1'"},
      {"a cost changed", "Update Inventory set Cost = '1.5' where StockLoc = 'A2'"},
      {"a Null made empty", "Update Inventory set UserReceived = '' where StockLoc = 'A2'"},
      {"a lot removed", "Delete from Inventory where StockLoc = 'A1'"},
      {"a lot added",
       "Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('BLT', 'MAIN', 'A3', '1.0')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once, and each call adds two lots; without the delete
    // the first case would load four. The fresh lots have no UserReceived, the Null that one case
    // turns into an empty text.
    other.Execute("Delete from Inventory");
    SetUp();
    const LoadedRows loaded = loadLots();
    ASSERT_EQ(loaded.rows().size(), 2u);
    other.Execute(c.otherSql);
    // True is expected of the first case alone, whose update names an item without lots.
    EXPECT_EQ(loaded.stillStored(mine), std::string(c.what) == "nothing");
  }
}

TEST_F(LoadedRowsTest, RowsCompareAsASetAndNothingLoadedMatchesNothingStored) {
  const LoadedRows loaded = shared::LoadedRows::read(
      mine, "Select Quantity, StockLoc from Inventory where Item = ? order by StockLoc desc", {"BLT"});
  EXPECT_TRUE(shared::LoadedRows::read(mine, "Select Quantity, StockLoc from Inventory where Item = ?",
                                       {"BLT"})
                  .rows() == loaded.rows());
  const LoadedRows none = shared::LoadedRows::read(mine, kLots, {"OTHER"});
  EXPECT_TRUE(none.none());
  EXPECT_TRUE(none.stillStored(mine));
  other.Execute("Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('OTHER', 'M', 'B', '1')");
  EXPECT_FALSE(none.stillStored(mine));
  EXPECT_TRUE(LoadedRows{}.stillStored(mine));  // never read: nothing to compare
}

}  // namespace
