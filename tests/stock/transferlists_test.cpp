// The pick lists of the location-transfer window in transfer and move mode.
#include "stock/transferlists.h"

#include "catalog/lookupstate.h"
#include "stock/engine_fixture.h"
#include "stock/frmLocXfer.h"
#include "ui/controls.h"
#include "ui/lists.h"

using namespace enginetest;

namespace {

// A form named frmMain that holds one text box, Text1, which is where the fixture puts the item
// the transfer window is opened for.
class MainStandIn : public ui::Form {
 public:
  MainStandIn() : Form(kForm, kControls) {}

 private:
  static constexpr ui::FormSpec kForm{"frmMain", "Main", 4000, 3000};
  static constexpr ui::ControlSpec kControls[] = {{ui::Kind::TextBox, "Text1", "", 120, 120, 2000, 315}};
};

class TransferListsTest : public EngineTest {
 protected:
  TransferListsTest() : standIn("frmMain", main) {
    // The leading blank and lower case are deliberate: the window has to show this method as FIFO.
    addItem({.Item = "P1", .StockMeth = " fifo", .Desc = "Pump"});
    addItem({.Item = "P2", .Desc = "Valve"});
    addWarehouse("MAIN");
    addWarehouse("EAST");
    addWarehouse("COLD", "1");
    addLot({"P1", "MAIN", "A1", "1.0"});
    // A lot with nothing on hand; A2 must still be offered among the stock locations of P1.
    addLot({"P1", "MAIN", "A2", "0.0"});
    // Z9 goes in ahead of Z8, so the expected order Z8, Z9 cannot come from insertion order.
    exec("gTalm.mdb", "Insert into StockLoc (StkLoc, Warehouse) values ('Z9', 'EAST')");
    exec("gTalm.mdb", "Insert into StockLoc (StkLoc, Warehouse) values ('Z8', 'EAST')");
    // Padded and in lower case, yet the entry "P1: Pump" must be found and chosen for it.
    main.text("Text1").setText(" p1 ");
  }
  std::vector<std::string> entries(const char* list) {
    ui::ComboBox& c = ui::form<stock::frmLocXfer>().combo(list);
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
  }
  std::string chosen(const char* list) { return ui::form<stock::frmLocXfer>().combo(list).Text(); }
  MainStandIn main;
  catalog::WindowStandIn standIn;
};

TEST_F(TransferListsTest, TransferModeOffersThePlacesOfTheItem) {
  stock::LoadTransferItems();
  stock::LoadTransferFromLocations();
  stock::LoadTransferToLocations(1);
  EXPECT_EQ(entries("Combo5"), (std::vector<std::string>{"P1: Pump", "P2: Valve"}));
  EXPECT_EQ(chosen("Combo5"), "P1: Pump");
  EXPECT_EQ(ui::form<stock::frmLocXfer>().text("txtStockMethod").Text(), "FIFO");
  EXPECT_EQ(entries("Combo1"), (std::vector<std::string>{"MAIN"}));
  EXPECT_EQ(chosen("Combo1"), "MAIN");
  EXPECT_EQ(chosen("Combo3"), "MAIN");
  EXPECT_EQ(entries("Combo2"), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(entries("Combo4"), (std::vector<std::string>{"A1", "A2"}));
  // A2 is second in the list, so a reload that simply picked the first entry would be caught here.
  ui::form<stock::frmLocXfer>().combo("Combo4").setText("A2");
  stock::LoadTransferToLocations(1);
  EXPECT_EQ(chosen("Combo4"), "A2");  // kept while still listed
}

TEST_F(TransferListsTest, MoveModeOffersEveryWarehouseAndStockLocation) {
  stock::LoadTransferItems();
  ui::Form& w = ui::form<stock::frmLocXfer>();
  // Ticking the box is enough to refill Combo3: no load routine is called after it. Combo1 keeps
  // only MAIN, the one warehouse with lots of P1.
  w.check("chkMove").setValue(1);
  EXPECT_EQ(entries("Combo3"), (std::vector<std::string>{"COLD", "EAST", "MAIN"}));
  EXPECT_EQ(entries("Combo1"), (std::vector<std::string>{"MAIN"}));
  w.combo("Combo3").setText("EAST");
  EXPECT_EQ(entries("Combo4"), (std::vector<std::string>{"Z8", "Z9"}));
  EXPECT_FALSE(w.text("Text1").Enabled());
}

TEST_F(TransferListsTest, CallersItemMissingFromTheCatalogueIsReported) {
  main.text("Text1").setText("GONE");
  // The answer is queued first because the message box comes up inside the load call.
  boxes.answer(ui::vbOK);
  stock::LoadTransferItems();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM165 : Retrieval Failed"}));
  EXPECT_TRUE(entries("Combo1").empty());
  EXPECT_EQ(chosen("Combo5"), "");
}

TEST_F(TransferListsTest, EveryTransactionWindowLoads) {
  for (const char* name :
       {"frmInvIn", "frmInvOut", "frmInSuccess", "frmOutSuccess", "frmLocXfer", "frmLXSuccess"}) {
    ui::Form* f = ui::formByName(name);
    // A fatal check, since the next line dereferences the pointer; a failing Load, by contrast,
    // lets the loop go on to the remaining windows.
    ASSERT_NE(f, nullptr) << name;
    EXPECT_NO_THROW(f->Load()) << name;
  }
}

}  // namespace
