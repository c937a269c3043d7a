// Single-value item lookups and equipment lookups.
#include "catalog/lookupvalues.h"

#include <gtest/gtest.h>

#include "catalog/lookup_fixture.h"
#include "host/context.h"
#include "shared/lookupequipment.h"
#include "ui/lists.h"

using namespace catalog;
using lookuptest::LookupSite;

namespace {

// Checks the item and equipment lookups against small databases filled with rows chosen to hit
// their edge cases. SetUp writes four items, two warehouses and three lots, and the ValueLookups
// tests then ask for one value at a time by item number. What a lookup gives when it finds nothing
// differs: an empty text, a single blank, "0%" or 0, and callers can tell these apart. The
// equipment test builds its own site, because its description lookup depends on a batch being
// opened first.
class ValueLookups : public ::testing::Test {
 protected:
  void SetUp() override {
    dao::Database db = site.items();
    // Items differ in the sixth and seventh values after db. The sixth is NO where the item's own
    // cost center applies and YES where the warehouse's does; the seventh is what GetItemActive
    // returns and GetItemUsageState grades.
    lookuptest::addItem(db, "P1", " Pump seal ", "EA", "USD", "cc-own", "NO", "YES", "SEALS");
    lookuptest::addItem(db, "P2", "", "", "", "", "YES", "con");
    lookuptest::addItem(db, "P3", "Valve", "", "", "", "NO", "NO");
    lookuptest::addItem(db, "P4", "Gasket", "", "", "", "YES", "YES");
    db.Execute("Update gItems set Consigned = 'YES' where Item = 'P1'");
    db.Execute("Insert into gWH (Warehouse, CostCenter) values ('MAIN', 'wh-cc')");
    db.Execute("Insert into gWH (Warehouse, CostCenter) values ('EMPTY', Null)");
    // Two lots at one location, each carrying that location's maximum of 50, so a maximum added up
    // per lot would show as a wrong percentage.
    for (const char* q : {"10", "15"})
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, MaxQty) values ('P1', 'MAIN', 'A1', "
          "?, '50')",
          {q});
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, MaxQty) values ('P3', 'MAIN', 'A1', "
        "'5', '0')");
  }
  LookupSite site;
};

