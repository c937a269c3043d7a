// A spreadsheet program that opens the workbook while a run goes on (its lock file appearing beside
// it, as LibreOffice writes one) stops the run before its next row. The program writes the copy it
// loaded over the workbook when its user saves: the marks that went in after it loaded the workbook
// keep their records, so that the next run marks those rows without booking them again where that
// copy was saved, and books the rest where the program was closed without saving. The marks it
// loaded go as at the end of every run, so a daily sheet whose marks are cleared the next morning
// books every day's rows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <thread>

#include "support/sitefiles.h"
#include "support/spreadsheetprogram.h"
#include "vb/dates.h"
#include "xlimport_fixture.h"

namespace bulktest {
namespace {

using workbook::EditStep;

// The line of a run that a spreadsheet program opened the workbook during.
std::string openedDuringRun(const testsupport::SpreadsheetProgram& program) {
  return "ERROR: The import spreadsheet was opened in another program (Ann Lee (ann) on DESK2, since "
         "10.03.2025 09:30) during this run; its copy there may lack the marks of this run. Close it there "
         "without saving it, or save it there, and run the import again (where no program has it open, "
         "remove its lock file " +
         program.lockFile() + "): the rows already imported will not be imported twice.";
}
std::string stoppedBefore(const testsupport::SpreadsheetProgram& program, int row) {
  return openedDuringRun(program) + " Import stopped before line item " + std::to_string(row) +
         "; the next run imports the rows left.";
}

std::vector<std::string> linesOf(int from, int to, std::string (*line)(int)) {
  std::vector<std::string> out;
  for (int row = from; row <= to; ++row) out.push_back(line(row));
  return out;
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Long enough after the last mark went in for a spreadsheet program opening the workbook then to
// have loaded it with that mark.
void waitPastTheMargin() {
  std::this_thread::sleep_for(bulk::openMargin + std::chrono::milliseconds(500));
}

// Ten rows of one unit of P1, which has ten on hand. A spreadsheet program loads the workbook while
// a mark is being written (as its file dialog reads a file, a moment before it locks it) and locks
// it while a later one is: every mark that went in from its loading on keeps its record. Its copy,
// without those marks, saved over the workbook: the next run marks those rows without booking them
// and books the rest. Closed without saving: the next run books the rest. Opened while the marks of
// every row go in together at the end: the run ends with the same line, and the copy saved over
// the workbook books nothing again. Each row is booked once.
TEST_F(XLImport, AWorkbookOpenedInASpreadsheetProgramDuringARunBooksNoRowTwice) {
  workbookOf(std::vector<Cells>(10, Cells{"P1", "1"}));
  const testsupport::SavedFiles start(site.root());
  testsupport::SpreadsheetProgram program(path);
  const std::vector<std::string> stopped = linesOf(5, 8, ok) + std::vector{stoppedBefore(program, 9)};
  struct Case {
    const char* what;
    int interval;        // ms the marks wait for the marks of the rows after them
    int loadAt, lockAt;  // the writings of marks during which the program loads and locks the workbook
    bool saved;
    std::vector<std::string> first, second;  // the runs' lines
    int marked;                              // rows marked by the first run
  } cases[] = {
      {"saved", 0, 1, 4, true, stopped, linesOf(5, 8, lostToProgram) + linesOf(9, 14, ok), 4},
      {"closed without saving", 0, 1, 4, false, stopped, linesOf(9, 14, ok), 4},
      {"opened at the end, saved", 3600000, 1, 1, true,
       linesOf(5, 14, ok) + std::vector{openedDuringRun(program)}, linesOf(5, 14, lostToProgram), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::destroyForms();
    start.restore();
    window().Show();
    bulk::markInterval() = std::chrono::milliseconds(c.interval);
    runWith(path, [&](EditStep s, int edit) {
      if (s == EditStep::PackageWriting && edit == c.loadAt) program.load();
      if (s == EditStep::PackageWriting && edit == c.lockAt) program.lock();
    });
    EXPECT_EQ(body(), c.first);
    EXPECT_TRUE(red());
    std::vector<std::string> kept;
    for (int row = 5; row < 5 + c.marked; ++row) kept.push_back(std::to_string(row) + " P1\t1\t\t\t\t");
    EXPECT_EQ(bookedRecords(), kept);
    EXPECT_EQ(marks(c.marked), std::vector<std::string>(static_cast<std::size_t>(c.marked), "YES+"));

    if (c.saved) program.save();
    program.close();
    run(path);
    EXPECT_EQ(body(), c.second);
    EXPECT_FALSE(red());
    EXPECT_EQ(booked(), std::vector<std::string>(10, "P1 1.0"));
    EXPECT_EQ(marks(10), std::vector<std::string>(10, "YES+"));
    EXPECT_TRUE(bookedRecords().empty());
    run(path);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
}

// A daily sheet of four rows, its marks cleared and its rows typed again each morning, opened in a
// spreadsheet program during the first day's run. Opened once the second row's mark was in, the
// program loaded the marks, whose records go: the marks cleared the next morning without a run
// between, every row is booked. Opened while the third row's mark went in, that mark keeps its
// record until the program is closed without saving and the import run again, as the line says;
// the next morning every row is booked. Each day's rows are booked once.
TEST_F(XLImport, ADailySheetOpenedInASpreadsheetProgramDuringARunBooksEveryDaysRows) {
  const std::string file = site.root() + "/Daily.xlsx";
  const std::vector<std::string> day = {"P1,1", "P1,2,,ann lee", "p2,1,,,EAST,B2", "P3,1"},
                                 dayBooked = {"P1 1.0", "P1 2.0", "P2 1.0", "P3 1.0"};
  const auto typeTheRows = [&] {
    std::vector<std::string> rows = {"Checkouts", ",", ",",
                                     "Item (Part Number),Quantity,WO,Employee,Warehouse,Location,Status"};
    rows.insert(rows.end(), day.begin(), day.end());
    testsupport::gnumericWorkbook(file, rows);
  };
  testsupport::SpreadsheetProgram program(file);
  const auto opens = [&] {
    waitPastTheMargin();
    program.load();
    program.lock();
  };
  const testsupport::SavedFiles start(site.root());
  struct Case {
    const char* what;
    std::function<void(EditStep, int edit)> other;  // what the program does at the step of a writing
    int stoppedBefore;
    std::vector<std::string> records, again;  // records after the first run; the lines of a run after
  } cases[] = {
      {"opened once row 6's mark was in, cleared the next morning",
       [&](EditStep s, int edit) {
         // Between the rows: once the run has gone on from that writing.
         if (s == EditStep::Renamed && edit == 2)
           QMetaObject::invokeMethod(qApp, opens, Qt::QueuedConnection);
       },
       7,
       {},
       {}},
      {"opened as row 7's mark went in, closed, run again, cleared the next morning",
       [&](EditStep s, int edit) {
         if (s == EditStep::PackageWriting && edit == 3) opens();
       },
       8,
       {"7 p2\t1\t\t\tEAST\tB2"},
       {ok(8)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::destroyForms();
    start.restore();
    window().Show();
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(7, 0, 0).serial}; });
    typeTheRows();
    runWith(file, c.other);
    EXPECT_EQ(body(),
              linesOf(5, c.stoppedBefore - 1, ok) + std::vector{stoppedBefore(program, c.stoppedBefore)});
    EXPECT_EQ(bookedRecords(), c.records);
    program.close();
    if (!c.again.empty()) {
      run(file);
      EXPECT_EQ(body(), c.again);
      EXPECT_TRUE(bookedRecords().empty());
    }
    const std::size_t dayOne = static_cast<std::size_t>(c.stoppedBefore - 5) + c.again.size();
    EXPECT_EQ(booked(), std::vector<std::string>(dayBooked.begin(), dayBooked.begin() + dayOne));

    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 11).serial + vb::TimeSerial(7, 0, 0).serial}; });
    typeTheRows();  // the marks cleared, the day's rows typed again
    run(file);
    EXPECT_EQ(body(), linesOf(5, 8, ok));
    EXPECT_FALSE(red());
    EXPECT_EQ(marks(4, file), std::vector<std::string>(4, "YES+"));
    const std::vector<std::string> all = booked();
    EXPECT_EQ(std::vector<std::string>(all.end() - 4, all.end()), dayBooked);
    EXPECT_TRUE(bookedRecords().empty());
  }
  vb::setClock({});
}

}  // namespace
}  // namespace bulktest
