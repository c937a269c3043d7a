// An item open in the editor while another user, program or host request changes it: the editor's
// save writes nothing over what changed since it was opened, and what its user left alone is not
// written back at all.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "app/clsmain.h"
#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/frmRen.h"
#include "catalog/itemcommands.h"
#include "catalog/itemdelete.h"
#include "host/context.h"
#include "host/identity.h"
#include "host/options.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

constexpr const char* kRefused =
    "Not Saved: This item was changed or removed by another user or program after this window opened it. "
    "Nothing has been saved, and the other change stands. Close this window, open it again to see what is "
    "stored now, and make your changes once more.";

class SaveMeanwhileTest : public CatalogTest {
 protected:
  SaveMeanwhileTest() { exec(items(), "Insert into ItemType (Type) values ('PUMPS')"); }

  std::vector<std::string> stock() {
    return rows(items(), "Select Item, StockLoc, Quantity from Inventory order by Item, StockLoc");
  }
  // The log rows an item save writes.
  std::vector<std::string> logged() {
    return rows(
        CatalogTest::log(),
        "Select xType, xItem, Notes from Trans where xType in ('EDIT PART', 'LOCATIONS', 'ADJUSTMENT') "
        "order by txID");
  }
};

// User E opens BLT-A42, accepts its stock levels unchanged and adds a note; meanwhile another user
// removes a lot, or the whole item, or renames it. E's save is refused and the other's work
// stands: no lot comes back, the item is not re-created under its old number, nothing is logged
// under E. With nobody else at work the same save goes through as it always did.
TEST_F(SaveMeanwhileTest, AnEditOfStockLevelsIsRefusedAfterALotOrTheItemWasRemovedOrRenamed) {
  host::options().BypassConfirm = false;
  const struct Case {
    const char* name;
    std::function<void()> other;
    std::vector<std::string> items, stock, logged;
  } cases[] = {
      {"nobody",
       [] {},
       {"BLT-A42|Checked"},
       {"BLT-A42|A1|12.0", "BLT-A42|B2|1.5"},
       {"EDIT PART|BLT-A42|Edited part.", "LOCATIONS|BLT-A42|Saved/updated inventory location(s).",
        "LOCATIONS|BLT-A42|Saved/updated inventory location(s)."}},
      {"lot deleted",  // as the inventory adjustments window deletes it, on a second connection
       [this] { exec(items(), "Delete * from Inventory where Item = 'BLT-A42' and StockLoc = 'B2'"); },
       {"BLT-A42|"},
       {"BLT-A42|A1|12.0"},
       {}},
      {"item deleted", [] { EXPECT_EQ(deleteItemRows("BLT-A42"), DeleteOutcome::Deleted); }, {}, {}, {}},
      {"item renamed",
       [] { EXPECT_TRUE(renameItemRows("BLT-A42", "BLT-A42-X")); },
       {"BLT-A42-X|"},
       {"BLT-A42-X|A1|12.0", "BLT-A42-X|B2|1.5"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"gItems", "Inventory"}) exec(items(), std::string("Delete * from ") + table);
    exec(CatalogTest::log(), "Delete * from Trans");
    addItem("BLT-A42", "BOLT");
    addLot("BLT-A42", "WH1", "A1", "12.0");
    addLot("BLT-A42", "WH1", "B2", "1.5");
    boxes.answer(ui::vbOK);
    const bool saved = editAndSave("BLT-A42", [&](ui::Form& f) {
      testsupport::click(f.button("Command21"));  // the stock levels, accepted unchanged
      QTest::keyClicks(f.text("Text4").widget(), "Checked");
      c.other();
    });
    EXPECT_EQ(saved, std::string(c.name) == "nobody");
    EXPECT_EQ(shownBoxes().back(),
              saved ? "Success: Item has been successfully updated." : std::string(kRefused));
    EXPECT_EQ(rows(items(), "Select Item, Notes from gItems"), c.items);
    EXPECT_EQ(stock(), c.stock);
    EXPECT_EQ(logged(), c.logged);
  }
}

