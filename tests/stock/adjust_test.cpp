// The inventory adjustment window, its editor and the grid export.
#include <functional>

#include "shared/loadedrows.h"
#include "stock/checkout.h"
#include "stock/engine_fixture.h"
#include "stock/frmADetails.h"
#include "stock/frmAdjust.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/dates.h"
#include "workbook/workbook.h"

using namespace enginetest;

namespace {

// Drives the adjustment window over a small fixed stock and checks the grid, the data files, the
// log and the message boxes against each other. The constructor stores three lots of P1 and none
// of P2, then opens the window on P1 under a modal handler that does nothing, so the call returns
// with the grid filled for the test to work on. Message boxes take their answers from a queue that
// is filled beforehand. The grid holds copies of the lots, so data changed behind it shows up
// after the item is picked again or the window refills.
class AdjustTest : public EngineTest {
 protected:
  AdjustTest() {
    // Expiry is counted back from this moment: with a DAR of 30 the limit is 02/08/2025 12:00 PM,
    // so the clock has to be pinned before the window fills its grid.
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(12, 0, 0).serial}; });
    addItem({.Item = "P1", .Expires = "YES", .DAR = "30", .Desc = "Pump"});
    addItem({.Item = "P2", .Desc = "Valve"});
    // The lots get the IDs 1, 2 and 3 in the order they are added. Their receipts lie 31, 30 and
    // 29 days back, one on either side of the expiry limit and one exactly on it.
    addLot({.Item = "P1",
            .Warehouse = "MAIN",
            .StockLoc = "A1",
            .Quantity = "5",
            .DateReceived = "02/07/2025 12:00:00 PM",
            .Cost = "1.5"});
    addLot({.Item = "P1",
            .Warehouse = "MAIN",
            .StockLoc = "A2",
            .Quantity = "2.0",
            .DateReceived = "02/08/2025 12:00:00 PM"});
    addLot({.Item = "P1",
            .Warehouse = "EAST",
            .StockLoc = "B1",
            .Quantity = "1.0",
            .DateReceived = "02/09/2025 12:00:00 PM"});
    modals.on("frmAdjust", [](ui::Form&) {});
    stock::OpenAdjustmentWindow("P1: PUMP");
  }
  ~AdjustTest() override { vb::setClock({}); }
  ui::FlexGrid& grid() { return ui::form<stock::frmAdjust>().grid("Flx1"); }
  // Row 0 is the heading and the last row is blank, so three lots give five entries.
  std::vector<std::string> column(int c) {
    std::vector<std::string> out;
    for (int r = 0; r < grid().Rows(); ++r) out.push_back(grid().TextMatrix(r, c));
    return out;
  }
  // The buttons act on the current row; the tests pass columns 0, 1 and 2 to the same effect.
  void select(int row, int col) {
    grid().setRow(row);
    grid().setCol(col);
  }
};

TEST_F(AdjustTest, GridListsTheLotsNewestFirstWithTheExpiryRule) {
  // Newest first puts lot 3 in row 1 and lot 1 in row 3, the row numbers by which the other tests
  // select.
  EXPECT_EQ(column(0), (std::vector<std::string>{"ID", "3", "2", "1", ""}));
  // Lot 2 is exactly 30 days old and already counts as expired; lot 3 at 29 days does not.
  EXPECT_EQ(column(5), (std::vector<std::string>{"Expired?", "NO", "YES", "YES", ""}));
  EXPECT_EQ(column(3), (std::vector<std::string>{"Quantity", "1.0", "2.0", "5.0", ""}));
  EXPECT_EQ(column(6)[3], "02/07/2025 12:00:00 PM");
  EXPECT_EQ(grid().Row(), 3);
  EXPECT_EQ(ui::form<stock::frmAdjust>().combo("Combo3").ListCount(), 2);
  // Changing the combo's text is enough to reload the grid. P2 has no lots, which leaves the
  // heading and the blank row.
  ui::form<stock::frmAdjust>().combo("Combo3").setText("P2: VALVE");
  EXPECT_EQ(grid().Rows(), 2);
  EXPECT_TRUE(ui::form<stock::frmAdjust>().picture("picOrphan").Visible() ||
              !ui::form<stock::frmAdjust>().Visible());
}

