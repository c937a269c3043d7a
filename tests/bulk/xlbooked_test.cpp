// The workbook check-out import stopped between a row's booking and its mark (killed, or its writes
// failing): the next run of that workbook (the same file) marks the row at its place without booking
// it again, and every row is booked once. Another workbook never takes the record, and a row changed
// at its place since is said once and booked. Records of earlier versions go, or are asked about.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/fitcheck.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "support/sitefiles.h"
#include "vb/dates.h"
#include "xlimport_fixture.h"

namespace bulktest {
namespace {

namespace fs = std::filesystem;

const bool kFaultLayer = (iofaults::install(), true);

class XLBooked : public XLImport {
 protected:
  XLBooked() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(9, 30, 0).serial}; });
  }
  ~XLBooked() override { vb::setClock({}); }

  // The line of a row booked by a run that stopped, which the row at its place is no longer.
  std::string changed(int row, const std::string& cells) {
    return "ERROR: A run that stopped imported row " + std::to_string(row) + " of " + path + " (" + cells +
           ") on 03/10/2025 09:30:00 AM without marking it, and row " + std::to_string(row) +
           " holds other cells now: check that it is not imported twice.";
  }
  // Every row of the workbook holds the green "YES" of an issued row.
  static bool allMarked(const std::string& file) {
    const std::vector<Cells> rows = rowsOf(file);
    return std::all_of(rows.begin(), rows.end(), [](const Cells& r) { return r[6] == "YES+"; });
  }
};

