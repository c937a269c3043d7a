// A served program whose host works with two sites: the store-keeper's main window on the
// program's own site, the host's requests, after SetOverride, on another site with other options
// and another retention. Whatever the host asks there, the store-keeper's check-ins are logged in
// the own site, its expired lots are refused, its log history is kept, its locked on-hand box stays
// locked and every booking lands in its files; the requests work under the other site's options;
// a window a request leaves open shows the other site's figures; a request that cannot read its
// site's options answers False.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDate>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <thread>

#include "app/bus.h"
#include "app/servedmain.h"
#include "dao/dao.h"
#include "details/frmInvView.h"
#include "host/bus_client.h"
#include "host/bus_standin.h"
#include "host/context.h"
#include "host/identity.h"
#include "mainwindow/frmMain.h"
#include "relations/frmRemView.h"
#include "schema/tables.h"
#include "siblings/sibling.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workorders/frmOrderReq.h"

namespace {

using namespace servedtest;

// Log rows of the own site older than the other site's retention (30 days), within its own (730).
const char* const kOldUser = "OLDUSER";
const int kOldRowDays[] = {100, 400};

struct HostRequest {
  const char* name;
  QString member;
  QVariantList args;
  QVariant answer;
  // The windows the request opens, as the user answers them.
  std::function<void(ui::ModalScript&)> windows = {};
};

class TwoSitesTest : public ServedMainWindow {
 protected:
  TwoSitesTest() : other_(fs::path(dir_.path().toStdString()) / "other") {
    copyDemoSite(other_);
    // The own site: the check-out takes the selected item, expired lots stay in stock, the log is
    // written and kept 730 days, and the on-hand box of a new stock level is locked. BLT-B55 expires
    // 30 days after receipt, so the demo's lot of it has expired; T-01 is a location it has no level
    // at.
    execute(data(), schema::file::gCtrl, "Update Controls set A8 = 1, A12 = 0, A37 = 0, A52 = 1");
    execute(data(), schema::file::gCtrl, "Update eKeys set [Value] = '730' where Variable = 'Tlog'");
    execute(data(), schema::file::gTalm,
            "Update gItems set Expires = 'YES', DAR = '30' where Item = 'BLT-B55'");
    execute(data(), schema::file::gTalm,
            "Insert into StockLoc (StkLoc, Warehouse) values ('T-01', 'MAIN STORES')");
    for (const int days : kOldRowDays)
      execute(data(), schema::file::gXact,
              "Insert into Trans (xDate, xTime, xUser, xType, xItem, xFromWH, xFromST, xToWH, xToST, xQty, "
              "xPrev, xNew, Notes, xCost, xCostCenter, xCustNotes, xSLohq, xTOTohq) values ('" +
                  QDate::currentDate().addDays(-days).toString("MM/dd/yyyy").toStdString() +
                  "', '08:00:00 AM', 'OLDUSER', 'CHECK-IN', 'BLT-B55', ' ', ' ', 'MAIN STORES', 'B-01', "
                  "'1.0', ' ', "
                  "' ', 'Old.', ' ', ' ', ' ', '1.0', '1.0')");
    // The other site: no log, expired lots issued, the on-hand box open, supplier costs updated by
    // purchase orders, the log kept 30 days.
    execute(otherData(), schema::file::gCtrl, "Update Controls set A12 = 1, A37 = 1, A51 = 1, A52 = 0");
    execute(otherData(), schema::file::gCtrl, "Update eKeys set [Value] = '30' where Variable = 'Tlog'");
    // The host has not told the site of its requests yet.
    host::ctx().RequestSitePath.reset();
  }

  static void execute(const std::string& folder, const char* file, const std::string& sql) {
    dao::Database db = dao::OpenDatabase(folder + "/" + file);
    if (db.Execute(sql) == 0) ADD_FAILURE() << "no row: " << sql;
  }
  static std::string value(const std::string& folder, const std::string& sql) {
    dao::Database db = dao::OpenDatabase(folder + "/" + schema::file::gTalm);
    dao::Recordset rs = db.OpenRecordset(sql);
    return rs.EOF_() ? "(none)" : vb::CStr(rs[0].Value());
  }
  static std::string onHand(const std::string& folder, const char* item) {
    return value(folder,
                 std::string("Select Sum(CDbl(Quantity)) from Inventory where Item = '") + item + "'");
  }
  static std::string supplierCost(const std::string& folder) {
    return value(folder,
                 "Select CPU from MfgVend where mItem = 'BLT-A42' and CompName = 'ACME INDUSTRIAL SUPPLY'");
  }

