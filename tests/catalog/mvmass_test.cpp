// Mass manufacturer/vendor changes over the ticked items, and the stock levels an item brings
// into the editor.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/editor_fixture.h"
#include "catalog/frmMVMass.h"
#include "catalog/frmRen.h"
#include "catalog/stocklevels.h"
#include "host/context.h"
#include "shared/loadedrows.h"
#include "shared/stocklevels.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

// Drives the mass change window through its buttons and compares the supplier rows and standard
// costs in the database before and after. The constructor stores the items first, window() then
// fills in a valid request, and a test queues its message box answers before it presses a button,
// since the boxes are answered from that queue. Command25 updates supplier rows, Command13 deletes
// them and Command11 recalculates standard costs. The last test is separate: it loads an item's
// lots into the shared pending stock levels.
class MassChangeTest : public CatalogTest {
 protected:
  // P1 has two vendor rows (type 2) for ACME, P2 a single manufacturer row (type 1) and P3 none.
  // One vendor update therefore meets an item with duplicates and an item that has the company
  // only under the other type.
  MassChangeTest() {
    addItem("P1", "SEAL");
    addItem("P2", "GASKET");
    addItem("P3", "BELT");
    addMfgVend("P1", "2", "ACME", "1.00");
    addMfgVend("P1", "2", "ACME", "2.00");
    addMfgVend("P2", "1", "ACME", "3.00");
  }
  // The window with P1 and P2 ticked and ACME chosen as a vendor.
  frmMVMass& window() {
    frmMVMass& w = ui::form<frmMVMass>();
    ui::ListBox& items = w.list("List1");
    // The ticks below go by position, so the order of the listing is checked first.
    EXPECT_EQ(items.items(), (std::vector<std::string>{"P1: SEAL", "P2: GASKET", "P3: BELT"}));
    items.setSelected(0, true);
    items.setSelected(1, true);
    w.combo("Combo6").AddItem("ACME");
    w.combo("Combo6").setText("ACME");
    w.option("Option2").setValue(true);
    w.text("Text14").setText("12.5");
    return w;
  }
  // Sorted by item, type and cost, so the expected lists do not depend on the order in which rows
  // were written.
  std::vector<std::string> suppliers() {
    return rows(items(), "Select Mitem, Type, CompName, CPU from MfgVend order by Mitem, Type, CPU");
  }
};

TEST_F(MassChangeTest, AnUpdateReplacesOrKeepsRowsOfTheSameCompanyAndType) {
  frmMVMass& w = window();
  // Unticked, existing rows win: P1 already has ACME as a vendor and keeps 1.00 and 2.00, while P2
  // has it only as a manufacturer and gains a vendor row.
  w.check("Check1").setValue(0);
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  w.Command25_Click();
  EXPECT_EQ(suppliers(), (std::vector<std::string>{"P1|2|ACME|1.00", "P1|2|ACME|2.00", "P2|1|ACME|3.00",
                                                   "P2|2|ACME|12.50"}));
  // Ticked, the rows of that company and type are replaced: P1's two become one at 12.50. P2's
  // manufacturer row is of the other type and stays, here and in the deletion below.
  w.check("Check1").setValue(1);
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  w.Command25_Click();
  EXPECT_EQ(suppliers(), (std::vector<std::string>{"P1|2|ACME|12.50", "P2|1|ACME|3.00", "P2|2|ACME|12.50"}));
  EXPECT_EQ(shownBoxes().back(), "Successful: Mass updates complete.");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  w.Command13_Click();
  EXPECT_EQ(suppliers(), std::vector<std::string>{"P2|1|ACME|3.00"});
  EXPECT_EQ(shownBoxes().back(), "Successful: Mass deletion complete.");
}

TEST_F(MassChangeTest, NothingIsWrittenForAnItemRenamedWhileTheWindowIsOpen) {
  // P2 starts without a standard cost. With 5.00 stored, a recalculation that went through would
  // show, as P2's only supplier row would make it 3.00.
  exec(items(), "Update gItems set Cost = '5.00' where Item = 'P2'");
  const std::vector<std::string> before = suppliers();
  // The update, the deletion and the recalculation.
  for (const char* button : {"Command25", "Command13", "Command11"}) {
    SCOPED_TRACE(button);
    frmMVMass& w = window();
    w.Show();
    ASSERT_TRUE(renameItemRows("P2", "P2X"));  // another program renames a ticked item
    // Yes answers the question, OK the "Not Saved" message that takes the place of the success
    // message.
    boxes.answer(ui::vbYes).answer(ui::vbOK);
    testsupport::click(w.button(button));
    EXPECT_EQ(boxes.transcript().back().title, "Not Saved");
    EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("An item checked in this list"));
    EXPECT_EQ(rows(items(), "Select MItem from MfgVend where MItem = 'P2'"), std::vector<std::string>{});
    ASSERT_TRUE(renameItemRows("P2X", "P2"));
    // P1 was ticked too and not renamed, yet its rows are unchanged as well: one renamed item
    // stops the whole change, not just its own part.
    EXPECT_EQ(suppliers(), before);
    EXPECT_EQ(rows(items(), "Select Cost from gItems where Item = 'P2'"), std::vector<std::string>{"5.00"});
    // Unloaded so that the next button starts from a freshly read list.
    w.Unload();
  }
}

