// The consumption of a work order's reservations: the draw-down by stocking method, the split
// over several locations in the allocation dialog, the booking into the maintenance add-in, and
// that a run that fails anywhere leaves every file as it was.
#include "workorders/consume.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <memory>
#include <thread>

#include "dao/dao.h"
#include "host/context.h"
#include "host/options.h"
#include "shared/loadedrows.h"
#include "shared/receiptdate.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/dates.h"
#include "workorders/reservations.h"
#include "workorders/workorder_fixture.h"
#include "workorders/workorderstate.h"

namespace workordertest {

namespace {

using enginetest::ItemSpec;
using enginetest::LotSpec;
using Rows = std::vector<Row>;

class ConsumeTest : public WorkOrderTest {
 protected:
  ConsumeTest() {
    addWarehouse("MAIN");
    addWarehouse("EAST");
    addWarehouse("COLD", "1");  // frozen
  }
  // The quantities of the item's lots, in InvID order.
  std::vector<std::string> quantities(const std::string& item) {
    std::vector<std::string> q;
    for (const Row& lot : lots(item)) q.push_back(lot[3]);
    return q;
  }
  // xType, xItem, xFromWH, xFromST, xQty, xPrev, xNew, Notes, xCost of each log row.
  Rows consumed() {
    Rows out;
    for (const Row& r : logRows()) out.push_back({r[0], r[1], r[2], r[3], r[6], r[7], r[8], r[9], r[10]});
    return out;
  }
  // The files a failed run must leave alone.
  struct Snapshot {
    Rows lots, log, reservations, closed;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    return {rows("gTalm.mdb", "Select InvID, Quantity from Inventory order by InvID"), logRows(),
            reservations(), closedParts()};
  }
};

TEST_F(ConsumeTest, LotsAreDrawnInTheOrderOfTheStockingMethod) {
  startMaintenanceAddIn();
  const struct {
    const char* method;
    std::vector<std::string> after;  // lots A (first entered), B (oldest), C (newest)
    Rows booked;
  } cases[] = {
      {"NONE", {"0.0", "2.0", "10.0"}, {{"3", "1.10"}, {"2", "2.20"}}},
      {"FIFO", {"2.0", "0.0", "10.0"}, {{"4", "2.20"}, {"1", "1.10"}}},
      {"LIFO", {"3.0", "4.0", "5.0"}, {{"5", "3.30"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string item = std::string("P-") + c.method;
    addItem({.Item = item, .StockMeth = c.method});
    addLot({.Item = item,
            .Warehouse = "MAIN",
            .StockLoc = "A1",
            .Quantity = "3.0",
            .DateReceived = "02/01/2024 10:00:00 AM",
            .Cost = "1.10"});
    addLot({.Item = item,
            .Warehouse = "MAIN",
            .StockLoc = "A1",
            .Quantity = "4.0",
            .DateReceived = "01/01/2024 10:00:00 AM",
            .Cost = "2.20"});
    addLot({.Item = item,
            .Warehouse = "MAIN",
            .StockLoc = "A1",
            .Quantity = "10.0",
            .DateReceived = "03/01/2024 10:00:00 AM",
            .Cost = "3.30"});
    const std::string wo = std::string("WO-") + c.method;
    reserve(wo, item, "5");
    EXPECT_TRUE(workorders::ConsumeWOParts(wo));
    EXPECT_EQ(quantities(item), c.after);
    Rows booked;
    for (const Row& r : closedParts())
      if (r[0] == wo) {
        EXPECT_EQ((Row{r[1], r[2], r[5]}), (Row{"UNKNOWN", item, "1"}));
        booked.push_back({r[3], r[4]});
      }
    EXPECT_EQ(booked, c.booked);
  }
  // The worked example: the older lot emptied, the newer one lowered; one row each.
  const Rows fifo{{"WO CONSUME", "P-FIFO", "MAIN", "A1", "4.0", "4.0", "0.0", "Work Order #WO-FIFO", "2.20"},
                  {"WO CONSUME", "P-FIFO", "MAIN", "A1", "1.0", "3.0", "2.0", "Work Order #WO-FIFO", "1.10"}};
  const Rows all = consumed();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(Rows(all.begin() + 2, all.begin() + 4), fifo);
  // The reservations stay until the host deletes them.
  EXPECT_EQ(reservations().size(), 3u);
}

TEST_F(ConsumeTest, SeveralLocationsAreSplitInTheDialogAndTheBookingReplacesInventoriedParts) {
  startMaintenanceAddIn();
  addItem({.Item = "BOLT"});
  addLot({"BOLT", "MAIN", "A9", "5.0"});
  addItem({.Item = "SEAL", .StockMeth = "FIFO"});
  addLot({.Item = "SEAL", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "5.0", .Cost = "1.00"});
  addLot({.Item = "SEAL", .Warehouse = "EAST", .StockLoc = "B1", .Quantity = "4.0", .Cost = "2.00"});
  addLot({.Item = "SEAL", .Warehouse = "COLD", .StockLoc = "F1", .Quantity = "9.0"});
  {
    dao::Database closed = dao::OpenDatabase(maintenanceFolder() + "/gWOC.mdb");
    closed.Execute("Insert into cParts values ('000050', ' C7 ', 'OLD', '1', '1.0', 1)");
    closed.Execute("Insert into cParts values ('000050', 'C7', 'LABOUR', '2', '30.0', 0)");
  }
  reserve("000050", "BOLT", "1");
  reserve("000050", "SEAL", "6");
  std::vector<std::string> shown;
  int openings = 0;
  modals.on("frmMultiConsume", [&](ui::Form& f) {
    ++openings;
    f.fire("Form", "Activate");
    ui::FlexGrid& g = f.grid("Flx1");
    for (int r = 0; r < g.Rows(); ++r)
      shown.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 2) + "/" +
                      g.TextMatrix(r, 3));
    EXPECT_EQ(f.label("lblWO").Caption(), "000050");
    EXPECT_EQ(f.label("lblQty").Caption(), "6.0");
    g.setRow(2);
    g.setCol(0);
    f.fire("Flx1", "DblClick");
    f.text("Text1").setText("2");
    f.fire("Command1", "Click");
    g.setRow(3);
    g.setCol(4);
    f.fire("Flx1", "DblClick");  // "All": the remaining 4
    EXPECT_TRUE(f.picture("picOK").Visible());
    f.fire("cmdOK", "Click");
  });
  EXPECT_TRUE(workorders::ConsumeWOParts("000050"));
  EXPECT_EQ(openings, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Warehouse/Stock Loc./Avail. Qty./Consume Qty.",
                                             "COLD/F1/9.0/N/A", "EAST/B1/4.0/0.0", "MAIN/A1/5.0/0.0"}));
  EXPECT_EQ(quantities("SEAL"), (std::vector<std::string>{"1.0", "2.0", "9.0"}));
  EXPECT_EQ(quantities("BOLT"), (std::vector<std::string>{"4.0"}));  // drawn once, not once per attempt
  const Rows log = consumed();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1],
            (Row{"WO CONSUME", "SEAL", "EAST", "B1", "2.0", "4.0", "2.0", "Work Order #000050", "2.00"}));
  EXPECT_EQ(log[2],
            (Row{"WO CONSUME", "SEAL", "MAIN", "A1", "4.0", "5.0", "1.0", "Work Order #000050", "1.00"}));
  EXPECT_EQ(closedParts(), (Rows{{"000050", "C7", "LABOUR", "2", "30.0", "0"},
                                 {"000050", "C7", "BOLT", "1", "2.00", "1"},
                                 {"000050", "C7", "SEAL", "2", "2.00", "1"},
                                 {"000050", "C7", "SEAL", "4", "1.00", "1"}}));
}

