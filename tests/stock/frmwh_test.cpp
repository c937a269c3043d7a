// The Warehouses window: permissions, the editor panel's modes, the checks of Save, the lookups,
// deletion with the main window's filters, and the way to the stock locations.
#include "stock/frmWH.h"

#include <gtest/gtest.h>

#include <QTest>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/options.h"
#include "shared/loadedrows.h"
#include "stock/frmStock.h"
#include "stock/warehouse_fixture.h"
#include "stock/warehouselaunch.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"

using namespace stock;
using warehousetest::Row;

namespace {

// Each test seeds the warehouse table, queues the answers to the message boxes it expects, and
// drives the window while it is shown. open() hooks the modal call, so a test's steps run inside
// OpenWarehousesWindow and must end by closing the window with Command2. Results are read back in
// three places: the stored rows, the transcript of boxes, and the main window's filters. Some
// steps call the Click methods directly, which works on a disabled button too, while others send
// real clicks, keys and pastes through the controls.
class WarehousesWindow : public warehousetest::WarehouseTest {
 protected:
  // Opens the window as the main window's button does and runs `steps` while it is shown.
  void open(const std::function<void(frmWH&)>& steps) {
    // The handler keeps `steps` by reference. That holds because the window is shown and closed
    // within the call below, before open() returns.
    modals.on("frmWH", [&](ui::Form& f) { steps(static_cast<frmWH&>(f)); });
    OpenWarehousesWindow();
  }
  static bool enabled(frmWH& w, const char* name) { return w.control(name).Enabled(); }
};

// Level "2" or the super user flag grants everything, whatever the options say. At level "1"
// without the flag, the three options decide one by one.
TEST_F(WarehousesWindow, ButtonsFollowLevelSuperUserAndOptions14To16) {
  addWarehouseRow("MAIN");
  struct Case {
    const char* level;
    int superUser;
    const char* options;  // A14, A15, A16
    bool modify, remove, restrict;
  } cases[] = {
      {"1", 0, "000", false, false, false}, {"1", 0, "100", true, false, false},
      {"1", 0, "010", false, true, false},  {"1", 0, "001", false, false, true},
      {"1", 1, "000", true, true, true},    {"2", 0, "000", true, true, true},
  };
  for (const Case& c : cases) {
    host::HostContext& ctx = host::ctx();
    ctx.UserLevel = c.level;
    ctx.SuperUser = c.superUser;
    // Character i of the string goes to flag 14 + i. So "010" sets only flag 15, and of the
    // restricted buttons only Command13 is enabled.
    for (int i = 0; i < 3; ++i) ctx.OptionFlags[14 + i] = c.options[i];
    open([&](frmWH& w) {
      const std::string label = std::string(c.level) + "/" + std::to_string(c.superUser) + "/" + c.options;
      // Runs twice, on opening and after the panel was opened and cancelled: leaving the panel
      // must bring back the user's own rights, not simply enable every button.
      auto check = [&] {
        for (const char* b : {"Command11", "Command12", "Command14", "Command25"})
          EXPECT_EQ(enabled(w, b), c.modify) << label << b;
        EXPECT_EQ(enabled(w, "Command13"), c.remove) << label;
        for (const char* b : {"Command5", "Command7"}) EXPECT_EQ(enabled(w, b), c.restrict) << label << b;
        EXPECT_EQ(w.picture("Picture6").Enabled(), c.restrict) << label;
        EXPECT_TRUE(enabled(w, "Command8"));
        EXPECT_TRUE(enabled(w, "Command2"));
      };
      check();
      // The first activation selected the first warehouse.
      EXPECT_EQ(w.list("List1").Text(), "MAIN");
      // Called as a method, so the panel opens even in the rows where Command11 is disabled.
      // Command2 is off while the panel is open, so the window can only be left through the
      // panel's own buttons.
      w.Command11_Click();
      EXPECT_FALSE(enabled(w, "Command2"));
      w.Command4_Click();
      check();
      w.Command2_Click();
    });
  }
}

TEST_F(WarehousesWindow, AddEditAndCopyPrepareThePanel) {
  // The fourth value is the freeze flag that Check1 shows, and the fifth picks the option button:
  // "1" selects Option3, as the edit below expects.
  addWarehouseRow("MAIN", "CC1", "B1", "1", "1");
  open([&](frmWH& w) {
    EXPECT_EQ(w.label("Label4").Caption(), "Warehouse Frozen");
    w.Command12_Click();
    EXPECT_EQ(w.label("Label12").Caption(), "Edit Warehouse");
    EXPECT_EQ(w.check("Check1").Value(), ui::vbChecked);
    EXPECT_TRUE(w.option("Option3").Value());
    EXPECT_EQ(w.text("Text1").Text(), "MAIN");
    // The name is what an edit finds its row by, so it is locked here, while Add leaves the box
    // empty and open.
    EXPECT_TRUE(w.text("Text1").Locked());
    // Without the equipment add-in the lists offer only "NONE": the stored values stay chosen.
    EXPECT_EQ(entries(w, "Combo6"), (std::vector<std::string>{"CC1", "NONE"}));
    EXPECT_EQ(w.combo("Combo6").Text(), "CC1");
    EXPECT_EQ(w.combo("Combo1").Text(), "B1");
    // While the panel is open the list is disabled, so the selection cannot move away from the
    // warehouse being edited. Escape belongs to Command4 for that time and goes back to Command2
    // once the panel closes.
    EXPECT_FALSE(w.list("List1").Enabled());
    EXPECT_TRUE(w.button("Command4").Cancel());
    EXPECT_FALSE(w.button("Command2").Cancel());
    w.Command4_Click();
    EXPECT_FALSE(w.picture("Picture4").Visible());
    EXPECT_TRUE(w.list("List1").Enabled());
    EXPECT_TRUE(w.button("Command2").Cancel());

    // Add starts from defaults rather than from the selected warehouse: MAIN is frozen with
    // Option3, yet the panel shows an unchecked box and Option4.
    w.Command11_Click();
    EXPECT_EQ(w.label("Label12").Caption(), "Add New Warehouse");
    EXPECT_EQ(w.check("Check1").Value(), ui::vbUnchecked);
    EXPECT_TRUE(w.option("Option4").Value());
    EXPECT_EQ(w.text("Text1").Text(), "");
    EXPECT_FALSE(w.text("Text1").Locked());
    w.Command4_Click();

    // Copy takes over the freeze flag of the selected warehouse but not its name, which has to be
    // entered anew.
    w.Command14_Click();
    EXPECT_EQ(w.label("Label12").Caption(), "Copy Warehouse");
    EXPECT_EQ(w.check("Check1").Value(), ui::vbChecked);
    EXPECT_EQ(w.text("Text1").Text(), "");
    w.Command4_Click();
    w.Command2_Click();
  });
}

TEST_F(WarehousesWindow, AnEditSavedWithoutTheEquipmentAddInKeepsCostCenterAndBuilding) {
  // With this option set the saves below show no box, so no answer is queued for them.
  host::options().BypassConfirm = true;
  addWarehouseRow("MAIN", "CC1", "B1");
  addWarehouseRow("EMPTY", "", "");
  open([&](frmWH& w) {
    for (const char* name : {"MAIN", "EMPTY"}) {
      // Choosing the list entry comes first, because Command12 loads the panel from the selected
      // warehouse.
      w.list("List1").setText(name);
      w.Command12_Click();
      w.Command3_Click();
    }
    w.Command2_Click();
  });
  // MAIN keeps CC1 and B1 although the lists offer no such entries by themselves. The empty values
  // of the other row come back as "NONE", the one entry the lists have without the add-in.
  EXPECT_EQ(warehouses(),
            (std::vector<Row>{{"EMPTY", "NONE", "NONE", "0", "0"}, {"MAIN", "CC1", "B1", "0", "0"}}));
}

TEST_F(WarehousesWindow, SaveChecksTheFieldsAndAnEditedWarehouseLosesAVanishedCostCenter) {
  equipmentAddIn({"CC1", "CC2"}, {"B1"});
  addWarehouseRow("MAIN", "GONE", "B1");
  // One OK for each of the three refused saves: the cost center, the name and the location.
  boxes.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
  open([&](frmWH& w) {
    w.Command12_Click();
    // With the add-in present its list decides: "GONE" is not among CC1 and CC2, so nothing is
    // chosen and the save is refused. Without the add-in the stored value would have been added to
    // the list and kept.
    EXPECT_EQ(w.combo("Combo6").ListIndex(), -1);
    EXPECT_EQ(w.combo("Combo1").Text(), "B1");
    w.Command3_Click();
    w.Command4_Click();
    w.Command11_Click();
    // A name of blanks counts as no name. The location is missing at this point too, so the box
    // about the name shows that the name is checked before the location.
    w.text("Text1").setText("   ");
    w.Command3_Click();
    w.text("Text1").setText("NEW");
    w.combo("Combo6").setText("CC2");
    w.Command3_Click();
    w.Command4_Click();
    w.Command2_Click();
  });
  const std::vector<ui::ShownBox>& shown = boxes.transcript();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].prompt, "You must assign a cost center for this new warehouse before saving.");
  EXPECT_EQ(shown[1].prompt, "You must create a name for this new warehouse before saving.");
  EXPECT_EQ(shown[2].prompt, "You must assign a location for this new warehouse before saving.");
  EXPECT_EQ(shown[2].title, "Missing Field");
  // None of the refused saves wrote: MAIN still has its old cost center and no row NEW exists.
  EXPECT_EQ(warehouses(), (std::vector<Row>{{"MAIN", "GONE", "B1", "0", "0"}}));
}

