// The stock locations window and its dialogs: permissions, deletion, adding one location after
// another, and renaming warehouses and stock locations with their stock.
#include <gtest/gtest.h>

#include "browser/filterlists.h"
#include "host/context.h"
#include "host/options.h"
#include "shared/loadedrows.h"
#include "stock/frmAddStock.h"
#include "stock/frmRenWH.h"
#include "stock/frmStock.h"
#include "stock/frmWH.h"
#include "stock/stockstate.h"
#include "stock/warehouse_fixture.h"
#include "stock/warehouselaunch.h"
#include "stock/warehouses.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"

using namespace stock;
using warehousetest::Row;

namespace {

// Each window is driven from inside its own modal call: a handler registered under a form's name
// runs while that form is shown, and the opening call returns after the steps have closed it. A
// test therefore registers the handlers of nested dialogs first and opens the outer window last,
// and expectations on stored rows come after that.
class StockLocations : public warehousetest::WarehouseTest {
 protected:
  // The handler keeps `steps` by reference, which suffices because the window opens before this
  // function returns. onAdd and onRename copy theirs, since their dialogs appear later, when a
  // button in the outer window is clicked.
  void open(const std::function<void(frmStock&)>& steps) {
    modals.on("frmStock", [&](ui::Form& f) { steps(static_cast<frmStock&>(f)); });
    OpenStockLocationsWindow();
  }
  // The add dialog, driven by `steps` while it is shown.
  void onAdd(const std::function<void(frmAddStock&)>& steps) {
    modals.on("frmAddStock", [steps](ui::Form& f) { steps(static_cast<frmAddStock&>(f)); });
  }
  void onRename(const std::function<void(frmRenWH&)>& steps) {
    modals.on("frmRenWH", [steps](ui::Form& f) { steps(static_cast<frmRenWH&>(f)); });
  }
  static void type(ui::Form& f, const char* box, const std::string& text) { f.text(box).setText(text); }
};

// Runs in two parts: with one warehouse in the table the window chooses it and lists its locations
// sorted, and with two it chooses none. The second part repeats the opening for different user
// levels and option flags.
TEST_F(StockLocations, OpeningSelectsTheOnlyWarehouseAndOptions17And18GateRegularUsers) {
  addWarehouseRow("MAIN");
  addLocation("MAIN", "B2");
  addLocation("MAIN", "A1");
  open([&](frmStock& w) {
    EXPECT_EQ(w.combo("Combo1").Text(), "MAIN");
    EXPECT_EQ(entries(w, "List1"), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(w.label("Label5").Caption(), "2");
    EXPECT_EQ(w.list("List1").ListIndex(), 0);
    w.Command2_Click();
  });

  // For level "1" without superUser, flag 17 decides over Command11 and Command25 and flag 18 over
  // Command13, independently of each other. The last two cases keep both flags at '0' to show that
  // superUser 1, or level "2", is enough without them.
  struct Case {
    const char* level;
    int superUser;
    char a17, a18;
    bool addRename, remove;
  } cases[] = {{"1", 0, '0', '0', false, false},
               {"1", 0, '1', '0', true, false},
               {"1", 0, '0', '1', false, true},
               {"1", 1, '0', '0', true, true},
               {"2", 0, '0', '0', true, true}};
  // The second warehouse ends the automatic choice, so each case below starts with an empty list
  // and has to pick MAIN itself.
  addWarehouseRow("WEST");
  for (const Case& c : cases) {
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.superUser;
    host::ctx().OptionFlags[17] = c.a17;
    host::ctx().OptionFlags[18] = c.a18;
    open([&](frmStock& w) {
      // Several warehouses: none chosen, and nothing to list yet.
      EXPECT_EQ(w.combo("Combo1").ListIndex(), -1);
      EXPECT_EQ(w.label("Label5").Caption(), "0");
      EXPECT_EQ(w.button("Command11").Enabled(), c.addRename);
      EXPECT_EQ(w.button("Command25").Enabled(), c.addRename);
      EXPECT_EQ(w.button("Command13").Enabled(), c.remove);
      EXPECT_TRUE(w.button("Command24").Enabled());
      // The Delete key deletes only while the button may.
      w.combo("Combo1").setText("MAIN");
      w.list("List1").setText("A1");
      // An answer is queued just for the cases where the key should bring up the confirmation.
      // Answering No keeps A1, so the same location can serve each round.
      if (c.remove) boxes.answer(ui::vbNo);
      ui::EventArgs del;
      del.KeyCode = ui::vbKeyDelete;
      w.fire("List1", "KeyDown", del);
      w.Command2_Click();
    });
  }
  // Both locations outlive the five rounds: the key was either ignored or its confirmation was
  // declined.
  EXPECT_EQ(locations().size(), 2u);
}

// Three deletes run in one window session, and the location chosen in the main window's filter is
// the last to go. That separates a delete that must leave the filter's choice alone from the one
// that has to reset it.
TEST_F(StockLocations, DeleteRefusesALocationWithStockAndKeepsTheMainFilter) {
  addWarehouseRow("MAIN");
  addWarehouseRow("WEST");
  for (const char* loc : {"A1", "B2", "C3"}) addLocation("MAIN", loc);
  addLocation("WEST", "A1");
  // The quantity is zero on purpose: the delete of B2 is refused because a stock row exists for
  // it, not because an amount is on hand.
  addStock("MAIN", "B2", "0.0");
  fillMainFilters();
  // Here the filter entries carry their warehouse, which keeps A1 of MAIN and A1 of WEST apart.
  main.combo("Combo2").setText("s.C3 (w.MAIN)");
  boxes.answer(ui::vbYes).answer(ui::vbOK);  // B2: refused
  boxes.answer(ui::vbYes).answer(ui::vbOK);  // A1 of MAIN: deleted
  boxes.answer(ui::vbYes).answer(ui::vbOK);  // C3: deleted, the main filter falls back to ALL
  open([&](frmStock& w) {
    w.combo("Combo1").setText("MAIN");
    for (const char* loc : {"B2", "A1"}) {
      w.list("List1").setText(loc);
      w.Command13_Click();
    }
    // B2 was refused and A1 deleted by now. C3 still exists, so refreshing the main filter must
    // not lose it as the current choice.
    EXPECT_EQ(main.combo("Combo2").Text(), "s.C3 (w.MAIN)");
    w.list("List1").setText("C3");
    w.Command13_Click();
    EXPECT_EQ(entries(w, "List1"), (std::vector<std::string>{"B2"}));
    EXPECT_EQ(w.label("Label5").Caption(), "1");
    w.Command2_Click();
  });
  // The refused delete also asks for confirmation first; the stock check reports after the user
  // has said yes. That is why each of the three deletes used up two answers.
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Confirmation Required", "Active Item(s) Detected",
                                                   "Confirmation Required", "Success",
                                                   "Confirmation Required", "Success"}));
  EXPECT_EQ(
      boxes.transcript()[0].prompt,
      "Are you sure you want to delete the following stock location?\r\n\r\nStock Location:\r\nB2\r\n\r\n"
      "Located in the following warehouse:\r\nMAIN");
  // WEST keeps its A1 although A1 of MAIN was deleted, so the delete has to match on warehouse and
  // location name together.
  EXPECT_EQ(locations(), (std::vector<Row>{{"MAIN", "B2"}, {"WEST", "A1"}}));
  // The refused delete of B2 leaves no log row; the two rows follow the order of the successful
  // deletes.
  EXPECT_EQ(log(), (std::vector<Row>{
                       {"DELETED STOCKLOC", "MAIN", "A1", " ", " ", "Deleted stock location.", " ", " "},
                       {"DELETED STOCKLOC", "MAIN", "C3", " ", " ", "Deleted stock location.", " ", " "}}));
  EXPECT_EQ(main.combo("Combo2").Text(), " ALL LOCATIONS");
  EXPECT_EQ(entries(main, "Combo2"),
            (std::vector<std::string>{" ALL LOCATIONS", "s.A1 (w.WEST)", "s.B2 (w.MAIN)"}));
}