  std::string otherData() const { return (other_ / "data").string(); }
  std::size_t oldRowsKept() const {
    std::size_t kept = 0;
    for (const auto& row : logRowsAfter(0)) kept += row[0] == kOldUser;
    return kept;
  }

  void setOverride() {
    const QDBusMessage reply = host_.call(
        "SetOverride", {QString::fromStdString(otherData()), QString::fromStdString(siblings::addInKey())});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }

  // The store-keeper checks out `quantity` of BLT-B55 through the main window (the selected item is
  // the check-out's), by keyboard; the box that answers is the last one.
  void checkOutFromTheMainWindow(int quantity) {
    boxes_.answer(ui::vbOK);
    ui::ModalScript windows;
    windows.on("frmInvOut", [&](ui::Form& f) {
      pickFirst(f.combo("Combo1"));
      pickFirst(f.combo("Combo2"));
      testsupport::typeOver(f.text("Text1"), std::to_string(quantity));
      testsupport::click(f.button("Command1"));
    });
    windows.on("frmOutSuccess", [](ui::Form& f) { f.window()->close(); });
    testsupport::click(ui::form<frmMain>().button("Command18"));
  }

  // The store-keeper gives BLT-B55 a stock level at MAIN STORES T-01 in the item editor's stock
  // levels window, typing 7 into its on-hand box, and saves the item.
  void saveStockLevelFromTheMainWindow() {
    ui::ModalScript windows;
    windows.on("frmPoints", [](ui::Form& f) {
      QTest::keyClicks(f.combo("Combo1").widget(), "m");
      QTest::keyClicks(f.combo("Combo2").widget(), "t");
      type(f.text("Text1"), "7");
      type(f.text("Text2"), "1");
      type(f.text("Text3"), "2");
      type(f.text("Text4"), "9");
      testsupport::click(f.button("Command11"));
      testsupport::click(f.button("Command3"));
    });
    windows.on("frmAdd", [](ui::Form& f) {
      testsupport::click(f.button("Command21"));
      testsupport::click(f.button("Command13"));
    });
    testsupport::click(ui::form<frmMain>().button("Command12"));
  }

  // The other site keeps BLT-B55 otherwise than the own site: unexpired, at a second location,
  // reserved, with another maximum; and five BLT-A42.
  void giveTheOtherSiteOtherFigures() {
    execute(otherData(), schema::file::gTalm,
            "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
            "DateReceived) values ('BLT-B55', 'NORTH CRIB', 'BIN-1', '3.0', '1.0', '2.0', '6.0', "
            "'01/02/2024 08:00:00 AM')");
    execute(otherData(), schema::file::gTalm,
            "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values ('BLT-B55', '2', "
            "'WO-9', '01/02/2024 08:00:00 AM')");
    execute(otherData(), schema::file::gTalm, "Update Inventory set Quantity = '5.0' where Item = 'BLT-A42'");
  }

  // The detail pane's stock figures of the item the main window shows: on hand, % capacity,
  // reserved, locations.
  static std::vector<std::string> paneFigures() {
    frmMain& main = ui::form<frmMain>();
    return {main.text("Text16").Text(), main.label("lblCapacity").Caption(), main.label("Label36").Caption(),
            main.text("Text6").Text()};
  }

  std::string otherSiteCaption(const char* caption) const {
    return std::string(caption) + " [Site: " + otherData() + "]";
  }

  // The on-hand figure of BLT-A42 that the link window's on-hand button shows.
  static std::string beltsOnHandIn(relations::frmRemView& links) {
    ui::TreeView& tree = links.tree("tv");
    for (int i = 1; i <= tree.Count(); ++i)
      if (tree.Nodes(i)->Text().rfind("BLT-A42: ", 0) == 0) tree.Nodes(i)->setSelected(true);
    std::string figure;
    ui::ModalScript windows;
    windows.on("frmOHQ", [&](ui::Form& f) { figure = f.label("Label2").Caption(); });
    testsupport::click(links.button("Command5"));
    return figure;
  }

