// The item editor's panels and side windows: manufacturer/vendor rows through the row editor,
// parents, equipment, substitutes, notes, and the work-order cost synchronisation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "catalog/mfgvendgrid.h"
#include "host/context.h"
#include "support/figures.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/colour.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

class PanelsTest : public CatalogTest {
 protected:
  PanelsTest() : editor(ui::form<frmAdd>()) {
    itemEditor().EditMode = "EDIT";
    editor.text("Text1").setText("P1");
    InitItemMfgVendGrid();
  }
  // Runs `action` with the modal window `window` driven by `steps`.
  void withWindow(const char* window, const std::function<void(ui::Form&)>& steps,
                  const std::function<void()>& action) {
    ui::ModalScript modal;
    bool shown = false;
    modal.on(window, [&](ui::Form& f) {
      shown = true;
      steps(f);
    });
    action();
    EXPECT_TRUE(shown) << window;
  }
  // Adds a row through the row editor: type, company, cost, active.
  void addRow(bool manufacturer, const std::string& company, const std::string& cost, bool active = true) {
    withWindow(
        "frmSupplier",
        [&](ui::Form& s) {
          s.combo("Combo6").AddItem(company);
          s.combo("Combo6").setText(company);
          s.option(manufacturer ? "Option1" : "Option2").setValue(true);
          s.option(active ? "Option3" : "Option4").setValue(true);
          s.text("Text14").setText(cost);
          s.fire("Command13", "Click");
        },
        [&] { editor.Picture12_Click(); });
  }
  std::vector<std::string> gridRows() {
    std::vector<std::string> out;
    ui::FlexGrid& g = editor.grid("Flx1");
    for (int r = 1; r < g.Rows(); ++r) {
      std::string line;
      for (int c = 0; c < 7; ++c) line += (c ? "|" : "") + g.TextMatrix(r, c);
      out.push_back(line);
    }
    return out;
  }
  frmAdd& editor;
};

TEST_F(PanelsTest, RowsAreAddedEditedAndMarkedThroughTheRowEditor) {
  host::ctx().OptionFlags[41] = '1';
  addRow(true, "ACME", "12.5");
  addRow(false, "ACME", "", false);
  EXPECT_EQ(gridRows(), (std::vector<std::string>{"M|ACME|P1||12.50||1", "V|ACME|P1||||0"}));
  ui::FlexGrid& g = editor.grid("Flx1");
  g.setRow(2);
  g.setCol(1);
  EXPECT_EQ(g.CellForeColor(), InactiveRowColour);

  // The same company and type again is refused; the row editor stays open until closed.
  boxes.answer(ui::vbOK);
  withWindow(
      "frmSupplier",
      [&](ui::Form& s) {
        s.combo("Combo6").AddItem("ACME");
        s.combo("Combo6").setText("ACME");
        s.fire("Command13", "Click");
        EXPECT_TRUE(s.isLoaded());
        s.fire("Command2", "Click");
      },
      [&] { editor.Picture12_Click(); });
  EXPECT_EQ(shownBoxes().back(),
            "Duplicate Item: This company under this type already exists.\r\nDuplicate companies with the "
            "same type "
            "are not allowed.");

  // Editing row 1 keeps its own company and type; its values come into the row editor.
  g.setRow(1);
  withWindow(
      "frmSupplier",
      [&](ui::Form& s) {
        EXPECT_EQ(s.combo("Combo6").Text(), "ACME");
        EXPECT_EQ(s.label("lblOrgCost").Caption(), "12.50");
        EXPECT_EQ(s.label("lblOrgStatus").Caption(), "A");
        s.text("Text9").setText("MODEL-7");
        s.fire("Command13", "Click");
      },
      [&] { editor.Picture14_Click(); });
  EXPECT_EQ(gridRows()[0], "M|ACME|P1|MODEL-7|12.50||1");

  // Marking a row deleted asks first; the marked row cannot be edited or marked again.
  boxes.answer(ui::vbNo).answer(ui::vbYes);
  editor.Picture13_Click();
  EXPECT_EQ(gridRows()[0].substr(0, 2), "M|");
  editor.Picture13_Click();
  EXPECT_EQ(gridRows()[0].substr(0, 2), "X|");
  g.setRow(1);
  g.setCol(3);
  EXPECT_EQ(g.CellBackColor(), vb::RGB(213, 248, 0));
  ui::ModalScript none;
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  editor.Picture14_Click();
  editor.Picture13_Click();
  EXPECT_TRUE(none.shown().empty());
  const std::vector<std::string> said = shownBoxes();
  EXPECT_EQ(std::vector<std::string>(said.end() - 2, said.end()),
            std::vector<std::string>(
                2, "Missing Selection: You must select a manufacturer / vendor before continuing."));
}