// One dialog session goes through a blank name, two saves and a duplicate. The handler runs inside
// Command11_Click, so its expectations see the list window behind the dialog while both are open.
TEST_F(StockLocations, AddKeepsTheDialogOpenOnRequestAndRefusesANameTheWarehouseHas) {
  addWarehouseRow("MAIN");
  addWarehouseRow("WEST");
  addLocation("MAIN", "A1");
  addLocation("WEST", "B1");
  // With this option on, the two successful saves show no "Success" box, and the duplicate's
  // refusal is the one box that needs an answer.
  host::options().BypassConfirm = true;
  onAdd([&](frmAddStock& d) {
    EXPECT_EQ(d.label("Label3").Caption(), "MAIN");
    // chkKeepPrev depends on chkKeep: it is enabled while chkKeep is checked, and unchecking
    // chkKeep further down both clears and disables it.
    EXPECT_FALSE(d.check("chkKeepPrev").Enabled());
    d.check("chkKeep").setValue(ui::vbChecked);
    EXPECT_TRUE(d.check("chkKeepPrev").Enabled());
    type(d, "Text1", "   ");
    d.Command3_Click();  // blank: nothing
    type(d, "Text1", " b1 ");
    d.Command3_Click();  // another warehouse's name is fine
    // With chkKeepPrev off, a save empties the box for the next name. The empty box also shows
    // that the save went through, as " b1 " was accepted and stored as B1.
    EXPECT_EQ(d.text("Text1").Text(), "");
    // The list behind the dialog already shows B1, so it is refreshed after each save and not just
    // when the dialog closes.
    EXPECT_EQ(entries(ui::form<frmStock>(), "List1"), (std::vector<std::string>{"A1", "B1"}));
    d.check("chkKeepPrev").setValue(ui::vbChecked);
    type(d, "Text1", "O'Neil");
    d.Command3_Click();
    // With chkKeepPrev on, the saved text stays in the box. The apostrophe has become a backquote
    // there, but the letters keep their case, while the stored name is O`NEIL in capitals.
    EXPECT_EQ(d.text("Text1").Text(), "O`Neil");
    boxes.answer(ui::vbOK);
    type(d, "Text1", " a1");  // the warehouse has A1 already, blanks or not
    d.Command3_Click();
    // A refused duplicate leaves the dialog open, so the name can be corrected.
    EXPECT_TRUE(d.isLoaded());
    d.check("chkKeep").setValue(ui::vbUnchecked);
    EXPECT_EQ(d.check("chkKeepPrev").Value(), ui::vbUnchecked);
    EXPECT_FALSE(d.check("chkKeepPrev").Enabled());
    d.Command2_Click();
  });
  open([&](frmStock& w) {
    w.combo("Combo1").setText("MAIN");
    w.Command11_Click();
    // Closed with its close button: nothing to select.
    EXPECT_EQ(stockState().StockLocResult, "");
    EXPECT_EQ(w.list("List1").ListIndex(), -1);
    w.Command2_Click();
  });
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Duplicate Field"}));
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "Cannot create this location; it already exists within this warehouse!");
  // MAIN and WEST may both hold a B1: a location name has to be unique within its warehouse, not
  // across the table.
  EXPECT_EQ(locations(),
            (std::vector<Row>{{"MAIN", "A1"}, {"MAIN", "B1"}, {"MAIN", "O`NEIL"}, {"WEST", "B1"}}));
  EXPECT_EQ(log(), (std::vector<Row>{
                       {"ADDED STOCKLOC", "MAIN", "B1", " ", " ", "Added stock location.", " ", " "},
                       {"ADDED STOCKLOC", "MAIN", "O`NEIL", " ", " ", "Added stock location.", " ", " "}}));
}

