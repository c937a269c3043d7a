// Adding and deleting lookup values through the lookup-table editor: duplicates, in-use tests,
// confirmations and failures.
#include "catalog/lookuptables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "catalog/frmLookup.h"
#include "catalog/lookup_fixture.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

using namespace catalog;
using lookuptest::LookupSite;

namespace {

// One lookup list with its place in the data and the exact texts its editor shows. An empty
// duplicateText marks a list that accepts duplicates, and the tests branch on that.
struct Table {
  const char* code;
  bool equipment;  // in gEInfo.mdb, else gTalm.mdb
  const char* table;
  const char* column;
  const char* duplicateText;
  const char* addedText;
  const char* deletedText;
};
// The texts are written out in full because their wording does not follow one pattern: currencies
// are added as "Currency Type" but deleted as "Currency".
const Table kTables[] = {
    {"UN", true, "Units", "Unit", "This unit already exists!", "Unit has been added successfully.",
     "Unit has been deleted successfully."},
    {"CC", true, "CostCenters", "Account", "Cost center already exists!",
     "Cost Center has been added successfully.", "Cost Center has been deleted successfully."},
    {"CU", true, "Curr", "CurrType", "Currency type already exists!",
     "Currency Type has been added successfully.", "Currency has been deleted successfully."},
    {"LC", true, "Building", "Building", "This location already exists!",
     "Location has been added successfully.", "Location has been deleted successfully."},
    {"IT", false, "ItemType", "Type", "This item type already exists!",
     "Item type has been added successfully.", "Item type has been deleted successfully."},
    {"ST", false, "SubType", "SubType", "", "Sub-Type has been added successfully.",
     "Sub-Type has been deleted successfully."},
    {"LT", false, "gLeadTimes", "LeadTime", "This lead time already exists!",
     "Lead time has been added successfully.", "Lead time has been deleted successfully."},
};

class LookupTables : public ::testing::Test {
 protected:
  // Settings and options are shared by the whole process and LookupSite does not reset them. They
  // are put back to their defaults before and after each test, so constraints or bypassed
  // confirmations switched on by one test do not reach the next.
  void SetUp() override {
    host::settings() = host::SettingsState{};
    host::options() = host::OptionsState{};
  }
  void TearDown() override { SetUp(); }
  dao::Database fileOf(const Table& t) { return t.equipment ? site.equipment() : site.items(); }
  std::vector<std::string> values(const Table& t) { return LookupSite::column(fileOf(t), t.table, t.column); }

  // Opens the editor on `code` and runs `steps` in it while it is shown.
  void inEditor(const std::string& code, const std::function<void(frmLookup&)>& steps) {
    // The script must be in place before OpenLookupTable is called, because the editor is modal
    // and the steps can run only from inside that call.
    ui::ModalScript modal;
    modal.on("frmLookup", [&](ui::Form& f) {
      // The cast relies on the name "frmLookup" belonging to that class alone.
      steps(static_cast<frmLookup&>(f));
      // Closes the editor once the steps are done, so that OpenLookupTable can return to the test.
      f.Unload();
    });
    OpenLookupTable(code, lookupMaxLength(code), "");
  }
  // Goes through the buttons as a user would: start an entry, type the value, store it. The boxes
  // this raises must have been scripted by the caller.
  static void add(frmLookup& f, const std::string& value) {
    f.Command14_Click();
    f.text("Text1").setText(value);
    f.Command16_Click();
  }
  // Makes `value` the grid's current cell and deletes it, answering the confirmation with Yes.
  static void remove(frmLookup& f, const std::string& value) {
    // Row 0 holds the headings, so the search starts at 1. The comparison is exact, so pass the
    // value in the case in which it is stored. The Yes to the confirmation comes from the caller's
    // BoxScript.
    ui::FlexGrid& g = f.grid("MSFlexGrid1");
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 0) == value) g.setRow(r);
    g.setCol(0);
    // Stops before the delete when the value was not found and another cell is current. In a
    // helper ASSERT_EQ returns from the helper only; the calling test goes on, marked as failed.
    ASSERT_EQ(g.Text(), value);
    f.Command13_Click();
  }

  LookupSite site;
};

