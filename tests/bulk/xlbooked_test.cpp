// The workbook check-out import killed or failed between a row's booking and its mark: the next
// run marks the row without booking it again wherever the row now stands (rows inserted or deleted
// above it, the workbook copied or renamed, identical rows beside it), and where it cannot tell
// which row was booked it books none that could be, says so, and leaves no record behind.
#include <gtest/gtest.h>

#include <filesystem>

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

std::string held(int row) {
  return "Line item " + std::to_string(row) +
         " : NG - may be the row imported by the run that stopped; mark it if so, the next run imports it "
         "otherwise.";
}

class XLBooked : public XLImport {
 protected:
  XLBooked() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(9, 30, 0).serial}; });
  }
  ~XLBooked() override { vb::setClock({}); }

  // The line of a row booked by a run that stopped, which no row of the workbook run now is surely.
  std::string unplaced(int row, const std::string& cells) {
    return "ERROR: A run that stopped imported row " + std::to_string(row) + " of " + path + " (" + cells +
           ") on 03/10/2025 09:30:00 AM without marking it, and no row of this spreadsheet is surely that "
           "row: "
           "check it.";
  }
  // Every row of the workbook holds the green "YES" of an issued row.
  static bool allMarked(const std::string& file) {
    const std::vector<Cells> rows = rowsOf(file);
    return std::all_of(rows.begin(), rows.end(), [](const Cells& r) { return r[6] == "YES+"; });
  }
};

// A run killed while it marks row 6: after the changed workbook was written beside it, while it
// was being written (half of it beside the workbook), and after it replaced the workbook
// (the row's record not yet removed). The next run takes over the killed run's claim, books every
// row once and marks them all.
TEST_F(XLBooked, ARunKilledBetweenABookingAndItsMarkIsCompletedByTheNextRun) {
  using workbook::EditStep;
  const Cells rows[] = {{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}};
  workbookOf({rows[0], rows[1], rows[2]});
  const testsupport::SavedFiles start(site.root());
  struct Case {
    EditStep step;
    std::size_t leftBeside;
    std::vector<std::string> rerun;
  } cases[] = {
      {EditStep::CopyWritten, 1, {earlier(6), ok(7)}},
      {EditStep::PackageWriting, 1, {earlier(6), ok(7)}},
      {EditStep::Renamed, 0, {ok(7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    ui::destroyForms();
    start.restore();
    window().Show();
    runKilledAt(c.step, 2);
    EXPECT_EQ(leftovers().size(), c.leftBeside);
    EXPECT_TRUE(fs::exists(claimFile()));  // the claim of the killed run, taken over by the next
    // Row 5's record, marked, and row 6's, booked: both stay until a later run sees the marks.
    EXPECT_EQ(bookedRecords(), (std::vector<std::string>{"5 P1\t1\t\t\t\t", "6 P1\t2\t\t\t\t"}));
    EXPECT_EQ(logRows().size(), 2u);

    window().text("Text1").setText(path);
    testsupport::click(window().button("Command13"));
    EXPECT_EQ(body(), c.rerun);
    EXPECT_EQ(counts(), "1/0");
    EXPECT_FALSE(red());
    EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "YES+"}));
    EXPECT_EQ(onHand()[0], "P1 MAIN/A1 7.0");
    EXPECT_EQ(onHand()[2], "P2 EAST/B2 2.0");
    EXPECT_EQ(logRows(), (std::vector<std::string>{"P1 1.0 TESTER Checked-out inventory. - Tx #000000001.",
                                                   "P1 2.0 TESTER Checked-out inventory. - Tx #000000002.",
                                                   "P2 1.0 TESTER Checked-out inventory. - Tx #000000003."}));
    EXPECT_TRUE(leftovers().empty());
    EXPECT_FALSE(fs::exists(claimFile()));
    run(path);  // sees the marks: the records go
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_TRUE(bookedRecords().empty());
  }
}

