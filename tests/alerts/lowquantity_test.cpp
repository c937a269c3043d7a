#include "alerts/lowquantity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "alerts/alerts_fixture.h"
#include "catalog/lookupstate.h"
#include "host/bus_standin.h"
#include "host/context.h"
#include "schema/install.h"
#include "shared/receiptdate.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/dates.h"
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
  // A lot of a location at MAIN with reorder point 12 and reorder quantity 24.
  void lot(const char* item, const char* loc, const char* qty, const std::string& received) {
    items().Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost, "
        "DateReceived) values (?, 'MAIN', ?, ?, '12', '24', '0', '1.00', ?)",
        {item, loc, qty, received});
  }
  void perishable(const char* item) {
    addItem(item, "GREASE");
    items().Execute("Update gItems set Expires = 'YES', DAR = 30 where Item = ?", {item});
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

TEST_F(LowQuantityTest, AnItemNobodyMarkedAsBypassedIsLow) {
  items().Execute(
      "Insert into gItems (Item, [Desc], Active) values ('IMP1', 'IMPORTED', 'YES')");  // ROReq Null
  addStock("IMP1", "MAIN", "R7", "0", "2", "6");
  addItem("BYP1", "BYPASSED");
  items().Execute("Update gItems set ROReq = '1' where Item = 'BYP1'");
  addStock("BYP1", "MAIN", "R8", "0", "2", "6");
  alerts::CheckLowQuantities();
  EXPECT_EQ(queued(),
            (std::vector<std::string>{line("A1", "EAST", "BIN 9", "8"), line("IMP1", "MAIN", "R7", "6"),
                                      line("Z1", "MAIN", "R4", "0")}));
  addCondition("MAY", "BELOW REORDER POINT", "LOW");
  alerts::RaiseLowQuantityAlert("IMP1");
  alerts::RaiseLowQuantityAlert("BYP1");
  ASSERT_EQ(hostAlerts().size(), 1u);
  EXPECT_EQ(hostAlerts()[0].item, "IMP1: IMPORTED");
}

// Stock that has expired cannot be issued: an item whose stock has all expired is low, and one
// whose fresh stock is at or below its reorder point too, whatever it holds besides.
TEST_F(LowQuantityTest, OnlyStockThatCanBeIssuedCounts) {
  vb::setClock([] { return vb::DateTime{vb::DateSerial(2025, 6, 1).serial + 0.5}; });
  const struct ClockBack {
    ~ClockBack() { vb::setClock({}); }
  } clockBack;
  for (const char* item : {"EXP1", "EXP2", "EXP3"}) perishable(item);
  lot("EXP1", "L1", "64", "01/10/2025 09:00:00 AM");  // all expired
  lot("EXP2", "L2", "64", "01/10/2025 09:00:00 AM");
  lot("EXP2", "L2", "20", "05/20/2025 09:00:00 AM");  // 20 fresh: above the point
  lot("EXP3", "L3", "64", "01/10/2025 09:00:00 AM");
  lot("EXP3", "L3", "5", "05/20/2025 09:00:00 AM");  // 5 fresh: below it
  alerts::CheckLowQuantities();
  EXPECT_EQ(queued(),
            (std::vector<std::string>{line("A1", "EAST", "BIN 9", "8"), line("EXP1", "MAIN", "L1", "24"),
                                      line("EXP3", "MAIN", "L3", "24"), line("Z1", "MAIN", "R4", "0")}));
  addCondition("MAY", "BELOW REORDER POINT", "LOW");
  for (const char* item : {"EXP1", "EXP2", "EXP3"}) alerts::RaiseLowQuantityAlert(item);
  const auto raised = hostAlerts();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].item, "EXP1: GREASE");
  EXPECT_EQ(raised[1].item, "EXP3: GREASE");
}

// Where a check-out may take expired lots they can be issued, so they count against the reorder
// point: 20 expired and 11 fresh are 31, above 12, so no alert and no request; without that
// option the 11 are below it.
TEST_F(LowQuantityTest, ExpiredStockCountsWhereACheckOutMayTakeIt) {
  perishable("LUB-EP2");
  lot("LUB-EP2", "L1", "20", "01/10/2020 09:00:00 AM");
  lot("LUB-EP2", "L1", "11", shared::receiptDateText(vb::DateAdd("d", -2, vb::Now())));
  addCondition("MAY", "BELOW REORDER POINT", "LOW");
  const std::string request = line("LUB-EP2", "MAIN", "L1", "24");
  for (const bool expiredIssuable : {true, false}) {
    SCOPED_TRACE(expiredIssuable);
    host::ctx().OptionFlags = std::string(12, '0') + (expiredIssuable ? "1" : "0") + std::string(43, '0');
    alerts::CheckLowQuantities();
    const std::vector<std::string> lines = queued();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), request), expiredIssuable ? 0 : 1);
    alerts::RaiseLowQuantityAlert("LUB-EP2");
    EXPECT_EQ(hostAlerts().size(), expiredIssuable ? 0u : 1u);
  }
}