// Runs over all lists on one site. That works because each list has its own table, so no case sees
// another's rows.
TEST_F(LookupTables, AddStoresUpperCaseAndRefusesDuplicatesWhateverTheirCase) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.code);
    // Inserted directly and in lower case, past the editor's upper-casing, so that "Old One" can
    // match it only if case is ignored.
    LookupSite::exec(fileOf(t),
                     std::string("Insert into ") + t.table + " (" + t.column + ") values ('old one')");
    ui::BoxScript boxes;
    // The second add ends in either a duplicate message or another success message, and OK answers
    // both.
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    inEditor(t.code, [&](frmLookup& f) {
      add(f, " new`s");
      EXPECT_FALSE(f.picture("Picture2").Visible());
      // Label20 shows the number of rows: the seeded one plus the new one makes 2. A refused
      // duplicate leaves it at 2, while for sub-types it rises to 3.
      EXPECT_EQ(f.label("Label20").Caption(), "2");
      add(f, "Old One");
      EXPECT_EQ(f.label("Label20").Caption(), *t.duplicateText ? "2" : "3");
    });
    // The leading space and the backtick of " new`s" are stored as typed; just the case changes.
    // The seeded row keeps its lower case.
    const std::vector<std::string> expected = *t.duplicateText
                                                  ? std::vector<std::string>{"old one", " NEW`S"}
                                                  : std::vector<std::string>{"old one", " NEW`S", "OLD ONE"};
    EXPECT_EQ(values(t), expected);
    ASSERT_EQ(boxes.transcript().size(), 2u);
    EXPECT_EQ(boxes.transcript()[0].prompt, t.addedText);
    EXPECT_EQ(boxes.transcript()[0].title, "Success");
    if (*t.duplicateText) {
      EXPECT_EQ(boxes.transcript()[1].title, "Duplicate Field");
      EXPECT_EQ(boxes.transcript()[1].prompt, t.duplicateText);
    }
    EXPECT_EQ(boxes.unexpectedBoxes(), 0);
  }
}

// Two values are seeded and one is deleted, so a delete that took too much would be noticed by
// KEPT missing.
TEST_F(LookupTables, DeleteRemovesTheValueInAnyCaseWhenNothingUsesIt) {
  // On; the lead-time test finds no lead-time column in an upgraded gItems, so nothing holds one.
  host::settings().UseConstraints = true;
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.code);
    for (const char* v : {"gone", "KEPT"})
      LookupSite::exec(fileOf(t), std::string("Insert into ") + t.table + " (" + t.column + ") values (?)",
                       {v});
    ui::BoxScript boxes;
    boxes.answer(ui::vbYes).answer(ui::vbOK);
    inEditor(t.code, [&](frmLookup& f) {
      remove(f, "gone");
      EXPECT_EQ(f.label("Label20").Caption(), "1");
    });
    EXPECT_EQ(values(t), std::vector<std::string>{"KEPT"});
    ASSERT_EQ(boxes.transcript().size(), 2u);
    // The question shows the value in upper case although it is stored as "gone"; the delete must
    // still find the stored row.
    EXPECT_EQ(boxes.transcript()[0].prompt, "Are you sure you want to delete GONE from the lookup?");
    EXPECT_EQ(boxes.transcript()[1].prompt, t.deletedText);
  }
}

// One use of a value in the add-in's own or a sibling's data, and the refusal it gives.
struct Use {
  // Selects the entry of kTables whose list the value is deleted from.
  const char* code;
  // Opens the file that sql runs against. It is a function because the file holding the use is
  // often not the one holding the list.
  std::function<dao::Database(LookupSite&)> file;
  const char* sql;
  const char* title;
  const char* text;
};

