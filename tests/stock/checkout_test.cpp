// The check-out engine: batch consumption by stocking method with expiry, work orders, refusals
// and failures that leave every file as it was.
#include "stock/checkout.h"

#include "host/context.h"
#include "shared/receiptdate.h"
#include "stock/engine_fixture.h"
#include "stock/enginestate.h"
#include "stock/frmInvOut.h"
#include "stock/frmOutSuccess.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/dates.h"

using namespace enginetest;

namespace {

class CheckOutTest : public EngineTest {
 protected:
  CheckOutTest() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(12, 0, 0).serial}; });
    addWarehouse("MAIN");
    modals.on("frmOutSuccess", [this](ui::Form& f) {
      receipt = {f.text("Text5").Text(), f.text("Text1").Text(), f.text("Text2").Text(),
                 f.text("Text7").Text(), f.picture("Picture4").Visible() ? "reserved" : ""};
      // What the window, its printout and its copy say was done.
      auto& r = static_cast<stock::frmOutSuccess&>(f);
      const std::string printed = r.printText(), copied = r.clipboardText();
      const auto has = [&](const char* by) { return printed.find(by) != std::string::npos; };
      said = {f.Caption(), f.label("Label1").Caption(), printed.substr(0, printed.find("\r\n")),
              has("\r\nReserved By: \r\n")      ? "Reserved By"
              : has("\r\nChecked-Out By: \r\n") ? "Checked-Out By"
                                                : "",
              copied.substr(0, copied.find("\r\n"))};
      f.Unload();
    });
  }
  ~CheckOutTest() override { vb::setClock({}); }

  ui::Form& window(const std::string& quantity, const std::string& workOrder = "") {
    ui::Form& w = checkOutWindow("P1", "FIFO", quantity, workOrder);
    w.text("txtOutNotes").setText("for the pump");
    return w;
  }
  std::vector<std::string> quantities() {
    std::vector<std::string> q;
    for (const Row& r : lots("P1")) q.push_back(r[3]);
    return q;
  }
  // Quantity, previous and new value of each log row.
  std::vector<std::string> logged() {
    std::vector<std::string> out;
    for (const Row& r : logRows()) out.push_back(r[6] + "/" + r[7] + "/" + r[8]);
    return out;
  }
  std::vector<std::string> receipt, said;
};

TEST_F(CheckOutTest, BatchesAreTakenInStockingMethodOrder) {
  struct Case {
    std::string method, request;
    std::vector<std::string> left, logged;
  } cases[] = {
      {"FIFO", "4", {"0.0", "3.0", "1.0"}, {"2.0/2.0/0.0", "2.0/5.0/3.0"}},
      {"LIFO", "4", {"2.0", "2.0", "0.0"}, {"1.0/1.0/0.0", "3.0/5.0/2.0"}},
      {"NONE", "7", {"0.0", "0.0", "1.0"}, {"2.0/2.0/0.0", "5.0/5.0/0.0"}},
      {"FIFO", "8", {"0.0", "0.0", "0.0"}, {"2.0/2.0/0.0", "5.0/5.0/0.0", "1.0/1.0/0.0"}},
  };
  for (const Case& c : cases) {
    exec("gTalm.mdb", "Delete * from Inventory");
    exec("gTalm.mdb", "Delete * from gItems");
    exec("gXact.mdb", "Delete * from Trans");
    addItem({"P1", c.method});
    addLot({"P1", "MAIN", "A1", "2.0", "01/01/2025 08:00:00 AM", "1.10"});
    addLot({"P1", "MAIN", "A1", "5.0", "02/01/2025 08:00:00 AM", "1.20"});
    addLot({"P1", "MAIN", "A1", "1.0", "03/01/2025 08:00:00 AM", "1.30"});
    window(c.request);
    EXPECT_EQ(stock::ProcessCheckOut(0), 0) << c.method;
    EXPECT_EQ(quantities(), c.left) << c.method << c.request;
    EXPECT_EQ(logged(), c.logged) << c.method << c.request;
  }
  const std::vector<Row> log = logRows();
  EXPECT_EQ(log[0][9], "Checked-out inventory. - Tx #000000001.");
  EXPECT_EQ(log[2][9], log[0][9]);
  EXPECT_EQ((Row{log[0][0], log[0][2], log[0][3], log[0][4], log[0][10], log[0][11], log[0][12], log[0][13]}),
            (Row{"CHECK-OUT", "MAIN", "A1", " ", "1.10", "CC-WH", "for the pump", "6.0"}));
  EXPECT_EQ(receipt, (std::vector<std::string>{"000000001", "P1", "8.0", "", ""}));
  EXPECT_EQ(said,
            (std::vector<std::string>{
                "Check-Out Successful",
                "Item(s) have been successfully checked-out. Your inventory quantities have been adjusted.",
                "<U>Inventory Check-Out:</U>", "Checked-Out By", "Inventory Check-Out:"}));
}