  // The store-keeper opens the item details of BLT-B55 from the location transfer window; while
  // they are open, `meanwhile` runs; then the store-keeper closes both.
  static void openDetailsAtTheDesk(const std::function<void(ui::Form&)>& meanwhile) {
    ui::ModalScript desk;
    desk.on("frmLocXfer", [&](ui::Form& f) {
      testsupport::click(f.button("Command39"));
      testsupport::click(f.button("Command2"));
    });
    desk.on("frmInvView", [&](ui::Form& f) {
      meanwhile(f);
      testsupport::click(f.button("Command5"));
    });
    testsupport::click(ui::form<frmMain>().button("Command6"));
  }

  fs::path other_;
};

TEST_F(TwoSitesTest, AfterEachRequestOnTheOtherSiteTheDeskWorksUnderItsOwnSitesOptions) {
  startServing();
  const QString key = QString::fromStdString(host::callerKey());
  const QString otherFolder = QString::fromStdString(otherData());
  const std::string deskFolder = host::ctx().DataPath;
  const std::string ownBelts = onHand(data(), "BLT-A42"), ownCost = supplierCost(data());
  const QVariant shown = QVariant::fromValue(uchar{1});
  const HostRequest requests[] = {
      {"SetOverride", "SetOverride", {otherFolder, QString::fromStdString(siblings::addInKey())}, QVariant()},
      {"AddInventory", "AddInventory", {"BLT-A42", "3", "11.35", "RECV9", "PO-9", true}, true},
      {"UpdateCost", "UpdateCost", {key, "BLT-A42", "11.90", "ACME INDUSTRIAL SUPPLY"}, true},
      {"CheckOutInventory", "CheckOutInventory", {"CNV-201", key, "HOSTUSER", "2"}, "True", checkOutOneBelt},
      {"AddReserved", "AddReserved", {QVariant(QVariantList{"WO-1003·BLT-A42·1"}), true, key}, true},
      {"ConsumeParts", "ConsumeParts", {"WO-1003", key, true, "HOSTUSER"}, true},
      {"CheckAvailQuantity", "CheckAvailQuantity", {"WO-1001", key, true}, ""},
      {"CheckAddRestrictions", "CheckAddRestrictions", {"BLT-A42", "1", key}, ""},
      {"iView", "iView", {"BLT-A42"}, shown},
      {"eqView", "eqView", {"CNV-201", otherFolder, "", ""}, shown},
      {"DeleteReserved", "DeleteReserved", {"WO-1003", key, "HOSTUSER"}, true},
  };
  int checkedIn = 0;
  for (const HostRequest& r : requests) {
    SCOPED_TRACE(r.name);
    const std::size_t otherRows = logRows(otherData()).size();
    {
      ui::ModalScript windows;
      if (r.windows) r.windows(windows);
      const QDBusMessage reply = host_.call(r.member, r.args);
      ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
      EXPECT_EQ(reply.arguments().value(0), r.answer) << reply.arguments().value(0).toString().toStdString();
    }
    // The other site's option: the request wrote no log row there.
    EXPECT_EQ(logRows(otherData()).size(), otherRows);
    EXPECT_EQ(host::ctx().DataPath, deskFolder);

    // A check-in is logged in the own site, whose history is kept.
    std::size_t before = logRowCount();
    checkInFromTheMainWindow();
    ++checkedIn;
    EXPECT_EQ(logRowsAfter(before),
              (std::vector<std::vector<std::string>>{{kStoreKeeper, "CHECK-IN", "BLT-B55"}}));
    EXPECT_EQ(oldRowsKept(), std::size(kOldRowDays));

    // More than the unexpired lots hold is refused: the expired lot stays in stock.
    const std::string belts = onHand(data(), "BLT-B55");
    before = logRowCount();
    checkOutFromTheMainWindow(checkedIn + 2);
    EXPECT_EQ(testsupport::lastBox(boxes_),
              "Insufficient Quantity: Check-out cannot be performed.\r\nThe requested quantity (" +
                  std::to_string(checkedIn + 2) + ") exceeds the available quantity (" +
                  std::to_string(checkedIn) + ".0)!\r\n\r\nExpired items remain in inventory for this item.");
    EXPECT_EQ(onHand(data(), "BLT-B55"), belts);
    EXPECT_EQ(logRowCount(), before);

    // The on-hand box of a new stock level is locked at 0: the level is saved without stock.
    before = logRowCount();
    saveStockLevelFromTheMainWindow();
    EXPECT_EQ(value(data(), "Select Quantity from Inventory where Item = 'BLT-B55' and StockLoc = 'T-01'"),
              "0.0");
    EXPECT_EQ(onHand(data(), "BLT-B55"), belts);
    // The item's row and one row for each of its stock levels, the new one included.
    const auto saved = logRowsAfter(before);
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved[0], (std::vector<std::string>{kStoreKeeper, "EDIT PART", "BLT-B55"}));
    for (std::size_t i = 1; i < saved.size(); ++i)
      EXPECT_EQ(saved[i], (std::vector<std::string>{kStoreKeeper, "LOCATIONS", "BLT-B55"}));
    execute(data(), schema::file::gTalm,
            "Delete from Inventory where Item = 'BLT-B55' and StockLoc = 'T-01'");
  }
  // Every booking of the requests landed in the other site.
  EXPECT_EQ(onHand(data(), "BLT-A42"), ownBelts);
  EXPECT_EQ(supplierCost(data()), ownCost);
  EXPECT_EQ(onHand(otherData(), "BLT-A42"), "13");  // 12 + 3 received - 1 checked out - 1 consumed
  EXPECT_EQ(supplierCost(otherData()), "11.90");
  EXPECT_EQ(otherBoxes_, std::vector<std::string>{});
}

