// The data steps of the lookup lists: add with its duplicate test, delete with its in-use tests.
#include <gtest/gtest.h>

#include "catalog/lookup_fixture.h"
#include "catalog/lookuptables.h"

using namespace catalog;
using lookuptest::LookupSite;

namespace {

// A list, and one place that uses a value of it.
struct Case {
  // The code by which lookupList finds the list.
  const char* code;
  bool equipment;
  const char* useSql;  // in gTalm.mdb, or gEInfo.mdb when it names Equip
};
// The uses hold a lower-case 'v' while the test adds and deletes "V", so the in-use test has to
// ignore case. An empty statement marks a list without an in-use case here.
const Case kCases[] = {
    {"UN", true, "Insert into Equip (e_ID, e_WeightUnit) values ('E1', 'v')"},
    {"CC", true, "Insert into gWH (Warehouse, CostCenter) values ('W1', 'v')"},
    {"CU", true, "Insert into gItems (Item, Currency) values ('I1', 'v')"},
    {"LC", true, "Insert into Equip (e_ID, e_Bldg) values ('E1', 'v')"},
    {"IT", false, "Insert into gItems (Item, ItemType) values ('I1', 'v')"},
    {"ST", false, ""},
    {"LT", false, ""},
};

TEST(LookupData, AddRefusesDuplicatesWhateverTheirCaseAndDeleteHonoursConstraints) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    // A new site for each case keeps the row counts below starting from zero.
    LookupSite site;
    const LookupList& list = *lookupList(c.code);
    auto file = [&] { return c.equipment ? site.equipment() : site.items(); };
    EXPECT_EQ(addLookupValue(list, "V").change, LookupChange::Done);
    // Sub-types are the one list here that accepts a value twice, so "V" and "v" give two rows
    // where the others keep one.
    const bool takesDuplicates = std::string(c.code) == "ST";
    EXPECT_EQ(addLookupValue(list, "v").change,
              takesDuplicates ? LookupChange::Done : LookupChange::Duplicate);
    EXPECT_EQ(LookupSite::column(file(), list.table, list.column).size(), takesDuplicates ? 2u : 1u);
    if (*c.useSql) {
      const bool inEquip = std::string(c.useSql).find("Equip") != std::string::npos;
      LookupSite::exec(inEquip ? site.equipment() : site.items(), c.useSql);
      // The last argument turns the in-use test on. The same delete with false goes through
      // further down, although the row that uses the value is still there.
      const LookupOutcome refused = deleteLookupValue(list, "V", true);
      EXPECT_EQ(refused.change, LookupChange::InUse);
      EXPECT_EQ(LookupSite::column(file(), list.table, list.column).size(), 1u);
    }
    // For ST this one call must remove both "V" and "v", since the column is expected to be empty
    // afterwards.
    EXPECT_EQ(deleteLookupValue(list, "V", false).change, LookupChange::Done);
    EXPECT_TRUE(LookupSite::column(file(), list.table, list.column).empty());
  }
}

TEST(LookupData, AFailedInsertIsAFailureNotASuccess) {
  LookupSite site;
  // The Unit column takes 50 characters, so 60 make the insert itself fail, after the duplicate
  // test has found nothing.
  EXPECT_EQ(addLookupValue(*lookupList("UN"), std::string(60, 'U')).change, LookupChange::Failed);
  EXPECT_TRUE(LookupSite::column(site.equipment(), "Units", "Unit").empty());
  EXPECT_EQ(lookupList("XX"), nullptr);
}

}  // namespace
