// The generator's frame and the item, warehouse, supplier, equipment and expiry listings, line by
// line on small sites.
#include <gtest/gtest.h>

#include "catalog/lookupstate.h"
#include "generator_fixture.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmReports.h"
#include "ui/controls.h"
#include "vb/strings.h"

namespace {

using reporttest::GeneratorTest;
using reporttest::trimmed;
using Lines = std::vector<std::string>;

using Lists = GeneratorTest;

// With no items the listing still prints its heading, both rules and a zero total, and the second
// blank line is what remains of the empty body. The title, time stamp and blank line are checked
// in opening, apart from the lines that runReport returns.
TEST_F(Lists, OpeningLinesAndThePlainListingOfAnEmptyCatalogue) {
  const Lines lines = runReport(1);
  EXPECT_EQ(opening, (Lines{"[01] ITEM LISTING", "03/05/2024 02:07:09 PM", " "}));
  EXPECT_EQ(trimmed(lines),
            (Lines{"Item (Part Number) : Description", rule, "", "", rule, "Total Number of Items: 0"}));
  // This looks at the raw lines, because trimmed drops the padding: the short total line is filled
  // up to 180 characters.
  EXPECT_EQ(lines.back().size(), 180u);
  // DateFormat changes the date part alone. The same moment, March 5, reads 03/05/2024 before and
  // 05/03/2024 now, while the time keeps its form.
  host::ctx().DateFormat = "dd/mm/yyyy";
  runReport(1);
  EXPECT_EQ(opening[1], "05/03/2024 02:07:09 PM");
}

TEST_F(Lists, GroupedListingsByWarehouseAndUsageState) {
  item("A-1", "Anchor", {{"Active", "YES"}});
  item("B-2", "", {{"Active", "CON"}});
  item("C-3", "Cap", {{"Active", "NO"}});
  item("D-4", "Disc", {{"Active", "ODD"}});
  lot("A-1", "MAIN", "R1", "1");
  lot("A-1", "EAST", "R9", "0");
  lot("B-2", "MAIN", "R1", "2");
  // The item total counts pairs of warehouse and item: EAST with A-1, MAIN with A-1 and B-2, so 3.
  // The EAST lot of quantity 0 still counts, while C-3 and D-4 have no lot and drop out.
  EXPECT_EQ(trimmed(runReport(2)),
            (Lines{"Warehouse      Item", rule, "", "EAST", sp(15) + "A-1: Anchor", "", "MAIN",
                   sp(15) + "A-1: Anchor", sp(15) + "B-2:", "", rule, "Total Number of Warehouses: 2",
                   "Total Items (including the same item in multiple locations): 3"}));
  // Groups follow the stored Active text, not the heading printed for it: CON, NO, ODD, YES in
  // that order. ODD prints as INACTIVE just as NO does but stays a group of its own, so that
  // heading appears twice and the total is 4.
  EXPECT_EQ(
      trimmed(runReport(10)),
      (Lines{"Usage State    Item", rule, "", "CONSUME", sp(15) + "B-2:", "", "INACTIVE", sp(15) + "C-3: Cap",
             "", "INACTIVE", sp(15) + "D-4: Disc", "", "ACTIVE", sp(15) + "A-1: Anchor", "", rule,
             "Total Number of Usage States: 4", "Total Number of Items: 4"}));
  // The choice is the printed heading, CONSUME, and it must find the item stored as CON.
  EXPECT_EQ(trimmed(runReport(11, {"CONSUME"})),
            (Lines{"Usage State    Item", rule, "", "CONSUME", sp(15) + "B-2:", "", rule,
                   "Total Number of Items: 1"}));
  EXPECT_EQ(prompts, (Lines{"Select a Status:"}));
}

TEST_F(Lists, AChosenValueWithAnApostropheAndAChosenStockLocation) {
  // The apostrophe is the point of this name: placed unescaped in a quoted SQL text, it would end
  // that text early and the query would fail or miss the rows.
  insert("gTalm.mdb", "gWH", {{"Warehouse", "O'HARE"}});
  insert("gTalm.mdb", "StockLoc", {{"Warehouse", "O'HARE"}, {"StkLoc", "S1"}});
  insert("gTalm.mdb", "StockLoc", {{"Warehouse", "O'HARE"}, {"StkLoc", "S2"}});
  item("A-1", "Anchor");
  lot("A-1", "O'HARE", "S1", "1");
  lot("A-1", "O'HARE", "S2", "1");
  // A-1 lies in two stock locations of O'HARE but is listed and counted once, since this report
  // groups by warehouse alone.
  EXPECT_EQ(trimmed(runReport(3, {"O'HARE"})),
            (Lines{"Warehouse      Item", rule, "", "O'HARE", sp(15) + "A-1: Anchor", "", rule,
                   "Total Number of Items: 1"}));
  // The answers are used up in the order of the prompts: the warehouse first, then the stock
  // location. The lot in S1 must not add a second line.
  EXPECT_EQ(trimmed(runReport(5, {"O'HARE", "S2"})),
            (Lines{"Warehouse     Stock Location         Item", rule, "", "O'HARE", sp(14) + "S2",
                   sp(37) + "A-1: Anchor", "", rule, "Total Number of Items: 1"}));
  // These are the questions of report 5 alone; the single warehouse question of report 3 before it
  // is no longer in the list.
  EXPECT_EQ(prompts, (Lines{"Select a Warehouse:", "Select a Stock Location:"}));
  // Over everything: a new warehouse line empties the remembered stock location, so the same
  // stock location name opens again under the next warehouse.
  lot("A-1", "EAST", "S1", "0");
  // The total of 3 comes from one item in three places: EAST with S1, O'HARE with S1 and O'HARE
  // with S2.
  EXPECT_EQ(trimmed(runReport(4)),
            (Lines{"Warehouse     Stock Location         Item", rule, "", "EAST", sp(14) + "S1",
                   sp(37) + "A-1: Anchor", "", "O'HARE", sp(14) + "S1", sp(37) + "A-1: Anchor", sp(14) + "S2",
                   sp(37) + "A-1: Anchor", "", rule,
                   "Total Items (including the same item in multiple locations): 3"}));
}

TEST_F(Lists, ACancelledPromptShowsNoViewerAndHidesTheNotice) {
  insert("gTalm.mdb", "gWH", {{"Warehouse", "MAIN"}});
  // An empty answer stands for cancelling the prompt. The run must then end before the viewer
  // opens, and Label3 must not stay visible on the menu form.
  runReport(3, {""});
  EXPECT_FALSE(viewerShown);
  EXPECT_FALSE(ui::form<reports::frmReports>().label("Label3").Visible());
}

TEST_F(Lists, AFailingReportIsTriedRetryLimitTimesThenReportsVM127) {
  // Without its table the query of report 27 fails at each attempt, so the run can end only by
  // reaching RetryLimit.
  exec("gTalm.mdb", "Drop Table gWH");
  host::ctx().RetryLimit = 3;
  boxes.answer(ui::vbOK);
  const Lines lines = runReport(27);
  EXPECT_TRUE(viewerShown);
  // The heading, the rule and the blank line are written before the query fails. If the attempts
  // added to each other's output, three of them would leave nine lines instead of three.
  EXPECT_EQ(trimmed(lines), (Lines{"Warehouse : Location", rule, ""}))
      << "the last attempt's lines stay, once";
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM127 : Retrieval Error");
  // A search that may match only at position 0 is a test for the beginning of the text. What
  // follows the bracket is left open, so the test does not depend on the wording of the underlying
  // error.
  EXPECT_EQ(boxes.transcript()[0].prompt.rfind("Could not retrieve data from database.\r\n(", 0), 0u);
  // Three attempts leave one log line and one message box, so the failure is reported after the
  // last attempt and not at each one.
  EXPECT_EQ(logLines(), (Lines{"ERROR: VM127 : Retrieval Error (Tallimar)"}));
  EXPECT_EQ(host::ctx().RetryCount, 3);
}

// The flag is the character at position 30 counted from 0, hence thirty zeros before the "1". With
// it set, level "1" loses sight of costs unless SuperUser is 1, while level "2" keeps it. An empty
// flag string hides costs from level "1" as a set flag would.
TEST_F(Lists, CostsShowToAdministratorsAndSuperUsersOrWhenOptionA30IsClear) {
  struct Case {
    std::string flags;
    const char* level;
    int superUser;
    bool shown;
  } cases[] = {{std::string(56, '0'), "1", 0, true},
               {std::string(30, '0') + "1", "1", 0, false},
               {std::string(30, '0') + "1", "1", 1, true},
               {std::string(30, '0') + "1", "2", 0, true},
               {"", "1", 0, false}};
  for (const Case& c : cases) {
    host::ctx().OptionFlags = c.flags;
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.superUser;
    EXPECT_EQ(reports::reportShowsCosts(), c.shown) << c.flags.size() << c.level << c.superUser;
  }
}

TEST_F(Lists, StandardCostsWithTheirAverage) {
  // No item gives no average, not one of 0.00.
  EXPECT_EQ(trimmed(runReport(12)), (Lines{"Item" + sp(93) + "Standard Cost", rule, "", "", rule,
                                           "Total Number of Items: 0", "Average Cost per Item: N/A", ""}));
  item("A-1", "Anchor", {{"Cost", "12.5"}});
  item("B-2", "Bolt", {{"Cost", "1.125"}});
  item("C-3", "Cap");
  // C-3 has no cost, prints 0.00 and still counts in the average: (12.5 + 1.125 + 0) / 3 = 4.5417,
  // shown as 4.542. Amounts show two decimals and a third where it is needed.
  const Lines lines = runReport(12);
  EXPECT_EQ(trimmed(lines),
            (Lines{"Item" + sp(93) + "Standard Cost", rule, "", "A-1: Anchor", sp(104) + "12.50", "B-2: Bolt",
                   sp(104) + "1.125", "C-3: Cap", sp(105) + "0.00", "", rule, "Total Number of Items: 3",
                   "Average Cost per Item: 4.542", ""}));
  // Writing to position 30 in place needs a flag string that is already longer than that.
  host::ctx().OptionFlags[30] = '1';
  host::ctx().UserLevel = "1";
  const Lines hidden = runReport(12);
  EXPECT_EQ(vb::RTrim(hidden[4]), sp(101) + "[HIDDEN]");
  EXPECT_EQ(hidden[hidden.size() - 2], "Average Cost per Item: [HIDDEN]");
}

TEST_F(Lists, SuppliersAndLeadTimesGroupTheirItems) {
  item("A-1", "Anchor");
  item("B-2", "Bolt");
  insert("gTalm.mdb", "MfgVend",
         {{"mItem", "A-1"}, {"Type", "1"}, {"CompName", "ACME"}, {"LeadTime", "2 WEEKS"}});
  insert("gTalm.mdb", "MfgVend",
         {{"mItem", "A-1"}, {"Type", "2"}, {"CompName", "ACME"}, {"LeadTime", "2 WEEKS"}});
  insert("gTalm.mdb", "MfgVend", {{"mItem", "B-2"}, {"Type", "2"}, {"CompName", "BOLTCO"}});
  // Report 31 prints one line for each supplier row, so A-1 appears twice under ACME, once for
  // Type 1 and once for Type 2, and the associations come to 3.
  EXPECT_EQ(trimmed(runReport(31)),
            (Lines{"Manufacturer/Vendor          Item", rule, "", "ACME", sp(29) + "A-1: Anchor",
                   sp(29) + "A-1: Anchor", "", "BOLTCO", sp(29) + "B-2: Bolt", "", rule,
                   "Total Number of Manufacturers: 2", "Total Number of Associations: 3"}));
  // Report 32 merges the two ACME rows, which agree in item, company and lead time, into one
  // association. B-2 has no lead time and is left out, as the closing note says.
  EXPECT_EQ(trimmed(runReport(32)),
            (Lines{"Lead Time                    Item : Description (Company)", rule, "", "2 WEEKS",
                   sp(29) + "A-1: Anchor (ACME)", "", rule, "Total Number of Lead Times: 1",
                   "Total Number of Associations: 1", "",
                   "Note: Items that have not been assigned a lead time do not appear in this report."}));
}

TEST_F(Lists, ConsignedAndOrphanedItems) {
  item("A-1", "Anchor", {{"Consigned", "YES"}});
  item("B-2", "Bolt", {{"Consigned", "NO"}});
  lot("B-2", "MAIN", "R1", "0");
  EXPECT_EQ(trimmed(runReport(18)), (Lines{"Item (Part Number) : Description", rule, "", "A-1: Anchor", "",
                                           rule, "Total Number of Items: 1"}));
  // Having a lot row is what counts, not its quantity: B-2 has a lot of 0 in MAIN and is no
  // orphan.
  EXPECT_EQ(trimmed(runReport(22)),
            (Lines{"The following items do not have assigned warehouses/stock locations:", rule, "",
                   "A-1: Anchor", "", rule, "Total Number of Orphans: 1"}));
  // The question depends on this stored count and not on the table, which holds two items here.
  // Answering No leaves a single line in place of the report.
  catalog::lookupState().ItemCount = 4001;
  boxes.answer(ui::vbNo);
  EXPECT_EQ(runReport(22), (Lines{"Report generation aborted."}));
  EXPECT_EQ(shown().back().rfind("MsgBox|Notice|Running this report with a large database", 0), 0u);
  // The count is set back to 0 so that the runs below are not held up by the same question.
  catalog::lookupState().ItemCount = 0;
  // For one warehouse the chosen name stands alone (unpadded) above the items held there.
  insert("gTalm.mdb", "gWH", {{"Warehouse", "MAIN"}});
  lot("A-1", "MAIN", "R2", "0");
  // B-2 also has a lot in MAIN but its Consigned is NO, so it stays out and the total is 1. A
  // quantity of 0 does not keep A-1 out.
  const Lines one = runReport(19, {"MAIN"});
  EXPECT_EQ(one[3], "MAIN");
  EXPECT_EQ(trimmed(one), (Lines{"Warehouse      Item (Part Number)", rule, "", "MAIN",
                                 sp(15) + "A-1: Anchor", "", rule, "Total Number of Items: 1"}));
}

TEST_F(Lists, WarehousesAndTheirStockLocations) {
  insert("gTalm.mdb", "gWH", {{"Warehouse", "MAIN"}, {"Location", "BLDG 1"}});
  insert("gTalm.mdb", "gWH", {{"Warehouse", "EAST"}});
  for (const char* s : {"R1", "R2", "R3"})
    insert("gTalm.mdb", "StockLoc", {{"Warehouse", "MAIN"}, {"StkLoc", s}});
  // EAST has no Location, so its line ends at the colon.
  EXPECT_EQ(trimmed(runReport(27)), (Lines{"Warehouse : Location", rule, "", "EAST:", "MAIN: BLDG 1", "",
                                           rule, "Total Number of Warehouses: 2"}));
  // EAST is missing here because it has no stock locations: a warehouse without one gets no
  // heading and is not counted.
  EXPECT_EQ(
      trimmed(runReport(28)),
      (Lines{"Warehouse        Stock Location", rule, "", "MAIN", sp(17) + "R1", sp(17) + "R2", sp(17) + "R3",
             "", rule, "Total Number of Warehouses: 1", "Total Number of Stock Locations: 3"}));
  // With nothing to list, no group is opened and no blank line is added before the closing rule,
  // unlike the empty item listing of report 1.
  EXPECT_EQ(trimmed(runReport(29, {"EAST"})),
            (Lines{"Warehouse        Stock Location", rule, "", rule, "Total Number of Stock Locations: 0"}));
}

TEST_F(Lists, EquipmentAssociationsWithoutTheEquipmentAddIn) {
  item("A-1", "Anchor");
  for (const char* e : {"PUMP-1", "PUMP-2"})
    insert("gTalm.mdb", "gAssoc", {{"aItem", "A-1"}, {"AssocItem", e}});
  insert("gTalm.mdb", "gAssoc", {{"aItem", "GONE"}, {"AssocItem", "PUMP-1"}});
  // The association of GONE has no item in the catalogue, so it is neither listed nor counted,
  // which leaves 2 of the 3 rows. The equipment names end at the colon because no description is
  // found for them.
  EXPECT_EQ(trimmed(runReport(33)),
            (Lines{"Item                         Associated Equipment", rule, "", "A-1: Anchor",
                   sp(29) + "PUMP-1:", sp(29) + "PUMP-2:", "", rule,
                   "Total Number of Items with Associations: 1", "Total Number of Associations: 2"}));
  EXPECT_EQ(trimmed(runReport(34)),
            (Lines{"Associated Equipment         Item", rule, "", "PUMP-1:", sp(29) + "A-1: Anchor", "",
                   "PUMP-2:", sp(29) + "A-1: Anchor", "", rule, "Total Number of Items with Associations: 2",
                   "Total Number of Associations: 2"}));
}

TEST_F(Lists, ExpiredLotsByItemWarehouseAndStockLocation) {
  item("A-1", "Anchor", {{"Expires", "YES"}, {"DAR", 10}});
  item("B-2", "Bolt", {{"Expires", "NO"}, {"DAR", 1}});
  lot("A-1", "MAIN", "R1", "3", {{"DateReceived", "01/01/2024 08:00:00 AM"}});
  lot("A-1", "MAIN", "R1", "4", {{"DateReceived", "02/01/2024 08:00:00 AM"}});
  lot("A-1", "EAST", "E1", "1.5", {{"DateReceived", "01/01/2024 08:00:00 AM"}});
  lot("A-1", "EAST", "E2", "9", {{"DateReceived", "03/01/2024 08:00:00 AM"}});
  lot("B-2", "MAIN", "R1", "5", {{"DateReceived", "01/01/2020 08:00:00 AM"}});
  // On March 5 with a DAR of 10 days, lots received on January 1 and February 1 have expired, but
  // the one of March 1 has not. The two lots in R1 add up to 3 + 4 = 7.0. B-2 is old but its
  // Expires is NO. The item count is that of the printed places, so A-1 counts twice.
  EXPECT_EQ(trimmed(runReport(20)),
            (Lines{"Expired Item" + sp(39) + "Quantity" + sp(14) + "Warehouse" + sp(13) + "Stock Location",
                   rule, "", "A-1", sp(51) + "7.0" + sp(19) + "MAIN" + sp(18) + "R1", "A-1",
                   sp(51) + "1.5" + sp(17) + "EAST" + sp(18) + "E1", "", rule,
                   "Total Number of Expired Items: 2", "Total Quantity of Expired Items: 8.5"}));
  insert("gTalm.mdb", "gWH", {{"Warehouse", "EAST"}});
  // With one warehouse chosen, its name moves to the top and the warehouse column goes, so the
  // stock location takes its place in the row.
  EXPECT_EQ(trimmed(runReport(21, {"EAST"})),
            (Lines{"Warehouse: EAST", "", "Expired Item" + sp(39) + "Quantity" + sp(14) + "Stock Location",
                   rule, "", "A-1", sp(51) + "1.5" + sp(17) + "E1", "", rule,
                   "Total Number of Expired Items: 1", "Total Quantity of Expired Items: 1.5"}));
}

}  // namespace