TEST_F(ConsumeTest, ARunThatStopsLeavesEveryFileAsItWas) {
  startMaintenanceAddIn();
  addItem({.Item = "GOOD"});
  addLot({"GOOD", "MAIN", "A1", "5.0"});
  addItem({.Item = "SHORT"});
  addLot({"SHORT", "MAIN", "A2", "1.0"});
  addItem({.Item = "SPLIT"});
  addLot({"SPLIT", "MAIN", "A3", "3.0"});
  addLot({"SPLIT", "EAST", "B3", "3.0"});
  addItem({.Item = "BROKEN"});
  addLot({"BROKEN", "MAIN", "A4", "3.0"});
  failOn("gTalm.mdb", "Inventory", "UPDATE", "old.Item = 'BROKEN'");
  addItem({.Item = "UNBOOKED"});
  addLot({"UNBOOKED", "MAIN", "A5", "3.0"});
  ASSERT_TRUE(
      testsupport::rawExec(maintenanceFolder() + "/gWOC.mdb",
                           "CREATE TRIGGER refuse_part BEFORE INSERT ON cParts WHEN new.Part = 'UNBOOKED' "
                           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
  {
    dao::Database closed = dao::OpenDatabase(maintenanceFolder() + "/gWOC.mdb");
    closed.Execute("Insert into cParts values ('WO1', 'T', 'OLD', '1', '1.0', 1)");
  }
  // Each split takes 3 from MAIN: the second line of the same item finds it empty.
  modals.on("frmMultiConsume", [](ui::Form& f) {
    f.fire("Form", "Activate");
    f.grid("Flx1").setRow(2);
    f.grid("Flx1").setCol(3);
    f.fire("Flx1", "DblClick");
    f.text("Text1").setText("3");
    f.fire("Command1", "Click");
    f.fire("cmdOK", "Click");
  });
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> lines;  // after GOOD 2
    std::string noTransLog;
    std::vector<std::string> boxes, hostLog;
  } cases[] = {
      {"shortage",
       {{"SHORT", "2"}},
       "0",
       {"VM238 : Consumption Error"},
       {"ERROR: VM238 : Consumption Error"}},
      {"shortage without the log line", {{"SHORT", "2"}}, "1", {"VM238 : Consumption Error"}, {}},
      {"shortage at a location",
       {{"SPLIT", "3"}, {"SPLIT", "3"}},
       "0",
       {"VM239 : Consumption Error"},
       {"ERROR: VM239 : Consumption Error"}},
      {"database error", {{"BROKEN", "1"}}, "0", {}, {"ERROR: ConsumeParts : Could not update database."}},
      {"booking refused", {{"UNBOOKED", "1"}}, "0", {}, {"ERROR: ConsumeParts : Could not update database."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("gTalm.mdb", "Delete * from InvReserved");
    reserve("WO1", "GOOD", "2");
    for (const auto& [item, quantity] : c.lines) reserve("WO1", item, quantity);
    host::options().NoTransLogFlag = c.noTransLog;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) boxes.answer(ui::vbOK);
    const std::size_t boxesBefore = boxTitles().size(), logBefore = hostLog().size();
    const Snapshot before = snapshot();
    EXPECT_FALSE(workorders::ConsumeWOParts("WO1"));
    EXPECT_EQ(snapshot(), before);
    const std::vector<std::string> titles = boxTitles();
    EXPECT_EQ(std::vector<std::string>(titles.begin() + static_cast<long>(boxesBefore), titles.end()),
              c.boxes);
    std::vector<std::string> lines;
    const std::vector<std::string> log = hostLog();
    for (auto it = log.begin() + static_cast<long>(logBefore); it != log.end(); ++it)
      lines.push_back(it->substr(0, it->find(" (")));  // without the reason and the program's name
    EXPECT_EQ(lines, c.hostLog);
  }
  // Asked again once the stock is there, the work order is drawn exactly once.
  exec("gTalm.mdb", "Update Inventory set Quantity = '9.0' where Item = 'SHORT'");
  exec("gTalm.mdb", "Delete * from InvReserved");
  reserve("WO1", "GOOD", "2");
  reserve("WO1", "SHORT", "2");
  EXPECT_TRUE(workorders::ConsumeWOParts("WO1"));
  EXPECT_EQ(quantities("GOOD"), (std::vector<std::string>{"3.0"}));
  EXPECT_EQ(quantities("SHORT"), (std::vector<std::string>{"7.0"}));
  EXPECT_EQ(consumed().size(), 2u);
}

TEST_F(ConsumeTest, ACancelledSplitDeletesTheWorkOrdersReservationsAndDrawsNothing) {
  addItem({.Item = "GOOD"});
  addLot({"GOOD", "MAIN", "A1", "5.0"});
  addItem({.Item = "SPLIT"});
  addLot({"SPLIT", "MAIN", "A3", "3.0"});
  addLot({"SPLIT", "EAST", "B3", "0.0"});  // a location with nothing left still counts
  reserve("WO1", "GOOD", "2");
  reserve("WO1", "SPLIT", "1");
  reserve("WO2", "GOOD", "1");
  boxes.answer(ui::vbNo).answer(ui::vbYes);
  modals.on("frmMultiConsume", [](ui::Form& f) {
    f.fire("Form", "Activate");
    f.fire("cmdCancel", "Click");  // No: the dialog stays
    EXPECT_TRUE(f.isLoaded());
    f.fire("cmdCancel", "Click");
  });
  EXPECT_FALSE(workorders::ConsumeWOParts("WO1"));
  EXPECT_TRUE(workorders::workOrders().AllocCancelled);
  EXPECT_EQ(quantities("GOOD"), (std::vector<std::string>{"5.0"}));
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(reservations(), (Rows{{"WO2", "GOOD", "1", "01/02/2024 09:30:00 AM"}}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Notice", "Notice"}));
}

// The host replaces the work order's reservations (another program serving its AddReserved) while
// the allocation dialog waits: the cancel deletes nothing, says so, and the host's reservations
// stand. Unchanged meanwhile, the cancel deletes them (above).
TEST_F(ConsumeTest, ACancelledSplitLeavesReservationsChangedWhileTheDialogWasOpen) {
  addItem({.Item = "SPLIT"});
  addLot({"SPLIT", "MAIN", "A3", "3.0"});
  addLot({"SPLIT", "EAST", "B3", "1.0"});
  reserve("WO1", "SPLIT", "1");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  modals.on("frmMultiConsume", [](ui::Form& f) {
    f.fire("Form", "Activate");
    vb::Collection replaced;
    replaced.Add(vb::Variant(std::string("WO1\u00B7SPLIT\u00B72")));
    ASSERT_TRUE(workorders::AddReservations(replaced, host::ctx().DataPath));
    testsupport::click(f.button("cmdCancel"));
  });
  const Rows lotsBefore = lots("SPLIT");
  EXPECT_FALSE(workorders::ConsumeWOParts("WO1"));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Notice", "Delete Failed"}));
  EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This work order's reservation"));
  const Rows kept = reservations();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ((Row{kept[0][0], kept[0][1], kept[0][2]}), (Row{"WO1", "SPLIT", "2.0"}));
  EXPECT_EQ(lots("SPLIT"), lotsBefore);
  EXPECT_TRUE(logRows().empty());
}

// The same cancel as the user sees it: the dialog stays on top of every window, so each of its
// boxes opens over it and on top too, also when no window has the activation as the box is raised
// (for a moment after a window or box closed, until the window manager gives it on); the box of
// the failed delete has the focus, and Return answers it. (Under the dialog it would take the keys
// unseen, and the dialog would look frozen.)
TEST_F(ConsumeTest, TheCancelsBoxesOpenInFrontOfTheTopMostDialogAndTakeTheKeys) {
  addItem({.Item = "SPLIT"});
  addLot({"SPLIT", "MAIN", "A3", "3.0"});
  addLot({"SPLIT", "EAST", "B3", "1.0"});
  reserve("WO1", "SPLIT", "1");
  ui::Form* dialog = nullptr;
  std::vector<std::string> titles;
  ui::BoxDriver driver([&](QDialog& box) {
    const std::string title = box.windowTitle().toStdString();
    titles.push_back(title);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(box.windowHandle()->transientParent(), dialog->window()->windowHandle()) << title;
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint) << title;
    if (title != "Notice") {
      EXPECT_EQ(QApplication::activeWindow(), &box) << title;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      return;
    }
    for (QAbstractButton* b : box.findChildren<QAbstractButton*>())
      if (b->text().remove('&') == "Yes") QTest::mouseClick(b, Qt::LeftButton);
  });
  QWidget elsewhere;
  modals.on("frmMultiConsume", [&](ui::Form& f) {
    dialog = &f;
    EXPECT_TRUE(f.TopMost());
    // The activation in transit as Cancel is clicked: the window that had it closed, none has it.
    elsewhere.show();
    QCoreApplication::processEvents();
    elsewhere.hide();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    vb::Collection replaced;
    replaced.Add(vb::Variant(std::string("WO1\u00B7SPLIT\u00B72")));
    ASSERT_TRUE(workorders::AddReservations(replaced, host::ctx().DataPath));
    testsupport::click(f.button("cmdCancel"));
  });
  EXPECT_FALSE(workorders::ConsumeWOParts("WO1"));
  EXPECT_EQ(titles, (std::vector<std::string>{"Notice", "Delete Failed"}));
  EXPECT_EQ(driver.unanswered(), 0);
  const Rows kept = reservations();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][2], "2.0");
  EXPECT_TRUE(logRows().empty());
}

TEST_F(ConsumeTest, TheBookingFollowsOptionA32AndTheMaintenanceAddIn) {
  addMaintenanceAddIn();  // its files, but no add-in on the bus
  addItem({.Item = "GOOD"});
  addLot({"GOOD", "MAIN", "A1", "5.0"});
  // Lines of nothing: nothing drawn, and without a lot drawn a missing add-in fails the run.
  for (const char* quantity : {"0", " ", "0.0004"}) reserve("WO0", "GOOD", quantity);
  EXPECT_FALSE(workorders::ConsumeWOParts("WO0"));
  // A32: standard costs only, the add-in is not asked.
  host::options().WOStdCostFlag = "1";
  EXPECT_TRUE(workorders::ConsumeWOParts("WO0"));
  reserve("WO1", "GOOD", "1");
  EXPECT_TRUE(workorders::ConsumeWOParts("WO1"));
  // Without A32 and without the add-in the lots drawn stand unbooked, and the host log says why.
  host::options().WOStdCostFlag = "0";
  EXPECT_TRUE(workorders::ConsumeWOParts("WO1"));
  EXPECT_EQ(quantities("GOOD"), (std::vector<std::string>{"3.0"}));
  EXPECT_TRUE(closedParts().empty());
  ASSERT_FALSE(hostLog().empty());
  EXPECT_EQ(hostLog().back().rfind("ConsumeParts : Work order WO1 consumed; its parts were not booked in the "
                                   "maintenance add-in. (siblings: 429: Sorbeck.clsMain)",
                                   0),
            0u)
      << hostLog().back();
}

TEST_F(ConsumeTest, ALockOnTheMaintenanceFileIsRetriedAndABookingThatFailsDrawsNothing) {
  startMaintenanceAddIn();
  addItem({.Item = "GOOD"});
  addLot({"GOOD", "MAIN", "A1", "5.0"});
  reserve("WO1", "GOOD", "2");
  const std::string closedFile = maintenanceFolder() + "/gWOC.mdb";
  const std::shared_ptr<void> usualWait(nullptr, [](void*) { dao::setBusyWait(5000); });
  dao::setBusyWait(300);
  host::ctx().RetryLimit = 3;
  // Held for the whole run: every attempt waits, then the host is told and nothing is drawn.
  {
    testsupport::HeldWriteLock held(closedFile);
    ASSERT_TRUE(held.held());
    const Snapshot before = snapshot();
    EXPECT_FALSE(workorders::ConsumeWOParts("WO1"));
    EXPECT_EQ(host::ctx().RetryCount, 3);
    EXPECT_EQ(snapshot(), before);
    ASSERT_FALSE(hostLog().empty());
    EXPECT_EQ(hostLog().back().rfind("ERROR: ConsumeParts : Could not update database. (", 0), 0u);
  }
  // Held for a moment (usually past the first attempt's wait): the work order is booked whole.
  dao::setBusyWait(1000);
  host::ctx().RetryLimit = 10;
  {
    auto held = std::make_unique<testsupport::HeldWriteLock>(closedFile);
    ASSERT_TRUE(held->held());
    std::thread release([&held] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      held.reset();
    });
    EXPECT_TRUE(workorders::ConsumeWOParts("WO1"));
    release.join();
    EXPECT_EQ(quantities("GOOD"), (std::vector<std::string>{"3.0"}));
    EXPECT_EQ(consumed().size(), 1u);
    EXPECT_EQ(closedParts(), (Rows{{"WO1", "UNKNOWN", "GOOD", "2", "2.00", "1"}}));
  }
}