// The store-keeper's on-hand and transfer windows are open on the own site when the host's
// check-out on the other site opens the same windows from its own: the host's are windows of their
// own that name the other site and show its figures; the store-keeper's keep the own site's item,
// the main window's pane shows the own site's figures after the host's booking, and the transfer
// the store-keeper then makes is booked into the own site under the store-keeper's name.
TEST_F(TwoSitesTest, ARequestOnTheOtherSiteNeverTakesOverTheDesksWindows) {
  execute(data(), schema::file::gCtrl, "Update Controls set A19 = 1");  // regular accounts transfer
  execute(data(), schema::file::gTalm,
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
          "DateReceived) values ('BLT-B55', 'MAIN STORES', 'T-01', '0.0', '0.0', '0.0', '24.0', "
          "'01/02/2024 08:00:00 AM')");
  giveTheOtherSiteOtherFigures();
  startServing();
  checkInFromTheMainWindow();  // a belt that has not expired, at B-01
  const std::string deskFolder = host::ctx().DataPath;
  setOverride();
  const std::vector<std::string> ownFigures = paneFigures();
  const std::size_t ownRows = logRowCount();
  const std::string otherB55 = onHand(otherData(), "BLT-B55");
  const QString key = QString::fromStdString(host::callerKey());

  std::vector<std::string> seen;  // what each window showed, as "window: caption: figure"
  ui::ModalScript desk;
  desk.on("frmOHQ", [&](ui::Form& deskOnHand) {
    seen.push_back("desk on-hand: " + deskOnHand.ShownCaption() + ": " +
                   deskOnHand.label("Label17").Caption());
    desk.on("frmLocXfer", [&](ui::Form& deskTransfer) {
      {
        // The host's check-out to equipment arrives; in its windows the on-hand button, then the
        // on-hand window's transfer button, are pressed before one BLT-A42 is checked out.
        ui::ModalScript host;
        host.on("frmCheckOut", [](ui::Form& f) {
          type(f.text("Text1"), "blt-a42");
          testsupport::click(f.button("Command1"));
        });
        host.on("frmInvOut", [](ui::Form& f) {
          testsupport::click(f.button("Command22"));
          pickFirst(f.combo("Combo1"));
          pickFirst(f.combo("Combo2"));
          testsupport::typeOver(f.text("Text1"), "1");
          testsupport::click(f.button("Command1"));
        });
        host.on("frmOHQ", [&](ui::Form& f) {
          seen.push_back(std::string(&f == &deskOnHand ? "the desk's" : "host") +
                         " on-hand: " + f.ShownCaption() + ": " + f.label("Label2").Caption());
          testsupport::click(f.button("Command6"));
          testsupport::click(f.button("Command2"));
        });
        host.on("frmLocXfer", [&](ui::Form& f) {
          seen.push_back(std::string(&f == &deskTransfer ? "the desk's" : "host") +
                         " transfer: " + f.ShownCaption() + ": " + f.combo("Combo5").Text());
          testsupport::click(f.button("Command2"));
        });
        host.on("frmOutSuccess", [](ui::Form& f) { f.window()->close(); });
        EXPECT_EQ(host_.value("CheckOutInventory", {"CNV-201", key, "HOSTUSER", "2"}), "True");
      }
      // The pane shows the own site's figures of the store-keeper's item.
      EXPECT_EQ(paneFigures(), ownFigures);
      seen.push_back("desk transfer: " + deskTransfer.ShownCaption() + ": " +
                     deskTransfer.combo("Combo5").Text());
      // The store-keeper moves one belt from B-01 to T-01.
      desk.on("frmLXSuccess", [](ui::Form& f) { testsupport::click(f.button("Command2")); });
      QTest::keyClicks(deskTransfer.combo("Combo2").widget(), "b");
      QTest::keyClicks(deskTransfer.combo("Combo4").widget(), "t");
      testsupport::typeOver(deskTransfer.text("Text1"), "1");
      testsupport::click(deskTransfer.button("Command1"));
    });
    testsupport::click(deskOnHand.button("Command6"));
    seen.push_back("desk on-hand: " + deskOnHand.ShownCaption() + ": " +
                   deskOnHand.label("Label17").Caption());
    testsupport::click(deskOnHand.button("Command2"));
  });
  testsupport::click(ui::form<frmMain>().button("Command22"));

  const std::string item = "BLT-B55: V-BELT B55 CLASSIC 21/32 X 58";
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "desk on-hand: On-Hand Quantity: BLT-B55",
                      "host on-hand: " + otherSiteCaption("On-Hand Quantity") + ": 5.0",
                      "host transfer: " + otherSiteCaption("Location Transfer") +
                          ": BLT-A42: V-BELT A42 CLASSIC 1/2 X 44",
                      "desk transfer: Location Transfer: " + item,
                      "desk on-hand: On-Hand Quantity: BLT-B55",
                  }));
  // The store-keeper's transfer: in the own site, under the store-keeper's name; the other site
  // lost only the belt its check-out took.
  const auto rows = logRowsAfter(ownRows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], kStoreKeeper);
  EXPECT_EQ(rows[0][2], "BLT-B55");
  EXPECT_EQ(
      value(data(), "Select Sum(CDbl(Quantity)) from Inventory where Item = 'BLT-B55' and StockLoc = 'T-01'"),
      "1");
  EXPECT_EQ(onHand(otherData(), "BLT-B55"), otherB55);
  EXPECT_EQ(onHand(otherData(), "BLT-A42"), "4");
  EXPECT_EQ(host::ctx().DataPath, deskFolder);
  EXPECT_EQ(otherBoxes_, std::vector<std::string>{});
}

