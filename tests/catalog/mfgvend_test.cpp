// Standard costs from manufacturer/vendor costs, the editor's grid of an item's rows, the
// company lists of the item sheet, and the host's cost update.
#include <gtest/gtest.h>

#include <optional>

#include "app/clsmain.h"
#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/mfgvendcost.h"
#include "catalog/mfgvendgrid.h"
#include "host/context.h"
#include "support/hostfolder.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "vb/colour.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

class MfgVendTest : public CatalogTest {
 protected:
  void setOption(int n, char value) { host::ctx().OptionFlags[static_cast<std::size_t>(n)] = value; }
  std::string itemCost(const std::string& item) {
    return rows(items(), "Select Cost from gItems where Item = ?", {item}).at(0);
  }
};

// A row counts with a cost per unit that is a plain decimal number of zero or more; a blank, signed
// or other text gives no cost, and where no row gives one the standard cost stands.
TEST_F(MfgVendTest, TheThreeAveragesCountOnlyRowsThatGiveACost) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> rows;  // CPU, Active
    bool a42;
    std::optional<std::string> stored;  // GetAverageUnitCost
    const char* editor;                 // CalcEditorAverageCost, the box holding 4.10 before
    const char* updated;                // UpdateVendorCost (CPU of ACME set to "10")
  } cases[] = {
      {{}, false, std::nullopt, "4.10", "10.00"},
      {{{"", "1"}, {"N/A", "1"}, {".", "1"}, {"-5", "1"}}, false, std::nullopt, "4.10", "10.00"},
      {{{"10", "1"}, {"", "1"}, {"20", "1"}}, false, "15.00", "15.00", "13.333"},
      {{{"-5", "1"}, {"15", "1"}}, false, "15.00", "15.00", "12.50"},
      {{{"1", "1"}, {"2", "1"}, {"2", "1"}}, false, "1.667", "1.667", "3.75"},
      {{{"N/A", "1"}, {"4", "1"}}, false, "4.00", "4.00", "7.00"},
      {{{"4", "1"}, {"8", "0"}}, false, "6.00", "6.00", "7.333"},
      {{{"4", "1"}, {"8", "0"}}, true, "4.00", "4.00", "7.00"},
      {{{"8", "0"}}, true, std::nullopt, "4.10", "10.00"},
  };
  host::ctx().OptionFlags[39] = '1';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor + std::string(" ") + c.updated);
    exec(items(), "Delete * from MfgVend");
    exec(items(), "Delete * from gItems");
    addItem("P1", "PUMP", {"Cost=4.10"});
    setOption(42, c.a42 ? '1' : '0');
    ui::FlexGrid& grid = ui::form<frmAdd>().grid("Flx1");
    ui::form<frmAdd>().text("Text14").setText("4.10");
    InitItemMfgVendGrid(grid);
    char company = 'B';
    for (const auto& [cpu, active] : c.rows) {
      addMfgVend("P1", "1", std::string(1, company++), cpu, active);
      const int r = grid.Rows();
      grid.setRows(r + 1);
      for (int col = 0; col < 7; ++col)
        grid.setTextMatrix(r, col, col == 0 ? "M" : col == 4 ? cpu : col == 6 ? active : "");
    }
    EXPECT_EQ(GetAverageUnitCost("P1"), c.stored);
    CalcEditorAverageCost();
    EXPECT_EQ(ui::form<frmAdd>().text("Text14").Text(), c.editor);
    // An update that changes no row averages the rows as they are; none giving a cost, the
    // standard cost stands.
    EXPECT_TRUE(UpdateVendorCost("P1", "10", "NOBODY"));
    EXPECT_EQ(itemCost("P1"), c.stored.value_or("4.10"));
    addMfgVend("P1", "2", "ACME", "", "1");
    ASSERT_TRUE(UpdateVendorCost("P1", "10", "ACME"));
    EXPECT_EQ(itemCost("P1"), c.updated);
  }
}