TEST_F(AdjustTest, LotsAreOrderedByTheirReceiptNotByTheirText) {
  // 20 December 2024 is the oldest lot though its text sorts first; a lot of an item that does not
  // expire whose receipt text is no date is listed last.
  addLot({.Item = "P1",
          .Warehouse = "MAIN",
          .StockLoc = "A3",
          .Quantity = "4.0",
          .DateReceived = "12/20/2024 08:00:00 AM"});
  // The grid was filled before lot 4 was added, so the item is picked again to reload it.
  ui::form<stock::frmAdjust>().combo("Combo3").setText("P1: PUMP");
  EXPECT_EQ(column(0), (std::vector<std::string>{"ID", "3", "2", "1", "4", ""}));
  addLot({.Item = "P2", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "1.0", .DateReceived = "unknown"});
  addLot({.Item = "P2", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "2.0"});
  ui::form<stock::frmAdjust>().combo("Combo3").setText("P2: VALVE");
  EXPECT_EQ(column(3), (std::vector<std::string>{"Quantity", "2.0", "1.0", ""}));
}

TEST_F(AdjustTest, EditorLogsEveryChangedValueAndRefillsTheGrid) {
  std::vector<std::string> opened;
  // The handler plays the user while Command12_Click is showing the editor. The boxes are read
  // first, since the next lines overwrite them.
  modals.on("frmADetails", [&](ui::Form& f) {
    opened = {f.text("Text2").Text(), f.text("Text3").Text(), f.text("Text8").Text(), f.text("Text7").Text()};
    f.text("Text3").setText("3");
    f.text("Text8").setText("2");
    // Later than lot 3's receipt of 02/09, so lot 1 must move from row 3 to row 1 after the save.
    f.text("Text7").setText("02/10/2025 08:00:00 AM");
    f.fire("Command13", "Click");
  });
  boxes.answer(ui::vbOK);
  select(3, 1);
  ui::form<stock::frmAdjust>().Command12_Click();
  EXPECT_EQ(opened, (std::vector<std::string>{"1", "5.0", "1.50", "02/07/2025 12:00:00 PM"}));
  EXPECT_EQ(lots("P1")[0][3], "3.0");
  EXPECT_EQ(lots("P1")[0][5], "2.00");
  std::vector<std::string> logged;
  for (const Row& r : logRows()) logged.push_back(r[7] + ">" + r[8] + " " + r[12] + " " + r[4] + "/" + r[5]);
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "5.0>3.0 Changed quantity. MAIN/A1", "1.50>2.00 Changed cost. MAIN/A1",
                        "02/07/2025 12:00:00 PM>02/10/2025 08:00:00 AM Changed receive date. MAIN/A1"}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Success"}));
  EXPECT_EQ(column(0)[1], "1");  // refilled: the edited lot is now the newest
}