// On each desktop a supplier's cost typed as the desktop writes it stands so in the item editor's
// grid, and the row editor starts from the cost the grid keeps.
class EveryDesktopSuppliers : public PanelsTest {};

TEST_F(EveryDesktopSuppliers, ACostShowsAsTheDesktopWritesItAndIsKeptAsTyped) {
  const bool comma = testsupport::runningDesktop() != testsupport::Desktop::English;
  withWindow(
      "frmSupplier",
      [&](ui::Form& s) {
        s.combo("Combo6").AddItem("ACME");
        s.combo("Combo6").setText("ACME");
        testsupport::typeFigure(s.text("Text14"), comma ? "1,255" : "1.255");
        testsupport::click(s.button("Command13"));
      },
      [&] { editor.Picture12_Click(); });
  ui::FlexGrid& g = editor.grid("Flx1");
  ASSERT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.TextMatrix(1, 4), "1.255");
  EXPECT_EQ(g.ShownMatrix(1, 4), comma ? "1,255" : "1.255");
  g.setRow(1);
  std::string offered;
  withWindow(
      "frmSupplier",
      [&](ui::Form& s) {
        offered = s.text("Text14").ShownText() + " " + s.label("lblOrgCost").Caption();
        s.fire("Command2", "Click");
      },
      [&] { editor.Picture14_Click(); });
  EXPECT_EQ(offered, comma ? "1,255 1.255" : "1.255 1.255");
}

// The supplier panel's pictures (add, edit, delete) are reached by Tab from the grid, as the other
// controls are, and Space and Enter press them.
TEST_F(PanelsTest, TheSupplierPicturesAreReachedByTabAndPressedByTheKeys) {
  host::ctx().OptionFlags[41] = '1';  // more than one row per item
  addRow(true, "ACME", "1");
  editor.Show();
  editor.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.window()));
  editor.grid("Flx1").SetFocus();
  std::vector<std::string> reached;
  for (int i = 0; i < 80 && reached.size() < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (const char* p : {"Picture12", "Picture14", "Picture13"})
      if (QApplication::focusWidget() == editor.picture(p).widget()) reached.push_back(p);
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"Picture12", "Picture14", "Picture13"}));
  std::vector<int> modes;
  ui::ModalScript modal;
  modal.on("frmSupplier", [&](ui::Form& f) {
    modes.push_back(itemEditor().SupplierEditMode);
    f.Unload();
  });
  editor.picture("Picture12").SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  editor.picture("Picture14").SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(modes, (std::vector<int>{0, 1}));
}

TEST_F(PanelsTest, OneRowPerItemAndHiddenCostsAreRefused) {
  addRow(true, "ACME", "1");
  boxes.answer(ui::vbOK);
  editor.Picture12_Click();
  EXPECT_EQ(shownBoxes().back(),
            "Invalid Option: Your system administrator has configured the system to only allow one "
            "manufacturer/vendor per item.");
  host::ctx().OptionFlags[41] = '1';
  host::ctx().OptionFlags[30] = '1';
  host::ctx().UserLevel = "1";
  boxes.answer(ui::vbOK);
  editor.grid("Flx1").setRow(1);
  editor.Picture14_Click();
  EXPECT_EQ(boxes.transcript().back().title, "Invalid Configuration");
}