TEST_F(MfgVendTest, TheEditorAverageLeavesOutMarkedBlankAndStatelessRows) {
  ui::FlexGrid& grid = ui::form<frmAdd>().grid("Flx1");
  InitItemMfgVendGrid(grid);
  const char* data[][7] = {{"X", "A", "", "", "100", "", "1"},
                           {"M", "B", "", "", "  ", "", "1"},
                           {"V", "C", "", "", "6", "", ""},
                           {"V", "D", "", "", "(Hidden)", "", "1"},
                           {"M", "E", "", "", "3", "", "1"}};
  for (const auto& row : data) {
    const int r = grid.Rows();
    grid.setRows(r + 1);
    for (int c = 0; c < 7; ++c) grid.setTextMatrix(r, c, row[c]);
  }
  CalcEditorAverageCost();
  EXPECT_EQ(ui::form<frmAdd>().text("Text14").Text(), "3.00");  // a hidden cost is no cost of 0
}

TEST_F(MfgVendTest, TheCostUpdateChangesEveryRowOfTheCompanyAsSentAndOnlyThem) {
  addItem("P1", "PUMP", {"Cost=3.00"});
  addMfgVend("P1", "1", "ACME", "1.00");
  addMfgVend("P1", "2", "ACME", "2.00");
  addMfgVend("P1", "2", "BOLT", "5.00");
  addMfgVend("P2", "2", "ACME", "7.00");
  EXPECT_TRUE(UpdateVendorCost("P1", "12.5", "ACME"));
  EXPECT_EQ(
      rows(items(), "Select Mitem, Type, CompName, CPU from MfgVend order by Mitem, Type, CompName"),
      (std::vector<std::string>{"P1|1|ACME|12.5", "P1|2|ACME|12.5", "P1|2|BOLT|5.00", "P2|2|ACME|7.00"}));
  EXPECT_EQ(itemCost("P1"), "3.00");  // A39 off: the standard cost stays

  // An apostrophe in the company is a value like any other.
  addMfgVend("P1", "2", "O'NEIL", "1.00");
  EXPECT_TRUE(UpdateVendorCost("P1", "4", "O'NEIL"));
  EXPECT_EQ(rows(items(), "Select CPU from MfgVend where CompName = ?", {"O'NEIL"}),
            std::vector<std::string>{"4"});
}

TEST_F(MfgVendTest, AFailedCostUpdateKeepsTheOldCostsAndSaysSo) {
  addItem("P1", "PUMP", {"Cost=3.00"});
  addMfgVend("P1", "1", "ACME", "1.00");
  // The standard cost's write fails, after the rows' cost was written.
  ASSERT_TRUE(testsupport::rawExec(site.dataPath() + "/gTalm.mdb",
                                   "CREATE TRIGGER refuse BEFORE UPDATE ON gItems BEGIN "
                                   "SELECT RAISE(ABORT, 'refused'); END"));
  host::ctx().OptionFlags[39] = '1';
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(UpdateVendorCost("P1", "9", "ACME"));
  EXPECT_EQ(shownBoxes(),
            std::vector<std::string>{"Synchronization Failure: Cannot update cost for this item."});
  EXPECT_EQ(rows(items(), "Select CPU from MfgVend where CompName = 'ACME'"),
            std::vector<std::string>{"1.00"});
  EXPECT_EQ(itemCost("P1"), "3.00");
}

// The host's item is read as items are stored (trimmed, upper case): its supplier row and its
// standard cost are the ones updated.
TEST_F(MfgVendTest, ACostUpdateFindsTheItemAsStored) {
  addItem("P1", "PUMP", {"Cost=3.00"});
  addMfgVend("P1", "1", "ACME", "1.00");
  host::ctx().OptionFlags[39] = '1';
  EXPECT_TRUE(UpdateVendorCost(" p1 ", "5", "ACME"));
  EXPECT_EQ(rows(items(), "Select CPU from MfgVend"), std::vector<std::string>{"5"});
  EXPECT_EQ(itemCost("P1"), "5.00");
}

