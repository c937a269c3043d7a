// The numbers the item editor writes under: an edit under the number it loaded, whatever its
// locked item box shows; an add or a copy under a number that no item holds when it is stored;
// the items it names beside its own under numbers that are still stored.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>

#include "catalog/editor_fixture.h"
#include "catalog/frmRen.h"
#include "catalog/itemcommands.h"
#include "host/options.h"
#include "shared/loadedrows.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

class ItemKeysTest : public CatalogTest {
 protected:
  ItemKeysTest() {
    host::options().BypassConfirm = false;
    exec(items(), "Insert into ItemType (Type) values ('PUMPS')");
  }
  std::vector<std::string> itemRows() {
    return rows(items(), "Select Item, [Desc], Notes from gItems order by Item");
  }
  std::vector<std::string> lots() {
    return rows(items(), "Select Item, StockLoc, Quantity from Inventory order by Item, StockLoc");
  }
  std::vector<std::string> logged(const std::string& item) {
    return rows(log(), "Select xType, Notes from Trans where xItem = ? order by txID", {item});
  }
  // The boxes shown from the `from`th on.
  std::vector<std::string> boxesFrom(std::size_t from) {
    const std::vector<std::string> all = shownBoxes();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }
};

constexpr const char* kNoLevels =
    "Confirmation Required: You have not set up your stocking quantities and inventory levels.\r\nYou will "
    "not be able to check in our out inventory until this information is set up.\r\n\r\nAre you sure you "
    "want to continue?";

// FST-NUT-M12 open for edit with End and "q" typed into its locked item box; BLT-A42-X with its
// last letter typed over as "y"; a program putting BLT-A42-Y into the box. The stock levels are
// accepted unchanged and a note is added. The save writes under the number loaded only: no second
// item, BLT-A42-Y's row and lots untouched, no lot made from the levels' on-hand figures, no log
// row under the other number.
TEST_F(ItemKeysTest, AnEditWritesUnderTheNumberItLoadedWhateverTheItemBoxShows) {
  const auto end = [](ui::TextBox& box) { QTest::keyClick(box.widget(), Qt::Key_End); };
  const struct Case {
    const char* name;
    const char* item;
    std::function<void(ui::TextBox&)> box;
    const char* other;
  } cases[] = {
      {"a letter typed at the end", "FST-NUT-M12",
       [&](ui::TextBox& b) {
         end(b);
         QTest::keyClicks(b.widget(), "q");
       },
       "FST-NUT-M12Q"},
      {"the last letter typed over", "BLT-A42-X",
       [&](ui::TextBox& b) {
         end(b);
         QTest::keyClick(b.widget(), Qt::Key_Backspace);
         QTest::keyClicks(b.widget(), "y");
       },
       "BLT-A42-Y"},
      {"another item's number set by a program", "BLT-A42-X", [](ui::TextBox& b) { b.setText("BLT-A42-Y"); },
       "BLT-A42-Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"gItems", "Inventory"}) exec(items(), std::string("Delete * from ") + table);
    exec(log(), "Delete * from Trans");
    addItem("FST-NUT-M12", "NUT");
    addLot("FST-NUT-M12", "WH1", "A1", "11.0");
    addItem("BLT-A42-X", "BOLT X");
    addLot("BLT-A42-X", "WH1", "A1", "14.0");
    addItem("BLT-A42-Y", "BOLT Y");
    addLot("BLT-A42-Y", "WH1", "B2", "3.0");
    const std::vector<std::string> stock = lots();
    boxes.answer(ui::vbOK);
    EXPECT_TRUE(editAndSave(c.item, [&](ui::Form& f) {
      testsupport::click(f.button("Command21"));  // the stock levels, accepted unchanged
      c.box(f.text("Text1"));
      QTest::keyClicks(f.text("Text4").widget(), "Checked");
    }));
    EXPECT_EQ(shownBoxes().back(), "Success: Item has been successfully updated.");
    std::vector<std::string> expected;
    for (const char* row : {"BLT-A42-X|BOLT X|", "BLT-A42-Y|BOLT Y|", "FST-NUT-M12|NUT|"})
      expected.push_back(std::string(row).rfind(c.item, 0) == 0 ? std::string(row) + "Checked" : row);
    EXPECT_EQ(itemRows(), expected);
    EXPECT_EQ(lots(), stock);
    EXPECT_EQ(logged(c.other), std::vector<std::string>{});
    EXPECT_EQ(logged(c.item), (std::vector<std::string>{"EDIT PART|Edited part.",
                                                        "LOCATIONS|Saved/updated inventory location(s)."}));
    EXPECT_EQ(main->text("Text1").Text(), c.item);  // the edited item is selected again
  }
}

// An edit whose item another program deleted, or renamed, while the editor was open: the save
// finds no row under the number it loaded and refuses; nothing comes back under that number.
TEST_F(ItemKeysTest, AnEditOfAnItemNoLongerStoredIsRefused) {
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed" : "deleted");
    exec(items(), "Delete * from gItems");
    addItem("P1", "SEAL");
    boxes.answer(ui::vbYes).answer(ui::vbOK);  // no stock levels: go on; then the refusal
    EXPECT_FALSE(editAndSave("P1", [&](ui::Form& f) {
      QTest::keyClicks(f.text("Text4").widget(), "Checked");
      exec(items(), renamed ? "Update gItems set Item = 'P2' where Item = 'P1'" : "Delete * from gItems");
    }));
    EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This item"));
    EXPECT_EQ(itemRows(), renamed ? std::vector<std::string>{"P2|SEAL|"} : std::vector<std::string>{});
  }
}

