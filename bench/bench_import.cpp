// The external inventory file import on the generated site (support/benchsite.h): a file of
// 100,000 records, nine in ten bringing an existing item's lot to a new quantity (an adjustment
// with its log row), one in ten a new item with its stock at a new location. Batched (the
// default: a savepoint per record, one durable commit per batch) and, on a smaller file, with a
// transaction per record for comparison.
//
// Beside it, the workbook check-out import of workbooks of 300 and 2,000 rows, each checking out one
// unit of another item at its warehouse and stock location: its marks go in together (the default),
// and, for comparison on the smaller workbook, each at once after its booking.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bulk/frmFileImport.h"
#include "bulk/frmXLImport.h"
#include "bulk/xlsheet.h"
#include "dao/dao.h"
#include "host/context.h"
#include "support/benchsite.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "workbook/workbook.h"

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

// The item and log files as the generator left them (saved on the first call), no window open.
void freshData() {
  ui::destroyForms();
  benchsite::saveDataFile("gTalm.mdb");
  benchsite::saveDataFile("gXact.mdb");
  benchsite::restoreDataFile("gTalm.mdb");
  benchsite::restoreDataFile("gXact.mdb");
}

// A run whose window does not show every record done: its first lines, and the benchmark skipped.
void notAllDone(benchmark::State& state, const ui::ListBox& log, const char* why) {
  for (int i = 0; i < log.ListCount() && i < 12; ++i) std::fprintf(stderr, "%s\n", log.List(i).c_str());
  state.SkipWithError(why);
}

void runImport(benchmark::State& state, bool batched) {
  const int records = static_cast<int>(state.range(0));
  const std::string file = importFile(records);
  host::ctx().DravlinDataPath = benchsite::site().data;
  ui::BoxScript boxes;
  const bulk::ImportBatchLimit kept = bulk::importBatchLimit();
  if (!batched) bulk::importBatchLimit().records = 1;
  for (auto _ : state) {
    state.PauseTiming();
    freshData();
    bulk::frmFileImport& w = ui::form<bulk::frmFileImport>();
    w.text("Text1").setText(file);
    w.check("Check1").setValue(1);  // only errors, as a large file is run
    state.ResumeTiming();
    w.Command13_Click();
  }
  bulk::frmFileImport& w = ui::form<bulk::frmFileImport>();
  state.counters["good"] = std::stod(w.label("txtGood").Caption());
  state.counters["bad"] = std::stod(w.label("txtBad").Caption());
  if (w.label("txtBad").Caption() != "0") notAllDone(state, w.list("List1"), "records were refused");
  state.SetItemsProcessed(state.iterations() * records);
  bulk::importBatchLimit() = kept;
  freshData();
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

// A workbook of `rows` check-outs of one unit, each of another item at its first lot's place.
std::string checkoutWorkbook(int rows) {
  const std::string path = benchsite::site().root + "/checkouts-" + std::to_string(rows) + ".xlsx";
  workbook::Workbook book;
  book.setText(4, 1, "Item (Part Number)");
  for (int i = 0; i < rows; ++i) {
    const int row = 5 + i;
    book.setText(row, 1, "P-" + std::to_string(100000 + i));
    book.setNumber(row, 2, 1);
    book.setText(row, 5, benchsite::Warehouses[i % 3]);
    book.setText(row, 6, "BIN" + std::to_string(i % 50));
  }
  book.save(path);
  return path;
}

void runWorkbookImport(benchmark::State& state, std::chrono::milliseconds interval) {
  const int rows = static_cast<int>(state.range(0));
  host::ctx().DravlinDataPath = benchsite::site().data;
  ui::BoxScript boxes;
  const std::chrono::milliseconds kept = bulk::markInterval();
  bulk::markInterval() = interval;
  for (auto _ : state) {
    state.PauseTiming();
    freshData();
    // The lots the rows draw on hold more than the rows take: no row brings its item down to its
    // reorder point, whose alert would look through the low items of the whole site with each row.
    dao::OpenDatabase(benchsite::site().data + "\\gTalm.mdb", false, false, dao::connectString())
        .Execute("Update Inventory set Quantity = '5.0' where Item >= 'P-100000' and Item < ?",
                 {"P-" + std::to_string(100000 + rows)});
    const std::string file = checkoutWorkbook(rows);
    bulk::frmXLImport& w = ui::form<bulk::frmXLImport>();
    w.text("Text1").setText(file);
    state.ResumeTiming();
    w.Command13_Click();
  }
  bulk::frmXLImport& w = ui::form<bulk::frmXLImport>();
  state.counters["good"] = std::stod(w.label("Label4").Caption());
  state.counters["bad"] = std::stod(w.label("Label5").Caption());
  if (w.label("Label4").Caption() != std::to_string(rows))
    notAllDone(state, w.list("List1"), "rows were not imported");
  state.SetItemsProcessed(state.iterations() * rows);
  bulk::markInterval() = kept;
  freshData();
}

void BM_WorkbookImport(benchmark::State& state) {
  runWorkbookImport(state, bulk::markInterval());
}
BENCHMARK(BM_WorkbookImport)
    ->Arg(300)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_WorkbookImport_MarkEachRow(benchmark::State& state) {
  runWorkbookImport(state, std::chrono::milliseconds(0));
}
BENCHMARK(BM_WorkbookImport_MarkEachRow)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return benchsite::runBenchmarks(argc, argv);
}