TEST_F(ConsumeTest, AnExpiringItemIsDrawnFromItsUnexpiredLotsOnly) {
  startMaintenanceAddIn();
  addItem({.Item = "GLUE", .StockMeth = "FIFO", .Expires = "YES", .DAR = "30"});
  const std::string fresh = shared::receiptDateText(vb::DateTime{vb::Now().serial - 2});
  addLot({.Item = "GLUE",
          .Warehouse = "MAIN",
          .StockLoc = "A1",
          .Quantity = "4.0",
          .DateReceived = "01/15/2020 10:00:00 AM",
          .Cost = "1.00"});  // expired long ago
  addLot({.Item = "GLUE",
          .Warehouse = "MAIN",
          .StockLoc = "A1",
          .Quantity = "3.0",
          .DateReceived = fresh,
          .Cost = "2.00"});
  reserve("WO1", "GLUE", "2");
  EXPECT_TRUE(workorders::ConsumeWOParts("WO1"));
  EXPECT_EQ(quantities("GLUE"), (std::vector<std::string>{"4.0", "1.0"}));
  EXPECT_EQ(closedParts(), (Rows{{"WO1", "UNKNOWN", "GLUE", "2", "2.00", "1"}}));
  // More than the fresh stock: a shortage, although the expired lot would cover it.
  reserve("WO2", "GLUE", "3");
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(workorders::ConsumeWOParts("WO2"));
  EXPECT_EQ(quantities("GLUE"), (std::vector<std::string>{"4.0", "1.0"}));
  EXPECT_EQ(boxTitles().back(), "VM238 : Consumption Error");
}

