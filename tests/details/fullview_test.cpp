// The inventory details window: its lot list, the summary figures, the clipboard summary and its
// openers from the on-hand quantity window; the figures of both windows on each desktop.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "details/frmFullView.h"
#include "details/frmOHQ.h"
#include "host/context.h"
#include "support/figures.h"
#include "support/paste.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/dates.h"

namespace {

class FullViewTest : public ::testing::Test {
 protected:
  FullViewTest() {
    vb::setClock([] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial}; });
    host::HostContext& c = host::ctx();
    c.MonthFirst = true;
    c.DateFormat = "MM/DD/YYYY";
    c.UserLevel = "2";
    dao::Database db = site.open("gTalm.mdb");
    db.Execute(
        "Insert into gItems (Item, [Desc], Expires, DAR, Cost, Active) values "
        "('P1', 'pump', 'YES', '30', '2.5', 'YES')");
    // An expired lot, a zero-quantity placeholder and a quantity text with a minus sign.
    const char* lots[][5] = {{"MAIN", "A1", "2.0", "03/01/2025 08:00:00 AM", "1.00"},
                             {"MAIN", "A1", "3.0", "03/02/2025 08:00:00 AM", "1.50"},
                             {"MAIN", "A2", "9.0", "01/01/2025 08:00:00 AM", "1.00"},
                             {"east", "b1", "-5", "03/05/2025 08:00:00 AM", "1.00"},
                             {"EAST", "B2", "0.0", "02/20/2025 08:00:00 AM", "1.00"}};
    for (const auto& l : lots)
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, UserReceived) "
          "values ('P1', ?, ?, ?, ?, ?, 'kim')",
          {l[0], l[1], l[2], l[3], l[4]});
    db.Execute("Insert into InvReserved (PartNumber, Quantity, WONumber) values ('P1', '1.0', '7')");
    db.Execute("Insert into InvReserved (PartNumber, Quantity, WONumber) values ('P1', '1.5', '8')");
  }
  ~FullViewTest() override {
    ui::destroyForms();
    vb::setClock({});
  }
  static ui::Form& window() { return *ui::formByName("frmFullView"); }
  static std::string box(const char* name) { return window().text(name).Text(); }
  // The summary boxes in the order of the copied summary.
  static std::vector<std::string> summary() {
    std::vector<std::string> values;
    for (const char* n : {"Text4", "Text5", "Text6", "txtExpired", "Text7", "Text8", "Text1", "Text3",
                          "Text2", "txtReceipts", "txtCV"})
      values.push_back(box(n));
    return values;
  }
  static std::vector<std::string> row(int r) {
    ui::FlexGrid& g = window().grid("Flx1");
    std::vector<std::string> cells;
    for (int c = 0; c < 7; ++c) cells.push_back(g.TextMatrix(r, c));
    return cells;
  }
  static void open(const std::string& onHand, const std::string& warehouse, const std::string& stockLoc) {
    ui::Form& w = ui::form<details::frmFullView>();
    w.label("Label17").setCaption(" p1 ");
    w.text("Text6").setText(onHand);
    details::LoadFullView(warehouse, stockLoc);
  }
  testsupport::TempSite site;
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