// The editor is open on BRG-6204-2RS when the host reports a new cost from ACME. Where the host's
// update also set the standard cost (option A39), the item row changed and the editor's save is
// refused; where it changed only the supplier row, a save that leaves the supplier grid alone
// keeps the host's cost, and one that changes the grid is refused.
TEST_F(SaveMeanwhileTest, TheHostsCostUpdateMeanwhileIsNeverUndone) {
  host::options().BypassConfirm = true;
  host::services().DLOC = [this] { return site.dataPath(); };
  const struct Case {
    const char* name;
    int a39;
    bool dropSupplier;  // the user marks BETA deleted in the grid
    bool saved;
    std::vector<std::string> suppliers;
    const char* cost;
  } cases[] = {
      {"standard cost updated", 1, false, false, {"ACME|11.00", "BETA|8.75"}, "9.875"},
      {"supplier grid untouched", 0, false, true, {"ACME|11.00", "BETA|8.75"}, "9.375"},
      {"supplier grid changed", 0, true, false, {"ACME|11.00", "BETA|8.75"}, "9.375"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"gItems", "Inventory", "MfgVend"})
      exec(items(), std::string("Delete * from ") + table);
    addItem("BRG-6204-2RS", "BEARING", {"Cost=9.375"});
    addLot("BRG-6204-2RS", "WH1", "A1", "4.0");
    addMfgVend("BRG-6204-2RS", "2", "ACME", "10.00");
    addMfgVend("BRG-6204-2RS", "2", "BETA", "8.75");
    exec(site.open("gCtrl.mdb"), "Update Controls set A51 = 1, A39 = ?", {c.a39});
    if (c.dropSupplier) boxes.answer(ui::vbYes);
    // The refusal; a save shows no box, the desk bypassing confirmations whatever the host's request
    // read of the site's options.
    if (!c.saved) boxes.answer(ui::vbOK);
    const bool saved = editAndSave("BRG-6204-2RS", [&](ui::Form& f) {
      if (c.dropSupplier) {
        f.grid("Flx1").setRow(2);
        testsupport::click(f.picture("Picture13"));
      }
      app::clsMain host;
      EXPECT_TRUE(host.UpdateCost(host::callerKey(), "BRG-6204-2RS", "11.00", "ACME"));
    });
    EXPECT_EQ(saved, c.saved);
    EXPECT_TRUE(host::options().BypassConfirm);
    if (!saved) {
      EXPECT_EQ(shownBoxes().back(), kRefused);
    }
    EXPECT_EQ(rows(items(), "Select CompName, CPU from MfgVend order by CompName"), c.suppliers);
    EXPECT_EQ(rows(items(), "Select Cost from gItems"), std::vector<std::string>{c.cost});
  }
  host::services() = host::ClsMainServices{};
}

// A set of rows the user left alone is not written back: another user's substitute, parent or
// equipment added meanwhile stays after an edit of the notes. A set the user changed is written
// only where it still holds what was loaded.
TEST_F(SaveMeanwhileTest, SetsTheUserLeftAloneKeepWhatOthersStoredMeanwhile) {
  host::options().BypassConfirm = true;
  addItem("P1", "SEAL");
  addItem("PA", "ASSEMBLY");
  addLot("P1", "WH1", "A1", "3.0");
  exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'EQ1')");
  const auto others = [this] {
    exec(items(), "Insert into gSubs (mItem, altItem) values ('P1', 'S9')");
    exec(items(), "Insert into Relations (Parent, Child, Qty) values ('PA', 'P1', '2.0')");
    exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'EQ2')");
  };
  const auto stored = [this] {
    return std::vector<std::string>{
        rows(items(), "Select altItem from gSubs where mItem = 'P1'").size() == 1 ? "sub" : "no sub",
        rows(items(), "Select Qty from Relations where Child = 'P1'").size() == 1 ? "parent" : "no parent",
        std::to_string(rows(items(), "Select AssocItem from gAssoc where aItem = 'P1'").size()) +
            " equipment"};
  };
  EXPECT_TRUE(editAndSave("P1", [&](ui::Form& f) {
    QTest::keyClicks(f.text("Text4").widget(), "Checked");
    others();
  }));
  EXPECT_EQ(rows(items(), "Select Notes from gItems where Item = 'P1'"), std::vector<std::string>{"Checked"});
  EXPECT_EQ(stored(), (std::vector<std::string>{"sub", "parent", "2 equipment"}));

  // The user removes EQ1 while another user adds EQ3: refused, both associations stay.
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  EXPECT_FALSE(editAndSave("P1", [&](ui::Form& f) {
    f.list("List1").setListIndex(0);
    testsupport::click(f.picture("Picture4"));
    exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'EQ3')");
  }));
  EXPECT_EQ(shownBoxes().back(), kRefused);
  EXPECT_EQ(rows(items(), "Select AssocItem from gAssoc where aItem = 'P1' order by AssocItem"),
            (std::vector<std::string>{"EQ1", "EQ2", "EQ3"}));
}

}  // namespace
