#include "shared/onhandsum.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

#include "dao/dao.h"
#include "host/context.h"
#include "support/site.h"
#include "vb/format.h"

namespace {

class OnHandSumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    items = site.open("gTalm.mdb");
    // An item's stock at each location: lots received long ago (expired where the item expires
    // after 30 days) and lots of a date to come (fresh).
    for (const char* item : {"PLAIN", "EXP", "NEG", "MIXED"})
      addItem(item, std::string(item) == "EXP" ? "YES" : "NO");
    addLot("PLAIN", "MAIN", "A1", "1.1", kOld);
    addLot("PLAIN", "MAIN", "A1", "2.2", kOld);
    addLot("plain", "main", "a1", "0.7", kOld);  // the same item and location, in other case
    addLot("PLAIN", "EAST", "B1", "0.3", kOld);
    addLot("EXP", "MAIN", "A1", "4.0", kOld);
    addLot("EXP", "MAIN", "A1", "1.5", kNew);
    addLot("EXP", "EAST", "B1", "2.25", kNew);
    addLot("NEG", "MAIN", "A1", "-2.0", kOld);  // a location below 0 adds nothing
    addLot("NEG", "EAST", "B1", "5.0", kOld);
    addLot("MIXED", "MAIN", "A1", "0.1", kOld);
    addLot("MIXED", "MAIN", "A2", "0.2", kOld);
    addLot("GHOST", "MAIN", "A1", "9.0", kOld);  // a lot of no item
  }

  void addItem(const std::string& item, const char* expires) {
    items.Execute(
        "Insert into gItems (Item, [Desc], ItemType, Active, Consigned, StockMeth, Cost, UseWHCC, Expires, "
        "DAR) values (?, 'X', 'PUMP', 'YES', 'NO', 'FIFO', '1.00', 'YES', ?, 30)",
        {item, expires});
  }
  void addLot(const char* item, const char* warehouse, const char* location, const char* quantity,
              const char* received) {
    items.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, ReOrderPT, "
        "ReOrderQty, "
        "MaxQty) values (?, ?, ?, ?, ?, '1.00', '0.0', '0.0', '0.0')",
        {item, warehouse, location, quantity, received});
  }

  // Every item's figure read at once is the one its own look-up gives, as every figure is shown.
  void expectEachAsAlone(const std::unordered_map<std::string, double>& all) {
    for (const auto& [item, total] : all)
      EXPECT_EQ(vb::Format(vb::Variant(total), "0.0##"),
                vb::Format(vb::Variant(shared::issuableOnHand(items, item)), "0.0##"))
          << item;
  }

  static constexpr const char* kOld = "01/15/2001 08:00:00 AM";
  static constexpr const char* kNew = "01/15/2099 08:00:00 AM";
  testsupport::TempSite site;
  dao::Database items;
};

// The stock that can be issued of every item at once, however the lots are read: lots of items
// that do not expire, an item that expires, two rows of one item, and many items that expire.
TEST_F(OnHandSumTest, EveryItemAtOnceIsEachItemsOwnFigure) {
  std::unordered_map<std::string, double> all = shared::issuableOnHandOfAll(items);
  const std::map<std::string, double> expected{{"PLAIN", 4.3}, {"EXP", 3.75}, {"NEG", 5.0}, {"MIXED", 0.3}};
  ASSERT_EQ(all.size(), expected.size());
  for (const auto& [item, total] : expected) EXPECT_NEAR(all[item], total, 1e-9) << item;
  expectEachAsAlone(all);

  // Expired lots that can be issued count whole.
  host::ctx().OptionFlags = std::string(12, '0') + "1" + std::string(43, '0');
  all = shared::issuableOnHandOfAll(items);
  EXPECT_EQ(all.at("EXP"), 4.0 + 1.5 + 2.25);
  expectEachAsAlone(all);
  host::ctx().OptionFlags = std::string(56, '0');

  // Many items that expire.
  dao::BeginTrans();
  for (int i = 0; i < 501; ++i) addItem("EXP-" + std::to_string(i), "YES");
  dao::CommitTrans();
  addLot("EXP-7", "MAIN", "A1", "3.0", kNew);
  all = shared::issuableOnHandOfAll(items);
  EXPECT_EQ(all.at("EXP-7"), 3.0);
  EXPECT_EQ(all.at("EXP"), 1.5 + 2.25);
  expectEachAsAlone(all);

  // A second row of an item joins each of its lots twice.
  addItem("plain", "NO");
  all = shared::issuableOnHandOfAll(items);
  EXPECT_GT(all.at("PLAIN"), 8.0);
  expectEachAsAlone(all);
}

}  // namespace
