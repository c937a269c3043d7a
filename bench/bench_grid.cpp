// The controls that hold many entries. The grid filled with 100,000 rows of 6 columns, as the
// transaction log and report output fill it: drawing suspended, rows set, every cell written,
// drawing resumed; and a sort of the result. The tree view filled as the item browser fills it:
// 100,000 item nodes with keys and pictures under eight group nodes, the tree hidden while it
// fills, then cleared.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <string>

#include "support/benchsite.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/tree.h"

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

struct frmTreeBench : ui::Form {
  frmTreeBench() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmTreeBench", "Bench", 6000, 8000};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::ImageList, "ImageList1", "", 0, 0, 0, 0},
      {ui::Kind::TreeView, "TV1", "", 0, 0, 6000, 8000, "ImageList=ImageList1"},
  };
};

constexpr int kItems = 100000;
constexpr const char* kGroups[] = {"BEARING", "BELT", "FILTER", "GASKET", "MOTOR", "PUMP", "SEAL", "VALVE"};

ui::TreeView& tree() {
  frmTreeBench& f = ui::form<frmTreeBench>();
  ui::ImageList& images = f.imageList("ImageList1");
  if (images.Count() == 0) {
    QPixmap p(16, 16);
    p.fill(Qt::darkGreen);
    for (const char* key : {"PARTTYPE", "CHILD", "CHILDC", "CHILDBAD"}) images.Add(key, p);
  }
  return f.tree("TV1");
}

void fill(ui::TreeView& t) {
  t.setVisible(false);
  t.Clear();
  for (const char* g : kGroups) t.Add("", ui::tvwLast, std::string("X") + g, g, "PARTTYPE");
  for (int i = 0; i < kItems; ++i) {
    const std::string item = "P-" + std::to_string(100000 + i);
    const std::string text = item + ": PART NUMBER " + std::to_string(i);
    t.Add(std::string("X") + kGroups[i % 8], ui::tvwChild, text + " (" + item + ")", text, "CHILD");
  }
  for (ui::Node* n : t.roots()) n->setText(n->Text() + " (" + std::to_string(n->Children()) + ")");
  t.setVisible(true);
}

void BM_FillTree(benchmark::State& state) {
  ui::TreeView& t = tree();
  for (auto _ : state) fill(t);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsite::runBenchmarks(argc, argv);
}