// An item held at one place only is drawn there, but never out of a frozen or check-in-only
// warehouse: the availability check does not count that stock, and a count may be under way.
TEST_F(ConsumeTest, StockInAFrozenOrCheckInOnlyWarehouseIsNotDrawn) {
  startMaintenanceAddIn();
  addWarehouse("INONLY", "0", "1");
  for (const char* warehouse : {"COLD", "INONLY"}) {
    SCOPED_TRACE(warehouse);
    const std::string item = std::string("ICE-") + warehouse, wo = std::string("WO-") + warehouse;
    addItem({.Item = item});
    addLot({.Item = item, .Warehouse = warehouse, .StockLoc = "F1", .Quantity = "5.0"});
    reserve(wo, item, "2");
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(workorders::ConsumeWOParts(wo));
    EXPECT_EQ(quantities(item), (std::vector<std::string>{"5.0"}));
    ASSERT_FALSE(boxTitles().empty());
    EXPECT_EQ(boxTitles().back(), "VM238 : Consumption Error");
  }
  EXPECT_TRUE(consumed().empty());
}

TEST_F(ConsumeTest, AutomaticReorderingQueuesTheItemsLeftLow) {
  addItem({.Item = "GOOD"});
  addLot({.Item = "GOOD", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "5.0", .ReOrderPT = "4.0"});
  exec("gTalm.mdb", "Update gItems set ROREQ = '0'");  // reorder requests not bypassed
  reserve("WO1", "GOOD", "2");
  host::options().WOStdCostFlag = "1";
  startSibling("Ombrane.clsMain");  // the reorder check finds the purchasing add-in itself
  setStoredOption(33, true);
  EXPECT_TRUE(workorders::ConsumeWOParts("WO1"));
  ui::Form* queue = ui::formByName("frmOrderReq");
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->list("List1").ListCount(), 1);
  EXPECT_EQ(queue->list("List1").List(0), "GOOD\u00B7MAIN\u00B7A1\u00B75");
}

}  // namespace

}  // namespace workordertest