// The purchasing add-in as a stand-in process that writes each request it takes into its outbox,
// with open requisitions in its data file, and a main window with the busy picture of the
// queue's run.
const ui::FormSpec kMain{"frmMain", "Main", 6000, 4000};
const ui::ControlSpec kMainControls[] = {{ui::Kind::PictureBox, "Picture8", "", 0, 0, 480, 480, "Visible=0"}};
class StandInMain : public ui::Form {
 public:
  StandInMain() : Form(kMain, kMainControls) {}
};

class ReorderRequestTest : public LowQuantityTest {
 protected:
  void SetUp() override {
    LowQuantityTest::SetUp();
    alerts::requestsWaiting().clear();
    const std::string data = host::ctx().OmbraneDataPath;
    std::filesystem::create_directories(data);
    purchasing = dao::CreateDatabase(data + "/gOBMain.mdb", dao::databasePassword());
    purchasing.Execute("Create Table Header (ID Long, Status Text(20))");
    purchasing.Execute(
        "Create Table Details (ReqHeaderID Long, ItemPN Text(70), Qty Text(20), RQty Text(20))");
    outbox = site->root() + "/outbox";
    ombrane = std::make_unique<StandInProcess>("ombrane.clsMain", "/opt/ombrane", data, outbox);
    ASSERT_TRUE(ombrane->ok());
    main = std::make_unique<StandInMain>();
    mainIn = std::make_unique<catalog::WindowStandIn>("frmMain", *main);
  }
  void TearDown() override {
    ombrane.reset();
    mainIn.reset();
    main.reset();
    purchasing.Close();
    alerts::requestsWaiting().clear();
    LowQuantityTest::TearDown();
  }
  // A low-quantity check as a check-out makes it, then the queue's run: the items requested
  // so far.
  std::vector<std::string> checkAndSend() {
    alerts::CheckLowQuantities();
    if (ui::form<workorders::frmOrderReq>().timer("Timer1").Enabled())
      ui::form<workorders::frmOrderReq>().Timer1_Timer();
    std::vector<std::string> items;
    std::ifstream in(std::filesystem::path(outbox) / "invorder.txt");
    for (std::string line; std::getline(in, line);) items.push_back(line.substr(0, line.find('\t')));
    return items;
  }
  dao::Database purchasing;
  std::string outbox;
  std::unique_ptr<StandInProcess> ombrane;
  std::unique_ptr<StandInMain> main;
  std::unique_ptr<catalog::WindowStandIn> mainIn;
};

TEST_F(ReorderRequestTest, AnItemIsRequestedOnceUntilItsStockCameOrItsRequisitionIsClosed) {
  const std::vector<std::string> first{"A1", "Z1"};
  EXPECT_EQ(checkAndSend(), first);
  // Further check-outs while both stay low: no request again.
  EXPECT_EQ(checkAndSend(), first);
  EXPECT_EQ(checkAndSend(), first);
  // A1's stock came; when it falls low again it is requested anew.
  items().Execute("Update Inventory set Quantity = '10' where Item = 'A1'");
  EXPECT_EQ(checkAndSend(), first);
  items().Execute("Update Inventory set Quantity = '0' where Item = 'A1'");
  EXPECT_EQ(checkAndSend(), (std::vector<std::string>{"A1", "Z1", "A1"}));
  // A restarted program remembers nothing, but an open requisition of the purchasing add-in still
  // awaiting Z1 holds its request back; one that is received or closed does not.
  alerts::requestsWaiting().clear();
  purchasing.Execute("Insert into Header (ID, Status) values (1, 'OPEN')");
  purchasing.Execute("Insert into Header (ID, Status) values (2, 'CLOSED')");
  purchasing.Execute("Insert into Details (ReqHeaderID, ItemPN, Qty, RQty) values (1, 'z1', '4', '1')");
  purchasing.Execute("Insert into Details (ReqHeaderID, ItemPN, Qty, RQty) values (1, 'A1', '3', '3')");
  purchasing.Execute("Insert into Details (ReqHeaderID, ItemPN, Qty, RQty) values (2, 'A1', '5', '0')");
  EXPECT_EQ(checkAndSend(), (std::vector<std::string>{"A1", "Z1", "A1", "A1"}));
}

}  // namespace
}  // namespace alertstest