TEST_F(WarehousesWindow, APastedBarInANewNameIsRefusedAndNothingIsStored) {
  boxes.answer(ui::vbOK);
  open([&](frmWH& w) {
    testsupport::click(w.button("Command11"));
    // Pasting goes past the key filter that drops a typed bar, so it is Save that has to catch it.
    testsupport::pasteInto(w.text("Text1"), "EAST|2");
    testsupport::click(w.button("Command3"));
    // A refusal leaves the panel open, so the user can correct the name instead of starting again.
    EXPECT_TRUE(w.picture("Picture4").Visible());
    testsupport::click(w.button("Command4"));
    testsupport::click(w.button("Command2"));
  });
  EXPECT_EQ(testsupport::lastBox(boxes), "Invalid Value: This entry cannot contain \"|\".");
  EXPECT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(warehouses(), std::vector<Row>{});
}

TEST_F(WarehousesWindow, SavingRefillsTheMainFilterAndKeepsItsChoice) {
  addWarehouseRow("MAIN");
  fillMainFilters();
  main.combo("Combo1").setText("MAIN");
  // The item list, which a change of the filter rebuilds from its first entry.
  for (const char* entry : {"A1: BOLT", "B2: NUT", "C3: WASHER"}) main.list("List2").AddItem(entry);
  main.list("List2").setText("B2: NUT");
  // Stands in for the main window's own handler. If refilling Combo1 fired its click, List2 would
  // jump to "A1: BOLT", and the last expectation would fail.
  main.on("Combo1_Click", [&] { main.list("List2").setListIndex(0); });
  boxes.answer(ui::vbOK);
  open([&](frmWH& w) {
    w.Command11_Click();
    // Set by code, so the upper-casing of typed keys plays no part; the name must still arrive in
    // the list as "EAST".
    w.text("Text1").setText("east");
    ui::EventArgs enter;
    enter.KeyAscii = ui::vbKeyReturn;
    w.fire("Combo1", "KeyPress", enter);  // Enter in the building list saves
    EXPECT_FALSE(w.picture("Picture4").Visible());
    EXPECT_EQ(w.list("List1").Text(), "EAST");
    w.Command2_Click();
  });
  // The leading blank of " ALL WAREHOUSES" keeps that entry ahead of the names in sorted order.
  EXPECT_EQ(entries(main, "Combo1"), (std::vector<std::string>{" ALL WAREHOUSES", "EAST", "MAIN"}));
  EXPECT_EQ(main.combo("Combo1").Text(), "MAIN");
  EXPECT_EQ(main.list("List2").Text(), "B2: NUT") << "the item selected before stays selected";
}

