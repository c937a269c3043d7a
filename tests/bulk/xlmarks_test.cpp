// The workbook check-out import's marks in the workbooks people use: one saved by a spreadsheet
// program is imported, marked and opens whole afterwards; marks that another program writes over
// during a run or after it are put back without booking their rows again, as the rows' records
// stay until a later run sees the marks; a record is taken only by a file that holds the same rows
// as its workbook; and a run that is refused says its own reason once.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/sitefiles.h"
#include "support/spreadsheetprogram.h"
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
// back without booking their rows again and ends with every row marked. The rows' records stay
// until the next run sees the marks; that run books nothing. An older copy put in place after the
// run ended is marked by the next run, which books nothing either.
TEST_F(XLImport, MarksLostToAnotherProgramArePutBackAndNoRowIsBookedTwice) {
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
      {"an older copy renamed over it after the run", [](EditStep, int) {}, {ok(5), ok(6), ok(7), ok(8)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::destroyForms();
    start.restore();
    window().Show();
    int edit = 0;
    workbook::setEditStepHook([&](EditStep s) {
      if (s == EditStep::PackageWriting) ++edit;
      c.other(s, edit);
    });
    run(path);
    workbook::setEditStepHook({});
    EXPECT_EQ(body(), c.body);
    EXPECT_EQ(counts(), "4/0");
    EXPECT_FALSE(red());
    EXPECT_EQ(marks(4), allMarked);
    EXPECT_EQ(booked(), once);
    EXPECT_EQ(bookedRecords().size(), 4u);
    if (fs::exists(older)) {
      fs::rename(older, path);
      run(path);
      EXPECT_EQ(body(), (std::vector<std::string>{earlier(5), earlier(6), earlier(7), earlier(8)}));
      EXPECT_EQ(marks(4), allMarked);
    }
    run(path);
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_EQ(booked(), once);
    EXPECT_TRUE(bookedRecords().empty());
  }
}

// Daily sheets made from one template: Monday's run stopped after it booked row 6, and Tuesday's
// sheet holds the same row 6 among other rows. Tuesday's run books its own row, and Monday's next
// run marks Monday's without booking it. A copy of Monday's sheet (the same rows) takes Monday's
// record, naming Monday's workbook, and Monday's own run then marks its row too. Each row is
// booked once.
TEST_F(XLImport, ARecordIsTakenOnlyByAFileHoldingTheSameRowsAsItsWorkbook) {
  const std::string monday = site.root() + "/Monday.xlsx", tuesday = site.root() + "/Tuesday.xlsx",
                    copy = site.root() + "/elsewhere/Monday (copy).xlsx";
  saveRows(monday, {{"P1", "1"}, {"P1", "2"}});
  saveRows(tuesday, {{"P3", "1"}, {"P1", "2"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 2, monday);
  ASSERT_EQ(bookedRecords(), (std::vector<std::string>{"5 P1\t1\t\t\t\t", "6 P1\t2\t\t\t\t"}));
  const testsupport::SavedFiles killed(site.root());

  run(tuesday);
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6)}));
  run(monday);
  EXPECT_EQ(body(), std::vector<std::string>{earlier(6)});
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P3 1.0", "P1 2.0"}));
  for (const std::string& file : {monday, tuesday}) {
    EXPECT_EQ(marks(2, file), (std::vector<std::string>{"YES+", "YES+"}));
    run(file);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
  EXPECT_TRUE(bookedRecords().empty());

  ui::destroyForms();
  killed.restore();
  window().Show();
  fs::create_directories(fs::path(copy).parent_path());
  fs::copy_file(monday, copy);
  run(copy);
  EXPECT_EQ(body(), std::vector<std::string>{earlier(6, monday)});
  run(monday);
  EXPECT_EQ(body(), std::vector<std::string>{earlier(6)});
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0"}));
  for (const std::string& file : {copy, monday})
    EXPECT_EQ(marks(2, file), (std::vector<std::string>{"YES+", "YES+"}));
}

// One workbook used day after day: a row added below those marked, then the next day's rows in
// place of the old ones, the first as the first was the day before. The records whose marks were
// seen among the earlier rows wait for those rows and leave the new ones to be booked, each once.
TEST_F(XLImport, AWorkbookUsedDayAfterDayBooksEachNewRowOnce) {
  workbookOf({{"P1", "1"}});
  window().Show();
  run(path);
  editRows([](std::vector<Cells>& rows) { rows.push_back({"P3", "1"}); });
  run(path);
  EXPECT_EQ(body(), std::vector<std::string>{ok(6)});
  saveRows(path, {{"P1", "1"}, {"P1", "2"}});
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6)}));
  EXPECT_FALSE(red());
  EXPECT_EQ(marks(2), (std::vector<std::string>{"YES+", "YES+"}));
  run(path);
  EXPECT_EQ(body(), std::vector<std::string>{});
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P3 1.0", "P1 1.0", "P1 2.0"}));
}

// A copy saved before a row was added below, put back in the workbook's place after the run that
// booked every row (a folder-sync client on another computer): its rows are marked, not booked.
TEST_F(XLImport, AnOlderCopyFromBeforeARowWasAddedBooksNothingAgain) {
  const std::string older = site.root() + "/older.xlsx";
  saveRows(older, {{"P1", "1"}, {"P1", "2"}});
  saveRows(path, {{"P1", "1"}, {"P1", "2"}, {"P3", "1"}});
  window().Show();
  run(path);
  fs::rename(older, path);
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{earlier(5), earlier(6)}));
  EXPECT_EQ(marks(2), (std::vector<std::string>{"YES+", "YES+"}));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P3 1.0"}));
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
