// The item details window as the substitute window opens it: the item's settings read-only, its
// equipment, the hierarchy heading and the equipment view without the equipment add-in.
#include <gtest/gtest.h>

#include <functional>

#include "catalog/editor_fixture.h"
#include "catalog/frmDetails.h"
#include "catalog/lookupstate.h"
#include "relations/frmAltPart.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

// openDetails() reaches the details window through the substitute window's command, as a user
// would, runs the test's steps while it is open and then ends it. The equipment hierarchy may open
// from within those steps; its heading is kept for checking afterwards.
class DetailsWindowTest : public CatalogTest {
 protected:
  DetailsWindowTest() {
    addItem("P1", "SEAL", {"Active=CON", "StockMeth=lifo", "Expires=YES", "DAR=30"});
    // The lower-case "eq1" has to find the equipment EQ1 added below, while EQ9 has no equipment
    // record at all.
    exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'eq1')");
    exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'EQ9')");
    exec(sibling(dravlin, "gEInfo.mdb"), "Insert into Equip (e_ID, e_Desc) values ('EQ1', 'Boiler feed')");
  }
  // The substitute window's details command on `entry`, with the details window handed to `steps`.
  void openDetails(const std::string& entry, const std::function<void(frmDetails&)>& steps) {
    relations::frmAltPart& substitutes = ui::form<relations::frmAltPart>();
    // Both lists get the entry, selected, so the command finds it whichever of them it reads.
    for (const char* name : {"List1", "List2"}) {
      ui::ListBox& l = substitutes.list(name);
      l.Clear();
      l.AddItem(entry);
      l.setListIndex(0);
    }
    // The windows run inside Command24_Click(), so their handlers have to be registered before it
    // is called.
    ui::ModalScript modal;
    bool shown = false;
    modal.on("frmEquipHier", [&](ui::Form& f) { hierarchyHeading = f.label("Label2").Caption(); });
    modal.on("frmDetails", [&](ui::Form& f) {
      shown = true;
      steps(static_cast<frmDetails&>(f));
      f.fire("Command2", "Click");
    });
    substitutes.Command24_Click();
    // If the window never opened, the steps and their checks would be skipped without a sign; this
    // makes that a failure.
    EXPECT_TRUE(shown);
  }
  std::string hierarchyHeading;  // the heading the part assignment hierarchy was shown with
};

TEST_F(DetailsWindowTest, ShowsTheItemReadOnlyAndHandsTheEquipmentToTheHierarchy) {
  // The entry is in lower case, yet the window finds the item and shows its number as P1.
  openDetails("p1: seal", [&](frmDetails& d) {
    EXPECT_EQ(d.label("Label17").Caption(), "P1");
    EXPECT_TRUE(d.option("Option6").Value());
    EXPECT_TRUE(d.option("Option5").Value());
    EXPECT_EQ(d.check("Check2").Value(), 1);
    EXPECT_EQ(d.text("Text2").Text(), "30");
    EXPECT_FALSE(d.picture("Picture2").Enabled());
    // The equipment without a record is still listed, with nothing after its colon, and is counted
    // in Label20.
    EXPECT_EQ(d.list("List1").items(), (std::vector<std::string>{"EQ1: Boiler feed", "EQ9: "}));
    EXPECT_EQ(d.label("Label20").Caption(), "2");
    d.list("List1").setListIndex(0);
    d.Command1_Click();
  });
  EXPECT_EQ(hierarchyHeading, "Part Assignment Hierarchy for Equipment ID #EQ1:");
}

TEST_F(DetailsWindowTest, WithoutEquipmentTheCommandsSaySoAndAMissingAddInIsAnInvalidLink) {
  exec(items(), "Delete from gAssoc");
  openDetails("P1: SEAL", [&](frmDetails& d) {
    EXPECT_EQ(d.label("Label20").Caption(), "0");
    // Nothing is selected in the empty list, so each of the two commands below stops with the same
    // box.
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    d.Command1_Click();
    d.Command24_Click();
    // An entry put in by hand gets Command24 past the selection check, so it goes on to the add-in
    // that is not there.
    d.list("List1").AddItem("EQ1: Boiler feed");
    d.list("List1").setListIndex(0);
    boxes.answer(ui::vbOK);
    d.Command24_Click();
  });
  std::vector<std::string> shown;
  for (const ui::ShownBox& b : boxes.transcript()) shown.push_back(b.title + ": " + b.prompt);
  // The count is asserted first because the lines below index into the list.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Missing Selection: You must select an equipment item before continuing.");
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(boxes.transcript().back().title, "Invalid Link");
}

}  // namespace