// Two programs create the same new number. A's check, before its questions, finds it free; while A
// answers them, B stores it. A's save then finds it taken inside its own attempt: the duplicate
// box, nothing of A's stored, B's item kept, the editor still open. With nobody else at work A's
// copy is stored as before.
TEST_F(ItemKeysTest, AnAddOrCopyIsRefusedWhenAnotherProgramTookItsNumberMeanwhile) {
  addItem("BLT-3VX500", "V-BELT");
  // B's program stores the number on its own connection.
  const auto otherStores = [this] { addItem("DUP-TEST-1", "B COPY"); };
  const struct Case {
    const char* name;
    bool copy, other;
    std::vector<std::string> stored;
    const char* box;
  } cases[] = {
      {"a copy, nobody else",
       true,
       false,
       {"DUP-TEST-1|V-BELT|"},
       "Success: Item has been successfully created."},
      {"a copy, B stores the number meanwhile",
       true,
       true,
       {"DUP-TEST-1|B COPY|"},
       "Duplicate Item: This item (part number) already exists!"},
      {"an add, B stores the number meanwhile",
       false,
       true,
       {"DUP-TEST-1|B COPY|"},
       "Duplicate Item: This item (part number) already exists!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec(items(), "Delete * from gItems where Item = 'DUP-TEST-1'");
    exec(log(), "Delete * from Trans");
    if (c.copy) {
      selectInMain("BLT-3VX500");
      boxes.answer(ui::vbNo);  // the stock locations are not copied
    }
    const std::size_t before = boxes.transcript().size() + (c.copy ? 1 : 0);
    boxes.answer(ui::vbYes).answer(ui::vbOK);
    ui::ModalScript modal;
    bool open = false;
    modal.on("frmAdd", [&](ui::Form& f) {
      QTest::keyClicks(f.text("Text1").widget(), "dup-test-1");
      if (!c.copy) {
        f.combo("Combo2").setText("PUMPS");
        f.check("Check3").setValue(1);  // the warehouse's cost center
      }
      // B's save runs once A's questions are answered, before A's save.
      if (c.other) QTimer::singleShot(0, otherStores);
      testsupport::click(f.button("Command13"));
      open = f.isLoaded();
      if (open) f.Unload();
    });
    c.copy ? CopyItemCommand() : AddItemCommand();
    EXPECT_EQ(boxesFrom(before), (std::vector<std::string>{kNoLevels, c.box}));
    EXPECT_EQ(open, c.other);
    EXPECT_EQ(rows(items(), "Select Item, [Desc], Notes from gItems where Item = 'DUP-TEST-1'"), c.stored);
    EXPECT_EQ(logged("DUP-TEST-1").size(), c.other ? 0u : 1u);  // nothing logged for A's refused save
  }
}

// A substitute or a parent picked in the editor is renamed by another program before the save:
// the save stores nothing rather than a row under the old number, which no item holds. Picked and
// left alone, it is stored.
TEST_F(ItemKeysTest, APickedSubstituteOrParentRenamedMeanwhileStopsTheSave) {
  addItem("P1", "SEAL");
  const struct Picker {
    const char* window;
    const char* button;  // the editor's button that opens it
    const char* stored;
  } pickers[] = {{"frmAltPart", "Command3", "Select mItem, altItem from gSubs"},
                 {"frmRelations", "Picture16", "Select Child, Parent from Relations"}};
  for (const Picker& p : pickers)
    for (const bool renamed : {false, true}) {
      SCOPED_TRACE(std::string(p.window) + (renamed ? ", renamed" : ", left alone"));
      exec(items(), "Delete * from gItems where Item <> 'P1'");
      for (const char* table : {"gSubs", "Relations"}) exec(items(), std::string("Delete * from ") + table);
      addItem("S1", "ALT");
      boxes.answer(ui::vbYes).answer(ui::vbOK);  // no stock levels: go on; then the outcome
      const bool saved = editAndSave("P1", [&](ui::Form& f) {
        {
          ui::ModalScript picker;
          picker.on(p.window, [](ui::Form& w) {
            w.list("List1").setSelected(0, true);
            testsupport::click(w.button("Command13"));
          });
          testsupport::click(f.control(p.button));
        }
        if (renamed) {
          EXPECT_TRUE(renameItemRows("S1", "S1X"));
        }
      });
      EXPECT_EQ(saved, !renamed);
      if (renamed) {
        EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("The item S1"));
        EXPECT_EQ(rows(items(), p.stored), std::vector<std::string>{});
      } else {
        EXPECT_EQ(rows(items(), p.stored), std::vector<std::string>{"P1|S1"});
      }
    }
}

