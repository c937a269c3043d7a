// Import records: the checks, a new item at a new stock location, the warehouse refusals, and
// the reconciliation of an item with stock at the record's location.
#include "bulk/importrecord.h"

#include <gtest/gtest.h>

#include <optional>

#include "bulk_fixture.h"
#include "host/context.h"

namespace bulktest {
namespace {

// Keeps the entries in the order they were logged, with a letter for the kind, so that one
// comparison of the list checks kind, text, order and that nothing more was logged.
struct Entries : bulk::ImportLog {
  std::vector<std::string> all;
  void error(const std::string& m) override { all.push_back("E:" + m); }
  void ok(const std::string& m) override { all.push_back("O:" + m); }
  void info(const std::string& m) override { all.push_back("I:" + m); }
};

// Runs single records straight through the record import, with no window or file around it. The
// helpers below put stock in place by SQL and read back what the record left in the item file, the
// equipment file and the log.
class ImportRecord : public BulkTest {
 protected:
  // MAIN and YARD take stock; COLD is refused for its Locked '1' and DOCK for its State '2'. BELT
  // and A1 are there beforehand, so a test can tell a lookup value that the import added from one
  // it found.
  ImportRecord() {
    dao::Database db = items();
    db.Execute("Insert into gWH (Warehouse, CostCenter, Locked, State) values ('MAIN', 'WH-CC', '0', '0')");
    db.Execute("Insert into gWH (Warehouse, CostCenter, Locked, State) values ('COLD', 'WH-CC', '1', '0')");
    db.Execute("Insert into gWH (Warehouse, CostCenter, Locked, State) values ('DOCK', 'WH-CC', '0', '2')");
    db.Execute("Insert into gWH (Warehouse, CostCenter, Locked, State) values ('YARD', 'WH-CC', '0', '1')");
    db.Execute("Insert into StockLoc (StkLoc, Warehouse) values ('A1', 'MAIN')");
    db.Execute("Insert into ItemType (Type) values ('BELT')");
  }
  // Entries pile up over several calls; a test that imports more than one record clears them in
  // between.
  bool import(const std::string& line) { return bulk::ImportInventoryRecord(line, entries); }
  // The item's cost center ITEM-CC differs from the warehouses' WH-CC, so a logged row shows which
  // of the two was charged.
  void stockItem(const std::string& method, const std::string& cost, const std::string& useWHCC = "NO") {
    items().Execute(
        "Insert into gItems (Item, [Desc], ItemType, CostCenter, UseWHCC, Cost, StockMeth) values "
        "('BLT-1', 'BELT', 'BELT', 'ITEM-CC', ?, ?, ?)",
        {useWHCC, cost, method});
  }
  // Quantity goes in as text, just as given, so a test can store a form the import itself would
  // not write, such as "0,5". The order of the calls is the order in which rows() lists the lots.
  void row(const std::string& loc, const std::string& qty, const std::string& received) {
    items().Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost) values ('BLT-1', "
        "'MAIN', ?, "
        "?, ?, '12.50')",
        {loc, qty, received});
  }
  // Lots come in the order they were made, whatever their dates; a lot the import adds is
  // therefore last in an expected list.
  std::vector<std::string> rows(const std::string& columns) {
    return column(items(), "Select " + columns + " from Inventory order by InvID");
  }
  // Read in the order booked, so an expected list also fixes which lot was lowered first.
  std::vector<std::string> trans(const std::string& columns) {
    return column(log(), "Select " + columns + " from Trans order by txID");
  }
  Entries entries;
};

// Several lines hold more than one fault, or sit right at a limit. The second has neither part nor
// warehouse, and the part is what gets reported. Levels 4, 6 and 9 fail because 4 + 6 = 10 is
// above 9, while the same levels with 10 pass and let the cost checks further down be reached. The
// first line is a heading row, refused because "Qty" is no number.
TEST_F(ImportRecord, ChecksRefuseTheFirstFaultAndTouchNothing) {
  struct Case {
    std::string line, message;
  } cases[] = {
      {"Part,Desc,Type,CC,Qty,Cost,UOM,WH,SL,RP,RQ,Max", "Invalid Quantity"},
      {" ,D,T,C,1,1,EA, ,A1,1,1,5", "Missing Part Number"},
      {"P,D,T,C,1,1,EA,MAIN,A1,1,1,\t", "Quantity exceeds Maximum Quantity"},  // a tab is not blank
      {"P,D,T,C,12abc,1,EA,MAIN,A1,1,1,20", "Invalid Quantity"},
      {"P,D,T,C,&H10,1,EA,MAIN,A1,1,1,20", "Invalid Quantity"},
      {"P,D,T,C,1e1,1,EA,MAIN,A1,1,1,20", "Invalid Quantity"},
      {"P,D,T,C,abc,1,EA,MAIN,A1,1,1,20", "Invalid Quantity"},
      {"P,D,T,C,6,1,EA,MAIN,A1,1,1,5", "Quantity exceeds Maximum Quantity"},
      {"P,D,T,C,-1,1,EA,MAIN,A1,1,1,5", "Invalid Quantity; must be equal or greater than zero"},
      {"P,D,T,C,1,1,EA,MAIN,A1,-1,1,5", "Invalid Reorder Point; must be equal or greater than zero."},
      {"P,D,T,C,1,1,EA,MAIN,A1,0,0,5", "Invalid Reorder Quantity; must be greater than zero."},
      {"P,D,T,C,1,1,EA,MAIN,A1,4,6,9",
       "Invalid Maximum Quantity; must match or exceed Reorder Point + Reorder Quantity."},
      {"P,D,T,C,1,abc,EA,MAIN,A1,4,6,10", "Invalid Cost"},
      {"P,D,T,C,1,-3,EA,MAIN,A1,4,6,10", "Invalid Cost"},
      {"P,D,T,C,1,&H10,EA,MAIN,A1,4,6,10", "Invalid Cost"},
      {"P,D,T,C,1,1e1,EA,MAIN,A1,4,6,10", "Invalid Cost"},
      {"P,D,T,C,1,+5,EA,MAIN,A1,4,6,10", "Invalid Cost"},
      {"P,D,T,C,1,100000000000,EA,MAIN,A1,4,6,10", "Invalid Cost"},
      {"P,D,T,C,1,12345678901234567890,EA,MAIN,A1,4,6,10", "Invalid Cost"},
  };
  for (const Case& c : cases) {
    entries.all.clear();
    EXPECT_FALSE(import(c.line)) << c.line;
    // The text stops at "Line #" because the record import does not know its place in a file; in
    // the window's log the line number and the item follow.
    EXPECT_EQ(entries.all, std::vector<std::string>{"E:     x " + c.message + " [ERROR] -> Line #"})
        << c.line;
  }
  // Looked at once after the loop: a single case that got as far as creating its item would leave
  // a row here.
  EXPECT_TRUE(column(items(), "Select Item from gItems").empty());
}

// Negative numbers are read as numbers, not refused, so that the record check can answer "-1" with
// its own message about zero instead of "Invalid Quantity". The optional keeps a real 0 apart from
// text that is no quantity. Spaces around the number are dropped, a tab is not.
TEST(ImportQuantity, OnlyPlainDecimalNumbersAreQuantities) {
  struct Case {
    const char* text;
    std::optional<double> quantity;
  } cases[] = {
      {"5", 5},
      {" 2.5 ", 2.5},
      {".75", 0.75},
      {"0", 0},
      {"0.000", 0},
      {"-1", -1},
      {"-0.5", -0.5},
      {"&H10", std::nullopt},
      {"1e1", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"+5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1,5", std::nullopt},
      {"\t5", std::nullopt},
  };
  // Comparing doubles for equality holds here because the expected values, such as 2.5 and 0.75,
  // have exact binary forms.
  for (const Case& c : cases) EXPECT_EQ(bulk::importQuantity(c.text), c.quantity) << c.text;
}

TEST_F(ImportRecord, ANewItemIsCreatedThenStockedAtANewLocation) {
  host::ctx().MonthFirst = true;
  // Part, warehouse and location are given in lower case and the part with spaces around it, to
  // show how they are normalized. The reorder point "5abc" is accepted and read by its leading
  // number as 5, unlike a quantity, where "12abc" is refused.
  ASSERT_TRUE(import(" blt-1 ,Drive belt,v-belt,cc-9,5,12.5,ea,main,b2,5abc,10,20"));
  EXPECT_EQ(entries.all, (std::vector<std::string>{"O:     - Created new item. [OK]",
                                                   "O:     - Created new stock location. [OK]"}));
  // The new item is stored upper-cased, then the stock road writes the fields as read.
  EXPECT_EQ(column(items(),
                   "Select Item & '|' & [Desc] & '|' & ItemType & '|' & UnitofMeasure & '|' & Cost & '|' & "
                   "StockMeth & '|' & HazMatInd from gItems"),
            std::vector<std::string>{"BLT-1|Drive belt|v-belt|ea|12.50|FIFO|0007"});
  // Reorder requests are not bypassed, as the item editor makes an item by default.
  EXPECT_EQ(column(items(), "Select ROReq from gItems"), std::vector<std::string>{"0"});
  // The list of types gets the upper-case V-BELT although the item itself keeps "v-belt" as the
  // file spells it.
  EXPECT_EQ(column(items(), "Select Type from ItemType order by Type"),
            (std::vector<std::string>{"BELT", "V-BELT"}));
  // Units and cost centers are kept in the equipment add-in's file, not in the item file, so one
  // record writes to both databases.
  EXPECT_EQ(column(equipment(), "Select Unit from Units"), std::vector<std::string>{"EA"});
  EXPECT_EQ(column(equipment(), "Select Account from CostCenters"), std::vector<std::string>{"CC-9"});
  EXPECT_EQ(column(items(), "Select StkLoc from StockLoc where Warehouse = 'MAIN' order by StkLoc"),
            (std::vector<std::string>{"A1", "B2"}));
  // The texts show the stored patterns: quantity and levels with at least one decimal, cost with
  // two. "5abc" has become 5.0 and 12.5 has become 12.50.
  EXPECT_EQ(rows("StockLoc & '|' & Quantity & '|' & ReOrderPT & '|' & ReOrderQty & '|' & MaxQty & '|' & Cost "
                 "& '|' & "
                 "UserReceived"),
            std::vector<std::string>{"B2|5.0|5.0|10.0|20.0|12.50|TESTER"});
  // Two rows are booked for one record: the creation, with no location or quantity and a single
  // space as cost center, then the stocking with the quantity, the location and the charged cost
  // center.
  EXPECT_EQ(
      trans("xType & '|' & Notes & '|' & xToWH & '|' & xToST & '|' & xQty & '|' & xNew & '|' & xCostCenter & "
            "'|' "
            "& xCustNotes"),
      (std::vector<std::string>{
          "EXT. ADJUSTMENT|Created new item.||||| |Created new item.",
          "EXT. ADJUSTMENT|Created new stock location.|MAIN|B2|5.0|5.0|CC-9|Provided cost used; item cost "
          "updated;  CC=Item."}));
  // A second run of the same line finds the item and its stock there.
  entries.all.clear();
  // The file's 5 and 12.5 must equal the stored 5.0 and 12.50; a comparison of the bare texts
  // would book a change on every repeated import.
  ASSERT_TRUE(import("BLT-1,Drive belt,v-belt,cc-9,5,12.5,ea,MAIN,B2,5,10,20"));
  EXPECT_EQ(entries.all, std::vector<std::string>{
                             "I:     - Quantities and costs match; these items were not updated. [OK]"});
}

TEST_F(ImportRecord, WarehouseChecksRefuseAfterTheItemIsCreated) {
  stockItem("FIFO", "12.50");
  row("A1", "3", "01/02/2026");
  // The empty lot counts as a location too: with A1 and A2 in MAIN, a record for a third place,
  // C3, is refused because it is not clear which stock it would replace.
  row("A2", "0", "01/02/2026");
  struct Case {
    std::string warehouse, location, message;
  } cases[] = {
      {"NOWHERE", "A1", "Invalid Warehouse"},
      {"cold", "A1", "Warehouse has restrictions."},
      {"DOCK", "A1", "Warehouse has restrictions."},
      {"MAIN", "C3", "Item has more than one stock location."},
  };
  // "cold" gets the message about restrictions, not "Invalid Warehouse", which shows that the
  // warehouse is looked up without regard to case.
  for (const Case& c : cases) {
    entries.all.clear();
    EXPECT_FALSE(import("BLT-1,D,BELT,C,1,1,EA," + c.warehouse + "," + c.location + ",1,1,5"));
    EXPECT_EQ(entries.all, std::vector<std::string>{"E:     x " + c.message + " [ERROR] -> Line #"})
        << c.warehouse;
  }
  // A check-in-only warehouse takes stock; a new item with a bad warehouse stays created.
  EXPECT_TRUE(import("BLT-1,D,BELT,C,1,1,EA,YARD,Y1,1,1,5"));
  // A false result does not mean that nothing was written: the item is created before the
  // warehouse is checked, and it stays. A caller must not take back or repeat such a record on the
  // strength of the result alone.
  EXPECT_FALSE(import("NEW-1,D,BELT,C,1,1,EA,NOWHERE,A1,1,1,5"));
  EXPECT_EQ(column(items(), "Select Item from gItems order by Item"),
            (std::vector<std::string>{"BLT-1", "NEW-1"}));
}

// A new number holding ":" or "|" is refused as the item editor refuses it (its list entry would
// name another item), with nothing of the record kept; a number already stored so is still found.
TEST_F(ImportRecord, ANewNumberHoldingAListSeparatorIsRefused) {
  // One number for each separator; the first is in lower case and has the colon near its end.
  for (const char* part : {"fst-nut-m12:x", "FST|NUT"}) {
    entries.all.clear();
    EXPECT_FALSE(import(std::string(part) + ",Nut,nuts,C,1,1,EA,MAIN,A1,1,1,5")) << part;
    EXPECT_EQ(entries.all,
              std::vector<std::string>{
                  "E:     x Invalid Part Number; it cannot contain \":\" or \"|\". [ERROR] -> Line #"})
        << part;
  }
  EXPECT_TRUE(column(items(), "Select Item from gItems").empty());
  // The type "nuts" was not added either, so the refusal leaves no trace in the lookup list.
  EXPECT_EQ(column(items(), "Select Type from ItemType"), std::vector<std::string>{"BELT"});
  EXPECT_TRUE(trans("xItem").empty());
  // Stored by SQL, since the import would refuse to create this number.
  items().Execute(
      "Insert into gItems (Item, [Desc], ItemType, Cost) values ('OLD:1', 'NUT', 'BELT', '1.00')");
  items().Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, Cost) values ('OLD:1', 'MAIN', 'A1', "
      "'2.0', '1.00')");
  EXPECT_TRUE(import("OLD:1,NUT,BELT,C,3,1,EA,MAIN,A1,1,1,5"));
  // The 2.0 in stock against 3 in the file gives a positive adjustment of 1.0, booked under the
  // number as stored.
  EXPECT_EQ(trans("xItem & '|' & xQty"), std::vector<std::string>{"OLD:1|1.0"});
}