// A cost or part number pasted past the row editor's key filters is refused and no row is written.
TEST_F(PanelsTest, APastedFieldThatTypingCouldNotGiveIsRefused) {
  withWindow(
      "frmSupplier",
      [&](ui::Form& s) {
        s.combo("Combo6").AddItem("ACME");
        s.combo("Combo6").setText("ACME");
        EXPECT_TRUE(supplierFieldPastesRefused(s, "Command13"));
        s.fire("Command2", "Click");
      },
      [&] { editor.Picture12_Click(); });
  EXPECT_EQ(gridRows(), std::vector<std::string>{});
}

// A cost copied with its line end pastes as the number by either paste key; a stored cost that is
// no number, left alone while the row's model is typed, is kept.
TEST_F(PanelsTest, TheRowEditorTakesPastedCostsAndKeepsAStoredOneLeftAlone) {
  host::ctx().OptionFlags[41] = '1';
  const std::pair<const char*, testsupport::PasteKey> pastes[] = {
      {"ACME", testsupport::PasteKey::CtrlV}, {"BOLT", testsupport::PasteKey::ShiftInsert}};
  for (const auto& [company, key] : pastes)
    withWindow(
        "frmSupplier",
        [&](ui::Form& s) {
          s.combo("Combo6").AddItem(company);
          s.combo("Combo6").setText(company);
          s.Show();
          testsupport::pasteInto(s.text("Text14"), "18.60\r\n", key);
          testsupport::click(s.button("Command13"));
          EXPECT_FALSE(s.isLoaded()) << company;
        },
        [&] { editor.Picture12_Click(); });
  EXPECT_EQ(gridRows(), (std::vector<std::string>{"M|ACME|P1||18.60||1", "M|BOLT|P1||18.60||1"}));

  addMfgVend("P1", "2", "CORE", "N/A");
  LoadItemMfgVendGrid("P1");
  editor.grid("Flx1").setRow(1);
  withWindow(
      "frmSupplier",
      [&](ui::Form& s) {
        s.Show();
        QTest::keyClicks(s.text("Text9").widget(), "m7");
        testsupport::click(s.button("Command13"));
        EXPECT_FALSE(s.isLoaded());
      },
      [&] { editor.Picture14_Click(); });
  EXPECT_EQ(gridRows(), std::vector<std::string>{"V|CORE||M7|N/A||1"});
  EXPECT_TRUE(boxes.transcript().empty());
}

// ".5" typed over a row's selected cost is 0.50, in the row and in the standard cost worked out
// from the rows.
TEST_F(PanelsTest, APointTypedOverTheSelectedCostStartsTheNumber) {
  host::ctx().OptionFlags[39] = '1';
  host::ctx().OptionFlags[41] = '1';
  addRow(true, "ACME", "3.0");
  boxes.answer(ui::vbYes);
  addRow(false, "BOLT", "18.60");
  editor.grid("Flx1").setRow(1);
  boxes.answer(ui::vbYes);
  withWindow(
      "frmSupplier",
      [&](ui::Form& s) {
        s.Show();
        testsupport::typeOver(s.text("Text14"), ".5");
        EXPECT_EQ(s.text("Text14").Text(), ".5");
        testsupport::click(s.button("Command13"));
      },
      [&] { editor.Picture14_Click(); });
  EXPECT_EQ(gridRows(), (std::vector<std::string>{"M|ACME|P1||0.50||1", "V|BOLT|P1||18.60||1"}));
  EXPECT_EQ(editor.text("Text14").Text(), "9.55");
}

