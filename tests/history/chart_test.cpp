// The on-hand activity chart and the log window's chart button.
#include "ui/chart.h"

#include <gtest/gtest.h>

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "history/frmOHQChart.h"
#include "history/frmXactions.h"
#include "history/historystate.h"
#include "history_fixture.h"
#include "ui/controls.h"
#include "ui/grid.h"

using namespace history;

namespace {

class ActivityChart : public historytest::HistoryTest {
 protected:
  frmXactions& log() { return ui::form<frmXactions>(); }
  // The item log of A1 with these totals, newest first, and the chart it opens (empty when none).
  std::vector<std::pair<std::string, double>> chartOf(const std::vector<std::string>& newestFirst) {
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) addLog({.total = *it});
    log().DispLogs("Select * from Trans where xItem = 'A1'", "A1", 0);
    return openChart();
  }
  std::vector<std::pair<std::string, double>> openChart() {
    std::vector<std::pair<std::string, double>> points;
    modals.on("frmOHQChart", [&](ui::Form& f) {
      ui::Chart& c = f.chart("m1");
      for (int p = 1; p <= c.RowCount(); ++p) points.emplace_back(c.RowLabel(p), c.Data(p, 1));
      title = c.Title();
      c.rebuild();
      labelStep = c.LabelStep();
      marks.clear();
      for (QAbstractAxis* axis : static_cast<QChartView*>(c.widget())->chart()->axes(Qt::Horizontal))
        if (auto* m = qobject_cast<QCategoryAxis*>(axis)) marks = m->categoriesLabels();
      f.Unload();
    });
    log().Command10_Click();
    return points;
  }
  std::string title;
  int labelStep = 0;
  QStringList marks;  // the labels of a thinned-out category axis
};

using Points = std::vector<std::pair<std::string, double>>;

TEST_F(ActivityChart, ChartsEachChangeOfTheTotalOldestAtTheLeft) {
  EXPECT_EQ(chartOf({"7", "7", "5", "", "5", "9", "0"}), (Points{{"1", 0}, {"2", 9}, {"3", 5}, {"4", 7}}));
  EXPECT_EQ(title, "Total OHQ Activity - A1");
  EXPECT_EQ(labelStep, 1) << "four labels have room";
  EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ActivityChart, KeepsTheFiftyNewestChanges) {
  std::vector<std::string> totals;
  for (int i = 60; i >= 1; --i) totals.push_back(std::to_string(i));
  const Points points = chartOf(totals);
  ASSERT_EQ(points.size(), 50u);
  EXPECT_EQ(points.front(), (std::pair<std::string, double>{"1", 11}));
  EXPECT_EQ(points.back(), (std::pair<std::string, double>{"50", 60}));
  // Fifty labels have no room side by side: every step-th point is labelled instead of each
  // being cut short.
  ASSERT_GT(labelStep, 1);
  ASSERT_FALSE(marks.isEmpty());
  EXPECT_EQ(marks.front(), "1");
  EXPECT_EQ(marks.size(), (50 + labelStep - 1) / labelStep);
  EXPECT_EQ(marks.value(1), QString::number(1 + labelStep));
}

TEST_F(ActivityChart, RefusesAFilteredOrEmptyLogAndSortsAReorderedGridBack) {
  boxes.answer(ui::vbOK);
  EXPECT_TRUE(chartOf({"", "0"}).empty());
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"No Data"}));

  addLog({.total = "4"});
  log().DispLogs("Select * from Trans where xItem = 'A1'", "A1", 1);
  historyState().LogGridSorted = true;
  log().label("lblFiltApply").setVisible(true);
  boxes.answer(ui::vbOK);
  EXPECT_TRUE(openChart().empty());
  EXPECT_EQ(boxTitles().back(), "Active Filter");
  EXPECT_TRUE(historyState().LogGridSorted);

  log().label("lblFiltApply").setVisible(false);
  // Sorted back by transaction number, newest first: the latest total stands at the right.
  EXPECT_EQ(openChart(), (Points{{"1", 0}, {"2", 4}}));
  EXPECT_FALSE(historyState().LogGridSorted);
  EXPECT_EQ(log().grid("Flx1").TextMatrix(1, 0), "3");
}

}  // namespace
