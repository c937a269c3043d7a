// The substitute, part assignment and parent relationship windows, and the quantity dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/lookupstate.h"
#include "relations/frmEquipHier.h"
#include "relations/frmQtyInput.h"
#include "relations/frmRelationsHier.h"
#include "relations/frmSubHier.h"
#include "relations/hierarchy_fixture.h"
#include "relations/hierarchytools.h"
#include "relations/relationsstate.h"
#include "support/figures.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "ui/tree.h"

namespace relationstest {
namespace {

using WindowsTest = HierarchyTest;

// The expansion is saved before the form is first asked for, because the tree takes it over while
// it is being built.
TEST_F(WindowsTest, SubstitutesHangBelowEachItemAndCopyAsIndentedText) {
  relations::saveHierarchyExpand(true);
  relations::frmSubHier& w = ui::form<relations::frmSubHier>();
  ui::TreeView& tv = w.tree("tv");
  // Every item is a root, and its substitutes are repeated below it, so SEAL-7 and IMP-3 each
  // appear twice. The "(2)" is the number of substitutes shown; SEAL-7 has none, as its only one
  // is not an item.
  EXPECT_EQ(nodes(tv), (std::vector<std::string>{
                           "PUMP-100: Centrifugal pump (2) [ACTIVE]", "  SEAL-7: Seal kit [CACTIVE]",
                           "  IMP-3: Impeller [CONSUME]", "SEAL-7: Seal kit [CACTIVE]",
                           "IMP-3: Impeller [CONSUME]", "A: Alpha [INACTIVE]", "B: Beta [ACTIVE]"}));
  EXPECT_TRUE(tv.Nodes(1)->Expanded());
  w.cmdClip_Click();
  // A node with children starts with "[+] " and a leaf with "-", while a child is indented by four
  // blanks. Only the text is copied, not the image name.
  EXPECT_EQ(ui::ClipboardText(),
            "[+] PUMP-100: Centrifugal pump (2)\r\n    -SEAL-7: Seal kit\r\n    -IMP-3: Impeller\r\n"
            "-SEAL-7: Seal kit\r\n-IMP-3: Impeller\r\n-A: Alpha\r\n-B: Beta\r\n");
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"Copy Complete|Hierarchy has been copied to your clipboard."}));

  // Going to a main item whose text carries its count still finds its entry.
  main.window.narrow();
  tv.Nodes(1)->setSelected(true);
  w.Command4_Click();
  EXPECT_TRUE(main.window.filtersReset());
  EXPECT_EQ(main.window.list("List2").Text(), "PUMP-100: CENTRIFUGAL PUMP");
  EXPECT_FALSE(w.isLoaded());
}

// The added item differs from A only by case and a trailing blank, yet it yields the same node
// key, so adding it fails. The nodes added before the failure stay in the tree, but the counts are
// missing.
TEST_F(WindowsTest, TheSubstituteTreeReportsAFailedLoadAndStillOpens) {
  site.open("gTalm.mdb").Execute("Insert into gItems (Item) values ('a ')");  // the key of A again
  boxes.answer(ui::vbOK);
  relations::frmSubHier& w = ui::form<relations::frmSubHier>();
  w.Load();
  ASSERT_EQ(shown().size(), 1u);
  // Only the fixed beginning of 62 characters is compared; whatever follows it in the box is left
  // open.
  EXPECT_EQ(shown()[0].substr(0, 62), "VM181 : Retrieval Error|Could not retrieve data from database.");
  EXPECT_GT(w.tree("tv").Count(), 0);
  EXPECT_EQ(w.tree("tv").Nodes(1)->Text(), "PUMP-100: Centrifugal pump");  // without its count
}

// The details window's equipment list, which gives the equipment.
const ui::FormSpec kDetails{"frmDetailsStandIn", "Details", 4000, 3000};
const ui::ControlSpec kDetailsControls[] = {{ui::Kind::ListBox, "List1", "", 0, 0, 3000, 2000}};