// The item details window: the one the store-keeper has open keeps the own site's item while the
// host's iView on the other site opens a window of its own, which stays open after the request;
// the store-keeper's next item details window is the store-keeper's, not the host's.
TEST_F(TwoSitesTest, ItemDetailsOfTheDeskAndOfAnIViewAreWindowsOfTheirOwn) {
  giveTheOtherSiteOtherFigures();
  startServing("2");
  setOverride();
  std::vector<std::string> seen;
  const auto shows = [&](const char* who, ui::Form& f) {
    seen.push_back(std::string(who) + ": " + f.ShownCaption() + ": " + f.label("label19").Caption() + ": " +
                   f.label("Label7").Caption());
  };
  // An iView on the other site while the store-keeper's item details are open.
  openDetailsAtTheDesk([&](ui::Form& deskDetails) {
    EXPECT_EQ(host_.value("iView", {"blt-b55"}), QVariant::fromValue(uchar{1}));
    const auto hosts = shownWindows<details::frmInvView>();
    ASSERT_EQ(hosts.size(), 2u);
    shows("host", *(hosts[0] == &deskDetails ? hosts[1] : hosts[0]));
    shows("desk", deskDetails);
  });
  // The host's window stays open; the store-keeper opens item details again.
  ASSERT_EQ(shownWindows<details::frmInvView>().size(), 1u);
  details::frmInvView& hosts = *shownWindows<details::frmInvView>()[0];
  openDetailsAtTheDesk([&](ui::Form& deskDetails) {
    EXPECT_NE(&deskDetails, &hosts);
    shows("desk", deskDetails);
  });
  shows("host", hosts);
  testsupport::click(hosts.button("Command5"));
  EXPECT_TRUE(shownWindows<details::frmInvView>().empty());

  const std::string own = "Item Details: BLT-B55: WH: MAIN STORES SL: B-01";
  const std::string other =
      otherSiteCaption("Item Details") + ": BLT-B55: WH: MAIN STORES SL: B-01, WH: NORTH CRIB SL: BIN-1";
  EXPECT_EQ(seen,
            (std::vector<std::string>{"host: " + other, "desk: " + own, "desk: " + own, "host: " + other}));
}

