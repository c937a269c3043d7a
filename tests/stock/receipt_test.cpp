// The purchase-order receipt, its allocation dialog and the receive restrictions, also as the
// host's requests reach them.
#include "stock/receipt.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/clsmain.h"
#include "dao/dao.h"
#include "dao/engine.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/settings.h"
#include "siblings/sibling.h"
#include "stock/engine_fixture.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "vb/convert.h"
#include "workorders/frmMultiAdd.h"
#include "workorders/workorderstate.h"

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

class ReceiptTest : public EngineTest {
 protected:
  ReceiptTest() {
    addItem({.Item = "P1", .Desc = "Pump"});
    addWarehouse("MAIN", "1", "2");
    host::services().DLOC = [this] { return site.dataPath(); };
  }
  ~ReceiptTest() override { host::services().DLOC = {}; }
  std::vector<std::string> at(const std::string& loc) {
    std::vector<std::string> q;
    for (const Row& r : lots("P1"))
      if (r[2] == loc) q.push_back(r[3] + "@" + r[5] + "@" + r[9]);
    return q;
  }
};

TEST_F(ReceiptTest, SingleLocationTakesEverythingWhateverItsLimits) {
  addLot({.Item = "P1", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "3.0", .MaxQty = "1.0"});
  app::clsMain main;
  // The host's item is read as items are stored (trimmed, upper case): found, and logged so.
  EXPECT_TRUE(main.AddInventory(" p1 ", " 7", "12.5", "ann lee", "PO-9", true));
  EXPECT_EQ(at("A1"), (std::vector<std::string>{"3.0@2.00@KEEPER", "7.0@12.5@ANN LEE"}));
  const Row log = logRows().at(0);
  EXPECT_EQ(
      (Row{log[0], log[1], log[4], log[5], log[6], log[7], log[8], log[9], log[10], log[12], log[15]}),
      (Row{"PO RECEIVE", "P1", "MAIN", "A1", "7.0", "3.0", "10.0", "PO #PO-9", "12.5", " ", "ann lee"}));
  EXPECT_EQ(host::ctx().UserName, "Jo Smith");  // the receiving user serves the receipt only
  EXPECT_EQ(host::settings().TransLogDays, 730);
}

// Two sites in folders whose names differ only in case: a request on each books into the one the
// host named, spelled as it named it; one named so that neither is meant is refused, nothing booked.
TEST_F(ReceiptTest, EachOfTwoFoldersDifferingOnlyInCaseIsItsOwnSite) {
  addLot({.Item = "P1", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "3.0"});
  const fs::path twins = fs::path(site.root()) / "twins";
  for (const char* name : {"Lager", "lager"}) {
    fs::create_directories(twins / name);
    for (const auto& file : fs::directory_iterator(site.dataPath()))
      fs::copy_file(file, twins / name / file.path().filename());
  }
  host::services().DLOC = [] { return host::DLOC(); };
  app::clsMain main;
  const auto receive = [&](const std::string& folder, const char* quantity) {
    main.SetOverride((twins / folder).string(), siblings::addInKey());
    return main.AddInventory("P1", quantity, "2", "ann", "PO-7", true);
  };
  EXPECT_TRUE(receive("Lager", "1"));
  EXPECT_TRUE(receive("lager", "2"));
  EXPECT_TRUE(receive("Lager", "4"));
  EXPECT_FALSE(receive("LAGER", "8"));
  for (const char* named : {"'Lager'", "'lager'"})
    EXPECT_NE(hostLog().back().find(named), std::string::npos) << hostLog().back();
  const auto received = [&](const char* name) {
    dao::Database db = dao::OpenDatabase((twins / name / "gTalm.mdb").string());
    return vb::CStr(
        db.OpenRecordset("Select Sum(CDbl(Quantity)) from Inventory where Item = 'P1'")[0].Value());
  };
  EXPECT_EQ(received("Lager"), "8");
  EXPECT_EQ(received("lager"), "5");
  EXPECT_EQ(at("A1"), (std::vector<std::string>{"3.0@2.00@KEEPER"}));  // the host's own site untouched
}

