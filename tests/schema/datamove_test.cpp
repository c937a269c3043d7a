// What the steps do to the rows: lot costs (V20), manufacturers moved out of the items (V26),
// stored numbers in their formats (V27), parents moved to Relations (V40).
#include <gtest/gtest.h>

#include <algorithm>

#include "schema/checks.h"
#include "schema/upgrade.h"
#include "support/site.h"
#include "vb/dates.h"

using schematest::rows;
using testsupport::TempSite;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Rows compare as text, column by column, so an expected list written out by hand has to be in
// that same order.
Rows sorted(Rows r) {
  std::sort(r.begin(), r.end());
  return r;
}

// Applies the steps before `key` directly, as earlier starts would have.
void applyStepsBefore(const std::string& key) {
  // The loop returns before the named step runs, which leaves that step for the test to call. A
  // key that matches no step would run them all.
  for (auto& s : schema::upgradeSteps()) {
    if (key == s.Key) return;
    s.Run();
  }
}

// V20 is the first step, so it runs here on the bare first installation with nothing applied
// before it.
TEST(UpgradeData, LotsTakeTheirItemsCost) {
  TempSite site(TempSite::Layout::FirstInstallation);
  dao::Database items = site.open("gTalm.mdb");
  // B'2 shows that an apostrophe in an item number does not upset the cost lookup. C3 has an empty
  // cost and D4 a Null one, and both have to end as Null in the lots.
  for (auto [item, cost] : std::vector<std::pair<std::string, vb::Variant>>{
           {"A1", "7"}, {"B'2", "2.5"}, {"C3", ""}, {"D4", vb::Variant::null()}})
    items.Execute("Insert into gItems (Item, Cost) values (?, ?)", {item, cost});
  // A1 has two lots, and both must receive the cost. Z9 has a lot but no row in gItems.
  for (const char* lot : {"A1", "A1", "B'2", "C3", "D4", "Z9"})
    items.Execute("Insert into Inventory (Item, Quantity) values (?, '1')", {lot});
  schema::UpgradeToV20();

  // An item without a cost, or without a catalog row, leaves its lots without cost.
  EXPECT_EQ(
      sorted(rows(items, "Select Item, Cost from Inventory")),
      (Rows{{"A1", "7"}, {"A1", "7"}, {"B'2", "2.5"}, {"C3", "<null>"}, {"D4", "<null>"}, {"Z9", "<null>"}}));
  // Distinct folds equal stamps together, so a single SYSTEM row means that all four items were
  // stamped, including those without a cost.
  EXPECT_EQ(rows(items, "Select Distinct LastUpdatedBy from gItems"), (Rows{{"SYSTEM"}}));
}

// The upgrade's stamp on the items is month first on a day-first site too, as readers take it.
TEST(UpgradeData, ItemsStampedMonthFirstOnADayFirstSite) {
  TempSite site(TempSite::Layout::FirstInstallation);
  dao::Database items = site.open("gTalm.mdb");
  items.Execute("Insert into gItems (Item, Cost) values ('A1', '7')");
  // The date order and the clock outlive this test, so both are put back before the result is
  // checked.
  vb::setMonthFirst(false);
  // Day and month are both 12 or less, so a swapped order would still look like a valid date:
  // 05/12/2026 instead of 12/05/2026. The hour 14 also shows the change to 02 PM.
  vb::setClock([] { return vb::DateTime{vb::DateSerial(2026, 12, 5).serial + vb::TimeSerial(14, 7, 9).serial}; });
  schema::UpgradeToV20();
  vb::setClock({});
  vb::setMonthFirst(true);
  EXPECT_EQ(rows(items, "Select LastUpdated from gItems"), (Rows{{"12/05/2026 02:07:09 PM"}}));
}