// The list starts as A, B, C, D. Deleting C selects B above it. Deleting A, which has nothing
// above, selects B, now the first. Deleting D, the warehouse chosen in the main filter, leaves
// nothing selected and sets both main filters back to their ALL entries.
TEST_F(WarehousesWindow, DeleteSelectsTheEntryAboveAndResetsTheMainFiltersWhenTheirWarehouseGoes) {
  host::options().BypassConfirm = true;
  for (const char* name : {"A", "B", "C", "D"}) addWarehouseRow(name);
  fillMainFilters();
  main.combo("Combo1").setText("D");
  struct Step {
    const char* remove;
    const char* selectedAfter;  // "" nothing
  } steps[] = {{"C", "B"}, {"A", "B"}, {"D", ""}};
  open([&](frmWH& w) {
    for (const Step& s : steps) {
      // Deletion asks even with BypassConfirm set, so every round needs its own Yes.
      boxes.answer(ui::vbYes);
      w.list("List1").setText(s.remove);
      w.Command13_Click();
      EXPECT_EQ(w.list("List1").Text(), s.selectedAfter) << s.remove;
    }
    // No: nothing happens.
    boxes.answer(ui::vbNo);
    w.list("List1").setText("B");
    w.Command13_Click();
    w.Command2_Click();
  });
  // Only B is left, because the last deletion was answered with No.
  EXPECT_EQ(warehouses().size(), 1u);
  EXPECT_EQ(main.combo("Combo1").Text(), " ALL WAREHOUSES");
  EXPECT_EQ(main.combo("Combo2").Text(), " ALL LOCATIONS");
  EXPECT_EQ(
      boxes.transcript()[0].prompt,
      "Are you sure you want to delete the C warehouse?\r\n(All associated stock locations will also be "
      "deleted.)");
}

