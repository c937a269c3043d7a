// The item list and the filter events: what List2 and Label20 show for the filters, the
// equipment filters, the passing states, the resets and the failure report.
#include <gtest/gtest.h>

#include "browser/browser_fixture.h"
#include "browser/filterevents.h"
#include "browser/filterlists.h"
#include "browser/itemlist.h"
#include "host/context.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/menu.h"

namespace browsertest {
namespace {

using Entries = std::vector<std::string>;

// Holds four items whose equipment ids and letter case are close enough to expose loose matching.
// The filter lists are filled last because they are read from the rows added before.
class ItemListTest : public BrowserTest {
 protected:
  ItemListTest() {
    addItem({"A1", "Wrench", "TOOL"});
    addItem({"B2", "Belt", "PART"});
    // Stored in lower case, yet the list is expected to show C3: HAMMER.
    addItem({"c3", "hammer", "TOOL"});
    addItem({"E5", "", ""});
    addLot("A1", "MAIN", "BIN1");
    addLot("B2", "MAIN", "BIN2");
    addLot("c3", "EAST", "BIN1");
    addMfgVend("A1", "1", "ACME", "X1");
    addMfgVend("B2", "2", "O'BRIEN", "X1");
    addAssociation("A1", "PUMP1");
    // PUMP10 begins with PUMP1, so a match on part of an id would wrongly bring in B2.
    addAssociation("B2", "PUMP10");
    addAssociation("c3", "pump1");
    addAssociation("c3", "P-2");
    addAssociation("E5", " ");  // an association without an equipment id passes no id list
    fillFilterLists();
  }
  // Counts detail loads in place of rebuilds, since a rebuild that selects the first entry loads
  // its details. Only the difference between two readings matters.
  int rebuilds() { return detailsShown; }
};

TEST_F(ItemListTest, ListsEveryItemOnceSortedAndCountsThem) {
  browser::RefreshItemList(w);
  EXPECT_EQ(listed(), (Entries{"A1: WRENCH", "B2: BELT", "C3: HAMMER", "E5: "}));
  EXPECT_EQ(w.label("Label20").Caption(), "4");
  EXPECT_EQ(w.list("List2").ListIndex(), 0);
  EXPECT_EQ(w.text("Text1").Text(), "A1");  // the first entry's details are shown

  pick("Combo3", "TOOL");
  EXPECT_EQ(listed(), (Entries{"A1: WRENCH", "C3: HAMMER"}));
  EXPECT_EQ(w.label("Label20").Caption(), "2");
  // The type filter is still TOOL and the only O'BRIEN item is B2, a PART, so the filters together
  // leave nothing. An empty result must show a count of 0 and no message box.
  pick("Combo4", "O'BRIEN");
  EXPECT_EQ(listed(), Entries{});
  EXPECT_EQ(w.label("Label20").Caption(), "0");
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(ItemListTest, EquipmentFilters) {
  struct Case {
    const char* name;
    std::string idList;
    const char* equipment;
    Entries expected;
  };
  // Each id in an id list stands between two middle dots, the bytes C2 B7 in UTF-8, so PUMP does
  // not match PUMP1. The id list is also strict about letter case, unlike the equipment combo box:
  // in the second case C3 comes in through P-2, not through its pump1 row.
  const Case cases[] = {
      {"one equipment, letter case ignored", "", "PUMP1: ", {"A1: WRENCH", "C3: HAMMER"}},
      {"id list, exact ids only",
       "\xC2\xB7PUMP1\xC2\xB7\xC2\xB7P-2\xC2\xB7",
       browser::AllEquipment,
       {"A1: WRENCH", "C3: HAMMER"}},
      {"id list takes the place of the list", "\xC2\xB7PUMP10\xC2\xB7", "PUMP1: ", {"B2: BELT"}},
      {"part of an id or another case",
       "\xC2\xB7PUMP\xC2\xB7\xC2\xB7pUMP1\xC2\xB7",
       browser::AllEquipment,
       {}},
  };
  for (const Case& c : cases) {
    browser::state().EquipFilter = c.idList;
    pick("Combo5", c.equipment);
    // Rebuilds explicitly, so the result does not depend on whether the pick itself changed the
    // selection.
    browser::RefreshItemList(w);
    EXPECT_EQ(listed(), c.expected) << c.name;
  }
}

TEST_F(ItemListTest, PassingStatesLeaveTheListAsItIs) {
  browser::RefreshItemList(w);
  const int before = rebuilds();
  browser::state().MainWindowReady = false;
  // The selection changes, but with the window not ready the list keeps all four entries instead
  // of the two tools.
  pick("Combo3", "TOOL");
  EXPECT_EQ(listed().size(), 4u);
  EXPECT_EQ(rebuilds(), before);

  // A refilled location list has no selection: the entries stay, the count follows them.
  browser::state().MainWindowReady = true;
  browser::LoadStockLocationFilter(w);
  browser::RefreshItemList(w);
  // Combo3 still says TOOL, so a real rebuild would leave two entries; four show that the run was
  // passed over.
  EXPECT_EQ(listed().size(), 4u);
  EXPECT_EQ(w.label("Label20").Caption(), "4");
  EXPECT_EQ(w.text("Text1").Text(), "A1");  // the pane was not cleared
}

TEST_F(ItemListTest, AWarehouseChoiceRefillsTheLocationsAndRebuilds) {
  pick("Combo1", "MAIN");
  ui::ComboBox& locations = w.combo("Combo2");
  // The ALL entry and MAIN's two locations.
  ASSERT_EQ(locations.ListCount(), 3);
  EXPECT_EQ(locations.List(1), "BIN1");
  EXPECT_EQ(locations.List(2), "BIN2");
  EXPECT_EQ(locations.Text(), browser::AllLocations);
  EXPECT_EQ(listed(), (Entries{"A1: WRENCH", "B2: BELT"}));

  pick("Combo1", browser::AllWarehouses);
  // Passing 0 to rfind tests only the start of the text. Both warehouses have a BIN1 and the test
  // leaves open which comes first, so the expected item below is taken from the entry itself.
  EXPECT_EQ(locations.List(1).rfind("s.BIN1 (w.", 0), 0u);
  const std::string entry = locations.List(1);
  pick("Combo2", entry);
  // BIN1 holds A1 in MAIN and C3 in EAST: only the warehouse the entry names applies.
  EXPECT_EQ(listed(), entry == "s.BIN1 (w.MAIN)" ? Entries{"A1: WRENCH"} : Entries{"C3: HAMMER"}) << entry;
}

TEST_F(ItemListTest, ResetsRebuildOnlyWhatChanged) {
  browser::RefreshItemList(w);
  int before = rebuilds();
  w.button("Command33").click();  // already at its ALL entry
  EXPECT_EQ(rebuilds(), before);

  // The saved values belong to Combo1, Combo2 and Combo3 in that order; the other filters go back
  // to their ALL entries.
  browser::state().Services.SavedFilters = [] {
    return std::vector<std::string>{"MAIN", browser::AllLocations, browser::AllItemTypes};
  };
  pick("Combo1", "EAST");
  pick("Combo4", "ACME");
  pick("Combo6", "X1");
  browser::state().EquipFilter = "\xC2\xB7PUMP1\xC2\xB7";
  w.picture("Picture9").setVisible(true);
  w.combo("Combo5").setVisible(false);
  // Read again here because the picks above rebuild the list themselves.
  before = rebuilds();
  w.menu("menResetAll").click();
  // Several filters change at once, but the list may be rebuilt only once.
  EXPECT_EQ(rebuilds(), before + 1);
  EXPECT_EQ(w.combo("Combo1").Text(), "MAIN");
  EXPECT_EQ(w.combo("Combo2").Text(), browser::AllLocations);
  EXPECT_EQ(w.combo("Combo2").List(1), "BIN1");  // the locations follow the warehouse
  EXPECT_EQ(w.combo("Combo4").Text(), browser::AllCompanies);
  EXPECT_EQ(w.combo("Combo6").Text(), browser::AllModels);
  EXPECT_TRUE(browser::state().EquipFilter.empty());
  EXPECT_FALSE(w.picture("Picture9").Visible());
  EXPECT_TRUE(w.combo("Combo5").Visible());
  EXPECT_EQ(listed(), (Entries{"A1: WRENCH", "B2: BELT"}));

  // Command38 while the equipment-listing filter is on: cleared and rebuilt although
  // " ALL EQUIPMENT" was already selected.
  browser::state().EquipFilter = "\xC2\xB7P-2\xC2\xB7";
  w.picture("Picture9").setVisible(true);
  // The reset left MAIN selected, while C3, the only item with P-2, lies in EAST. Changing the
  // warehouse also rebuilds the list under the new id list.
  pick("Combo1", browser::AllWarehouses);
  EXPECT_EQ(listed(), (Entries{"C3: HAMMER"}));
  w.button("Command38").click();
  EXPECT_TRUE(browser::state().EquipFilter.empty());
  EXPECT_EQ(listed().size(), 4u);
}

TEST_F(ItemListTest, APendingAlertItemPutsTheFiltersBack) {
  pick("Combo1", "MAIN");
  pick("Combo3", "PART");
  // Set after the picks, because a rebuild they start would already react to it. MAIN with PART
  // shows only B2, so C3 could not be selected unless the filters were put back.
  host::ctx().PendingAlertItem = "C3";
  browser::RefreshItemList(w);
  EXPECT_EQ(w.combo("Combo1").Text(), browser::AllWarehouses);
  EXPECT_EQ(w.combo("Combo3").Text(), browser::AllItemTypes);
  EXPECT_EQ(listed().size(), 4u);
  EXPECT_EQ(w.list("List2").ListIndex(), -1);  // the caller selects the alert item
}

TEST_F(ItemListTest, AFailedRunIsReportedOnceAndKeepsTheEntries) {
  browser::RefreshItemList(w);
  // The company filter reads this table, so the rebuild started by picking ACME fails.
  items().Execute("Drop table MfgVend");
  // The answer must be waiting before the pick, since the box opens while the pick runs.
  boxes.answer(ui::vbOK);
  pick("Combo4", "ACME");
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM151 : Retrieval Failed");
  EXPECT_EQ(boxes.transcript()[0].prompt.rfind("Could not retrieve data from database.\r\n(", 0), 0u);
  // A successful run would have left only A1; the old count shows that the failure did not touch
  // it.
  EXPECT_EQ(w.label("Label20").Caption(), "4");
}

}  // namespace
}  // namespace browsertest
