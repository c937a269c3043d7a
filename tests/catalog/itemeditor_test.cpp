// The item editor as the main window's commands open it: loading an item, the three modes, the
// load gating, the field handlers and typed input.
#include "catalog/itemeditor.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include "catalog/ascItem.h"
#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/itemcommands.h"
#include "host/context.h"
#include "host/options.h"
#include "shared/stocklevels.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

class ItemEditorTest : public CatalogTest {
 protected:
  ItemEditorTest() {
    exec(items(), "Insert into ItemType (Type) values ('PUMPS')");
    exec(sibling(dravlin, "gEInfo.mdb"), "Insert into Equip (e_ID, e_Desc) values ('EQ1', 'Boiler feed')");
    exec(sibling(dravlin, "gEInfo.mdb"), "Insert into CostCenters (Account) values ('CC1')");
  }
  // Runs `command` with the editor handed to `steps` when it is shown.
  void open(void (*command)(), const std::function<void(frmAdd&)>& steps) {
    ui::ModalScript modal;
    bool shown = false;
    modal.on("frmAdd", [&](ui::Form& f) {
      shown = true;
      steps(static_cast<frmAdd&>(f));
      if (f.isLoaded()) f.Unload();
    });
    command();
    EXPECT_TRUE(shown);
  }
};

TEST_F(ItemEditorTest, EditLoadsTheItemWithItsRelatedRows) {
  addItem("P1", "SEAL",
          {"Cost=3.14159", "DAR=30", "Active=con", "StockMeth=", "Expires=YES", "UseWHCC=YES",
           "ItemType=OLDTYPE", "SubType=lip", "HazMatInd=2131", "ROReq=1", "ImagePath=/pics/a.bmp"});
  addItem("PA", "ASSEMBLY A");
  addItem("PB", "ASSEMBLY B");
  exec(items(), "Insert into Relations (Parent, Child, Qty) values ('PA', 'P1', '2')");
  exec(items(), "Insert into Relations (Parent, Child, Qty) values ('PB', 'P1', '1')");
  exec(items(), "Insert into gSubs (mItem, altItem) values ('P1', 's2')");
  exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'EQ9')");
  exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'eq1')");
  addMfgVend("P1", "2", "ACME", "4");
  addLot("P1", "WH1", "A1", "3.0");
  selectInMain("P1");
  open(EditItemCommand, [&](frmAdd& f) {
    EXPECT_EQ(f.Caption(), "Edit Item");
    EXPECT_TRUE(f.picture("Picture6").Visible());
    EXPECT_FALSE(f.picture("Picture5").Visible());
    EXPECT_TRUE(f.text("Text1").Locked());
    EXPECT_EQ(f.text("Text1").Text(), "P1");
    EXPECT_EQ(f.text("Text14").Text(), "3.142");
    EXPECT_EQ(f.combo("Combo2").Text(), "OLDTYPE");  // kept although the list lost it
    EXPECT_EQ(f.combo("Combo1").Text(), "LIP");
    EXPECT_EQ(f.combo("Combo4").Text(), " ");  // "Use Warehouse Cost Center" blanks it
    EXPECT_EQ(f.check("Check3").Value(), 1);
    EXPECT_EQ(f.check("Check2").Value(), 1);
    EXPECT_EQ(f.text("Text2").Text(), "30");
    EXPECT_TRUE(f.option("Option6").Value());
    EXPECT_TRUE(f.option("Option3").Value());
    EXPECT_EQ(f.check("Check6").Value(), 1);
    EXPECT_EQ(f.label("Label15").Caption(), "2131");
    EXPECT_EQ(f.label("Label14").Caption(), "/PICS/A.BMP");
    EXPECT_EQ(f.list("List2").items(), std::vector<std::string>{"S2"});
    EXPECT_EQ(f.list("List1").items(), (std::vector<std::string>{"EQ1: Boiler feed", "EQ9: "}));
    EXPECT_EQ(f.label("Label16").Caption(), "2");
    EXPECT_EQ(f.list("List3").items(), (std::vector<std::string>{"PA", "PB"}));
    EXPECT_EQ(f.text("Text8").Text(), "2 RELATIONS");
    EXPECT_EQ(f.grid("Flx1").TextMatrix(1, 1), "ACME");
    EXPECT_TRUE(f.button("Command11").Visible());
    // What the attachments button shows (the main window's picture, its caption) fits its face.
    auto* attach = static_cast<QPushButton*>(f.button("Command28").widget());
    const int need =
        QFontMetrics(attach->font()).horizontalAdvance(attach->text()) + 4 +
        (attach->text().isEmpty() || attach->icon().isNull() ? 0 : attach->iconSize().width() + 4);
    EXPECT_LE(need, attach->width()) << attach->text().toStdString();
  });
  // The lists hold the item's levels, but none is applied until the levels window counts them.
  EXPECT_EQ(shared::stockLevels().SLCount, 0);
  EXPECT_EQ(shared::stockLevels().SLWarehouse, (std::vector<std::string>{"", "WH1"}));
  EXPECT_EQ(shared::stockLevels().SLOnHand, (std::vector<std::string>{"", "3.0"}));
}