// The same lookup is tried twice: first with F2 and no add-in, which gives just the box, then with
// the add-in through Command1. The window and the lookup form talk through the shared lookup
// state: the code and the previous text go in, the result comes out.
TEST_F(WarehousesWindow, LookupsNeedTheEquipmentAddInAndSelectThePickedValue) {
  addWarehouseRow("MAIN");
  boxes.answer(ui::vbOK);
  open([&](frmWH& w) {
    w.Command11_Click();
    ui::EventArgs f2;
    f2.KeyCode = ui::vbKeyF2;
    w.fire("Combo1", "KeyDown", f2);
    w.Command4_Click();
    w.Command2_Click();
  });
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Invalid Link"}));
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "To select or assign locations, you must\r\nhave the DRAVLIN add-in installed.");

  equipmentAddIn({"CC1"}, {"B1", "B2"});
  modals.on("frmLookup", [](ui::Form& f) {
    // Lower case on purpose: the result "b2" must still select the entry "B2".
    catalog::lookupState().LookupResult = "b2";
    f.Unload();
  });
  open([&](frmWH& w) {
    w.Command11_Click();
    w.combo("Combo1").setText("B1");
    w.Command1_Click();
    EXPECT_EQ(catalog::lookupState().LookupCode, "LC");
    EXPECT_EQ(catalog::lookupState().LookupPrevText, "B1");
    EXPECT_EQ(w.combo("Combo1").Text(), "B2");
    w.Command4_Click();
    w.Command2_Click();
  });
}

