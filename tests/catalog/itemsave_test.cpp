// The item save: every table it writes, the three modes, and what a save that fails midway
// leaves behind (nothing).
#include "catalog/itemsave.h"

#include <gtest/gtest.h>

#include "catalog/editor_fixture.h"
#include "host/context.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

// Supplies the record, the pending levels and the read-back queries shared by the tests below.
// Query results are compared as text, one string a row with the columns joined by '|', so both
// values and their formatting ("5.0" against "5") are part of what is checked.
class ItemSaveTest : public CatalogTest {
 protected:
  // gtest builds a new fixture object for each test, so these four locations are set up afresh
  // each time. The pending levels in the tests name locations from this list.
  ItemSaveTest() { addStockLocations({"WH1/A1", "WH1/B1", "WH2/B1", "WH3/C1"}); }
  // A valid record that each test then alters. CostCenter and LogCostCenter differ in case on
  // purpose: the "cc1" at the end of an EDIT PART row shows that the log takes its value from
  // LogCostCenter and keeps its case.
  ItemRecord pump() {
    ItemRecord r;
    r.Item = "P1";
    r.Desc = "PUMP SEAL";
    r.ItemType = "PUMPS";
    r.Cost = "12.50";
    r.CostCenter = "CC1";
    r.LogCostCenter = "cc1";
    r.Consigned = r.UseWHCC = r.Expires = "NO";
    r.Active = "YES";
    r.StockMeth = "FIFO";
    r.HazMatInd = "0007";
    r.ROReq = "0";
    return r;
  }
  // Hides the base class's log(), which gives the log database, so code that needs the database
  // itself must write CatalogTest::log(). The query has no order by; expected lists follow the
  // order in which Trans returns its rows.
  std::vector<std::string> log() {
    return rows(CatalogTest::log(), "Select xType, xItem, xFromWH, xFromST, xCostCenter from Trans");
  }
  // Quantity is part of the sort so that several lots in one location come back in a stable order.
  std::vector<std::string> lots() {
    return rows(items(),
                "Select Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost from Inventory "
                "where Item = 'P1' order by Warehouse, StockLoc, Quantity");
  }
  // Passed to storeItem as the time of the save and expected back in LastUpdated and DateReceived,
  // which keeps the tests independent of the clock.
  static constexpr const char* kSavedAt = "03/04/2024 01:02:03 PM";
};

// Turns one row per location into the six parallel lists of PendingRows, where the same index in
// each list belongs to the same location.
PendingRows levels(std::initializer_list<std::array<const char*, 6>> list, int count = -1) {
  PendingRows p;
  for (const auto& row : list) {
    p.Warehouse.push_back(row[0]);
    p.StockLoc.push_back(row[1]);
    p.OnHand.push_back(row[2]);
    p.ReOrderPT.push_back(row[3]);
    p.ReOrderQty.push_back(row[4]);
    p.MaxQty.push_back(row[5]);
  }
  // A negative count means "as many as there are rows". An explicit 0 is kept, so levels({row}, 0)
  // gives lists with one entry and a Count of 0, the state of an edit whose levels were not
  // opened.
  p.Count = count < 0 ? static_cast<int>(list.size()) : count;
  return p;
}