TEST_F(WindowsTest, ThePartAssignmentTreeGroupsTheEquipmentsItemsByType) {
  ui::Form details(kDetails, kDetailsControls);
  catalog::WindowStandIn registered("frmDetails", details);
  details.list("List1").AddItem("EQ1: Boiler feed");
  // The entry has to be added and selected before the hierarchy window opens, since the tree is
  // built for the equipment chosen here.
  details.list("List1").setListIndex(0);
  relations::frmEquipHier& w = ui::form<relations::frmEquipHier>();
  ui::TreeView& tv = w.tree("tv");
  // The type nodes are all added before the items, and nodes() lists in the order of adding, so
  // PUMP-100 is node 4 although it hangs below node 1. PARTS has no assigned item and therefore no
  // count.
  EXPECT_EQ(nodes(tv), (std::vector<std::string>{"PUMPS (1) [TYPE]", "SEALS (1) [TYPE]", "PARTS [TYPE]",
                                                 "  PUMP-100: Centrifugal pump [ACTIVE]",
                                                 "  SEAL-7: Seal kit [CACTIVE]"}));
  EXPECT_TRUE(tv.Nodes(1)->Expanded());
  // The copy follows what is expanded: with SEALS collapsed its line keeps "(1)", but the SEAL-7
  // line is left out.
  tv.Nodes(2)->setExpanded(false);
  w.Command31_Click();
  EXPECT_EQ(ui::ClipboardText(),
            "PART HIERARCHY FOR EQUIPMENT ID #EQ1: Boiler feed\r\n"
            "\r\no--- PUMPS (1)\r\n      |-- PUMP-100: Centrifugal pump\r\n"
            "\r\no--- SEALS (1)\r\n\r\no--- PARTS\r\n");
  // The text is built in shared state, which must be empty again after the copy, or it would run
  // into the next text built there.
  EXPECT_TRUE(relations::relationsState().HierarchyText.empty());

  std::vector<std::string> onHand;
  // The handler runs while the on-hand window is shown and records the item it was opened for. An
  // empty list therefore means that the window never opened.
  modals.on("frmOHQ", [&](ui::Form& f) { onHand.push_back(f.label("Label17").Caption()); });
  tv.Nodes(1)->setSelected(true);  // a type node: nothing
  w.Command5_Click();
  w.Command4_Click();
  EXPECT_TRUE(onHand.empty());
  EXPECT_TRUE(w.isLoaded());
  tv.Nodes(4)->setSelected(true);
  w.Command5_Click();
  EXPECT_EQ(onHand, (std::vector<std::string>{"PUMP-100"}));
  w.Command4_Click();
  EXPECT_EQ(main.window.list("List2").Text(), "PUMP-100: CENTRIFUGAL PUMP");
  EXPECT_FALSE(w.isLoaded());
}

// The substitute and part assignment trees hand on a node's own item, also a number holding ":".
TEST_F(WindowsTest, TheTreesOpenTheOnHandWindowOfANumberHoldingAColon) {
  dao::Database db = site.open("gTalm.mdb");
  db.Execute(
      "Insert into gItems (Item, [Desc], ItemType, Active, Consigned) values ('SEAL-7:X', 'Seal X', 'SEALS', "
      "'YES', 'NO')");
  db.Execute("Insert into gSubs (mItem, altItem) values ('PUMP-100', 'SEAL-7:X')");
  db.Execute("Insert into gAssoc (aItem, AssocItem) values ('SEAL-7:X', 'EQ1')");
  ui::Form details(kDetails, kDetailsControls);
  catalog::WindowStandIn registered("frmDetails", details);
  details.list("List1").AddItem("EQ1: Boiler feed");
  details.list("List1").setListIndex(0);
  std::vector<std::string> onHand;
  modals.on("frmOHQ", [&](ui::Form& f) { onHand.push_back(f.label("Label17").Caption()); });
  // The helper takes the base form type so that both windows can use it, which is why the click is
  // fired by control name and not through a method of the window.
  const auto openFromNode = [&](ui::Form& w) {
    ui::TreeView& tv = w.tree("tv");
    for (int i = 1; i <= tv.Count(); ++i)
      if (tv.Nodes(i)->Text().rfind("SEAL-7:X: ", 0) == 0) {
        tv.Nodes(i)->setSelected(true);
        w.fire("Command5", "Click");
        return;
      }
    // Without this report, a missing node would only show up as a shorter list below, with no hint
    // of which window lacked it.
    ADD_FAILURE() << "no node of SEAL-7:X in " << w.Name();
  };
  openFromNode(ui::form<relations::frmSubHier>());
  openFromNode(ui::form<relations::frmEquipHier>());
  // Cutting the node text at its first ":" would give SEAL-7 here, so the windows must take the
  // item from somewhere better than that.
  EXPECT_EQ(onHand, (std::vector<std::string>{"SEAL-7:X", "SEAL-7:X"}));
}