TEST_F(WarehousesWindow, StockLocationsOpenForTheSelectedWarehouseAndComeBackToIt) {
  addWarehouseRow("MAIN");
  addWarehouseRow("WEST");
  addLocation("WEST", "W1");
  // The window must open on WEST, not on MAIN, the first warehouse, and list only the location
  // stored for WEST. Its Command2 closes it again, which lets the steps in the warehouse window go
  // on.
  modals.on("frmStock", [&](ui::Form& f) {
    EXPECT_EQ(f.combo("Combo1").Text(), "WEST");
    EXPECT_EQ(entries(f, "List1"), (std::vector<std::string>{"W1"}));
    EXPECT_FALSE(f.button("Command15").Enabled());
    f.button("Command2").click();
  });
  open([&](frmWH& w) {
    w.list("List1").setText("WEST");
    ui::EventArgs enter;
    enter.KeyAscii = ui::vbKeyReturn;
    w.fire("List1", "KeyPress", enter);
    EXPECT_EQ(w.list("List1").Text(), "WEST");
    w.Command2_Click();
  });
  // The order shows that the stock window was opened from within the warehouse window, and only
  // once.
  EXPECT_EQ(modals.shown(), (std::vector<std::string>{"frmWH", "frmStock"}));
}

// Edit, copy, delete and rename say that a warehouse must be selected; freeze and thaw of all
// warehouses ask nothing when there is none.
TEST_F(WarehousesWindow, WithoutWarehousesTheListButtonsDoNothingAndSayWhy) {
  open([&](frmWH& w) {
    EXPECT_EQ(w.label("Label5").Caption(), "0");
    // Four answers for six buttons: Command5 and Command7 must show no box, and the transcript is
    // checked for exactly four.
    for (int i = 0; i < 4; ++i) boxes.answer(ui::vbOK);
    for (auto click : {&frmWH::Command12_Click, &frmWH::Command14_Click, &frmWH::Command13_Click,
                       &frmWH::Command25_Click, &frmWH::Command5_Click, &frmWH::Command7_Click})
      (w.*click)();
    EXPECT_FALSE(w.picture("Picture4").Visible());
    w.Command2_Click();
  });
  // No further window may open, the rename dialog included, since there is nothing to rename.
  EXPECT_EQ(modals.shown(), (std::vector<std::string>{"frmWH"}));
  ASSERT_EQ(boxes.transcript().size(), 4u);
  for (const ui::ShownBox& b : boxes.transcript())
    EXPECT_EQ(b.title + ": " + b.prompt, "Missing Selection: You must select a warehouse before continuing.");
}

// KeyAscii works both ways: the handler reads the typed key from it and writes back what the box
// is to receive, where 0 swallows the key. So 'm' becomes 'M', the bar and Enter become 0, and the
// apostrophe and digit pass unchanged.
TEST_F(WarehousesWindow, TheNameBoxUpperCasesDropsTheBarAndMovesOnWithEnter) {
  frmWH& w = ui::form<frmWH>();
  struct Key {
    int typed, result;
  } keys[] = {{'m', 'M'}, {'|', 0}, {'\'', '\''}, {'7', '7'}, {ui::vbKeyReturn, 0}};
  for (const Key& k : keys) {
    ui::EventArgs e;
    e.KeyAscii = k.typed;
    w.fire("Text1", "KeyPress", e);
    EXPECT_EQ(e.KeyAscii, k.result) << k.typed;
  }
}

}  // namespace

