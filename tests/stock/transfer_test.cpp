// The quantity transfer and the whole-location move behind the location-transfer window.
#include "stock/transfer.h"

#include "stock/engine_fixture.h"
#include "stock/frmLocXfer.h"
#include "ui/controls.h"
#include "ui/lists.h"

using namespace enginetest;

namespace {

// Each test stocks the tables, fills the transfer window through window() and calls one of the two
// Process functions, which take their input from that window. Results are read back from the lots,
// the log and the receipt.
class TransferTest : public EngineTest {
 protected:
  TransferTest() {
    addItem({.Item = "P1", .StockMeth = "FIFO", .UseWHCC = "NO"});
    addWarehouse("MAIN", "0", "0", "CC1");
    addWarehouse("EAST", "0", "0", "CC2");
    // Copies the success window in the order transaction number, item, quantity, source, target
    // and message. It runs only if that window is shown, so an empty `receipt` means that no
    // success was reported.
    modals.on("frmLXSuccess", [this](ui::Form& f) {
      receipt = {f.text("Text7").Text(), f.text("Text2").Text(),     f.text("Text1").Text(),
                 f.text("Text3").Text(), f.text("Text4").Text(),     f.text("Text5").Text(),
                 f.text("Text6").Text(), f.label("Label1").Caption()};
      f.Unload();
    });
  }
  stock::frmLocXfer& window(const std::string& quantity, const std::string& toWH = "EAST",
                            const std::string& toST = "B1", bool move = false) {
    stock::frmLocXfer& w = ui::form<stock::frmLocXfer>();
    if (move) w.check("chkMove").setValue(1);
    // Clears the list and adds the one wanted entry, so the choice does not depend on what the
    // window has loaded into it, and a test can also pick locations the window might not offer.
    const auto pick = [&](const char* list, const std::string& entry) {
      w.combo(list).Clear();
      w.combo(list).AddItem(entry);
      w.combo(list).setListIndex(0);
    };
    pick("Combo5", "P1: Desc of P1");
    pick("Combo1", "MAIN");
    pick("Combo2", "A1");
    pick("Combo3", toWH);
    pick("Combo4", toST);
    w.text("Text1").setText(quantity);
    // The blanks around the note are deliberate: the log is expected to hold "moving" without
    // them.
    w.text("txtXFERNotes").setText(" moving ");
    return w;
  }
  // Drops the item and place, so index 0 is the quantity, 1 the date and 2 the cost. The level
  // columns come back as "3.0", "6.0", "50.0", although addLot takes them as "50.0", "3.0", "6.0".
  std::vector<Row> at(const std::string& warehouse, const std::string& loc) {
    std::vector<Row> out;
    for (const Row& r : lots("P1"))
      if (r[1] == warehouse && r[2] == loc) out.push_back({r[3], r[4], r[5], r[6], r[7], r[8], r[9]});
    return out;
  }
  // Together 2.0 + 3.0 + 4.0 = 9.0, dated one day apart so that FIFO uses them in this order. Cost
  // and receiver differ per batch, which lets a test recognise each one at the target.
  void threeBatches() {
    addLot({"P1", "MAIN", "A1", "2.0", "01/01/2025 08:00:00 AM", "1.10", "50.0", "3.0", "6.0", "ANN"});
    addLot({"P1", "MAIN", "A1", "3.0", "01/02/2025 08:00:00 AM", "1.20", "50.0", "3.0", "6.0", "BOB"});
    addLot({"P1", "MAIN", "A1", "4.0", "01/03/2025 08:00:00 AM", "1.30", "50.0", "3.0", "6.0", "CID"});
  }
  std::vector<std::string> receipt;
};

// FIFO takes 2.0 and 3.0 from the first two batches and 2.0 of the third, leaving 2.0 there.
// Emptied source rows stay with a quantity of 0.0.
TEST_F(TransferTest, QuantitySpreadOverThreeBatchesMakesThreeTargetRows) {
  threeBatches();
  addLot({"P1", "EAST", "B1", "1.0", "02/01/2025 08:00:00 AM", "9.00", "20.0", "2.0", "8.0", "DAN"});
  window("7");
  stock::ProcessLocationTransfer();
  EXPECT_EQ(at("MAIN", "A1"),
            (std::vector<Row>{{"0.0", "01/01/2025 08:00:00 AM", "1.10", "3.0", "6.0", "50.0", "ANN"},
                              {"0.0", "01/02/2025 08:00:00 AM", "1.20", "3.0", "6.0", "50.0", "BOB"},
                              {"2.0", "01/03/2025 08:00:00 AM", "1.30", "3.0", "6.0", "50.0", "CID"}}));
  // Each new row keeps the date, cost and receiver of its batch but takes the levels 2.0, 8.0 and
  // 20.0 from the row already at the target.
  EXPECT_EQ(at("EAST", "B1"),
            (std::vector<Row>{{"1.0", "02/01/2025 08:00:00 AM", "9.00", "2.0", "8.0", "20.0", "DAN"},
                              {"2.0", "01/01/2025 08:00:00 AM", "1.10", "2.0", "8.0", "20.0", "ANN"},
                              {"3.0", "01/02/2025 08:00:00 AM", "1.20", "2.0", "8.0", "20.0", "BOB"},
                              {"2.0", "01/03/2025 08:00:00 AM", "1.30", "2.0", "8.0", "20.0", "CID"}}));
  const std::vector<Row> log = logRows();
  // Three batches make one log row. The source goes from 9.0 to 2.0, the target ends at 1.0 + 7.0
  // = 8.0, and 10.0 is the sum of both places.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0],
            (Row{"TRANSFER", "P1", "MAIN", "A1", "EAST", "B1", "7.0", "9.0", "2.0",
                 "Location transfer - Tx #000000001.", " ", " ", "moving", "8.0", "10.0", "Jo Smith"}));
  EXPECT_EQ(receipt,
            (std::vector<std::string>{"000000001", "P1: Desc of P1", "7.0", "MAIN", "A1", "EAST", "B1",
                                      "Item(s) have been successfully transferred. Your inventory quantities "
                                      "have been adjusted."}));
}