// Without the equipment add-in the cost-center list and the equipment picker cannot offer the
// item's values: an edit saved as it was opened keeps them.
TEST_F(ItemEditorTest, AnEditWithoutTheEquipmentAddInKeepsWhatItCouldNotOffer) {
  host::options().BypassConfirm = true;
  addItem("P1", "SEAL", {"CostCenter=ITEM-CC"});
  addItem("P2", "GASKET", {"CostCenter=", "UseWHCC=YES"});
  exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'EQ1')");
  for (const char* item : {"P1", "P2"}) addLot(item, "WH1", "A1", "3.0");
  host::ctx().DravlinDataPath = "";
  ui::ModalScript picker;
  picker.on("ascItem", [](ui::Form& f) { static_cast<ascItem&>(f).Command13_Click(); });
  for (const char* item : {"P1", "P2"}) {
    selectInMain(item);
    boxes.answer(ui::vbYes);  // no stock levels set up: go on
    open(EditItemCommand, [&](frmAdd& f) {
      EXPECT_EQ(f.combo("Combo4").Text(), std::string(item) == "P1" ? "ITEM-CC" : "NONE");
      f.Picture2_Click();
      f.Command13_Click();
    });
  }
  EXPECT_EQ(rows(items(), "Select Item, CostCenter, UseWHCC from gItems order by Item"),
            (std::vector<std::string>{"P1|ITEM-CC|NO", "P2||YES"}));
  EXPECT_EQ(rows(items(), "Select aItem, AssocItem from gAssoc"), std::vector<std::string>{"P1|EQ1"});
  EXPECT_EQ(rows(CatalogTest::log(), "Select xItem, xCostCenter from Trans where xType = 'EDIT PART'"),
            (std::vector<std::string>{"P1|ITEM-CC", "P2| "}));
}

// The save checks refuse what the user enters, not what the item has stored: an item whose stored
// description holds ":" (the file import stores such) is saved, and so is, for a user from whom
// costs are hidden, one whose stored cost is no number, which is kept; only re-valuing the lots
// to that cost is refused.
TEST_F(ItemEditorTest, AnEditSavesStoredValuesTheUserLeftAlone) {
  host::options().BypassConfirm = true;
  addItem("P1", "SEAL: KIT", {"Cost=N/A"});
  addLot("P1", "WH1", "A1", "3.0");
  host::ctx().UserLevel = "1";
  host::ctx().OptionFlags[30] = '1';
  selectInMain("P1");
  open(EditItemCommand, [&](frmAdd& f) {
    EXPECT_FALSE(f.text("Text14").Visible());
    QTest::keyClicks(f.text("Text4").widget(), "Checked");
    testsupport::click(f.button("Command13"));
    EXPECT_FALSE(f.isLoaded());
  });
  EXPECT_EQ(shownBoxes(), std::vector<std::string>{});
  EXPECT_EQ(rows(items(), "Select [Desc], Cost, Notes from gItems"),
            std::vector<std::string>{"SEAL: KIT|N/A|Checked"});

  boxes.answer(ui::vbOK);
  open(EditItemCommand, [&](frmAdd& f) {
    testsupport::click(f.check("Check4"));
    testsupport::click(f.button("Command13"));
    EXPECT_TRUE(f.isLoaded());
  });
  EXPECT_EQ(shownBoxes().back(),
            "Invalid Value: The item's cost is not a number: existing inventory cannot be updated to it.");
  EXPECT_EQ(rows(items(), "Select Cost from Inventory"), std::vector<std::string>{"1.00"});
  EXPECT_EQ(rows(CatalogTest::log(), "Select xType from Trans"), std::vector<std::string>{"EDIT PART"});
}