// Each use is tried twice with the same rows in place: with constraints on the delete is refused
// with the use's own title and text, with them off it succeeds.
TEST_F(LookupTables, InUseTestsRefuseTheDeleteOnlyWhileConstraintsAreOn) {
  // A database from before supplier rows still has the item's own lead time.
  dao::FieldDef leadTime;
  // The lead-time test looks for this column in gItems. Without it the LT case at the end of the
  // table would find no use and the delete would go through.
  leadTime.Name = "LeadTime";
  leadTime.Size = 50;
  site.items().AppendField("gItems", leadTime);
  auto items = [](LookupSite& s) { return s.items(); };
  auto equip = [](LookupSite& s) { return s.equipment(); };
  auto purch = [](LookupSite& s) { return s.purchasing(); };
  auto maint = [](LookupSite& s) { return s.maintenance(); };
  const Use uses[] = {
      {"UN", equip, "Insert into Equip (e_ID, e_DepthUnit) values ('E1', 'v')", "Active Item (DV)",
       "Cannot delete unit, it's currently assigned to an active record."},
      {"UN", items, "Insert into gItems (Item, UnitofMeasure) values ('I1', 'V')", "Active Item",
       "Cannot delete unit, it's currently assigned to an active item."},
      {"UN", purch, "Insert into Details (UOM) values ('V')", "Active Item (OB)",
       "Cannot delete unit, it's currently assigned to an active item."},
      {"CC", equip, "Insert into Equip (e_ID, e_CostCenter) values ('E1', 'V')", "Active Item (DV)",
       "Cannot delete cost center, it's currently assigned to an active record."},
      {"CC", items, "Insert into gWH (Warehouse, CostCenter) values ('W1', 'V')", "Active Item",
       "Cannot delete cost center, it's currently assigned to an active warehouse."},
      {"CC", purch, "Insert into Details (CostCenter) values ('V')", "Active Item (OB)",
       "Cannot delete cost center, it's currently assigned to an active record."},
      {"CC", maint, "Insert into gTasks (ConCostC) values ('V')", "Active Item (SB)",
       "Cannot delete cost center, it's currently assigned to an active record."},
      {"CC", maint, "Insert into OpenWO (IHCostC) values ('V')", "Active Item (SB)",
       "Cannot delete cost center, it's currently assigned to an active record."},
      {"CU", equip, "Insert into Equip (e_ID, e_Curr) values ('E1', 'V')", "Active Item (DV)",
       "Cannot delete currency, it's currently assigned to an active record."},
      {"CU", purch, "Insert into Details (Curr) values ('V')", "Active Item (OB)",
       "Cannot delete currency, it's currently assigned to an active record."},
      {"CU", items, "Insert into gItems (Item, Currency) values ('I1', 'V')", "Active Item",
       "Cannot delete currency, it's currently assigned to an active item."},
      {"LC", equip, "Insert into Equip (e_ID, e_Bldg) values ('E1', 'V')", "Active Item (DV)",
       "Cannot delete location, it's currently assigned to an active record."},
      {"LC", items, "Insert into gWH (Warehouse, Location) values ('W1', 'V')", "Active Item",
       "Cannot delete location, it's currently assigned to an active warehouse."},
      {"IT", items, "Insert into gItems (Item, ItemType) values ('I1', 'V')", "Active Item",
       "Cannot delete item type, it's currently assigned to an active record."},
      {"LT", items, "Insert into gItems (Item, LeadTime) values ('I1', 'V')", "Active Item",
       "Cannot delete Lead Time, it's currently assigned to an active record."},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(std::string(u.code) + ": " + u.sql);
    LookupSite& s = site;
    // The result is dereferenced without a check for "not found", so a code used in the table
    // above must also be in kTables.
    const Table& t = *std::find_if(std::begin(kTables), std::end(kTables),
                                   [&](const Table& x) { return std::string(x.code) == u.code; });
    dao::Database list = t.equipment ? s.equipment() : s.items();
    LookupSite::exec(list, std::string("Insert into ") + t.table + " (" + t.column + ") values ('V')");
    LookupSite::exec(u.file(s), u.sql);
    host::settings().UseConstraints = true;
    {
      ui::BoxScript boxes;
      // The Yes goes to the confirmation and the OK to the refusal, which is why the refusal is
      // looked up at index 1.
      boxes.answer(ui::vbYes).answer(ui::vbOK);
      inEditor(u.code, [&](frmLookup& f) { remove(f, "V"); });
      ASSERT_EQ(boxes.transcript().size(), 2u);
      EXPECT_EQ(boxes.transcript()[1].title, u.title);
      EXPECT_EQ(boxes.transcript()[1].prompt, u.text);
      EXPECT_EQ(LookupSite::column(list, t.table, t.column), std::vector<std::string>{"V"});
    }
    // Nothing else changes between the two attempts, so the different outcome can come only from
    // this setting.
    host::settings().UseConstraints = false;
    {
      ui::BoxScript boxes;
      boxes.answer(ui::vbYes).answer(ui::vbOK);
      inEditor(u.code, [&](frmLookup& f) { remove(f, "V"); });
      ASSERT_EQ(boxes.transcript().size(), 2u);
      EXPECT_EQ(boxes.transcript()[1].title, "Success");
      EXPECT_TRUE(LookupSite::column(list, t.table, t.column).empty());
    }
    // Clears each place a use may have been put. A row left over, such as the equipment record of
    // the first case, could refuse the next delete first and with the wrong title.
    for (const char* table : {"gItems", "gWH"})
      LookupSite::exec(s.items(), std::string("Delete from ") + table);
    LookupSite::exec(s.equipment(), "Delete from Equip");
    LookupSite::exec(s.purchasing(), "Delete from Details");
    for (const char* table : {"gTasks", "OpenWO"})
      LookupSite::exec(s.maintenance(), std::string("Delete from ") + table);
  }
}

