// Figures in the reports as the user's desktop writes them, on an English, a German and a French
// desktop: the report lines on screen and in the printed PDF, the output grid with its sort, its
// CSV file as a spreadsheet program on the same desktop reads it, and its workbook.
#include "support/figures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "generator_fixture.h"
#include "host/settings.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/output/frmOutput.h"
#include "support/paste.h"
#include "support/pdftext.h"
#include "support/spreadsheetprogram.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/strings.h"
#include "workbook/workbook.h"

namespace {

using reporttest::GeneratorTest;
using reporttest::trimmed;
using testsupport::Desktop;
using Lines = std::vector<std::string>;

// The text for the desktop the test runs on.
std::string on(const char* english, const char* german, const char* french) {
  switch (testsupport::runningDesktop()) {
    case Desktop::English:
      return english;
    case Desktop::German:
      return german;
    default:
      return french;
  }
}

#define NNBSP "\xE2\x80\xAF"  // the French desktop's group separator

// A value line of the list reports: the figure right-aligned in the 109 columns of the pattern.
std::string valueLine(const std::string& figure) {
  return std::string(109 - vb::Len(figure), ' ') + figure;
}

class EveryDesktopReportFigures : public GeneratorTest {
 protected:
  EveryDesktopReportFigures() {
    SCOPED_TRACE(testsupport::desktopName(testsupport::runningDesktop()));
    item("A-1", "Anchor");
    item("B-2", "Bolt");
    lot("A-1", "MAIN", "R1", "1.5", {{"Cost", "9750.092"}});
    lot("A-1", "EAST", "E1", "2", {{"Cost", "390.919"}});
    lot("B-2", "WEST", "W1", "6.375", {{"Cost", "1.125"}});
  }
};

// Report [26]: the lines of the viewer, and the same figures read back from its printout.
TEST_F(EveryDesktopReportFigures, ValueReportsOnScreenAndInTheirPrintout) {
  std::string pdf;
  whileViewerShown = [&](ui::Form& viewer) {
    host::settings().BypassPrintPreview = 1;
    testsupport::click(viewer.button("Command8"));
    for (const ui::ShownBox& b : boxes.transcript())
      if (b.kind == "Print") pdf = b.answer;
  };
  const std::string total = on("15,414.148", "15.414,148", "15" NNBSP "414,148");
  const Lines byWarehouse = trimmed(runReport(16));
  EXPECT_EQ(byWarehouse, (Lines{"Warehouse" + std::string(95, ' ') + "Value", rule, "", "MAIN",
                                valueLine(on("14625.138", "14625,138", "14625,138")), "", "EAST",
                                valueLine(on("781.838", "781,838", "781,838")), "", "WEST",
                                valueLine(on("7.172", "7,172", "7,172")), "", rule,
                                "Total Number of Warehouses: 3", "Total Value: " + total}));
  ASSERT_FALSE(pdf.empty()) << "printed to a PDF file";
  // The text copied out of the PDF has a blank for the French desktop's narrow no-break space.
  const std::string printed = testsupport::pdfText(pdf);
  for (const std::string& figure : {on("14625.138", "14625,138", "14625,138"), "Total Value: " + total})
    EXPECT_NE(printed.find(vb::Replace(figure, NNBSP, " ")), std::string::npos) << figure << " in\n" << printed;

  // Report [21]: the figures of its rows, formatted once a run, and its totals.
  whileViewerShown = nullptr;
  const Lines ungrouped = trimmed(runReport(36));
  EXPECT_NE(std::find(ungrouped.begin(), ungrouped.end(),
                      std::string(52, ' ') + reports::PadRight(on("6.375", "6,375", "6,375"), 15) + " " +
                          reports::PadRight(on("1.125", "1,125", "1,125"), 21) +
                          reports::PadRight(on("7.172", "7,172", "7,172"), 20)),
            ungrouped.end());
  EXPECT_EQ(Lines(ungrouped.end() - 2, ungrouped.end()),
            (Lines{"Total item quantity: " + on("9.875", "9,875", "9,875"), "Total cost: " + total}))
      << "the total cost sums the extended costs the rows show";
}

// Report [33] in the output window: each quantity shown as the desktop writes it, sorted by its
// value, in a CSV file that a spreadsheet program on the same desktop reads as the same numbers,
// and in a workbook as numbers.
TEST_F(EveryDesktopReportFigures, AGridReportSortsAndExportsFiguresByTheirValue) {
  exec("gTalm.mdb", "Delete from Inventory");
  item("C-3", "Clamp");
  lot("A-1", "MAIN", "R1", "1125", {{"ReOrderPT", "2000"}, {"ReOrderQty", "10"}});
  lot("B-2", "MAIN", "R1", "1.125", {{"ReOrderPT", "5"}, {"ReOrderQty", "2.5"}});
  lot("C-3", "MAIN", "R1", "6.375", {{"ReOrderPT", "10"}, {"ReOrderQty", "1"}});
  const std::string csv = site.root() + "/low.csv";
  std::vector<std::string> shownQuantities, sortedQuantities;
  std::string opened, printed;
  whileGridShown = [&](ui::Form& output) {
    ui::FlexGrid& g = output.grid("MFG1");
    for (int r = 1; r <= 3; ++r) shownQuantities.push_back(g.ShownMatrix(r, 5));
    g.clickCell(0, 5);
    output.fire("MFG1", "DblClick");
    for (int r = 1; r <= 3; ++r) sortedQuantities.push_back(g.ShownMatrix(r, 5));
    boxes.answerFile(csv).answer(ui::vbOK);
    testsupport::click(output.button("Command3"));
    testsupport::click(output.button("Command1"));
    opened = boxes.transcript().back().prompt;
    modal.on("frmPrint", [](ui::Form& f) { f.Unload(); });
    testsupport::click(output.button("Command10"));
    printed = page();
  };
  runReport(45);
  EXPECT_EQ(shownQuantities, (Lines{on("1125.0", "1125,0", "1125,0"), on("1.125", "1,125", "1,125"),
                                    on("6.375", "6,375", "6,375")}));
  EXPECT_EQ(sortedQuantities, (Lines{on("1125.0", "1125,0", "1125,0"), on("6.375", "6,375", "6,375"),
                                     on("1.125", "1,125", "1,125")}))
      << "sorted by value, the first double-click from the largest";
  EXPECT_NE(printed.find("<b>" + on("6.375", "6,375", "6,375") + "</b>"), std::string::npos);

  // The spreadsheet program reads the figures of the CSV file as the stored quantities.
  const std::string read = site.root() + "/low-read.xlsx";
  testsupport::gnumericOpensCsv(csv, read);
  const workbook::Workbook byProgram = workbook::read(read);
  const workbook::Workbook exported = workbook::read(opened);
  for (const workbook::Workbook* book : {&byProgram, &exported}) {
    std::vector<double> quantities, reorderQuantities;
    for (int r = 2; r <= 4; ++r) {
      const workbook::Cell* q = book->cell(r, 5);
      const workbook::Cell* rq = book->cell(r, 7);
      ASSERT_TRUE(q && rq && q->kind == workbook::Cell::Kind::Number &&
                  rq->kind == workbook::Cell::Kind::Number)
          << (book == &exported ? "exported" : "read") << " row " << r;
      quantities.push_back(q->number);
      reorderQuantities.push_back(rq->number);
    }
    EXPECT_EQ(quantities, (std::vector<double>{1125, 6.375, 1.125}));
    EXPECT_EQ(reorderQuantities, (std::vector<double>{10, 1, 2.5}));
  }
}

}  // namespace
