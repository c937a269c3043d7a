// The deferred side grids: costs by option A30 and level, row colours and order, the on-order
// rule, the equipment statuses, and a selection change while the equipment grid fills.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTimer>

#include "browser/browser_fixture.h"
#include "browser/filterlists.h"
#include "browser/sidegrids.h"
#include "host/context.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/colour.h"

namespace browsertest {
namespace {

// show() selects an entry, and the tests then call Timer2_Timer themselves, so the deferred fill
// runs at a known point instead of after the timer's delay.
class SideGridsTest : public BrowserTest {
 protected:
  SideGridsTest() {
    addItem({"A1", "Wrench", "TOOL"});
    addItem({"B2", "Belt", "PART"});
    // The vendor ZETA is added before the manufacturer ACME, so the order the tests expect cannot
    // come from insertion order. Its last value, "0", makes it the inactive row that is drawn
    // grey.
    addMfgVend("A1", "2", "ZETA", "Z", "7", "0");
    addMfgVend("A1", "1", "ACME", "X1", "12.5", "1");
    addMfgVend("B2", "1", "BOLT CO", "B", "1", "1");
    // The pixmaps have the same size but separate cache keys, which is how a test tells them
    // apart.
    for (int k = 0; k < 3; ++k) pictures[k] = QPixmap(19, 15);
    // State 1 gives pictures[0], state 0 gives pictures[1] and any other state pictures[2]. The
    // callback holds this, so it must not be called once the fixture is gone.
    browser::state().Services.StatusPicture = [this](int state) {
      return pictures[state == 1 ? 0 : state == 0 ? 1 : 2];
    };
    for (const char* entry : {"A1: WRENCH", "B2: BELT"}) w.list("List2").AddItem(entry);
  }
  void show(int entry) {
    w.list("List2").setListIndex(entry);  // fills the pane and arms Timer2
  }
  std::string cell(const char* grid, int row, int col) { return w.grid(grid).TextMatrix(row, col); }

