#include "alerts/lowview.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "alerts/alerts_fixture.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "reports/output/frmOutput.h"
#include "schema/install.h"
#include "shared/receiptdate.h"
#include "support/purchasing.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "vb/dates.h"

namespace alertstest {
namespace {

struct Cell {
  std::string text;
  std::int32_t colour;
};

class LowViewTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    host::settings().OutBg = "16777215";  // white
    addItem("N1", "NORMAL <one>");
    addStock("N1", "MAIN", "BIN 4", "2", "5", "3");
    addItem("C1", "CONSUMABLE", "CON");
    addStock("C1", "MAIN", "R1", "0", "5", "-2");
    addItem("I1", "RETIRED", "NO");
    addStock("I1", "MAIN", "R2", "0", "5", "1");
    addItem("Z1", "EMPTY");
    addStock("Z1", "EAST", "R3", "0", "1", "1.23456");
  }
  // Shows the view and reads the output grid as the user would see it.
  std::vector<std::vector<Cell>> view(std::string* caption = nullptr) {
    std::vector<std::vector<Cell>> rows;
    ui::ModalScript modal;
    modal.on("frmOutput", [&](ui::Form& f) {
      if (caption) *caption = f.Caption();
      ui::FlexGrid& g = f.grid("MFG1");
      for (int r = 0; r < g.Rows(); ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < g.Cols(); ++c) {
          g.setRow(r);
          g.setCol(c);
          row.push_back({g.Text(), g.CellBackColor()});
        }
        rows.push_back(row);
      }
      f.Unload();
    });
    alerts::ShowLowQuantityView();
    return rows;
  }
  void purchasing(const std::vector<testsupport::RequisitionLine>& lines) {
    testsupport::writeRequisitions(site->root() + "/ombrane", lines);
  }
};

constexpr std::int32_t White = 0xFFFFFF;

TEST_F(LowViewTest, EveryLowLocationWithItsMarksAndColours) {
  // N1: 4 still on order, the 6 received of a line of 10 on hand already; Z1: 0.5.
  purchasing({{"N1", "10", "6"}, {"Z1", "0.5"}});
  std::string caption;
  const auto rows = view(&caption);
  EXPECT_EQ(caption, "Report (Output) - Items below reorder point. [Custom View]");
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::string> headings{"",   "Item", "Description", "Warehouse", "Stock Location", "OHQ",
                                          "RP", "RQ",   "Delta (CUR)", "On Order",  "Delta (POT)"};
  for (int c = 0; c < 11; ++c) EXPECT_EQ(rows[0][c].text, headings[c]);

  // Rows in the query's order: C1, I1, N1, Z1.
  const auto& con = rows[1];
  EXPECT_EQ(con[1].text, "C1 (CONSUME ONLY)");
  EXPECT_EQ(con[5].text, "0.0");
  EXPECT_EQ(con[5].colour, alerts::ConsumeOnlyColour);  // never yellow on a consume-only row
  EXPECT_EQ(con[7].text, "-2.0");
  EXPECT_EQ(con[7].colour, alerts::RedColour);
  EXPECT_EQ(con[9].text, "0.0");
  EXPECT_EQ(con[10].colour, alerts::ConsumeOnlyColour);
  const auto& inactive = rows[2];
  EXPECT_EQ(inactive[1].text, "I1 (INACTIVE)");
  for (int c = 1; c < 11; ++c) EXPECT_EQ(inactive[c].colour, alerts::InactiveColour) << c;

  const auto& normal = rows[3];
  const std::vector<std::string> texts{"",    "N1 ", "NORMAL <one>", "MAIN", "BIN 4", "2.0",
                                       "5.0", "3.0", "-3.0",         "4.0",  "1.0"};
  for (int c = 1; c < 11; ++c) {
    EXPECT_EQ(normal[c].text, texts[c]) << c;
    EXPECT_EQ(normal[c].colour, White) << c;
  }
  const auto& empty = rows[4];
  EXPECT_EQ(empty[5].colour, alerts::YellowColour);
  EXPECT_EQ(empty[7].text, "1.235");
  EXPECT_EQ(empty[10].text, "-0.5");
  EXPECT_EQ(empty[10].colour, alerts::RedColour);  // 1 above 0 + 0.5
}