TEST_F(CheckOutTest, TooLittleAtTheLocationBooksNothing) {
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "2.0"});
  addLot({"P1", "MAIN", "A1", "3.0"});
  addLot({"P1", "MAIN", "B1", "10.0"});
  boxes.answer(ui::vbOK);
  window("6");
  EXPECT_EQ(stock::ProcessCheckOut(0), 1);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"No Inventory"}));
  EXPECT_EQ(quantities(), (std::vector<std::string>{"2.0", "3.0", "10.0"}));
  EXPECT_TRUE(logRows().empty());
  EXPECT_TRUE(ui::form<stock::frmInvOut>().isLoaded());
}

TEST_F(CheckOutTest, ExpiredBatchesAreLeftOrRefusedOrTakenUnderA12) {
  addItem({"P1", "FIFO", "YES", "30"});
  addLot({"P1", "MAIN", "A1", "4.0", "01/01/2025 08:00:00 AM"});  // expired
  addLot({"P1", "MAIN", "A1", "4.0", "03/01/2025 08:00:00 AM"});
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  window("10");
  EXPECT_EQ(stock::ProcessCheckOut(0), 1);
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "Check-out cannot be performed.\r\nThe requested quantity (10) exceeds the available quantity "
            "(4.0)!\r\n\r\n"
            "Expired items remain in inventory for this item.");
  window("3");
  EXPECT_EQ(stock::ProcessCheckOut(0), 0);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Insufficient Quantity", "Expired Items Exist"}));
  EXPECT_EQ(quantities(), (std::vector<std::string>{"4.0", "1.0"}));
  setOption(12, true);
  window("5");
  EXPECT_EQ(stock::ProcessCheckOut(0), 0);
  EXPECT_EQ(quantities(), (std::vector<std::string>{"0.0", "0.0"}));
  EXPECT_EQ(boxTitles().size(), 2u);
}

TEST_F(CheckOutTest, WarehouseRefusalsAndTheImportsSilence) {
  addItem({"P1"});
  addWarehouse("COLD", "1", "1");
  addLot({"P1", "COLD", "A1", "4.0"});
  exec("gTalm.mdb", "Insert into gSubs (mItem, altItem) values ('P1', 'p2')");
  addItem({"P2", "NONE", "YES", "30"});
  addLot({"P2", "MAIN", "A1", "7.5", "01/10/2020 09:00:00 AM"});  // expired
  addLot({"P2", "MAIN", "A1", "7.5", shared::receiptDateText(vb::DateAdd("d", -2, vb::Now()))});
  boxes.answer(ui::vbOK);
  ui::Form& w = window("1");
  w.combo("Combo1").Clear();
  w.combo("Combo1").AddItem("COLD");
  w.combo("Combo1").setListIndex(0);
  EXPECT_EQ(stock::ProcessCheckOut(0), 1);
  EXPECT_EQ(stock::ProcessCheckOut(3), 1);  // no box during the import
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Frozen Warehouse"}));
  boxes.answer(ui::vbOK);
  window("9");
  EXPECT_EQ(stock::ProcessCheckOut(0), 1);
  EXPECT_EQ(boxes.transcript().back().prompt,
            "Check-out cannot be performed.\r\nThe requested quantity (9) exceeds the available quantity "
            "(4.0)!\r\n\r\n"
            "You do have a substitute item (P2) available with 7.5 in stock.");
  // The substitute's stock that a check-out could take, as the main window shows it on hand:
  // its expired lot too where a check-out may take expired lots.
  setOption(12, true);
  boxes.answer(ui::vbOK);
  window("9");
  EXPECT_EQ(stock::ProcessCheckOut(0), 1);
  EXPECT_NE(boxes.transcript().back().prompt.find("(P2) available with 15 in stock."), std::string::npos);
}