// The lots at A1 sum to 5 + 3 + 0 = 8. A file quantity of 8 matches, and 10 adds a lot of 2.0.
// With 4, four must go: FIFO empties the January lot of 3 and takes 1 from the March lot, leaving
// 4.0; LIFO takes all four from the March lot, leaving 1.0. A new cost is written to the lots at
// A1 and not to the one at B1. The positive adjustment also removes the empty lot; the negative
// ones leave it as it is, unlogged.
TEST_F(ImportRecord, AnItemWithStockThereIsReconciled) {
  struct Case {
    std::string method, useWHCC, quantity, cost;
    std::vector<std::string> rowsAfter;  // location|quantity|cost
    std::vector<std::string> logged;     // xPrev|xNew|xQty|xCustNotes
    std::string entry;
  } cases[] = {
      {"FIFO",
       "NO",
       "8",
       "12.5",
       {"A1|5|12.50", "A1|3|12.50", "A1|0|12.50", "B1|4|12.50"},
       {},
       "I:     - Quantities and costs match; these items were not updated. [OK]"},
      {"FIFO",
       "NO",
       "8",
       "13",
       {"A1|5|13.00", "A1|3|13.00", "A1|0|13.00", "B1|4|12.50"},
       {"12.50|13.00||Cost updated. CC=Item."},
       "O:     - Quantities match; cost update required. [OK]"},
      {"FIFO",
       "YES",
       "10",
       "0",
       {"A1|5|0.00", "A1|3|0.00", "B1|4|12.50", "A1|2.0|0.00"},
       {"8.0|10.0|2.0|Positive adjustment; item cost updated. CC=Warehouse."},
       "O:     - Created positive adjustment transaction. [OK]"},
      {"FIFO",
       "NO",
       "4",
       "12.5",
       {"A1|4.0|12.50", "A1|0.0|12.50", "A1|0|12.50", "B1|4|12.50"},
       {"3.0|0.0||Negative adjustment. CC=Item.", "5.0|4.0||Negative adjustment. CC=Item."},
       "O:     - Created negative adjustment transaction(s). [OK]"},
      {"LIFO",
       "NO",
       "4",
       "12.5",
       {"A1|1.0|12.50", "A1|3|12.50", "A1|0|12.50", "B1|4|12.50"},
       {"5.0|1.0||Negative adjustment. CC=Item."},
       "O:     - Created negative adjustment transaction(s). [OK]"},
      // A method the system does not know lowers the rows in the order they were made.
      {"ODD",
       "NO",
       "4",
       "12.5",
       {"A1|1.0|12.50", "A1|3|12.50", "A1|0|12.50", "B1|4|12.50"},
       {"5.0|1.0||Negative adjustment. CC=Item."},
       "O:     - Created negative adjustment transaction(s). [OK]"},
      {"",
       "NO",
       "0",
       "12.5",
       {"A1|0.0|12.50", "A1|0.0|12.50", "A1|0|12.50", "B1|4|12.50"},
       {"5.0|0.0||Negative adjustment. CC=Item.", "3.0|0.0||Negative adjustment. CC=Item."},
       "O:     - Created negative adjustment transaction(s). [OK]"},
  };
  // The fixture is built once for the whole test, so items, lots and log are emptied to give each
  // case the same start and a log of its own.
  for (const Case& c : cases) {
    items().Execute("Delete from gItems");
    items().Execute("Delete from Inventory");
    log().Execute("Delete from Trans");
    stockItem(c.method, "12.50", c.useWHCC);
    // Date order and order of making are opposed on purpose: FIFO must begin with the second row,
    // and code that merely followed InvID would fail that case.
    row("A1", "5", "03/01/2026 10:00:00 AM");  // newer, made first
    row("A1", "3", "01/15/2026 09:00:00 AM");
    // The oldest lot by date, yet with nothing to take; FIFO has to pass over it without a log
    // row.
    row("A1", "0", "01/01/2026");
    // Stock at another location of the same warehouse: it must stay out of the sum and keep its
    // quantity and cost.
    row("B1", "4", "01/01/2026");
    // The lot dates are written month first. Read the other way, 03/01/2026 would be 3 January,
    // older than 15 January, and FIFO would start with the wrong lot.
    host::ctx().MonthFirst = true;
    entries.all.clear();
    ASSERT_TRUE(import("blt-1,new desc,BELT,item-cc," + c.quantity + "," + c.cost + ",EA,Main,a1,2,3,20"));
    EXPECT_EQ(entries.all, std::vector<std::string>{c.entry}) << c.method << c.quantity << c.cost;
    EXPECT_EQ(rows("StockLoc & '|' & Quantity & '|' & Cost"), c.rowsAfter)
        << c.method << c.quantity << c.cost;
    EXPECT_EQ(trans("xPrev & '|' & xNew & '|' & xQty & '|' & xCustNotes"), c.logged)
        << c.method << c.quantity;
    // The description is replaced in every case, even where the entry says the items were not
    // updated: that entry speaks of quantity and cost.
    EXPECT_EQ(column(items(), "Select [Desc] from gItems"), std::vector<std::string>{"new desc"});
  }
}

