// One reading of lot receipt dates: on a month-first and a day-first site, lots received on days
// 1-12 and 13-31, fresh and expired, read through every window, engine, host request, report and
// saved query that ages or orders lots. Every reader must find the same lots fresh and take the same lot
// first.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/clsmain.h"
#include "browser/onhand.h"
#include "details/frmFullView.h"
#include "details/frmOHQ.h"
#include "details/itemdetails.h"
#include "host/context.h"
#include "host/dateorder.h"
#include "mainwindow/frmMain.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "stock/batches.h"
#include "stock/checkout.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workorders/workorder_fixture.h"

namespace workordertest {
namespace {

vb::DateTime at(int month, int day, int hour = 10) {
  return {vb::DateSerial(2026, month, day).serial + vb::TimeSerial(hour, 0, 0).serial};
}

// Now is 20 March 2026, noon; the perishable item keeps its lots 30 days.
const vb::DateTime kNow = at(3, 20, 12);

struct Lot {
  vb::DateTime received;
  const char* quantity;
  bool fresh;
};
// Quantities are powers of two, so a sum tells which lots it holds.
const Lot kPerishable[] = {
    {at(3, 2), "1", true},         // day 2: read day first it would be 3 February, long expired
    {at(3, 14), "2", true},        // day 14
    {at(2, 10), "4", false},       // day 10: read day first it would be 2 October, not yet received
    {at(2, 15), "8", false},       // day 15
    {at(2, 18, 12), "16", false},  // exactly 30 days old: expired
    {at(2, 18, 13), "32", true},   // one hour short of 30 days: the time of day counts
};
constexpr const char* kFresh = "35.0";
constexpr const char* kExpired = "28.0";

class ReceiptDates : public WorkOrderTest {
 protected:
  ReceiptDates() {
    vb::setClock([] { return kNow; });
    addWarehouse("MAIN");
    modals.on("frmOutSuccess", [](ui::Form& f) { f.Unload(); });
  }
  ~ReceiptDates() override {
    vb::setClock({});
    host::ctx().MonthFirst = true;
  }