// Covers the refused costs first and then one successful add with the same record, so anything a
// refused attempt had left behind would also disturb the later checks.
TEST_F(ItemSaveTest, AnAddWritesTheItemWithEverythingItHolds) {
  addItem("PARENT", "ASSEMBLY");
  addItem("S1", "ALTERNATIVE");
  ItemRecord r = pump();
  // A cost that is no plain decimal number is refused before anything is stored.
  for (const char* refused : {"-3", "abc", "&H10", "12,50"}) {
    r.Cost = refused;
    EXPECT_FALSE(storeItem(r, "ADD", levels({{"WH1", "A1", "5.0", "2.0", "3.0", "9.0"}}), kSavedAt))
        << refused;
  }
  EXPECT_EQ(rows(items(), "Select Item from gItems where Item = 'P1'"), std::vector<std::string>{});
  EXPECT_EQ(rows(items(), "Select Item from Inventory"), std::vector<std::string>{});
  EXPECT_EQ(log(), std::vector<std::string>{});
  r.Cost = "";
  r.DAR = 30;
  r.SubType = "seal";
  // The blank entry between the two must not become a row: gAssoc is expected to hold just EQ1 and
  // EQ2.
  r.Equipment = {"EQ1", "", "EQ2"};
  r.Substitutes = {"S1"};
  // With this set, the one substitute S1 gives two gSubs rows, P1|S1 and its mirror S1|P1.
  r.ReverseSubstitutes = true;
  // The first field picks the stored Type: "M" becomes 1 and "V" becomes 2, while the "X" row is
  // left out. Company and part number are trimmed and upper-cased, so " acme " with "a-1" is read
  // back as ACME and A-1.
  r.MfgVend = {{"M", " acme ", "a-1", "m", "5.00", "2 WK", "1"},
               {"X", "GONE", "", "", "", "", "1"},
               {"V", "VENDCO", "", "", "4", "", "0"}};
  r.Parents = {"PARENT"};
  ASSERT_TRUE(storeItem(r, "ADD", levels({{"WH1", "A1", "5.0", "2.0", "3.0", "9.0"}}), kSavedAt));
  EXPECT_EQ(
      rows(
          items(),
          "Select Item, Cost, DAR, SubType, LastUpdated, LastUpdatedBy, ROReq from gItems where Item = 'P1'"),
      std::vector<std::string>{"P1|0.00|30|seal|03/04/2024 01:02:03 PM|TESTER|0"});
  EXPECT_EQ(rows(items(), "Select AssocItem from gAssoc order by AssocItem"),
            (std::vector<std::string>{"EQ1", "EQ2"}));
  EXPECT_EQ(rows(items(), "Select mItem, altItem from gSubs order by mItem"),
            (std::vector<std::string>{"P1|S1", "S1|P1"}));
  EXPECT_EQ(
      rows(items(), "Select Type, CompName, OrgPartNo, CPU, LeadTime, Active from MfgVend order by Type"),
      (std::vector<std::string>{"1|ACME|A-1|5.00|2 WK|1", "2|VENDCO||4||0"}));
  EXPECT_EQ(rows(items(), "Select Parent, Child, Qty from Relations"),
            std::vector<std::string>{"PARENT|P1|1.0"});
  // A blank cost stores 0.00 on the item, and its stock is valued the same.
  EXPECT_EQ(lots(), std::vector<std::string>{"WH1|A1|5.0|2.0|3.0|9.0|0.00"});
  EXPECT_EQ(rows(CatalogTest::log(), "Select xCost from Trans where xType = 'NEW PART'"),
            std::vector<std::string>{"0.00"});
  EXPECT_EQ(rows(items(), "Select DateReceived, UserReceived from Inventory"),
            std::vector<std::string>{"03/04/2024 01:02:03 PM|TESTER"});
  // The 5.0 on hand at WH1/A1 is stock arriving, hence the ADJUSTMENT row between the item's own
  // row and the row for its location.
  EXPECT_EQ(log(),
            (std::vector<std::string>{"NEW PART|P1| | | ", "ADJUSTMENT|P1| | | ", "LOCATIONS|P1|WH1|A1| "}));
}