// A run killed between a booking and its mark: while the changed workbook was written beside it
// (half of it there), after it was written, after it replaced the workbook (the record not yet
// removed); and, its marks going in together at the end, after its third booking and before the
// marks. The next run takes over the killed run's claim, marks the rows booked without booking them
// again (the one beside an identical row too) and books the others.
TEST_F(XLBooked, ARunKilledBetweenABookingAndItsMarkIsCompletedByTheNextRun) {
  using workbook::EditStep;
  workbookOf({{"P1", "2"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}});
  const testsupport::SavedFiles start(site.root());
  const std::string row5 = "5 P1\t2\t\t\t\t", row6 = "6 P1\t2\t\t\t\t", row7 = "7 p2\t1\t\t\tEAST\tB2";
  struct Case {
    const char* what;
    bool together;  // the marks go in at the end of the run
    EditStep step;
    std::size_t leftBeside;
    std::vector<std::string> records, rerun;
  } cases[] = {
      {"writing the second mark", false, EditStep::PackageWriting, 1, {row6}, {earlier(6), ok(7)}},
      {"the second mark written beside", false, EditStep::CopyWritten, 1, {row6}, {earlier(6), ok(7)}},
      {"the second mark in place", false, EditStep::Renamed, 0, {row6}, {ok(7)}},
      {"the marks of three bookings written beside",
       true,
       EditStep::CopyWritten,
       1,
       {row5, row6, row7},
       {earlier(5), earlier(6), earlier(7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::destroyForms();
    start.restore();
    window().Show();
    if (c.together) bulk::markInterval() = std::chrono::hours(1);
    runKilledAt(c.step, c.together ? 1 : 2);
    bulk::markInterval() = std::chrono::milliseconds(0);
    EXPECT_EQ(leftovers().size(), c.leftBeside);
    EXPECT_TRUE(fs::exists(claimFile()));  // the claim of the killed run, taken over by the next
    EXPECT_EQ(bookedRecords(), c.records);
    EXPECT_EQ(logRows().size(), c.together ? 3u : 2u);

    window().text("Text1").setText(path);
    testsupport::click(window().button("Command13"));
    EXPECT_EQ(body(), c.rerun);
    EXPECT_EQ(counts(), c.together ? "0/0" : "1/0");
    EXPECT_FALSE(red());
    EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "YES+"}));
    EXPECT_EQ(onHand()[0], "P1 MAIN/A1 6.0");
    EXPECT_EQ(onHand()[2], "P2 EAST/B2 2.0");
    EXPECT_EQ(logRows(), (std::vector<std::string>{"P1 2.0 TESTER Checked-out inventory. - Tx #000000001.",
                                                   "P1 2.0 TESTER Checked-out inventory. - Tx #000000002.",
                                                   "P2 1.0 TESTER Checked-out inventory. - Tx #000000003."}));
    EXPECT_TRUE(leftovers().empty());
    EXPECT_FALSE(fs::exists(claimFile()));
    EXPECT_TRUE(bookedRecords().empty());  // the marks were read back
    run(path);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
}

// Another program puts the workbook as it was before the run in its place just as the record of
// row 5, its mark read back, goes. Row 6's booking reads it and finds row 5's mark lost; the first
// write of that booking fails, and the booking is tried again. The run is killed while it puts the
// mark back: row 5's record stands again all the same, and the next run marks rows 5 and 6 without
// booking them again.
TEST_F(XLBooked, AMarkLostAfterItsRecordWentIsRecordedAgainUntilItIsBackIn) {
  using workbook::EditStep;
  workbookOf({{"P1", "1"}, {"P1", "2"}});
  const std::string before = site.root() + "/before.xlsx";
  fs::copy_file(path, before);
  window().Show();
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works on this test's site
  EXPECT_EXIT(
      {
        int edit = 0;
        workbook::setEditStepHook([&](EditStep s) {
          if (s == EditStep::PackageWriting && ++edit == 2) ::raise(SIGKILL);  // putting the mark back
          if (s == EditStep::Renamed && edit == 1)
            iofaults::atNext(iofaults::Kind::Unlink, [&] {
              fs::rename(before, path);
              iofaults::arm(iofaults::Kind::Write, 1);
            });
        });
        run(path);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0"}));
  EXPECT_EQ(bookedRecords(), (std::vector<std::string>{"5 P1\t1\t\t\t\t", "6 P1\t2\t\t\t\t"}));

  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{earlier(5), earlier(6)}));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0"}));
  EXPECT_EQ(marks(2), (std::vector<std::string>{"YES+", "YES+"}));
  EXPECT_TRUE(bookedRecords().empty());
}

// Killed after it booked row 6 and before its mark: the record is taken by that workbook alone, by
// its name or, renamed, by its file, for the row at its place still holding what was booked. A copy
// of it in another folder, and another day's sheet holding the same row, are other workbooks that
// book their own rows; the workbook's run then marks its row. A row changed or removed at the
// record's place is said once with the cells that were booked, and the rows are booked.
TEST_F(XLBooked, ARecordIsTakenByItsWorkbookAloneForTheRowAtItsPlace) {
  workbookOf({{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}});
  const testsupport::SavedFiles start(site.root());
  const std::string copy = site.root() + "/elsewhere/Checkouts.xlsx", renamed = site.root() + "/Monday.xlsx",
                    tuesday = site.root() + "/Tuesday.xlsx";
  const std::vector<std::string> once = {"P1 1.0", "P1 2.0", "P2 1.0"};
  struct Case {
    const char* what;
    std::function<std::string()> apply;  // changes the files; returns the workbook the user runs
    std::vector<std::string> body, booked;
    bool leftToTheWorkbook;  // the record waits for the workbook, whose run then marks its row
  } cases[] = {
      {"the workbook renamed",
       [&] {
         fs::rename(path, renamed);
         return renamed;
       },
       {earlier(6), ok(7)},
       once,
       false},
      {"the workbook", [&] { return path; }, {earlier(6), ok(7)}, once, false},
      {"a copy in another folder",
       [&] {
         fs::create_directories(fs::path(copy).parent_path());
         fs::copy_file(path, copy);
         return copy;
       },
       {ok(6), ok(7)},
       {"P1 1.0", "P1 2.0", "P1 2.0", "P2 1.0", "P2 1.0"},
       true},
      {"another day's sheet with the same row",
       [&] {
         saveRows(tuesday, {{"P3", "1"}, {"P1", "2"}});
         return tuesday;
       },
       {ok(5), ok(6)},
       {"P1 1.0", "P1 2.0", "P3 1.0", "P1 2.0", "P2 1.0"},
       true},
      {"the row changed",
       [&] {
         editRows([](std::vector<Cells>& rows) { rows[1][1] = "3"; });
         return path;
       },
       {changed(6, "A: P1, B: 2"), ok(6), ok(7)},
       {"P1 1.0", "P1 2.0", "P1 3.0", "P2 1.0"},
       false},
      {"the row removed",
       [&] {
         editRows([](std::vector<Cells>& rows) { rows.erase(rows.begin() + 1); });
         return path;
       },
       {changed(6, "A: P1, B: 2"), ok(6)},
       once,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    afresh(start);
    runKilledAt(workbook::EditStep::CopyWritten, 2);
    ASSERT_EQ(bookedRecords(), std::vector<std::string>{"6 P1\t2\t\t\t\t"});
    const std::string file = c.apply();
    run(file);
    EXPECT_EQ(body(), c.body);
    EXPECT_EQ(testsupport::fitFaults(window()), std::vector<std::string>{});  // the long lines scroll
    EXPECT_TRUE(allMarked(file));
    if (c.leftToTheWorkbook) {
      EXPECT_EQ(bookedRecords(), std::vector<std::string>{"6 P1\t2\t\t\t\t"});
      run(path);
      EXPECT_EQ(body(), (std::vector<std::string>{earlier(6), ok(7)}));
    }
    EXPECT_EQ(booked(), c.booked);
    EXPECT_TRUE(bookedRecords().empty());
    run(file);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
}

// The killed run's workbook thrown away, and another day's sheet saved in the file it left: the
// file system gives the freed inode out again, so the record names the new file's inode. A new
// workbook all the same, whose row at the record's place, holding the same cells, is booked. The
// record waits for its own workbook.
TEST_F(XLBooked, AWorkbookSavedInTheFileAnotherLeftBooksItsOwnRows) {
  workbookOf({{"P1", "1"}, {"P1", "2"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 2);
  ASSERT_EQ(bookedRecords(), std::vector<std::string>{"6 P1\t2\t\t\t\t"});
  for (const std::string& f : leftovers()) fs::remove(f);
  fs::remove(path);
  const std::string tuesday = site.root() + "/Tuesday.xlsx";
  saveRows(tuesday, {{"P3", "1"}, {"P1", "2"}});
  if (workbook::stampOf(tuesday).born == 0) GTEST_SKIP() << "the file system keeps no birth times";

  // The record as a file system that gave Tuesday's sheet the workbook's inode leaves it: the
  // inode is Tuesday's, the rest is the workbook's.
  const std::string recorded = column(items(), "Select FileId from XLBooked").at(0);
  const std::string now = bulk::bookedFileId(tuesday);
  const std::size_t device = recorded.find(':'), inode = recorded.find(':', device + 1);
  ASSERT_NE(inode, std::string::npos) << recorded;  // device:inode:birth
  const std::string reused = now.substr(0, now.find(':', now.find(':') + 1)) + recorded.substr(inode);
  ASSERT_NE(reused, now);
  items().Execute("Update XLBooked set FileId = ?", {reused});

  run(tuesday);
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6)}));
  EXPECT_TRUE(allMarked(tuesday));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P3 1.0", "P1 2.0"}));
  EXPECT_EQ(bookedRecords(), std::vector<std::string>{"6 P1\t2\t\t\t\t"});
}

// The killed run's workbook rewritten in place the next day (the same file, its inode and birth
// kept) with the same rows: the file was written since the record, so it cannot tell whether the
// row at the record's place is new. The run asks; answered "Yes", the rows are booked.
TEST_F(XLBooked, AWorkbookRewrittenInPlaceAsksAboutAStoppedRunsRows) {
  workbookOf({{"P1", "1"}, {"P1", "2"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 2);
  ASSERT_EQ(bookedRecords(), std::vector<std::string>{"6 P1\t2\t\t\t\t"});
  for (const std::string& f : leftovers()) fs::remove(f);
  const workbook::FileStamp before = workbook::stampOf(path);
  if (before.born == 0) GTEST_SKIP() << "the file system keeps no birth times";
  const auto quantity = [&] {
    const std::string line = onHand()[0];
    return std::stod(line.substr(line.rfind(' ') + 1));
  };
  const double stock = quantity();

  const std::string fresh = site.root() + "/template.xlsx";
  saveRows(fresh, {{"P1", "1"}, {"P1", "2"}});
  {
    std::ifstream in(fresh, std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
  }
  const workbook::FileStamp after = workbook::stampOf(path);
  ASSERT_EQ(after.inode, before.inode);
  ASSERT_EQ(after.born, before.born);
  ASSERT_NE(after.modified, before.modified);

  {
    const ClickInBoxes user("Yes");
    run(path);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].first, "Rows Imported Before");
  }
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6)}));
  EXPECT_TRUE(allMarked(path));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P1 1.0", "P1 2.0"}));
  EXPECT_EQ(quantity(), stock - 3);
  EXPECT_TRUE(bookedRecords().empty());
}