// The name arrives by pasting instead of typing, so the bar has to be caught apart from any
// filtering of single keys. The dialog stays loaded after the refusal and is then closed with
// Command2.
TEST_F(StockLocations, APastedBarInANewNameIsRefusedAndNothingIsStored) {
  addWarehouseRow("MAIN");
  boxes.answer(ui::vbOK);
  onAdd([&](frmAddStock& d) {
    testsupport::pasteInto(d.text("Text1"), "A|1");
    testsupport::click(d.button("Command3"));
    EXPECT_TRUE(d.isLoaded());
    testsupport::click(d.button("Command2"));
  });
  open([&](frmStock& w) {
    testsupport::click(w.button("Command11"));
    testsupport::click(w.button("Command2"));
  });
  EXPECT_EQ(testsupport::lastBox(boxes), "Invalid Value: This entry cannot contain \"|\".");
  // Exactly one box means that the entry is refused once and that no "Success" follows it.
  EXPECT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(locations(), std::vector<Row>{});
  EXPECT_EQ(log(), std::vector<Row>{});
}

// Here chkKeep stays unchecked, so a successful save closes the dialog by itself; the steps never
// click Command2 on it.
TEST_F(StockLocations, ASaveClosesTheDialogAndSelectsTheNewLocationInBothLists) {
  addWarehouseRow("MAIN");
  fillMainFilters();
  main.combo("Combo1").setText("MAIN");
  // Reloading after MAIN is chosen limits the location filter to that warehouse. Its entries are
  // then bare names, which is why the new one is expected as "Z9" and not with its warehouse
  // added.
  browser::LoadStockLocationFilter(main);
  main.combo("Combo2").setText(" ALL LOCATIONS");
  boxes.answer(ui::vbOK);
  onAdd([&](frmAddStock& d) {
    ui::EventArgs e;
    // The KeyPress handler may change KeyAscii, so the loop appends the character the handler
    // leaves behind, as a text box would, and not the one that was sent.
    for (char c : std::string("z9")) {
      e.KeyAscii = c;
      d.fire("Text1", "KeyPress", e);
      type(d, "Text1", d.text("Text1").Text() + static_cast<char>(e.KeyAscii));
    }
    // Enter saves in place of a click on Command3. The handler must set KeyAscii to 0, which
    // swallows the key so that the text box does not process it as well.
    e.KeyAscii = ui::vbKeyReturn;
    d.fire("Text1", "KeyPress", e);
    EXPECT_EQ(e.KeyAscii, 0);
  });
  open([&](frmStock& w) {
    w.Command11_Click();
    EXPECT_EQ(stockState().StockLocResult, "Z9");
    EXPECT_EQ(w.list("List1").Text(), "Z9");
    w.Command2_Click();
  });
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Success"}));
  // The main filter gains the new entry without a restart of the window, and its current choice
  // stays on the entry for all locations.
  EXPECT_EQ(entries(main, "Combo2"), (std::vector<std::string>{" ALL LOCATIONS", "Z9"}));
  EXPECT_EQ(main.combo("Combo2").Text(), " ALL LOCATIONS");
}

