// The item editor's save command: its checks in order, its questions, and the saved item shown
// again in the main window.
#include <gtest/gtest.h>

#include <functional>

#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "host/context.h"
#include "host/options.h"
#include "shared/stocklevels.h"
#include "support/figures.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

class SaveCommandTest : public CatalogTest {
 protected:
  SaveCommandTest() { addStockLocations({"WH1/A1"}); }
  // An editor opened for a new item, its required fields filled.
  frmAdd& newItem(const std::string& item, const char* mode = "ADD") {
    itemEditor().EditMode = mode;
    frmAdd& f = ui::form<frmAdd>();
    f.combo("Combo2").AddItem("PUMPS");
    f.combo("Combo4").AddItem(" ");
    f.combo("Combo4").AddItem("CC1");
    f.text("Text1").setText(item);
    f.text("Text3").setText("Pump's seal");
    f.combo("Combo2").setText("PUMPS");
    f.combo("Combo4").setText("CC1");
    f.text("Text14").setText("12.5");
    return f;
  }
  void withLevels() {
    shared::PendingStockLevels& p = shared::stockLevels();
    p.SLWarehouse = {"", "WH1"};
    p.SLStockLoc = {"", "A1"};
    p.SLOnHand = {"", "5.0"};
    p.SLReOrderPT = {"", "2.0"};
    p.SLReOrderQty = {"", "3.0"};
    p.SLMaxQty = {"", "9.0"};
    p.SLCount = 1;
  }
};

TEST_F(SaveCommandTest, ChecksStopAtTheFirstFailingField) {
  addItem("DUP", "EXISTING");
  struct Case {
    const char* name;
    std::function<void(frmAdd&)> change;
    const char* box;
  } cases[] = {
      {"no item",
       [](frmAdd& f) {
         f.text("Text1").setText("  ");
         f.combo("Combo2").setListIndex(-1);
       },
       "Missing Field: You must enter an item (part number) before saving."},
      // A pasted separator: the entry "AB:C: ..." would name item AB.
      {"colon",
       [](frmAdd& f) {
         f.text("Text1").setText("AB:C");
         f.combo("Combo2").setListIndex(-1);
       },
       "Invalid Value: An item (part number) cannot contain \":\" or \"|\"."},
      {"pipe", [](frmAdd& f) { f.text("Text1").setText("AB|C"); },
       "Invalid Value: An item (part number) cannot contain \":\" or \"|\"."},
      {"no type", [](frmAdd& f) { f.combo("Combo2").setListIndex(-1); },
       "Missing Field: You must select or create an item type before saving."},
      {"half a day",
       [](frmAdd& f) {
         f.check("Check2").setValue(1);
         f.text("Text2").setText("0.5");
       },
       "Invalid Value: For expired items, the days must be greater than zero!"},
      {"duplicate", [](frmAdd& f) { f.text("Text1").setText("dup"); },
       "Duplicate Item: This item (part number) already exists!"},
      {"no cost center", [](frmAdd& f) { f.combo("Combo4").setText(" "); },
       "Missing Field: You must either assign a cost center, or utilize the warehouse cost center before "
       "saving."},
      {"both",  // without the equipment add-in the cost-center list holds only NONE
       [](frmAdd& f) {
         f.combo("Combo4").Clear();
         f.combo("Combo4").AddItem("NONE");
         f.combo("Combo4").setText("NONE");
         f.check("Check3").setValue(1);
       },
       "Invalid Selection: You must either assign a cost center, or utilize the warehouse cost center, but "
       "not "
       "both."},
  };
  for (const Case& c : cases) {
    frmAdd& f = newItem("NEW1");
    c.change(f);
    boxes.answer(ui::vbOK);
    f.Command13_Click();
    EXPECT_EQ(shownBoxes().back(), c.box) << c.name;
    EXPECT_TRUE(f.isLoaded()) << c.name;
    f.Unload();
  }
  EXPECT_EQ(rows(items(), "Select Item from gItems"), std::vector<std::string>{"DUP"});
  EXPECT_EQ(boxes.transcript().size(), std::size(cases));
}