TEST_F(MfgVendTest, TheHostsCostUpdateWorksAsAdministratorAndGivesTheLevelBack) {
  addItem("P1", "PUMP", {"Cost=3.00"});
  addMfgVend("P1", "1", "ACME", "1.00");
  host::services().DLOC = [this] { return site.dataPath(); };
  host::ctx().UserLevel = "1";
  app::clsMain host;
  EXPECT_FALSE(host.UpdateCost("wrong!", "P1", "5", "ACME"));
  EXPECT_TRUE(host.UpdateCost(host::callerKey(), "P1", "5", "ACME"));  // A51 off: nothing changed
  EXPECT_EQ(rows(items(), "Select CPU from MfgVend"), std::vector<std::string>{"1.00"});
  EXPECT_EQ(host::ctx().UserLevel, "1");
  exec(site.open("gCtrl.mdb"), "Update Controls set A51 = 1, A39 = 1");
  EXPECT_TRUE(host.UpdateCost(host::callerKey(), "P1", "5", "ACME"));
  EXPECT_EQ(rows(items(), "Select CPU from MfgVend"), std::vector<std::string>{"5.00"});
  EXPECT_EQ(itemCost("P1"), "5.00");
  EXPECT_EQ(host::ctx().UserLevel, "1");
  host::services() = host::ClsMainServices{};
}

// Only a plain decimal cost of zero or more is stored; anything else is refused with a host log
// line, whatever the runtime's reading of it would have given, and nothing changes.
TEST_F(MfgVendTest, TheHostsCostUpdateRefusesACostThatIsNoPlainNumber) {
  addItem("P1", "PUMP", {"Cost=3.00"});
  addMfgVend("P1", "1", "ACME", "3.00");
  addMfgVend("P1", "2", "BOLT", "3.00");
  exec(site.open("gCtrl.mdb"), "Update Controls set A51 = 1, A39 = 1");
  host::services().DLOC = [this] { return site.dataPath(); };
  host::ctx().HostLogPath = site.root();
  app::clsMain host;
  // From 1e11 on a cost is too large for sums of costs to stay exact at three decimals.
  for (const char* cost : {"abc", "-5", "12,50", "&H10", "", "1e1", "+5", "NaN", "1.2.3", "1234567890123.456",
                           "12345678901234567890", "100000000000", "100000000000.000"}) {
    SCOPED_TRACE(cost);
    EXPECT_FALSE(host.UpdateCost(host::callerKey(), "P1", cost, "ACME"));
    EXPECT_EQ(rows(items(), "Select CPU from MfgVend order by CompName"),
              (std::vector<std::string>{"3.00", "3.00"}));
    EXPECT_EQ(itemCost("P1"), "3.00");
    EXPECT_NE(testsupport::hostLogFileText(site.root())
                  .find("ERROR: UpdateCost : Invalid cost (" + std::string(cost) + ") for item P1."),
              std::string::npos);
  }
  // A plain cost is stored in the cost pattern, three decimals at most, zero included.
  const struct {
    const char* cost;
    const char* stored;
    const char* average;
  } plain[] = {{" 12.5 ", "12.50", "7.75"}, {"0", "0.00", "1.50"}, {"1.23456", "1.235", "2.118"}};
  for (const auto& c : plain) {
    EXPECT_TRUE(host.UpdateCost(host::callerKey(), "P1", c.cost, "ACME")) << c.cost;
    EXPECT_EQ(rows(items(), "Select CPU from MfgVend where CompName = 'ACME'"),
              std::vector<std::string>{c.stored});
    EXPECT_EQ(itemCost("P1"), c.average);
  }
  // Just inside the bound the cost is stored exactly, and so is its average.
  exec(items(), "Delete * from MfgVend where CompName = 'BOLT'");
  EXPECT_TRUE(host.UpdateCost(host::callerKey(), "P1", "99999999999.999", "ACME"));
  EXPECT_EQ(rows(items(), "Select CPU from MfgVend"), std::vector<std::string>{"99999999999.999"});
  EXPECT_EQ(itemCost("P1"), "99999999999.999");
  host::services() = host::ClsMainServices{};
}