// While the editor is open on a lot, another program removes it or another user draws from it (a
// check-out), and the user changes only the cost: the save writes nothing, the other's change
// stands, and the refilled grid shows the lot as it is now. Opened again, the editor saves the cost
// alone over the drawn quantity.
TEST_F(AdjustTest, EditorRefusesALotChangedWhileItWasOpen) {
  addWarehouse("MAIN");
  // The check-out runs inside the open editor; its receipt window is unloaded at once, so it is
  // not left loaded when the editor's save goes on.
  modals.on("frmOutSuccess", [](ui::Form& f) { f.Unload(); });
  // Picks P2 again to load the lot just added, opens the editor and lets the other user act
  // between the loading and the save. The handler holds references that live as long as this call,
  // so it is registered afresh on each call.
  const auto editCost = [&](const std::function<void()>& meanwhile) {
    ui::form<stock::frmAdjust>().combo("Combo3").setText("P2: VALVE");
    modals.on("frmADetails", [&](ui::Form& f) {
      meanwhile();
      f.text("Text8").setText("2.50");
      testsupport::click(f.button("Command13"));
    });
    boxes.answer(ui::vbOK);
    select(1, 1);
    testsupport::click(ui::form<stock::frmAdjust>().button("Command12"));
  };
  const auto lotFigures = [&] {
    std::vector<std::string> out;
    for (const Row& lot : lots("P2")) out.push_back(lot[3] + "/" + lot[5]);
    return out;
  };
  const auto logged = [&] {
    std::vector<std::string> out;
    for (const Row& r : logRows()) out.push_back(r[0] + " " + r[7] + ">" + r[8]);
    return out;
  };
  struct Case {
    const char* other;
    std::function<void()> meanwhile;
    std::vector<std::string> lots, logged;
  } cases[] = {
      {"a removal", [&] { exec("gTalm.mdb", "Delete * from Inventory where Item = 'P2'"); }, {}, {}},
      {"a check-out of 1",
       [&] {
         checkOutWindow("P2", "NONE", "1");
         ASSERT_EQ(stock::ProcessCheckOut(0), 0);
       },
       {"3.0/1.00"},
       {"CHECK-OUT 4.0>3.0"}},
  };
  for (const Case& c : cases) {
    // The removal leaves no P2 lot behind, so the second case again starts from a single lot of
    // 4.0.
    addLot({.Item = "P2", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "4.0", .Cost = "1.00"});
    editCost(c.meanwhile);
    EXPECT_EQ(lotFigures(), c.lots) << c.other;
    EXPECT_EQ(logged(), c.logged) << c.other;
    EXPECT_EQ(boxes.transcript().back().title, "Adjustment Failed") << c.other;
    EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This inventory record"));
    // The heading and the blank row add two: 2 rows after the removal, 3 after the check-out.
    EXPECT_EQ(grid().Rows(), static_cast<int>(c.lots.size()) + 2) << "refilled";
  }
  // Works on the lot the check-out case left at 3.0/1.00; with nothing happening in between, the
  // save goes through.
  editCost([] {});
  EXPECT_EQ(lotFigures(), (std::vector<std::string>{"3.0/2.50"}));
  EXPECT_EQ(logged(), (std::vector<std::string>{"CHECK-OUT 4.0>3.0", "ADJUSTMENT 1.00>2.50"}));
  EXPECT_EQ(boxes.transcript().back().prompt, "Adjustment successful!");
}

TEST_F(AdjustTest, InvalidDateWritesNothing) {
  std::string zoomed;
  modals.on("frmDataZoom", [&](ui::Form& f) { zoomed = f.text("Text1").Text(); });
  modals.on("frmADetails", [&](ui::Form& f) {
    // Label2 opens the zoom window from inside the editor, so the frmDataZoom handler above runs
    // nested in this one.
    f.fire("Label2", "Click");
    f.text("Text7").setText("02/31/2025");
    f.fire("Command13", "Click");
    f.fire("Command2", "Click");
  });
  boxes.answer(ui::vbOK);
  select(1, 0);
  ui::form<stock::frmAdjust>().Command12_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Invalid Entry"}));
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(zoomed.substr(0, 4), "P1: ");
}

TEST_F(AdjustTest, DeleteAsksLogsAndRemovesTheLot) {
  // The No goes to the first click, which must leave the three lots alone; the Yes confirms the
  // second.
  boxes.answer(ui::vbNo).answer(ui::vbYes);
  select(3, 2);
  ui::form<stock::frmAdjust>().Command13_Click();
  EXPECT_EQ(lots("P1").size(), 3u);
  select(3, 2);
  ui::form<stock::frmAdjust>().Command13_Click();
  EXPECT_EQ(lots("P1").size(), 2u);
  const Row log = logRows().at(0);
  // The removal is logged with the lot's place in fields 2 and 3, which a check-in leaves blank,
  // and a blank in field 4. The 8.0 equals the P1 stock before the removal, 5.0 + 2.0 + 1.0 over
  // both warehouses.
  EXPECT_EQ((Row{log[0], log[1], log[2], log[3], log[4], log[6], log[7], log[9], log[14]}),
            (Row{"ADJUSTMENT", "P1", "MAIN", "A1", " ", "5.0", "", "Deleted transaction #1.", "8.0"}));
  EXPECT_EQ(boxes.transcript()[0].prompt, "Are you sure you want to delete Inventory ID #1?");
  EXPECT_EQ(grid().Rows(), 4);
}