// Another account replaced the site's log with a link to another site's log: the receipt answers
// False with its host log line naming the link, and neither site's files change.
TEST_F(ReceiptTest, ALogThatAnotherAccountLinkedToAnotherSiteIsNeverWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another account takes root";
  addLot({.Item = "P1", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "3.0"});
  const fs::path other = fs::path(site.root()) / "other";
  fs::create_directories(other);
  const fs::path log = dao::resolvePath(site.path("gXact.mdb"));
  fs::copy_file(log, other / "gXact.mdb");
  const auto bytesOf = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string otherLog = bytesOf(other / "gXact.mdb");
  fs::remove(log);
  fs::create_symlink(other / "gXact.mdb", log);
  ASSERT_EQ(::lchown(log.c_str(), 65534, 65534), 0);

  app::clsMain main;
  EXPECT_FALSE(main.AddInventory("P1", "7", "12.5", "ann", "PO-9", true));
  EXPECT_EQ(at("A1"), (std::vector<std::string>{"3.0@2.00@KEEPER"}));
  EXPECT_EQ(bytesOf(other / "gXact.mdb"), otherLog);
  EXPECT_NE(hostLog().back().find("ERROR: AddInventory : "), std::string::npos) << hostLog().back();
  EXPECT_NE(
      hostLog().back().find("'" + fs::canonical(log.parent_path()).string() +
                            "/gXact.mdb' is a symbolic link that nobody (uid 65534) made in the folder"),
      std::string::npos)
      << hostLog().back();
}

// A member of the site's group renamed the data folder away and put her own in its place, its
// files links to another site of the running account: the receipt answers False with its host
// log line naming the folder put in place, and the other site is not booked into.
TEST_F(ReceiptTest, ADataFolderAnotherMemberPutInPlaceIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving folders and links to other accounts takes root";
  addLot({.Item = "P1", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "3.0"});
  dao::detail::Engine::instance().detachUnused();
  const fs::path root = site.root(), data = site.dataPath(), other = root / "other-site";
  fs::create_directories(other);
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().extension() == ".mdb") fs::copy_file(entry.path(), other / entry.path().filename());
  const auto bytesOf = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string otherItems = bytesOf(other / "gTalm.mdb");
  ASSERT_EQ(::chmod(root.c_str(), 02775), 0);  // root's site, shared with the group
  fs::rename(data, root / "data.old");
  fs::create_directory(data);
  ASSERT_EQ(::chown(data.c_str(), 64102, 64102), 0);
  for (const auto& entry : fs::directory_iterator(other)) {
    const fs::path link = data / entry.path().filename();
    fs::create_symlink(entry.path(), link);
    ASSERT_EQ(::lchown(link.c_str(), 64102, 64102), 0);
  }

  app::clsMain main;
  EXPECT_FALSE(main.AddInventory("P1", "7", "12.5", "ann", "PO-9", true));
  EXPECT_EQ(bytesOf(other / "gTalm.mdb"), otherItems);
  EXPECT_NE(hostLog().back().find("ERROR: AddInventory : "), std::string::npos) << hostLog().back();
  EXPECT_NE(
      hostLog().back().find("It is not followed: that folder belongs to uid 64102 and lies in the folder '" +
                            root.string() + "', which root (uid 0) owns and its group may write"),
      std::string::npos)
      << hostLog().back();
  // The site's own folder back in its place: the receipt is booked there.
  fs::remove_all(data);
  fs::rename(root / "data.old", data);
  EXPECT_TRUE(main.AddInventory("P1", "7", "12.5", "ann", "PO-9", true));
  EXPECT_EQ(bytesOf(other / "gTalm.mdb"), otherItems);
}

TEST_F(ReceiptTest, ZeroRowIsSweptAndTheLogDisabledKeepsTheBooking) {
  addLot({"P1", "MAIN", "A1", "0.0"});
  setOption(37, true);
  EXPECT_TRUE(stock::ReceivePurchaseOrder("P1", "4", "1", "u", "1"));
  EXPECT_EQ(at("A1"), (std::vector<std::string>{"4.0@1.0@U"}));
  EXPECT_TRUE(logRows().empty());
  // An item without a stock location, or without its row, is not received; the host log says why.
  addItem({.Item = "P2"});
  EXPECT_FALSE(stock::ReceivePurchaseOrder("P2", "4", "1", "u", "1"));
  EXPECT_EQ(hostLog().back(),
            "ERROR: AddInventory : There is no defined stock location for item P2. (Tallimar)");
  EXPECT_FALSE(stock::ReceivePurchaseOrder("P3", "4", "1", "u", "1"));
  EXPECT_EQ(hostLog().back(), "ERROR: AddInventory : Item P3 does not exist. (Tallimar)");
}

