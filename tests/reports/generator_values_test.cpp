// The value, reorder, delta, count-sheet and cost-history listings and the grid reports, line by
// line or cell by cell on small sites.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "browser/onhand.h"
#include "catalog/lookupvalues.h"
#include "generator_fixture.h"
#include "host/context.h"
#include "host/settings.h"
#include "reports/menu/frmRepDisplay.h"
#include "schema/install.h"
#include "shared/receiptdate.h"
#include "support/purchasing.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace {

using reporttest::GeneratorTest;
using reporttest::trimmed;
using Lines = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

using Values = GeneratorTest;

TEST_F(Values, ValueSummariesUngroupedGroupedAndForOneItem) {
  item("A-1", "Anchor");
  item("B-2", "Bolt");
  // The costs "12.5" and "12.50" are one number in two spellings. Report 36 keeps them apart and
  // report 13 joins them, which the checks below rely on.
  lot("A-1", "MAIN", "R1", "2", {{"Cost", "12.5"}});
  lot("A-1", "EAST", "E1", "1", {{"Cost", "12.50"}});
  lot("A-1", "EAST", "E2", "100", {{"Cost", "25"}});
  const std::string head36 = "Item/Description" + sp(48) + "OHQ" + sp(18) + "Cost" + sp(12) + "Ext Cost";
  const Lines ungrouped = trimmed(runReport(36));
  EXPECT_EQ(ungrouped[0], head36);
  // That is two opening lines, four groups of blank line, name and figures, and four closing
  // lines: 18 in all.
  EXPECT_EQ(ungrouped.size(), 2u + 4 * 3 + 4) << "A-1 has three cost texts, B-2 none";
  EXPECT_EQ(ungrouped[ungrouped.size() - 2], "Total item quantity: 103.0");
  // The total is 2 x 12.5 + 1 x 12.50 + 100 x 25 = 2,537.50.
  EXPECT_EQ(ungrouped.back(), "Total cost: 2,537.50");
  // Fifth from the end is the figure line of the last group, just before the closing blank line,
  // rule and two totals. B-2 has no lots and shows zeros rather than being left out.
  EXPECT_EQ(ungrouped[ungrouped.size() - 5], sp(64) + "0.0" + sp(18) + "0.00" + sp(16) + "0.00") << "B-2";

  const Lines grouped = trimmed(runReport(43));
  EXPECT_EQ(grouped[0], "Item/Description" + sp(58) + "OHQ" + sp(22) + "Total Cost");
  EXPECT_EQ(grouped[3], "A-1: Anchor");
  // Report 43 gives A-1 a single line over its three lots. The amount in the row has no thousands
  // separator, while the closing total has one.
  EXPECT_EQ(grouped[4], sp(72) + "103.0" + sp(25) + "2537.50");
  EXPECT_EQ(grouped.back(), "Total cost: 2,537.50");

  const Lines one = trimmed(runReport(13, {"A-1: Anchor"}));
  EXPECT_EQ(one[0], "Item" + sp(54) + "Quantity" + sp(12) + "Actual Cost" + sp(11) + "Ext. Cost");
  // The average is weighted by quantity: 2,537.50 / 103 = 24.636. The plain mean of the two unit
  // costs would be 18.75.
  EXPECT_EQ(
      Lines(one.end() - 6, one.end()),
      (Lines{rule, "Unique Cost Occurrences by Item: 2", "Average Cost per Item: 24.636",
             "Total Value: 2,537.50", "", "Note: The quantities listed include expired items (if any.)"}));
  // The lots of 2 and 1 join into quantity 3, worth 3 x 12.5 = 37.5. The search is for the whole
  // line, so the columns are checked as well.
  EXPECT_NE(std::find(one.begin(), one.end(), sp(63) + "3.0" + sp(2) + sp(17) + "12.5" + sp(16) + "37.5"),
            one.end())
      << "12.5 and 12.50 are one cost here";
  // An item without stock has no average cost, rather than one of 0.00.
  const Lines none = trimmed(runReport(13, {"B-2: Bolt"}));
  // These are the first three of the six closing lines; the total value and the note after them
  // are not looked at here.
  EXPECT_EQ(Lines(none.end() - 6, none.end() - 3),
            (Lines{rule, "Unique Cost Occurrences by Item: 0", "Average Cost per Item: N/A"}));
}

TEST_F(Values, ValueByWarehouseCostCenterAndItemTypeWithAndWithoutConsignedItems) {
  item("A-1", "Anchor",
       {{"ItemType", "TOOLS"}, {"Consigned", "NO"}, {"UseWHCC", "NO"}, {"CostCenter", "CC1"}});
  // B-2 has no cost center of its own. With UseWHCC at YES it takes the one of its warehouse,
  // while A-1 with NO uses its own, and both lead to CC1.
  item("B-2", "Bolt", {{"ItemType", "TOOLS"}, {"Consigned", "YES"}, {"UseWHCC", "YES"}});
  insert("gTalm.mdb", "gWH", {{"Warehouse", "MAIN"}, {"CostCenter", "CC1"}});
  lot("A-1", "MAIN", "R1", "2", {{"Cost", "617.25"}});
  lot("B-2", "MAIN", "R1", "1", {{"Cost", "10"}});
  // This lot belongs to no catalogue item and to no warehouse in gWH. Reports 16 and 14 leave its
  // 5.00 out, while report 40 shows it under an empty item type.
  lot("GONE", "EAST", "E1", "1", {{"Cost", "5"}});
  // The value is 2 x 617.25 for A-1 plus 10 for the consigned B-2.
  const std::string valueLine = sp(102) + "1244.50";
  EXPECT_EQ(trimmed(runReport(16)), (Lines{"Warehouse" + sp(95) + "Value", rule, "", "MAIN", valueLine, "",
                                           rule, "Total Number of Warehouses: 1", "Total Value: 1,244.50"}));
  EXPECT_EQ(trimmed(runReport(14)),
            (Lines{"Cost Center" + sp(93) + "Value", rule, "", "CC1", valueLine, "", rule,
                   "Total Number of Cost Centers: 1", "Total Value: 1,244.50"}));
  // Report 15 leaves out the consigned B-2, so the value drops by 10 to 1234.50.
  EXPECT_EQ(trimmed(runReport(15))[4], sp(102) + "1234.50");
  // The group without a type sorts before TOOLS and counts as a type of its own. The total is 5.00
  // + 1,244.50 = 1,249.50.
  EXPECT_EQ(trimmed(runReport(40)), (Lines{"Item Type" + sp(90) + "Total Value", rule, "", sp(106) + "5.00",
                                           "", "TOOLS" + sp(98) + "1244.50", "", rule, "Item Type Count: 2",
                                           "Total cost: 1,249.50", ""}));
  host::ctx().OptionFlags[30] = '1';
  host::ctx().UserLevel = "1";
  // Report 44 opens with TOOLS, without the group of no type that came first in report 40. Hiding
  // costs must cover the closing total too, or the amounts could be read from there.
  const Lines hidden = trimmed(runReport(44));
  EXPECT_EQ(hidden[3], "TOOLS" + sp(97) + "[HIDDEN]");
  EXPECT_EQ(hidden[hidden.size() - 2], "Total cost: [HIDDEN]");
}