TEST_F(SaveCommandTest, ANewItemIsSavedAndSelectedInTheMainList) {
  frmAdd& f = newItem("new-1");
  boxes.answer(ui::vbYes).answer(ui::vbOK);  // no stock levels: go on; then the success box
  f.Command13_Click();
  EXPECT_EQ(shownBoxes(),
            (std::vector<std::string>{
                "Confirmation Required: You have not set up your stocking quantities and inventory "
                "levels.\r\nYou will not be able to check in our out inventory until this information "
                "is set up.\r\n\r\nAre you sure you want to continue?",
                "Success: Item has been successfully created."}));
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(rows(items(), "Select Item, [Desc], Cost from gItems"),
            std::vector<std::string>{"NEW-1|PUMP`S SEAL|12.50"});
  EXPECT_EQ(main->list("List2").Text(), "NEW-1: PUMP`S SEAL");
  EXPECT_EQ(main->text("Text1").Text(), "NEW-1");
}

TEST_F(SaveCommandTest, StockLevelsAndTheRevaluationQuestion) {
  addItem("P1", "OLD", {"Cost=1.00"});
  addLot("P1", "WH1", "A1", "4.0");
  withLevels();
  host::options().BypassConfirm = true;
  frmAdd& f = newItem("P1", "EDIT");
  f.check("Check4").setValue(1);
  boxes.answer(ui::vbNo);  // do not re-value
  f.Command13_Click();
  EXPECT_EQ(shownBoxes(),
            std::vector<std::string>{
                "Re-Value Inventory: You have selected to re-value all existing inventory to the item's "
                "current cost. Are you sure you want to do this?"});
  EXPECT_EQ(rows(items(), "Select Cost from Inventory"), std::vector<std::string>{"1.00"});
  EXPECT_EQ(rows(items(), "Select Cost from gItems"), std::vector<std::string>{"12.50"});

  // Every level marked removed counts as none: the question comes, and No keeps the editor open.
  shared::stockLevels().SLReOrderPT = {"", "DEL"};
  frmAdd& g = newItem("P1", "EDIT");
  boxes.answer(ui::vbNo);
  g.Command13_Click();
  EXPECT_TRUE(g.isLoaded());
  EXPECT_EQ(shownBoxes().back().substr(0, 22), "Confirmation Required:");
}

// A text pasted past a box's key filter is refused with nothing stored: a pasted cost of "-7.5"
// or "abc" would be stored as 0.00 and, with "Update all existing inventory to new cost." ticked,
// re-value every lot to it; a cost from 1e11 on would be stored rounded.
TEST_F(SaveCommandTest, APastedTextThatTypingCouldNotGiveIsRefusedAndNothingIsStored) {
  addItem("P1", "OLD", {"Cost=1.00"});
  addLot("P1", "WH1", "A1", "4.0");
  withLevels();
  const std::string digits = "Invalid Value: Please enter a whole number: digits only.",
                    noPipe = "Invalid Value: This entry cannot contain \"|\".",
                    noColon = "Invalid Value: This entry cannot contain \":\" or \"|\".";
  struct Case {
    const char* box;
    std::string pasted, refusal;
  };
  std::vector<Case> cases;
  for (const char* pasted : testsupport::kUntypedNumbers) cases.push_back({"Text14", pasted, ""});
  cases.push_back({"Text14", "-7.5", ""});
  for (const char* pasted : {"100000000000", "1234567890123.456"})
    cases.push_back({"Text14", pasted, "Invalid Value: Please enter a cost below 100,000,000,000."});
  for (const char* pasted : {"-5", "1e3", "2.5"}) cases.push_back({"Text2", pasted, digits});
  for (const char* pasted : {"SEAL: KIT", "SEAL|KIT"}) cases.push_back({"Text3", pasted, noColon});
  for (const char* box : {"Text10", "Text11", "Text4"}) cases.push_back({box, "1|2", noPipe});
  for (const Case& c : cases) {
    frmAdd& f = newItem("P1", "EDIT");
    f.check("Check4").setValue(1);
    f.Show();
    testsupport::pasteInto(f.text(c.box), c.pasted);
    boxes.answer(ui::vbOK);
    testsupport::click(f.button("Command13"));
    // A text that reads no figure is refused with the figure's reason (c.refusal empty).
    if (c.refusal.empty())
      EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), "Invalid Value",
                                             QString::fromStdString(c.pasted)))
          << c.pasted << ": " << testsupport::lastBox(boxes);
    else
      EXPECT_EQ(testsupport::lastBox(boxes), c.refusal) << c.box << " " << c.pasted;
    EXPECT_TRUE(f.isLoaded()) << c.box << " " << c.pasted;
    f.Unload();
  }
  EXPECT_EQ(boxes.transcript().size(), cases.size());
  EXPECT_EQ(rows(items(), "Select Cost from gItems"), std::vector<std::string>{"1.00"});
  EXPECT_EQ(rows(items(), "Select Cost from Inventory"), std::vector<std::string>{"1.00"});
  EXPECT_EQ(rows(log(), "Select xType from Trans"), std::vector<std::string>{});
}

