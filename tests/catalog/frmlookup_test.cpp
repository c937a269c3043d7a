// The lookup-table editor window: permissions, the entry box, picking and the item-type filter.
#include "catalog/frmLookup.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalog/lookup_fixture.h"
#include "catalog/lookuploaders.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

using namespace catalog;
using lookuptest::LookupSite;

namespace {

// The site is a member, so it is built before SetUp runs, and the settings and options start from
// their defaults after it.
class LookupEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    host::settings() = host::SettingsState{};
    host::options() = host::OptionsState{};
  }
  // The same reset runs afterwards, so a setting such as UseConstraints does not reach the next
  // test.
  void TearDown() override { SetUp(); }
  // Opens the editor on `code` with `prev` as the opener's text, runs `steps` while it is shown.
  std::string open(const std::string& code, const std::function<void(frmLookup&)>& steps,
                   const std::string& prev = "") {
    // The call returns once the window has closed, so the steps must end by closing it or by
    // picking a row. The result is the picked text, or "" when nothing was picked.
    ui::ModalScript modal;
    modal.on("frmLookup", [&](ui::Form& f) { steps(static_cast<frmLookup&>(f)); });
    return OpenLookupTable(code, lookupMaxLength(code), prev);
  }
  LookupSite site;
};

// Any one of three things enables adding and deleting: level "2", the super user mark or option 27
// set to '1'. Level "1" with neither of the others is refused, while level "0" with the option is
// allowed. Closing stays possible in every case.
TEST_F(LookupEditor, AddAndDeleteFollowLevelSuperUserAndOption27) {
  struct Case {
    const char* level;
    int superUser;
    char option27;
    bool enabled;
  } cases[] = {
      {"0", 0, '0', false}, {"1", 0, '0', false}, {"0", 0, '1', true}, {"1", 0, '1', true},
      {"2", 0, '0', true},  {"1", 1, '0', true},  {"0", 1, '0', true},
  };
  for (const Case& c : cases) {
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.superUser;
    host::ctx().OptionFlags[27] = c.option27;
    open("UN", [&](frmLookup& f) {
      EXPECT_EQ(f.button("Command14").Enabled(), c.enabled) << c.level << c.superUser << c.option27;
      EXPECT_EQ(f.button("Command13").Enabled(), c.enabled);
      EXPECT_TRUE(f.button("Command1").Enabled());
      f.Command1_Click();
    });
  }
}

// Keys are changed as they are typed, while text set directly bypasses that. So the box still
// shows "2 wk`s" after saving, although the stored row is upper case.
TEST_F(LookupEditor, TheEntryBoxUpperCasesRefusesTheBarAndSavesOnEnter) {
  ui::BoxScript boxes;
  boxes.answer(ui::vbOK);
  open("LT", [&](frmLookup& f) {
    EXPECT_EQ(f.label("Label2").Caption(), "Enter new Lead Time:");
    EXPECT_EQ(f.text("Text1").MaxLength(), 50);
    f.Command14_Click();
    EXPECT_TRUE(f.button("Command5").Cancel());
    EXPECT_FALSE(f.grid("MSFlexGrid1").Enabled());
    // A result of 0 means the key was swallowed.
    struct Key {
      int typed, result;
    } keys[] = {{'w', 'W'}, {'|', 0}, {'2', '2'}, {'K', 'K'}};
    for (const Key& k : keys) {
      ui::EventArgs e;
      e.KeyAscii = k.typed;
      f.fire("Text1", "KeyPress", e);
      EXPECT_EQ(e.KeyAscii, k.result);
    }
    f.text("Text1").setText("   ");
    ui::EventArgs enter;
    enter.KeyAscii = ui::vbKeyReturn;
    f.fire("Text1", "KeyPress", enter);  // a blank entry is not saved
    EXPECT_TRUE(f.picture("Picture2").Visible());
    f.text("Text1").setText("2 wk's");
    // The key code is set again because the handler receives the arguments by reference and may
    // have changed it on the first Enter.
    enter.KeyAscii = ui::vbKeyReturn;
    f.fire("Text1", "KeyPress", enter);
    // The apostrophe has become a backquote. The hidden entry panel shows that this Enter saved,
    // unlike the one on blanks.
    EXPECT_EQ(f.text("Text1").Text(), "2 wk`s");
    EXPECT_FALSE(f.picture("Picture2").Visible());
    EXPECT_TRUE(f.button("Command1").Cancel());
    EXPECT_EQ(f.label("Label20").Caption(), "1");
    f.Command1_Click();
  });
  EXPECT_EQ(LookupSite::column(site.items(), "gLeadTimes", "LeadTime"), std::vector<std::string>{"2 WK`S"});
  // One box covers the whole sequence, the blank Enter included.
  EXPECT_EQ(boxes.transcript().size(), 1u);
}

