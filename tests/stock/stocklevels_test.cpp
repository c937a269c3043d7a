// The stock levels of the item being edited (the editor frmPoints and its edit dialog) and the
// read-only stock levels view of an item.
#include "shared/stocklevels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "details/frmLevels.h"
#include "host/context.h"
#include "stock/frmPoints.h"
#include "stock/frmPointsEdit.h"
#include "stock/stocklevelgrid.h"
#include "stock/stocklevelview.h"
#include "stock/stockstate.h"
#include "stock/warehouse_fixture.h"
#include "stock/warehouselaunch.h"
#include "support/figures.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"

using namespace stock;
using warehousetest::Row;

namespace {

using K = ui::Kind;

// The form carries the name "frmAdd" and a single box, Text1, from which the stock levels windows
// get the item they show.
const ui::FormSpec kEditor{"frmAdd", "Item", 6000, 3000};
const ui::ControlSpec kEditorControls[] = {{K::TextBox, "Text1", "", 120, 120, 3000, 315}};

// The item editor's item box.
class StandInEditor : public ui::Form {
 public:
  StandInEditor() : Form(kEditor, kEditorControls) {}
};

// Puts a small item editor in the place of "frmAdd" and drives the levels editor on top of it. The
// item is typed as " pump-1 " on purpose: the windows show "PUMP-1", so the tests also cover
// trimming and upper case. The editor is declared before its registration, so it is built first
// and destroyed last.
class StockLevelsEditor : public warehousetest::WarehouseTest {
 protected:
  StockLevelsEditor() : editorIn_("frmAdd", editor) {
    editor.Load();
    editor.text("Text1").setText(" pump-1 ");
  }
  // Pending rows as the item load leaves them.
  void pending(const std::vector<std::array<const char*, 6>>& rows) {
    shared::PendingStockLevels& s = shared::stockLevels();
    // The lists are sized before they are written, and they count from 1: rows[0] goes to index 1,
    // so two rows fill indexes 1 and 2.
    shared::resizePendingLevels(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      s.SLWarehouse[i + 1] = rows[i][0];
      s.SLStockLoc[i + 1] = rows[i][1];
      s.SLOnHand[i + 1] = rows[i][2];
      s.SLReOrderPT[i + 1] = rows[i][3];
      s.SLReOrderQty[i + 1] = rows[i][4];
      s.SLMaxQty[i + 1] = rows[i][5];
    }
  }
  // The handler has to be registered before the editor opens, because the steps run while the
  // window is up. Each set of steps finishes with Command2 (cancel) or Command3 (accept), and the
  // checks after open() look at what that left in the shared lists.
  void open(const std::function<void(frmPoints&)>& steps) {
    modals.on("frmPoints", [&](ui::Form& f) { steps(static_cast<frmPoints&>(f)); });
    OpenStockLevelsEditor();
  }
  // Fills the level boxes in the order on-hand, reorder point, reorder quantity, maximum. A locked
  // on-hand box keeps its value, so the same helper serves windows where that figure cannot be
  // edited.
  static void levels(ui::Form& f, const char* ohq, const char* rp, const char* rq, const char* mq) {
    if (!f.text("Text1").Locked()) f.text("Text1").setText(ohq);
    f.text("Text2").setText(rp);
    f.text("Text3").setText(rq);
    f.text("Text4").setText(mq);
  }
  // Reading a colour moves the grid's current cell. A test that afterwards edits or removes a row
  // has to select that row again.
  static std::int32_t rowColour(ui::FlexGrid& g, int row, int col) {
    g.setRow(row);
    g.setCol(col);
    return g.CellBackColor();
  }

  StandInEditor editor;