// The rename is tried three times in one dialog: the warehouse's own name, a name already taken,
// and a free one. After that the warehouse row, its location and its stock row must all carry the
// new name.
TEST_F(StockLocations, RenamingAWarehouseMovesItsLocationsAndStock) {
  // The last two values differ from the "0" and "0" that WEST gets by default, so the comparison
  // at the end proves that the rename keeps the rest of the row.
  addWarehouseRow("MAIN", "CC1", "B1", "1", "2");
  addWarehouseRow("WEST");
  addLocation("MAIN", "A1");
  addStock("MAIN", "A1", "7.5");
  exec("gXact.mdb", "Insert into Trans (xDate, xType, xFromWH) values ('01/01/2026', 'CHECK-IN', 'MAIN')");
  fillMainFilters();
  main.combo("Combo1").setText("MAIN");
  // One answer for each of the three boxes: two refusals and the success, which is shown because
  // BypassConfirm is not set here.
  boxes.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
  onRename([&](frmRenWH& d) {
    EXPECT_EQ(d.Caption(), "Rename Warehouse");
    EXPECT_EQ(d.text("Text2").Text(), "MAIN");
    // Names are compared without regard to case: "main" counts as the unchanged name MAIN, and
    // "West" below as the existing WEST. Both refusals carry the same title.
    type(d, "Text1", "main");
    d.cmdSave_Click();  // its own name
    type(d, "Text1", "West");
    d.cmdSave_Click();  // another warehouse's
    // The name is normalised before it is stored: outer blanks go, letters become capitals and the
    // apostrophe becomes a backquote, giving NORTH`S.
    type(d, "Text1", " north's ");
    d.cmdSave_Click();
  });
  modals.on("frmWH", [&](ui::Form& f) {
    f.list("List1").setText("MAIN");
    static_cast<frmWH&>(f).Command25_Click();
    // The rename dialog has run and closed within Command25_Click, so the list must already be
    // reloaded with the renamed warehouse selected again and its details shown.
    EXPECT_EQ(f.list("List1").Text(), "NORTH`S");
    EXPECT_EQ(f.label("Label4").Caption(), "Warehouse Frozen");
    static_cast<frmWH&>(f).Command2_Click();
  });
  OpenWarehousesWindow();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Invalid Warehouse", "Invalid Warehouse", "Success"}));
  EXPECT_EQ(warehouses(),
            (std::vector<Row>{{"NORTH`S", "CC1", "B1", "1", "2"}, {"WEST", "CC1", "B1", "0", "0"}}));
  EXPECT_EQ(locations(), (std::vector<Row>{{"NORTH`S", "A1"}}));
  EXPECT_EQ(rows("gTalm.mdb", "Select Warehouse, StockLoc, Quantity from Inventory"),
            (std::vector<Row>{{"NORTH`S", "A1", "7.5"}}));
  const std::vector<Row> logged = logRows();
  // Stops the test here if the count is wrong, since the lines below index into the rows. Index 2
  // of a row is xFromWH, inserted above as MAIN.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0][2], "MAIN");  // earlier rows keep the old name
  EXPECT_EQ(log().back(),
            (Row{"RENAMED WH", " ", " ", "MAIN", "NORTH`S", "Renamed warehouse.", "CC1", "B1"}));
  // The main window's filter shows the renamed warehouse.
  EXPECT_EQ(main.combo("Combo1").Text(), "NORTH`S");
}