// Each table is seeded with something to keep, something to drop and room for something new, so
// that replacing, keeping and inserting can be told apart in the results.
TEST_F(ItemSaveTest, AnEditReplacesTheRowsAndAppliesThePendingLevels) {
  addItem("P1", "OLD");
  addItem("PKEEP", "KEEPER");
  addItem("PDROP", "DROPPED");
  addItem("PNEW", "NEW PARENT");
  addItem("C", "ALTERNATIVE");
  // The quantity 4.5 differs from the 1.0 a new parent gets. If the save deleted and re-inserted
  // the kept relation, PKEEP would come back with 1.0.
  exec(items(), "Insert into Relations (Parent, Child, Qty) values ('PKEEP', 'P1', '4.5')");
  exec(items(), "Insert into Relations (Parent, Child, Qty) values ('PDROP', 'P1', '1.0')");
  // Each pair is split at the '|': "P1|B" is stored as mItem P1 and altItem B.
  for (const char* pair : {"P1|B", "B|P1", "P1|C"})
    exec(items(), "Insert into gSubs (mItem, altItem) values (?, ?)",
         {std::string(pair).substr(0, std::string(pair).find('|')),
          std::string(pair).substr(std::string(pair).find('|') + 1)});
  addMfgVend("P1", "1", "OLDCO", "1");
  // Two lots in the location about to be removed, 4.0 and 3.0, so the removal has to log two
  // adjustments and not one for the sum of 7.0.
  addLot("P1", "WH1", "A1", "4.0");
  addLot("P1", "WH1", "A1", "3.0");
  addLot("P1", "WH2", "B1", "1.0");
  ItemRecord r = pump();
  r.Substitutes = {"C"};
  r.Parents = {"PKEEP", "PNEW"};
  // Makes the lot that stays at WH2/B1 take the item's cost: it ends at 12.50, where addLot had
  // given it 1.00.
  r.Revalue = true;
  // WH1/A1 removed, WH2/B1 re-levelled, WH3/C1 new.
  ASSERT_TRUE(storeItem(r, "EDIT",
                        levels({{"WH1", "A1", "7.0", "DEL", "DEL", "DEL"},
                                {"WH2", "B1", "99", "3", "4", "12"},
                                {"WH3", "C1", "5", "2", "1", "8"}},
                               3),
                        kSavedAt));
  EXPECT_EQ(rows(items(), "Select Item, [Desc] from gItems where Item = 'P1'"),
            std::vector<std::string>{"P1|PUMP SEAL"});
  // The rows with P1 as mItem are replaced, so P1|B goes and P1|C stays. B|P1 belongs to the other
  // item and survives.
  EXPECT_EQ(rows(items(), "Select mItem, altItem from gSubs order by mItem, altItem"),
            (std::vector<std::string>{"B|P1", "P1|C"}));
  // The record carries no manufacturer or vendor rows, and an edit replaces what is stored with
  // what the record holds, so OLDCO goes.
  EXPECT_EQ(rows(items(), "Select CompName from MfgVend"), std::vector<std::string>{});
  EXPECT_EQ(rows(items(), "Select Parent, Qty from Relations order by Parent"),
            (std::vector<std::string>{"PKEEP|4.5", "PNEW|1.0"}));
  // For the existing lot at WH2/B1 the levels 3, 4 and 12 are applied but the pending on-hand of
  // 99 is not: the quantity stays 1.0. For the new location the on-hand of 5 becomes the lot's
  // quantity.
  EXPECT_EQ(lots(), (std::vector<std::string>{"WH2|B1|1.0|3.0|4.0|12.0|12.50", "WH3|C1|5|2|1|8|12.50"}));
  EXPECT_EQ(log(),
            (std::vector<std::string>{"ADJUSTMENT|P1| | | ", "ADJUSTMENT|P1| | | ", "EDIT PART|P1| | |cc1",
                                      "ADJUSTMENT|P1| | | ", "LOCATIONS|P1|WH1|A1| ", "LOCATIONS|P1|WH2|B1| ",
                                      "LOCATIONS|P1|WH3|C1| "}));
  // Each lot of the removed location is logged as it leaves, the new location's stock as it arrives.
  EXPECT_EQ(rows(CatalogTest::log(),
                 "Select xToWH, xToST, xQty, xPrev, xNew, Notes from Trans where xType = 'ADJUSTMENT' order "
                 "by txID"),
            (std::vector<std::string>{"WH1|A1|4.0|4.0|0.0|Removed stock location.",
                                      "WH1|A1|3.0|3.0|0.0|Removed stock location.",
                                      "WH3|C1|5.0|0.0|5.0|Added stock location."}));
  // The location row of the removed location sees its lots gone, the total the rest.
  EXPECT_EQ(rows(CatalogTest::log(), "Select xSLohq, xTOTohq from Trans where xFromWH = 'WH1'"),
            std::vector<std::string>{"|6.0"});
}

TEST_F(ItemSaveTest, ACopiedStockedLocationArrivesWithItsLogRow) {
  // The source's A1 carries two sets of levels (two pending rows, each with the location's whole
  // on-hand); B1 is empty.
  ASSERT_TRUE(storeItem(pump(), "COPY",
                        levels({{"WH1", "A1", "7.25", "1.0", "2.0", "9.0"},
                                {"WH1", "A1", "7.25", "3.0", "4.0", "9.0"},
                                {"WH1", "B1", "0.0", "1.0", "1.0", "2.0"}}),
                        kSavedAt));
  // The two rows for A1 make one lot of 7.25, not two or one of 14.50, and the later row's levels
  // 3.0 and 4.0 win. B1 gets a lot with quantity 0.0, and the check below expects no adjustment
  // for it.
  EXPECT_EQ(lots(),
            (std::vector<std::string>{"WH1|A1|7.25|3.0|4.0|9.0|12.50", "WH1|B1|0.0|1.0|1.0|2.0|12.50"}));
  // The ID is read back because the log text quotes it. at(0) throws when no lot was written,
  // which ends the test here.
  const std::string id = rows(items(), "Select InvID from Inventory where StockLoc = 'A1'").at(0);
  EXPECT_EQ(rows(CatalogTest::log(),
                 "Select xToWH, xToST, xQty, xPrev, xNew, xCost, xCustNotes, xSLohq from Trans where xType = "
                 "'ADJUSTMENT'"),
            std::vector<std::string>{"WH1|A1|7.25|0.0|7.25|12.50|Created inventory ID #" + id + ".|7.25"});
}