// The picker ticks each association by its whole id, whatever order the editor's list holds them
// in: opened twice in one edit (its acceptance reorders the list), the save keeps all three.
TEST_F(ItemEditorTest, ThePickerOpenedTwiceKeepsEveryAssociation) {
  host::options().BypassConfirm = true;
  for (const char* id : {"PMP-1", "PMP-10", "PMP-101"}) {
    exec(sibling(dravlin, "gEInfo.mdb"), "Insert into Equip (e_ID, e_Desc) values (?, 'Pump')", {id});
    exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', ?)", {id});
  }
  addItem("P1", "SEAL");
  addLot("P1", "WH1", "A1", "3.0");
  selectInMain("P1");
  std::vector<std::vector<std::string>> ticked;
  ui::ModalScript modal;
  modal.on("ascItem", [&](ui::Form& f) {
    ui::ListBox& rows = f.list("List1");
    ticked.emplace_back();
    for (int i = 0; i < rows.ListCount(); ++i)
      if (rows.Selected(i)) ticked.back().push_back(rows.List(i));
    testsupport::click(f.button("Command13"));
  });
  modal.on("frmAdd", [](ui::Form& f) {
    frmAdd& editor = static_cast<frmAdd&>(f);
    editor.Picture2_Click();
    editor.Picture2_Click();
    testsupport::click(editor.button("Command13"));
  });
  boxes.answer(ui::vbYes);  // no stock levels set up: go on
  EditItemCommand();
  const std::vector<std::string> all{"PMP-101: PUMP", "PMP-10: PUMP", "PMP-1: PUMP"};
  EXPECT_EQ(ticked, (std::vector<std::vector<std::string>>{all, all}));
  EXPECT_EQ(rows(items(), "Select AssocItem from gAssoc order by AssocItem"),
            (std::vector<std::string>{"PMP-1", "PMP-10", "PMP-101"}));
}

// Without the equipment add-in "Use Warehouse Cost Center" puts the list on its "NONE": an item
// stored with both opens and saves as it is, and ticking or clearing the box keeps the stored cost
// center the list cannot offer.
TEST_F(ItemEditorTest, WithoutTheEquipmentAddInTheWarehouseCostCenterBoxSaves) {
  host::options().BypassConfirm = true;
  struct Case {
    const char* useWHCC;
    int tick;  // -1 leaves the box as loaded
    const char* shown;
    const char* saved;
  };
  const Case cases[] = {
      {"YES", -1, "NONE", "P1|ITEM-CC|YES"},
      {"NO", 1, "NONE", "P1|ITEM-CC|YES"},
      {"YES", 0, "NONE", "P1|ITEM-CC|NO"},
  };
  addItem("P1", "SEAL", {"CostCenter=ITEM-CC"});
  addLot("P1", "WH1", "A1", "3.0");
  host::ctx().DravlinDataPath = "";
  for (const Case& c : cases) {
    exec(items(), "Update gItems set UseWHCC = ?", {c.useWHCC});
    selectInMain("P1");
    boxes.answer(ui::vbYes);  // no stock levels set up: go on
    open(EditItemCommand, [&](frmAdd& f) {
      if (c.tick >= 0) f.check("Check3").setValue(c.tick);
      EXPECT_EQ(f.combo("Combo4").Text(), c.shown) << c.useWHCC << c.tick;
      EXPECT_EQ(f.check("Check3").Value(), c.tick >= 0 ? c.tick : 1);
      f.Command13_Click();
      EXPECT_FALSE(f.isLoaded()) << c.useWHCC << c.tick;  // saved and closed
    });
    EXPECT_EQ(rows(items(), "Select Item, CostCenter, UseWHCC from gItems"),
              std::vector<std::string>{c.saved});
  }
  for (const std::string& shown : shownBoxes())  // at most the stock-level question, nothing refused
    EXPECT_EQ(shown.rfind("Confirmation Required", 0), 0u) << shown;
}