TEST_F(PanelsTest, RecalculationFollowsOptionA39) {
  host::ctx().OptionFlags[39] = '1';
  host::ctx().OptionFlags[41] = '1';
  addRow(true, "ACME", "10");  // the standard cost is blank: recalculated without a question
  EXPECT_EQ(editor.text("Text14").Text(), "10.00");
  boxes.answer(ui::vbYes);  // a changed cost asks
  addRow(false, "BOLT", "20");
  EXPECT_EQ(boxes.transcript().back().title, "Re-Calculate Standard Cost?");
  EXPECT_EQ(editor.text("Text14").Text(), "15.00");
  addRow(false, "CORE", "0");  // a cost equal to the row's first one asks nothing
  EXPECT_EQ(boxes.transcript().size(), 1u);
  editor.grid("Flx1").setRow(2);
  boxes.answer(ui::vbYes).answer(ui::vbNo);
  editor.Picture13_Click();  // marked, then the question is declined
  EXPECT_EQ(editor.text("Text14").Text(), "15.00");
  boxes.answer(ui::vbYes);
  editor.Picture15_Click();
  EXPECT_EQ(editor.text("Text14").Text(), "5.00");
}

TEST_F(PanelsTest, ParentsAndEquipmentAreChosenInTheirPickers) {
  addItem("P1", "SEAL");
  addItem("PA", "ASSEMBLY A");
  addItem("PB", "ASSEMBLY B");
  exec(sibling(dravlin, "gEInfo.mdb"), "Insert into Equip (e_ID, e_Desc) values ('EQ2', 'Conveyor')");
  exec(sibling(dravlin, "gEInfo.mdb"), "Insert into Equip (e_ID, e_Desc) values ('EQ1', 'Boiler feed')");
  editor.list("List3").AddItem("PB");
  withWindow(
      "frmRelations",
      [](ui::Form& r) {
        ui::ListBox& l = r.list("List1");
        EXPECT_EQ(l.items(), (std::vector<std::string>{"PA: ASSEMBLY A", "PB: ASSEMBLY B"}));
        EXPECT_FALSE(l.Selected(0));
        EXPECT_TRUE(l.Selected(1));
        EXPECT_EQ(r.label("Label5").Caption(), "2");
        l.setSelected(0, true);
        r.fire("Command13", "Click");
      },
      [&] { editor.Picture16_Click(); });
  EXPECT_EQ(editor.list("List3").items(), (std::vector<std::string>{"PA", "PB"}));
  EXPECT_EQ(editor.text("Text8").Text(), "2 RELATIONS");

  editor.list("List1").AddItem("EQ2: Conveyor");
  editor.list("List1").AddItem("GONE: ");
  withWindow(
      "ascItem",
      [](ui::Form& a) {
        ui::ListBox& l = a.list("List1");
        EXPECT_EQ(l.items(), (std::vector<std::string>{"EQ1: BOILER FEED", "EQ2: CONVEYOR"}));
        EXPECT_TRUE(l.Selected(1));
        l.setSelected(0, true);
        a.fire("Command13", "Click");
      },
      [&] { editor.Picture2_Click(); });
  EXPECT_EQ(editor.list("List1").items(), (std::vector<std::string>{"EQ1: Boiler feed", "EQ2: Conveyor"}));
  EXPECT_EQ(editor.label("Label16").Caption(), "2");

  // Removing an entry asks first.
  editor.list("List1").setListIndex(0);
  boxes.answer(ui::vbNo).answer(ui::vbYes);
  editor.Picture4_Click();
  editor.Picture4_Click();
  EXPECT_EQ(shownBoxes().back(), "Confirmation Required: Are you sure you want to remove item EQ1?");
  EXPECT_EQ(editor.list("List1").items(), std::vector<std::string>{"EQ2: Conveyor"});
  EXPECT_EQ(editor.label("Label16").Caption(), "1");

  // Without an item number the parents cannot be chosen.
  editor.text("Text1").setText(" ");
  boxes.answer(ui::vbOK);
  editor.Picture16_Click();
  EXPECT_EQ(shownBoxes().back(),
            "Missing Field: You must enter an item (part number) before you can use this option.");
}

