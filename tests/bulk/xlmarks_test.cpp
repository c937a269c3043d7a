// The workbook check-out import's marks in the workbooks people use: one saved by a spreadsheet
// program is imported, marked and opens whole afterwards; a sheet used day after day (its marks
// cleared each morning, a new file from yesterday's template, days in turn) books each day's rows;
// marks that another program writes over during a run are put back without booking their rows
// again; and a run that is refused says its own reason once.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/sitefiles.h"
#include "support/spreadsheetprogram.h"
#include "vb/dates.h"
#include "vb/strings.h"
#include "xlimport_fixture.h"

namespace bulktest {
namespace {

namespace fs = std::filesystem;

TEST_F(XLImport, AWorkbookSavedByASpreadsheetProgramIsImportedMarkedAndOpensWhole) {
  const std::string header = "Item (Part Number),Quantity,WO,Employee,Warehouse,Location,Status";
  testsupport::gnumericWorkbook(path,
                                {"Checkouts", ",", ",", header, "P1,1", "P1,2,,ann lee", "p2,1,,,EAST,B2"});
  window().Show();
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6), ok(7)}));
  EXPECT_FALSE(red());
  EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "YES+"}));
  const testsupport::ReadBySpreadsheetProgram shown = testsupport::readByGnumeric(path);
  EXPECT_EQ(shown.complaints, "");
  EXPECT_EQ(shown.rows,
            (std::vector<std::string>{"Checkouts,,,,,,", ",,,,,,", ",,,,,,",
                                      "\"Item (Part Number)\"," + header.substr(19), "P1,1,,,,,YES",
                                      "P1,2,,\"ann lee\",,,YES", "p2,1,,,EAST,B2,YES"}));
  run(path);
  EXPECT_EQ(body(), std::vector<std::string>{});
  EXPECT_EQ(logRows(), (std::vector<std::string>{"P1 1.0 TESTER Checked-out inventory. - Tx #000000001.",
                                                 "P1 2.0 ANN LEE Checked-out inventory. - Tx #000000002.",
                                                 "P2 1.0 TESTER Checked-out inventory. - Tx #000000003."}));
  EXPECT_TRUE(bookedRecords().empty());
}