TEST_F(Values, ItemsBelowTheReorderPointFollowTheTrigger) {
  item("A-1", "Anchor", {{"Active", "CON"}, {"ROReq", "0"}});
  lot("A-1", "MAIN", "R1", "3", {{"ReOrderPT", "5"}, {"ReOrderQty", "10"}});
  // Stock equal to the reorder point is not below it: 5 against 5 gives no row, while 3 against 5
  // in MAIN gives one with a delta of -2.0.
  lot("A-1", "EAST", "E1", "5", {{"ReOrderPT", "5"}, {"ReOrderQty", "10"}});
  const std::string head =
      "Item      Warehouse               Stock Location                     OHQ          RP         RQ       "
      "  DELTA";
  // PadRight puts the blanks in front, so the text ends at the right edge of its column: "3.0" in
  // a width of 10 is seven blanks and then the figure.
  const std::string row = sp(5) + "MAIN" + sp(20) + "R1" + sp(31) + reports::PadRight("3.0", 10) + sp(2) +
                          reports::PadRight("5.0", 10) + " " + reports::PadRight("10.0", 10) + " " +
                          reports::PadRight("-2.0", 13);
  EXPECT_EQ(trimmed(runReport(30)), (Lines{head, rule, "", "A-1: Anchor", "(CONSUME ONLY)", row, "", rule,
                                           "Total Number of locations below Reorder Point: 1"}));
}

TEST_F(Values, OnOrderTotalsNeedThePurchasingAddInAndMarkWhatToOrder) {
  item("A-1", "Anchor", {{"ROReq", "0"}});
  item("B-2", "Bolt", {{"ROReq", "0"}, {"Active", "CON"}});
  lot("A-1", "MAIN", "R1", "3", {{"ReOrderPT", "5"}});
  lot("A-1", "EAST", "E1", "3", {{"ReOrderPT", "5"}});
  lot("B-2", "MAIN", "R1", "1", {{"ReOrderPT", "5"}});
  boxes.answer(ui::vbOK);
  // With no requisition data in place the report stops at the message box and the viewer stays
  // closed. The file written further down is what lets the second run go through.
  runReport(35);
  EXPECT_FALSE(viewerShown);
  EXPECT_EQ(shown(),
            (Lines{"MsgBox|Missing Add-In|You must have the OMBRANE add-in installed on your system in "
                   "order to run this report."}));
  // 2 still on order: 3 of the 5 requested came and are on hand.
  testsupport::writeRequisitions(site.root() + "/ombrane", {{"A-1", "5", "3"}});
  const Lines lines = trimmed(runReport(35));
  // These are three middle dots (U+00B7) in UTF-8, two bytes each, so the text is six bytes long
  // for three visible signs.
  const std::string dots = "\xC2\xB7\xC2\xB7\xC2\xB7";
  EXPECT_EQ(lines[0],
            "Item      Warehouse               Stock Location                   OHQ         DELTA       ON "
            "ORDER       NTO");
  EXPECT_EQ(lines[3], "A-1: Anchor");
  // EAST sorts before MAIN. The shortage is 3 - 5 = -2.0 and 2 are still on order for A-1, so the
  // last column shows the dots.
  EXPECT_EQ(lines[4], " EAST" + sp(20) + "E1" + sp(28) + reports::PadRight("3.0", 15) + " " +
                          reports::PadRight("-2.0", 13) + reports::PadRight("2.0", 15) +
                          reports::PadRight(dots, 10));
  EXPECT_EQ(lines[8], "(CONSUME ONLY)");
  // B-2 has 1 against a reorder point of 5 and nothing on order, and its row ends in NO* instead
  // of the dots.
  EXPECT_EQ(lines[9].substr(lines[9].size() - 3), "NO*");
  // The total counts places, not items: two for A-1 and one for B-2.
  EXPECT_EQ(lines.back(), "Total Number of locations below Reorder Point: 3");
}

