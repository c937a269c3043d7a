// The chart "Total On-Hand Quantity Activity Chart": the latest changes of an item's total on-hand
// quantity, read from the log window's grid (column OHQ:TOT) and heading.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace ui {
class FlexGrid;
}

namespace history {

constexpr int ChartPointLimit = 50;

// The totals a chart shows, in the grid's row order: each non-empty total that differs (as text)
// from the last one kept.
std::vector<std::string> activityValues(ui::FlexGrid& grid, int column);

class frmOHQChart : public ui::Form {
 public:
  frmOHQChart();
  void Command2_Click();

 private:
  void Form_Load();
  void BuildActivityChart();
};

}  // namespace history