// Another program puts a file in the workbook's place while a run goes on, as a folder-sync client
// or an editor that saves by renaming does: an older copy after the second mark, or a copy of the
// workbook taken while the last mark was written, after that mark. The run puts the lost marks
// back without booking their rows again, ends with every row marked and leaves no records; the
// next run books nothing.
TEST_F(XLImport, MarksLostToAnotherProgramDuringARunArePutBackAndNoRowIsBookedTwice) {
  using workbook::EditStep;
  workbookOf({{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}, {"P1", "1"}});
  const std::string older = site.root() + "/older.xlsx", aside = site.root() + "/aside.xlsx";
  fs::copy_file(path, older);
  const testsupport::SavedFiles start(site.root());
  const std::vector<std::string> once = {"P1 1.0", "P1 2.0", "P2 1.0", "P1 1.0"}, allMarked(4, "YES+");
  struct Case {
    const char* what;
    std::function<void(EditStep, int edit)> other;  // what the other program does at the step of an edit
    std::vector<std::string> body;
  } cases[] = {
      {"an older copy renamed over it after the second mark",
       [&](EditStep s, int edit) {
         if (s == EditStep::Renamed && edit == 2) fs::rename(older, path);
       },
       {ok(5), ok(6), ok(7), putBack(5), putBack(6), ok(8)}},
      {"a copy of itself taken while the last mark was written, renamed over it after",
       [&](EditStep s, int edit) {
         if (s == EditStep::CopyWritten && edit == 4) fs::copy_file(path, aside);
         if (s == EditStep::Renamed && edit == 4) fs::rename(aside, path);
       },
       {ok(5), ok(6), ok(7), ok(8), putBack(8)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::destroyForms();
    start.restore();
    window().Show();
    runWith(path, c.other);
    EXPECT_EQ(body(), c.body);
    EXPECT_EQ(counts(), "4/0");
    EXPECT_FALSE(red());
    EXPECT_EQ(marks(4), allMarked);
    EXPECT_EQ(booked(), once);
    EXPECT_TRUE(bookedRecords().empty());
    run(path);
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_EQ(booked(), once);
  }
}

// A sheet used day after day, saved by a spreadsheet program each morning, the clock a day on
// between the runs: its marks cleared and the same rows typed again; a new file made from the
// template each day, yesterday's kept with its marks; one file holding Monday's rows, Tuesday's,
// then Monday's again. Every day's rows are booked, each once, and marked.
TEST_F(XLImport, ASheetUsedDayAfterDayBooksEveryDaysRows) {
  const std::vector<std::string> monday = {"P1,1", "P1,2,,ann lee", "p2,1,,,EAST,B2"},
                                 tuesday = {"P3,1", "P1,1"};
  const std::string header = "Item (Part Number),Quantity,WO,Employee,Warehouse,Location,Status";
  struct Day {
    std::string file;
    std::vector<std::string> rows;
  };
  struct Case {
    const char* what;
    std::vector<Day> days;
  } cases[] = {
      {"the marks cleared each morning",
       {{"Daily.xlsx", monday}, {"Daily.xlsx", monday}, {"Daily.xlsx", monday}}},
      {"a new file from the template each day",
       {{"Monday.xlsx", monday}, {"Tuesday.xlsx", monday}, {"Wednesday.xlsx", monday}}},
      {"days in turn", {{"Daily.xlsx", monday}, {"Daily.xlsx", tuesday}, {"Daily.xlsx", monday}}},
  };
  const testsupport::SavedFiles start(site.root());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::destroyForms();
    start.restore();
    window().Show();
    std::vector<std::string> bookedSoFar;
    int day = 10;
    for (const Day& d : c.days) {
      SCOPED_TRACE(d.file);
      vb::setClock([day] {
        return vb::DateTime{vb::DateSerial(2025, 3, day).serial + vb::TimeSerial(7, 0, 0).serial};
      });
      ++day;
      const std::string file = site.root() + "/" + d.file;
      std::vector<std::string> rows = {"Checkouts", ",", ",", header};
      rows.insert(rows.end(), d.rows.begin(), d.rows.end());
      testsupport::gnumericWorkbook(file, rows);
      run(file);
      std::vector<std::string> oks;
      for (std::size_t r = 0; r < d.rows.size(); ++r) {
        oks.push_back(ok(5 + static_cast<int>(r)));
        const std::string item = d.rows[r].substr(0, d.rows[r].find(','));
        const std::string qty = d.rows[r].substr(item.size() + 1, 1);
        bookedSoFar.push_back(vb::UCase(item) + " " + qty + ".0");
      }
      EXPECT_EQ(body(), oks);
      EXPECT_FALSE(red());
      EXPECT_EQ(marks(static_cast<int>(d.rows.size()), file),
                std::vector<std::string>(d.rows.size(), "YES+"));
      EXPECT_EQ(booked(), bookedSoFar);
      EXPECT_TRUE(bookedRecords().empty());
      run(file);
      EXPECT_EQ(body(), std::vector<std::string>{});
    }
  }
  vb::setClock({});
}

// A run refused before its first row says why, once: a workbook with a second name (a hard link),
// one that cannot be written, the records of earlier runs that cannot be read. Nothing is booked.
TEST_F(XLImport, ARefusedRunSaysItsOwnReasonOnce) {
  workbookOf({{"P1", "1"}});
  struct Case {
    const char* what;
    std::function<void()> make, undo;
    std::string reason;
  } cases[] = {
      {"a hard link", [&] { fs::create_hard_link(path, site.root() + "/second.xlsx"); },
       [&] { fs::remove(site.root() + "/second.xlsx"); },
       "The import spreadsheet has another name (a hard link), which its marks would not reach; import a "
       "copy of "
       "it instead."},
      {"cannot be written", [] { workbook::setWriteCheckHook([](const std::string&) { return false; }); },
       [] { workbook::setWriteCheckHook({}); },
       "The import spreadsheet cannot be written (the file or its folder may not be written)."},
      {"records unreadable", [&] { items().Execute("Alter table XLBooked drop column RowCells"); },
       [&] { items().Execute("Alter table XLBooked add column RowCells memo"); },
       "The rows booked by earlier runs cannot be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    run(path);
    c.undo();
    EXPECT_EQ(lines(),
              (std::vector<std::string>{kOpening, kValidating, "ERROR: " + c.reason, "Import ABORTED."}));
    EXPECT_EQ(counts(), "0/1");
    EXPECT_TRUE(red());
  }
  EXPECT_TRUE(booked().empty());
  run(path);
  EXPECT_EQ(body(), std::vector<std::string>{ok(5)});
}

}  // namespace
}  // namespace bulktest