TEST_F(Values, ReservationsAgainstOnHandQuantities) {
  item("A-1", "Anchor");
  item("B-2", "Bolt", {{"Active", "NO"}});
  item("C-3", "Cap");
  lot("A-1", "MAIN", "R1", "5");
  lot("C-3", "MAIN", "R1", "5");
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "A-1"}, {"Quantity", "7"}, {"WONumber", "1"}});
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "B-2"}, {"Quantity", "3"}, {"WONumber", "2"}});
  // Five reserved against five on hand is not a shortage, so C-3 is missing from report 41. Report
  // 42 lists it all the same.
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "C-3"}, {"Quantity", "5"}, {"WONumber", "3"}});
  // D-4 expires: of its 7, the 6 received in January have expired and cannot meet a reservation.
  item("D-4", "Drum", {{"Expires", "YES"}, {"DAR", 30}});
  lot("D-4", "MAIN", "R1", "6", {{"DateReceived", "01/02/2024 08:00:00 AM"}});
  lot("D-4", "MAIN", "R1", "1", {{"DateReceived", "03/01/2024 08:00:00 AM"}});
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "D-4"}, {"Quantity", "2"}, {"WONumber", "4"}});
  const Lines short41 = trimmed(runReport(41));
  // The deltas are on hand less reserved: 5 - 7, 0 - 3 and 1 - 2. B-2 has no lots at all, and its
  // on-hand column stays blank here, where report 42 prints 0.0.
  EXPECT_EQ(
      short41,
      (Lines{"Item                                                               OHQ            RESERVED     "
             "           DELTA",
             std::string(113, '-'), "", "A-1: Anchor",
             sp(15) + reports::PadRight("5.0", 55) + reports::PadRight("7.0", 20) +
                 reports::PadRight("-2.0", 21),
             "", "B-2: Bolt",
             "(INACTIVE)" + sp(5) + sp(55) + reports::PadRight("3.0", 20) + reports::PadRight("-3.0", 21), "",
             "D-4: Drum",
             sp(15) + reports::PadRight("1.0", 55) + reports::PadRight("2.0", 20) +
                 reports::PadRight("-1.0", 21),
             "", std::string(113, '-'), "Total Number of Items below Reservation Point: 3"}));
  const Lines all42 = trimmed(runReport(42));
  EXPECT_EQ(all42[3], "A-1: Anchor");
  // No requisition data exists yet, so the on-order column says UNK. That is kept apart from 0.0,
  // which means that nothing is awaited.
  EXPECT_EQ(all42[4], sp(15) + reports::PadRight("5.0", 52) + reports::PadRight("UNK", 23) +
                          reports::PadRight("7.0", 22));
  EXPECT_EQ(all42[6], "B-2: Bolt");
  EXPECT_EQ(all42[7].substr(0, 15 + 52), "(INACTIVE)" + sp(5) + reports::PadRight("0.0", 52));
  // On order: what open requisitions still await, read for all items at once or, where a line
  // cannot be read, item by item.
  for (const char* other : {"1", "x"}) {
    SCOPED_TRACE(other);
    testsupport::writeRequisitions(site.root() + "/ombrane",
                                   {{"A-1", "5", "3"}, {"C-3", "4", "4"}, {"Z-9", other}});
    const Lines onOrder = trimmed(runReport(42));
    EXPECT_EQ(onOrder[4], sp(15) + reports::PadRight("5.0", 52) + reports::PadRight("2.0", 23) +
                              reports::PadRight("7.0", 22));
    EXPECT_EQ(onOrder[10].substr(15 + 52, 23), reports::PadRight("0.0", 23));
  }

  // Reservations that cannot be read fail the report instead of printing a quantity.
  exec("gTalm.mdb", "Drop Table InvReserved");
  // Each run puts up its own message box and so gets its own answer. No line may hold "0.00",
  // because an amount made up after a failed read would look like a real one.
  for (const int number : {41, 42}) {
    boxes.answer(ui::vbOK);
    const Lines failed = trimmed(runReport(number));
    for (const std::string& line : failed) EXPECT_EQ(line.find("0.00"), std::string::npos) << line;
    ASSERT_FALSE(boxes.transcript().empty());
    EXPECT_EQ(boxes.transcript().back().title, "VM127 : Retrieval Error");
  }
}

// The figures of every item are read at once; they must be what the lookups of one item give:
// lots and reservations matched to the item without regard to case and summed over warehouses,
// the usage state of the item's first row. A quantity that is no number makes the report ask item
// by item again, so only that item's lookup fails (VM197, its on-hand shown as 0.0) and the others
// keep their figures.
TEST_F(Values, ReservationFiguresReadForAllItemsMatchTheSingleLookups) {
  item("A-1", "Anchor");
  item("B-2", "Bolt", {{"Active", "CON"}});
  item("C-3", "Cap");
  lot("A-1", "MAIN", "R1", "5");
  // This lot spells the item in small letters and lies in another warehouse. It must still join
  // the first one: 5 + 2.5 = 7.5.
  lot("a-1", "EAST", "E1", "2.5");
  lot("B-2", "MAIN", "R1", "1");
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "b-2"}, {"Quantity", "3"}, {"WONumber", "1"}});
  // The two reservations for B-2 differ in the case of the item text and add up to 3 + 2 = 5.0.
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "B-2"}, {"Quantity", "2"}, {"WONumber", "2"}});
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "A-1"}, {"Quantity", "1"}, {"WONumber", "3"}});
  const std::string bolt = "(CONSUME ONLY)" + sp(1) + reports::PadRight("1.0", 52) +
                           reports::PadRight("UNK", 23) + reports::PadRight("5.0", 22);
  const Lines expected{
      "",
      "A-1: Anchor",
      sp(15) + reports::PadRight("7.5", 52) + reports::PadRight("UNK", 23) + reports::PadRight("1.0", 22),
      "",
      "B-2: Bolt",
      bolt,
      "",
      "C-3: Cap",
      sp(15) + reports::PadRight("0.0", 52) + reports::PadRight("UNK", 23) + reports::PadRight("0.0", 22)};
  Lines lines = trimmed(runReport(42));
  // The range skips the heading and the rule and takes nine lines: a blank line, a name and a
  // figure line for each of the three items.
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 11), expected);
  // With quantities that can be read, the run must not put up a message. This also makes sure that
  // the single box counted below comes from the bad lot.
  EXPECT_TRUE(boxes.transcript().empty());

  // C-3 had no stock before, so its failed lookup shows the same 0.0 and expected still holds
  // without change.
  lot("C-3", "MAIN", "R1", "many");
  boxes.answer(ui::vbOK);
  lines = trimmed(runReport(42));
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 11), expected);
  // One box and not three: the lookups for A-1 and B-2 succeed when the report asks item by item.
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM197 : Retrieval Error");
}