TEST_F(ItemSaveTest, AnEditSavedWithoutTheLevelsWindowLeavesTheLotsAlone) {
  addItem("P1", "OLD");
  addLot("P1", "WH1", "A1", "4.0");
  // The lists hold the loaded rows (changed here) while SLCount is still 0.
  ASSERT_TRUE(storeItem(pump(), "EDIT", levels({{"WH1", "A1", "4.0", "5.0", "5.0", "9.0"}}, 0), kSavedAt));
  // The pending reorder levels 5.0 and 5.0 were not applied; the lot still has the 1.0 and 2.0
  // that addLot gave it.
  EXPECT_EQ(lots(), std::vector<std::string>{"WH1|A1|4.0|1.0|2.0|9.0|1.00"});
  EXPECT_EQ(log(), std::vector<std::string>{"EDIT PART|P1| | |cc1"});
}

// Seeds the item, its manufacturer, a substitute and a lot, then saves a record that would change
// all four. An undone save must restore each of them and leave the log empty.
TEST_F(ItemSaveTest, ASaveThatFailsMidwayLeavesEveryFileAsItWas) {
  addItem("P1", "OLD", {"Cost=7.00"});
  addMfgVend("P1", "1", "OLDCO", "1");
  exec(items(), "Insert into gSubs (mItem, altItem) values ('P1', 'B')");
  addLot("P1", "WH1", "A1", "4.0");
  addItem("C", "ALTERNATIVE");
  ItemRecord r = pump();
  r.Substitutes = {"C"};
  r.MfgVend = {{"M", "", "", "", "", "", "1"}};  // a company is required: the insert fails
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(storeItem(r, "EDIT", levels({{"WH1", "A1", "4.0", "DEL", "DEL", "DEL"}}), kSavedAt));
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM199 : Update Failed");
  EXPECT_EQ(rows(items(), "Select [Desc], Cost from gItems where Item = 'P1'"),
            std::vector<std::string>{"OLD|7.00"});
  // The save replaces substitutes by removing the old ones, so B still being here shows that the
  // removal was undone together with the rest.
  EXPECT_EQ(rows(items(), "Select altItem from gSubs"), std::vector<std::string>{"B"});
  EXPECT_EQ(rows(items(), "Select CompName from MfgVend"), std::vector<std::string>{"OLDCO"});
  EXPECT_EQ(lots(), std::vector<std::string>{"WH1|A1|4.0|1.0|2.0|9.0|1.00"});
  EXPECT_EQ(log(), std::vector<std::string>{});
}

// Lets a save run out of its attempts and then repeats it with a valid record. Rows left by a
// failed attempt would show up in the first checks, or as a second item or lot after the
// successful add.
TEST_F(ItemSaveTest, RetriedAttemptsNeverDoubleARow) {
  host::ctx().RetryLimit = 3;
  ItemRecord r = pump();
  r.ImagePath = std::string(300, 'X');  // longer than ImagePath: every attempt fails
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(storeItem(r, "ADD", levels({{"WH1", "A1", "5", "1", "1", "9"}}), kSavedAt));
  EXPECT_EQ(rows(items(), "Select Item from gItems"), std::vector<std::string>{});
  EXPECT_EQ(rows(items(), "Select Item from Inventory"), std::vector<std::string>{});
  EXPECT_EQ(log(), std::vector<std::string>{});
  r.ImagePath = "";
  ASSERT_TRUE(storeItem(r, "ADD", levels({{"WH1", "A1", "5", "1", "1", "9"}}), kSavedAt));
  EXPECT_EQ(rows(items(), "Select Item from gItems"), std::vector<std::string>{"P1"});
  EXPECT_EQ(lots().size(), 1u);
}

TEST_F(ItemSaveTest, HiddenCostsKeepTheStoredManufacturerRows) {
  addItem("P1", "OLD");
  addMfgVend("P1", "1", "OLDCO", "9");
  ItemRecord r = pump();
  // Tells the save to leave MfgVend alone. Otherwise the edit would replace the stored row, and
  // the display text "(Hidden)" would take the place of the real cost 9.
  r.WriteMfgVend = false;
  r.MfgVend = {{"M", "NEWCO", "", "", "(Hidden)", "", "1"}};
  ASSERT_TRUE(storeItem(r, "EDIT", levels({}, 0), kSavedAt));
  EXPECT_EQ(rows(items(), "Select CompName, CPU from MfgVend"), std::vector<std::string>{"OLDCO|9"});
}

}  // namespace
