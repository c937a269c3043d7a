// The warehouse routines: the three warehouse lists, saving (add, copy, edit), the details and
// status, deletion, freeze and thaw, each with its log rows and its atomic attempt.
#include "stock/warehouses.h"

#include <gtest/gtest.h>

#include "host/context.h"
#include "host/options.h"
#include "stock/frmPoints.h"
#include "stock/frmStock.h"
#include "stock/frmWH.h"
#include "stock/stockstate.h"
#include "stock/warehouse_fixture.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/dates.h"

using namespace stock;
using warehousetest::Row;

namespace {

// Each test sets up the controls of one frmWH and then calls the warehouse routines. Those take no
// arguments, so the controls and stockState() are their input, and the same controls show the
// result.
class Warehouses : public warehousetest::WarehouseTest {
 protected:
  Warehouses() : w(ui::form<frmWH>()) {}
  // Clears the clock that the Add test sets. In the destructor this happens even when an ASSERT
  // ends that test early.
  ~Warehouses() override { vb::setClock({}); }

  // The editor panel as Add, Edit or Copy leaves it, then the entries typed.
  void fillPanel(const std::string& mode, const std::string& name, bool frozen = false,
                 const char* restriction = "Option4") {
    // SaveWarehouse gets no argument that tells adding, copying and editing apart; this mode does.
    stockState().WHEditMode = mode;
    w.text("Text1").setText(name);
    // Emptied first because one test may fill the panel several times, and the entries would pile
    // up.
    w.combo("Combo6").Clear();
    w.combo("Combo6").AddItem("CC1");
    w.combo("Combo6").setText("CC1");
    w.combo("Combo1").Clear();
    w.combo("Combo1").AddItem("B1");
    w.combo("Combo1").setText("B1");
    w.check("Check1").setValue(frozen ? ui::vbChecked : ui::vbUnchecked);
    // Option3 is saved as State 1 (check-in only) and Option2 as State 2 (check-out only), as the
    // Add and Edit tests show.
    w.option(restriction).setValue(true);
    // Shown here so that a test can tell a save that closed the panel from a refusal that left it
    // open.
    w.picture("Picture4").setVisible(true);
  }
  // Setting the text alone must refresh the details: the tests read the labels straight after it.
  void select(const std::string& name) { w.list("List1").setText(name); }