  // Lots written as a receipt on the site writes them.
  void receive(const std::string& item, vb::DateTime when, const std::string& quantity) {
    addLot({.Item = item,
            .Warehouse = "MAIN",
            .StockLoc = "A1",
            .Quantity = quantity,
            .DateReceived = shared::receiptDateText(when)});
  }
  void stockSite() {
    exec("gTalm.mdb", "Delete * from Inventory");
    exec("gTalm.mdb", "Delete * from gItems");
    exec("gTalm.mdb", "Delete * from InvReserved");
    addItem({.Item = "SEAL", .StockMeth = "FIFO", .Expires = "YES", .DAR = "30"});
    for (const Lot& l : kPerishable) receive("SEAL", l.received, l.quantity);
    // Entered in another order than received: 3 February, 20 January, 12 January.
    addItem({.Item = "BOLT", .StockMeth = "FIFO"});
    for (const vb::DateTime when : {at(2, 3), at(1, 20), at(1, 12)}) receive("BOLT", when, "1.0");
  }
  std::vector<std::string> boltQuantities() {
    std::vector<std::string> q;
    for (const Row& r : lots("BOLT")) q.push_back(r[3]);
    return q;
  }
  void checkOutBolts(const std::string& quantity) {
    checkOutWindow("BOLT", "FIFO", quantity);
    EXPECT_EQ(stock::ProcessCheckOut(0), 0);
  }
  std::vector<std::string> expiredReport() {
    auto& viewer = ui::form<reports::frmRepDisplay>();
    ui::ListBox& list = viewer.list("List1");
    list.Clear();
    reports::ReportRun run{viewer, list, false, 20};
    reports::expiredBlock(20)(run);
    run.flush();
    return list.items();
  }
  const std::string key = host::callerKey();
  app::clsMain main;
};

TEST_F(ReceiptDates, EveryReaderAgreesOnBothKindsOfSite) {
  startMaintenanceAddIn();
  for (const bool monthFirst : {true, false}) {
    SCOPED_TRACE(monthFirst ? "month-first site" : "day-first site");
    host::ctx().MonthFirst = monthFirst;
    stockSite();

    // The main window's on-hand box and "# Exp" counter.
    EXPECT_EQ(vb::Format(vb::Variant(browser::onHandTotal("SEAL")), "0.0##"), kFresh);
    frmMain& pane = ui::form<frmMain>();
    details::ShowStockFigures(pane, "SEAL", "YES");
    EXPECT_EQ(pane.text("Text16").Text(), kFresh);
    EXPECT_EQ(pane.label("Label34").Caption(), kExpired);

    // The on-hand quantity window and the inventory details window, lot by lot.
    details::ShowOnHandQuantity("SEAL");
    EXPECT_EQ(ui::form<details::frmOHQ>().label("Label2").Caption(), kFresh);
    auto& lotsView = ui::form<details::frmFullView>();
    lotsView.label("Label17").setCaption("SEAL");
    lotsView.text("Text6").setText(kFresh);
    details::LoadFullView("*", "");
    EXPECT_EQ(lotsView.text("txtExpired").Text(), kExpired);
    const ui::FlexGrid& grid = lotsView.grid("Flx1");
    for (int r = 1; r < grid.Rows() - 1; ++r) {
      const std::string quantity = grid.TextMatrix(r, 2);
      for (const Lot& l : kPerishable) {
        if (vb::Format(vb::Variant(std::string(l.quantity)), "0.0##") == quantity) {
          EXPECT_EQ(grid.TextMatrix(r, 4), l.fresh ? "NO" : "YES") << quantity;
        }
      }
    }

    // The low-quantity check's stock: what can be issued.
    {
      dao::Database db = site.open("gTalm.mdb");
      dao::Recordset rs = db.OpenRecordset("Select Q from LowItemsB where Item = 'SEAL'");
      ASSERT_FALSE(rs.EOF_());
      EXPECT_EQ(vb::Format(rs["Q"].Value(), "0.0##"), kFresh);
    }

    // The check-out's availability, and the host's check in a process whose order differs
    // until the call sets it (the main window never shown, no start-up run).
    {
      dao::Database db = site.open("gTalm.mdb");
      EXPECT_EQ(stock::availableQuantity(db, "SEAL", "YES").available, kFresh);
    }
    reserve("WO1", "SEAL", "35");
    reserve("WO2", "SEAL", "35.5");
    host::ctx().MonthFirst = !monthFirst;
    EXPECT_EQ(main.CheckAvailQuantity("WO1", key, monthFirst), "");
    EXPECT_EQ(main.CheckAvailQuantity("WO2", key, monthFirst),
              "There is not enough available quantity for part number SEAL.\r\n"
              "(Available non-expired quantity: 35.0; requested quantity: 35.5.)");
    EXPECT_EQ(static_cast<bool>(host::ctx().MonthFirst), !monthFirst);  // given back after the call
    host::ctx().MonthFirst = monthFirst;

    // The expired-stock report.
    const std::vector<std::string> report = expiredReport();
    ASSERT_GE(report.size(), 5u);
    EXPECT_EQ(vb::Trim(report[3]), "SEAL");
    EXPECT_EQ(vb::Trim(report[4]).substr(0, 4), kExpired);

    // FIFO takes the lot of 12 January first, in a work order's consumption and in a check-out.
    reserve("000050", "BOLT", "2");
    host::ctx().MonthFirst = !monthFirst;
    EXPECT_TRUE(main.ConsumeParts("000050", key, monthFirst, "pat"));
    host::ctx().MonthFirst = monthFirst;
    EXPECT_EQ(boltQuantities(), (std::vector<std::string>{"1.0", "0.0", "0.0"}));
    stockSite();
    checkOutBolts("2");
    EXPECT_EQ(boltQuantities(), (std::vector<std::string>{"1.0", "0.0", "0.0"}));
    ui::destroyForms();
  }
}

TEST_F(ReceiptDates, ReceiptTextsReadBackAsTheirReceiptInEitherOrder) {
  const struct {
    const char* stored;
    vb::DateTime received;
  } cases[] = {
      {"12/05/2026 10:07:09 AM", {at(12, 5).serial + vb::TimeSerial(0, 7, 9).serial}},  // day 5, either site
      {"25/12/2026 10:07:09 PM", {at(12, 25, 22).serial + vb::TimeSerial(0, 7, 9).serial}},  // day first
      {"12/25/2026 10:07:09 PM", {at(12, 25, 22).serial + vb::TimeSerial(0, 7, 9).serial}},  // month first
  };
  addItem({.Item = "ANY"});
  for (const bool monthFirst : {true, false}) {
    host::ctx().MonthFirst = monthFirst;
    dao::Database db = site.open("gTalm.mdb");
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.stored) + (monthFirst ? " month first" : " day first"));
      ASSERT_TRUE(shared::receivedDate(c.stored).has_value());
      EXPECT_EQ(vb::Format(vb::Variant(*shared::receivedDate(c.stored)), "yyyy-mm-dd hh:nn:ss"),
                vb::Format(vb::Variant(c.received), "yyyy-mm-dd hh:nn:ss"));
      dao::Recordset rs =
          db.OpenRecordset("Select " + shared::receivedDateSql("?") + " as R from gItems", {c.stored});
      ASSERT_FALSE(rs.EOF_());
      EXPECT_EQ(vb::Format(rs["R"].Value(), "yyyy-mm-dd hh:nn:ss"),
                vb::Format(vb::Variant(c.received), "yyyy-mm-dd hh:nn:ss"));
    }
    EXPECT_FALSE(shared::receivedDate("not a date").has_value());
  }
}