// On both roads the item's fields are stored trimmed and the location's stock levels in their
// stored pattern, so that cost-center totals, filters and the low-quantity lists read them.
TEST_F(ImportRecord, FieldsAndLevelsAreStoredInTheirForms) {
  host::ctx().MonthFirst = true;
  stockItem("FIFO", "12.50");
  row("A1", "5", "01/15/2026 09:00:00 AM");
  // This record takes the road of an item already stocked at A1, the next one that of a new item;
  // the same rows are then expected in the same forms.
  ASSERT_TRUE(import("blt-1, new desc , belt , item-cc ,5,12.5, ea ,MAIN,A1,5abc, 10 ,20"));
  ASSERT_TRUE(import("gr-2, Gear , gear , cc-2 ,1,2, ea ,MAIN,A1,1x,1,5"));
  EXPECT_EQ(
      column(items(),
             "Select Item & '|' & [Desc] & '|' & ItemType & '|' & UnitofMeasure & '|' & CostCenter from "
             "gItems order by Item"),
      (std::vector<std::string>{"BLT-1|new desc|belt|ea|item-cc", "GR-2|Gear|gear|ea|cc-2"}));
  EXPECT_EQ(rows("Item & '|' & ReOrderPT & '|' & ReOrderQty & '|' & MaxQty"),
            (std::vector<std::string>{"BLT-1|5.0|10.0|20.0", "GR-2|1.0|1.0|5.0"}));
  // A quantity equal to its reorder point is not low: BLT-1 has 5 against 5.0 and GR-2 has 1
  // against 1.0. The update to 4 below brings BLT-1 into the list, and GR-2 stays out.
  EXPECT_TRUE(column(items(), "Select Item from LowItemsF").empty());
  items().Execute("Update Inventory set Quantity = '4' where Item = 'BLT-1'");
  EXPECT_EQ(column(items(), "Select Item & '|' & Q & '|' & RP from LowItemsF order by Item"),
            (std::vector<std::string>{"BLT-1|4|5"}));
}