TEST_F(ReceiptTest, SeveralLocationsAreAllocatedInTheDialog) {
  addWarehouse("EAST");
  addLot({"P1", "EAST", "B1", "1.0"});
  addLot({"P1", "EAST", "B2", "0.0"});
  addLot({"P1", "MAIN", "A1", "0.0"});  // frozen: not offered
  std::vector<std::string> shown;
  modals.on("frmMultiAdd", [&](ui::Form& f) {
    f.fire("Form", "Activate");
    ui::FlexGrid& g = f.grid("Flx1");
    for (int r = 0; r < g.Rows(); ++r)
      shown.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 4));
    g.setRow(1);
    g.setCol(0);
    f.fire("Flx1", "DblClick");
    f.text("Text1").setText("5");
    f.fire("Command1", "Click");
    f.fire("cmdOK", "Click");
  });
  EXPECT_TRUE(stock::ReceivePurchaseOrder("P1", "5", "2", "u", "7"));
  EXPECT_EQ(shown, (std::vector<std::string>{"Warehouse/Stock Loc./Add Qty.", "EAST/B1/0.0", "EAST/B2/0.0",
                                             "MAIN/A1/N/A"}));
  EXPECT_EQ(at("B1"), (std::vector<std::string>{"1.0@2.00@KEEPER", "5.0@2.0@U"}));
  EXPECT_EQ(at("B2"), (std::vector<std::string>{"0.0@2.00@KEEPER"}));
  ASSERT_EQ(logRows().size(), 1u);
  EXPECT_EQ(logRows()[0][7], "1.0");
}

TEST_F(ReceiptTest, DialogRefusesMoreThanTheRoomAndACancelBooksNothing) {
  addWarehouse("EAST");
  addLot({.Item = "P1", .Warehouse = "EAST", .StockLoc = "B1", .Quantity = "1.0", .MaxQty = "3.0"});
  addLot({"P1", "EAST", "B2", "0.0"});
  boxes.answer(ui::vbOK).answer(ui::vbYes);
  modals.on("frmMultiAdd", [&](ui::Form& f) {
    f.fire("Form", "Activate");
    f.grid("Flx1").setRow(1);
    f.grid("Flx1").setCol(0);
    f.fire("Flx1", "DblClick");
    f.text("Text1").setText("2.001");
    f.fire("Command1", "Click");
    f.fire("Command2", "Click");
    f.fire("cmdCancel", "Click");
  });
  EXPECT_FALSE(stock::ReceivePurchaseOrder("P1", "5", "2", "u", "7"));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Invalid Quantity", "Notice"}));
  EXPECT_TRUE(workorders::workOrders().AllocCancelled);
  EXPECT_EQ(lots("P1").size(), 2u);
}

TEST_F(ReceiptTest, RestrictionsNameTheFirstReason) {
  addItem({.Item = "OFF", .Active = "no "});
  addItem({.Item = "CONS", .Active = "CON"});
  addItem({.Item = "BARE"});
  addItem({.Item = "OPEN"});
  addWarehouse("EAST", "0", "1");
  addWarehouse("WEST", "0", "0");
  addLot({"P1", "MAIN", "A1", "1.0"});
  addLot({.Item = "OPEN", .Warehouse = "EAST", .StockLoc = "B1", .Quantity = "7.0", .MaxQty = "10.0"});
  addLot({.Item = "OPEN", .Warehouse = "WEST", .StockLoc = "C1", .Quantity = "5.0", .MaxQty = "5.0"});
  addLot({.Item = "OPEN", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "50.0", .MaxQty = "99.0"});
  struct Case {
    std::string item, quantity, answer;
  } cases[] = {
      {"nope", "1", "Could not retrieve status information on item NOPE."},
      {"off", "1", "Item OFF is an INACTIVE part."},
      {"cons", "1", "Item CONS is designated as a CONSUME ONLY part."},
      {"bare", "1", "There is no defined stock location for item BARE."},
      {" p1 ", "1",
       "Due to warehouse restrictions, there are no warehouses available that can accept item P1."},
      {"open", "3", ""},
      {"open", "3.5",
       "There are not enough available inventory positions to accept the quantity received for item OPEN."},
      {"open", "x",
       "There are not enough available inventory positions to accept the quantity received for item OPEN."},
  };
  app::clsMain main;
  for (const Case& c : cases) {
    std::string item = c.item;
    EXPECT_EQ(stock::CheckReceiveRestrictions(item, c.quantity), c.answer) << c.item << c.quantity;
    EXPECT_EQ(main.CheckAddRestrictions(c.item, c.quantity, host::callerKey()), c.answer);
  }
  EXPECT_EQ(main.CheckAddRestrictions("OPEN", "1", host::callerKey() + " "), host::invalidKeyText());
}