// A stored unit gone from the units table is shown by the loader; opening the units lookup and
// closing it without a pick keeps it, so the save does not store the unit empty.
TEST_F(ItemEditorTest, ALookupClosedWithoutAPickKeepsAStoredValueItsListLacks) {
  host::options().BypassConfirm = true;
  exec(sibling(dravlin, "gEInfo.mdb"), "Insert into Units (Unit) values ('BOX')");
  addItem("P1", "SEAL", {"UnitofMeasure=EA"});
  addLot("P1", "WH1", "A1", "3.0");
  selectInMain("P1");
  ui::ModalScript lookup;
  lookup.on("frmLookup", [](ui::Form& f) { f.Unload(); });
  boxes.answer(ui::vbYes);  // no stock levels set up: go on
  open(EditItemCommand, [&](frmAdd& f) {
    EXPECT_EQ(f.combo("Combo7").Text(), "EA");
    f.Command7_Click();
    EXPECT_EQ(f.combo("Combo7").Text(), "EA");
    f.Command13_Click();
  });
  EXPECT_EQ(rows(items(), "Select UnitofMeasure from gItems"), std::vector<std::string>{"EA"});
}

TEST_F(ItemEditorTest, AddAfterEditStartsEmptyAndEditOrCopyNeedASelection) {
  addItem("P1", "SEAL");
  addLot("P1", "WH1", "A1", "3.0");
  selectInMain("P1");
  open(EditItemCommand, [](frmAdd& f) { f.text("Text3").setText("CHANGED"); });
  open(AddItemCommand, [](frmAdd& f) {
    EXPECT_EQ(f.Caption(), "Add New Item");
    EXPECT_TRUE(f.picture("Picture5").Visible());
    EXPECT_FALSE(f.picture("Picture6").Visible());
    EXPECT_FALSE(f.text("Text1").Locked());
    EXPECT_EQ(f.text("Text3").Text(), "");
    EXPECT_FALSE(f.check("Check4").Enabled());
    for (const char* b : {"Command11", "Command22", "Command28"}) EXPECT_FALSE(f.button(b).Visible()) << b;
    EXPECT_EQ(f.label("Label15").Caption(), "0007");
    EXPECT_TRUE(f.option("Option1").Value());
    EXPECT_TRUE(f.option("Option4").Value());
    EXPECT_EQ(f.grid("Flx1").Rows(), 1);
  });
  EXPECT_EQ(shared::stockLevels().SLWarehouse, std::vector<std::string>{""});
  EXPECT_EQ(itemEditor().EditMode, "ADD");
  // Without a selection both say so and open nothing.
  main->list("List2").setListIndex(-1);
  ui::ModalScript none;
  const std::size_t before = boxes.transcript().size();
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  EditItemCommand();
  CopyItemCommand();
  EXPECT_TRUE(none.shown().empty());
  EXPECT_EQ(itemEditor().EditMode, "ADD");
  ASSERT_EQ(boxes.transcript().size(), before + 2);
  for (std::size_t i = before; i < before + 2; ++i)
    EXPECT_EQ(boxes.transcript()[i].title, "Missing Selection");
}

TEST_F(ItemEditorTest, CopyKeepsEverythingButTheNumberAndOptionallyTheLocations) {
  addItem("P1", "SEAL");
  addLot("P1", "WH1", "A1", "3.0");
  addLot("P1", "WH1", "A1", "2.0");
  addLot("P1", "WH2", "B1", "1.0", "4.0");
  selectInMain("P1");
  boxes.answer(ui::vbYes);
  open(CopyItemCommand, [](frmAdd& f) {
    EXPECT_EQ(f.Caption(), "Add New Item (Copy)");
    EXPECT_EQ(f.text("Text1").Text(), "");
    EXPECT_EQ(f.text("Text3").Text(), "SEAL");
    EXPECT_TRUE(f.picture("Picture7").Visible());
    for (const char* b : {"Command11", "Command22", "Command28"}) EXPECT_FALSE(f.button(b).Visible()) << b;
  });
  EXPECT_EQ(shownBoxes(), std::vector<std::string>{
                              "Copy Stock Locations?: Would you like to copy the existing stock location "
                              "information?\r\n(Existing on-hand quantities will also be copied.)"});
  EXPECT_EQ(shared::stockLevels().SLCount, 2);
  EXPECT_EQ(shared::stockLevels().SLOnHand, (std::vector<std::string>{"", "5.0", "1.0"}));
  EXPECT_EQ(shared::stockLevels().SLReOrderPT, (std::vector<std::string>{"", "1.0", "4.0"}));
  boxes.answer(ui::vbNo);
  open(CopyItemCommand, [](frmAdd&) {});
  EXPECT_EQ(shared::stockLevels().SLCount, 0);
  EXPECT_EQ(shared::stockLevels().SLWarehouse, std::vector<std::string>{""});
}

