// Loaders of the lookup lists: values, leading entries, an absent equipment add-in, failures.
#include "catalog/lookuploaders.h"

#include <gtest/gtest.h>

#include "catalog/lookup_fixture.h"
#include "host/context.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

using namespace catalog;
using lookuptest::LookupSite;

namespace {

// Copies the entries in the order the list shows them, so comparisons also cover sorting.
std::vector<std::string> entries(const ui::ComboBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

class Loaders : public ::testing::Test {
 protected:
  // A sorted list as the editors have, and the main window's unsorted filter lists.
  ui::ComboBox& sorted() { return site.wh.combo("Combo6"); }
  ui::ComboBox& filter() { return site.main.combo("Combo3"); }
  LookupSite site;
};

// Seeds awkward values (stray spaces, mixed case, doubles, blanks, Nulls) and runs each loader in
// the table over them.
TEST_F(Loaders, ValuesAreTrimmedAndUpperCasedBehindTheirLeadingEntry) {
  dao::Database e = site.equipment();
  dao::Database i = site.items();
  // "a-1" and "A-1" become the same text but both stay: cost centers are not reduced to distinct
  // values, so A-1 is expected twice.
  for (const char* v : {"b-2 ", "a-1", "A-1"}) e.Execute("Insert into CostCenters (Account) values (?)", {v});
  // A Null unit is not skipped; it shows as the empty entry in front of EA.
  e.Execute("Insert into Units (Unit) values (Null)");
  e.Execute("Insert into Units (Unit) values ('ea')");
  for (const char* v : {"zeta", " alpha"}) i.Execute("Insert into ItemType (Type) values (?)", {v});
  i.Execute("Insert into SubType (SubType) values ('s1')");
  // The model filter does reduce to distinct values: x2 and X2 give one X2, and the empty, blank
  // and Null models give no entry.
  for (const char* v : {"x2", "X2", "m1 ", "", " "})
    i.Execute("Insert into MfgVend (mItem, Model) values ('I', ?)", {v});
  i.Execute("Insert into MfgVend (mItem, Model) values ('I', Null)");

  // sortedList picks the kind of list a loader is given. The filters get the unsorted one, so
  // their order must come from the loader. An empty expectation still proves that the old entries
  // were removed.
  struct Case {
    void (*load)(ui::ComboBox&);
    bool sortedList;
    std::vector<std::string> expected;
  } cases[] = {
      {LoadItemCostCenters, true, {" ", "A-1", "A-1", "B-2"}},
      {LoadWHCostCenters, true, {"A-1", "A-1", "B-2"}},
      {LoadUnits, true, {"", "EA"}},
      {LoadCurrencies, true, {}},
      {LoadWHLocations, true, {}},
      {LoadItemTypes, true, {"ALPHA", "ZETA"}},
      {LoadSubTypes, true, {" ", "S1"}},
      {LoadSupplierLeadTimes, true, {}},
      {LoadItemTypeFilter, false, {" ALL ITEM TYPES", "ALPHA", "ZETA"}},
      {LoadModelFilter, false, {" ALL MODELS", "M1", "X2"}},
  };
  for (const Case& c : cases) {
    ui::ComboBox& list = c.sortedList ? sorted() : filter();
    list.Clear();
    // The leftover entry and text must be gone after the load, and nothing may be selected.
    list.AddItem("STALE");
    list.setText("STALE");
    c.load(list);
    EXPECT_EQ(entries(list), c.expected) << c.expected.size();
    EXPECT_EQ(list.ListIndex(), -1);
  }
}

TEST_F(Loaders, AnAbsentEquipmentAddInGivesNoneOrLeavesTheListAlone) {
  site.removeEquipmentAddIn();
  ui::BoxScript boxes;
  using Load = void (*)(ui::ComboBox&);
  // These three replace the old entries with NONE and also select it, so a window without the
  // add-in still has a value to show.
  for (Load load : {Load(LoadWHCostCenters), Load(LoadWHLocations), Load(LoadItemCostCenters)}) {
    sorted().AddItem("OLD");
    load(sorted());
    EXPECT_EQ(entries(sorted()), std::vector<std::string>{"NONE"});
    EXPECT_EQ(sorted().Text(), "NONE");
  }
  // Units and currencies behave differently: the list is not even cleared, and KEPT stays.
  for (Load load : {Load(LoadUnits), Load(LoadCurrencies)}) {
    sorted().Clear();
    sorted().AddItem("KEPT");
    load(sorted());
    EXPECT_EQ(entries(sorted()), std::vector<std::string>{"KEPT"});
  }
  EXPECT_TRUE(boxes.transcript().empty());
  EXPECT_EQ(LookupSite::column(site.equipment(), "Units", "Unit").size(), 0u);  // the data is left alone
}

TEST_F(Loaders, AFailedQueryIsRetriedThenLoggedAndShownUnderTheLoadersCode) {
  host::ctx().RetryLimit = 3;
  // Both paths must be broken: item types come from the add-in's own data, cost centers from the
  // equipment add-in's.
  host::ctx().DataPath = "/nonexistent-data";
  host::ctx().DravlinDataPath = "/nonexistent-dravlin";
  ui::BoxScript boxes;
  // One answer for each loader. The box appears after the last attempt and not after each one, so
  // two failing loads show two boxes in spite of the limit of three.
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  sorted().AddItem("BEFORE");
  LoadItemTypes(sorted());
  EXPECT_EQ(entries(sorted()), std::vector<std::string>{"BEFORE"});  // emptied only once the query opens
  LoadItemCostCenters(sorted());
  EXPECT_TRUE(entries(sorted()).empty());  // emptied by every attempt
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM144 : Retrieval Failed");
  // rfind with position 0 tests for a prefix; the error detail after the bracket is not compared.
  EXPECT_EQ(boxes.transcript()[0].prompt.rfind("Could not retrieve data from database.\r\n(", 0), 0u);
  EXPECT_EQ(boxes.transcript()[1].title, "VM141 : Retrieval Failed");
  EXPECT_EQ(host::ctx().RetryCount, 3);
}

TEST_F(Loaders, CompaniesWithoutTheContactAddInHoldOnlyTheBlank) {
  ui::BoxScript boxes;
  sorted().AddItem("OLD");
  // The old entry is replaced by a single blank, and the missing add-in is not reported as an
  // error.
  LoadSupplierCompanies(sorted());
  EXPECT_EQ(entries(sorted()), std::vector<std::string>{" "});
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(Loaders, ItemLookupsFillTheItemEditorsFiveLists) {
  // Without an item editor in the program nothing is filled and nothing fails.
  ui::BoxScript boxes;
  LoadItemLookups();
  EXPECT_TRUE(boxes.transcript().empty());
  // The main window's filters are reached by name.
  LoadItemTypeFilter();
  EXPECT_EQ(entries(filter()), std::vector<std::string>{" ALL ITEM TYPES"});
}

}  // namespace
