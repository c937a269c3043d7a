// A spreadsheet program that opens the workbook while a run goes on (its lock file appearing beside
// it, as LibreOffice writes one) stops the run before its next row. The program writes the copy it
// loaded over the workbook when its user saves: the marks that went in after it loaded the workbook
// keep their records, with the marks it loaded, so that the next run marks those rows without booking
// them again where that copy (holding those marks) was saved, and books the rest where the program
// was closed without saving. A workbook that cannot show whether it is that copy makes the run ask
// the user first. The marks it loaded go as at the end of every run, so a daily sheet whose marks
// are cleared the next morning books every day's rows, or asks where it cannot tell.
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

// The lines of the rows, "" each without `line`.
std::vector<std::string> linesOf(int from, int to, std::string (*line)(int)) {
  std::vector<std::string> out;
  for (int row = from; row <= to; ++row) out.push_back(line ? line(row) : "");
  return out;
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The daily sheet's four rows, typed into a new workbook at `file` as a spreadsheet program saves
// it, and what they book.
const std::vector<std::string> dayBooked = {"P1 1.0", "P1 2.0", "P2 1.0", "P3 1.0"};
void typeTheDailyRows(const std::string& file) {
  testsupport::gnumericWorkbook(
      file, {"Checkouts", ",", ",", "Item (Part Number),Quantity,WO,Employee,Warehouse,Location,Status",
             "P1,1", "P1,2,,ann lee", "p2,1,,,EAST,B2", "P3,1"});
}
void atDay(int day) {
  vb::setClock(
      [day] { return vb::DateTime{vb::DateSerial(2025, 3, day).serial + vb::TimeSerial(7, 0, 0).serial}; });
}

// Long enough after the last mark went in for a spreadsheet program opening the workbook then to
// have loaded it with that mark.
void waitPastTheMargin() {
  std::this_thread::sleep_for(bulk::openMargin + std::chrono::milliseconds(500));
}

// Ten rows of one unit of P1, which has ten on hand. A spreadsheet program opens the workbook during
// the run: every mark that went in from its loading on keeps its record, with the marks it loaded.
// Its copy saved over the workbook, holding the marks it loaded: the next run marks the rows whose
// marks it lacks without booking them, and books the rest. Saved where it loaded the workbook before
// any mark of the run (as its file dialog reads a file a moment before it locks it), or while the
// marks of every row went in together at the end: its copy cannot show that it is that copy, and
// the user, asked, says the rows were imported. Closed without saving: the next run books the rest.
// Each row is booked once.
TEST_F(XLImport, AWorkbookOpenedInASpreadsheetProgramDuringARunBooksNoRowTwice) {
  atDay(10);  // every row booked at the same time
  workbookOf(std::vector<Cells>(10, Cells{"P1", "1"}));
  const testsupport::SavedFiles start(site.root());
  testsupport::SpreadsheetProgram program(path);
  const std::vector<std::string> stopped = linesOf(5, 8, ok) + std::vector{stoppedBefore(program, 9)};
  struct Case {
    const char* what;
    int interval;        // ms the marks wait for the marks of the rows after them
    int loadAt, lockAt;  // the writings of marks during which the program loads and locks the workbook
    bool pastTheMargin;  // it loads the workbook once the marks before went in a while ago
    bool saved;
    std::vector<std::string> first;   // the first run's lines
    int marked;                       // rows marked by the first run
    std::vector<int> kept;            // their records kept
    bool asked;                       // the next run asks, answered "No": the rows were imported
    std::vector<std::string> second;  // the next run's lines
  } cases[] = {
      {"saved, the marks it loaded in its copy",
       0,
       3,
       3,
       true,
       true,
       linesOf(5, 7, ok) + std::vector{stoppedBefore(program, 8)},
       3,
       {7},
       false,
       std::vector{lostToProgram(7)} + linesOf(8, 14, ok)},
      {"saved, loaded before the first mark",
       0,
       1,
       4,
       false,
       true,
       stopped,
       4,
       {5, 6, 7, 8},
       true,
       linesOf(5, 8, nullptr) + linesOf(9, 14, ok)},
      {"closed without saving", 0, 1, 4, false, false, stopped, 4, {5, 6, 7, 8}, false, linesOf(9, 14, ok)},
      {"opened at the end, saved",
       3600000,
       1,
       1,
       false,
       true,
       linesOf(5, 14, ok) + std::vector{openedDuringRun(program)},
       10,
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
       true,
       linesOf(5, 14, nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    afresh(start);
    bulk::markInterval() = std::chrono::milliseconds(c.interval);
    runWith(path, [&](EditStep s, int edit) {
      if (s == EditStep::PackageWriting && edit == c.loadAt) {
        if (c.pastTheMargin) waitPastTheMargin();
        program.load();
      }
      if (s == EditStep::PackageWriting && edit == c.lockAt) program.lock();
    });
    EXPECT_EQ(body(), c.first);
    EXPECT_TRUE(red());
    std::vector<std::string> kept;
    for (const int row : c.kept) kept.push_back(std::to_string(row) + " P1\t1\t\t\t\t");
    EXPECT_EQ(bookedRecords(), kept);
    EXPECT_EQ(marks(c.marked), std::vector<std::string>(static_cast<std::size_t>(c.marked), "YES+"));

    if (c.saved) program.save();
    program.close();
    const std::string on = "03/10/2025 07:00:00 AM";
    std::vector<std::string> second = c.second;
    for (std::size_t i = 0; i < second.size(); ++i)
      if (second[i].empty()) second[i] = markedOnly(static_cast<int>(i) + 5, on);
    {
      const ClickInBoxes user("No");
      run(path);
      ASSERT_EQ(user.shown.size(), c.asked ? 1u : 0u);
      if (c.asked) {
        EXPECT_EQ(user.shown[0].first, "Rows Imported Before");
        EXPECT_NE(
            user.shown[0].second.find("Line item 5 (A: P1, B: 1): imported on " + on +
                                      " by TESTER in a run whose mark was lost to a spreadsheet program "
                                      "that had the spreadsheet open"),
            std::string::npos);
      }
    }
    EXPECT_EQ(body(), second);
    EXPECT_FALSE(red());
    EXPECT_EQ(booked(), std::vector<std::string>(10, "P1 1.0"));
    EXPECT_EQ(onHand()[0], "P1 MAIN/A1 0.0");
    EXPECT_EQ(marks(10), std::vector<std::string>(10, "YES+"));
    EXPECT_TRUE(bookedRecords().empty());
    run(path);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
  vb::setClock({});
}

// A daily sheet of four rows, its marks cleared and its rows typed again each morning, opened in a
// spreadsheet program during the first day's run. Opened once the second row's mark was in, the
// program loaded the marks, whose records go: the marks cleared the next morning without a run
// between, every row is booked. Opened while the third row's mark went in, that mark keeps its
// record until the program is closed without saving and the import run again, as the line says;
// the next morning every row is booked. Each day's rows are booked once.
TEST_F(XLImport, ADailySheetOpenedInASpreadsheetProgramDuringARunBooksEveryDaysRows) {
  const std::string file = site.root() + "/Daily.xlsx";
  const auto typeTheRows = [&] { typeTheDailyRows(file); };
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
    atDay(10);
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

    atDay(11);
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

// The daily sheet's run stopped with its records left and not run again that day; the next morning a
// new file at its path holds the same rows, unmarked. Where it lacks a mark the spreadsheet program
// loaded during the first day's run it is no copy of that program's, and its rows are booked. Where
// it cannot tell (the program loaded the workbook before the run's first mark, or locked it in the
// last seconds of a run whose marks went in together at the end; the marks of a run could not be
// written, and the file was made anew), the run asks before its first row: "Yes" books the rows as new,
// "No" marks them only. Counted in the window, the log and the stock.
TEST_F(XLImport, ANextDaysSheetRepeatingTheRowsIsBookedOrTheUserSaysWhetherItWas) {
  const std::string file = site.root() + "/Daily.xlsx";
  testsupport::SpreadsheetProgram program(file);
  const auto opens = [&](bool pastTheMargin) {
    if (pastTheMargin) waitPastTheMargin();
    program.load();
    program.lock();
  };
  const std::string on = "03/10/2025 07:00:00 AM";
  const std::vector<std::string> fourNew = linesOf(5, 8, ok);
  const std::vector<std::string> twoMarked = {markedOnly(5, on), markedOnly(6, on), ok(7), ok(8)};
  const std::vector<std::string> fourMarked = {markedOnly(5, on), markedOnly(6, on), markedOnly(7, on),
                                               markedOnly(8, on)};
  const testsupport::SavedFiles start(site.root());
  struct Case {
    const char* what;
    int interval;                                   // ms the first day's marks wait for those after them
    std::function<void(EditStep, int edit)> other;  // what another program does at a writing's step
    std::size_t dayOne;                             // rows the first day books
    const char* answer;                             // the user's answer; none: nothing asked
    const char* by;                                 // the kind of run the question names
    std::vector<std::string> dayTwo;                // the next day's lines
    std::string p1;                                 // P1 on hand then (ten at first)
  } cases[] = {
      {"opened past the margin as row 7's mark went in", 0,
       [&](EditStep s, int edit) {
         if (s == EditStep::PackageWriting && edit == 3) opens(true);
       },
       3, nullptr, "", fourNew, "P1 MAIN/A1 4.0"},
      {"loaded before the first mark, answered Yes", 0,
       [&](EditStep s, int edit) {
         if (s == EditStep::PackageWriting && edit == 1) program.load();
         if (s == EditStep::PackageWriting && edit == 2) program.lock();
       },
       2, "Yes", "whose mark was lost", fourNew, "P1 MAIN/A1 4.0"},
      {"loaded before the first mark, answered No", 0,
       [&](EditStep s, int edit) {
         if (s == EditStep::PackageWriting && edit == 1) program.load();
         if (s == EditStep::PackageWriting && edit == 2) program.lock();
       },
       2, "No", "whose mark was lost", twoMarked, "P1 MAIN/A1 7.0"},
      {"locked in the last seconds, answered Yes", 3600000,
       [&](EditStep s, int edit) {
         if (s == EditStep::PackageWriting && edit == 1) opens(false);
       },
       4, "Yes", "whose mark was lost", fourNew, "P1 MAIN/A1 4.0"},
      {"locked in the last seconds, answered No", 3600000,
       [&](EditStep s, int edit) {
         if (s == EditStep::PackageWriting && edit == 1) opens(false);
       },
       4, "No", "whose mark was lost", fourMarked, "P1 MAIN/A1 7.0"},
      {"the marks not written, the file made anew, answered Yes", 3600000, [&](EditStep, int) {}, 4, "Yes",
       "that stopped before marking it", fourNew, "P1 MAIN/A1 4.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    afresh(start);
    atDay(10);
    typeTheDailyRows(file);
    bulk::markInterval() = std::chrono::milliseconds(c.interval);
    int checks = 0;  // the marks fail where the case says so: the trial before the first row passes
    const bool marksFail = std::string(c.what).starts_with("the marks not written");
    workbook::setWriteCheckHook([&](const std::string&) { return !marksFail || ++checks <= 1; });
    runWith(file, c.other);
    workbook::setWriteCheckHook({});
    program.close();
    EXPECT_TRUE(red());
    EXPECT_EQ(booked(), std::vector<std::string>(dayBooked.begin(), dayBooked.begin() + c.dayOne));
    EXPECT_FALSE(bookedRecords().empty());
    if (marksFail && workbook::stampOf(file).born == 0)
      GTEST_SKIP() << "the file system keeps no birth times";

    atDay(11);
    typeTheDailyRows(file);  // a new file, the same rows
    std::vector<std::pair<std::string, std::string>> shown;
    {
      const ClickInBoxes user(c.answer ? c.answer : "No");
      run(file);
      shown = user.shown;
    }
    ASSERT_EQ(shown.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(shown[0].first, "Rows Imported Before");
      EXPECT_NE(shown[0].second.find("Line item 5 (A: P1, B: 1): imported on " + on + " by TESTER in a run " +
                                     c.by),
                std::string::npos)
          << shown[0].second;
    }
    EXPECT_EQ(body(), c.dayTwo);
    EXPECT_FALSE(red());
    const long dayTwo = std::count_if(c.dayTwo.begin(), c.dayTwo.end(), [](const std::string& l) {
      return l.ends_with("successful imported.");
    });
    EXPECT_EQ(counts(), std::to_string(dayTwo) + "/0");
    std::vector<std::string> both(dayBooked.begin(), dayBooked.begin() + c.dayOne);
    both.insert(both.end(), dayBooked.end() - dayTwo, dayBooked.end());
    EXPECT_EQ(booked(), both);
    EXPECT_EQ(onHand()[0], c.p1);
    EXPECT_EQ(marks(4, file), std::vector<std::string>(4, "YES+"));
    EXPECT_TRUE(bookedRecords().empty());
  }
  vb::setClock({});
}

}  // namespace
}  // namespace bulktest