// The bound holds for the cost as it is stored, at three decimals: a cost that rounds up to
// 100,000,000,000 is refused before the supplier row or the standard cost changes.
TEST_F(MfgVendTest, TheHostsCostUpdateHoldsTheBoundForTheCostAsStored) {
  addItem("P1", "PUMP", {"Cost=3.00"});
  addMfgVend("P1", "1", "ACME", "3.00");
  exec(site.open("gCtrl.mdb"), "Update Controls set A51 = 1, A39 = 1");
  host::services().DLOC = [this] { return site.dataPath(); };
  host::ctx().HostLogPath = site.root();
  app::clsMain host;
  const struct {
    const char* cost;
    bool stored;
  } cases[] = {{"99999999999.9994", true},
               {"99999999999.9995", false},
               {"99999999999.99951", false},
               {"100000000000.0004", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    EXPECT_EQ(host.UpdateCost(host::callerKey(), "P1", c.cost, "ACME"), c.stored);
    EXPECT_EQ(rows(items(), "Select CPU from MfgVend"), std::vector<std::string>{"99999999999.999"});
    EXPECT_EQ(itemCost("P1"), "99999999999.999");
  }
  EXPECT_NE(testsupport::hostLogFileText(site.root())
                .find("ERROR: UpdateCost : Invalid cost (99999999999.9995) for item P1."),
            std::string::npos);
  host::services() = host::ClsMainServices{};
}

// An item without supplier rows, or whose rows give no cost, keeps its standard cost when the host
// reports a cost for a company it does not have.
TEST_F(MfgVendTest, TheHostsCostUpdateKeepsTheStandardCostWhereNoRowGivesOne) {
  addItem("P1", "PUMP", {"Cost=74.10"});
  addItem("P2", "SEAL", {"Cost=4.10"});
  addMfgVend("P2", "2", "ACME", "", "1");
  exec(site.open("gCtrl.mdb"), "Update Controls set A51 = 1, A39 = 1");
  host::services().DLOC = [this] { return site.dataPath(); };
  app::clsMain host;
  EXPECT_TRUE(host.UpdateCost(host::callerKey(), "P1", "80", "ACME"));
  EXPECT_TRUE(host.UpdateCost(host::callerKey(), "P2", "80", "BOLT"));
  EXPECT_EQ(itemCost("P1"), "74.10");
  EXPECT_EQ(itemCost("P2"), "4.10");
  host::services() = host::ClsMainServices{};
}

TEST_F(MfgVendTest, TheGridListsManufacturersFirstAndGreysInactiveRows) {
  addMfgVend("P1", "2", "ZED", "3", "1");
  addMfgVend("P1", "1", "MAKER", "12.5", "0", "M-1");
  addMfgVend("P1", "2", "ACME", "", "1");
  frmAdd& f = ui::form<frmAdd>();
  LoadItemMfgVendGrid("P1");
  ui::FlexGrid& g = f.grid("Flx1");
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(0, 6), "\xC2\xB7");
  const char* expected[][7] = {{"M", "MAKER", "", "M-1", "12.50", "", "0"},
                               {"V", "ACME", "", "", "", "", "1"},
                               {"V", "ZED", "", "", "3.00", "", "1"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.TextMatrix(r, c), expected[r - 1][c]) << r << c;
  EXPECT_EQ(g.Row(), 3);
  g.setRow(1);
  g.setCol(2);
  EXPECT_EQ(g.CellForeColor(), vb::RGB(150, 150, 150));
  EXPECT_EQ(f.label("Label6").Caption(), "3");

  // Costs hidden from a regular user under option A30.
  host::ctx().UserLevel = "1";
  host::ctx().OptionFlags[30] = '1';
  LoadItemMfgVendGrid("P1");
  EXPECT_EQ(g.TextMatrix(1, 4), "(Hidden)");
  host::ctx().SuperUser = 1;
  LoadItemMfgVendGrid("P1");
  EXPECT_EQ(g.TextMatrix(1, 4), "12.50");
  LoadItemMfgVendGrid("NONE");
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.Row(), 0);
  EXPECT_EQ(f.label("Label6").Caption(), "0");
}

TEST_F(MfgVendTest, CompanyListsForTheItemSheet) {
  addMfgVend("P1", "1", "acme ", "1", "1");
  addMfgVend("P1", "1", "BOLT", "1", "0");
  addMfgVend("P1", "1", "BOLT", "1", "1");
  addMfgVend("P1", "2", "VENDCO", "1", "1");
  EXPECT_EQ(GetManufacturerList("P1"), "ACME<BR>BOLT (Inactive)<BR>BOLT<BR>");
  EXPECT_EQ(GetVendorList("P1"), "VENDCO<BR>");
  EXPECT_EQ(GetVendorList("P2"), "");
}

}  // namespace