TEST_F(FullViewTest, ListsEveryLotNewestFirstWithTheSummary) {
  open("5.0", "*", "");
  ui::FlexGrid& g = window().grid("Flx1");
  ASSERT_EQ(g.Rows(), 7);
  EXPECT_EQ(row(0), (std::vector<std::string>{"Warehouse", "StockLocation", "Quantity", "Cost", "Expired?",
                                              "Date Received", "User Received"}));
  EXPECT_EQ(row(1),
            (std::vector<std::string>{"EAST", "B1", "0.0", "1.00", "NO", "03/05/2025 08:00:00 AM", "KIM"}));
  EXPECT_EQ(row(4)[1], "B2");
  EXPECT_EQ(row(5),
            (std::vector<std::string>{"MAIN", "A2", "9.0", "1.00", "YES", "01/01/2025 08:00:00 AM", "KIM"}));
  EXPECT_EQ(row(6)[0], "");
  // Value 3 x 1.5 + 2 x 1 + 9 x 1; average 15.5 / (9 expired + 5 available).
  EXPECT_EQ(summary(), (std::vector<std::string>{"2", "4", "5.0", "9.0", "2.5", "+2.5", "2.50", "1.107",
                                                 "15.50", "5", "1.393"}));
  EXPECT_EQ(window().text("Text8").BackColor(), 0x00FFFFFF);
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(FullViewTest, OneLocationWithHiddenCostsAndANegativeDelta) {
  host::ctx().UserLevel = "1";
  host::ctx().OptionFlags = std::string(30, '0') + "1";  // A30: costs hidden from non-administrators
  open("1.0", "MAIN", "A1");
  EXPECT_EQ(window().grid("Flx1").Rows(), 4);
  EXPECT_EQ(row(1)[3], "Hidden");
  // Location figures for the lots; warehouse, stock-location and reserved counts for the whole item.
  EXPECT_EQ(summary(), (std::vector<std::string>{"2", "4", "1.0", "0.0", "2.5", "-1.5", "Hidden", "Hidden",
                                                 "Hidden", "2", "0.0"}));
  EXPECT_EQ(window().text("Text8").BackColor(), 0x0000FCFE);
}

// The average divides the value of the listed lots by their own quantity, expired or not, never
// by the whole item's available quantity.
TEST_F(FullViewTest, TheAverageIsTheListedLotsValueOverTheirQuantity) {
  dao::Database db = site.open("gTalm.mdb");
  db.Execute(
      "Insert into gItems (Item, [Desc], Expires, DAR, Cost, Active) values "
      "('P2', 'seal', 'YES', '30', '2.5', 'YES')");
  for (const char* lot : {"2.0", "3.0"})  // both expired
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, UserReceived) "
        "values ('P2', 'MAIN', 'A1', ?, '01/01/2025 08:00:00 AM', '3.00', 'kim')",
        {lot});
  const struct {
    const char *item, *available, *warehouse, *stockLoc, *value, *average, *variance;
  } cases[] = {
      {"P1", "12.0", "MAIN", "A1", "6.50", "1.30", "1.2"},  // 2 x 1.00 + 3 x 1.50 over 5
      {"P1", "12.0", "MAIN", "A2", "9.00", "1.00", "1.5"},  // one expired lot
      {"P2", "0.0", "*", "", "15.00", "3.00", "-0.5"},      // every lot expired, nothing available
      {"P2", "0.0", "MAIN", "A1", "15.00", "3.00", "-0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.warehouse + " " + c.stockLoc);
    ui::Form& w = ui::form<details::frmFullView>();
    w.label("Label17").setCaption(c.item);
    w.text("Text6").setText(c.available);
    details::LoadFullView(c.warehouse, c.stockLoc);
    EXPECT_EQ(box("Text2"), c.value);
    EXPECT_EQ(box("Text3"), c.average);
    EXPECT_EQ(box("txtCV"), c.variance);
  }
}

// Lots that hold nothing give no average cost and no variance from it, rather than an average of
// 0.00 and the whole standard cost as the variance.
TEST_F(FullViewTest, LotsHoldingNothingGiveNoAverageCost) {
  site.open("gTalm.mdb")
      .Execute(
          "Insert into gItems (Item, [Desc], Expires, DAR, Cost, Active) values ('P3', 'belt', 'NO', '0', "
          "'4.10', "
          "'YES')");
  ui::Form& w = ui::form<details::frmFullView>();
  w.label("Label17").setCaption("P3");
  w.text("Text6").setText("0.0");
  details::LoadFullView("*", "");
  EXPECT_EQ((std::vector<std::string>{box("Text1"), box("Text2"), box("Text3"), box("txtCV")}),
            (std::vector<std::string>{"4.10", "0.00", "N/A", "N/A"}));
  w.label("Label17").setCaption("P1");
  details::LoadFullView("EAST", "B2");  // P1's one lot there holds 0.0
  EXPECT_EQ((std::vector<std::string>{box("Text3"), box("txtCV")}), (std::vector<std::string>{"N/A", "N/A"}));
}