TEST_F(ReceiptTest, BothMembersReadAHostQuantityByOneRule) {
  addWarehouse("EAST");
  addLot({.Item = "P1", .Warehouse = "EAST", .StockLoc = "B1", .Quantity = "1.0", .MaxQty = "100.0"});
  const std::string refused =
      "There are not enough available inventory positions to accept the quantity received for item P1.";
  // Below 0.0005 nothing is left at the three decimals stored; from 1e11 on, sums of lots no
  // longer keep three decimals exact.
  struct Case {
    std::string quantity, booked;  // "" when refused
  } cases[] = {
      {"-100", ""},         {"0", ""},
      {"NaN", ""},          {"1,000", ""},
      {"1d3", ""},          {"&H10", ""},
      {"1e2", ""},          {"+5", ""},
      {"abc", ""},          {"", ""},
      {"5.5.5", ""},        {"0.000", ""},
      {"5", "5.0"},         {"2.5", "2.5"},
      {" 5 ", "5.0"},       {".25", "0.25"},
      {"0.0001", ""},       {"0.0004999", ""},
      {"0.0005", "0.001"},  {"99999999999999999999", ""},
      {"100000000000", ""}, {"100000000000.0", ""},
  };
  app::clsMain main;
  for (const Case& c : cases) {
    SCOPED_TRACE("quantity \"" + c.quantity + "\"");
    const std::size_t lotsBefore = lots("P1").size(), logBefore = hostLog().size();
    const std::string check = main.CheckAddRestrictions("P1", c.quantity, host::callerKey());
    const bool received = main.AddInventory("P1", c.quantity, "2", "ann", "PO-7", true);
    EXPECT_EQ(check, c.booked.empty() ? refused : "");
    EXPECT_EQ(received, !c.booked.empty());
    const std::vector<Row> after = lots("P1");
    if (c.booked.empty()) {
      EXPECT_EQ(after.size(), lotsBefore);
      ASSERT_EQ(hostLog().size(), logBefore + 1);
      EXPECT_EQ(hostLog().back(),
                "ERROR: AddInventory : Invalid quantity (" + c.quantity + ") for item P1. (Tallimar)");
    } else {
      ASSERT_EQ(after.size(), lotsBefore + 1);
      EXPECT_EQ(after.back()[3], c.booked);
      EXPECT_EQ(logRows().back()[6], c.booked);
    }
  }
}

// A unit cost that is no plain decimal number of zero or more, or one too large for sums of costs
// to stay exact, books nothing: the host is told False and the host log says why.
TEST_F(ReceiptTest, AReceiptWithACostThatIsNoPlainNumberBooksNothing) {
  addLot({"P1", "MAIN", "A1", "1.0"});
  app::clsMain main;
  for (const char* cost : {"abc", "-5", "", "12,50", "&H10", "1e1", "+2", "1234567890123.456",
                           "12345678901234567890", "100000000000", "100000000000.0"}) {
    SCOPED_TRACE(cost);
    EXPECT_FALSE(main.AddInventory("P1", "2", cost, "ann", "PO-7", true));
    EXPECT_EQ(lots("P1").size(), 1u);
    EXPECT_TRUE(logRows().empty());
    ASSERT_FALSE(hostLog().empty());
    EXPECT_EQ(hostLog().back(),
              "ERROR: AddInventory : Invalid cost (" + std::string(cost) + ") for item P1. (Tallimar)");
  }
  EXPECT_TRUE(main.AddInventory("P1", "2", "0", "ann", "PO-7", true));
  // Just inside the bound the cost is stored and logged as sent.
  EXPECT_TRUE(main.AddInventory("P1", "3", "99999999999.999", "ann", "PO-8", true));
  EXPECT_EQ(at("A1"),
            (std::vector<std::string>{"1.0@2.00@KEEPER", "2.0@0.0@ANN", "3.0@99999999999.999@ANN"}));
  EXPECT_EQ(logRows().back()[10], "99999999999.999");
}