// A location added in the stock-level window is removed, or its warehouse renamed, by another
// program before the editor's save: the save creates no lot at a place that is no stock location
// (stock nobody could find or move), stores nothing and names the place. Left alone, the location
// is stored as before.
TEST_F(ItemKeysTest, ALocationAddedInTheStockLevelsAndRemovedMeanwhileStopsTheSave) {
  const struct Case {
    const char* name;
    const char* other;  // what the other program runs
    bool saved;
  } cases[] = {
      {"left alone", nullptr, true},
      {"the location removed", "Delete * from StockLoc where Warehouse = 'WH1' and StkLoc = 'B2'", false},
      {"the warehouse renamed",
       "Update StockLoc set Warehouse = 'WH9' where Warehouse = 'WH1';"
       "Update Inventory set Warehouse = 'WH9' where Warehouse = 'WH1';"
       "Update gWH set Warehouse = 'WH9' where Warehouse = 'WH1'",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"gItems", "Inventory", "gWH", "StockLoc"})
      exec(items(), std::string("Delete * from ") + table);
    exec(log(), "Delete * from Trans");
    exec(items(), "Insert into gWH (Warehouse, CostCenter, Locked, State) values ('WH1', 'CC1', '0', '0')");
    addStockLocations({"WH1/A1", "WH1/B2"});
    addItem("P1", "SEAL");  // kept nowhere yet
    addItem("Q1", "GASKET");
    addLot("Q1", "WH1", "A1", "5.0");
    boxes.answer(ui::vbOK);  // the outcome
    const bool saved = editAndSave("P1", [&](ui::Form& f) {
      {
        ui::ModalScript levels;
        levels.on("frmPoints", [](ui::Form& w) {
          if (w.combo("Combo1").Text().empty()) QTest::keyClicks(w.combo("Combo1").widget(), "w");
          QTest::keyClicks(w.combo("Combo2").widget(), "b");
          for (const char* box : {"Text2", "Text3", "Text4"})
            QTest::keyClicks(w.text(box).widget(), box == std::string("Text4") ? "9" : "1");
          testsupport::click(w.button("Command11"));  // the row added
          testsupport::click(w.button("Command3"));   // and kept
        });
        testsupport::click(f.button("Command21"));
      }
      if (c.other)
        for (const std::string& sql : vb::Split(c.other, ";")) exec(items(), sql);
    });
    EXPECT_EQ(saved, c.saved);
    const std::string lastBox = boxes.transcript().back().prompt;
    if (c.saved) {
      EXPECT_EQ(
          rows(items(), "Select Warehouse, StockLoc, ReOrderPT, MaxQty from Inventory where Item = 'P1'"),
          std::vector<std::string>{"WH1|B2|1.0|9.0"});
    } else {
      EXPECT_EQ(lastBox, shared::changedMeanwhileText("The stock location WH1 / B2"));
      EXPECT_EQ(lots(), std::vector<std::string>{"Q1|A1|5.0"});
      EXPECT_EQ(logged("P1"), std::vector<std::string>{});
    }
  }
}

}  // namespace
