// The equipment listing and the equipment-model filter it sets for the main item list.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/browserstate.h"
#include "host/context.h"
#include "relations/frmEquipListing.h"
#include "relations/hierarchy_fixture.h"
#include "schema/install.h"
#include "support/header.h"
#include "ui/controls.h"
#include "ui/lists.h"

namespace relationstest {
namespace {

// The constructor writes a small equipment database and points the host context at its folder,
// which has to happen before a test opens the listing. The filter lives in the global browser
// state and not in the form, so the destructor empties it; otherwise a filter set by one test
// would still be in force in the next.
class EquipListingTest : public HierarchyTest {
 protected:
  EquipListingTest() {
    const std::string dravlin = site.root() + "/dravlin";
    std::filesystem::create_directories(dravlin);
    dao::Database e = dao::CreateDatabase(dravlin + "\\gEInfo.mdb", dao::databasePassword());
    e.Execute(
        "Create Table Equip (e_ID Text(50), e_Desc Text(50), e_Status Text(50), e_Model Text(50), "
        "e_Asset Text(50), e_Location Text(50))");
    // The rows stand in neither id order nor list order, so the expected items below also prove
    // the sorting. P-10 carries a trailing blank, the nullptr entries become Null, and the
    // location of V-1 is a single blank.
    const char* rows[][6] = {{"P-100", "FEED PUMP", "ACTIVE", "K40", "A-17", "BAY 2"},
                             {"EQ1", "PRESS", "ACTIVE", "K50", "A-2", "BAY 1"},
                             {"P-10 ", "RING PUMP", nullptr, "K40", nullptr, "BAY 3"},
                             {"V-1", "VALVE", nullptr, nullptr, nullptr, " "}};
    const auto value = [](const char* v) { return v ? vb::Variant(v) : vb::Variant(); };
    for (const auto& r : rows)  // Null and blank details read as nothing
      e.Execute("Insert into Equip values (?, ?, ?, ?, ?, ?)",
                {value(r[0]), value(r[1]), value(r[2]), value(r[3]), value(r[4]), value(r[5])});
    e.Close();
    host::ctx().DravlinDataPath = dravlin;
  }
  ~EquipListingTest() override {
    browser::state().EquipFilter.clear();
    browser::state().EquipFilterText.clear();
  }
};

TEST_F(EquipListingTest, AModelFilterListsTheIdsOfItsEquipment) {
  relations::frmEquipListing& w = ui::form<relations::frmEquipListing>();
  // A detail that is Null or blank drops out with its label: P-10 shows no status and no asset,
  // and V-1, with no details at all, loses the parentheses too. The trailing blank of P-10 is kept
  // in the text, hence "P-10 :".
  EXPECT_EQ(w.list("List2").items(),
            (std::vector<std::string>{"EQ1: PRESS :: (ACTIVE, Model K50, Asset #A-2, Location: BAY 1)",
                                      "P-10 : RING PUMP :: (Model K40, Location: BAY 3)",
                                      "P-100: FEED PUMP :: (ACTIVE, Model K40, Asset #A-17, Location: BAY 2)",
                                      "V-1: VALVE"}));
  EXPECT_EQ(w.list("List2").ListIndex(), 0);
  // The header band: the title, and the logo's ground dark for its white name.
  EXPECT_TRUE(testsupport::lightOnDark(w.picture("Picture4").widget()));
  EXPECT_TRUE(testsupport::darkGround(w.picture("Picture3").widget()));
  w.Command2_Click();
  EXPECT_TRUE(w.picture("Picture1").Visible());
  EXPECT_FALSE(w.list("List2").Enabled());
  w.combo("Combo1").setText("K40");
  w.Command3_Click();
  // Each id stands between two middle dots (C2 B7 in UTF-8), so the dotted P-10 does not occur
  // within the dotted P-100. Here the id has lost its trailing blank, and the ids follow the order
  // of insertion, not that of the list.
  EXPECT_EQ(browser::state().EquipFilter, "\xC2\xB7P-100\xC2\xB7\xC2\xB7P-10\xC2\xB7");
  EXPECT_EQ(browser::state().EquipFilterText, "K40");
  ui::Form& m = main.window;
  EXPECT_EQ(m.label("Label37").Caption(), " M: K40");
  EXPECT_TRUE(m.picture("Picture9").Visible());
  EXPECT_FALSE(m.combo("Combo5").Visible());
  EXPECT_EQ(m.combo("Combo5").Text(), browser::AllEquipment);
  EXPECT_FALSE(w.isLoaded());

  // Reopened, the panel shows the model in force; removing the filter restores the equipment list.
  relations::frmEquipListing& again = ui::form<relations::frmEquipListing>();
  // The window was unloaded above, so the model it offers now must come from state that outlives
  // it.
  again.Command2_Click();
  EXPECT_EQ(again.combo("Combo1").Text(), "K40");
  again.Command4_Click();
  EXPECT_TRUE(browser::state().EquipFilter.empty());
  EXPECT_TRUE(browser::state().EquipFilterText.empty());
  EXPECT_TRUE(m.combo("Combo5").Visible() && m.combo("Combo5").Enabled());
  EXPECT_FALSE(m.picture("Picture9").Visible());
}

TEST_F(EquipListingTest, ADoubleClickFiltersByEquipmentWithAssociations) {
  relations::frmEquipListing& w = ui::form<relations::frmEquipListing>();
  boxes.answer(ui::vbOK);
  w.list("List2").setListIndex(2);  // P-100: the main window lists no such equipment
  w.List2_DblClick();
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"No Associations|This equipment item is not associated with any "
                                      "inventoried item. Filtering aborted."}));
  EXPECT_TRUE(w.isLoaded());

  // The search finds the first entry holding the phrase.
  modals.on("frmSearchItem", [](ui::Form& f) {
    // The lower-case phrase matches "PRESS", so case is ignored. The selection stood at index 2
    // before, so index 0 afterwards shows that the search moved it. KeyCode 13 is the Enter key.
    f.text("Text1").setText("press");
    ui::EventArgs enter;
    enter.KeyCode = 13;
    f.fire("Text1", "KeyDown", enter);
  });
  w.Command7_Click();
  EXPECT_EQ(w.list("List2").ListIndex(), 0);
  w.List2_DblClick();
  EXPECT_EQ(main.window.combo("Combo5").Text(), "EQ1: PRESS");
  EXPECT_FALSE(w.isLoaded());
}

}  // namespace
}  // namespace relationstest