// The bound holds for a quantity or a unit cost as it is stored, at three decimals: a number that
// rounds up to 100,000,000,000 is refused as that number is, one that rounds below it is booked.
TEST_F(ReceiptTest, TheBoundHoldsForAReceiptsQuantityAndCostAsStored) {
  addLot({"P1", "MAIN", "A1", "1.0"});
  app::clsMain main;
  const struct Case {
    const char *quantity, *cost;
    std::string refusal, lot;  // the host log line of a refusal, or the lot booked
  } cases[] = {
      {"99999999999.9995", "2", "Invalid quantity (99999999999.9995)", ""},
      {"99999999999.99951", "2", "Invalid quantity (99999999999.99951)", ""},
      {"99999999999.9994", "2", "", "99999999999.999@2.0@ANN"},
      {"2", "99999999999.9995", "Invalid cost (99999999999.9995)", ""},
      {"2", "99999999999.99951", "Invalid cost (99999999999.99951)", ""},
      {"2", "99999999999.9994", "", "2.0@99999999999.999@ANN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " at " + c.cost);
    const std::vector<std::string> before = at("A1");
    const std::size_t logBefore = logRows().size();
    EXPECT_EQ(main.AddInventory("P1", c.quantity, c.cost, "ann", "PO-9", true), c.refusal.empty());
    std::vector<std::string> expected = before;
    if (c.refusal.empty()) {
      expected.push_back(c.lot);
      ASSERT_EQ(logRows().size(), logBefore + 1);
      EXPECT_EQ(logRows().back()[6] + "@" + logRows().back()[10] + "@ANN", c.lot);
    } else {
      EXPECT_EQ(logRows().size(), logBefore);
      ASSERT_FALSE(hostLog().empty());
      EXPECT_EQ(hostLog().back(), "ERROR: AddInventory : " + c.refusal + " for item P1. (Tallimar)");
    }
    EXPECT_EQ(at("A1"), expected);
  }
}

}  // namespace

namespace {

// The allocation dialog offered a location the item was kept at; another user removed it from the
// item while the dialog was open: the receipt books nothing (none of its locations) and says why,
// so no stock lands at a location the item no longer has.
TEST_F(ReceiptTest, ALocationRemovedFromTheItemWhileAllocatingBooksNothing) {
  addWarehouse("EAST");
  addLot({"P1", "EAST", "B1", "1.0"});
  addLot({"P1", "EAST", "B2", "0.0"});
  modals.on("frmMultiAdd", [&](ui::Form& f) {
    f.fire("Form", "Activate");
    ui::FlexGrid& g = f.grid("Flx1");
    for (int row : {1, 2}) {
      g.setRow(row);
      g.setCol(0);
      f.fire("Flx1", "DblClick");
      f.text("Text1").setText(row == 1 ? "2" : "3");
      f.fire("Command1", "Click");
    }
    exec("gTalm.mdb", "Delete * from Inventory where StockLoc = 'B2'");
    f.fire("cmdOK", "Click");
  });
  EXPECT_FALSE(stock::ReceivePurchaseOrder("P1", "5", "2", "u", "7"));
  EXPECT_EQ(at("B1"), (std::vector<std::string>{"1.0@2.00@KEEPER"}));
  EXPECT_TRUE(at("B2").empty());
  EXPECT_TRUE(logRows().empty());
  ASSERT_FALSE(hostLog().empty());
  EXPECT_EQ(hostLog().back(), "ERROR: AddInventory : Item P1 is no longer kept at EAST / B2. (Tallimar)");
}

}  // namespace
