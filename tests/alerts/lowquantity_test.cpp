#include "alerts/lowquantity.h"

#include <gtest/gtest.h>

#include "alerts/alerts_fixture.h"
#include "host/context.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "workorders/frmOrderReq.h"

namespace alertstest {
namespace {

using alerts::ReorderRequest;

std::vector<std::string> queued() {
  return ui::form<workorders::frmOrderReq>().list("List1").items();
}
bool queueTimerOn() {
  return ui::form<workorders::frmOrderReq>().timer("Timer1").Enabled();
}
std::string line(const std::string& item, const std::string& wh, const std::string& loc,
                 const std::string& qty) {
  return item + "\u00B7" + wh + "\u00B7" + loc + "\u00B7" + qty;
}

TEST(ReorderRequestLines, MergePerItemAndKeepOnlyActiveItems) {
  struct Case {
    const char* name;
    std::vector<ReorderRequest> requests;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {"two locations",
       {{"A1", "MAIN", "BIN 4", "5", "YES"},
        {"B2", "MAIN", "R1", "2.5", "YES"},
        {"A1", "EAST", "BIN 9", "3", "YES"}},
       {line("A1", "MAIN", "BIN 4", "8"), line("B2", "MAIN", "R1", "2.5")}},
      {"three locations",
       {{"A1", "W", "L1", "5", "YES"}, {"A1", "W", "L2", "3", "YES"}, {"A1", "W", "L3", "2", "YES"}},
       {line("A1", "W", "L1", "10")}},
      {"a single row keeps its text", {{"A1", "W", "L1", "007", "YES"}}, {line("A1", "W", "L1", "007")}},
      {"a quantity that is no number counts 0",
       {{"A1", "W", "L1", "4", "YES"}, {"A1", "W", "L2", "", "YES"}, {"A1", "W", "L3", "1.25x", "YES"}},
       {line("A1", "W", "L1", "5.25")}},
      {"reorder quantity 0", {{"Z1", "W", "L", "0", "YES"}}, {line("Z1", "W", "L", "0")}},
      {"usage neither YES, NO nor CON", {{"E1", "W", "L", "4", ""}, {"E2", "W", "L", "4", "MAYBE"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(alerts::reorderRequestLines(c.requests), c.lines);
  }
}

class LowQuantityTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    addItem("A1", "PUMP SEAL");
    addStock("A1", "MAIN", "BIN 4", "1", "4", "5");
    addStock("A1", "MAIN", "BIN 4", "1", "4", "5");  // two receipts of one location: one row, 2 on hand
    addStock("A1", "EAST", "BIN 9", "0", "2", "3");
    addItem("C1", "CONSUMABLE", "CON");
    addStock("C1", "MAIN", "R1", "0", "5", "5");
    addItem("N1", "RETIRED", "NO");
    addStock("N1", "MAIN", "R2", "0", "5", "5");
    addItem("E1", "NO USAGE", "");
    addStock("E1", "MAIN", "R3", "0", "5", "5");
    addItem("Z1", "ZERO ORDER");
    addStock("Z1", "MAIN", "R4", "0", "1", "0");
    addItem("OK1", "PLENTY");
    addStock("OK1", "MAIN", "R5", "50", "5", "5");
    host::ctx().OmbraneDataPath = site->root() + "/ombrane";  // the purchasing add-in is present
  }
};

TEST_F(LowQuantityTest, QueuesOneLinePerLowUsableItemAndStartsTheTimer) {
  ui::form<workorders::frmOrderReq>().list("List1").AddItem("OLD LINE");
  alerts::CheckLowQuantities();
  // Rows come grouped by item, warehouse and stock location; a merged line names the first row.
  EXPECT_EQ(queued(),
            (std::vector<std::string>{line("A1", "EAST", "BIN 9", "8"), line("Z1", "MAIN", "R4", "0")}));
  EXPECT_TRUE(queueTimerOn());
  EXPECT_TRUE(logTexts().empty());
}

TEST_F(LowQuantityTest, WithoutThePurchasingAddInTheQueueStaysAsItWas) {
  host::ctx().OmbraneDataPath = " ";
  ui::form<workorders::frmOrderReq>().list("List1").AddItem("OLD LINE");
  alerts::CheckLowQuantities();
  EXPECT_EQ(queued(), std::vector<std::string>{"OLD LINE"});
  EXPECT_FALSE(queueTimerOn());
}

TEST_F(LowQuantityTest, AnUnreadableQueryIsLoggedAndQueuesNothingNew) {
  items().DeleteQueryDef("LowItemsF");
  ui::form<workorders::frmOrderReq>().list("List1").AddItem("OLD LINE");
  alerts::CheckLowQuantities();
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(queueTimerOn());
  EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: Fx:CheckLowQuantities Failure (Tallimar)"});

  addCondition("MAY", "BELOW REORDER POINT", "LOW");
  alerts::RaiseLowQuantityAlert("A1");
  EXPECT_TRUE(hostAlerts().empty());
  EXPECT_EQ(logTexts().size(), 1u);
}

TEST_F(LowQuantityTest, TheLowQuantityAlertNeedsAListedActiveItem) {
  addCondition("MAY", "BELOW REORDER POINT", "LOW");
  for (const char* item : {"N1", "C1", "E1", "OK1", "NOPE", "a1"}) alerts::RaiseLowQuantityAlert(item);
  const auto alerts = hostAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].item, "a1: PUMP SEAL");
  EXPECT_EQ(alerts[0].recipient, "MAY");
}

TEST_F(LowQuantityTest, TheTriggerDecidesWhetherStockAtItsReorderPointIsLow) {
  addItem("AT1", "AT THE POINT");
  addStock("AT1", "MAIN", "R6", "5", "5", "7");
  alerts::CheckLowQuantities();
  EXPECT_EQ(queued().size(), 2u);
  setReorderTrigger(1);
  alerts::CheckLowQuantities();
  EXPECT_EQ(queued(),
            (std::vector<std::string>{line("A1", "EAST", "BIN 9", "8"), line("AT1", "MAIN", "R6", "7"),
                                      line("Z1", "MAIN", "R4", "0")}));
}

}  // namespace
}  // namespace alertstest