TEST_F(CheckOutTest, OpenWorkOrderReservesAndTouchesNoBatch) {
  addMaintenanceAddIn();
  addItem({"P1", "NONE", "NO", "0", "3.5"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  window("2", "42");
  EXPECT_EQ(stock::ProcessCheckOut(1), 0);
  ui::form<stock::frmInvOut>().combo("Combo3").AddItem(" ");
  window("1.5", "42").combo("Combo3").setText(" ");
  EXPECT_EQ(stock::ProcessCheckOut(1), 0);
  EXPECT_EQ(quantities(), (std::vector<std::string>{"5.0"}));
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(rows("../sorbeck/gTasks.mdb",
                 "Select WONum, TaskNum, Part, PartQty, PartCost, Inventoried from WOParts"),
            (std::vector<Row>{{"000042", "T1", "P1", "3.5", "3.50", "1"}}));
  EXPECT_EQ(rows("gTalm.mdb", "Select PartNumber, Quantity, WONumber from InvReserved"),
            (std::vector<Row>{{"P1", "3.5", "000042"}}));
  EXPECT_EQ(receipt, (std::vector<std::string>{"000000001", "P1", "1.5", "42", "reserved"}));
  // Nothing was issued, and the receipt says so.
  EXPECT_EQ(said,
            (std::vector<std::string>{
                "Reservation Successful",
                "Item(s) have been reserved on the work order, not issued. Your inventory quantities are "
                "unchanged.",
                "<U>Inventory Reservation (not issued):</U>", "Reserved By",
                "Inventory Reservation (not issued):"}));
}

// The open work order gets the quantity at the three decimals its consumption will draw, and a
// part row whose quantity the maintenance add-in holds as no number is not added to.
TEST_F(CheckOutTest, AnOpenWorkOrderGetsTheQuantityAsTheLotsWillGiveIt) {
  addMaintenanceAddIn();
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  window("1.0004", "42");
  EXPECT_EQ(stock::ProcessCheckOut(1), 0);
  EXPECT_EQ(rows("../sorbeck/gTasks.mdb", "Select PartQty from WOParts"), (std::vector<Row>{{"1.0"}}));
  EXPECT_EQ(rows("gTalm.mdb", "Select Quantity from InvReserved"), (std::vector<Row>{{"1.0"}}));
  exec("../sorbeck/gTasks.mdb", "Update WOParts set PartQty = '&H10'");
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  window("1", "42");
  EXPECT_EQ(stock::ProcessCheckOut(1), 1);
  ASSERT_EQ(boxTitles(), (std::vector<std::string>{"VM246 : Update Failed", "Reservation Failed."}));
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "Could not update quantities.\r\n((Part quantity &H10 of P1 on WO#000042 is not a number.))");
  EXPECT_EQ(rows("../sorbeck/gTasks.mdb", "Select PartQty from WOParts"), (std::vector<Row>{{"&H10"}}));
}

// Without the equipment add-in the cost-center list shows "NONE": no cost center is chosen, so
// the check-out carries the item's own and a work order can still be named.
TEST_F(CheckOutTest, NoneWithoutTheEquipmentAddInIsNoCostCenter) {
  addMaintenanceAddIn();
  addItem({.Item = "P1", .UseWHCC = "NO"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  auto& w = static_cast<stock::frmInvOut&>(window("1"));
  w.LoadCheckOutCostCenters();
  ASSERT_EQ(w.combo("Combo3").Text(), "NONE");
  w.Command1_Click();
  ASSERT_EQ(logRows().size(), 1u);
  EXPECT_EQ(logRows()[0][11], "CC-ITEM");
  auto& again = static_cast<stock::frmInvOut&>(window("2", "42"));
  again.LoadCheckOutCostCenters();
  again.Command1_Click();
  EXPECT_TRUE(boxes.transcript().empty());
  EXPECT_EQ(rows("gTalm.mdb", "Select PartNumber, Quantity, WONumber from InvReserved"),
            (std::vector<Row>{{"P1", "2.0", "000042"}}));
}

TEST_F(CheckOutTest, ClosedWorkOrderBooksOnePartRowPerBatch) {
  addMaintenanceAddIn();
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "2.0", "01/01/2025 08:00:00 AM", "12.3456"});
  addLot({"P1", "MAIN", "A1", "5.0", "01/01/2025 08:00:00 AM", "12"});
  window("3", "50");
  EXPECT_EQ(stock::ProcessCheckOut(2), 0);
  EXPECT_EQ(
      rows("../sorbeck/gWOC.mdb", "Select WONum, TaskNum, Part, PartQty, PartCost from cParts"),
      (std::vector<Row>{{"000050", "C1", "P1", "2.0", "12.35"}, {"000050", "C1", "P1", "1.0", "12.0"}}));
  EXPECT_EQ(logRows()[1][9], "Manual consumption to WO#000050. - Tx #000000001.");
  EXPECT_EQ(receipt[3], "000050");
}

// A part that the closed work order cannot get is not taken either: every batch drawn before the
// failure goes back with its log row and part row, the failure is told once, and no receipt
// says the check-out was done.
TEST_F(CheckOutTest, FailedBookingOnAClosedWorkOrderTakesNothing) {
  addMaintenanceAddIn();
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "2.0"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  window("1", "51");  // no such closed work order
  EXPECT_EQ(stock::ProcessCheckOut(2), 1);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM247 : Update Failed", "Consumption Failed."}));
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "Could not update quantities.\r\n((Task number does not exist for WO#000051.))");
  // The second batch's part row is refused: the first batch goes back too.
  failOn("../sorbeck/gWOC.mdb", "cParts", "INSERT", "new.PartQty = '1.0'");
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  window("3", "50");
  EXPECT_EQ(stock::ProcessCheckOut(2), 1);
  EXPECT_EQ(boxTitles().size(), 4u);
  EXPECT_EQ(boxTitles().back(), "Consumption Failed.");
  EXPECT_EQ(boxes.transcript().back().prompt,
            "Adding the part to the work order has failed. Nothing was checked out for Work Order #000050.");
  EXPECT_EQ(quantities(), (std::vector<std::string>{"2.0", "5.0"}));
  EXPECT_TRUE(logRows().empty());
  EXPECT_TRUE(rows("../sorbeck/gWOC.mdb", "Select Part from cParts").empty());
  EXPECT_TRUE(receipt.empty());
  EXPECT_TRUE(ui::form<stock::frmInvOut>().isLoaded());
  // An imported row of a closed work order fails the same way, without the engine's box.
  stock::engine().ImportWOState = 1;
  boxes.answer(ui::vbOK);
  window("1", "51");
  EXPECT_EQ(stock::ProcessCheckOut(3), 1);
  EXPECT_EQ(boxTitles().size(), 5u);
  EXPECT_EQ(boxTitles().back(), "VM247 : Update Failed");
  EXPECT_EQ(quantities(), (std::vector<std::string>{"2.0", "5.0"}));
  EXPECT_TRUE(logRows().empty());
}