// Each view request refills the window that the one before it left open, whichever site either
// works on: a hundred iView requests leave one item details window, and eView and eqView requests
// one link window, each showing the last request's item or tree and its site, and working on that
// site. The store-keeper's item details, open all the while, stay the store-keeper's.
TEST_F(TwoSitesTest, EachViewRequestRefillsTheWindowTheLastOneLeftOpen) {
  giveTheOtherSiteOtherFigures();
  startServing("2");
  const QString addInKey = QString::fromStdString(siblings::addInKey());
  const QString other = QString::fromStdString(otherData());
  struct View {
    const char* member;
    const char* window;
    std::vector<QVariantList> asks;  // asked in turn, on the own site and the other by turns
    const char* label;               // what it shows of each ask
    std::vector<std::string> shows;
    const char* caption;
    long windowsOpen;  // the top-level windows it leaves, beyond the desk's
  };
  const View views[] = {
      {"iView",
       "frmInvView",
       {{"blt-b55"}, {"BLT-A42"}, {" seal-or-222 "}},
       "label19",
       {"BLT-B55", "BLT-A42", "SEAL-OR-222"},
       "Item Details",
       1},
      {"eView",
       "frmRemView",
       {{"C2", "/srv/pellory", "NORTHERN BEARINGS", "", ""},
        {"C1", "/srv/pellory", "ACME INDUSTRIAL SUPPLY", "", ""}},
       "Label2",
       {"Inventoried Items for Company NORTHERN BEARINGS:",
        "Inventoried Items for Company ACME INDUSTRIAL SUPPLY:"},
       "Inventory Hierarchy",
       2},
      {"eqView",
       "frmRemView",
       {{"PMP-101", "/srv/dravlin", "", ""}, {"CNV-201", "/srv/dravlin", "", ""}},
       "Label2",
       {"Inventoried Items for Equipment ID #PMP-101:", "Inventoried Items for Equipment ID #CNV-201:"},
       "Inventory Hierarchy",
       2},
  };
  const auto topLevelWindows = [] {
    const QWidgetList all = QApplication::topLevelWidgets();
    return std::count_if(all.begin(), all.end(), [](const QWidget* w) { return w->isVisible(); });
  };
  const auto instances = [](const char* window) {
    std::vector<ui::Form*> found;
    for (ui::Form* f : ui::liveForms())
      if (f->Name() == window) found.push_back(f);
    return found;
  };
  openDetailsAtTheDesk([&](ui::Form& desk) {
    const auto deskShows = [&] {
      return desk.ShownCaption() + ": " + desk.label("label19").Caption() + ": " +
             desk.label("Label7").Caption();
    };
    const std::string deskShowed = deskShows();
    const long before = topLevelWindows();
    for (const View& v : views) {
      SCOPED_TRACE(v.member);
      for (std::size_t i = 0; i < 100; ++i) {
        const bool onOther = i % 2 == 1;
        ASSERT_EQ(host_.call("SetOverride", {onOther ? other : QString(), addInKey}).type(),
                  QDBusMessage::ReplyMessage);
        const std::size_t ask = i % v.asks.size();
        ASSERT_EQ(host_.value(v.member, v.asks[ask]), QVariant::fromValue(uchar{1})) << i;
        std::vector<ui::Form*> shown;
        for (ui::Form* f : instances(v.window))
          if (f != &desk && f->isLoaded() && f->Visible()) shown.push_back(f);
        ASSERT_EQ(shown.size(), 1u) << i;
        ASSERT_EQ(topLevelWindows(), before + v.windowsOpen) << i;
        ASSERT_EQ(shown[0]->label(v.label).Caption() + " | " + shown[0]->ShownCaption(),
                  v.shows[ask] + " | " + (onOther ? otherSiteCaption(v.caption) : std::string(v.caption)))
            << i;
      }
    }
    EXPECT_EQ(instances("frmInvView").size(), 2u);
    EXPECT_EQ(instances("frmRemView").size(), 1u);
    EXPECT_EQ(deskShows(), deskShowed);
    EXPECT_EQ(deskShowed, "Item Details: BLT-B55: WH: MAIN STORES SL: B-01");
    // The link window works for the last request: its on-hand view of BLT-A42 reads the other site.
    EXPECT_EQ(beltsOnHandIn(dynamic_cast<relations::frmRemView&>(*instances("frmRemView")[0])), "5.0");
  });
}

