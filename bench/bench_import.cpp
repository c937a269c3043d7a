// The external inventory file import on the generated site (support/benchsite.h): a file of
// 100,000 records, nine in ten bringing an existing item's lot to a new quantity (an adjustment
// with its log row), one in ten a new item with its stock at a new location. Batched (the
// default: a savepoint per record, one durable commit per batch) and, on a smaller file, with a
// transaction per record for comparison.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bulk/frmFileImport.h"
#include "host/context.h"
#include "support/benchsite.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

namespace {

std::string importFile(int records) {
  const std::string path = benchsite::site().root + "/import-" + std::to_string(records) + ".csv";
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < records; ++i) {
    const std::string bin = "BIN" + std::to_string(i % 50);
    if (i % 10 == 9)
      out << "N-" << i << ",NEW PART " << i << ",PUMP,MAINT,5,2.00,EA,MAIN," << bin << ",1,2,10\r\n";
    else
      out << "P-" << 100000 + i << ",PART NUMBER " << i << "," << benchsite::ItemTypes[i % 8]
          << ",MAINT,2,2.50,EA," << benchsite::Warehouses[i % 3] << "," << bin << ",1,2,10\r\n";
  }
  return path;
}

void runImport(benchmark::State& state, bool batched) {
  const int records = static_cast<int>(state.range(0));
  const std::string file = importFile(records);
  host::ctx().DravlinDataPath = benchsite::site().data;
  benchsite::saveDataFile("gTalm.mdb");
  benchsite::saveDataFile("gXact.mdb");
  ui::BoxScript boxes;
  const bulk::ImportBatchLimit kept = bulk::importBatchLimit();
  if (!batched) bulk::importBatchLimit().records = 1;
  for (auto _ : state) {
    state.PauseTiming();
    ui::destroyForms();
    benchsite::restoreDataFile("gTalm.mdb");
    benchsite::restoreDataFile("gXact.mdb");
    bulk::frmFileImport& w = ui::form<bulk::frmFileImport>();
    w.text("Text1").setText(file);
    w.check("Check1").setValue(1);  // only errors, as a large file is run
    state.ResumeTiming();
    w.Command13_Click();
  }
  bulk::frmFileImport& w = ui::form<bulk::frmFileImport>();
  state.counters["good"] = std::stod(w.label("txtGood").Caption());
  state.counters["bad"] = std::stod(w.label("txtBad").Caption());
  if (w.label("txtBad").Caption() != "0") {
    const ui::ListBox& log = w.list("List1");
    for (int i = 0; i < log.ListCount() && i < 12; ++i) std::fprintf(stderr, "%s\n", log.List(i).c_str());
    state.SkipWithError("records were refused");
  }
  state.SetItemsProcessed(state.iterations() * records);
  bulk::importBatchLimit() = kept;
  ui::destroyForms();
  benchsite::restoreDataFile("gTalm.mdb");
  benchsite::restoreDataFile("gXact.mdb");
}

void BM_FileImport_Batched(benchmark::State& state) {
  runImport(state, true);
}
BENCHMARK(BM_FileImport_Batched)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FileImport_TransactionPerRecord(benchmark::State& state) {
  runImport(state, false);
}
BENCHMARK(BM_FileImport_TransactionPerRecord)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return benchsite::runBenchmarks(argc, argv);
}