TEST_F(ValueLookups, ItemTextsUpperCaseTheirKeyOrUseItUnchanged) {
  // Description, consigned and active trim and upper-case the key, so "p1 " finds P1. Cost center
  // and type take it as given, so "P1 " finds nothing. An apostrophe in the key gives an empty
  // text, not an error.
  struct Case {
    std::string (*lookup)(const std::string&);
    std::string key, expected;
  } cases[] = {
      {GetItemDescription, "p1 ", "Pump seal"},
      {GetItemDescription, "P2", ""},
      {GetItemDescription, "NOPE", ""},
      {GetItemConsigned, " p1", "YES"},
      {GetItemActive, "p2", "con"},
      {GetItemCostCenter, "P1", "cc-own"},
      {GetItemCostCenter, "P1 ", ""},
      {GetItemCostCenter, "  ", ""},
      {GetItemType, "P1", "SEALS"},
      {GetItemType, " P1", ""},
      {GetItemDescription, "P'1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lookup(c.key), c.expected) << c.key;
}

TEST_F(ValueLookups, UsageStateRunsOnTheCallersConnection) {
  dao::Database db = site.items();
  // "con" gives 2, NO gives 1 and YES gives 0; an unknown item also gives 0, so 0 does not prove
  // that the item exists.
  EXPECT_EQ(GetItemUsageState(db, "P2"), 2);
  EXPECT_EQ(GetItemUsageState(db, "P3"), 1);
  EXPECT_EQ(GetItemUsageState(db, "P1"), 0);
  EXPECT_EQ(GetItemUsageState(db, "NOPE"), 0);
  EXPECT_TRUE(db.isOpen());
}

TEST_F(ValueLookups, EffectiveCostCenter) {
  EXPECT_EQ(GetEffectiveCostCenter("p1", "main"), "CC-OWN");   // the item's own
  EXPECT_EQ(GetEffectiveCostCenter("p2 ", " main"), "WH-CC");  // the warehouse's
  // A single blank means that no cost center was found; an empty text means the item's own one is
  // empty.
  EXPECT_EQ(GetEffectiveCostCenter("P2", "EMPTY"), " ");
  EXPECT_EQ(GetEffectiveCostCenter("P2", "NOWHERE"), " ");
  EXPECT_EQ(GetEffectiveCostCenter("NOPE", "MAIN"), " ");
  EXPECT_EQ(GetEffectiveCostCenter("P3", "MAIN"), "");  // own cost center, empty
}

TEST_F(ValueLookups, ReceiptCostCenterFollowsTheCheckInWarehouse) {
  EXPECT_EQ(GetReceiptCostCenter("P1"), "cc-own");  // stored case
  site.invIn.Load();
  EXPECT_EQ(GetReceiptCostCenter("P2"), "");  // no warehouse chosen
  site.invIn.combo("Combo1").AddItem("MAIN");
  site.invIn.combo("Combo1").setText("MAIN");
  EXPECT_EQ(GetReceiptCostCenter("P2"), "WH-CC");
  EXPECT_EQ(GetReceiptCostCenter(""), "");
}

TEST_F(ValueLookups, CapacityUtilization) {
  // (10 + 15) / 50 = 50.0%: quantities add up over the lots, the shared maximum counts once.
  EXPECT_EQ(GetCapacityUtilization("P1"), "50.0%");
  EXPECT_EQ(GetCapacityUtilization("P3"), "0%");  // maximum 0
  EXPECT_EQ(GetCapacityUtilization("P4"), "0%");  // no lots
  EXPECT_EQ(GetCapacityUtilization(" "), "");
}

TEST_F(ValueLookups, CountItemsAndAMissingDatabase) {
  CountItems();
  EXPECT_EQ(lookupState().ItemCount, 4);
  // From here on the data folder does not exist. The count must fall back to 0 instead of keeping
  // the 4 from before.
  host::ctx().DataPath = "/nonexistent";
  CountItems();
  EXPECT_EQ(lookupState().ItemCount, 0);
  EXPECT_EQ(GetItemDescription("P1"), "");
  EXPECT_EQ(GetEffectiveCostCenter("P1", "MAIN"), " ");
  EXPECT_EQ(GetCapacityUtilization("P1"), "0%");
}

TEST(EquipmentLookups, DescriptionsInABatchAndDetailLines) {
  LookupSite site;
  site.equipment().Execute(
      "Insert into Equip (e_ID, e_Desc, e_Model, e_Status) values ('PMP-3', ' pump 3 ', Null, 'in service')");
  EXPECT_EQ(shared::GetEquipmentDescription("PMP-3"), "");  // outside a batch
  shared::OpenEquipmentDatabase();
  EXPECT_EQ(shared::GetEquipmentDescription(" pmp-3 "), "pump 3");
  EXPECT_EQ(shared::GetEquipmentDescription("NONE"), "");
  EXPECT_EQ(GetItemDescription("X"), "");  // a value lookup inside the batch leaves it open
  // Still answered, so the item lookup did not close the batch's connection.
  EXPECT_EQ(shared::GetEquipmentDescription("PMP-3"), "pump 3");
  shared::CloseEquipmentDatabase();
  EXPECT_EQ(shared::GetEquipmentDescription("PMP-3"), "");

  dao::Database db = site.equipment();
  // Six upper-case fields joined by five middle dots (UTF-8 C2 B7). A Null or unset field stays
  // empty but keeps its dot, so positions hold; an unknown number gives the five dots alone.
  EXPECT_EQ(shared::GetEquipmentDetails(db, "pmp-3"),
            "PUMP 3\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7IN SERVICE\xC2\xB7");
  EXPECT_EQ(shared::GetEquipmentDetails(db, "NONE"), "\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7");

  site.removeEquipmentAddIn();
  shared::OpenEquipmentDatabase();
  EXPECT_EQ(shared::GetEquipmentDescription("PMP-3"), "");
  // Empty rather than five dots, even though the connection passed in is the same one as before.
  EXPECT_EQ(shared::GetEquipmentDetails(db, "PMP-3"), "");
}

}  // namespace