// A moved batch keeps its cost: a batch stored without one is not given 0.00 on the way.
TEST_F(TransferTest, MovedBatchesKeepTheirCostsAndNoneIsMadeUp) {
  addLot({"P1", "MAIN", "A1", "2.0", "01/01/2025 08:00:00 AM", "0", "50.0", "3.0", "6.0", "ANN"});
  // The blanks and the single decimal test the formatting: this cost is expected at the target as
  // "1.20".
  addLot({"P1", "MAIN", "A1", "3.0", "01/02/2025 08:00:00 AM", " 1.2 ", "50.0", "3.0", "6.0", "BOB"});
  addLot({"P1", "EAST", "B1", "1.0", "02/01/2025 08:00:00 AM", "9.00", "20.0", "2.0", "8.0", "DAN"});
  // Makes ANN's cost a real Null, which has to arrive at the target as empty and not as a zero
  // amount.
  exec("gTalm.mdb", "Update Inventory set Cost = Null where UserReceived = 'ANN'");
  window("5");
  stock::ProcessLocationTransfer();
  const std::vector<Row> moved = at("EAST", "B1");
  // DAN's existing row comes first, followed by the batches of 2.0 and 3.0 that make up the 5
  // transferred.
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[1][2], "");
  EXPECT_EQ(moved[2][2], "1.20");
}

TEST_F(TransferTest, ChecksAndRefusals) {
  threeBatches();
  addLot({"P1", "EAST", "B1", "0.0", "02/01/2025 08:00:00 AM", "9.00", "20.0"});
  addWarehouse("COLD", "1", "0", "CC1");
  addWarehouse("INONLY", "0", "1", "CC1");
  addLot({"P1", "COLD", "C1", "0.0"});
  addLot({"P1", "INONLY", "D1", "0.0"});
  // 9.001 is just above the 9.0 on hand, so the limit is checked to the third decimal. COLD is
  // refused as a target because it was set up with "1" as its first flag.
  struct Case {
    std::string quantity, toWH, toST, title;
  } cases[] = {
      {"9.001", "EAST", "B1", "Invalid Quantity"},
      {"20.001", "EAST", "B1", "Invalid Quantity"},
      {"1", "COLD", "C1", "Frozen Warehouse"},
  };
  for (const Case& c : cases) {
    boxes.answer(ui::vbOK);
    window(c.quantity, c.toWH, c.toST);
    stock::ProcessLocationTransfer();
    EXPECT_EQ(boxTitles().back(), c.title) << c.quantity;
  }
  // Turns INONLY into a source by giving it MAIN's stock. window() picks MAIN each time, so Combo1
  // has to be replaced afterwards.
  exec("gTalm.mdb", "Update Inventory set Warehouse = 'INONLY', StockLoc = 'A1' where Warehouse = 'MAIN'");
  boxes.answer(ui::vbOK);
  stock::frmLocXfer& w = window("1");
  w.combo("Combo1").Clear();
  w.combo("Combo1").AddItem("INONLY");
  w.combo("Combo1").setListIndex(0);
  stock::ProcessLocationTransfer();
  EXPECT_EQ(boxTitles().back(), "Warehouse Restriction");
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(at("EAST", "B1").size(), 1u);
}