TEST_F(MassChangeTest, RefusalsAndTheStandardCostRecalculation) {
  // P3 has no supplier rows, P4 only one without a cost: their standard costs stand.
  exec(items(), "Update gItems set Cost = '74.10' where Item = 'P3'");
  addItem("P4", "CHAIN", {"Cost=4.10"});
  addMfgVend("P4", "2", "ACME", "");
  frmMVMass& w = ui::form<frmMVMass>();
  w.Show();
  // Nothing is chosen or ticked yet. The update complains about the company, so it checks that
  // before the ticks; the recalculation needs no company and complains about the items.
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  testsupport::click(w.button("Command25"));
  testsupport::click(w.button("Command11"));
  EXPECT_EQ(shownBoxes(),
            (std::vector<std::string>{"Missing Selection: No company name has been selected.",
                                      "No Selections: No items have been selected from the item "
                                      "listing."}));
  // Positions 0, 2 and 3 are P1, P3 and P4. P1 becomes (1.00 + 2.00) / 2 = 1.50, and P2, left
  // unticked, stays blank in spite of its 3.00 row.
  for (int i : {0, 2, 3}) w.list("List1").setSelected(i, true);
  boxes.answer(ui::vbNo);
  testsupport::click(w.button("Command11"));  // declined: nothing changes
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(w.button("Command11"));
  EXPECT_EQ(testsupport::lastBox(boxes), "Complete: Mass update has been completed.");
  w.Unload();
  EXPECT_EQ(rows(items(), "Select Item, Cost from gItems order by Item"),
            (std::vector<std::string>{"P1|1.50", "P2|", "P3|74.10", "P4|4.10"}));
}

// A cost or part number pasted past the fields' key filters is refused before any row is written.
TEST_F(MassChangeTest, APastedFieldThatTypingCouldNotGiveIsRefused) {
  frmMVMass& w = window();
  w.Show();
  // window() has already supplied items, company and type, which leaves the pasted fields as the
  // reason for a refusal.
  EXPECT_TRUE(supplierFieldPastesRefused(w, "Command25"));
  w.Unload();
  EXPECT_EQ(suppliers(), (std::vector<std::string>{"P1|2|ACME|1.00", "P1|2|ACME|2.00", "P2|1|ACME|3.00"}));
}

// ".5" typed over the selected cost is stored as 0.50 on every ticked item.
TEST_F(MassChangeTest, APointTypedOverTheSelectedCostIsStoredAsTyped) {
  frmMVMass& w = window();
  w.Show();
  testsupport::typeOver(w.text("Text14"), ".5");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(w.button("Command25"));
  // Check1 is left as the window has it; P1's two rows becoming one shows that this update
  // replaced them.
  EXPECT_EQ(suppliers(), (std::vector<std::string>{"P1|2|ACME|0.50", "P2|1|ACME|3.00", "P2|2|ACME|0.50"}));
}

// A ticked item number holding ":" is changed itself, not the item its text begins with.
TEST_F(MassChangeTest, ATickedNumberHoldingAColonIsChangedItself) {
  addItem("P1:X", "SEAL X");
  frmMVMass& w = ui::form<frmMVMass>();
  ui::ListBox& items = w.list("List1");
  const std::vector<std::string> entries = items.items();
  // The entry is looked up by its text, as its position depends on how the list sorts "P1:X" among
  // the other numbers.
  const auto at = std::find(entries.begin(), entries.end(), "P1:X: SEAL X");
  ASSERT_NE(at, entries.end());
  items.setSelected(static_cast<int>(at - entries.begin()), true);
  w.combo("Combo6").AddItem("ACME");
  w.combo("Combo6").setText("ACME");
  w.option("Option2").setValue(true);
  w.text("Text14").setText("12.5");
  // With replacing on, a number cut at its first colon would be read as P1 and would overwrite
  // P1's two rows, which the comparison below would show.
  w.check("Check1").setValue(1);
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(w.button("Command25"));
  EXPECT_EQ(suppliers(), (std::vector<std::string>{"P1|2|ACME|1.00", "P1|2|ACME|2.00", "P1:X|2|ACME|12.50",
                                                   "P2|1|ACME|3.00"}));
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(w.button("Command13"));
  EXPECT_EQ(suppliers(), (std::vector<std::string>{"P1|2|ACME|1.00", "P1|2|ACME|2.00", "P2|1|ACME|3.00"}));
}

TEST_F(CatalogTest, AnItemBringsOneLevelRowPerLocationAndLevels) {
  addItem("P1", "SEAL");
  addLot("P1", "WH2", "B1", "1.5");
  addLot("P1", "WH1", "A1", "2.25");
  // Same location as the lot before but with reorder point 3, so the location has two different
  // sets of levels.
  addLot("P1", "WH1", "A1", "1", "3");
  // LoadItemLocations takes no argument and works on the item selected in the main window, so the
  // selection comes first.
  selectInMain("P1");
  LoadItemLocations();
  const shared::PendingStockLevels& p = shared::stockLevels();
  // Entry 0 of each list is a blank placeholder, so three rows mean four entries. WH1 appears
  // twice, once per reorder point, and both rows carry the location's total of 2.25 + 1 = 3.25, so
  // on-hand values must not be summed over rows.
  EXPECT_EQ(p.SLCount, 3);
  EXPECT_EQ(p.SLWarehouse, (std::vector<std::string>{"", "WH1", "WH1", "WH2"}));
  EXPECT_EQ(p.SLOnHand, (std::vector<std::string>{"", "3.25", "3.25", "1.5"}));
  EXPECT_EQ(p.SLReOrderPT, (std::vector<std::string>{"", "1.0", "3.0", "1.0"}));
  EXPECT_EQ(p.SLMaxQty, (std::vector<std::string>{"", "9.0", "9.0", "9.0"}));
}

}  // namespace