// The same dialog sees a refused name, a failing database and a good name in turn. The last save
// succeeds only if the failed one before it has left both the tables and the dialog usable.
TEST_F(StockLocations, RenamingALocationChangesOnlyThatWarehouseAndFailsWhole) {
  addWarehouseRow("MAIN");
  addWarehouseRow("WEST");
  addLocation("MAIN", "A1");
  addLocation("MAIN", "A2");
  addLocation("WEST", "A1");
  addStock("MAIN", "A1", "3.0");
  addStock("WEST", "A1", "4.0");
  host::options().BypassConfirm = true;
  // Two answers for the refusal and the failure; the successful third save shows no box because
  // BypassConfirm is on.
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  onRename([&](frmRenWH& d) {
    EXPECT_EQ(d.label("Label1").Caption(), "Current Stock Location Name:");
    type(d, "Text1", "a2");
    d.cmdSave_Click();  // MAIN has A2
    // The failure is tied to the new name FAIL in capitals, the form in which "fail" gets written.
    // The later rename to B1 does not meet this condition and passes.
    failOn("gTalm.mdb", "Inventory", "UPDATE", "new.StockLoc = 'FAIL'");
    type(d, "Text1", "fail");
    d.cmdSave_Click();  // StockLoc renamed, Inventory fails: nothing may stay renamed
    type(d, "Text1", "b1");
    d.cmdSave_Click();
  });
  open([&](frmStock& w) {
    w.combo("Combo1").setText("MAIN");
    w.list("List1").setText("A1");
    w.Command25_Click();
    EXPECT_EQ(w.list("List1").Text(), "B1");
    w.Command2_Click();
  });
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Invalid Stock Location", "VM180 : Update Failed"}));
  // Neither FAIL nor a leftover A1 may show up under MAIN, which proves that the failed attempt
  // was rolled back. A1 of WEST shows that the rename is limited to one warehouse.
  EXPECT_EQ(locations(), (std::vector<Row>{{"MAIN", "A2"}, {"MAIN", "B1"}, {"WEST", "A1"}}));
  EXPECT_EQ(rows("gTalm.mdb", "Select Warehouse, StockLoc from Inventory order by Warehouse"),
            (std::vector<Row>{{"MAIN", "B1"}, {"WEST", "A1"}}));
  EXPECT_EQ(
      log(),
      (std::vector<Row>{{"RENAMED STOCKLOC", " ", " ", "A1", "B1", "Renamed stock location.", " ", " "}}));
}

// Opens one window from within the other, so the frmWH handler runs inside Command15_Click and
// both windows are loaded at the same time.
TEST_F(StockLocations, TheWarehousesButtonOpensTheWarehousesWindowWithoutItsStockLocationsButton) {
  addWarehouseRow("MAIN");
  addWarehouseRow("WEST");
  modals.on("frmWH", [&](ui::Form& f) {
    EXPECT_FALSE(f.button("Command8").Enabled());
    static_cast<frmWH&>(f).Command2_Click();
  });
  open([&](frmStock& w) {
    w.combo("Combo1").setText("WEST");
    w.Command15_Click();
    // With two warehouses nothing is chosen automatically, so WEST still being there means that
    // the user's choice outlasts the visit to the other window.
    EXPECT_EQ(w.combo("Combo1").Text(), "WEST");
    w.Command2_Click();
  });
}

}  // namespace