// The two steps run in order because V27 also formats the CPU values that V26 copies into MfgVend.
// The lots are added between them, after V20 has run, so their costs stay as written here until
// V27.
TEST(UpgradeData, ManufacturersMoveAndNumbersTakeTheirFormats) {
  TempSite site(TempSite::Layout::FirstInstallation);
  dao::Database items = site.open("gTalm.mdb");
  items.Execute(
      "Insert into gItems (Item, OrgMfg, MfgPart, Model, Cost, LeadTime) "
      "values ('A1', 'ACME', 'P-1', 'M1', '7', '2 WEEKS')");
  // A2 has an empty manufacturer, A3 a Null one, and A4 a name with no other details. Together
  // with the complete A1 they cover each way a row can be moved or passed over.
  items.Execute("Insert into gItems (Item, OrgMfg, Cost) values ('A2', '', '2.5')");
  items.Execute("Insert into gItems (Item, Cost) values ('A3', '1.125')");
  items.Execute("Insert into gItems (Item, OrgMfg) values ('A4', 'BETA')");
  applyStepsBefore("V26");
  schema::UpgradeToV26();

  // An empty or Null manufacturer gives no row; missing values become empty texts.
  EXPECT_EQ(sorted(rows(items, "Select * from MfgVend")),
            (Rows{{"A1", "1", "ACME", "P-1", "M1", "7", "2 WEEKS", "1"},
                  {"A4", "1", "BETA", "", "", "", "", "1"}}));
  // The four moved columns leave gItems, while Cost is only copied: A1's 7 stands in its MfgVend
  // row and in its item.
  auto def = items.GetTableDef("gItems");
  for (const char* gone : {"OrgMfg", "MfgPart", "Model", "LeadTime"}) EXPECT_FALSE(def->field(gone)) << gone;
  EXPECT_TRUE(def->field("Cost"));

  // Quantities "0.0##", costs "0.00#"; reorder points keep their text; Null stays Null.
  const Rows lots{{"5", "5", "5", "5", "7"},
                  {"2.50", "2.50", "2.50", "2.50", "2.5"},
                  {"0.125", "12", "0.125", "0.125", "1.125"},
                  {"1.23456", "1", "10", "3", "<null>"}};
  for (auto& l : lots) {
    dao::Params p;
    // Turns the text that rows() prints for Null back into a real Null, so the same notation
    // serves for input and result.
    for (auto& v : l) p.push_back(v == "<null>" ? vb::Variant::null() : vb::Variant(v));
    items.Execute(
        "Insert into Inventory (Item, Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost) values "
        "('A1', ?, ?, ?, ?, ?)",
        p);
  }
  items.Execute(
      "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values "
      "('A1', '3', 'WO1', '01/01/2025 08:00:00 AM')");
  schema::UpgradeToV27();

  // With "0.0##" 1.23456 rounds to 1.235, 2.50 loses its last zero and 5 gains one. With "0.00#" 7
  // becomes 7.00 and 1.125 keeps its third decimal. The reorder point 2.50 comes back unchanged.
  EXPECT_EQ(sorted(rows(items, "Select Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost from Inventory")),
            sorted(Rows{{"5.0", "5", "5.0", "5.0", "7.00"},
                        {"2.5", "2.50", "2.5", "2.5", "2.50"},
                        {"0.125", "12", "0.125", "0.125", "1.125"},
                        {"1.235", "1", "10.0", "3.0", "<null>"}}));
  EXPECT_EQ(sorted(rows(items, "Select Item, Cost from gItems")),
            (Rows{{"A1", "7.00"}, {"A2", "2.50"}, {"A3", "1.125"}, {"A4", "<null>"}}));
  EXPECT_EQ(rows(items, "Select Quantity from InvReserved"), (Rows{{"3.0"}}));
  // A4's empty CPU stays empty and does not turn into 0.00.
  EXPECT_EQ(sorted(rows(items, "Select CPU from MfgVend")), (Rows{{""}, {"7.00"}}));
}

TEST(UpgradeData, ManufacturerColumnsStayWhenARowCannotMove) {
  TempSite site(TempSite::Layout::FirstInstallation);
  dao::Database items = site.open("gTalm.mdb");
  // An item with an empty number: MfgVend admits no empty item.
  items.Execute("Insert into gItems (Item, OrgMfg) values ('', 'ACME')");
  // Added after the row that cannot move, to show that one refused row does not keep the others
  // from moving.
  items.Execute("Insert into gItems (Item, OrgMfg) values ('A1', 'BETA')");
  applyStepsBefore("V26");
  schema::UpgradeToV26();
  // Reading OrgMfg also proves that the column still exists. Dropping it would lose ACME, which
  // has no row in MfgVend.
  EXPECT_EQ(rows(items, "Select OrgMfg from gItems where Item = ''"), (Rows{{"ACME"}}));
  EXPECT_EQ(rows(items, "Select Mitem, CompName from MfgVend"), (Rows{{"A1", "BETA"}}));
}

TEST(UpgradeData, ParentsMoveToRelations) {
  TempSite site(TempSite::Layout::FirstInstallation);
  dao::Database items = site.open("gTalm.mdb");
  // P1 is the parent of two items and must give two relations. The empty and the Null parent must
  // give none, and O'HARE carries an apostrophe through the move.
  for (auto [item, parent] : std::vector<std::pair<std::string, vb::Variant>>{
           {"B1", "P1"}, {"B2", ""}, {"B3", vb::Variant::null()}, {"B4", "P1"}, {"B5", "O'HARE"}})
    items.Execute("Insert into gItems (Item, Parent) values (?, ?)", {item, parent});
  applyStepsBefore("V40");
  dao::Database log = site.open("gXact.mdb");
  // Written before V40 and without xCustNotes, so the single space read at the end shows what the
  // step leaves in existing log rows.
  log.Execute(
      "Insert into Trans (xDate, xType, xCost, xCostCenter) values ('01/02/2025', 'CHECK-IN', ' ', ' ')");
  schema::UpgradeToV40();

  // Each item with a parent becomes a Child row with the quantity 1.0, already in the one-decimal
  // format that V27 gives to quantities.
  EXPECT_EQ(sorted(rows(items, "Select Parent, Child, Qty from Relations")),
            (Rows{{"O'HARE", "B5", "1.0"}, {"P1", "B1", "1.0"}, {"P1", "B4", "1.0"}}));
  auto def = items.GetTableDef("gItems");
  EXPECT_FALSE(def->field("Parent"));
  EXPECT_EQ(rows(log, "Select xCustNotes from Trans"), (Rows{{" "}}));
}

}  // namespace
