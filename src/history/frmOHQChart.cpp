/*
 * Draws the latest on-hand totals of the transaction log as a chart. Loading the window makes
 * BuildActivityChart read the grid and heading of the frmXactions window through activityValues,
 * so the log must already be filled, newest transaction first, when this window is shown;
 * frmXactions::Command10_Click restores that order after a heading sort.
 */
#include "history/frmOHQChart.h"

#include "history/frmXactions.h"
#include "host/retry.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace history {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmOHQChart", "Total On-Hand Quantity Activity Chart", 12585, 7890,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 12585, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture11", "", 0, 960, 12585, 195, "BorderStyle=0"},
    {K::Chart, "m1", "", 120, 1200, 12345, 6075,
     "Title=Total OHQ Activity;CategoryTitle=Transaction;ValueTitle=Total On-Hand Quantity"},
    {K::CommandButton, "Command2", "", 11880, 7290, 580, 480,
     "Picture=@close;Default=1;Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Click to close window."},
};
// clang-format on
TALLIMAR_FORM(frmOHQChart)

}  // namespace

std::vector<std::string> activityValues(ui::FlexGrid& grid, int column) {
  std::vector<std::string> kept;
  for (int r = 1; r < grid.Rows(); ++r) {
    const std::string total = vb::Trim(grid.TextMatrix(r, column));
    // Totals of 40, 40, blank, 35, 40 give 40, 35, 40: only neighbours are compared, so a total
    // that comes back later counts as a new change.
    if (total.empty() || (!kept.empty() && total == kept.back())) continue;
    kept.push_back(total);
  }
  return kept;
}

frmOHQChart::frmOHQChart() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmOHQChart::Form_Load() {
  frmXactions& log = ui::form<frmXactions>();
  host::ignoreErrors([&] {
    log.setMousePointer(11);
    ui::DoEvents();
  });
  // A failure here is swallowed so that the next step still takes the hourglass off the log
  // window.
  host::ignoreErrors([&] { BuildActivityChart(); });
  host::ignoreErrors([&] { log.setMousePointer(0); });
}

void frmOHQChart::BuildActivityChart() {
  frmXactions& log = ui::form<frmXactions>();
  ui::Chart& c = chart("m1");
  c.setColumnCount(1);
  const std::vector<std::string> kept = activityValues(log.grid("Flx1"), 15);
  const int m = std::min<int>(static_cast<int>(kept.size()), ChartPointLimit);
  c.setRowCount(m);
  // The first kept value is the newest total: it stands at the right.
  for (int k = m; k >= 1; --k) {
    // With 60 kept totals m is 50: kept[49] goes to point 1, kept[0] to point 50, and the ten
    // oldest are left out.
    const int p = m - k + 1;
    c.setData(p, 1, vb::Val(kept[k - 1]));
    c.setRowLabel(p, std::to_string(p));
  }
  c.setPointLabels(true, 7);
  c.setTitle(c.Title() + " - " + log.label("Label17").Caption());
}

void frmOHQChart::Command2_Click() {
  Unload();
}

}  // namespace history