namespace {

using K = ui::Kind;

const ui::FormSpec kOnHand{"frmOHQ", "On-Hand Quantity", 13560, 6660};
// The control names have to match those the contents view writes to. The grid starts with two
// columns although three are expected later, so the view must set the column count itself; its two
// starting rows are what an empty location still shows.
const ui::ControlSpec kOnHandControls[] = {
    {K::Label, "Label17", "Part Number:", 120, 1440, 13000, 300},
    {K::Label, "lblLocation", "Location On-Hand Quantity", 120, 1140, 6000, 255},
    {K::Grid, "Flx1", "", 135, 1980, 10395, 3375, "Rows=2;Cols=2;FixedRows=1;FixedCols=0"},
    {K::Chart, "m1", "", 10600, 1980, 2895, 3135},
    {K::PictureBox, "picNoGraph", "", 10600, 1980, 2895, 3135, "Visible=0"},
    {K::Label, "Label1", "Total Location Quantity:", 6000, 5400, 2400, 255},
    {K::Label, "Label2", "0", 8500, 5400, 1500, 255},
    {K::Label, "Label3", "0", 2000, 5400, 800, 255},
    {K::PictureBox, "Picture3", "", 120, 60, 840, 840},
    {K::CommandButton, "Command1", "", 120, 6075, 580, 480},
    {K::CommandButton, "Command6", "", 780, 6075, 580, 480},
    {K::CommandButton, "Command21", "", 1440, 6075, 580, 480},
};

// The on-hand window as its owner designs it, for the contents view.
class StandInOnHand : public ui::Form {
 public:
  StandInOnHand() : Form(kOnHand, kOnHandControls) {}
};

class LocationContents : public warehousetest::WarehouseTest {
 protected:
  LocationContents() : onHandIn_("frmOHQ", onHand) {}
  void addItemRow(const std::string& item, const std::string& desc) { addItem({.Item = item, .Desc = desc}); }
  // Shows the contents of the location and hands back the window's rows as shown.
  std::vector<Row> contents(const std::string& warehouse, const std::string& location) {
    std::vector<Row> shown;
    // The grid is copied before Unload, while the window still holds its contents; `shown` is
    // filled by the time the fire call below returns.
    modals.on("frmOHQ", [&](ui::Form& f) {
      shown = gridRows(f);
      f.Unload();
    });
    // The stock window is filled and used directly, without being shown, so the contents window is
    // the one modal window recorded.
    frmStock& w = ui::form<frmStock>();
    LoadWarehouses();
    w.combo("Combo1").setText(warehouse);
    w.list("List1").setText(location);
    // Enter in the location list opens the contents view, the same view Command24 opens.
    ui::EventArgs enter;
    enter.KeyAscii = ui::vbKeyReturn;
    w.fire("List1", "KeyPress", enter);
    return shown;
  }

  // Must stay declared before onHandIn_: members are constructed in this order and destroyed in
  // reverse, so the form outlives the registration that refers to it.
  StandInOnHand onHand;

 private:
  catalog::WindowStandIn onHandIn_;
};

// PUMP has two rows, 2 + 0.5 = 2.5, shown as one line. SEAL's 1.23456 is shown with three decimals
// as 1.235, and the location total is 3.735 over two items.
TEST_F(LocationContents, ListsEachItemOnceWithItsSumAndTheLocationTotal) {
  addWarehouseRow("MAIN");
  addLocation("MAIN", "A1");
  addLocation("MAIN", "EMPTY");
  addItemRow("PUMP", "Water pump");
  addItemRow("SEAL", "Seal kit");
  addStock("MAIN", "A1", "2", "PUMP");
  addStock("MAIN", "A1", "0.5", "PUMP");
  addStock("MAIN", "A1", "1.23456", "SEAL");
  addStock("MAIN", "A1", "9", "GHOST");  // no gItems row: not listed, not counted
  // Same item and location name in another warehouse: if the view ignored the warehouse, PUMP
  // would show 9.5 instead of 2.5.
  addStock("WEST", "A1", "7", "PUMP");

  std::vector<Row> shown = contents("MAIN", "A1");
  ASSERT_EQ(shown.size(), 3u);
  // Sorts the rows below the heading, so the test does not depend on the order in which the view
  // lists the items.
  std::sort(shown.begin() + 1, shown.end());
  EXPECT_EQ(shown, (std::vector<Row>{{"Item", "Description", "Quantity"},
                                     {"PUMP", "Water pump", "2.5"},
                                     {"SEAL", "Seal kit", "1.235"}}));
  EXPECT_EQ(onHand.isLoaded(), false);
  EXPECT_EQ(modals.shown(), (std::vector<std::string>{"frmOHQ"}));

  // The window as the view leaves it, before the user closes it.
  modals.on("frmOHQ", [&](ui::Form& f) {
    EXPECT_EQ(f.label("Label17").Caption(), "s.A1\r\nw.MAIN");
    EXPECT_EQ(f.label("Label2").Caption(), "3.735");
    EXPECT_EQ(f.label("Label3").Caption(), "2");
    EXPECT_EQ(f.label("lblLocation").Caption(), "On-Hand Quantity for Stock Location");
    for (const char* b : {"Command1", "Command6", "Command21"}) EXPECT_FALSE(f.button(b).Enabled()) << b;
    EXPECT_TRUE(f.picture("picNoGraph").Visible());
    f.Unload();
  });
  // MAIN and A1 are still selected from the contents call above, so the button shows the same
  // location as Enter did.
  ui::form<frmStock>().Command24_Click();

  // An empty location: the design's two rows, nothing counted.
  shown = contents("MAIN", "EMPTY");
  EXPECT_EQ(shown, (std::vector<Row>{{"Item", "Description", "Quantity"}, {"", "", ""}}));
}

}  // namespace