 private:
  catalog::WindowStandIn editorIn_;
};

TEST_F(StockLevelsEditor, OpensWithThePendingRowsAndCancelDropsWhatWasAdded) {
  addWarehouseRow("MAIN");
  addLocation("MAIN", "A1");
  addLocation("MAIN", "A2");
  pending({{{"MAIN", "A1", "4", "1", "5", "10"}}, {{"MAIN", "A2", "0.5", "DEL", "DEL", "DEL"}}});
  // A leftover count is planted here so that the check for 0 inside the window shows that opening
  // resets it.
  shared::stockLevels().SLGridRows = 2;
  boxes.answer(ui::vbOK);
  open([&](frmPoints& w) {
    EXPECT_EQ(w.label("lblPart").Caption(), "Item (Part Number): PUMP-1");
    EXPECT_EQ(shared::stockLevels().SLCount, 2);
    EXPECT_EQ(shared::stockLevels().SLGridRows, 0);
    EXPECT_EQ(gridRows(w),
              (std::vector<Row>{{"Item", "Warehouse", "StockLoc", "OHQ", "ReorderPT", "ReorderQTY", "MaxQTY"},
                                {"PUMP-1", "MAIN", "A1", "4.0", "1.0", "5.0", "10.0"},
                                {"PUMP-1", "MAIN", "A2", "0.5", "DEL", "DEL", "DEL"}}));
    ui::FlexGrid& g = w.grid("Flx1");
    // The colour follows from the "DEL" in the pending levels: row 2 was never removed in this
    // window, yet it opens marked.
    EXPECT_EQ(rowColour(g, 2, 0), RemovalColour);
    EXPECT_NE(rowColour(g, 1, 0), RemovalColour);
    EXPECT_EQ(w.label("lblCount").Caption(), "2");
    // The only warehouse is chosen; it has two locations, so none of them is.
    EXPECT_EQ(w.combo("Combo1").Text(), "MAIN");
    EXPECT_EQ(w.combo("Combo2").ListIndex(), -1);
    w.combo("Combo2").setText("A2");
    levels(w, "1", "2", "3", "5");
    w.Command11_Click();  // A2 is marked "DEL" but still defined
    EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Existing Item"}));
    // A3 is created while the window is already open, so the warehouse is chosen once more before
    // the new location is.
    addLocation("MAIN", "A3");
    w.combo("Combo1").setText("MAIN");
    w.combo("Combo2").setText("A3");
    w.Command11_Click();
    EXPECT_EQ(shared::stockLevels().SLCount, 3);
    EXPECT_EQ(shared::stockLevels().SLAddedCount, 1);
    w.Command2_Click();
  });
  // Cancel takes the count from 3 back to 2 and the added count from 1 to 0. The "DEL" of row 2
  // stays, since it was pending before the window opened.
  EXPECT_EQ(shared::stockLevels().SLCount, 2);
  EXPECT_EQ(shared::stockLevels().SLAddedCount, 0);
  EXPECT_EQ(shared::pendingUpperBound(), 2);
  EXPECT_EQ(shared::stockLevels().SLReOrderPT[2], "DEL");
}

TEST_F(StockLevelsEditor, AddFollowsTheRulesInTheirOrder) {
  addWarehouseRow("MAIN");
  // FROZEN and OUTONLY share the last value "2" and differ in the one before it. FROZEN is still
  // refused as "Frozen Warehouse" and not as "Add Restriction", which shows that the frozen check
  // comes first. INONLY, with "1" as its last value, accepts the row.
  addWarehouseRow("FROZEN", "CC1", "B1", "1", "2");
  addWarehouseRow("OUTONLY", "CC1", "B1", "0", "2");
  addWarehouseRow("INONLY", "CC1", "B1", "0", "1");
  for (const char* wh : {"MAIN", "FROZEN", "OUTONLY", "INONLY"}) addLocation(wh, "A1");
  // Reorder point plus reorder quantity may reach the maximum but not pass it: 2 + 3 = 5 is added,
  // 2 + 3.5 = 5.5 is refused. The row with -3 + 6 = 3 is within the maximum and is refused all the
  // same. On the width limit, "99999999.0" has ten characters and fits, "123456789.0" has eleven.
  // An on-hand quantity of 6 over a maximum of 5 is only a question; 5 over 5 is not, so the box
  // in those two rows comes from the empty or zero reorder point.
  struct Case {
    const char* warehouse;
    const char* ohq;
    const char* rp;
    const char* rq;
    const char* mq;
    std::vector<ui::MsgBoxResult> answers;
    const char* title;  // the last box shown; "" none
    bool added;
  } cases[] = {
      {"MAIN", "0", "2", "3", "5", {}, "", true},
      {"MAIN", "0", "2", "3.5", "5", {ui::vbOK}, "Violation", false},
      {"MAIN", "0", "0", "0", "0", {ui::vbOK}, "Violation", false},
      {"MAIN", "0", "-3", "6", "5", {ui::vbOK}, "Violation", false},
      // A level fits its column (ten characters of "0.0##") or is refused before anything else.
      {"MAIN", "0", "1", "1", "99999999", {}, "", true},
      {"MAIN", "200", "1", "1", "123456789", {ui::vbOK}, "Violation", false},
      {"MAIN", "6", "1", "2", "5", {ui::vbNo}, "Confirmation Required", false},
      {"MAIN", "6", "1", "2", "5", {ui::vbYes}, "Confirmation Required", true},
      {"MAIN", "5", "", "2", "5", {ui::vbNo}, "Confirmation Required", false},
      {"MAIN", "5", "0", "2", "5", {ui::vbYes}, "Confirmation Required", true},
      {"FROZEN", "0", "1", "1", "5", {ui::vbOK}, "Frozen Warehouse", false},
      {"OUTONLY", "0", "1", "1", "5", {ui::vbOK}, "Add Restriction", false},
      {"INONLY", "0", "1", "1", "5", {}, "", true},
      {"", "0", "1", "1", "5", {ui::vbOK}, "Missing Field", false},
  };
  for (const Case& c : cases) {
    // Every case starts from fresh state, which is why the count checked below can only be 0 or 1.
    stockState() = StockState{};
    open([&](frmPoints& w) {
      for (ui::MsgBoxResult a : c.answers) boxes.answer(a);
      // The transcript keeps growing over all cases, so the boxes of one case are counted from
      // here. The number of queued answers doubles as the number of boxes expected.
      const std::size_t before = boxes.transcript().size();
      if (*c.warehouse) {
        w.combo("Combo1").setText(c.warehouse);
        EXPECT_EQ(w.combo("Combo2").Text(), "A1");  // the only location is chosen
      }
      levels(w, c.ohq, c.rp, c.rq, c.mq);
      w.Command11_Click();
      const std::string label = std::string(c.warehouse) + " " + c.ohq + "/" + c.rp + "/" + c.rq + "/" + c.mq;
      EXPECT_EQ(boxes.transcript().size(), before + c.answers.size()) << label;
      if (!c.answers.empty()) {
        EXPECT_EQ(boxes.transcript().back().title, c.title) << label;
      }
      EXPECT_EQ(shared::stockLevels().SLCount, c.added ? 1 : 0) << label;
      if (c.added) {
        EXPECT_EQ(gridRows(w)[1][1], c.warehouse);
      }
      w.Command2_Click();
    });
  }
  // Index 5 is the sixth box of the whole run: three violations, the width refusal, then the
  // on-hand question answered No and the same question answered Yes. A new case that shows a box
  // before these shifts the index.
  EXPECT_EQ(
      boxes.transcript()[5].prompt,
      "Your on-hand quantity is greater than your maximum quantity.\r\nThis may be flagged as a violation on "
      "some management reports.\r\n\r\nDo you want to continue?");
}

TEST_F(StockLevelsEditor, RemoveMarksTheRowAndAcceptWritesTheGridIntoTheLists) {
  addWarehouseRow("MAIN");
  addLocation("MAIN", "A1");
  addLocation("MAIN", "B1");
  pending({{{"MAIN", "A1", "4", "1", "5", "10"}}});
  open([&](frmPoints& w) {
    ui::FlexGrid& g = w.grid("Flx1");
    boxes.answer(ui::vbOK);
    w.Command13_Click();  // the header row: nothing removed, and the box says why
    EXPECT_EQ(gridRows(w)[1][4], "1.0");
    g.setRow(1);
    ui::EventArgs del;
    del.KeyCode = ui::vbKeyDelete;
    // The Delete key on the selected row removes it without the button. The row stays in the grid
    // with its on-hand quantity, and only its three levels turn into "DEL".
    w.fire("Flx1", "KeyDown", del);
    EXPECT_EQ(gridRows(w)[1], (Row{"PUMP-1", "MAIN", "A1", "4.0", "DEL", "DEL", "DEL"}));
    EXPECT_EQ(rowColour(g, 1, 6), RemovalColour);
    // Opening set this to 0, and one removed row brings it to -1.
    EXPECT_EQ(shared::stockLevels().SLGridRows, -1);
    w.combo("Combo2").setText("B1");
    levels(w, "2", "1", "4", "8");
    ui::EventArgs enter;
    enter.KeyAscii = ui::vbKeyReturn;
    w.fire("Text4", "KeyPress", enter);  // Enter in the maximum box adds
    EXPECT_EQ(shared::stockLevels().SLCount, 2);
    w.Command3_Click();
  });
  // The lists now hold the grid's texts and not the ones loaded at the start: the on-hand quantity
  // went in as "4" and comes back as "4.0".
  const shared::PendingStockLevels& s = shared::stockLevels();
  EXPECT_EQ(shared::pendingUpperBound(), 2);
  EXPECT_EQ(s.SLReOrderPT[1], "DEL");
  EXPECT_EQ(s.SLMaxQty[1], "DEL");
  EXPECT_EQ(s.SLOnHand[1], "4.0");
  EXPECT_EQ((Row{s.SLWarehouse[2], s.SLStockLoc[2], s.SLOnHand[2], s.SLReOrderPT[2], s.SLReOrderQty[2],
                 s.SLMaxQty[2]}),
            (Row{"MAIN", "B1", "2.0", "1.0", "4.0", "8.0"}));
  EXPECT_EQ(s.SLAddedCount, 1);
}

// Tab from the grid reaches the save before the delete, which marks the selected row removed at
// once: Tab after Tab from the grid never reaches the delete first.
TEST_F(StockLevelsEditor, TabFromTheGridReachesTheSaveBeforeTheDelete) {
  addWarehouseRow("MAIN");
  addLocation("MAIN", "A1");
  pending({{{"MAIN", "A1", "4", "1", "5", "10"}}});
  std::vector<std::string> reached;
  open([&](frmPoints& w) {
    w.window()->activateWindow();
    // Keyboard focus needs an active window; without it there may be no focus widget to send the
    // Tab key to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    w.grid("Flx1").setRow(1);
    w.grid("Flx1").SetFocus();
    // The limit of 20 Tabs turns a button that is never reached into a failed comparison instead
    // of an endless loop. The walk stops as soon as both buttons have been met, in the order they
    // were reached.
    for (int i = 0; i < 20 && reached.size() < 2; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      for (const char* button : {"Command3", "Command13"})
        if (QApplication::focusWidget() == w.button(button).widget()) reached.push_back(button);
    }
    w.Command2_Click();
  });
  EXPECT_EQ(reached, (std::vector<std::string>{"Command3", "Command13"}));
}

TEST_F(StockLevelsEditor, TheEditDialogChecksTheLevelsAndWritesThemBack) {
  addWarehouseRow("MAIN");
  pending({{{"MAIN", "A1", "4", "DEL", "DEL", "DEL"}}});
  // The same handler serves both openings of the dialog, and this counter tells them apart. The
  // second opening has to show "2.0", the level that the first one wrote to the grid.
  int round = 0;
  modals.on("frmPointsEdit", [&](ui::Form& d) {
    auto& dialog = static_cast<frmPointsEdit&>(d);
    EXPECT_EQ(d.label("Label3").Caption(), "MAIN");
    EXPECT_EQ(d.text("Text2").Text(), round == 0 ? "DEL" : "2.0");
    if (round++ == 0) {
      boxes.answer(ui::vbOK);
      dialog.Command3_Click();  // "DEL" reads as 0: the reorder quantity is refused
      // The refusal left the dialog open, so the levels can be corrected in place. 2 + 2.25 = 4.25
      // stays within 5, and 4 on hand is not above 5, so Enter accepts without a question.
      d.text("Text2").setText("2");
      d.text("Text3").setText("2.25");
      d.text("Text4").setText("5");
      ui::EventArgs enter;
      enter.KeyAscii = ui::vbKeyReturn;
      d.fire("Text4", "KeyPress", enter);
      return;
    }
    // An empty reorder point is accepted as zero and written as it is; the on-hand question
    // comes first (4 above 3) and answers as one line.
    d.text("Text2").setText("");
    d.text("Text4").setText("3");
    // Both answers are queued before the click, as one click asks twice: first about 4 on hand
    // above a maximum of 3, then about the empty reorder point.
    boxes.answer(ui::vbYes).answer(ui::vbYes);
    dialog.Command3_Click();
  });
  open([&](frmPoints& w) {
    w.grid("Flx1").setRow(1);
    w.Command12_Click();
    EXPECT_EQ(gridRows(w)[1], (Row{"PUMP-1", "MAIN", "A1", "4.0", "2.0", "2.25", "5.0"}));
    EXPECT_EQ(rowColour(w.grid("Flx1"), 1, 0), RemovalColour);  // the colour stays
    // The row is selected again because the colour check has just moved the current cell.
    w.grid("Flx1").setRow(1);
    w.Command12_Click();
    EXPECT_EQ(gridRows(w)[1], (Row{"PUMP-1", "MAIN", "A1", "4.0", "", "2.25", "3.0"}));
    w.Command3_Click();
  });
  EXPECT_EQ(boxTitles(),
            (std::vector<std::string>{"Violation", "Confirmation Required", "Confirmation Required"}));
  // Box 0 is the violation of the first round, so box 1 is the on-hand question. Its wording
  // matches the editor's except for a space where the editor breaks the line after the first
  // sentence.
  EXPECT_EQ(
      boxes.transcript()[1].prompt,
      "Your on-hand quantity is greater than your maximum quantity. This may be flagged as a violation on "
      "some management reports.\r\n\r\nDo you want to continue?");
  EXPECT_EQ(shared::stockLevels().SLReOrderPT[1], "");
}

// A level pasted past the boxes' key filter is refused when the row is added or the edit
// accepted, and nothing changes: a pasted "-5" as on-hand quantity would become a lot of -5.0
// when the item is saved, a negative reorder point an alert that never fires.
TEST_F(StockLevelsEditor, APastedLevelThatTypingCouldNotGiveIsRefused) {
  addWarehouseRow("MAIN");
  addLocation("MAIN", "A1");
  addLocation("MAIN", "A2");
  pending({{{"MAIN", "A1", "4", "1", "5", "10"}}});
  std::vector<std::string> refusals;
  // Every try first restores good levels (1 + 5 = 6 within 10, and 4 on hand), so the pasted text
  // is the only thing that can be refused. The last argument names the button that adds or
  // accepts.
  const auto tryEach = [&](ui::Form& w, std::initializer_list<const char*> levelBoxes, const char* ok) {
    for (const char* box : levelBoxes)
      for (const char* pasted : testsupport::kUntypedNumbers) {
        levels(w, "4", "1", "5", "10");
        testsupport::pasteInto(w.text(box), pasted);
        boxes.answer(ui::vbOK);
        testsupport::click(w.button(ok));
        refusals.push_back(testsupport::lastBox(boxes));
      }
  };
  // Only three boxes are tried here, as the dialog edits the levels and not the on-hand quantity.
  // Unloading it at the end leaves the row as it was.
  modals.on("frmPointsEdit", [&](ui::Form& d) {
    tryEach(d, {"Text2", "Text3", "Text4"}, "Command3");
    d.Unload();
  });
  open([&](frmPoints& w) {
    // A2 has no levels yet, so a refusal cannot come from the check for an existing item.
    w.combo("Combo2").setText("A2");
    tryEach(w, {"Text1", "Text2", "Text3", "Text4"}, "Command11");
    w.grid("Flx1").setRow(1);
    testsupport::click(w.button("Command12"));
    EXPECT_EQ(gridRows(w),
              (std::vector<Row>{{"Item", "Warehouse", "StockLoc", "OHQ", "ReorderPT", "ReorderQTY", "MaxQTY"},
                                {"PUMP-1", "MAIN", "A1", "4.0", "1.0", "5.0", "10.0"}}));
    testsupport::click(w.button("Command3"));
  });
  // Seven is the editor's four boxes plus the dialog's three. The pasted texts form the inner
  // loop, so the remainder of the index gives back the text behind each refusal. A missing refusal
  // would shift that pairing, hence the assertion before the loop.
  ASSERT_EQ(refusals.size(), 7 * std::size(testsupport::kUntypedNumbers));
  for (std::size_t i = 0; i < refusals.size(); ++i)
    EXPECT_TRUE(testsupport::refusesFigure(
        refusals[i], "Violation", testsupport::kUntypedNumbers[i % std::size(testsupport::kUntypedNumbers)]))
        << refusals[i];
  EXPECT_EQ(shared::stockLevels().SLCount, 1);
  EXPECT_EQ(shared::stockLevels().SLOnHand[1], "4.0");
}

// The figures people type on each desktop, key by key, into the on-hand and maximum boxes: a row is
// added with the figure its desktop means, or the row is refused under "Violation" with the
// figure's reason and nothing is added.
class EveryDesktopStockLevels : public StockLevelsEditor {};

TEST_F(EveryDesktopStockLevels, TypedLevelsAreWhatTheDesktopMeansOrRefusedWithTheirReason) {
  addWarehouseRow("MAIN");
  // Each accepted figure uses up one location, because a second row for the same one is refused.
  // The accepted figures of both boxes together must not outnumber these 20.
  for (int i = 1; i <= 20; ++i) addLocation("MAIN", "L" + std::to_string(i));
  pending({});
  const testsupport::Desktop desktop = testsupport::runningDesktop();
  open([&](frmPoints& w) {
    int added = 0;
    // The second value is the grid column under the box: 3 is OHQ and 6 is MaxQTY, counted from 0.
    for (const auto& [box, column] : {std::pair{"Text1", 3}, {"Text4", 6}})
      for (const testsupport::TypedFigure& figure : testsupport::typedFigures()) {
        const std::string label = std::string(box) + " \"" + figure.typed.toStdString() + "\" on " +
                                  testsupport::desktopName(desktop);
        // These levels keep the other rules quiet: 0.25 + 0.25 needs a maximum of only 0.5, and
        // with 200000 as the maximum an ordinary on-hand figure raises no question. The box under
        // test is then typed over.
        levels(w, "0", "0.25", "0.25", "200000");
        w.combo("Combo2").setText("L" + std::to_string(added + 1));  // a location without levels yet
        testsupport::typeFigure(w.text(box), figure.typed);
        // No value means that this desktop has to refuse the figure, and only then is an answer
        // queued for the box.
        const std::optional<double> meant = figure.booked(desktop);
        if (!meant) boxes.answer(ui::vbOK);
        testsupport::click(w.button("Command11"));
        const std::vector<Row> rows = gridRows(w);
        if (meant) {
          // The header counts as a row, so the first accepted figure makes two. This has to be an
          // assertion, since the next check reads the last row as the new one.
          ASSERT_EQ(rows.size(), static_cast<std::size_t>(++added + 1)) << label;
          EXPECT_NEAR(vb::Val(rows.back()[static_cast<std::size_t>(column)]), vb::roundHalfAway(*meant, 3),
                      1e-9)
              << label;
          // The grid under the box shows the figure as the desktop writes it, as the box does.
          EXPECT_EQ(w.grid("Flx1").ShownMatrix(added, column),
                    ui::shownFormat(vb::roundHalfAway(*meant, 3), "0.0##"))
              << label;
        } else {
          EXPECT_EQ(rows.size(), static_cast<std::size_t>(added + 1)) << label;
          EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), "Violation", figure.typed))
              << label << ": " << testsupport::lastBox(boxes);
        }
        // An answer still waiting here would mean that an expected box never came up, and it would
        // be used up by the next figure.
        EXPECT_EQ(boxes.pending(), 0u) << label;
      }
    w.Command2_Click();
  });
}

