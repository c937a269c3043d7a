// The on-hand quantity window's fill and the item summary window.
#include <gtest/gtest.h>

#include <algorithm>

#include "browser/onhand.h"
#include "details/detailsstate.h"
#include "details/frmInvView.h"
#include "details/frmOHQ.h"
#include "host/context.h"
#include "support/header.h"
#include "support/paste.h"
#include "support/site.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace {

class ItemWindowsTest : public ::testing::Test {
 protected:
  ItemWindowsTest() {
    vb::setClock([] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial}; });
    host::ctx().MonthFirst = true;
    host::ctx().UserLevel = "2";
    dao::Database db = site.open("gTalm.mdb");
    db.Execute(
        "Insert into gItems (Item, [Desc], Expires, DAR, StockMeth, Active, ItemType) values "
        "('P1', 'pump', 'YES', '30', 'fifo', 'YES', 'Seals')");
    const char* lots[][4] = {{"MAIN", "A1", "2.0", "03/01/2025 08:00:00 AM"},
                             {"MAIN", "A1", "3.0", "03/02/2025 08:00:00 AM"},
                             {"MAIN", "A2", "9.0", "01/01/2025 08:00:00 AM"},
                             {"EAST", "B1", "1.5", "03/05/2025 08:00:00 AM"}};
    for (const auto& l : lots)
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, MaxQty, DateReceived, Cost) values "
          "('P1', ?, ?, ?, '10.0', ?, '1.00')",
          {l[0], l[1], l[2], l[3]});
    db.Execute("Insert into MfgVend (mItem, Type, CompName, Active) values ('P1', '1', ' acme ', '1')");
    db.Execute("Insert into MfgVend (mItem, Type, CompName, Active) values ('P1', '2', 'Acme', '1')");
    db.Execute("Insert into Relations (Parent, Child, Qty) values ('KIT', 'P1', '1')");
  }
  ~ItemWindowsTest() override {
    ui::destroyForms();
    vb::setClock({});
    details::resetDetailsState();
  }
  testsupport::TempSite site;
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

TEST_F(ItemWindowsTest, OnHandWindowCountsUnexpiredLotsPerLocation) {
  std::vector<std::string> rows, totals;
  double headingSize = 0;
  bool transfer = false;
  modals.on("frmOHQ", [&](ui::Form& f) {
    ui::FlexGrid& g = f.grid("Flx1");
    rows.clear();
    for (int r = 1; r < g.Rows(); ++r)
      rows.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 2));
    std::sort(rows.begin(), rows.end());
    totals = {f.label("Label2").Caption(), f.label("Label3").Caption(), f.label("Label4").Caption(),
              std::to_string(f.chart("m1").RowCount())};
    transfer = f.button("Command6").Enabled();
    headingSize = f.label("Label17").FontSize();
  });
  details::OpenOnHandWindow(std::string(66, 'X'), false);  // no such item: VM153, an empty window
  EXPECT_EQ(headingSize, 8);
  EXPECT_FALSE(transfer);
  EXPECT_EQ(boxes.transcript().size(), 1u);
  details::OpenOnHandWindow("p1", true);
  EXPECT_EQ(rows, (std::vector<std::string>{"EAST/B1/1.5", "MAIN/A1/5.0"}));  // MAIN/A2 has expired
  EXPECT_EQ(totals, (std::vector<std::string>{"6.5", "2", "Number of Locations:", "2"}));
  EXPECT_TRUE(transfer);
}

// The window's total is the main window's on-hand figure, the expiry mark read in any case.
TEST_F(ItemWindowsTest, OnHandWindowTotalIsTheMainWindowsOnHand) {
  site.open("gTalm.mdb").Execute("Update gItems set Expires = 'yes' where Item = 'P1'");
  details::ShowOnHandQuantity("P1");
  EXPECT_EQ(ui::form<details::frmOHQ>().label("Label2").Caption(), "6.5");
  EXPECT_EQ(vb::Format(vb::Variant(browser::onHandTotal("P1")), "0.0##"), "6.5");
  // Where a check-out may take expired lots, both count MAIN/A2's expired 9 too.
  host::ctx().OptionFlags = std::string(12, '0') + "1" + std::string(43, '0');
  details::ShowOnHandQuantity("P1");
  EXPECT_EQ(ui::form<details::frmOHQ>().label("Label2").Caption(), "15.5");
  EXPECT_EQ(ui::form<details::frmOHQ>().grid("Flx1").Rows(), 4);
  EXPECT_EQ(vb::Format(vb::Variant(browser::onHandTotal("P1")), "0.0##"), "15.5");
}