TEST_F(WindowsTest, ThePartAssignmentTreePlacesAnItemWithoutATypeUnderTheBlankType) {
  dao::Database db = site.open("gTalm.mdb");
  db.Execute("Insert into gItems (Item, [Desc], Active, Consigned) values ('N1', 'No type', 'YES', 'NO')");
  db.Execute("Insert into gAssoc (aItem, AssocItem) values ('N1', 'EQ1')");
  ui::Form details(kDetails, kDetailsControls);
  catalog::WindowStandIn registered("frmDetails", details);
  details.list("List1").AddItem("EQ1: Boiler feed");
  details.list("List1").setListIndex(0);
  relations::frmEquipHier& w = ui::form<relations::frmEquipHier>();
  EXPECT_TRUE(shown().empty());
  const std::vector<std::string> all = nodes(w.tree("tv"));
  // The blank type has an empty name, so its text is just the count with the blank before it. The
  // nodes are searched for because their positions do not matter here.
  EXPECT_NE(std::find(all.begin(), all.end(), " (1) [TYPE]"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "  N1: No type [ACTIVE]"), all.end());
}

TEST_F(WindowsTest, AParentsQuantityIsChangedThroughTheDialog) {
  relations::frmRelationsHier& w = ui::form<relations::frmRelationsHier>();
  w.SetPN("SEAL-7");
  ui::TreeView& tv = w.tree("tv");
  // The tree is turned round: the roots are the parents of the part, and the part itself is
  // repeated below each with the quantity of that relation. Nodes 2 and 4 can thus be edited,
  // while 1 and 3 are roots.
  EXPECT_EQ(nodes(tv),
            (std::vector<std::string>{
                "PUMP-100: Centrifugal pump (1) [ACTIVE]", "  SEAL-7: Seal kit \xC2\xB7 Qty. 2.0 [CACTIVE]",
                "IMP-3: Impeller (1) [CONSUME]", "  SEAL-7: Seal kit \xC2\xB7 Qty. 3.0 [CACTIVE]"}));

  boxes.answer(ui::vbOK);
  tv.Nodes(1)->setSelected(true);
  w.Command24_Click();
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"Invalid Selection|You cannot assign a quantity to the root item."}));

  std::string offered;
  // The handler must be registered before the click, because the dialog opens and ends within it.
  // It notes the quantity offered, 3.0, and saves ".5", which is stored and shown as "0.5".
  modals.on("frmQtyInput", [&](ui::Form& d) {
    offered = d.text("Text14").Text();
    d.text("Text14").setText(".5");
    d.fire("cmdSave", "Click");
  });
  tv.Nodes(4)->setSelected(true);
  w.Command24_Click();
  EXPECT_EQ(offered, "3.0");
  dao::Recordset rs =
      site.open("gTalm.mdb")
          .OpenRecordset("Select Qty from Relations where Parent = 'IMP-3' and Child = 'SEAL-7'");
  EXPECT_EQ(shared::textOf(rs["Qty"].Value()), "0.5");
  EXPECT_EQ(tv.Nodes(4)->Text(), "SEAL-7: Seal kit \xC2\xB7 Qty. 0.5");

  modals.on("frmQtyInput", [&](ui::Form& d) { d.fire("cmdExit", "Click"); });  // cancelled: nothing written
  tv.Nodes(2)->setSelected(true);
  w.Command24_Click();
  EXPECT_EQ(tv.Nodes(2)->Text(), "SEAL-7: Seal kit \xC2\xB7 Qty. 2.0");
}