namespace {

// Another program changes or removes the selected warehouse after the window showed it: the edit,
// the delete and the rename write and log nothing, the user is told, and the other's change stands.
// With nobody else at work each does its work as before.
TEST_F(WarehousesWindow, AWarehouseChangedSinceItWasShownIsNeitherEditedDeletedNorRenamed) {
  host::options().BypassConfirm = true;
  host::ctx().UserLevel = "2";
  // `run` performs one action and calls `meanwhile` at the point where the window has already read
  // the warehouse but not yet written. `saved` and `logged` hold the outcome when nobody
  // interferes.
  struct Shape {
    const char* name;
    std::function<void(frmWH&, const std::function<void()>&)> run;
    std::vector<Row> saved;
    const char* logged;
  } shapes[] = {
      {"edit",
       [&](frmWH& w, const std::function<void()>& meanwhile) {
         testsupport::click(w.button("Command12"));
         meanwhile();
         w.check("Check1").setValue(ui::vbChecked);
         testsupport::click(w.button("Command3"));
       },
       {{"MAIN", "CC1", "B1", "1", "0"}},
       "EDITED WH"},
      {"delete",
       [&](frmWH& w, const std::function<void()>& meanwhile) {
         // Queued before `meanwhile` adds its OK, because the confirmation comes up first and the
         // refusal second.
         boxes.answer(ui::vbYes);
         meanwhile();
         testsupport::click(w.button("Command13"));
       },
       {},
       "DELETED WH"},
      {"rename",
       [&](frmWH& w, const std::function<void()>& meanwhile) {
         modals.on("frmRenWH", [&](ui::Form& d) {
           // The other program acts while the rename dialog is open, after it was started for MAIN
           // and before its save.
           meanwhile();
           d.text("Text1").setText("NORTH");
           testsupport::click(d.button("cmdSave"));
         });
         testsupport::click(w.button("Command25"));
       },
       {{"NORTH", "CC1", "B1", "0", "0"}},
       "RENAMED WH"},
  };
  // The first entry leaves the row in place with one field changed. Its refusal shows that the
  // values are compared, not merely whether the warehouse still exists.
  struct Other {
    const char* what;
    const char* sql;
    std::vector<Row> left;
  } others[] = {
      {"its cost center changed", "Update gWH set CostCenter = 'CC9'", {{"MAIN", "CC9", "B1", "0", "0"}}},
      {"removed", "Delete * from gWH", {}},
      {"nobody", nullptr, {}},
  };
  for (const Shape& shape : shapes) {
    for (const Other& other : others) {
      // Nine rounds share one site, so rows and log are emptied each time. The box transcript
      // keeps growing, hence the count taken before each round.
      exec("gTalm.mdb", "Delete * from gWH");
      exec("gXact.mdb", "Delete * from Trans");
      addWarehouseRow("MAIN", "CC1", "B1");
      const size_t boxesBefore = boxes.transcript().size();
      open([&](frmWH& w) {
        w.list("List1").setText("MAIN");
        shape.run(w, [&] {
          if (other.sql == nullptr) return;
          exec("gTalm.mdb", other.sql);
          boxes.answer(ui::vbOK);  // the refusal
        });
        testsupport::click(w.button("Command2"));
      });
      const std::string label = std::string(shape.name) + " / " + other.what;
      if (other.sql == nullptr) {
        EXPECT_EQ(warehouses(), shape.saved) << label;
        ASSERT_EQ(log().size(), 1u) << label;
        EXPECT_EQ(log()[0][0], shape.logged) << label;
        EXPECT_EQ(boxes.transcript().size(), boxesBefore + (shape.name == std::string("delete") ? 1 : 0));
        continue;
      }
      EXPECT_EQ(warehouses(), other.left) << label;
      EXPECT_TRUE(log().empty()) << label;
      // Not an exact count: a refused delete has shown its confirmation as well, so two boxes are
      // added there and one in the other cases.
      ASSERT_GT(boxes.transcript().size(), boxesBefore) << label;
      EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This warehouse")) << label;
    }
  }
}

}  // namespace