TEST_F(PanelsTest, SubstitutesAndNotesComeBackOnlyWhenSaved) {
  addItem("P1", "SEAL");
  addItem("S1", "ALT ONE");
  addItem("S2", "ALT TWO");
  editor.list("List2").AddItem("S2");
  withWindow(
      "frmAltPart",
      [](ui::Form& w) {
        ui::ListBox& l = w.list("List1");
        EXPECT_EQ(l.items(), (std::vector<std::string>{"S1: ALT ONE", "S2: ALT TWO"}));
        EXPECT_TRUE(l.Selected(1));
        EXPECT_EQ(w.label("Label5").Caption(), "2");
        l.setSelected(0, true);
        l.setSelected(1, false);
        w.check("Check4").setValue(1);
        w.fire("Command13", "Click");
      },
      [&] { editor.Command3_Click(); });
  EXPECT_EQ(editor.list("List2").items(), std::vector<std::string>{"S1"});
  EXPECT_EQ(editor.check("Check5").Value(), 1);

  editor.text("Text5").setText("consigned by ACME");
  editor.text("Text7").setText("order in tens");
  withWindow(
      "frmAddNotes",
      [](ui::Form& n) {
        EXPECT_EQ(n.Caption(), "Consignment Details");
        EXPECT_EQ(n.text("Text1").Text(), "consigned by ACME");
        n.text("Text1").setText("changed");
        n.fire("Command3", "Click");
      },
      [&] { editor.Command14_Click(); });
  withWindow(
      "frmAddNotes",
      [](ui::Form& n) {
        n.text("Text1").setText("not kept");
        n.fire("Command2", "Click");
      },
      [&] { editor.Command6_Click(); });
  EXPECT_EQ(editor.text("Text5").Text(), "changed");
  EXPECT_EQ(editor.text("Text7").Text(), "order in tens");
}

// An item number stored with ":" (the separator of item and description in the pickers' entries)
// is chosen whole, as parent and as substitute, not as the item its first part names.
TEST_F(PanelsTest, ThePickersChooseAnItemNumberHoldingAColonWhole) {
  addItem("P1", "SEAL");
  addItem("PA", "ASSEMBLY A");
  addItem("PA:X", "ASSEMBLY X");
  const struct {
    const char* window;
    const char* chosen;  // the editor's list of chosen numbers
    std::function<void()> open;
  } pickers[] = {
      {"frmRelations", "List3", [&] { editor.Picture16_Click(); }},
      {"frmAltPart", "List2", [&] { testsupport::click(editor.button("Command3")); }},
  };
  for (const auto& p : pickers) {
    SCOPED_TRACE(p.window);
    for (bool again : {false, true})
      withWindow(
          p.window,
          [&](ui::Form& w) {
            ui::ListBox& l = w.list("List1");
            ASSERT_EQ(l.items(), (std::vector<std::string>{"PA: ASSEMBLY A", "PA:X: ASSEMBLY X"}));
            EXPECT_FALSE(l.Selected(0));
            EXPECT_EQ(l.Selected(1), again);  // the chosen number is ticked when opened again
            l.setSelected(1, true);
            w.fire("Command13", "Click");
          },
          p.open);
    EXPECT_EQ(editor.list(p.chosen).items(), std::vector<std::string>{"PA:X"});
  }
}

TEST_F(PanelsTest, APastedBarInTheNotesIsRefusedAndTheNotesStayAsTheyWere) {
  editor.text("Text5").setText("consigned by ACME");
  boxes.answer(ui::vbOK);
  withWindow(
      "frmAddNotes",
      [](ui::Form& n) {
        testsupport::pasteInto(n.text("Text1"), "bin 4|shelf 2");
        testsupport::click(n.button("Command3"));
        EXPECT_TRUE(n.isLoaded());
        n.fire("Command2", "Click");
      },
      [&] { testsupport::click(editor.button("Command14")); });
  EXPECT_EQ(shownBoxes(), std::vector<std::string>{"Invalid Value: This entry cannot contain \"|\"."});
  EXPECT_EQ(editor.text("Text5").Text(), "consigned by ACME");
}