// Killed after it booked row 6 and before its mark, the user changes the workbook before the next
// run: the next run finds the booked row where it now stands, marks it without booking it again and
// books the others. A copy of the workbook, or the workbook renamed, takes the record and names the
// workbook it came from; a copy whose rows were changed is another workbook, which books its own
// rows, and the record waits for its workbook. Every row is booked once in each workbook, and a
// further run has nothing to do.
TEST_F(XLBooked, ARowBookedByAKilledRunIsMarkedWhereverItNowStands) {
  workbookOf({{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 2);
  const std::string marked = "5 P1\t1\t\t\t\t", record = "6 P1\t2\t\t\t\t";
  ASSERT_EQ(bookedRecords(), (std::vector<std::string>{marked, record}));
  const testsupport::SavedFiles killed(site.root());
  const std::string copy = site.root() + "/elsewhere/imp (copy).xlsx", renamed = site.root() + "/imp.xlsx";
  const auto insertAbove = [](std::vector<Cells>& rows) { rows.insert(rows.begin() + 1, Cells{"P3", "1"}); };
  const auto copyElsewhere = [&] {
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    return copy;
  };
  const std::vector<std::string> once = {"P1 1.0", "P1 2.0", "P2 1.0"},
                                 withP3 = {"P1 1.0", "P1 2.0", "P3 1.0", "P2 1.0"};
  struct Case {
    const char* change;
    std::function<std::string()> apply;            // changes the workbook; returns the one the user runs
    // left: the records after a further run; the workbook's, where its rows changed after its
    // mark was seen (an older copy of it may come back), and those a copy leaves to it.
    std::vector<std::string> rerun, booked, left;
  } cases[] = {
      {"a row inserted above",
       [&] {
         editRows(insertAbove);
         return path;
       },
       {earlier(7), ok(6), ok(8)},
       withP3,
       {marked}},
      {"the row above deleted",
       [&] {
         editRows([](auto& rows) { rows.erase(rows.begin()); });
         return path;
       },
       {earlier(5), ok(6)},
       once,
       {marked}},
      {"copied into another folder", copyElsewhere, {earlier(6, path), ok(7)}, once, {marked, record}},
      {"copied, a row inserted above in the copy",
       [&] {
         std::vector<Cells> rows = rowsOf(copyElsewhere());
         insertAbove(rows);
         saveRows(copy, rows);
         return copy;
       },
       {ok(6), ok(7), ok(8)},
       {"P1 1.0", "P1 2.0", "P3 1.0", "P1 2.0", "P2 1.0"},
       {marked, record}},
      {"renamed",
       [&] {
         fs::rename(path, renamed);
         return renamed;
       },
       {earlier(6, path), ok(7)},
       once,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ui::destroyForms();
    killed.restore();
    window().Show();
    const std::string file = c.apply();
    run(file);
    EXPECT_EQ(body(), c.rerun);
    EXPECT_FALSE(red());
    EXPECT_EQ(booked(), c.booked);
    EXPECT_TRUE(allMarked(file));
    run(file);
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_EQ(booked(), c.booked);
    EXPECT_EQ(bookedRecords(), c.left);
  }
}

// Rows with the same cells: killed after the booking of the first or of the second of two identical
// rows, the next run tells them apart by their order and marks the one that was booked. A copy of
// the booked row pasted in since leaves two rows that may be it: the run books neither, says which
// row was booked with its cells, and once the user marked one, the next run books the other. In a
// copy of the workbook elsewhere, the rows pasted so are another workbook's, which it books.
TEST_F(XLBooked, IdenticalRowsAreToldApartOrLeftToTheUser) {
  const std::vector<Cells> rows = {{"P1", "2"}, {"P1", "2"}, {"P1", "1"}};
  workbookOf(rows);
  const testsupport::SavedFiles start(site.root());
  for (const int killedAt : {1, 2}) {
    SCOPED_TRACE(killedAt);
    ui::destroyForms();
    start.restore();
    window().Show();
    runKilledAt(workbook::EditStep::CopyWritten, killedAt);
    run(path);
    const std::vector<std::string> rerun = killedAt == 1 ? std::vector<std::string>{earlier(5), ok(6), ok(7)}
                                                         : std::vector<std::string>{earlier(6), ok(7)};
    EXPECT_EQ(body(), rerun);
    EXPECT_EQ(booked(), (std::vector<std::string>{"P1 2.0", "P1 2.0", "P1 1.0"}));
    EXPECT_TRUE(allMarked(path));
    run(path);
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_TRUE(bookedRecords().empty());
  }

  ui::destroyForms();
  start.restore();
  workbookOf({{"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 1);
  const testsupport::SavedFiles killed(site.root());
  // The row pasted again below itself, in the workbook or in a copy of it in another folder.
  for (const std::string& file : {path, site.root() + "/elsewhere/imp (copy).xlsx"}) {
    SCOPED_TRACE(file);
    ui::destroyForms();
    killed.restore();
    window().Show();
    fs::create_directories(fs::path(file).parent_path());
    std::vector<Cells> pasted = rowsOf(path);
    pasted.insert(pasted.begin() + 1, pasted.front());
    saveRows(file, pasted);
    run(file);
    if (file != path) {
      EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6), ok(7)}));
      EXPECT_EQ(bookedRecords().size(), 4u);  // the workbook's own record waits for it
      run(path);
      EXPECT_EQ(body(), (std::vector<std::string>{earlier(5), ok(6)}));
      continue;
    }
    EXPECT_EQ(body(), (std::vector<std::string>{unplaced(5, "A: P1, B: 2"), held(5), held(6), ok(7)}));
    EXPECT_EQ(counts(), "1/2");
    EXPECT_TRUE(red());
    EXPECT_EQ(booked(), (std::vector<std::string>{"P1 2.0", "P2 1.0"}));
    EXPECT_EQ(bookedRecords(), std::vector<std::string>{"7 p2\t1\t\t\tEAST\tB2"});  // the row booked now
    workbook::editCells(file, {{6, 7, "yes"}});  // the user marks the row that was booked
    run(file);
    EXPECT_EQ(body(), (std::vector<std::string>{ok(5)}));
    EXPECT_EQ(booked(), (std::vector<std::string>{"P1 2.0", "P2 1.0", "P1 2.0"}));
  }
}

// A record made when the identical row above it had failed: the next run marks the booked row
// before it books the one above, so the record that a kill between the two leaves is still found.
TEST_F(XLBooked, RowsBookedByEarlierRunsAreMarkedBeforeTheirTwinsAreBooked) {
  workbookOf({{"P1", "2"}, {"P1", "2"}});
  items().Execute(
      "Insert into XLBooked (Workbook, RowNum, RowCells, RowTwins, BookedOn, BookedBy) values (?, 6, ?, "
      "'U*', "
      "'03/10/2025 09:00:00 AM', 'TESTER')",
      {path, std::string("P1\t2\t\t\t\t")});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 2);  // as it marks the row it booked
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{earlier(5)}));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 2.0"}));
  EXPECT_TRUE(allMarked(path));
  run(path);
  EXPECT_EQ(body(), std::vector<std::string>{});
  EXPECT_TRUE(bookedRecords().empty());
}