// Lots and file quantities compare as their stored texts do, not as sums of binary fractions.
TEST_F(ImportRecord, QuantitiesCompareAtTheirStoredPrecision) {
  struct Case {
    std::vector<std::string> lots;
    std::string quantity, cost;
    std::string entry;
    std::vector<std::string> logged;  // xQty|xPrev|xNew
  } cases[] = {
      {{"0.1", "0.2"},
       "0.3",
       "12.5",
       "I:     - Quantities and costs match; these items were not updated. [OK]",
       {}},
      {{"0.7", "0.1"},
       "0.8",
       "12.500",
       "I:     - Quantities and costs match; these items were not updated. [OK]",
       {}},
      {{"0.1", "0.2"},
       "0.3",
       "12.5004",
       "I:     - Quantities and costs match; these items were not updated. [OK]",
       {}},
      {{"0.1", "0.2"},
       "0",
       "12.5",
       "O:     - Created negative adjustment transaction(s). [OK]",
       {"|0.1|0.0", "|0.2|0.0"}},
      {{"0.7", "0.1"},
       "0.801",
       "12.5",
       "O:     - Created positive adjustment transaction. [OK]",
       {"0.001|0.8|0.801"}},
  };
  for (const Case& c : cases) {
    items().Execute("Delete from gItems");
    items().Execute("Delete from Inventory");
    log().Execute("Delete from Trans");
    stockItem("FIFO", "12.50");
    // The lots share one date, so the expected log also shows that FIFO then takes them in the
    // order they were made.
    for (const std::string& lot : c.lots) row("A1", lot, "01/01/2026");
    entries.all.clear();
    ASSERT_TRUE(import("BLT-1,D,BELT,ITEM-CC," + c.quantity + "," + c.cost + ",EA,MAIN,A1,0,1,5"));
    EXPECT_EQ(entries.all, std::vector<std::string>{c.entry}) << c.quantity;
    EXPECT_EQ(trans("xQty & '|' & xPrev & '|' & xNew"), c.logged) << c.quantity;
  }
}