// The first transfer takes 2 from one batch, and the target's zero row stays beside the new one.
// The second takes 3.0 and 1.0 from the two remaining batches, and this time the zero row is gone.
TEST_F(TransferTest, TargetZeroRowStaysForOneBatchAndGoesWithTheSecond) {
  threeBatches();
  addLot({"P1", "EAST", "B1", "0.0", "02/01/2025 08:00:00 AM", "9.00", "20.0"});
  addLot({"P1", "EAST", "B2", "0.0", "02/01/2025 08:00:00 AM", "9.00", "20.0"});
  window("2", "EAST", "B1");
  stock::ProcessLocationTransfer();
  EXPECT_EQ(at("EAST", "B1").size(), 2u);
  window("4", "EAST", "B2");  // two batches
  stock::ProcessLocationTransfer();
  std::vector<std::string> b2;
  for (const Row& r : at("EAST", "B2")) b2.push_back(r[0]);
  EXPECT_EQ(b2, (std::vector<std::string>{"3.0", "1.0"}));
  EXPECT_EQ(at("MAIN", "A1")[1][0], "0.0");
}

// The two warehouses have different cost centers, CC1 and CC2, throughout. Whether the question
// appears depends on the item's UseWHCC, which counts in lower case as well; No stops the transfer
// and Yes lets it run.
TEST_F(TransferTest, CostCenterQuestionWhenTheItemUsesWarehouseCostCenters) {
  threeBatches();
  addLot({"P1", "EAST", "B1", "0.0", "02/01/2025 08:00:00 AM", "9.00", "20.0"});
  exec("gTalm.mdb", "Update gItems set UseWHCC = 'yes'");
  boxes.answer(ui::vbNo);
  window("1");
  stock::ProcessLocationTransfer();
  EXPECT_TRUE(logRows().empty());
  boxes.answer(ui::vbYes);
  window("1");
  stock::ProcessLocationTransfer();
  EXPECT_EQ(logRows().size(), 1u);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Confirmation Required", "Confirmation Required"}));
  exec("gTalm.mdb", "Update gItems set UseWHCC = 'NO'");
  window("1");
  stock::ProcessLocationTransfer();
  EXPECT_EQ(logRows().size(), 2u);
  // Still two boxes: the third transfer went through without asking.
  EXPECT_EQ(boxTitles().size(), 2u);
}

TEST_F(TransferTest, FailureOnTheSecondBatchLeavesEveryFileAsBefore) {
  threeBatches();
  addLot({"P1", "EAST", "B1", "0.0", "02/01/2025 08:00:00 AM", "9.00", "20.0"});
  // A quantity of 4 needs 2.0 from the batch at 1.10 and 2.0 from the one at 1.20. The insert for
  // the second fails when work on the first is already done, so there is something to undo.
  failOn("gTalm.mdb", "Inventory", "INSERT", "new.Cost = '1.20'");
  boxes.answer(ui::vbOK);
  window("4");
  stock::ProcessLocationTransfer();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM200 : Retrieval Error"}));
  EXPECT_EQ(boxes.transcript()[0].prompt.substr(0, 26), "Could not update database.");
  std::vector<std::string> left;
  for (const Row& r : lots("P1")) left.push_back(r[3]);
  // The first three are the source batches at their full amounts, the last is the target's
  // untouched zero row; no row of the first batch is left at the target.
  EXPECT_EQ(left, (std::vector<std::string>{"2.0", "3.0", "4.0", "0.0"}));
  EXPECT_TRUE(logRows().empty());
  EXPECT_TRUE(receipt.empty());
}