// After a transfer made from the window, the window shows what the transfer left.
TEST_F(ItemWindowsTest, OnHandWindowShowsTheQuantitiesATransferLeft) {
  std::vector<std::string> rows;
  std::string total;
  modals.on("frmLocXfer", [&](ui::Form& f) {
    site.open("gTalm.mdb")
        .Execute("Update Inventory set Warehouse = 'EAST', StockLoc = 'B2' where Quantity = '2.0'");
    f.Unload();
  });
  modals.on("frmOHQ", [&](ui::Form& f) {
    f.fire("Command6", "Click");
    ui::FlexGrid& g = f.grid("Flx1");
    for (int r = 1; r < g.Rows(); ++r)
      rows.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 2));
    std::sort(rows.begin(), rows.end());
    total = f.label("Label2").Caption();
  });
  details::OpenOnHandWindow("P1", true);
  EXPECT_EQ(rows, (std::vector<std::string>{"EAST/B1/1.5", "EAST/B2/2.0", "MAIN/A1/3.0"}));
  EXPECT_EQ(total, "6.5");
}

TEST_F(ItemWindowsTest, ItemSummaryFillsItsLabelsUpperCased) {
  EXPECT_EQ(details::ShowItemSummary("NONE"), 0);
  // The host's part number is read as items are stored: trimmed, upper case.
  ASSERT_EQ(details::ShowItemSummary(" p1 "), 1);
  EXPECT_EQ(ui::formByName("frmInvView")->label("label19").Caption(), "P1");
  EXPECT_TRUE(details::LoadItemSummary("P1"));
  ui::Form& w = *ui::formByName("frmInvView");
  EXPECT_EQ(w.label("Label18").Caption(), "PUMP");
  EXPECT_EQ(w.label("Label12").Caption(), "FIFO");
  EXPECT_EQ(w.label("Label33").Caption(), "1 RELATION");
  EXPECT_EQ(w.label("Label4").Caption(), "ACME, ACME");
  EXPECT_EQ(w.label("Label7").Caption(), "WH: EAST SL: B1, WH: MAIN SL: A1, WH: MAIN SL: A2");
  testsupport::click(w.button("Command5"));
  modals.on("frmInvView", [](ui::Form& f) { testsupport::click(f.button("Command5")); });
  details::OpenItemSummary("P1");
  EXPECT_EQ(details::detailsState().ItemViewEmbedded, 0);
  // The summary a host request opened closes alone: a served program goes on.
  ASSERT_EQ(details::ShowItemSummary("P1"), 1);
  testsupport::click(ui::form<details::frmInvView>().button("Command5"));
  EXPECT_FALSE(ui::form<details::frmInvView>().isLoaded());
}

// The header bands show the window's title, and the logo (white) on a dark ground; the summary a
// host request opens, with no main window to copy it from, draws the logo itself.
TEST_F(ItemWindowsTest, HeaderBandsShowTitleAndLogoOnADarkGround) {
  modals.on("frmOHQ", [](ui::Form& f) {
    EXPECT_TRUE(testsupport::darkGround(f.picture("Picture3").widget()));
    EXPECT_TRUE(testsupport::lightOnDark(f.picture("Picture1").widget()));
  });
  details::OpenOnHandWindow("P1", true);
  ASSERT_EQ(details::ShowItemSummary("P1"), 1);
  ui::Form& summary = *ui::formByName("frmInvView");
  EXPECT_TRUE(testsupport::lightOnDark(summary.picture("Picture3").widget()));
  EXPECT_TRUE(testsupport::lightOnDark(summary.picture("Picture5").widget()));
}

}  // namespace