// The host's check-out window names the site it works on where that is not the desk's.
TEST_F(TwoSitesTest, TheHostsCheckOutWindowNamesTheOtherSite) {
  startServing();
  const QString key = QString::fromStdString(host::callerKey());
  std::vector<std::string> captions;
  const auto checkOut = [&] {
    ui::ModalScript host;
    host.on("frmCheckOut", [&](ui::Form& f) {
      captions.push_back(f.ShownCaption());
      testsupport::click(f.button("Command2"));
    });
    EXPECT_EQ(host_.value("CheckOutInventory", {"CNV-201", key, "HOSTUSER", "2"}), "True");
  };
  checkOut();
  setOverride();
  checkOut();
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Check-Out Inventory", otherSiteCaption("Check-Out Inventory")}));
}

// SetOverride with another key than the inter-add-in key (the caller key of the other members, say)
// changes nothing, and the host log says why without the key: the receipts that follow are booked
// on the site the requests were on before.
TEST_F(TwoSitesTest, SetOverrideWithAnotherKeyChangesNothingAndTheHostLogSaysWhy) {
  startServing();
  const auto tell = [&](const std::string& folder, const std::string& key) {
    const QDBusMessage reply =
        host_.call("SetOverride", {QString::fromStdString(folder), QString::fromStdString(key)});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  };
  const auto receive = [&] {
    EXPECT_TRUE(host_.value("AddInventory", {"SEAL-OR-222", "2", "16.80", "RECV9", "PO-7", true}).toBool());
  };
  const auto seals = [&] {
    return std::vector<std::string>{onHand(data(), "SEAL-OR-222"), onHand(otherData(), "SEAL-OR-222")};
  };
  const std::vector<std::string> before = seals();
  tell(otherData(), host::callerKey());
  receive();
  EXPECT_EQ(seals(), (std::vector<std::string>{vb::CStr(vb::Val(before[0]) + 2), before[1]}));
  setOverride();
  for (const char* key : {"", "wrong"}) tell("", key);
  receive();
  EXPECT_EQ(seals(),
            (std::vector<std::string>{vb::CStr(vb::Val(before[0]) + 2), vb::CStr(vb::Val(before[1]) + 2)}));

  const std::string log = hostLog();
  const std::string refused =
      std::string("\t") + kStoreKeeper + "\tERROR: SetOverride : Invalid key; nothing was done (";
  const std::string why = "). SetOverride takes the inter-add-in key, not the caller key. (Tallimar)\n";
  for (const std::string& line : {refused + "the site folder " + otherData() + " was not set" + why,
                                  refused + "the site folder was not cleared" + why})
    EXPECT_NE(log.find(line), std::string::npos) << line << "not in\n" << log;
  std::size_t refusals = 0;
  for (std::size_t at = log.find(refused); at != std::string::npos; at = log.find(refused, at + 1))
    ++refusals;
  EXPECT_EQ(refusals, 3u);
  EXPECT_EQ(log.find(host::callerKey()), std::string::npos);
  EXPECT_EQ(log.find("wrong"), std::string::npos);
}