// A lot the row query passes over ("0,5" reads as 5 in the sum, as 0 by its leading number) leaves
// the others short of the difference: the record is refused and nothing of it is booked.
TEST_F(ImportRecord, ANegativeAdjustmentTheLotsCannotCoverIsRefused) {
  stockItem("FIFO", "12.50");
  row("A1", "0,5", "01/01/2026");
  row("A1", "2", "01/02/2026");
  // The sum reads 5 + 2 = 7, so 6 must go to reach 1, but the lots that can be lowered hold just
  // 2. The new description and the cost of 13 are there to show that they are taken back as well.
  EXPECT_FALSE(import("BLT-1,new desc,BELT,ITEM-CC,1,13,EA,MAIN,A1,0,1,5"));
  EXPECT_EQ(entries.all,
            std::vector<std::string>{
                "E:     x Not enough stock at the stock location for the adjustment. [ERROR] -> Line #"});
  // The lot of 2 keeps its text "2"; had it been lowered and not restored, it would read 0.0.
  EXPECT_EQ(rows("Quantity & '|' & Cost"), (std::vector<std::string>{"0,5|12.50", "2|12.50"}));
  EXPECT_EQ(column(items(), "Select [Desc] & '|' & Cost from gItems"),
            std::vector<std::string>{"BELT|12.50"});
  EXPECT_TRUE(trans("xType").empty());
}