// ".5" typed over the selected standard cost is half a unit of money: the key filter takes the
// point, which replaces the selected text's point.
TEST_F(SaveCommandTest, APointTypedOverTheSelectedCostIsStoredAsTyped) {
  frmAdd& f = newItem("NEW1");
  f.Show();
  testsupport::typeOver(f.text("Text14"), ".5");
  EXPECT_EQ(f.text("Text14").Text(), ".5");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(f.button("Command13"));
  EXPECT_EQ(rows(items(), "Select Item, Cost from gItems"), std::vector<std::string>{"NEW1|0.50"});
}

// The figures people type on each desktop, key by key, as a new item's standard cost: the item is
// stored with the cost its desktop means, or the save is refused under "Invalid Value" with the
// figure's reason and nothing is stored.
class EveryDesktopCosts : public SaveCommandTest {};

TEST_F(EveryDesktopCosts, ATypedCostIsWhatTheDesktopMeansOrRefusedWithItsReason) {
  const testsupport::Desktop desktop = testsupport::runningDesktop();
  int n = 0;
  for (const testsupport::TypedFigure& figure : testsupport::typedFigures()) {
    const std::string item = "NEW" + std::to_string(++n),
                      label =
                          "\"" + figure.typed.toStdString() + "\" on " + testsupport::desktopName(desktop);
    frmAdd& f = newItem(item);
    f.Show();
    testsupport::typeFigure(f.text("Text14"), figure.typed);
    const std::optional<double> meant = figure.booked(desktop);
    if (meant)
      boxes.answer(ui::vbYes).answer(ui::vbOK);
    else
      boxes.answer(ui::vbOK);
    testsupport::click(f.button("Command13"));
    const std::vector<std::string> stored =
        rows(items(), "Select Cost from gItems where Item = '" + item + "'");
    if (meant) {
      ASSERT_EQ(stored.size(), 1u) << label;
      EXPECT_NEAR(vb::Val(stored[0]), vb::roundHalfAway(*meant, 3), 1e-9) << label;
    } else {
      EXPECT_EQ(stored, std::vector<std::string>{}) << label;
      EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), "Invalid Value", figure.typed))
          << label << ": " << testsupport::lastBox(boxes);
    }
    EXPECT_EQ(boxes.pending(), 0u) << label;
    if (f.isLoaded()) f.Unload();
  }
  // A cost over the limit is refused with the limit as the desktop writes it.
  const char* limit = desktop == testsupport::Desktop::English  ? "100,000,000,000"
                      : desktop == testsupport::Desktop::German ? "100.000.000.000"
                                                                : "100\u202F000\u202F000\u202F000";
  frmAdd& f = newItem("OVER");
  f.Show();
  testsupport::typeFigure(f.text("Text14"), "200000000000");
  boxes.answer(ui::vbOK);
  testsupport::click(f.button("Command13"));
  EXPECT_EQ(testsupport::lastBox(boxes),
            std::string("Invalid Value: Please enter a cost below ") + limit + ".");
  EXPECT_EQ(rows(items(), "Select Cost from gItems where Item = 'OVER'"), std::vector<std::string>{});
}

TEST_F(SaveCommandTest, AFailedSaveKeepsTheEditorOpenWithWhatWasEntered) {
  withLevels();
  frmAdd& f = newItem("NEW1");
  f.label("Label14").setCaption(std::string(300, 'P'));  // too long for ImagePath
  boxes.answer(ui::vbOK);
  f.Command13_Click();
  EXPECT_EQ(boxes.transcript().back().title, "VM199 : Update Failed");
  ASSERT_TRUE(f.isLoaded());
  EXPECT_TRUE(f.Enabled());
  EXPECT_EQ(f.text("Text3").Text(), "Pump`s seal");
  EXPECT_EQ(rows(items(), "Select Item from gItems"), std::vector<std::string>{});
  EXPECT_EQ(rows(items(), "Select Item from Inventory"), std::vector<std::string>{});
}

}  // namespace