TEST_F(FullViewTest, AnEmptyAvailableQuantityFailsAsVM169) {
  open("", "*", "");
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM169 : Retrieval Failed");
  EXPECT_EQ(window().grid("Flx1").Rows(), 7);  // the last attempt's lots stay for the window
}

TEST_F(FullViewTest, CopiesTheSummaryAndAnswersWithoutReservations) {
  open("5.0", "*", "");
  window().fire("Command31", "Click");
  EXPECT_EQ(ui::ClipboardText(),
            "Part #p1\r\nWarehouse locations: 2\r\nStock locations: 4\r\nTotal available quantity: 5.0\r\n"
            "Total expired quantity: 9.0\r\nTotal reserved quantity: 2.5\r\nQuantity delta: +2.5\r\n"
            "Current cost per unit: 2.50\r\nAverage cost per unit: 1.107\r\nInventory value: 15.50\r\n"
            "# of active receipts: 5\r\nCost variance: 1.393\r\n");
  bool reserves = false;
  modals.on("frmReserves", [&](ui::Form&) { reserves = true; });
  window().fire("Command39", "Click");
  EXPECT_TRUE(reserves);
  window().text("Text7").setText("0.0");
  window().fire("Command39", "Click");
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[1].title, "No Reserves");
}

TEST_F(FullViewTest, OnHandWindowOpensAllLotsOrTheCurrentRowsLocation) {
  std::vector<int> lotRows;
  std::vector<std::string> available;
  modals.on("frmFullView", [&](ui::Form& f) {
    lotRows.push_back(f.grid("Flx1").Rows() - 2);
    available.push_back(f.text("Text6").Text());
  });
  modals.on("frmOHQ", [&](ui::Form& f) {
    f.fire("Command1", "Click");
    ui::FlexGrid& g = f.grid("Flx1");
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 1) == "A1") g.setRow(r);
    g.setCol(2);
    f.fire("Flx1", "DblClick");
    f.button("Command1").setEnabled(false);
    f.fire("Flx1", "DblClick");
  });
  details::OpenOnHandWindow("P1", true);
  EXPECT_EQ(lotRows, (std::vector<int>{5, 2}));
  EXPECT_EQ(available, (std::vector<std::string>{"5.0", "5.0"}));
}

// The window opens with its first location framed, not chosen: Return presses its default button,
// every lot of the item, wherever the arrows have moved the frame since; the mouse's double click
// opens the row's location. Where the button is off (a stock location's contents), Return opens
// nothing.
TEST_F(FullViewTest, ReturnInTheOnHandWindowShowsAllLots) {
  std::vector<int> lotRows;
  modals.on("frmFullView", [&](ui::Form& f) { lotRows.push_back(f.grid("Flx1").Rows() - 2); });
  modals.on("frmOHQ", [&](ui::Form& f) {
    ui::FlexGrid& g = f.grid("Flx1");
    QWidget* grid = g.widget();
    g.SetFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 1) == "A1") testsupport::doubleClickCell(g, r, 2);
    f.button("Command1").setEnabled(false);
    QTest::keyClick(grid, Qt::Key_Return);
  });
  details::OpenOnHandWindow("P1", true);
  EXPECT_EQ(lotRows, (std::vector<int>{5, 5, 2}));
}