namespace {

// Another program renames or removes the selected stock location after the list was filled: the
// delete and the rename write and log nothing, the user is told, and the other's change stands.
// With nobody else at work each does its work as before.
TEST_F(StockLocations, ALocationChangedSinceTheListWasFilledIsNeitherDeletedNorRenamed) {
  // BypassConfirm drops the success box, but the delete still asks its question, so that answer
  // has to be queued in either case.
  host::options().BypassConfirm = true;
  host::ctx().UserLevel = "2";
  // `run` carries out one operation and calls `meanwhile` once the list is filled but before the
  // write. For the rename that is inside the open dialog, so the old name has already been read.
  // `saved` holds the locations expected when nobody interferes.
  struct Shape {
    const char* name;
    std::function<void(frmStock&, const std::function<void()>&)> run;
    std::vector<Row> saved;
    const char* logged;
  } shapes[] = {
      {"delete",
       [&](frmStock& w, const std::function<void()>& meanwhile) {
         // Queued ahead of `meanwhile`, because answers are used in order: the confirmation comes
         // first and the refusal, whose OK is queued by `meanwhile`, second.
         boxes.answer(ui::vbYes);
         meanwhile();
         testsupport::click(w.button("Command13"));
       },
       {},
       "DELETED STOCKLOC"},
      {"rename",
       [&](frmStock& w, const std::function<void()>& meanwhile) {
         onRename([&](frmRenWH& d) {
           meanwhile();
           type(d, "Text1", "B1");
           testsupport::click(d.button("cmdSave"));
         });
         testsupport::click(w.button("Command25"));
       },
       {{"MAIN", "B1"}},
       "RENAMED STOCKLOC"},
  };
  // `left` is what the other program's change leaves in the table. A null `sql` marks the round
  // without interference, which is checked against the shape's `saved` rows instead.
  struct Other {
    const char* what;
    const char* sql;
    std::vector<Row> left;
  } others[] = {
      {"renamed", "Update StockLoc set StkLoc = 'A9'", {{"MAIN", "A9"}}},
      {"removed", "Delete * from StockLoc", {}},
      {"nobody", nullptr, {}},
  };
  for (const Shape& shape : shapes) {
    for (const Other& other : others) {
      // Rows from the previous round would upset the exact comparisons below, so locations,
      // warehouses and log are emptied before being filled again.
      exec("gTalm.mdb", "Delete * from StockLoc");
      exec("gTalm.mdb", "Delete * from gWH");
      exec("gXact.mdb", "Delete * from Trans");
      addWarehouseRow("MAIN");
      addLocation("MAIN", "A1");
      // The transcript grows over the rounds; the starting size shows that the last box belongs to
      // this round and not to an earlier one.
      const size_t boxesBefore = boxes.transcript().size();
      open([&](frmStock& w) {
        w.combo("Combo1").setText("MAIN");
        w.list("List1").setText("A1");
        shape.run(w, [&] {
          if (other.sql == nullptr) return;
          exec("gTalm.mdb", other.sql);
          boxes.answer(ui::vbOK);  // the refusal
        });
        testsupport::click(w.button("Command2"));
      });
      const std::string label = std::string(shape.name) + " / " + other.what;
      if (other.sql == nullptr) {
        EXPECT_EQ(locations(), shape.saved) << label;
        ASSERT_EQ(log().size(), 1u) << label;
        EXPECT_EQ(log()[0][0], shape.logged) << label;
        continue;
      }
      EXPECT_EQ(locations(), other.left) << label;
      // For a delete of a location already removed, the table is empty whether or not the delete
      // was refused. The missing log row and the box below tell the two apart.
      EXPECT_TRUE(log().empty()) << label;
      ASSERT_GT(boxes.transcript().size(), boxesBefore) << label;
      EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This stock location"))
          << label;
    }
  }
}

}  // namespace

