// The detail pane's stock figures for the row the user selects: on hand as the stock that can be
// issued, and on order as what open requisitions still await.
#include <gtest/gtest.h>

#include <QTest>

#include "browser/browserstate.h"
#include "host/context.h"
#include "main_fixture.h"
#include "mainwindow/install.h"
#include "shared/receiptdate.h"
#include "stock/receipt.h"
#include "support/paste.h"
#include "support/purchasing.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/collection.h"
#include "vb/dates.h"
#include "workorders/reservations.h"

namespace maintest {
namespace {

class FiguresTest : public MainWindowTest {
 protected:
  FiguresTest() {
    mainwindow::installMainWindow();
    addItem("AXLE-1", "AXLE");
    addItem("LUB-EP2-14OZ", "GREASE EP2 14 OZ");
    dao::Database db = items();
    db.Execute("Update gItems set Expires = 'YES', DAR = 30 where Item = 'LUB-EP2-14OZ'");
    db.Execute("Insert into gWH (Warehouse, Locked, State) values ('MAIN', '0', '0')");
    db.Execute("Insert into StockLoc (StkLoc, Warehouse) values ('A1', 'MAIN')");
    // 20 received long ago have expired; 11 received lately have not.
    const std::string lately = shared::receiptDateText(vb::DateAdd("d", -2, vb::Now()));
    for (const auto& [qty, received] :
         {std::pair<const char*, std::string>{"20", "01/10/2020 09:00:00 AM"}, {"11", lately}})
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
          "DateReceived) values ('LUB-EP2-14OZ', 'MAIN', 'A1', ?, '12', '24', '40', ?)",
          {qty, received});
    // One line received beyond its quantity beside one still open.
    testsupport::writeRequisitions(site.root() + "/ombrane",
                                   {{"LUB-EP2-14OZ", "6", "8"}, {"LUB-EP2-14OZ", "5"}});
    init();
    main().Show();
  }
  // Selects the list's second row with the arrow key, as the user does, and waits for the side
  // grids' timer to fill the on-order count.
  void selectGrease() {
    ui::ListBox& list = main().list("List2");
    list.SetFocus();
    QTest::keyClick(list.widget(), Qt::Key_Home);
    QTest::keyClick(list.widget(), Qt::Key_Down);
    ASSERT_EQ(main().text("Text1").Text(), "LUB-EP2-14OZ");
    main().label("Label35").setCaption("");  // the timer fills it once events run
    for (int waited = 0; waited < 30000 && main().label("Label35").Caption().empty(); waited += 20)
      QTest::qWait(20);
  }
};

TEST_F(FiguresTest, OnHandIsWhatCanBeIssuedAndOnOrderWhatOpenLinesStillAwait) {
  selectGrease();
  EXPECT_EQ(main().text("Text16").Text(), "11.0");
  EXPECT_EQ(main().label("Label35").Caption(), "5.0");

  // Where a check-out may take expired lots, they count on hand.
  host::ctx().OptionFlags[12] = '1';
  selectGrease();
  EXPECT_EQ(main().text("Text16").Text(), "31.0");
  EXPECT_EQ(main().label("Label35").Caption(), "5.0");
}

// The refresh button reads the selected item's figures again: a receipt and a reservation that
// host requests booked while the window was open show after a click on it, on the same row.
TEST_F(FiguresTest, RefreshShowsWhatHostRequestsStoredForTheSelectedItem) {
  selectGrease();
  ASSERT_EQ(main().text("Text16").Text(), "11.0");
  ASSERT_EQ(main().label("Label36").Caption(), "0.0");
  ASSERT_TRUE(stock::ReceivePurchaseOrder("LUB-EP2-14OZ", "2", "1.50", "HOST", "PO-77"));
  vb::Collection reserved;
  reserved.Add(
      vb::Variant(std::string("WO-1003") + browser::MiddleDot + "LUB-EP2-14OZ" + browser::MiddleDot + "4"));
  ASSERT_TRUE(workorders::AddReservations(reserved, site.dataPath()));
  EXPECT_EQ(main().text("Text16").Text(), "11.0");  // nothing read yet

  testsupport::click(main().button("Command36"));
  EXPECT_EQ(main().text("Text1").Text(), "LUB-EP2-14OZ");
  EXPECT_EQ(main().list("List2").ListIndex(), 1);
  EXPECT_EQ(main().text("Text16").Text(), "13.0");
  EXPECT_EQ(main().label("Label36").Caption(), "4.0");
}

}  // namespace
}  // namespace maintest