// The item windows' figures on each desktop: the on-hand window and the inventory details show every
// figure as the desktop writes it, and what they work out from their own rows (the location sums,
// the total, the value and the average cost) are the stored figures exactly.
class EveryDesktopItemFigures : public FullViewTest {
 protected:
  EveryDesktopItemFigures() {
    dao::Database db = site.open("gTalm.mdb");
    for (const char* item : {"ELC-FUSE-30A", "SEAL-9"})
      db.Execute(
          "Insert into gItems (Item, [Desc], Expires, DAR, Cost, Active) values (?, 'part', 'NO', '0', "
          "'13.40', 'YES')",
          {item});
    // The fuse: 30 on hand at 12.95, then 7 checked in at the standard cost raised to 13.40. The
    // seal: lots whose quantities have fractions, in two locations.
    const char* lots[][5] = {{"ELC-FUSE-30A", "MAIN", "A1", "30.0", "12.95"},
                             {"ELC-FUSE-30A", "MAIN", "A1", "7.0", "13.40"},
                             {"SEAL-9", "MAIN", "A2", "1.125", "2.50"},
                             {"SEAL-9", "MAIN", "A2", "7.625", "2.50"},
                             {"SEAL-9", "EAST", "B1", "1.125", "2.50"}};
    for (const auto& l : lots)
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, MaxQty, DateReceived, Cost, "
          "UserReceived) values (?, ?, ?, ?, '100.0', '03/01/2025 08:00:00 AM', ?, 'kim')",
          {l[0], l[1], l[2], l[3], l[4]});
  }
  // A figure in the program's form as the desktop the test runs on writes it.
  static std::string shown(std::string figure) {
    if (testsupport::runningDesktop() != testsupport::Desktop::English)
      std::replace(figure.begin(), figure.end(), '.', ',');
    return figure;
  }
};

TEST_F(EveryDesktopItemFigures, OnHandAndDetailsShowTheDesktopsFiguresAndSumTheStoredOnes) {
  std::vector<std::string> locations;
  std::string total, totalShown;
  bool lotsToo = false;
  modals.on("frmOHQ", [&](ui::Form& f) {
    ui::FlexGrid& g = f.grid("Flx1");
    locations.clear();
    for (int r = 1; r < g.Rows(); ++r)
      locations.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + " " + g.ShownMatrix(r, 2));
    total = f.label("Label2").Caption();
    totalShown = f.label("Label2").ShownCaption();
    if (lotsToo) testsupport::click(f.button("Command1"));  // the lots of every location
    f.Unload();
  });
  details::OpenOnHandWindow("SEAL-9", true);
  std::sort(locations.begin(), locations.end());
  EXPECT_EQ(locations, (std::vector<std::string>{"EAST/B1 " + shown("1.125"), "MAIN/A2 " + shown("8.75")}));
  // Each location's sum counts with its fraction.
  EXPECT_EQ(total, "9.875");
  EXPECT_EQ(totalShown, shown("9.875"));

  std::vector<std::string> lots;
  std::map<std::string, std::string> figuresShown, figuresRead;
  modals.on("frmFullView", [&](ui::Form& f) {
    ui::FlexGrid& g = f.grid("Flx1");
    for (int r = 1; r < g.Rows(); ++r)
      if (!g.TextMatrix(r, 0).empty()) lots.push_back(g.ShownMatrix(r, 2) + " @ " + g.ShownMatrix(r, 3));
    for (const char* name : {"Text1", "Text2", "Text3", "txtCV", "Text6", "Text8"}) {
      figuresShown[name] = f.text(name).ShownText();
      figuresRead[name] = f.text(name).Text();
    }
    f.Unload();
  });
  lotsToo = true;
  details::OpenOnHandWindow("ELC-FUSE-30A", true);
  std::sort(lots.begin(), lots.end());
  EXPECT_EQ(lots, (std::vector<std::string>{shown("30.0 @ 12.95"), shown("7.0 @ 13.40")}));
  // The value and the average come from the grid's rows: 30 x 12.95 + 7 x 13.40 over 37.
  const std::map<std::string, std::string> read{{"Text1", "13.40"}, {"Text2", "482.30"}, {"Text3", "13.035"},
                                                {"txtCV", "0.365"}, {"Text6", "37.0"},   {"Text8", "+37.0"}};
  EXPECT_EQ(figuresRead, read);
  for (const auto& [name, figure] : read) EXPECT_EQ(figuresShown[name], shown(figure)) << name;
  EXPECT_EQ(boxes.transcript().size(), 0u);
}

}  // namespace