// After SetOverride, the store-keeper opens Administration and leaves it with Escape: the desk stays
// on its own folder, and its next check-in lands in its own files.
TEST_F(TwoSitesTest, AdministrationOpenedAndCancelledAfterSetOverrideLeavesTheDeskOnItsSite) {
  startServing("2");
  const std::string deskFolder = host::ctx().DataPath;
  setOverride();
  bool opened = false;
  {
    ui::ModalScript windows;
    windows.on("frmAdmin", [&](ui::Form& f) {
      opened = true;
      EXPECT_EQ(f.text("Text1").Text(), deskFolder);
      QTest::keyClick(f.window(), Qt::Key_Escape);
    });
    testsupport::click(ui::form<frmMain>().button("Command16"));
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(host::ctx().DataPath, deskFolder);
  const std::size_t own = logRowCount(), other = logRows(otherData()).size();
  const std::string belts = onHand(data(), "BLT-B55"), otherBelts = onHand(otherData(), "BLT-B55");
  checkInFromTheMainWindow();
  EXPECT_EQ(logRowsAfter(own),
            (std::vector<std::vector<std::string>>{{kStoreKeeper, "CHECK-IN", "BLT-B55"}}));
  EXPECT_EQ(logRows(otherData()).size(), other);
  EXPECT_EQ(vb::Val(onHand(data(), "BLT-B55")), vb::Val(belts) + 1);
  EXPECT_EQ(onHand(otherData(), "BLT-B55"), otherBelts);
}

// The link window of eView stays open after the request; its on-hand button shows the request
// site's stock, also after the store-keeper's work in the main window meanwhile.
TEST_F(TwoSitesTest, TheLinkWindowOfARequestShowsItsSitesFigures) {
  execute(otherData(), schema::file::gTalm, "Update Inventory set Quantity = '5.0' where Item = 'BLT-A42'");
  startServing();
  setOverride();
  EXPECT_EQ(
      host_.value("eView", {"C1", QString::fromStdString(otherData()), "ACME INDUSTRIAL SUPPLY", "", ""}),
      QVariant::fromValue(uchar{1}));
  checkInFromTheMainWindow();

  const auto shown = shownWindows<relations::frmRemView>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(beltsOnHandIn(*shown[0]), "5.0");
  EXPECT_EQ(onHand(data(), "BLT-A42"), "12");
}

// UpdateCost on a site whose options cannot be read answers False with its host log line and
// changes no cost.
TEST_F(TwoSitesTest, UpdateCostOnASiteItCannotReadAnswersFalse) {
  fs::remove(fs::path(otherData()) / schema::file::gCtrl);
  startServing();
  setOverride();
  const std::string cost = supplierCost(otherData());
  EXPECT_FALSE(host_
                   .value("UpdateCost", {QString::fromStdString(host::callerKey()), "BLT-A42", "11.90",
                                         "ACME INDUSTRIAL SUPPLY"})
                   .toBool());
  EXPECT_EQ(supplierCost(otherData()), cost);
  const std::string line =
      std::string("\t") + kStoreKeeper + "\tERROR: UpdateCost : Could not retrieve data from database. (";
  EXPECT_NE(hostLog().find(line), std::string::npos) << hostLog();
  // The desk goes on under its own options.
  const std::size_t before = logRowCount();
  checkInFromTheMainWindow();
  EXPECT_EQ(logRowsAfter(before),
            (std::vector<std::vector<std::string>>{{kStoreKeeper, "CHECK-IN", "BLT-B55"}}));
}

// The desk sends its reorder requests to the purchasing add-in while the host asks something on
// the other site: the host's request waits until they are sent, so none of them reaches the add-in
// under the other site's folder, and the request is then answered.
TEST_F(TwoSitesTest, AHostRequestWaitsWhileTheDesksReorderRequestsGoOut) {
  const std::string outbox = dir_.path().toStdString() + "/outbox";
  StandInProcess ombrane("ombrane.clsMain", "/opt/ombrane", "/srv/ombrane", outbox);
  ASSERT_TRUE(ombrane.ok());
  startServing();
  setOverride();
  workorders::frmOrderReq& queue = ui::form<workorders::frmOrderReq>();
  for (const char* line : {"A1\u00B7MAIN STORES\u00B7B-01\u00B78", "B2\u00B7MAIN STORES\u00B7B-02\u00B72",
                           "C3\u00B7MAIN STORES\u00B7B-03\u00B71"})
    queue.list("List1").AddItem(line);
  // The host's call has reached the program as the queue starts; the queue's turns of the event
  // loop see it.
  QDBusMessage reply;
  std::atomic<bool> reached = false, answered = false;
  std::thread client([&] {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second-client");
    QDBusMessage call = QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath, app::BusInterface,
                                                       "CheckAvailQuantity");
    call.setArguments({"WO-1001", QString::fromStdString(host::callerKey()), true});
    QDBusPendingCall pending = bus.asyncCall(call, 60000);
    awaitReached(bus);
    reached = true;
    pending.waitForFinished();
    reply = pending.reply();
    answered = true;
  });
  const QDeadlineTimer bound(60000);
  while (!reached && !bound.hasExpired()) QThread::msleep(5);
  ASSERT_TRUE(reached) << "the host's call did not reach the program";
  queue.Timer1_Timer();
  // The request, held while the requests went out, is served from the event loop now.
  EXPECT_TRUE(QTest::qWaitFor([&] { return answered.load(); }, 60000));
  client.join();
  QDBusConnection::disconnectFromBus("second-client");
  EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  std::vector<std::string> sent;
  std::ifstream in(outbox + "/invorder-sites.txt");
  for (std::string line; std::getline(in, line);) sent.push_back(line);
  const std::string desk = vb::UCase(vb::Trim(host::ctx().SitePath));
  EXPECT_EQ(sent, (std::vector<std::string>{"A1\t" + desk, "B2\t" + desk, "C3\t" + desk}));
}

}  // namespace