// On each desktop a relation's quantity stands in the tree and in its dialog as the desktop writes
// it; the dialog starts from the stored quantity and a figure typed there is stored in the program's
// form.
class EveryDesktopRelations : public HierarchyTest {};

TEST_F(EveryDesktopRelations, AQuantityShowsAsTheDesktopWritesItAndIsReadAsStored) {
  // Every desktop other than the English one is expected to write a decimal comma.
  const bool comma = testsupport::runningDesktop() != testsupport::Desktop::English;
  site.open("gTalm.mdb")
      .Execute("Update Relations set Qty = '1.125' where Parent = 'IMP-3' and Child = 'SEAL-7'");
  relations::frmRelationsHier& w = ui::form<relations::frmRelationsHier>();
  w.SetPN("SEAL-7");
  ui::TreeView& tv = w.tree("tv");
  EXPECT_EQ(tv.Nodes(4)->Text(),
            comma ? "SEAL-7: Seal kit \xC2\xB7 Qty. 1,125" : "SEAL-7: Seal kit \xC2\xB7 Qty. 1.125");
  std::string offered, offeredShown;
  modals.on("frmQtyInput", [&](ui::Form& d) {
    // Text() gives the quantity in the stored form with a point, ShownText() what the user sees.
    // On a comma desktop these are "1.125" and "1,125" for the same field.
    offered = d.text("Text14").Text();
    offeredShown = d.text("Text14").ShownText();
    testsupport::typeFigure(d.text("Text14"), comma ? "2,25" : "2.25");
    testsupport::click(d.button("cmdSave"));
  });
  tv.Nodes(4)->setSelected(true);
  testsupport::click(w.button("Command24"));
  EXPECT_EQ(offered, "1.125");
  EXPECT_EQ(offeredShown, comma ? "1,125" : "1.125");
  dao::Recordset rs =
      site.open("gTalm.mdb")
          .OpenRecordset("Select Qty from Relations where Parent = 'IMP-3' and Child = 'SEAL-7'");
  EXPECT_EQ(shared::textOf(rs["Qty"].Value()), "2.25");
  EXPECT_EQ(tv.Nodes(4)->Text(),
            comma ? "SEAL-7: Seal kit \xC2\xB7 Qty. 2,25" : "SEAL-7: Seal kit \xC2\xB7 Qty. 2.25");
}