TEST_F(CheckOutTest, FailureOnALaterBatchLeavesEveryFileAsBefore) {
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "2.0"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  failOn("gTalm.mdb", "Inventory", "UPDATE", "old.InvID = 2");
  boxes.answer(ui::vbOK);
  window("4");
  EXPECT_EQ(stock::ProcessCheckOut(0), 1);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM159 : Retrieval Failed"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM159 : Retrieval Failed (Tallimar)"}));
  EXPECT_EQ(quantities(), (std::vector<std::string>{"2.0", "5.0"}));
  EXPECT_TRUE(logRows().empty());
  EXPECT_TRUE(receipt.empty());
}

TEST_F(CheckOutTest, NegativeBatchIsEmptiedAndAddsToWhatIsTaken) {
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "-1.0"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  window("3");
  EXPECT_EQ(stock::ProcessCheckOut(0), 0);
  EXPECT_EQ(quantities(), (std::vector<std::string>{"0.0", "1.0"}));
  EXPECT_EQ(logged(), (std::vector<std::string>{"-1.0/-1.0/0.0", "4.0/5.0/1.0"}));
}

// A quantity typed with more decimals than a lot keeps is booked as it is stored: what the lot
// loses is what its log row says was taken.
TEST_F(CheckOutTest, QuantityBeyondThreeDecimalsIsTakenAsItIsStored) {
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  window("1.2345");
  EXPECT_EQ(stock::ProcessCheckOut(0), 0);
  EXPECT_EQ(quantities(), (std::vector<std::string>{"3.765"}));
  EXPECT_EQ(logged(), (std::vector<std::string>{"1.235/5.0/3.765"}));
}