// A location is listed by the stock a check-out can take, and on order counts what each open
// requisition line still awaits: a line received beyond its quantity (6, 8 received) awaits
// nothing and takes nothing from another line's 5.
TEST_F(LowViewTest, StockThatCanBeIssuedAndWhatEachLineStillAwaits) {
  addItem("LUB", "GREASE");
  items().Execute("Update gItems set Expires = 'YES', DAR = 30 where Item = 'LUB'");
  for (const auto& [qty, received] : {std::pair<const char*, std::string>{"20", "01/10/2020 09:00:00 AM"},
                                      {"11", shared::receiptDateText(vb::DateAdd("d", -2, vb::Now()))}})
    items().Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
        "DateReceived) values ('LUB', 'MAIN', 'G1', ?, '12', '24', '0', ?)",
        {qty, received});
  purchasing({{"LUB", "6", "8"}, {"LUB", "5"}, {"N1", "6", "8"}});
  const auto rowOf = [](const std::vector<std::vector<Cell>>& rows, const std::string& item) {
    std::vector<std::string> texts;
    for (const auto& row : rows)
      if (row[1].text == item + " ")
        for (const Cell& cell : row) texts.push_back(cell.text);
    return texts;
  };
  auto rows = view();
  EXPECT_EQ(rowOf(rows, "LUB"), (std::vector<std::string>{"", "LUB ", "GREASE", "MAIN", "G1", "11.0", "12.0",
                                                          "24.0", "-1.0", "5.0", "4.0"}));
  const std::vector<std::string> n1 = rowOf(rows, "N1");
  ASSERT_EQ(n1.size(), 11u);
  EXPECT_EQ(n1[9], "0.0");
  EXPECT_EQ(n1[10], "-3.0");

  // Where a check-out may take expired lots, the 31 that can be issued are above the point.
  host::ctx().OptionFlags[12] = '1';
  rows = view();
  EXPECT_TRUE(rowOf(rows, "LUB").empty());
  EXPECT_EQ(rowOf(rows, "N1").size(), 11u);
}

TEST_F(LowViewTest, WithoutThePurchasingAddInAndWithTheAtOrBelowTrigger) {
  host::settings().ReorderAtOrBelow = 1;
  setReorderTrigger(1);
  addItem("AT1", "AT POINT");
  addStock("AT1", "MAIN", "R9", "5", "5", "2");
  std::string caption;
  const auto rows = view(&caption);
  EXPECT_EQ(caption, "Report (Output) - Items at or below reorder point. [Custom View]");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1][1].text, "AT1 ");
  EXPECT_EQ(rows[1][9].text, "UNK");
  EXPECT_EQ(rows[1][10].text, "0.0");
  EXPECT_EQ(rows[1][10].colour, White);  // equal is not red

  // An empty result leaves the heading row alone.
  items().Execute("Delete * from Inventory");
  EXPECT_EQ(view().size(), 1u);
}

TEST_F(LowViewTest, APurchasingDatabaseThatCannotBeOpenedShowsNoOnOrderFigure) {
  const std::string folder = site->root() + "/ombrane-missing";
  std::filesystem::create_directories(folder);
  host::ctx().OmbraneDataPath = folder;  // the add-in is there, its database is not
  const auto rows = view();
  ASSERT_EQ(rows.size(), 5u);
  const auto& normal = rows[3];
  EXPECT_EQ(normal[1].text, "N1 ");
  EXPECT_EQ(normal[9].text, "ERR");
  EXPECT_EQ(normal[9].colour, alerts::RedColour);
  EXPECT_EQ(normal[10].text, "-3.0");  // nothing counted as on order
}

}  // namespace
}  // namespace alertstest