// Another program changes the relations of the part while its quantity dialog is open: the
// change of a relation that another changed or removed meanwhile writes nothing and says so.
TEST_F(WindowsTest, AQuantityChangeNeverUndoesAnotherProgramsChange) {
  // One case holds the statement the other program runs, the relations expected afterwards as
  // "parent|quantity", and the boxes expected.
  struct Case {
    const char* meanwhile;
    std::vector<std::string> stored;
    std::vector<std::string> boxes;
  };
  const std::string refusal =
      "Not Saved|The quantity of this relationship was changed or removed by another user or program after "
      "this window opened it. Nothing has been saved, and the other change stands. Close this window, open "
      "it again to see what is stored now, and make your changes once more.";
  // The edited relation is always IMP-3 with SEAL-7, opened at 3.0. The first two cases change or
  // delete just that row, so the save is refused. The third touches only the row of PUMP-100, so
  // 0.5 is saved beside the other program's 9.0.
  const Case cases[] = {
      {"Update Relations set Qty = '7.0' where Parent = 'IMP-3' and Child = 'SEAL-7'",
       {"IMP-3|7.0", "PUMP-100|2.0"},
       {refusal}},
      {"Delete * from Relations where Parent = 'IMP-3' and Child = 'SEAL-7'", {"PUMP-100|2.0"}, {refusal}},
      {"Update Relations set Qty = '9.0' where Parent = 'PUMP-100' and Child = 'SEAL-7'",
       {"IMP-3|0.5", "PUMP-100|9.0"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meanwhile);
    dao::Database other = site.open("gTalm.mdb");  // the other program's connection
    // Each case starts again from the same two relations, because the one before altered them.
    // PUMP-100 goes in first, which keeps the quantity of IMP-3 at node 4.
    other.Execute("Delete * from Relations where Child = 'SEAL-7'");
    other.Execute("Insert into Relations (Parent, Child, Qty) values ('PUMP-100', 'SEAL-7', '2.0')");
    other.Execute("Insert into Relations (Parent, Child, Qty) values ('IMP-3', 'SEAL-7', '3.0')");
    // shown() collects the boxes of the whole test, so the count taken here marks where those of
    // this case begin.
    const std::size_t before = shown().size();
    relations::frmRelationsHier& w = ui::form<relations::frmRelationsHier>();
    w.SetPN("SEAL-7");
    w.tree("tv").Nodes(4)->setSelected(true);
    modals.on("frmQtyInput", [&](ui::Form& d) {
      // The other program's statement runs when the dialog is already open and before the save, so
      // the quantity the window read earlier is out of date by then.
      other.Execute(c.meanwhile);
      d.text("Text14").setText(".5");
      testsupport::click(d.button("cmdSave"));
    });
    if (!c.boxes.empty()) boxes.answer(ui::vbOK);
    testsupport::click(w.button("Command24"));
    std::vector<std::string> quantities;
    for (dao::Recordset rs = other.OpenRecordset(
             "Select Parent & '|' & Qty from Relations where Child = 'SEAL-7' order by Parent");
         !rs.EOF_(); rs.MoveNext())
      quantities.push_back(shared::textOf(rs[0].Value()));
    EXPECT_EQ(quantities, c.stored);
    const std::vector<std::string> all = shown();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              c.boxes);
    testsupport::click(w.button("Command2"));
  }
}

// The parent of a number holding ":" is changed itself, not the item its text begins with.
TEST_F(WindowsTest, AParentHoldingAColonHasItsOwnQuantityChanged) {
  site.open("gTalm.mdb")
      .Execute("Insert into Relations (Parent, Child, Qty) values ('IMP-3:X', 'SEAL-7', '4.0')");
  relations::frmRelationsHier& w = ui::form<relations::frmRelationsHier>();
  w.SetPN("SEAL-7");
  ui::TreeView& tv = w.tree("tv");
  // The new parent is node 5 and its SEAL-7 child node 6. If the parent were read from the text up
  // to the first ":", it would be IMP-3, and the 3.0 there would be overwritten in place of the
  // 4.0.
  ASSERT_EQ(tv.Nodes(5)->Text().rfind("IMP-3:X: ", 0), 0u);
  modals.on("frmQtyInput", [&](ui::Form& d) {
    d.text("Text14").setText("6");
    d.fire("cmdSave", "Click");
  });
  tv.Nodes(6)->setSelected(true);
  testsupport::click(w.button("Command24"));
  std::vector<std::string> quantities;
  for (dao::Recordset rs =
           site.open("gTalm.mdb")
               .OpenRecordset("Select Parent & '|' & Qty from Relations where Child = 'SEAL-7' "
                              "order by Parent");
       !rs.EOF_(); rs.MoveNext())
    quantities.push_back(shared::textOf(rs[0].Value()));
  EXPECT_EQ(quantities, (std::vector<std::string>{"IMP-3|3.0", "IMP-3:X|6.0", "PUMP-100|2.0"}));
}