TEST_F(PanelsTest, TheCostReachesOnlyInventoriedWorkOrderParts) {
  exec(sibling(sorbeck, "gTasks.mdb"),
       "Insert into Parts (Part, PartCost, Inventoried) values ('P1', '1', 1)");
  exec(sibling(sorbeck, "gTasks.mdb"),
       "Insert into Parts (Part, PartCost, Inventoried) values ('P1', '1', 0)");
  exec(sibling(sorbeck, "gTasks.mdb"),
       "Insert into WOParts (Part, PartCost, Inventoried) values ('P1', '1', 1)");
  editor.Show();
  editor.text("Text14").setText("7.5");
  boxes.answer(ui::vbNo);
  testsupport::click(editor.button("Command11"));
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select PartCost from Parts order by Inventoried"),
            (std::vector<std::string>{"1", "1"}));
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(editor.button("Command11"));
  EXPECT_EQ(shownBoxes().back(), "Success: Work order pricing has been synchronized with current part cost.");
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select PartCost from Parts order by Inventoried"),
            (std::vector<std::string>{"1", "7.50"}));
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select PartCost from WOParts"),
            std::vector<std::string>{"7.50"});
  host::ctx().SorbeckDataPath = "";
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(editor.button("Command11"));
  EXPECT_EQ(shownBoxes().back(),
            "Missing Add-In: The Sorbeck add-in was not detected.\r\nSynchronization failed.");
  editor.Unload();
}

// The work orders take only a cost the save would store: a pasted text that is no cost (and an
// empty box) gets the save's refusal before the question, and no work order's part changes.
TEST_F(PanelsTest, TheSynchronisationRefusesACostAsTheSaveDoes) {
  exec(sibling(sorbeck, "gTasks.mdb"),
       "Insert into Parts (Part, PartCost, Inventoried) values ('P1', '1.00', 1)");
  exec(sibling(sorbeck, "gTasks.mdb"),
       "Insert into WOParts (Part, PartCost, Inventoried) values ('P1', '1.00', 1)");
  const std::string number = "Invalid Value: Please enter a number: digits with at most one decimal point.",
                    limit = "Invalid Value: Please enter a cost below 100,000,000,000.";
  const std::pair<std::string, std::string> cases[] = {
      {"-7.5", ""}, {"abc", ""}, {"1e3", ""}, {"", number}, {"100000000000", limit}};
  editor.Show();
  for (const auto& [pasted, refusal] : cases) {
    SCOPED_TRACE(pasted);
    const std::size_t shown = boxes.transcript().size();
    testsupport::pasteInto(editor.text("Text14"), pasted);
    boxes.answer(ui::vbOK);
    testsupport::click(editor.button("Command11"));
    ASSERT_EQ(boxes.transcript().size(), shown + 1);  // the refusal alone: no question
    // A text that reads no figure is refused with the figure's reason (an empty `refusal`).
    if (refusal.empty())
      EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), "Invalid Value",
                                             QString::fromStdString(pasted)))
          << testsupport::lastBox(boxes);
    else
      EXPECT_EQ(testsupport::lastBox(boxes), refusal);
  }
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select PartCost from Parts"),
            std::vector<std::string>{"1.00"});
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select PartCost from WOParts"),
            std::vector<std::string>{"1.00"});
  // Just inside the bound the cost reaches the work orders as the save stores it.
  testsupport::pasteInto(editor.text("Text14"), "99999999999.999");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(editor.button("Command11"));
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select PartCost from WOParts"),
            std::vector<std::string>{"99999999999.999"});
  editor.Unload();
}

}  // namespace