TEST_F(StockLevelsEditor, OptionA52LocksTheOnHandBoxAndTheBoxesTakeOnlyNumbers) {
  // The option is set before the window opens, and the on-hand box is found locked once it is up.
  host::ctx().OptionFlags[52] = '1';
  // 61 characters are one more than the caption shows, so the name is cut to 60 and "..." is
  // added.
  editor.text("Text1").setText(std::string(61, 'X'));
  open([&](frmPoints& w) {
    EXPECT_EQ(w.label("lblPart").Caption(), "Item (Part Number): " + std::string(60, 'X') + "...");
    EXPECT_TRUE(w.text("Text1").Locked());
    EXPECT_EQ(w.text("Text1").Text(), "0.0");
    w.text("Text1").setText("7");
    // Command1 puts the on-hand box back to "0.0" even though the box is locked.
    w.Command1_Click();
    EXPECT_EQ(w.text("Text1").Text(), "0.0");
    // The text already holds a decimal point, which is why the first key below, another ".", is
    // refused.
    w.text("Text2").setText("1.5");
    // A result of 0 means that the key is swallowed. Digits and Backspace pass unchanged; letters,
    // the minus sign and Enter do not reach the box.
    struct Key {
      int typed, result;
    } keys[] = {
        {'.', 0}, {'5', '5'}, {'a', 0}, {'-', 0}, {ui::vbKeyBack, ui::vbKeyBack}, {ui::vbKeyReturn, 0}};
    for (const Key& k : keys) {
      ui::EventArgs e;
      e.KeyAscii = k.typed;
      w.fire("Text2", "KeyPress", e);
      EXPECT_EQ(e.KeyAscii, k.result) << k.typed;
    }
    w.Command2_Click();
  });
}