// Only an item marked "YES" expires: any other mark leaves all its stock available, as the
// work-order consumption and the on-hand views count it.
TEST_F(CheckOutTest, ItemNotMarkedExpiringHasAllItsStockAvailable) {
  for (const char* mark : {"", "N"}) {
    exec("gTalm.mdb", "Delete * from Inventory");
    exec("gTalm.mdb", "Delete * from gItems");
    addItem({"P1", "FIFO", mark, "30"});
    addLot({"P1", "MAIN", "A1", "5.0"});
    window("2");
    EXPECT_EQ(stock::ProcessCheckOut(0), 0) << mark;
    EXPECT_EQ(quantities(), (std::vector<std::string>{"3.0"})) << mark;
  }
  EXPECT_TRUE(boxes.transcript().empty());
}

// A reservation that could not be made is no check-out: the window stays open with its input,
// and no receipt or notice says the part was reserved.
TEST_F(CheckOutTest, FailedReservationIsRefusedNotCompleted) {
  addMaintenanceAddIn();
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  window("2", "61");
  EXPECT_EQ(stock::ProcessCheckOut(1), 1);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM246 : Update Failed", "Reservation Failed."}));
  EXPECT_TRUE(receipt.empty());
  EXPECT_TRUE(ui::form<stock::frmInvOut>().isLoaded());
  EXPECT_EQ(rows("gTalm.mdb", "Select PartNumber from InvReserved"), std::vector<Row>{});
  // An imported row of an open work order fails the same way, without the engine's box.
  stock::engine().ImportWOState = 0;
  boxes.answer(ui::vbOK);
  window("2", "61");
  EXPECT_EQ(stock::ProcessCheckOut(3), 1);
  EXPECT_EQ(boxTitles().back(), "VM246 : Update Failed");
  EXPECT_EQ(quantities(), (std::vector<std::string>{"5.0"}));
}

TEST_F(CheckOutTest, ImportedRowIsLoggedUnderItsEmployee) {
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  stock::engine().ImportEmployee = "Ann Lee";
  stock::engine().ImportWOState = 255;
  window("2");
  EXPECT_EQ(stock::ProcessCheckOut(3), 0);
  EXPECT_EQ(logRows()[0][15], "Ann Lee");
  EXPECT_EQ(host::ctx().UserName, "Jo Smith");
  EXPECT_TRUE(receipt.empty());
}

}  // namespace