TEST_F(ItemEditorTest, TheLoadGatesTheSynchronisationAndTheCosts) {
  struct Case {
    const char* level;
    int superUser;
    char a28, a30, a39;
    const char* mode;
    bool sync, cost, recalc;
  } cases[] = {
      {"2", 0, '1', '1', '1', "EDIT", true, true, true},
      {"1", 1, '1', '1', '0', "EDIT", true, true, false},
      {"0", 0, '0', '0', '1', "EDIT", false, true, true},
      {"1", 0, '0', '0', '0', "EDIT", true, true, false},
      {"1", 0, '1', '1', '1', "EDIT", false, false, false},
      {"1", 0, '1', '1', '1', "COPY", false, false, false},
      {"1", 0, '0', '1', '1', "ADD", true, true, true},
      {"1", 0, '0', '1', '0', "ADD", true, true, false},
  };
  for (const Case& c : cases) {
    host::HostContext& h = host::ctx();
    h.UserLevel = c.level;
    h.SuperUser = c.superUser;
    h.OptionFlags[28] = c.a28;
    h.OptionFlags[30] = c.a30;
    h.OptionFlags[39] = c.a39;
    itemEditor().EditMode = c.mode;
    frmAdd& f = ui::form<frmAdd>();
    f.Load();
    EXPECT_EQ(f.button("Command11").Enabled(), c.sync) << c.level << c.mode;
    EXPECT_EQ(f.text("Text14").Visible(), c.cost) << c.level << c.mode;
    EXPECT_EQ(f.picture("Picture15").Visible(), c.recalc) << c.level << c.mode;
    f.Unload();
  }
}

TEST_F(ItemEditorTest, FieldHandlersKeepExpiryAndCostCenterConsistent) {
  frmAdd& f = ui::form<frmAdd>();
  f.combo("Combo4").AddItem(" ");
  f.combo("Combo4").AddItem("CC1");
  f.check("Check2").setValue(1);
  EXPECT_EQ(f.text("Text2").Text(), "0");
  f.check("Check2").setValue(0);
  EXPECT_EQ(f.text("Text2").Text(), " ");
  f.combo("Combo4").setText("CC1");
  f.check("Check3").setValue(1);
  EXPECT_EQ(f.combo("Combo4").Text(), " ");
  f.combo("Combo4").setText("CC1");
  EXPECT_EQ(f.check("Check3").Value(), 0);

  // Delete empties and reloads a lookup list; F2 opens its lookup, which without the equipment
  // add-in is refused for the lists it keeps.
  ui::EventArgs del;
  del.KeyCode = ui::vbKeyDelete;
  f.fire("Combo4", "KeyDown", del);
  EXPECT_EQ(f.combo("Combo4").ListCount(), 2);
  EXPECT_EQ(f.combo("Combo4").List(1), "CC1");
  EXPECT_EQ(f.combo("Combo4").Text(), "");
  host::ctx().DravlinDataPath = " ";
  boxes.answer(ui::vbOK);
  ui::EventArgs f2;
  f2.KeyCode = ui::vbKeyF2;
  f.fire("Combo8", "KeyDown", f2);
  EXPECT_EQ(
      shownBoxes(),
      std::vector<std::string>{
          "Invalid Link: To select or assign currency, you must\r\nhave the DRAVLIN add-in installed."});
}

TEST_F(ItemEditorTest, TypedInputIsFilteredPerField) {
  frmAdd& f = ui::form<frmAdd>();
  struct Key {
    const char* box;
    int typed, result;
  } keys[] = {{"Text1", 'a', 'A'},  {"Text1", ':', 0},    {"Text1", '|', 0},  {"Text3", ':', 0},
              {"Text10", ':', ':'}, {"Text10", 'x', 'X'}, {"Text14", 'x', 0}, {"Text14", '7', '7'},
              {"Text14", '-', 0},   {"Text2", 'a', 0},    {"Text2", 13, 0},   {"Text2", 8, 8},
              {"Text4", '|', 0},    {"Text4", 'a', 'a'}};
  for (const Key& k : keys) {
    ui::EventArgs e;
    e.KeyAscii = k.typed;
    f.fire(k.box, "KeyPress", e);
    EXPECT_EQ(e.KeyAscii, k.result) << k.box << " " << k.typed;
  }
  f.text("Text14").setText("1.2");
  ui::EventArgs dot;
  dot.KeyAscii = '.';
  f.fire("Text14", "KeyPress", dot);
  EXPECT_EQ(dot.KeyAscii, 0);
}

}  // namespace