// A paste sends no key presses, so the bar gets past the typing filter and has to be caught on
// saving. The entry panel stays open after the refusal.
TEST_F(LookupEditor, APastedBarIsRefusedAndNothingIsStored) {
  ui::BoxScript boxes;
  boxes.answer(ui::vbOK);
  open("LT", [&](frmLookup& f) {
    testsupport::click(f.button("Command14"));
    testsupport::pasteInto(f.text("Text1"), "2|WK");
    testsupport::click(f.button("Command16"));
    EXPECT_TRUE(f.picture("Picture2").Visible());
    testsupport::click(f.button("Command1"));
  });
  EXPECT_EQ(testsupport::lastBox(boxes), "Invalid Value: This entry cannot contain \"|\".");
  EXPECT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(LookupSite::column(site.items(), "gLeadTimes", "LeadTime"), std::vector<std::string>{});
}

// The row is inserted in mixed case to tell the two steps apart: the window returns the cell as
// stored, and applyLookupResult puts the upper-case form into the list.
TEST_F(LookupEditor, APickReturnsTheCellAndTheOpenerUpperCasesIt) {
  LookupSite::exec(site.items(), "Insert into gLeadTimes (LeadTime) values ('2 weeks')");
  ui::ComboBox& list = site.wh.combo("Combo1");
  for (const char* v : {"2 WEEKS", "OLD"}) list.AddItem(v);
  list.setText("OLD");
  const std::string picked = open(
      "LT",
      [](frmLookup& f) {
        // Row 0 is the heading, so row 1 is the first entry.
        f.grid("MSFlexGrid1").setRow(1);
        f.fire("MSFlexGrid1", "DblClick");
      },
      "OLD");
  EXPECT_EQ(picked, "2 weeks");
  applyLookupResult(list);
  EXPECT_EQ(list.Text(), "2 WEEKS");

  // Closing without a pick returns "", yet the opener gets back the text it passed in, so "OLD"
  // survives.
  EXPECT_EQ(open(
                "LT", [](frmLookup& f) { f.Command1_Click(); }, "OLD"),
            "");
  applyLookupResult(list);
  EXPECT_EQ(list.Text(), "OLD");
}

// Each round adds a type, then tries to delete one while the filter shows a choice. Deleting the
// shown type with Yes falls back to all types; deleting another one, or answering No, keeps the
// choice.
TEST_F(LookupEditor, ItemTypeChangesReloadTheMainFilterAndKeepOrDropItsChoice) {
  ui::ComboBox& filter = site.main.combo("Combo3");
  for (const char* v : {"PUMPS", "VALVES"})
    LookupSite::exec(site.items(), "Insert into ItemType (Type) values (?)", {v});
  struct Case {
    const char* shown;
    const char* deleted;
    ui::MsgBoxResult answer;
    const char* after;
  } cases[] = {
      {"PUMPS", "PUMPS", ui::vbYes, " ALL ITEM TYPES"},
      {"VALVES", "ADDED", ui::vbYes, "VALVES"},
      {"VALVES", "VALVES", ui::vbNo, "VALVES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    // Used by an item, so a delete of PUMPS is refused; the filter still goes back to all types.
    host::settings().UseConstraints = std::string(c.deleted) == "PUMPS";
    LookupSite::exec(site.items(), "Delete from gItems");
    LookupSite::exec(site.items(), "Insert into gItems (Item, ItemType) values ('I1', 'PUMPS')");
    // The filter is reloaded before the choice is set, so it holds the types as this round finds
    // them.
    LoadItemTypeFilter();
    filter.setText(c.shown);
    ui::BoxScript boxes;
    // Answers are used in order, and the middle one is the case's own reply to the delete
    // question.
    boxes.answer(ui::vbOK).answer(c.answer).answer(ui::vbOK);
    open("IT", [&](frmLookup& f) {
      f.Command14_Click();
      f.text("Text1").setText("added");
      f.Command16_Click();
      // Adding a type must not disturb the filter's current choice.
      EXPECT_EQ(filter.Text(), c.shown);
      // The row is found by its text, since its position depends on the types stored. The search
      // starts below the heading.
      ui::FlexGrid& g = f.grid("MSFlexGrid1");
      for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == c.deleted) g.setRow(r);
      f.Command13_Click();
      f.Command1_Click();
    });
    EXPECT_EQ(filter.Text(), c.after);
    // The added type is removed so that the next round can add it again; where the round deleted
    // it already, this changes nothing.
    LookupSite::exec(site.items(), "Delete from ItemType where Type = 'ADDED'");
  }
}

}  // namespace
