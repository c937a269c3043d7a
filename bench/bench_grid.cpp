// The grid filled with 100,000 rows of 6 columns, as the transaction log and report output fill
// it: drawing suspended, rows set, every cell written, drawing resumed; and a sort of the result.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "ui/form.h"
#include "ui/grid.h"

namespace {

struct frmBench : ui::Form {
  frmBench() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmBench", "Bench", 12000, 8000};
  static constexpr ui::ControlSpec kControls[] = {{ui::Kind::Grid, "Flx1", "", 0, 0, 12000, 8000}};
};

constexpr int kRows = 100000;
constexpr int kCols = 6;

void fill(ui::FlexGrid& g) {
  g.setRedraw(false);
  g.setRows(1);
  g.setCols(kCols);
  g.setRows(kRows + 1);
  for (int r = 1; r <= kRows; ++r) {
    const std::string n = std::to_string(r);
    g.setTextMatrix(r, 0, n);
    g.setTextMatrix(r, 1, "ITEM-" + n);
    g.setTextMatrix(r, 2, "MAIN WAREHOUSE");
    g.setTextMatrix(r, 3, "A-01-" + std::to_string(r % 97));
    g.setTextMatrix(r, 4, std::to_string(r % 1000) + ".0");
    g.setTextMatrix(r, 5, "12/14/2026 05:00:00 AM");
  }
  g.setRedraw(true);
}

void BM_FillGrid(benchmark::State& state) {
  ui::FlexGrid& g = ui::form<frmBench>().grid("Flx1");
  for (auto _ : state) fill(g);
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

void BM_SortGridNumeric(benchmark::State& state) {
  ui::FlexGrid& g = ui::form<frmBench>().grid("Flx1");
  fill(g);
  g.setCol(4);
  for (auto _ : state) {
    g.setSort(ui::flexSortNumericDescending);
    g.setSort(ui::flexSortNumericAscending);
  }
}
BENCHMARK(BM_SortGridNumeric)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
