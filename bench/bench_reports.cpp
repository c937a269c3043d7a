// Every built-in report of the report menu on the generated site (support/benchsite.h), run as
// the menu runs it: the viewer filled with the report's lines, or the output grid filled and
// shown for the grid reports. A prompt takes the first entry of its list (a warehouse, an item
// type, ...), a date range its proposed dates. One benchmark per report, named by its number.
// With TALLIMAR_REPORT_DUMP set to a folder, each report's lines or grid cells are written there
// (<number>.txt), so that two builds' outputs can be compared.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>
#include <fstream>
#include <string>

#include "reports/menu/catalogue.h"
#include "reports/menu/frmReports.h"
#include "reports/prompts/frmDateRange.h"
#include "reports/prompts/frmSelItem.h"
#include "support/benchsite.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/tree.h"

namespace {

// What a run showed: the viewer's lines or the output grid's rows.
struct Shown {
  int lines = 0, gridRows = 0;
};

// The file a report's output is dumped to; none unless TALLIMAR_REPORT_DUMP names a folder.
int dumpedReport = 0;
std::ofstream dumpFile() {
  const char* folder = std::getenv("TALLIMAR_REPORT_DUMP");
  if (folder == nullptr || *folder == 0) return {};
  return std::ofstream(std::string(folder) + "/" + std::to_string(dumpedReport) + ".txt", std::ios::binary);
}

struct ReportScripts {
  ui::BoxScript boxes;
  ui::ModalScript modals;
  Shown shown;
  ReportScripts() {
    modals.on("frmSelItem", [](ui::Form& f) {
      auto& prompt = static_cast<reports::frmSelItem&>(f);
      ui::ComboBox& list = prompt.combo("Combo1");
      if (list.ListCount() > 0) list.setText(list.List(0));
      prompt.Command3_Click();
    });
    modals.on("frmDateRange", [](ui::Form& f) { static_cast<reports::frmDateRange&>(f).Command3_Click(); });
    modals.on("frmRepDisplay", [this](ui::Form& f) {
      ui::ListBox& lines = f.list("List1");
      shown.lines = lines.ListCount();
      if (std::ofstream out = dumpFile(); out)
        for (int i = 0; i < lines.ListCount(); ++i) out << lines.List(i) << '\n';
      f.Unload();
    });
    modals.on("frmOutput", [this](ui::Form& f) {
      auto& grid = f.grid("MFG1");
      shown.gridRows = grid.Rows() - 1;
      if (std::ofstream out = dumpFile(); out)
        for (int r = 0; r < grid.Rows(); ++r) {
          for (int c = 0; c < grid.Cols(); ++c) out << grid.TextMatrix(r, c) << '\t';
          out << '\n';
        }
      f.Unload();
    });
  }
};

void runReport(benchmark::State& state, int number) {
  benchsite::site();
  ReportScripts scripts;
  reports::frmReports& menu = ui::form<reports::frmReports>();
  ui::Node* node = menu.tree("TV1").Nodes("_" + std::to_string(number));
  if (node == nullptr) {
    state.SkipWithError("the report is not in the menu");
    return;
  }
  dumpedReport = number;
  for (auto _ : state) {
    node->setSelected(true);
    menu.Command4_Click();
    // The windows closed during the report (the viewer, the output grid) are deleted once the
    // program is back in its event loop; the benchmark has none, so it deletes them here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["lines"] = scripts.shown.lines;
  state.counters["grid_rows"] = scripts.shown.gridRows;
  state.counters["boxes"] = static_cast<double>(scripts.boxes.transcript().size());
}

}  // namespace

int main(int argc, char** argv) {
  for (const reports::CatalogueEntry& e : reports::reportCatalogue()) {
    const std::string name = "BM_Report/" + std::to_string(e.number) + " " + e.caption;
    benchmark::RegisterBenchmark(name.c_str(), [n = e.number](benchmark::State& s) { runReport(s, n); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(2);
  }
  return benchsite::runBenchmarks(argc, argv);
}