namespace {

// A rename gives the new name to the warehouse or location the dialog was opened on, under the
// name it was read with: another name put into the locked current-name box by Save changes nothing
// of what it names.
TEST_F(StockLocations, ARenameRenamesWhatItWasOpenedOnWhateverTheCurrentNameBoxReads) {
  host::options().BypassConfirm = true;
  host::ctx().UserLevel = "2";
  addWarehouseRow("MAIN", "CC1", "B1");
  // NORTH's other values differ from MAIN's, so a rename that hit the wrong warehouse would show
  // in the rows and in the last two log columns.
  addWarehouseRow("NORTH", "CC2", "B2", "0", "2");
  addLocation("MAIN", "A1");
  addLocation("MAIN", "A2");
  addLocation("NORTH", "A1");
  onRename([&](frmRenWH& d) {
    // A2 is a real location of MAIN: if the save took the old name from this box, A2 would become
    // B1 and A1 would stay.
    type(d, "Text2", "A2");
    type(d, "Text1", "B1");
    testsupport::click(d.button("cmdSave"));
  });
  open([&](frmStock& w) {
    w.combo("Combo1").setText("MAIN");
    w.list("List1").setText("A1");
    testsupport::click(w.button("Command25"));
    testsupport::click(w.button("Command2"));
  });
  EXPECT_EQ(locations(), (std::vector<Row>{{"MAIN", "A2"}, {"MAIN", "B1"}, {"NORTH", "A1"}}));

  // The same trick for warehouses, registered anew so that the next rename dialog runs these
  // steps. The box names NORTH while the dialog was opened on MAIN.
  onRename([&](frmRenWH& d) {
    type(d, "Text2", "NORTH");
    type(d, "Text1", "SOUTH");
    testsupport::click(d.button("cmdSave"));
  });
  modals.on("frmWH", [&](ui::Form& f) {
    f.list("List1").setText("MAIN");
    testsupport::click(f.button("Command25"));
    testsupport::click(f.button("Command2"));
  });
  OpenWarehousesWindow();
  EXPECT_EQ(warehouses(),
            (std::vector<Row>{{"NORTH", "CC2", "B2", "0", "2"}, {"SOUTH", "CC1", "B1", "0", "0"}}));
  // SOUTH takes over A2 and B1, the locations MAIN had after the first rename, and NORTH keeps its
  // A1.
  EXPECT_EQ(locations(), (std::vector<Row>{{"NORTH", "A1"}, {"SOUTH", "A2"}, {"SOUTH", "B1"}}));
  const std::vector<Row> logged = log();
  ASSERT_EQ(logged.size(), 2u);
  // The log, too, gives A1 and MAIN as the old names, not the text typed into the box.
  EXPECT_EQ(logged[0], (Row{"RENAMED STOCKLOC", " ", " ", "A1", "B1", "Renamed stock location.", " ", " "}));
  EXPECT_EQ(logged[1], (Row{"RENAMED WH", " ", " ", "MAIN", "SOUTH", "Renamed warehouse.", "CC1", "B1"}));
}

// A location added to a warehouse that another program removed while the dialog was open is not
// stored: the user is told, and no location is left without its warehouse.
TEST_F(StockLocations, NoLocationIsAddedToAWarehouseRemovedMeanwhile) {
  host::options().BypassConfirm = true;
  host::ctx().UserLevel = "2";
  addWarehouseRow("MAIN");
  addWarehouseRow("WEST");
  onAdd([&](frmAddStock& d) {
    type(d, "Text1", "A1");
    // The warehouse goes after the dialog was opened for it and before the save, so a check made
    // on opening alone would not notice.
    exec("gTalm.mdb", "Delete * from gWH where Warehouse = 'MAIN'");
    boxes.answer(ui::vbOK);
    testsupport::click(d.button("Command3"));
    // Unlike a duplicate name or a bar, this refusal closes the dialog: no other name could make
    // the save succeed.
    EXPECT_FALSE(d.isLoaded());
  });
  open([&](frmStock& w) {
    w.combo("Combo1").setText("MAIN");
    testsupport::click(w.button("Command11"));
    testsupport::click(w.button("Command2"));
  });
  EXPECT_TRUE(locations().empty());
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This warehouse"));
}

}  // namespace