TEST_F(ReceiptDates, TheUsersPatternSetsTheOrderAndARequestOnlyBorrowsIt) {
  const struct {
    const char* pattern;
    bool monthFirst;
  } patterns[] = {{"dd/MM/yyyy", false}, {"M/d/yyyy", true}, {"yyyy-MM-dd", false}, {" MM/dd/yy", true}};
  for (const auto& p : patterns) {
    setenv("TALLIMAR_SHORT_DATE", p.pattern, 1);
    host::adoptUserDateOrder();
    EXPECT_EQ(static_cast<bool>(host::ctx().MonthFirst), p.monthFirst) << p.pattern;
    EXPECT_EQ(vb::monthFirst(), p.monthFirst) << p.pattern;
  }
  unsetenv("TALLIMAR_SHORT_DATE");

  // A host whose dates are day first reserves on 5 December in a month-first process: the
  // reservation is dated 5 December, and the process keeps its own order.
  vb::setClock([] { return vb::DateTime{at(12, 5).serial + vb::TimeSerial(0, 7, 9).serial}; });
  host::ctx().MonthFirst = true;
  vb::Collection parts;
  parts.Add(vb::Variant(std::string("WO9\u00B7SEAL\u00B71")));
  EXPECT_TRUE(main.AddReserved(parts, false, key));
  ASSERT_EQ(reservations().size(), 1u);
  EXPECT_EQ(reservations()[0][3], "12/05/2026 10:07:09 AM");
  EXPECT_TRUE(host::ctx().MonthFirst);
  {
    const host::DateOrderScope dayFirst(false);
    EXPECT_FALSE(vb::monthFirst());
    EXPECT_EQ(vb::Format(vb::Variant(vb::CDate(vb::Variant(std::string("03/04/2026")))), "yyyy-mm-dd"),
              "2026-04-03");
  }
  EXPECT_TRUE(vb::monthFirst());
}

}  // namespace
}  // namespace workordertest
