#include "shared/quantitylookups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "host/context.h"
#include "schema/install.h"
#include "support/site.h"

namespace {

class QuantityLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = site.root() + "/ombrane";
    std::filesystem::create_directories(folder);
    dao::Database p = dao::CreateDatabase(folder + "/gOBMain.mdb", dao::databasePassword());
    p.Execute("Create Table Header (ID Long, Status Text(20))");
    p.Execute("Create Table Details (ReqHeaderID Long, ItemPN Text(70), Qty Text(20), RQty Text(20))");
    for (const dao::Params& row : std::vector<dao::Params>{{1, "OPEN"}, {2, "CLOSED"}, {3, "OPEN"}})
      p.Execute("Insert into Header (ID, Status) values (?, ?)", row);
    for (const dao::Params& row : std::vector<dao::Params>{
             {1, "A1", "10", "4"}, {3, "A1", "2.5", "0"}, {2, "A1", "100", "0"}, {1, "B2", "abc", "0"}})
      p.Execute("Insert into Details (ReqHeaderID, ItemPN, Qty, RQty) values (?, ?, ?, ?)", row);
    p.Close();
    host::ctx().OmbraneDataPath = folder;
  }

  testsupport::TempSite site;
};

TEST_F(QuantityLookupsTest, OpenRequisitionsOnly) {
  dao::Database purchasing = shared::openPurchasingDatabase();
  EXPECT_EQ(shared::GetRequestedQuantity(purchasing, " a1 "), "12.5");
  EXPECT_EQ(shared::GetRequestedQuantity(purchasing, "NONE"), "0.0");
  // A requisition line whose quantity is no number: the total cannot be told, so the empty text
  // (shown as "ERR"), never a made-up 0.
  EXPECT_EQ(shared::GetRequestedQuantity(purchasing, "B2"), "");
  EXPECT_TRUE(purchasing.isOpen());
  EXPECT_EQ(shared::GetOnOrderQuantity("a1"), "8.5");
  EXPECT_EQ(shared::GetOnOrderQuantity("NONE"), "0.0");
  EXPECT_EQ(shared::GetOnOrderQuantity("B2"), "");
  // Items still awaited on open requisitions (B2's quantity is unreadable: nothing awaited).
  EXPECT_EQ(shared::itemsOnOpenRequisitions(), std::set<std::string>{"A1"});

  // Requisition tables that cannot be read: unknown, not 0.0.
  purchasing.Execute("Drop Table Details");
  EXPECT_EQ(shared::GetRequestedQuantity(purchasing, "A1"), "");
  EXPECT_EQ(shared::GetOnOrderQuantity("A1"), "");

  host::ctx().OmbraneDataPath = "  ";
  EXPECT_TRUE(shared::itemsOnOpenRequisitions().empty());
  EXPECT_EQ(shared::GetRequestedQuantity(purchasing, "A1"), "UNK");
  EXPECT_EQ(shared::GetOnOrderQuantity("A1"), "UNK");
}

TEST_F(QuantityLookupsTest, ReservedQuantity) {
  dao::Database items = site.open("gTalm.mdb");
  for (const dao::Params& row : std::vector<dao::Params>{{"A1", "2", "WO-1"}, {"A1", "1.5", "WO-2"}})
    items.Execute(
        "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, ?, ?, 'x')", row);
  EXPECT_EQ(shared::GetReservedQuantity(items, " a1"), "3.5");
  EXPECT_EQ(shared::GetReservedQuantity(items, "B2"), "0.0");
  items.Execute("Drop Table InvReserved");
  EXPECT_ANY_THROW(shared::GetReservedQuantity(items, "A1"));  // never a made-up "0.00"
}

}  // namespace