// The item's stock at its former location in the warehouse is logged as it is taken off.
TEST_F(ImportRecord, StockMovedToANewLocationIsLoggedAsItLeaves) {
  stockItem("FIFO", "12.50", "YES");
  row("A1", "3", "01/02/2026");
  row("A1", "4", "01/03/2026");
  row("A1", "0", "01/01/2026");
  // The file's cost of 0 gives way to the item's 12.50 at a new location, whereas a reconciliation
  // at an existing location stores the 0.
  ASSERT_TRUE(import("BLT-1,D,BELT,ITEM-CC,5,0,EA,MAIN,B2,0,1,5"));
  EXPECT_EQ(entries.all, std::vector<std::string>{"O:     - Created new stock location. [OK]"});
  // The new lot holds the file's 5, not the 3 + 4 that left; the file's count replaces the stock
  // and is not added to it. The empty lot at A1 goes too.
  EXPECT_EQ(rows("StockLoc & '|' & Quantity"), std::vector<std::string>{"B2|5.0"});
  // Each lot with stock leaves in a row of its own, with its full quantity and down to 0.0, before
  // the arrival at B2 is booked. The empty lot has no row. The warehouse's cost center is charged
  // throughout because the item is set to use it.
  EXPECT_EQ(
      trans("xFromWH & '|' & xFromST & '|' & xToWH & '|' & xToST & '|' & xQty & '|' & xPrev & '|' & "
            "xNew & '|' & xCost & '|' & xCostCenter & '|' & xCustNotes"),
      (std::vector<std::string>{"MAIN|A1|||3.0|3.0|0.0|12.50|WH-CC|Moved to stock location B2. CC=Warehouse.",
                                "MAIN|A1|||4.0|4.0|0.0|12.50|WH-CC|Moved to stock location B2. CC=Warehouse.",
                                "| |MAIN|B2|5.0||5.0|12.50|WH-CC|Item cost used;  CC=Warehouse."}));
}

// A statement that fails takes the whole record back.
TEST_F(ImportRecord, AFailedStatementLeavesNothingOfTheRecord) {
  // A part number of 71 characters gets through the record's own checks and fails only when it is
  // written, which is the way to a database error here without a fault from outside.
  EXPECT_FALSE(import(std::string(71, 'P') + ",D,NEWTYPE,C,1,1,EA,MAIN,A1,1,1,5"));
  EXPECT_EQ(entries.all, std::vector<std::string>{"E:     x Could not update database. [ERROR] -> Line #"});
  EXPECT_TRUE(column(items(), "Select Item from gItems").empty());
  // NEWTYPE must not stay in the list without the item that brought it.
  EXPECT_EQ(column(items(), "Select Type from ItemType"), std::vector<std::string>{"BELT"});
  EXPECT_TRUE(trans("xType").empty());
}

}  // namespace
}  // namespace bulktest