// The grid was filled before another program removed one lot and drew from another: neither is
// deleted or logged, the user is told, and the refill shows them as they stand; deleted from the
// refilled grid, the drawn lot is logged with what it held.
TEST_F(AdjustTest, DeleteRefusesALotChangedSinceTheGridWasFilled) {
  // Confirmation and failure notice alternate for the two refused deletions; the last Yes confirms
  // the one that succeeds.
  boxes.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbYes);
  struct Case {
    const char* sql;
    int row;
  } cases[] = {
      {"Update Inventory set Quantity = '3.0' where InvID = 1", 3},  // lot 1, shown as 5.0
      {"Delete * from Inventory where InvID = 2", 2},                // lot 2, still shown
  };
  for (const Case& c : cases) {
    exec("gTalm.mdb", c.sql);
    select(c.row, 0);
    testsupport::click(ui::form<stock::frmAdjust>().button("Command13"));
  }
  EXPECT_EQ(lots("P1").size(), 2u);
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Delete Transaction", "Delete Failed", "Delete Transaction",
                                                   "Delete Failed"}));
  EXPECT_EQ(boxes.transcript()[1].prompt, shared::changedMeanwhileText("This inventory record"));
  // With lot 2 gone from the refilled grid, lot 1 has moved up from row 3 to row 2.
  ASSERT_EQ(grid().TextMatrix(2, 3), "3.0");
  select(2, 0);
  testsupport::click(ui::form<stock::frmAdjust>().button("Command13"));
  EXPECT_EQ(lots("P1").size(), 1u);
  ASSERT_EQ(logRows().size(), 1u);
  const Row log = logRows().at(0);
  EXPECT_EQ((Row{log[2], log[3], log[6], log[9]}), (Row{"MAIN", "A1", "3.0", "Deleted transaction #1."}));
  EXPECT_EQ(grid().Rows(), 3);
}

TEST_F(AdjustTest, ExportWritesTheGridIntoAWorkbook) {
  // A code with leading zeros stays text; a plain number becomes a number.
  grid().setTextMatrix(1, 1, "00123");
  grid().setTextMatrix(2, 1, "123");
  ui::form<stock::frmAdjust>().Command1_Click();
  std::string path;
  // The export hands its file to the shell; that call is recorded among the boxes with the path as
  // its prompt.
  for (const ui::ShownBox& b : boxes.transcript())
    if (b.kind == "ShellOpen") path = b.prompt;
  ASSERT_FALSE(path.empty());
  const workbook::Workbook book = workbook::read(path);
  EXPECT_EQ(book.displayText(1, 1), "ID");
  // The grid counts from 0 and the workbook from 1, so grid cell (1, 1) is read back as (2, 2) and
  // the expiry mark in grid column 5 as column 6.
  EXPECT_EQ(book.cell(2, 1)->kind, workbook::Cell::Kind::Number);
  EXPECT_EQ(book.cell(2, 6)->kind, workbook::Cell::Kind::Text);
  EXPECT_EQ(book.cell(2, 2)->kind, workbook::Cell::Kind::Text);
  EXPECT_EQ(book.displayText(2, 2), "00123");
  EXPECT_EQ(book.cell(3, 2)->kind, workbook::Cell::Kind::Number);
  EXPECT_EQ(book.displayText(5, 1), "");
  EXPECT_TRUE(book.cell(1, grid().Cols())->style.bold);
  EXPECT_EQ(book.cell(1, grid().Cols() + 1), nullptr) << "no title fill beyond the written columns";
}

}  // namespace