class StockLevelsView : public warehousetest::WarehouseTest {};

TEST_F(StockLevelsView, ListsTheDistinctLevelsWithTheirCountAndTotal) {
  // Each call books a lot of 1.0 that differs only in its place and levels, so two calls with the
  // same arguments give two lots with identical levels.
  auto lot = [&](const char* wh, const char* loc, const char* rp, const char* rq, const char* mq) {
    enginetest::LotSpec l{"PUMP", wh, loc, "1.0"};
    l.ReOrderPT = rp;
    l.ReOrderQty = rq;
    l.MaxQty = mq;
    addLot(l);
  };
  details::frmLevels& w = ui::form<details::frmLevels>();
  // An item without lots leaves only the header row, which Rows() counts as 1, while the count
  // label leaves it out.
  ShowStockLevels(w, "PUMP");
  EXPECT_EQ(w.grid("Flx1").Rows(), 1);
  EXPECT_EQ(w.label("lblCount").Caption(), "0");
  EXPECT_EQ(w.label("lblMaxQty").Caption(), "0.0");

  // The two equal MAIN lots become one row, so five lots give a count of 4. The maximum total is
  // 20 + 5 = 25: the empty maximum adds nothing and the -4 is left out, otherwise the label would
  // read 21.
  lot("MAIN", "A1", "5", "10", "20");
  lot("MAIN", "A1", "5", "10", "20");
  lot("WEST", "B2", "0", "1", "5");
  lot("WEST", "B3", "1", "1", "");
  lot("WEST", "B4", "1", "1", "-4");
  ShowStockLevels(w, "PUMP");
  std::vector<Row> shown = gridRows(w);
  ui::FlexGrid& g = w.grid("Flx1");
  // The rows are sorted below the header, so the comparison does not depend on the order in which
  // the view lists them.
  std::sort(shown.begin() + 1, shown.end());
  EXPECT_EQ(shown,
            (std::vector<Row>{{"Warehouse", "Stock Location", "ReOrder Point", "ReOrder Qty.", "Max Qty."},
                              {"MAIN", "A1", "5.0", "10.0", "20.0"},
                              {"WEST", "B2", "0.0", "1.0", "5.0"},
                              {"WEST", "B3", "1.0", "1.0", ""},
                              {"WEST", "B4", "1.0", "1.0", "-4.0"}}));
  EXPECT_EQ(w.label("lblCount").Caption(), "4");
  EXPECT_EQ(w.label("lblMaxQty").Caption(), "25.0");
  EXPECT_EQ(g.Row(), 0);

  // Showing another item in the same window has to clear the four rows of the one before.
  ShowStockLevels(w, "OTHER");
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(w.label("lblCount").Caption(), "0");
}

}  // namespace