// The records that earlier versions kept: those whose marks were seen go at the next run, whatever
// workbook it reads; the others name no file, so the run of the workbook they name asks whether
// their rows were imported (answered so, they are marked only).
TEST_F(XLBooked, RecordsOfEarlierVersionsGoOrAreAskedAbout) {
  saveRows(path, {{"P1", "1", "", "", "", "", "YES+"}, {"P1", "2"}, {"P1", "3"}});
  const std::string other = site.root() + "/other.xlsx";
  saveRows(other, {{"P3", "1"}});
  const auto record = [&](const std::string& workbook, int row, const std::string& cells, const char* seen) {
    items().Execute(
        "Insert into XLBooked (Workbook, RowNum, RowCells, BookedOn, BookedBy, RowTwins, SheetKey, MarkSeen) "
        "values (?, ?, ?, '03/09/2025 09:00:00 AM', 'TESTER', '*', '3-00ff', ?)",
        {workbook, row, cells, std::string(seen)});
  };
  record(path, 5, "P1\t1\t\t\t\t", "1");
  record(path, 6, "P1\t2\t\t\t\t", "");
  record(site.root() + "/gone.xlsx", 5, "P1\t3\t\t\t\t", "1");
  record(site.root() + "/gone.xlsx", 6, "P1\t3\t\t\t\t", "");
  window().Show();
  run(other);
  EXPECT_EQ(body(), std::vector<std::string>{ok(5)});
  EXPECT_EQ(bookedRecords(), (std::vector<std::string>{"6 P1\t2\t\t\t\t", "6 P1\t3\t\t\t\t"}));
  {
    const ClickInBoxes user("No");
    run(path);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_NE(user.shown[0].second.find("Line item 6 (A: P1, B: 2): imported on 03/09/2025 09:00:00 AM by "
                                        "TESTER in a run that stopped before marking it"),
              std::string::npos);
  }
  EXPECT_EQ(body(), (std::vector<std::string>{markedOnly(6, "03/09/2025 09:00:00 AM"), ok(7)}));
  EXPECT_TRUE(allMarked(path));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P3 1.0", "P1 3.0"}));
  EXPECT_EQ(bookedRecords(), std::vector<std::string>{"6 P1\t3\t\t\t\t"});  // its workbook's, never run
}

// Each write, sync and journal removal of the run failing in turn, then a run with none: every
// row is booked once and marked, whatever the failed run had done.
TEST_F(XLBooked, FailedWritesOfTheFilesNeverBookARowTwice) {
  workbookOf({{"P1", "1"}, {"P1", "2"}});
  const testsupport::SavedFiles start(site.root());
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        ui::destroyForms();
        start.restore();
        window().Show();
        iofaults::arm(fault);
        run(path);
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        // Each booked row not yet marked is recorded, with its booking.
        EXPECT_LE(bookedRecords().size(), logRows().size());
        run(path);
        EXPECT_EQ(marks(2), (std::vector<std::string>{"YES+", "YES+"}));
        EXPECT_EQ(onHand()[0], "P1 MAIN/A1 7.0");
        EXPECT_EQ(logRows().size(), 2u);
        EXPECT_TRUE(bookedRecords().empty());
        EXPECT_TRUE(leftovers().empty());
      });
}

}  // namespace
}  // namespace bulktest