// The usage state each row shows is that of its item's first row, whichever row of the item is
// listed: two rows of one item in other case, a row stored with blanks around its item, and
// states stored in small letters or with blanks.
TEST_F(Values, ReservationRowsShowTheUsageStateOfTheirItemsFirstRow) {
  item("E-5", "Eye", {{"Active", "NO"}});
  item("e-5", "eye", {{"Active", "YES"}});
  item("F-6", "Fan", {{"Active", "CON"}});
  // This row is itself active but shows CONSUME ONLY, because the first row of F-6 says so. The
  // name is printed without the blank in front, although that blank decides where the row sorts.
  item(" F-6", "Fan blade", {{"Active", "YES"}});
  item("G-7", "Gear", {{"Active", "con"}});
  item("H-8", "Hook", {{"Active", "no "}});
  const std::string figures =
      reports::PadRight("0.0", 52) + reports::PadRight("UNK", 23) + reports::PadRight("0.0", 22);
  // " F-6" sorts first, by its blank.
  const Lines expected{"", "F-6: Fan blade", "(CONSUME ONLY)" + sp(1) + figures,
                       "", "E-5: Eye",       "(INACTIVE)" + sp(5) + figures,
                       "", "e-5: eye",       "(INACTIVE)" + sp(5) + figures,
                       "", "F-6: Fan",       "(CONSUME ONLY)" + sp(1) + figures,
                       "", "G-7: Gear",      "(CONSUME ONLY)" + sp(1) + figures,
                       "", "H-8: Hook",      "(INACTIVE)" + sp(5) + figures};
  const Lines lines = trimmed(runReport(42));
  // The slice below would run past the end of a shorter report, so the length is settled first.
  ASSERT_GE(lines.size(), 2 + expected.size());
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(expected.size())), expected);
}

TEST_F(Values, InventoryDeltaForAManufacturer) {
  item("A-1", "Anchor");
  item("B-2", "Bolt");
  // The apostrophe in the company name has to survive both the prompt and the query that uses it.
  insert("gTalm.mdb", "MfgVend", {{"mItem", "A-1"}, {"Type", "1"}, {"CompName", "O'NEIL"}});
  insert("gTalm.mdb", "MfgVend", {{"mItem", "B-2"}, {"Type", "1"}, {"CompName", "O'NEIL"}});
  lot("A-1", "MAIN", "R1", "4", {{"ReOrderPT", "5"}, {"MaxQty", "20"}});
  const Lines lines = runReport(37, {"O'NEIL"});
  const std::string head =
      "Item/Description                           OHQ                    RP                  MQ              "
      "  DELTA";
  // The heading is put together from two literals, and this guards the join. It is one character
  // shorter than the rule of 110 below it.
  EXPECT_EQ(head.size(), 109u);
  // Report 37 measures against the maximum: 4 - 20 = -16.0. B-2 has no lots but is still listed,
  // with zeros, since the supplier row decides which items appear.
  EXPECT_EQ(
      trimmed(lines),
      (Lines{"Manufacturer/Vendor: O'NEIL", "", head, std::string(110, '-'), "", "A-1: Anchor",
             sp(43) + "4.0" + sp(19) + "5.0" + sp(16) + "20.0" + sp(16) + "-16.0", "", "B-2: Bolt",
             sp(43) + "0.0" + sp(19) + "0.0" + sp(17) + "0.0" + sp(18) + "0.0", "", std::string(110, '-')}));
  EXPECT_EQ(trimmed(runReport(38, {"O'NEIL"}))[6],
            sp(43) + "4.0" + sp(19) + "5.0" + sp(16) + "20.0" + sp(17) + "-1.0");
}

// A company that both makes and sells an item (two supplier rows of one name) lists the item's
// stock once, not once per supplier row.
TEST_F(Values, InventoryDeltaCountsStockOnceForAMakerThatAlsoSells) {
  item("A-1", "Anchor");
  insert("gTalm.mdb", "MfgVend", {{"mItem", "A-1"}, {"Type", "1"}, {"CompName", "ACME"}});
  insert("gTalm.mdb", "MfgVend", {{"mItem", "A-1"}, {"Type", "2"}, {"CompName", "ACME"}});
  lot("A-1", "MAIN", "R1", "4", {{"ReOrderPT", "5"}, {"MaxQty", "20"}});
  lot("A-1", "MAIN", "R1", "2", {{"ReOrderPT", "5"}, {"MaxQty", "20"}});
  for (const int number : {37, 38}) {
    const Lines lines = trimmed(runReport(number, {"ACME"}));
    // Five heading lines, the name, the figures, a blank line and the rule make nine. A second
    // listing of the item would add to them.
    ASSERT_EQ(lines.size(), 9u) << number;
    EXPECT_EQ(lines[5], "A-1: Anchor");
    // The lots add up to 4 + 2 = 6, but the reorder point of 5 and the maximum of 20 that both
    // carry are taken once. The delta is 6 - 20 = -14.0 in report 37 and 6 - 5 = 1.0 in report 38.
    // The longer text takes two blanks less, so that both end in the same column.
    EXPECT_EQ(lines[6], sp(43) + "6.0" + sp(19) + "5.0" + sp(16) + "20.0" + sp(number == 37 ? 16 : 18) +
                            (number == 37 ? "-14.0" : "1.0"));
  }
}

TEST_F(Values, PhysicalCountSheets) {
  item("A-1", "Anchor");
  item("B-2", "Bolt");
  insert("gTalm.mdb", "gWH", {{"Warehouse", "MAIN"}});
  lot("A-1", "MAIN", "R1", "12.5");
  lot("A-1", "MAIN", "R1", "0.0");
  const std::string head = "Item" + sp(88) + "On-Hand Quantity";
  // The two lots in R1 make one record of 12.5. B-2 has no lot, hence no warehouse, and comes
  // first. Its blank is marked with xx, and it still counts as a record.
  EXPECT_EQ(trimmed(runReport(23)),
            (Lines{head, rule, "", "B-2: Bolt", "No stock locations defined.", sp(93) + "0.0  ____xx____", "",
                   "A-1: Anchor", "Warehouse: MAIN - Stock Location: R1", sp(92) + "12.5  __________", "",
                   rule, "Total Number of Records: 2", "Total Quantity: 12.5"}));
  // For one warehouse, B-2 falls away because it is not stored there. Without quantities the sheet
  // has no total quantity, and the blank is moved to stand where the figure's column was.
  EXPECT_EQ(
      trimmed(runReport(26, {"MAIN"})),
      (Lines{"Warehouse: MAIN", "", head, rule, "", "A-1: Anchor", "Warehouse: MAIN - Stock Location: R1",
             sp(97) + "_________", "", rule, "Total Number of Records: 1"}));
  // With quantities for one warehouse: no total quantity; without quantities over everything: the
  // "xx" blank marks the item that has nowhere to be counted.
  EXPECT_EQ(
      trimmed(runReport(24, {"MAIN"})),
      (Lines{"Warehouse: MAIN", "", head, rule, "", "A-1: Anchor", "Warehouse: MAIN - Stock Location: R1",
             sp(92) + "12.5  __________", "", rule, "Total Number of Records: 1"}));
  const Lines blank = trimmed(runReport(25));
  EXPECT_EQ(blank[5], sp(97) + "___xx____");
  EXPECT_EQ(blank[9], sp(97) + "_________");
  EXPECT_EQ(blank.back(), "Total Number of Records: 2");
}