  QPixmap pictures[3];
};

TEST_F(SideGridsTest, CostsAreHiddenByOptionA30FromUsersBelowAdministrator) {
  struct Case {
    char a30;
    const char* level;
    int superUser;
    const char* cost;
  };
  // With the flag at '0' even level "0" sees costs. With '1', either level "2" or SuperUser 1 is
  // enough to see them.
  const Case cases[] = {{'0', "0", 0, "12.50"},
                        {'1', "2", 0, "12.50"},
                        {'1', "1", 1, "12.50"},
                        {'1', "1", 0, "(Hidden)"},
                        {'1', "0", 0, "(Hidden)"}};
  show(0);
  for (const Case& c : cases) {
    // Writes one character in place, so OptionFlags must already hold at least 31 characters.
    host::ctx().OptionFlags[30] = c.a30;
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.superUser;
    // The selection stays the same between cases; the direct call refills the grid under the new
    // flag and level.
    browser::Timer2_Timer(w);
    // Manufacturers first, each group by company; inactive rows grey.
    ui::FlexGrid& grid = w.grid("Flx1");
    // One heading row plus the two companies.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(cell("Flx1", 1, 0) + cell("Flx1", 1, 1), "MACME");
    EXPECT_EQ(cell("Flx1", 2, 0) + cell("Flx1", 2, 1), "VZETA");
    EXPECT_EQ(cell("Flx1", 1, 4), c.cost) << c.a30 << " level " << c.level << " super " << c.superUser;
    EXPECT_EQ(cell("Flx1", 2, 4), std::string(c.cost) == "(Hidden)" ? "(Hidden)" : "7.00");
    // The cell colour is read from the current cell, so the row and column have to be set first.
    grid.setRow(2);
    grid.setCol(3);
    EXPECT_EQ(grid.CellForeColor(), vb::RGB(150, 150, 150));
    EXPECT_EQ(w.label("Label4").Caption(), "Manufacturer / Vendor Listing: (2)");
  }
}

TEST_F(SideGridsTest, OnOrderCountByThePurchasingAddIn) {
  struct Case {
    const char* folder;
    const char* answer;
    const char* caption;
    const char* tip;
    vb::ColourNumber back;
  };
  // The first case answers 9.0 but expects N/A, so without the add-in's folder the quantity must
  // not reach the caption. With the folder, zero stays grey and any other tested value, negative
  // included, turns yellow.
  const Case cases[] = {{"", "9.0", "N/A", "", vb::RGB(224, 224, 224)},
                        {"/purchasing", "0.0", "0.0", "# on Order: 0.0", vb::RGB(224, 224, 224)},
                        {"/purchasing", "4.0", "4.0", "# on Order: 4.0", vb::RGB(255, 255, 0)},
                        {"/purchasing", "-2.0", "-2.0", "# on Order: -2.0", vb::RGB(255, 255, 0)}};
  show(0);
  for (const Case& c : cases) {
    host::ctx().OmbraneDataPath = c.folder;
    // The lambda refers to this iteration's case, so it is set again for each one. The "?" for
    // other items would show up in the caption if the wrong item were asked for.
    browser::state().Services.GetOnOrderQuantity = [&c](const std::string& item) {
      return item == "A1" ? std::string(c.answer) : std::string("?");
    };
    browser::Timer2_Timer(w);
    ui::Label& count = w.label("Label35");
    EXPECT_EQ(count.Caption(), c.caption);
    EXPECT_EQ(count.ToolTipText(), c.tip);
    EXPECT_EQ(count.BackColor(), c.back) << c.answer;
  }
}

TEST_F(SideGridsTest, EquipmentRowsShowTheirStatus) {
  const std::string equipment = siblingFolder(
      site, "dravlin", "gEInfo.mdb",
      {"Create table Equip (e_ID Text(50), e_Desc Text(50), e_Model Text(50), e_Serial Text(50), e_Asset "
       "Text(50), "
       "e_Status Text(50))",
       "Create table OpStatus (Op_Status Text(50), OpState Text(5))",
       "Insert into Equip values ('P-1', 'Pump', 'M1', 'S1', 'AS1', 'RUNNING')",
       "Insert into Equip values ('P-2', 'Press', 'M2', 'S2', 'AS2', 'DOWN')",
       "Insert into OpStatus values ('RUNNING', '1')", "Insert into OpStatus values ('DOWN', '0')"});
  host::ctx().DravlinDataPath = equipment;
  // Must follow the path assignment, since the OpStatus rows are in that folder's gEInfo.mdb.
  browser::LoadOperationalStates();
  addAssociation("A1", "P-1");
  addAssociation("A1", "P-2");
  // P-9 has no Equip row; it must still get a grid row, with an empty description.
  addAssociation("A1", "P-9");
  browser::state().ShowEquipPanel = true;
  show(0);
  browser::Timer2_Timer(w);
  ui::FlexGrid& grid = w.grid("flxAE");
  ASSERT_EQ(grid.Rows(), 4);
  EXPECT_EQ(cell("flxAE", 1, 1) + "|" + cell("flxAE", 1, 2) + "|" + cell("flxAE", 1, 6), "P-1|PUMP|RUNNING");
  EXPECT_EQ(cell("flxAE", 3, 1) + "|" + cell("flxAE", 3, 2), "P-9|");
  // The rows were chosen to match the picture order: P-1 is RUNNING, state 1, pictures[0]; P-2 is
  // DOWN, state 0, pictures[1]; P-9 has no status and gets pictures[2].
  for (int row = 1; row <= 3; ++row) {
    grid.setRow(row);
    grid.setCol(0);
    EXPECT_EQ(grid.CellPicture().cacheKey(), pictures[row - 1].cacheKey()) << row;
  }
  EXPECT_EQ(w.label("Label14").Caption(), "Associated Equipment: (3)");
}

TEST_F(SideGridsTest, ASelectionChangeDuringTheEquipmentFillEndsOnTheNewItem) {
  for (const char* id : {"P-1", "P-2", "P-3"}) addAssociation("A1", id);
  addAssociation("B2", "P-7");
  browser::state().ShowEquipPanel = true;
  show(0);
  ui::Timer& timer = w.timer("Timer2");
  // show(0) armed the timer. Switching it off makes the first fill start from the direct call
  // below and not from a tick of its own.
  timer.setEnabled(false);
  int ticksDuringFill = 0;
  // During the fill's first yield the user picks B2, and the re-armed timer fires at once.
  QTimer::singleShot(0, [&] {
    show(1);
    ++ticksDuringFill;
    timer.fire();
  });
  browser::Timer2_Timer(w);
  EXPECT_EQ(ticksDuringFill, 1);
  EXPECT_TRUE(timer.Enabled());  // the tick that came meanwhile asks for one more run
  timer.fire();
  // The heading and P-7 only: none of A1's three rows may remain from the fill that was
  // interrupted.
  EXPECT_EQ(w.grid("flxAE").Rows(), 2);
  EXPECT_EQ(cell("flxAE", 1, 1), "P-7");
  EXPECT_EQ(cell("Flx1", 1, 1), "BOLT CO");
  EXPECT_EQ(w.label("Label4").Caption(), "Manufacturer / Vendor Listing: (1)");
  EXPECT_EQ(w.label("Label14").Caption(), "Associated Equipment: (1)");
  EXPECT_FALSE(w.picture("picLoad2").Visible());
}

}  // namespace
}  // namespace browsertest