TEST_F(TransferTest, MoveTakesEveryRowWithItsLevels) {
  threeBatches();
  // An empty row has to move as well, with its own levels, whereas a quantity transfer gives new
  // rows the levels of the target.
  addLot({"P1", "MAIN", "A1", "0.0", "01/04/2025 08:00:00 AM", "1.40", "50.0", "3.0", "6.0", "EVE"});
  addLot({"P1", "EAST", "B2", "0.0"});
  // The target must be known as a location of EAST, yet hold no row of the item; B2 above does
  // hold one and is used for the refusal at the end.
  exec("gTalm.mdb", "Insert into StockLoc (StkLoc, Warehouse) values ('B9', 'EAST')");
  window("", "EAST", "B9", true);
  stock::ProcessLocationMove();
  EXPECT_TRUE(at("MAIN", "A1").empty());
  EXPECT_EQ(at("EAST", "B9").size(), 4u);
  EXPECT_EQ(at("EAST", "B9")[3], (Row{"0.0", "01/04/2025 08:00:00 AM", "1.40", "3.0", "6.0", "50.0", "EVE"}));
  const Row log = logRows()[0];
  // For a move the log leaves the quantity and the previous amount blank and records 0.0 as what
  // remains at the source.
  EXPECT_EQ((Row{log[0], log[4], log[5], log[6], log[7], log[8], log[9]}),
            (Row{"TRANSFER", "EAST", "B9", "", "", "0.0", "Location move - Tx #000000001."}));
  EXPECT_EQ(receipt[2], "ALL");
  EXPECT_EQ(receipt[7],
            "Item(s) have been successfully moved. The assigned inventory locations have been adjusted.");
  boxes.answer(ui::vbOK);
  // B2 has a row for P1, and even with quantity 0.0 that blocks the move. The source is empty by
  // now, but the target is what gets reported.
  window("", "EAST", "B2", true);
  stock::ProcessLocationMove();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Location Exists"}));
}

// The window was filled while the FROM location held stock and the TO list held its location;
// another user moved all of the stock away, or removed the TO location from its warehouse, before
// this move ran: nothing is moved, logged or shown as done, and the window stays open.
TEST_F(TransferTest, AMoveOverLocationsChangedMeanwhileIsRefused) {
  // `meanwhile` runs between filling the window and the move. The first change empties the source,
  // the second takes away the target, and each leads to its own refusal.
  struct Case {
    const char* meanwhile;
    const char* refusal;
    const char* stockWH;
    const char* stockLoc;  // where the three lots stand afterwards
  } cases[] = {
      {"Update Inventory set Warehouse = 'EAST', StockLoc = 'B3' where Item = 'P1'", "No Inventory", "EAST",
       "B3"},
      {"Delete * from StockLoc where StkLoc = 'B9'", "Missing Information", "MAIN", "A1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    // Without this the second round would add three more lots to those left at B3 by the first,
    // and B9 would be entered on top of old locations.
    exec("gTalm.mdb", "Delete * from Inventory");
    exec("gTalm.mdb", "Delete * from StockLoc");
    threeBatches();
    exec("gTalm.mdb", "Insert into StockLoc (StkLoc, Warehouse) values ('B9', 'EAST')");
    window("", "EAST", "B9", true);
    exec("gTalm.mdb", c.meanwhile);
    const size_t before = boxTitles().size();
    boxes.answer(ui::vbOK);
    stock::ProcessLocationMove();
    // Stops here unless exactly one new box appeared, so the title checked next belongs to this
    // round.
    ASSERT_EQ(boxTitles().size(), before + 1);
    EXPECT_EQ(boxTitles().back(), c.refusal);
    EXPECT_TRUE(at("EAST", "B9").empty());
    EXPECT_EQ(at(c.stockWH, c.stockLoc).size(), 3u);
    EXPECT_TRUE(logRows().empty());
    EXPECT_TRUE(receipt.empty());
    EXPECT_TRUE(ui::form<stock::frmLocXfer>().isLoaded());
  }
}

}  // namespace
