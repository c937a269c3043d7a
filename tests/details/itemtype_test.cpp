// The item-type breakdown and the category transfer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "details/detailsstate.h"
#include "details/frmResource.h"
#include "details/itemtypechart.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "support/site.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"

namespace {

// Drives the item-type chart and the category transfer through form events, with modal handlers
// playing the user. The fixture's rows give counts of 2, 1 and 0, with one item whose type is not
// in the table. ShowItemTypeChart leaves names and counts in the shared details state and shows
// frmResource; a transfer started there opens frmXFer, rewrites the items and brings the chart up
// again. OpenItemTypeBreakdown is the entry that also checks the user's rights.
class ItemTypeTest : public ::testing::Test {
 protected:
  ItemTypeTest() {
    host::ctx().UserLevel = "2";
    host::ctx().HostLogPath = site.root();
    dao::Database db = site.open("gTalm.mdb");
    // The apostrophe in O'Rings has to survive the SQL of the transfer.
    for (const char* type : {"Seals", "Belts", "Empty", "O'Rings"})
      db.Execute("Insert into ItemType (Type) values (?)", {type});
    const char* items[][2] = {{"S1", "Seals"}, {"S2", "seals"}, {"B1", "Belts"}, {"X1", "Unknown"}};
    for (const auto& i : items) db.Execute("Insert into gItems (Item, ItemType) values (?, ?)", {i[0], i[1]});
  }
  ~ItemTypeTest() override {
    ui::destroyForms();
    details::resetDetailsState();
  }
  // Keeps what follows the last tab of each line. A line without a tab is kept whole, since npos +
  // 1 wraps to 0, and a missing log gives an empty list.
  std::vector<std::string> hostLog() const {
    std::vector<std::string> texts;
    std::ifstream in(std::filesystem::path(site.root()) / hostlib::LogFileName);
    for (std::string line; std::getline(in, line);) texts.push_back(line.substr(line.rfind('\t') + 1));
    return texts;
  }
  testsupport::TempSite site;
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

TEST_F(ItemTypeTest, ChartCountsItemsPerTypeAndTellsASelectedBar) {
  std::vector<std::string> captions;
  modals.on("frmResource", [&](ui::Form& f) {
    for (int s = 1; s <= 4; ++s) {
      f.chart("m1").selectSeries(s);
      captions.push_back(f.label("Label1").Caption());
    }
  });
  details::ShowItemTypeChart();
  const details::DetailsState& s = details::detailsState();
  // Five slots for four types: bars are numbered from 1, so index 0 is no bar. The item of type
  // "Unknown" adds none.
  ASSERT_EQ(s.TypeChartNames.size(), 5u);
  EXPECT_EQ(s.TypeChartNames[1], "Seals");  // "seals" counts for it
  EXPECT_EQ(s.TypeChartCounts[1], "2");
  EXPECT_EQ(s.TypeChartNames[2], "Belts");
  ASSERT_EQ(captions.size(), 4u);
  EXPECT_EQ(captions[0], "The Seals category has 2 entries.");
  EXPECT_EQ(captions[1], "The Belts category has 1 entry.");
  // The name is read from the state because the test does not fix the order of the types without
  // items.
  EXPECT_EQ(captions[3], "The " + s.TypeChartNames[4] + " category has 0 entries.");
  EXPECT_EQ(ui::form<details::frmResource>().chart("m1").ColumnCount(), 4);
}

TEST_F(ItemTypeTest, TransferMovesEveryItemOfTheTypeAndShowsTheChartAgain) {
  int shown = 0;
  std::vector<std::string> lists;
  modals.on("frmResource", [&](ui::Form& f) {
    // Only the first showing starts a transfer; otherwise the chart's return would start another
    // each time.
    if (++shown == 1) f.fire("cmdTransfer", "Click");
  });
  modals.on("frmXFer", [&](ui::Form& f) {
    ui::ComboBox &from = f.combo("Combo1"), &to = f.combo("Combo2");
    for (int i = 0; i < from.ListCount(); ++i) lists.push_back(from.List(i));
    f.fire("Command2", "Click");  // nothing chosen: only the focus moves
    // The same type on both sides is refused with "Invalid Selections"; only the third click
    // transfers.
    from.setText("SEALS");
    to.setText("SEALS");
    f.fire("Command2", "Click");
    to.setText("O'RINGS");
    f.fire("Command2", "Click");
  });
  details::ShowItemTypeChart();
  EXPECT_EQ(lists, (std::vector<std::string>{"BELTS", "EMPTY", "O'RINGS", "SEALS"}));
  EXPECT_EQ(shown, 2);
  std::vector<std::string> titles;
  for (const ui::ShownBox& b : boxes.transcript()) titles.push_back(b.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Invalid Selections", "Success"}));
  dao::Database db = site.open("gTalm.mdb");
  // The doubled quote is SQL's way of writing one apostrophe. Both S1 and S2 have moved, though
  // their types were stored as "Seals" and "seals".
  dao::Recordset rs = db.OpenRecordset("Select count(*) as N from gItems where ItemType = 'O''RINGS'");
  EXPECT_EQ(vb::CStr(rs["N"].Value()), "2");
  // The two clicks that moved nothing leave no line in the log.
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"Performed XFer: SEALS to O'RINGS (Tallimar)"}));
}

TEST_F(ItemTypeTest, WhoMaySeeTheBreakdownAndTransfer) {
  // level, super user, A25 (view), A26 (transfer): breakdown shown, transfer enabled
  const std::tuple<const char*, int, char, char, bool, bool> cases[] = {
      {"2", 0, '0', '0', true, true}, {"1", 1, '0', '0', true, true},  {"1", 0, '1', '0', true, false},
      {"1", 0, '1', '1', true, true}, {"0", 0, '1', '1', true, false}, {"1", 0, '0', '1', false, false}};
  for (const auto& [level, super, a25, a26, shown, transfer] : cases) {
    host::HostContext& c = host::ctx();
    c.UserLevel = level;
    c.SuperUser = super;
    // The 25 zeros fill indexes 0 to 24, which puts a25 at index 25 and a26 at index 26.
    c.OptionFlags = std::string(25, '0') + a25 + a26;
    // Both stay false when the window never opens, as in the last case, where the transfer flag
    // alone does not open the breakdown.
    bool seen = false, enabled = false;
    modals.on("frmResource", [&](ui::Form& f) {
      seen = true;
      enabled = f.button("cmdTransfer").Enabled();
    });
    details::OpenItemTypeBreakdown();
    ui::destroyForms();
    EXPECT_EQ(seen, shown) << level << super << a25 << a26;
    EXPECT_EQ(enabled, transfer) << level << super << a25 << a26;
  }
  // One box over all six cases, from that single refusal; level "0" with both flags sees the chart
  // with its transfer button off and gets no message.
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "Invalid Access");
}

}  // namespace