// The site listings group and sort their rows in memory: rows come in the order the database's
// GROUP BY / DISTINCT and ORDER BY give (texts differing in case alone are one, hyphens left out,
// Null first), each group showing the texts and the sum the database shows.
TEST_F(Values, SiteListingsGroupAndSortAsTheDatabaseDoes) {
  item("bolt2", "Bolt");
  item("BOLT10", "Bolt ten");
  item("a-1", "Anchor");
  item("A-1", "anchor");
  item("B-1", "Brace");
  item("b-1", "Brace, wide");
  item("co-op", "Coop part");
  item("coop", "Coop part");
  item("Z9", "Zed");
  // The lots mix capitals, hyphens and blanks in warehouse, stock location and item, so that
  // sorting or grouping by plain character codes would give other rows than the database does. The
  // last one has neither warehouse nor stock location.
  for (const auto& [it, wh, loc, qty] :
       std::vector<std::array<std::string, 4>>{{"BOLT2", "main", "BIN2", "1.5"},
                                               {"bolt2", "MAIN", "bin10", "3"},
                                               {"bolt2", "MAIN", "Bin2", "2"},
                                               {"bolt10", "MAIN", "bin2", "4"},
                                               {"A-1", "EAST", "Bin2", "2"},
                                               {"a-1", "East", "bin2", "1"},
                                               {"b-1", "EAST", "bin2", "7"},
                                               {"coop", "MAIN", "bin-2", "1"},
                                               {"co-op", "MAIN", "bin2", "0.25"},
                                               {"COOP", "Main", "bin 2", "1"},
                                               {"bolt2", "MAIN", "bin2 ", "5"},
                                               {"Z9", "", "", "2"}})
    lot(it, wh, loc, qty);
  // The rows of a query: warehouse, stock location, item, description, quantity ("" for a column
  // the query has not).
  const auto sqlRows = [&](const std::string& sql) {
    Rows rows;
    dao::Database db = site.open("gTalm.mdb");
    for (dao::Recordset rs = db.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext()) {
      std::vector<std::string> row;
      // A column is read only when its name occurs somewhere in the query text, whatever its case.
      // Asking the recordset for one that was not selected would fail. The row keeps its five
      // places either way, so the indexes below stay valid.
      for (const char* column : {"Warehouse", "StockLoc", "Item", "Desc", "Quantity"})
        row.push_back(vb::InStr(sql, column, vb::CompareMethod::Text) > 0
                          ? vb::Trim(vb::CStr(rs[column].Value()))
                          : "");
      rows.push_back(row);
    }
    return rows;
  };
  // Count sheets: four lines a group after the three opening ones.
  const Rows sheetRows = sqlRows(
      "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
      "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM GROUP BY "
      "i.Warehouse, i.StockLoc, G.ITEM, G.[DESC] Order by i.Warehouse, i.StockLoc, g.Item, g.[Desc] asc");
  const Lines sheet = trimmed(runReport(23));
  // Three opening lines, four for each group and three closing ones. The index arithmetic in the
  // loop depends on this, so a different length ends the test here.
  ASSERT_EQ(sheet.size(), 3 + 4 * sheetRows.size() + 3);
  for (size_t k = 0; k < sheetRows.size(); ++k) {
    const auto& r = sheetRows[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(sheet[3 + 4 * k], r[2] + ": " + r[3]);
    // One missing part is enough: the sheet names a place only where both the warehouse and the
    // stock location have a text, which the row for Z9 lacks.
    EXPECT_EQ(sheet[4 + 4 * k], r[0].empty() || r[1].empty()
                                    ? "No stock locations defined."
                                    : "Warehouse: " + r[0] + " - Stock Location: " + r[1]);
    // Both sides are compared as numbers, since the sheet formats the quantity and the query does
    // not. Val stops reading at the first underscore of the blank that follows the figure.
    EXPECT_EQ(vb::Val(vb::Trim(sheet[5 + 4 * k])), vb::Val(r[4]));
  }
  // By warehouse: the item lines under their warehouse.
  const auto listed = [](const Lines& lines, size_t levels) {
    Lines out, heads(levels);
    for (size_t k = 2; k < lines.size() && lines[k] != std::string(111, '-'); ++k) {
      const size_t indent = lines[k].find_first_not_of(' ');
      // Blank lines are passed over, so a warehouse without a name leaves the remembered headings
      // as they were. They are still empty at that point as long as that group comes first.
      if (lines[k].empty() || indent == std::string::npos) continue;
      const size_t level = levels == 1 ? (indent == 0 ? 0 : 1) : (indent == 0 ? 0 : indent == 14 ? 1 : 2);
      if (level < levels) {
        heads[level] = lines[k].substr(indent);
        continue;
      }
      std::string entry;
      for (const std::string& h : heads) entry += h + "|";
      out.push_back(entry + lines[k].substr(indent));
    }
    return out;
  };
  // Here the database rows get the same form as the entries of listed; heads picks the columns to
  // put in front, 0 for the warehouse and 1 for the stock location.
  const auto expected = [](const Rows& rows, std::initializer_list<size_t> heads) {
    Lines out;
    for (const auto& r : rows) {
      std::string entry;
      for (size_t h : heads) entry += r[h] + "|";
      out.push_back(entry + r[2] + ": " + r[3]);
    }
    return out;
  };
  // Comparing whole lists checks the order, the grouping and the spelling chosen for each group in
  // one step.
  EXPECT_EQ(
      listed(trimmed(runReport(2)), 1),
      expected(sqlRows("SELECT i.WAREHOUSE, i.ITEM, g.DESC FROM INVENTORY i, GITEMS g WHERE i.ITEM = g.ITEM "
                       "GROUP BY i.WAREHOUSE,  i.ITEM, g.DESC ORDER BY i.WAREHOUSE, i.ITEM, g.DESC ASC;"),
               {0}));
  EXPECT_EQ(
      listed(trimmed(runReport(4)), 2),
      expected(
          sqlRows("SELECT DISTINCT g.Item, g.[Desc], i.Warehouse, i.StockLoc FROM gItems g, (SELECT "
                  "DISTINCT Item, Warehouse, StockLoc FROM Inventory) AS i WHERE g.Item = i.Item Order by "
                  "i.Warehouse, i.StockLoc, g.Item asc"),
          {0, 1}));
}

TEST_F(Values, TheCostHistoryListsReceiptsInDateAndTimeOrder) {
  item("P-100", "Seal kit");
  // The rows are out of order on purpose. As text, 01/02/2020 would come before 12/31/2019, and
  // 01:30:00 PM before 09:00:00 AM, so a sort on the stored texts would show up here. The
  // CHECK-OUT is no receipt and must be left out.
  const char* rows[][5] = {{"01/02/2020", "01:30:00 PM", "PO RECEIVE", "2.125", "2.125"},
                           {"12/31/2019", "09:00:00 AM", "CHECK-IN", "10", "4.1"},
                           {"01/02/2020", "09:00:00 AM", "CHECK-IN", "1", "3"},
                           {"01/03/2020", "", "CHECK-OUT", "1", "3"}};
  for (const auto& r : rows)
    logRow({{"xDate", r[0]},
            {"xTime", r[1]},
            {"xType", r[2]},
            {"xItem", "P-100"},
            {"xQty", r[3]},
            {"xCost", r[4]}});
  const Lines lines = runReport(39, {"P-100: Seal kit"});
  const auto line = [](const char* date, const char* time, const char* qty, const char* cost) {
    return std::string(date) + " " + reports::PadRight(time, 23) + reports::PadRight(qty, 43) + " " +
           reports::PadRight(cost, 31);
  };
  // The raw lines are compared, so the padding counts too. Quantities show at least one decimal
  // and costs at least two, both up to three: 10.0, 4.10 and 2.125.
  EXPECT_EQ(lines,
            (Lines{"Item: P-100 - Seal kit", "",
                   "Date                   Time                                              Qty.            "
                   "                Cost",
                   std::string(113, '-'), "", line("12/31/2019", "09:00:00 AM", "10.0", "4.10"),
                   line("01/02/2020", "09:00:00 AM", "1.0", "3.00"),
                   line("01/02/2020", "01:30:00 PM", "2.125", "2.125"), "", std::string(113, '-'),
                   "Transactions: 3", ""}));
}

// One name, one figure: every report that prints on hand or on order counts as the main window
// does. LUB-EP2 expires: of the 31 at its one location, 20 have expired and can be issued only
// where a check-out may take expired lots. Of its two open requisition lines, one was received
// beyond its quantity (6, 8 received): it awaits nothing and takes nothing from the other's 5.
TEST_F(Values, OnHandAndOnOrderAreTheMainWindowsFigures) {
  item("LUB-EP2", "Grease", {{"Expires", "YES"}, {"DAR", 30}, {"ROReq", "0"}});
  insert("gTalm.mdb", "MfgVend", {{"mItem", "LUB-EP2"}, {"Type", "1"}, {"CompName", "ACME"}});
  // The date is taken from the current time, so this lot stays within its 30 days whenever the
  // test runs.
  const std::string lately = shared::receiptDateText(vb::DateAdd("d", -2, vb::Now()));
  for (const auto& [qty, received] :
       {std::pair<const char*, std::string>{"20", "01/10/2020 09:00:00 AM"}, {"11", lately}})
    lot("LUB-EP2", "MAIN", "A1", qty,
        {{"DateReceived", received}, {"ReOrderPT", "12"}, {"ReOrderQty", "24"}, {"MaxQty", "40"}});
  // The open quantities are 0 and 5. Adding the lines up first would give 11 - 8 = 3, which is the
  // wrong figure this guards against.
  testsupport::writeRequisitions(site.root() + "/ombrane", {{"LUB-EP2", "6", "8"}, {"LUB-EP2", "5", "0"}});
  // The issue history lists items from the log, so report 46 needs one check-out inside its date
  // range to have a row that shows the on-hand figure.
  logRow({{"xDate", "02/10/2024"},
          {"xTime", "09:00:00 AM"},
          {"xUser", "JSMITH"},
          {"xType", "CHECK-OUT"},
          {"xItem", "LUB-EP2"},
          {"xFromST", "A1"},
          {"xQty", "1"},
          {"xCost", "2"},
          {"Notes", "x"}});
  using reports::PadRight;
  for (const bool expiredIssuable : {false, true}) {
    SCOPED_TRACE(expiredIssuable);
    // The flag at position 12 decides whether expired lots may be issued. It moves the on-hand
    // figure from 11 to 31, and the reports below must move with it.
    host::ctx().OptionFlags[12] = expiredIssuable ? '1' : '0';
    const double onHand = expiredIssuable ? 31 : 11;
    const std::string ohq = vb::Format(vb::Variant(onHand), "0.0##");
    EXPECT_EQ(browser::onHandTotal("LUB-EP2"), onHand);
    // The deltas follow from the same figure: against the reorder point of 12 it is -1.0 with 11
    // on hand and 19.0 with 31.
    const auto delta = [&](double from) { return vb::Format(vb::Variant(onHand - from), "0.0##"); };
    // Below its reorder point of 12 only while the expired lots cannot be issued.
    const bool low = !expiredIssuable;
    Lines lines = trimmed(runReport(30));
    EXPECT_EQ(lines.back(),
              std::string("Total Number of locations below Reorder Point: ") + (low ? "1" : "0"));
    lines = trimmed(runReport(35));
    EXPECT_EQ(lines.back(),
              std::string("Total Number of locations below Reorder Point: ") + (low ? "1" : "0"));
    if (low) {
      EXPECT_EQ(lines[4], " MAIN" + sp(20) + "A1" + sp(28) + PadRight(ohq, 15) + " " +
                              PadRight(delta(12), 13) + PadRight("5.0", 15) +
                              PadRight("\xC2\xB7\xC2\xB7\xC2\xB7", 10));
    }
    runReport(45);
    // The grid holds its heading row and an empty last row, so 2 means no record and 3 means one.
    EXPECT_EQ(gridRows.size(), low ? 3u : 2u);
    if (low) {
      EXPECT_EQ(gridRows[1][4], ohq);
    }
    lines = trimmed(runReport(42));
    EXPECT_EQ(lines[3], "LUB-EP2: Grease");
    EXPECT_EQ(lines[4], sp(15) + PadRight(ohq, 52) + PadRight("5.0", 23) + PadRight("0.0", 22));
    for (const int number : {37, 38}) {
      lines = trimmed(runReport(number, {"ACME"}));
      // Report 37 subtracts the maximum of 40 and report 38 the reorder point of 12, which gives
      // -29.0 and -1.0 in the first round.
      EXPECT_EQ(lines[6], sp(38) + PadRight(ohq, 8) + " " + PadRight("12.0", 21) + PadRight("40.0", 20) +
                              " " + PadRight(delta(number == 37 ? 40 : 12), 20))
          << number;
    }
    runReport(46, {"ok"});
    EXPECT_EQ(gridRows[1][3], ohq);
  }
}

// The grid keeps an empty row after its records; its printout counts and prints the records only.
TEST_F(Values, GridOfItemsBelowTheirReorderPoint) {
  item("A-1", "Anchor", {{"Active", "NO"}, {"ROReq", "0"}});
  lot("A-1", "MAIN", "R1", "3", {{"ReOrderPT", "5"}, {"ReOrderQty", "10"}});
  // The callback runs while the grid is open and starts the printout from there. The handler for
  // frmPrint is set before the click and closes that dialog at once, so the run can go on.
  whileGridShown = [&](ui::Form& output) {
    modal.on("frmPrint", [](ui::Form& f) { f.Unload(); });
    output.fire("Command10", "Click");
  };
  runReport(45);
  // This report goes to the grid, so the text viewer must stay closed.
  EXPECT_FALSE(viewerShown);
  EXPECT_EQ(gridCaption, "Report (Output) - Items below reorder point.");
  EXPECT_EQ(gridRows,
            (Rows{{"Item", "Description", "Warehouse", "Stock Location", "OHQ", "RP", "RQ", "Delta"},
                  {"A-1 (INACTIVE)", "Anchor", "MAIN", "R1", "3.0", "5.0", "10.0", "-2.0"},
                  {"", "", "", "", "", "", "", ""}}));
  const std::string printed = page();
  EXPECT_NE(printed.find("<p>Records: 1</p>"), std::string::npos);
  std::size_t records = 0;
  // The search looks for the ruled row in the printout, and stepping one character on after a hit
  // keeps it from finding the same place again. Two hits would mean that the empty grid row had
  // been printed as a record.
  for (std::size_t at = 0;
       (at = printed.find("<TR><TD><HR></TD><TD><HR></TD></TR>", at)) != std::string::npos; ++at)
    ++records;
  EXPECT_EQ(records, 1u);
}

TEST_F(Values, CapacityPercentageColoursTheBands) {
  host::settings().CapLow = 25;
  host::settings().CapHigh = 100;
  item("A-1", "Anchor");
  item("B-2", "Bolt");
  lot("A-1", "MAIN", "R1", "4", {{"MaxQty", "7"}});
  runReport(47);
  EXPECT_EQ(gridCaption, "Report (Output) - Capacity Percentage by Item");
  // The figure is on hand over maximum: 4 / 7 = 57.1%. An item without lots shows "0%" with no
  // decimal. Unlike report 45, this grid has no empty row at its end.
  EXPECT_EQ(gridRows, (Rows{{"Item (Part No.)", "Item Description", "Capacity %"},
                            {"A-1", "Anchor", "57.1%"},
                            {"B-2", "Bolt", "0%"}}));
}

// The report reads every item's figures at once; each must be the one the single-item look-up
// gives: distinct maxima per location, items matched without regard to case (but not to hyphens),
// no lots, no maximum, a maximum that is no number.
TEST_F(Values, CapacityPercentageGivesEachItemItsOwnLookUpFigure) {
  item("A-1", "Anchor");
  item("B-2", "Bolt");
  item("C-3", "Clamp");
  item("CO-OP", "Coupling");
  item("COOP", "Cooper");
  item("D-4", "Dowel");
  lot("A-1", "MAIN", "R1", "4", {{"MaxQty", "10"}});
  lot("A-1", "MAIN", "R1", "2", {{"MaxQty", "10"}});  // the same maximum of a location counts once
  lot("A-1", "MAIN", "r1", "1", {{"MaxQty", "5"}});   // another maximum of it counts too
  lot("A-1", "EAST", "E1", "0.5", {{"MaxQty", "20"}});
  // On hand is 4 + 2 + 1 + 0.5 + 1 = 8.5 and the maxima are 10 + 5 + 20 + 15 = 50, which gives
  // 17.0%.
  lot("a-1", "WEST", "W1", "1", {{"MaxQty", "15.0"}});  // 8.5 of 50
  lot("C-3", "MAIN", "R2", "3");
  // With one maximum missing and the other no number, there is nothing to divide by. The figure
  // must come out as 0% rather than fail the report.
  lot("C-3", "MAIN", "R3", "3", {{"MaxQty", "abc"}});
  // If hyphens were ignored, COOP would share this lot. It must stay at 0% while CO-OP has 1 / 4 =
  // 25.0%.
  lot("CO-OP", "MAIN", "R4", "1", {{"MaxQty", "4"}});
  lot("D-4", "MAIN", "R1", "3", {{"MaxQty", "8"}});
  lot("D-4", "EAST", "R1", "3", {{"MaxQty", "8"}});  // same bin name in another warehouse: 6 of 16
  runReport(47);
  const std::map<std::string, std::string> expected{{"A-1", "17.0%"},   {"B-2", "0%"},  {"C-3", "0%"},
                                                    {"CO-OP", "25.0%"}, {"COOP", "0%"}, {"D-4", "37.5%"}};
  // One heading row and one row for each item. The loop looks at the rows that are there, so a
  // missing item would be noticed only by this count.
  ASSERT_EQ(gridRows.size(), expected.size() + 1);
  for (std::size_t r = 1; r < gridRows.size(); ++r) {
    const std::string& item = gridRows[r][0];
    // The lookup with at throws for an item that is not in the map, so an unexpected row fails the
    // test and is not passed over.
    EXPECT_EQ(gridRows[r][2], expected.at(item)) << item;
    EXPECT_EQ(gridRows[r][2], catalog::GetCapacityUtilization(item)) << item;
  }
}

// Rows by item, then stock location, then cost, whatever order the log holds them in.
TEST_F(Values, IssueHistoryRowsComeByItemThenStockLocationThenCost) {
  item("A-1", "Anchor");
  item("B-2", "Bolt");
  struct Issue {
    const char *item, *loc, *cost;
  };
  // Seven issues fall into five groups of equal item, stock location and cost. A-1 in R9 at 3 and
  // B-2 in R1 at 2.5 each occur twice, which is where the counts of 2 come from.
  const Issue issues[] = {{"B-2", "R2", "2.5"}, {"A-1", "R9", "3"}, {"B-2", "R1", "2.5"},
                          {"A-1", "R9", "2.5"}, {"A-1", "R1", "3"}, {"B-2", "R1", "2.5"},
                          {"A-1", "R9", "3"}};
  for (const Issue& i : issues)
    logRow({{"xDate", "02/10/2024"},
            {"xTime", "09:00:00 AM"},
            {"xUser", "JSMITH"},
            {"xType", "CHECK-OUT"},
            {"xItem", i.item},
            {"xFromST", i.loc},
            {"xQty", "1"},
            {"xCost", i.cost},
            {"Notes", "x"}});
  runReport(46, {"ok"});
  Rows shown;
  for (std::size_t r = 1; r + 1 < gridRows.size(); ++r)  // the grid ends with an empty row
    shown.push_back({gridRows[r][0], gridRows[r][2], gridRows[r][4], gridRows[r][6]});
  EXPECT_EQ(shown, (Rows{{"A-1", "R1", "1", "3.00"},
                         {"A-1", "R9", "1", "2.50"},
                         {"A-1", "R9", "2", "3.00"},
                         {"B-2", "R1", "2", "2.50"},
                         {"B-2", "R2", "1", "2.50"}}));
}

TEST_F(Values, IssueHistoryAndWorkOrderConsumptionsOfADateRange) {
  item("A-1", "Anchor", {{"Currency", "USD"}});
  lot("A-1", "MAIN", "R1", "7");
  auto issue = [&](const char* date, const char* type, const char* qty, const char* cost, const char* notes) {
    logRow({{"xDate", date},
            {"xTime", "02:15:30 PM"},
            {"xUser", "JSMITH"},
            {"xType", type},
            {"xItem", "A-1"},
            {"xFromST", "R1"},
            {"xQty", qty},
            {"xCost", cost},
            {"Notes", notes}});
  };
  // The range runs from 02/04/2024 to 03/05/2024 and takes in both ends: this issue and the next
  // lie on its first and last day. The one of 02/03 is a day too early, and the CHECK-IN is not an
  // issue.
  issue("02/04/2024", "CHECK-OUT", "1", "2.5", "x");
  issue("03/05/2024", "WO CONSUME", "2", "2.5", "Work Order #000123");
  issue("02/03/2024", "CHECK-OUT", "9", "2.5", "x");
  issue("03/01/2024", "CHECK-IN", "5", "2.5", "x");
  runReport(46, {"ok"});
  EXPECT_EQ(gridCaption, "Report (Output) - Transactions by Item (02/04/2024 - 03/05/2024)");
  // The two issues share one cost and so form one row: 1 + 2 = 3.0 pieces at 2.50 make 7.50. The
  // 7.0 is the stock on hand, not a figure from the log.
  EXPECT_EQ(gridRows[1],
            (std::vector<std::string>{"A-1", "Anchor", "R1", "7.0", "2", "3.0", "2.50", "7.50", "USD"}));
  EXPECT_EQ(gridRows.size(), 3u);
  // A user from whom option A30 hides costs sees neither the unit price nor the total.
  host::ctx().OptionFlags[30] = '1';
  host::ctx().UserLevel = "1";
  runReport(46, {"ok"});
  EXPECT_EQ(gridRows[1], (std::vector<std::string>{"A-1", "Anchor", "R1", "7.0", "2", "3.0", "[HIDDEN]",
                                                   "[HIDDEN]", "USD"}));
  // Level "2" sees costs again although the flag is still set, so the hiding checked above does
  // not carry over into the next report.
  host::ctx().UserLevel = "2";
  // Report 90 takes the WO CONSUME row alone, which leaves one record between the heading and the
  // empty last row.
  runReport(90, {"ok"});
  EXPECT_EQ(gridCaption, "Report (Output) - Work Order Consumptions (02/04/2024 - 03/05/2024)");
  EXPECT_EQ(gridRows[1][0], "03/05/2024 02:15:30 PM");
  // The work order number is cut out of the notes, "Work Order #000123", and keeps its leading
  // zeros because it is treated as text.
  EXPECT_EQ(gridRows[1][3], "000123");
  EXPECT_EQ(gridRows[1][4], "(Unknown)");
  EXPECT_EQ(gridRows.size(), 3u);
  // The empty answer cancels the date range. The run must end there: no viewer opens, and
  // frmDateRange is the last dialog that was shown.
  runReport(90, {""});
  EXPECT_FALSE(viewerShown);
  EXPECT_TRUE(modal.shown().back() == "frmDateRange");
}

}  // namespace
