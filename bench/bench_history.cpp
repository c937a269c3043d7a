// The transaction history on the generated site (support/benchsite.h), a log of 1,000,000 rows:
// the log window filled with one item's history up to its row limit, the administration's
// all-transactions window (the whole log, newest first, to the same limit), and the archive run
// that moves the oldest 32,512 rows out of it into a new archive file. The archive's refusal of
// 32,768 rows is checked on the same site.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "dao/dao.h"
#include "history/archive.h"
#include "history/frmArchive.h"
#include "history/historylaunch.h"
#include "history/logdata.h"
#include "support/benchsite.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"

namespace {

// The log window is hidden as soon as it is shown, keeping its row count: the next opening fills
// the loaded window again, as an opening does while the window stays loaded.
struct LogWindowScript {
  ui::BoxScript boxes;
  ui::ModalScript modals;
  int rows = 0;
  LogWindowScript() {
    modals.on("frmXactions", [this](ui::Form& f) {
      rows = f.grid("Flx1").Rows() - 1;
      f.Hide();
    });
  }
};

void BM_LogWindow_ItemHistoryAtLimit(benchmark::State& state) {
  benchsite::site();
  LogWindowScript script;
  for (auto _ : state) history::OpenItemHistory(benchsite::HotItem, nullptr, true);
  state.counters["rows"] = script.rows;
  if (script.rows != history::LogRowLimit) state.SkipWithError("the window did not reach its row limit");
}
BENCHMARK(BM_LogWindow_ItemHistoryAtLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LogWindow_AllTransactions(benchmark::State& state) {
  benchsite::site();
  LogWindowScript script;
  for (auto _ : state) history::OpenAllTransactions();
  state.counters["rows"] = script.rows;
  if (script.rows != history::LogRowLimit) state.SkipWithError("the window did not reach its row limit");
}
BENCHMARK(BM_LogWindow_AllTransactions)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the archive window for the cut-off day, answering Yes: the titles of the boxes it showed,
// and the text of the last.
struct Shown {
  std::vector<std::string> titles;
  std::string last;
};
Shown archiveBefore(int day) {
  ui::BoxScript boxes;
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  history::frmArchive& w = ui::form<history::frmArchive>();
  w.text("Text1").setText(benchsite::logDate(day));
  w.text("Text3").setText(benchsite::logDate(day));
  w.Command4_Click();
  Shown shown;
  for (const ui::ShownBox& b : boxes.transcript()) shown.titles.push_back(b.title);
  if (!boxes.transcript().empty()) shown.last = boxes.transcript().back().prompt;
  return shown;
}

// The data files of the site whose names begin with `prefix`.
std::vector<std::filesystem::path> dataFiles(const std::string& prefix) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(benchsite::site().data))
    if (e.path().filename().string().rfind(prefix, 0) == 0) files.push_back(e.path());
  return files;
}

void removeArchives() {
  for (const auto& file : dataFiles("XACT_ARCHIVE_")) std::filesystem::remove(file);
}

long logRows(const std::string& path) {
  dao::Database db = dao::OpenDatabase(path, false, false, dao::connectString());
  return vb::CLng(db.OpenRecordset("Select Count(*) AS n from Trans")["n"].Value());
}

void BM_Archive32512Of1000000(benchmark::State& state) {
  benchsite::saveDataFile("gXact.mdb");
  const std::string log = benchsite::site().data + "/gXact.mdb";
  const long before = logRows(log);
  // 128 days of 256 rows: 32,768 rows, one more than an archive holds.
  if (const Shown shown = archiveBefore(128); shown.titles != std::vector<std::string>{"Limit Reached"}) {
    state.SkipWithError(("32,768 rows were not refused with Limit Reached: " + shown.last).c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    removeArchives();
    benchsite::restoreDataFile("gXact.mdb");
    state.ResumeTiming();
    if (const Shown shown = archiveBefore(127);
        shown.titles != std::vector<std::string>{"Ready to Archive", "Success"}) {
      state.SkipWithError(("the archive run failed: " + shown.last).c_str());
      break;
    }
  }
  long left = 0;
  history::countArchivable(benchsite::logDate(127), left);
  state.counters["left"] = static_cast<double>(left);
  // Every row is in exactly one of the two files.
  const std::vector<std::filesystem::path> archives = dataFiles("XACT_ARCHIVE_");
  const long live = logRows(log);
  const long archived = archives.size() == 1 ? logRows(archives[0].string()) : 0;
  state.counters["archived"] = static_cast<double>(archived);
  if (left != 0 || archived != 127 * benchsite::LogRowsPerDay || live + archived != before)
    state.SkipWithError(
        ("the log and the archive do not hold every row exactly once: " + std::to_string(live) + " + " +
         std::to_string(archived) + ", " + std::to_string(left) + " left")
            .c_str());
  removeArchives();
  benchsite::restoreDataFile("gXact.mdb");
}
BENCHMARK(BM_Archive32512Of1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return benchsite::runBenchmarks(argc, argv);
}