// A quantity pasted past the dialog's key filter ("-5", "1e3") is refused and the relation keeps
// its quantity.
TEST_F(WindowsTest, APastedQuantityThatTypingCouldNotGiveIsRefused) {
  relations::frmRelationsHier& w = ui::form<relations::frmRelationsHier>();
  w.SetPN("SEAL-7");
  std::vector<std::string> refusals;
  modals.on("frmQtyInput", [&](ui::Form& d) {
    // All values are tried in one dialog, since a refused save leaves it open. The exit at the end
    // closes it without writing.
    for (const char* pasted : testsupport::kUntypedNumbers) {
      testsupport::pasteInto(d.text("Text14"), pasted);
      boxes.answer(ui::vbOK);
      testsupport::click(d.button("cmdSave"));
      refusals.push_back(testsupport::lastBox(boxes));
    }
    d.fire("cmdExit", "Click");
  });
  w.tree("tv").Nodes(4)->setSelected(true);
  testsupport::click(w.button("Command24"));
  // The sizes must agree before the loop below indexes both lists; this also fails if the dialog
  // never opened.
  ASSERT_EQ(refusals.size(), std::size(testsupport::kUntypedNumbers));
  for (std::size_t i = 0; i < refusals.size(); ++i)
    EXPECT_TRUE(testsupport::refusesFigure(refusals[i], "Invalid Quantity", testsupport::kUntypedNumbers[i]))
        << refusals[i];
  EXPECT_EQ(w.tree("tv").Nodes(4)->Text(), "SEAL-7: Seal kit \xC2\xB7 Qty. 3.0");
}

// ".5" typed over the offered quantity, selected, is half: the key filter takes the point, which
// replaces the selected text's point.
TEST_F(WindowsTest, APointTypedOverTheOfferedQuantityIsStoredAsTyped) {
  relations::frmRelationsHier& w = ui::form<relations::frmRelationsHier>();
  w.SetPN("SEAL-7");
  modals.on("frmQtyInput", [&](ui::Form& d) {
    testsupport::typeOver(d.text("Text14"), ".5");
    // The field keeps ".5" as typed; the leading zero is added by the save, as the stored value
    // below shows.
    EXPECT_EQ(d.text("Text14").Text(), ".5");
    testsupport::click(d.button("cmdSave"));
  });
  w.tree("tv").Nodes(4)->setSelected(true);
  testsupport::click(w.button("Command24"));
  dao::Recordset rs =
      site.open("gTalm.mdb")
          .OpenRecordset("Select Qty from Relations where Parent = 'IMP-3' and Child = 'SEAL-7'");
  EXPECT_EQ(shared::textOf(rs["Qty"].Value()), "0.5");
}

TEST_F(WindowsTest, TheQuantityDialogKeepsDigitsAndAtLeastOneDecimal) {
  // A whole number gains ".0" and a leading point gains a zero, while further decimals such as
  // those of 1.23456 are neither rounded nor cut.
  const struct {
    const char *typed, *saved;
  } cases[] = {{"2", "2.0"}, {".5", "0.5"}, {"1.23456", "1.23456"}, {"0", "0.0"}};
  for (const auto& c : cases) {
    relations::frmQtyInput& d = ui::form<relations::frmQtyInput>();
    d.text("Text14").setText(c.typed);
    d.cmdSave_Click();
    // The dialog itself writes to no table here: it leaves the finished quantity in the shared
    // relations state for the window that opened it.
    EXPECT_EQ(relations::relationsState().RelationQty, c.saved) << c.typed;
  }
  relations::frmQtyInput& d = ui::form<relations::frmQtyInput>();
  d.text("Text14").setText("1.5");
  // A KeyAscii of 0 means the key was swallowed. The point is refused because "1.5" already has
  // one, and ":" is the character right after "9", which tests the upper end of the digits.
  for (const int key : {'.', '-', ':', 'a'}) {
    ui::EventArgs e;
    e.KeyAscii = key;
    d.fire("Text14", "KeyPress", e);
    EXPECT_EQ(e.KeyAscii, 0) << key;
  }
  ui::EventArgs digit;
  digit.KeyAscii = '7';
  d.fire("Text14", "KeyPress", digit);
  EXPECT_EQ(digit.KeyAscii, '7');
  d.text("Text14").setText("  ");
  d.cmdSave_Click();
  EXPECT_TRUE(d.isLoaded());  // a blank quantity keeps the dialog open
}

}  // namespace
}  // namespace relationstest
