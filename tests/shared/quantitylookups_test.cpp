#include "shared/quantitylookups.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/context.h"
#include "schema/install.h"
#include "support/purchasing.h"
#include "support/site.h"

namespace {

class QuantityLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A1: 10 requested and 4 received, 2.5 requested, 100 on a closed requisition.
    testsupport::writeRequisitions(
        site.root() + "/ombrane",
        {{"A1", "10", "4"}, {"A1", "2.5"}, {"A1", "100", "0", false}, {"B2", "abc"}, {"C3", "3", "3"}});
  }

  testsupport::TempSite site;
};

// On order is what open requisitions still await: requested minus received, one figure for every
// caller, item by item or for all items at once.
TEST_F(QuantityLookupsTest, OnOrderIsWhatOpenRequisitionsStillAwait) {
  dao::Database purchasing = shared::openPurchasingDatabase();
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, " a1 "), "8.5");
  EXPECT_EQ(shared::GetOnOrderQuantity("a1"), "8.5");
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, "C3"), "0.0");  // all received
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, "NONE"), "0.0");
  // A requisition line whose quantity is no number: the figure cannot be told, so the empty text
  // (shown as "ERR"), never a made-up 0; the items read together cannot be told either.
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, "B2"), "");
  EXPECT_EQ(shared::GetOnOrderQuantity("B2"), "");
  EXPECT_FALSE(shared::onOrderQuantities(purchasing));
  EXPECT_TRUE(purchasing.isOpen());
  // Items still awaited: B2's quantity is unreadable, C3 has come.
  EXPECT_EQ(shared::itemsOnOpenRequisitions(), std::set<std::string>{"A1"});

  purchasing.Execute("Delete * from Details where ItemPN = 'B2'");
  EXPECT_EQ(shared::onOrderQuantities(purchasing),
            (std::map<std::string, std::string>{{"A1", "8.5"}, {"C3", "0.0"}}));
  EXPECT_EQ(shared::itemsOnOpenRequisitions(), std::set<std::string>{"A1"});

  // Requisition tables that cannot be read: unknown, not 0.0.
  purchasing.Execute("Drop Table Details");
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, "A1"), "");
  EXPECT_EQ(shared::GetOnOrderQuantity("A1"), "");
  EXPECT_TRUE(shared::itemsOnOpenRequisitions().empty());

  host::ctx().OmbraneDataPath = "  ";
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, "A1"), "UNK");
  EXPECT_EQ(shared::GetOnOrderQuantity("A1"), "UNK");
}

// Each line counts what it still waits for, never less than nothing: a line received beyond its
// quantity (6 requested, 8 received) awaits nothing and takes nothing from the item's other lines.
TEST_F(QuantityLookupsTest, ALineReceivedBeyondItsQuantityAwaitsNothing) {
  testsupport::writeRequisitions(site.root() + "/ombrane",
                                 {{"LUB", "6", "8"}, {"LUB", "5"}, {"LUB", "4", "1"}, {"OVER", "6", "8"}});
  dao::Database purchasing = shared::openPurchasingDatabase();
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, "LUB"), "8.0");
  EXPECT_EQ(shared::GetOnOrderQuantity("OVER"), "0.0");
  EXPECT_EQ(shared::onOrderQuantities(purchasing),
            (std::map<std::string, std::string>{{"LUB", "8.0"}, {"OVER", "0.0"}}));
  EXPECT_EQ(shared::itemsOnOpenRequisitions(), std::set<std::string>{"LUB"});
  // A line without a received quantity has received nothing.
  purchasing.Execute("Update Details set RQty = Null where ItemPN = 'OVER'");
  EXPECT_EQ(shared::GetOnOrderQuantity(purchasing, "OVER"), "6.0");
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
