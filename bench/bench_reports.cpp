// Every built-in report of the report menu on the generated site (support/benchsite.h), run as
// the menu runs it: the viewer filled with the report's lines, or the output grid filled and
// shown for the grid reports. A prompt takes the first entry of its list (a warehouse, an item
// type, ...), a date range its proposed dates. One benchmark per report, named by its number.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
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
      shown.lines = f.list("List1").ListCount();
      f.Unload();
    });
    modals.on("frmOutput", [this](ui::Form& f) {
      shown.gridRows = f.grid("MFG1").Rows() - 1;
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