  frmWH& w;
};

TEST_F(Warehouses, LoadFillsTheThreeListsAndSelectsTheOnlyWarehouse) {
  LoadWarehouses();
  EXPECT_TRUE(entries(w, "List1").empty());
  EXPECT_EQ(w.label("Label5").Caption(), "0");

  // Stored with spaces and in lower case, yet listed as WEST. It is added before MAIN to tell
  // table order (frmWH) from sorted order (frmStock).
  addWarehouseRow(" west ");
  addWarehouseRow("MAIN");
  LoadWarehouses();
  EXPECT_EQ(entries(w, "List1"), (std::vector<std::string>{"WEST", "MAIN"}));  // as the table gives them
  EXPECT_EQ(entries(ui::form<frmStock>(), "Combo1"), (std::vector<std::string>{"MAIN", "WEST"}));
  EXPECT_EQ(w.label("Label5").Caption(), "2");
  // With two warehouses none is chosen for the user.
  EXPECT_EQ(ui::form<frmStock>().combo("Combo1").ListIndex(), -1);
  // The stock levels editor is not loaded as a side effect.
  EXPECT_FALSE(ui::form<frmPoints>().isLoaded());

  // With one warehouse left, frmStock selects it, and that fills its location list. B2 is added
  // before A1, so the expected order shows that the list is sorted.
  exec("gTalm.mdb", "Delete * from gWH where Warehouse = 'MAIN'");
  addLocation("WEST", "B2");
  addLocation("WEST", "A1");
  LoadWarehouses();
  frmStock& s = ui::form<frmStock>();
  EXPECT_EQ(s.combo("Combo1").Text(), "WEST");
  EXPECT_EQ(entries(s, "List1"), (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(s.list("List1").ListIndex(), 0);
}

TEST_F(Warehouses, AddStoresTheNameTrimmedUpperCaseWithBackquotesAndRefusesADuplicate) {
  // Day and month are both 12 or less, so swapping them would still give a valid date. The stamp
  // must be stored as 12/05/2026 although MonthFirst is off.
  vb::setClock([] { return vb::fromCivil({2026, 12, 5, 15, 15, 24}); });
  host::ctx().MonthFirst = false;
  boxes.answer(ui::vbOK);
  fillPanel("ADD", "  Main's Store ", true, "Option3");
  ASSERT_TRUE(SaveWarehouse());
  // Only the quote is replaced in the box itself; trimming and upper case apply to the stored
  // name.
  EXPECT_EQ(w.text("Text1").Text(), "  Main`s Store ");
  EXPECT_EQ(
      rows("gTalm.mdb",
           "Select Warehouse, CostCenter, Location, CreatedOn, CreatedBy, Locked, State from gWH"),
      (std::vector<Row>{{"MAIN`S STORE", "CC1", "B1", "12/05/2026 03:15:24 PM", "JO SMITH", "1", "1"}}));
  EXPECT_EQ(log(), (std::vector<Row>{{"ADDED WH", "MAIN`S STORE", " ", " ", " ",
                                      "Added warehouse. FROZEN, CHECK-IN ONLY", "CC1", "B1"}}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"New Warehouse"}));
  EXPECT_FALSE(w.picture("Picture4").Visible());
  EXPECT_EQ(w.list("List1").Text(), "MAIN`S STORE");
  // The stored stamp is read back as 5 December, not 12 May.
  EXPECT_EQ(w.label("Label13").Caption(), "SATURDAY, DECEMBER 05, 2026 (03:15:24 PM)");

  // The same name again, in lower case: refused, nothing written, the panel stays open.
  boxes.answer(ui::vbOK);
  // Differs from the stored name only in case, so the duplicate check must not depend on case.
  fillPanel("ADD", "main`s store");
  EXPECT_FALSE(SaveWarehouse());
  EXPECT_EQ(boxTitles().back(), "Duplicate Field");
  EXPECT_EQ(warehouses().size(), 1u);
  EXPECT_EQ(log().size(), 1u);
  EXPECT_TRUE(w.picture("Picture4").Visible());

  // With option A50 no success box.
  host::options().BypassConfirm = true;
  // No answer is queued, and the count of boxes stays at the two shown before.
  fillPanel("ADD", "EAST");
  EXPECT_TRUE(SaveWarehouse());
  EXPECT_EQ(boxTitles().size(), 2u);
  host::options().BypassConfirm = false;
}

TEST_F(Warehouses, CopyOffersTheStockLocationsOfTheSourceAndLogsThemFirst) {
  host::options().BypassConfirm = true;
  addWarehouseRow("MAIN");
  addWarehouseRow("EMPTY");
  for (const char* loc : {"A1", "A2", "A3"}) addLocation("MAIN", loc);
  // Gives the source some stock, so that the last check of this test has a row that could have
  // moved.
  addStock("MAIN", "A1", "4.0");
  LoadWarehouses();

  // Three ways through a copy: Yes copies the three locations, No still saves the warehouse but
  // without locations, and a source without locations raises no question at all.
  struct Case {
    const char* source;
    const char* name;
    ui::MsgBoxResult answer;  // vbOK: no question expected
    std::size_t copied;
  } cases[] = {
      {"MAIN", "COPY1", ui::vbYes, 3}, {"MAIN", "COPY2", ui::vbNo, 0}, {"EMPTY", "COPY3", ui::vbOK, 0}};
  for (const Case& c : cases) {
    // The log and the transcript grow over the whole loop, so each case is measured from where the
    // one before it ended.
    const std::size_t logged = log().size(), shown = boxes.transcript().size();
    select(c.source);
    if (c.answer != ui::vbOK) boxes.answer(c.answer);
    fillPanel("COPY", c.name, false, "Option2");
    ASSERT_TRUE(SaveWarehouse()) << c.name;
    // BypassConfirm drops the success box but not the question about the locations.
    EXPECT_EQ(boxes.transcript().size(), shown + (c.answer != ui::vbOK ? 1 : 0)) << c.name;
    std::vector<Row> added;
    for (const Row& r : locations())
      if (r[0] == c.name) added.push_back(r);
    EXPECT_EQ(added.size(), c.copied) << c.name;
    const std::vector<Row> rows = log();
    // One row for each copied location plus one for the warehouse: 3 + 1 = 4 for COPY1, and 1 for
    // each of the other two.
    ASSERT_EQ(rows.size(), logged + c.copied + 1) << c.name;
    if (c.copied > 0) {
      // The status logged with a location is the one chosen in the panel (Option2, not frozen),
      // not that of the source, whose State is 0.
      EXPECT_EQ(rows[logged], (Row{"ADDED STOCKLOC", c.name, "A1", "THAWED", "CHECK-OUT ONLY",
                                   "Added stock location.", " ", " "}));
    }
    EXPECT_EQ(rows.back()[0], "ADDED WH");
  }
  // Stock never moves with a copy.
  EXPECT_EQ(rows("gTalm.mdb", "Select Warehouse from Inventory"), (std::vector<Row>{{"MAIN"}}));
  EXPECT_EQ(boxes.transcript()[0].title, "Duplicate Stock Locations?");
}

TEST_F(Warehouses, AFailedCopyWritesNothingAndItsRetryIsNoDuplicate) {
  addWarehouseRow("MAIN");
  addLocation("MAIN", "A1");
  addLocation("MAIN", "A2");
  LoadWarehouses();
  select("MAIN");
  // Set only after the source's own A2 is in. A1 is copied before A2, so the attempt fails when it
  // has already written something to undo.
  failOn("gTalm.mdb", "StockLoc", "INSERT", "new.StkLoc = 'A2'");
  // Yes goes to the question about the locations, OK to the failure report.
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  fillPanel("COPY", "COPY1");
  EXPECT_FALSE(SaveWarehouse());
  // Two attempts, one question, and the report; no "Duplicate Field" from the second attempt.
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Duplicate Stock Locations?", "VM198 : Retrieval Error"}));
  // What remains is what the test put in: MAIN with A1 and A2. A copied A1 left behind would make
  // three locations.
  EXPECT_EQ(warehouses().size(), 1u);
  EXPECT_EQ(locations().size(), 2u);
  EXPECT_TRUE(log().empty());
  EXPECT_TRUE(w.picture("Picture4").Visible());
}

TEST_F(Warehouses, EditChangesOnlyCostCenterBuildingFreezeAndRestriction) {
  host::options().BypassConfirm = true;
  // Each value differs from what the panel will hold, and the stamp is years old, so an edit that
  // rewrote the creation date or user would show.
  addWarehouseRow("MAIN", "OLD", "OLDB", "0", "0", "01/02/2020 10:00:00 AM");
  addLocation("MAIN", "A1");
  LoadWarehouses();
  select("MAIN");
  fillPanel("EDIT", "MAIN", true, "Option2");
  ASSERT_TRUE(SaveWarehouse());
  EXPECT_EQ(warehouses(), (std::vector<Row>{{"MAIN", "CC1", "B1", "1", "2"}}));
  EXPECT_EQ(rows("gTalm.mdb", "Select CreatedOn, CreatedBy from gWH"),
            (std::vector<Row>{{"01/02/2020 10:00:00 AM", "KEEPER"}}));
  EXPECT_EQ(locations(), (std::vector<Row>{{"MAIN", "A1"}}));
  EXPECT_EQ(log(), (std::vector<Row>{{"EDITED WH", "MAIN", " ", " ", " ",
                                      "Edited warehouse. FROZEN, CHECK-OUT ONLY", "CC1", "B1"}}));
}

TEST_F(Warehouses, DetailsShowTheStatusOfTheSelectedWarehouse) {
  // Being frozen outranks the restriction in the banner and the icon, but lblOpt still names the
  // restriction: Locked 1 with State 2 gives "Warehouse Frozen" beside "Check-Out Only".
  struct Case {
    const char* locked;
    const char* state;
    bool banner;
    const char* caption;
    const char* restriction;
    const char* icon;
  } cases[] = {
      {"0", "0", false, "", "", "Picture7"},
      {"0", "1", true, "Check-In Only", "Check-In Only", "Picture8"},
      {"0", "2", true, "Check-Out Only", "Check-Out Only", "Picture9"},
      {"1", "0", true, "Warehouse Frozen", "", "Picture5"},
      {"1", "2", true, "Warehouse Frozen", "Check-Out Only", "Picture5"},
      {"", "", false, "", "", "Picture7"},  // neither flag: nothing of the last warehouse stays
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "WH" + std::to_string(++n);
    // The cost center and building are stored untidy and expected trimmed and in upper case. The
    // blank-flag case comes right after a frozen one, so leftovers would be seen.
    addWarehouseRow(name, " cc9 ", "b9", c.locked, c.state);
    LoadWarehouses();
    select(name);
    EXPECT_EQ(w.label("Label4").Visible(), c.banner) << name;
    // The caption of a hidden banner is left open.
    if (c.banner) {
      EXPECT_EQ(w.label("Label4").Caption(), c.caption) << name;
    }
    EXPECT_EQ(w.label("lblOpt").Caption(), c.restriction) << name;
    // The icon is recognised by its colour, so this tells the cases apart only while the source
    // pictures have different colours.
    EXPECT_EQ(w.picture("Picture10").BackColor(), w.picture(c.icon).BackColor()) << name;
    EXPECT_EQ(w.label("Label7").Caption(), "CC9");
    EXPECT_EQ(w.label("Label8").Caption(), "B9");
    EXPECT_EQ(w.label("Label14").Caption(), "KEEPER");
    EXPECT_EQ(w.label("Label13").Caption(), "SUNDAY, DECEMBER 13, 2026 (03:15:24 PM)");
  }
  // A warehouse without a creation stamp shows its details with no date.
  exec("gTalm.mdb", "Update gWH set CreatedOn = Null where Warehouse = 'WH1'");
  // Moves the selection away from the last warehouse of the loop, whose date must not stay in the
  // label.
  select("WH1");
  EXPECT_EQ(w.label("Label13").Caption(), "");
  EXPECT_EQ(w.label("Label7").Caption(), "CC9");
}

TEST_F(Warehouses, DeleteRefusesAWarehouseWithStockAndRemovesTheOthersWithTheirLocations) {
  addWarehouseRow("MAIN", "CCM", "BM");
  addLocation("MAIN", "A1");
  addStock("MAIN", "A1", "0.0");  // a zero-quantity row counts
  addWarehouseRow("WEST", "CCW", "BW");
  for (const char* loc : {"L1", "L2", "L3", "L4", "L5"}) addLocation("WEST", loc);
  LoadWarehouses();

  boxes.answer(ui::vbOK);
  select("MAIN");
  // The refusal comes before any change: both warehouses stay and nothing is logged.
  EXPECT_FALSE(DeleteWarehouse());
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Active Item"}));
  EXPECT_EQ(warehouses().size(), 2u);
  EXPECT_TRUE(log().empty());

  boxes.answer(ui::vbOK);
  select("WEST");
  EXPECT_TRUE(DeleteWarehouse());
  EXPECT_EQ(boxTitles().back(), "Success");
  EXPECT_EQ(warehouses().size(), 1u);
  EXPECT_EQ(locations(), (std::vector<Row>{{"MAIN", "A1"}}));
  // One row covers the warehouse and its five locations. Its cost center and building are those of
  // the deleted row, so they have to be taken before it goes.
  EXPECT_EQ(log(),
            (std::vector<Row>{{"DELETED WH", "WEST", " ", " ", " ", "Deleted warehouse.", "CCW", "BW"}}));
  EXPECT_EQ(entries(w, "List1"), (std::vector<std::string>{"MAIN"}));
  // One warehouse is left, but it is not selected, and the details are cleared.
  EXPECT_EQ(w.list("List1").ListIndex(), -1);
  EXPECT_EQ(w.label("Label7").Caption(), "");
}

TEST_F(Warehouses, AFailedDeletionLeavesTheWarehouseAndItsLocationsWhole) {
  addWarehouseRow("WEST");
  addLocation("WEST", "L1");
  addLocation("WEST", "L2");
  LoadWarehouses();
  select("WEST");
  // Blocks the deletion of the warehouse row itself. Both locations must still be there
  // afterwards, even if their deletion had already run in the same attempt.
  failOn("gTalm.mdb", "gWH", "DELETE", "old.Warehouse = 'WEST'");
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(DeleteWarehouse());
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM136 : Update Failed"}));
  EXPECT_EQ(locations().size(), 2u);
  EXPECT_EQ(warehouses().size(), 1u);
  EXPECT_TRUE(log().empty());
}

TEST_F(Warehouses, FreezeAndThawAllKeepTheSelectionAndTheRestrictions) {
  addWarehouseRow("A");
  // B starts frozen with State 1. Freezing all leaves it as it is, thawing all thaws it too, and
  // its State stays 1 through both.
  addWarehouseRow("B", "CC1", "B1", "1", "1");
  addWarehouseRow("C");
  LoadWarehouses();
  // Index 2 is C, which is not frozen yet, so the banner checked below can only come from details
  // refreshed after the freeze.
  w.list("List1").setListIndex(2);

  // Answers the success box of the freeze. The thaw runs with BypassConfirm and shows none, hence
  // the single "Success" at the end.
  boxes.answer(ui::vbOK);
  FreezeAllWarehouses();
  EXPECT_EQ(rows("gTalm.mdb", "Select Locked, State from gWH order by Warehouse"),
            (std::vector<Row>{{"1", "0"}, {"1", "1"}, {"1", "0"}}));
  EXPECT_EQ(w.list("List1").ListIndex(), 2);
  EXPECT_EQ(w.label("Label4").Caption(), "Warehouse Frozen");

  host::options().BypassConfirm = true;
  ThawAllWarehouses();
  EXPECT_EQ(rows("gTalm.mdb", "Select Locked, State from gWH order by Warehouse"),
            (std::vector<Row>{{"0", "0"}, {"0", "1"}, {"0", "0"}}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Success"}));
  EXPECT_EQ(log(),
            (std::vector<Row>{{"FROZE ALL WH", " ", " ", " ", " ", "Froze all warehouses.", " ", " "},
                              {"THAWED ALL WH", " ", " ", " ", " ", "Thawed all warehouses.", " ", " "}}));
}

}  // namespace