TEST_F(LookupTables, AbsentSiblingsSkipTheirTestsAndUnlistedColumnsDoNotCount) {
  host::settings().UseConstraints = true;
  // A path of one space must count as absent just like the empty one below.
  host::ctx().OmbraneDataPath = " ";
  host::ctx().SorbeckDataPath = "";
  // The sibling files do hold uses of V, reached here through the site's own paths. If the editor
  // still looked into them, the deletes of UN and CC would be refused.
  LookupSite::exec(site.purchasing(), "Insert into Details (UOM, CostCenter) values ('V', 'V')");
  LookupSite::exec(site.maintenance(), "Insert into gTasks (IHCostC) values ('V')");
  // Used only where no test looks: an item's own cost center, a supplier row's lead time, a sub-type.
  LookupSite::exec(site.items(), "Insert into gItems (Item, CostCenter, SubType) values ('I1', 'V', 'V')");
  LookupSite::exec(site.items(), "Insert into MfgVend (mItem, LeadTime) values ('I1', 'V')");
  // UN and CC check the skipped siblings, LT and ST the columns that are not looked at; CC covers
  // an item's own cost center as well.
  for (const char* code : {"UN", "CC", "LT", "ST"}) {
    SCOPED_TRACE(code);
    const Table& t = *std::find_if(std::begin(kTables), std::end(kTables),
                                   [&](const Table& x) { return std::string(x.code) == code; });
    LookupSite::exec(fileOf(t), std::string("Insert into ") + t.table + " (" + t.column + ") values ('V')");
    ui::BoxScript boxes;
    boxes.answer(ui::vbYes).answer(ui::vbOK);
    inEditor(code, [&](frmLookup& f) { remove(f, "V"); });
    EXPECT_TRUE(values(t).empty());
  }
}

// The question before a delete is still asked with the option on. What goes away is the success
// message after a delete and, for units and cost centers, the one after an add.
TEST_F(LookupTables, BypassConfirmSkipsOnlyTheBoxesItMayDoWithout) {
  host::options().BypassConfirm = true;
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.code);
    // Example: for CU the boxes are the added message and the delete question, 2 in all; for UN
    // only the question remains, 1 in all.
    const bool addedBoxShown = std::string(t.code) != "UN" && std::string(t.code) != "CC";
    ui::BoxScript boxes;
    if (addedBoxShown) boxes.answer(ui::vbOK);
    boxes.answer(ui::vbYes);
    inEditor(t.code, [&](frmLookup& f) {
      add(f, "X");
      remove(f, "X");
    });
    EXPECT_EQ(boxes.transcript().size(), addedBoxShown ? 2u : 1u);
    EXPECT_EQ(boxes.unexpectedBoxes(), 0);
    EXPECT_TRUE(values(t).empty());
  }
}

TEST_F(LookupTables, AFailedInsertOrDeleteIsReportedAndNeverCalledASuccess) {
  ui::BoxScript boxes;
  // In order: the failed insert's message, the question before the delete, the failed delete's
  // message.
  boxes.answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
  inEditor("UN", [&](frmLookup& f) {
    f.Command14_Click();
    // Lifts the editor's own length limit; otherwise the long text would not reach the database
    // and the insert would not fail.
    f.text("Text1").setMaxLength(0);
    f.text("Text1").setText(std::string(60, 'U'));  // longer than the column takes
    f.Command16_Click();
    // The entry panel stays open after a failure, whereas a successful add hides it.
    EXPECT_TRUE(f.picture("Picture2").Visible());
    // KG has to be in the grid before the table is dropped: remove() picks it there, and the
    // delete then fails for want of a table.
    LookupSite::exec(site.equipment(), "Insert into Units (Unit) values ('KG')");
    f.refreshData();
    site.equipment().DeleteTable("Units");
    remove(f, "KG");
  });
  ASSERT_EQ(boxes.transcript().size(), 3u);
  EXPECT_EQ(boxes.transcript()[0].title, "Update Failed");
  EXPECT_EQ(boxes.transcript()[0].prompt.rfind("Could not update database.\r\n(", 0), 0u);
  // Index 1 is the confirmation, so the delete's failure is the third box.
  EXPECT_EQ(boxes.transcript()[2].title, "Update Failed");
  EXPECT_EQ(boxes.unexpectedBoxes(), 0);
}

// Changing cost centers in the lookup editor also refreshes Combo6 of the open warehouse editor.
// Reloading empties that list, so the text shown there has to be put back.
TEST_F(LookupTables, CostCenterChangesReloadTheWarehouseEditorsListKeepingItsText) {
  LookupSite::exec(site.equipment(), "Insert into CostCenters (Account) values ('b-200')");
  ui::ComboBox& list = site.wh.combo("Combo6");
  list.AddItem("B-200");
  list.setText("B-200");
  ui::BoxScript boxes;
  // One script serves both editor sessions: OK for the add, then Yes and OK for the delete.
  boxes.answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
  inEditor("CC", [&](frmLookup& f) { add(f, "a-100"); });
  // The list now holds the new A-100 and the stored b-200, shown in upper case. A-100 sorts first,
  // yet the text stays on B-200.
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.List(0), "A-100");
  EXPECT_EQ(list.Text(), "B-200");
  inEditor("CC", [&](frmLookup& f) { remove(f, "A-100"); });
  EXPECT_EQ(list.ListCount(), 1);
  EXPECT_EQ(list.Text(), "B-200");
}

}  // namespace