namespace {

// An edit stores the warehouse the panel was opened on, under the name its details were read
// with: whatever the locked name box reads by Save (a letter typed over its end, a letter typed
// after it, another warehouse's name put into it), no other warehouse changes and none is made.
// A warehouse removed meanwhile is refused with the box; nothing is written and nothing crashes.
TEST_F(WarehousesWindow, AnEditStoresTheWarehouseItWasOpenedOnWhateverTheNameBoxReads) {
  host::options().BypassConfirm = true;
  host::ctx().UserLevel = "2";
  // Sends a real key to the widget, so the lock and the key filter both take part. For "MAIN STORE
  // 2", 12 characters long, overLast selects the one character at position 11; otherwise the caret
  // stands at 12 with nothing selected.
  const auto typeAtEnd = [](ui::TextBox& name, char key, bool overLast) {
    const int length = static_cast<int>(name.Text().size());
    name.setSelStart(overLast ? length - 1 : length);
    name.setSelLength(overLast ? 1 : 0);
    QTest::keyClick(name.widget(), key);
  };
  // The three rows differ in cost center, building and last value, so a save that reached the
  // wrong row or mixed two of them would show.
  const Row mainStore2{"MAIN STORE 2", "CC1", "B1", "0", "0"},
      mainStores{"MAIN STORES", "CC2", "B2", "0", "2"}, northCrib{"NORTH CRIB", "CC3", "B3", "0", "1"};
  struct Case {
    const char* name;
    const char* selected;
    std::function<void(ui::TextBox&)> alter;
    const char* meanwhile;  // what another program does while the panel is open
    std::vector<Row> stored;
    const char* logged;  // nullptr: refused
  } cases[] = {
      {"an s typed over the last character",
       "MAIN STORE 2",
       [&](ui::TextBox& name) { typeAtEnd(name, 's', true); },
       nullptr,
       {{"MAIN STORE 2", "CC1", "B1", "1", "0"}, mainStores, northCrib},
       "MAIN STORE 2"},
      {"an x typed after the name",
       "NORTH CRIB",
       [&](ui::TextBox& name) { typeAtEnd(name, 'x', false); },
       nullptr,
       {mainStore2, mainStores, {"NORTH CRIB", "CC3", "B3", "1", "1"}},
       "NORTH CRIB"},
      {"another warehouse's name set into the box",
       "MAIN STORE 2",
       [](ui::TextBox& name) { name.setText("MAIN STORES"); },
       nullptr,
       {{"MAIN STORE 2", "CC1", "B1", "1", "0"}, mainStores, northCrib},
       "MAIN STORE 2"},
      {"an x typed after a warehouse removed meanwhile",
       "NORTH CRIB",
       [&](ui::TextBox& name) { typeAtEnd(name, 'x', false); },
       "Delete * from gWH where Warehouse = 'NORTH CRIB'",
       {mainStore2, mainStores},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("gTalm.mdb", "Delete * from gWH");
    exec("gXact.mdb", "Delete * from Trans");
    for (const Row& r : {mainStore2, mainStores, northCrib}) addWarehouseRow(r[0], r[1], r[2], r[3], r[4]);
    const size_t boxesBefore = boxes.transcript().size();
    open([&](frmWH& w) {
      w.list("List1").setText(c.selected);
      testsupport::click(w.button("Command12"));
      c.alter(w.text("Text1"));
      // The one real change of the edit: only the fourth value of the opened warehouse may go from
      // "0" to "1".
      w.check("Check1").setValue(ui::vbChecked);
      // Runs after Command12 has read the details and before Command3 writes them, so the save
      // finds its row gone.
      if (c.meanwhile != nullptr) {
        exec("gTalm.mdb", c.meanwhile);
        boxes.answer(ui::vbOK);  // the refusal
      }
      testsupport::click(w.button("Command3"));
      testsupport::click(w.button("Command2"));
    });
    EXPECT_EQ(warehouses(), c.stored);
    if (c.logged == nullptr) {
      EXPECT_TRUE(log().empty());
      ASSERT_EQ(boxes.transcript().size(), boxesBefore + 1);
      EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This warehouse"));
      continue;
    }
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0][0], "EDITED WH");
    // The log, too, must name the warehouse the panel was opened on, not the text left in the box.
    EXPECT_EQ(log()[0][1], c.logged);
    EXPECT_EQ(boxes.transcript().size(), boxesBefore);
  }
}

}  // namespace