// The booked row removed from the workbook, or changed, before the next run: that run says which row
// was booked with its cells, books none of the rows of its item and the others; the next run books
// those rows, and nothing is said twice.
TEST_F(XLBooked, ABookedRowNoLongerInTheWorkbookIsShownOnceWithItsCells) {
  workbookOf({{"P1", "1"}, {"p2", "1", "", "", "EAST", "B2"}, {"P1", "3"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 1);
  const testsupport::SavedFiles killed(site.root());
  struct Case {
    const char* change;
    std::function<void(std::vector<Cells>&)> edit;
    std::vector<std::string> rerun;
    int userMarks;  // the row the user then marks by hand, 0 for none
    std::vector<std::string> last;
  } cases[] = {
      {"removed",
       [](auto& rows) { rows.erase(rows.begin()); },
       {unplaced(5, "A: P1, B: 1"), ok(5), held(6)},
       0,
       {ok(6)}},
      {"changed",
       [](auto& rows) { rows[0][1] = "2"; },
       {unplaced(5, "A: P1, B: 1"), held(5), ok(6), held(7)},
       5,
       {ok(7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ui::destroyForms();
    killed.restore();
    window().Show();
    editRows(c.edit);
    run(path);
    EXPECT_EQ(body(), c.rerun);
    EXPECT_EQ(testsupport::fitFaults(window()), std::vector<std::string>{});  // the long lines scroll
    EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P2 1.0"}));
    EXPECT_EQ(bookedRecords().size(), 1u);  // the row booked now: the record shown went
    if (c.userMarks) workbook::editCells(path, {{c.userMarks, 7, "DONE"}});
    run(path);
    EXPECT_EQ(body(), c.last);
    EXPECT_FALSE(red());
    EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P2 1.0", "P1 3.0"}));
  }
}

// A run of another workbook, which holds no row with the booked row's cells, leaves the record to
// the workbook it was booked in, whose next run marks the row.
TEST_F(XLBooked, ARecordWaitsForItsWorkbookWhileAnotherIsRun) {
  workbookOf({{"P1", "1"}, {"P1", "2"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 2);
  const std::string other = site.root() + "/other.xlsx";
  saveRows(other, {{"P1", "1"}, {"P3", "1"}});
  run(other);
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6)}));
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{earlier(6)}));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P1 1.0", "P3 1.0"}));
  for (const std::string& file : {other, path}) {
    run(file);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
  EXPECT_TRUE(bookedRecords().empty());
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
        // Each booked row is recorded, with its booking.
        EXPECT_EQ(logRows().size(), bookedRecords().size());
        run(path);
        EXPECT_EQ(marks(2), (std::vector<std::string>{"YES+", "YES+"}));
        EXPECT_EQ(onHand()[0], "P1 MAIN/A1 7.0");
        EXPECT_EQ(logRows().size(), 2u);
        EXPECT_LE(bookedRecords().size(), 2u);  // of marked rows: the next run sees them and removes them
        EXPECT_TRUE(leftovers().empty());
      });
}

}  // namespace
}  // namespace bulktest
