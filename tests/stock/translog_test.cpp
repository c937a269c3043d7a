// The transaction log writer and the on-hand snapshot it records.
#include "shared/translog.h"

#include <filesystem>
#include <functional>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/formatmemo.h"
#include "shared/onhandsum.h"
#include "stock/engine_fixture.h"
#include "vb/dates.h"
#include "vb/format.h"

using namespace enginetest;

namespace {

class TransLogTest : public EngineTest {
 protected:
  TransLogTest() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(14, 5, 9).serial}; });
    addLot({"P1", "MAIN", "A1", "1.5"});
    addLot({"P1", "MAIN", "A1", "2.25"});
    addLot({"P1", "EAST", "B1", "7"});
    addLot({"P1", "EAST", "B2", "0.0"});
  }
  ~TransLogTest() override { vb::setClock({}); }

  void write(const std::string& type, const std::string& fromWH, const std::string& fromST,
             const std::string& toWH, const std::string& toST, std::uint8_t purge = 1) {
    shared::WriteTransLog(type, "P1", fromWH, fromST, toWH, toST, "1.0", "2.0", "3.0", "note", purge, "4.00",
                          "CC", "comment");
  }
  void addDatedRow(const std::string& xDate) {
    exec("gXact.mdb",
         "Insert into Trans (xDate, xType, xCost, xCostCenter, xCustNotes) values (?, 'OLD', ' ', ' ', ' ')",
         {xDate});
  }
  std::vector<std::string> datesLeft() {
    std::vector<std::string> dates;
    for (const Row& r : rows("gXact.mdb", "Select xDate from Trans order by txID")) dates.push_back(r[0]);
    return dates;
  }
};

TEST_F(TransLogTest, OnHandSumAtAPlaceOrOverAllLots) {
  struct Case {
    std::string warehouse, stockLoc, item, expected;
  } cases[] = {
      {"MAIN", "A1", "P1", "3.75"},    {"EAST", "B1", "P1", "7.0"}, {"EAST", "B2", "P1", "0.0"},
      {"*", "ignored", "P1", "10.75"}, {"WEST", "A1", "P1", ""},    {"*", "*", "NONE", ""},
      {" *", "A1", "P1", ""},          {"ALL", "A1", "P1", ""},
  };
  host::ctx().RetryCount = 7;
  for (const Case& c : cases)
    EXPECT_EQ(shared::GetOnHandQuantity(c.warehouse, c.stockLoc, c.item), c.expected) << c.warehouse;
  EXPECT_EQ(host::ctx().RetryCount, 7);
}

TEST_F(TransLogTest, RowCarriesTheCleanedValuesAndTheSnapshotOfItsLocation) {
  shared::WriteTransLog("CHECK-IN", "P1", " ", "", "MAIN", "A1", "1.0", "2.0", "3.0", std::string(256, 'n'),
                        1, "", "   ", "it's");
  write("LOCATIONS", "EAST", "B1", " ", " ");
  write("TRANSFER", "MAIN", "A1", "EAST", "B1");
  write("Check-In", " ", " ", "MAIN", "A1");
  write("EDITED WH", "MAIN", " ", " ", " ");
  const std::vector<Row> log = logRows();
  ASSERT_EQ(log.size(), 5u);
  const Row& in = log[0];
  EXPECT_EQ(in, (Row{"CHECK-IN", "P1", " ", " ", "MAIN", "A1", "1.0", "2.0", "3.0", std::string(255, 'n'),
                     " ", " ", "it`s", "3.75", "10.75", "Jo Smith"}));
  EXPECT_EQ(log[1][13], "7.0");  // LOCATIONS: at its from-location
  EXPECT_EQ(log[2][13], "7.0");  // TRANSFER: at its target
  EXPECT_EQ(log[3][13], "");     // not one of the stock types (letter case counts)
  EXPECT_EQ(log[3][14], "");
  EXPECT_EQ(log[4][14], "");
  const std::vector<Row> stamp = rows("gXact.mdb", "Select xDate, xTime from Trans where xType = 'CHECK-IN'");
  EXPECT_EQ(stamp[0], (Row{"03/10/2025", "02:05:09 PM"}));
}

TEST_F(TransLogTest, DayFirstSitesStillWriteTheDateMonthFirst) {
  host::ctx().MonthFirst = false;
  write("CHECK-IN", " ", " ", "MAIN", "A1");
  EXPECT_EQ(rows("gXact.mdb", "Select xDate from Trans where xType = 'CHECK-IN'")[0][0], "03/10/2025");
}

TEST_F(TransLogTest, PurgesUndatedRowsAlwaysAndOldRowsOnRequest) {
  exec("gXact.mdb", "Delete * from Trans");
  addDatedRow("03/11/2023");  // 730 days before 03/10/2025
  addDatedRow("03/12/2023");  // 729 days before
  exec("gXact.mdb",
       "Insert into Trans (xType, xCost, xCostCenter, xCustNotes) values ('UNDATED', ' ', ' ', ' ')");
  write("NEW PART", " ", " ", " ", " ", 0);
  EXPECT_EQ(datesLeft(), (std::vector<std::string>{"03/11/2023", "03/12/2023", "03/10/2025"}));
  host::settings().TransLogDays = 9999;
  write("NEW PART", " ", " ", " ", " ", 1);
  EXPECT_EQ(datesLeft().size(), 4u);
  host::settings().TransLogDays = 730;
  write("NEW PART", " ", " ", " ", " ", 2);
  EXPECT_EQ(datesLeft().size(), 5u);
  write("NEW PART", " ", " ", " ", " ", 1);
  EXPECT_EQ(datesLeft(),
            (std::vector<std::string>{"03/12/2023", "03/10/2025", "03/10/2025", "03/10/2025", "03/10/2025"}));
}

TEST_F(TransLogTest, EachRowOfAnAttemptFindsTheLogCleared) {
  exec("gXact.mdb", "Delete * from Trans");
  host::settings().TransLogDays = 730;
  // A row past the retention, one of today (the newest dated row, which the retention counts back
  // from) and an undated one.
  const auto addRows = [&] {
    addDatedRow("03/11/2023");
    addDatedRow("03/10/2025");
    exec("gXact.mdb",
         "Insert into Trans (xType, xCost, xCostCenter, xCustNotes) values ('UNDATED', ' ', ' ', ' ')");
  };
  addRows();
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] {
    dao::BeginTrans();  // a pass of the attempt rolled back: what its row cleared is back
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
    EXPECT_EQ(datesLeft(), (std::vector<std::string>{"03/10/2025", "03/10/2025"}));
    dao::Rollback();
    EXPECT_EQ(datesLeft(), (std::vector<std::string>{"03/11/2023", "03/10/2025", ""}));
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
  }));
  EXPECT_EQ(datesLeft(), std::vector<std::string>(3, "03/10/2025"));
  // The next attempt reads the log afresh: the old and the undated row go, the option in the
  // table counts.
  addRows();
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] { write("CHECK-OUT", "MAIN", "A1", " ", " "); }));
  EXPECT_EQ(datesLeft(), std::vector<std::string>(5, "03/10/2025"));
  exec("gCtrl.mdb", "Update Controls set A37 = 1");
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] { write("CHECK-OUT", "MAIN", "A1", " ", " "); }));
  EXPECT_EQ(datesLeft().size(), 5u);
}

// Each movement leaves the log as the retention rule read over the whole log leaves it: the
// undated rows go, and the rows whose date, read as a year-month-day text of ten characters, is
// the cut-off day or earlier. Rows added since the last movement (as another process adds them),
// a movement rolled back and a new day each leave it so too.
TEST_F(TransLogTest, EachMovementPurgesWhatTheRuleOverTheWholeLogPurges) {
  exec("gXact.mdb", "Delete * from Trans");
  const auto addRows = [&] {
    for (const char* date :
         {"03/11/2023", "03/12/2023", "3/11/2023", "03-11-2023", "2023-03-11", "03/11/2023 ", "12/31/1999",
          "", "ab/cd/efgh", "03/12/2023", "01/01/2024", "03/10/2025"})
      addDatedRow(date);
    exec("gXact.mdb",
         "Insert into Trans (xType, xCost, xCostCenter, xCustNotes) values ('UNDATED', ' ', ' ', ' ')");
  };
  const std::string twin = site.dataPath() + "/twin.mdb";
  const auto movement = [&] {
    ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] { write("CHECK-OUT", "MAIN", "A1", " ", " "); }));
  };
  // The rule on a copy of the log as it is before the movement, against the rows the movement
  // left of those before it.
  const auto expectTheRule = [&](const std::string& cutoff) {
    std::filesystem::remove(twin);
    std::filesystem::copy_file(site.dataPath() + "/gXact.mdb", twin);
    exec("twin.mdb", "Delete * from Trans where xDate is null");
    exec("twin.mdb",
         "Delete * from Trans where Len(xDate) = 10 and (Mid(xDate, 7, 4) & Left(xDate, 2) & Mid(xDate, 4, "
         "2)) "
         "<= ?",
         {cutoff});
    const std::vector<Row> expected = rows("twin.mdb", "Select txID, xDate from Trans order by txID");
    const std::string before = rows("gXact.mdb", "Select Max(txID) from Trans")[0][0];
    movement();
    EXPECT_EQ(rows("gXact.mdb", "Select txID, xDate from Trans where txID <= " + before + " order by txID"),
              expected);
  };
  host::settings().TransLogDays = 730;
  addRows();
  expectTheRule("20230311");
  addRows();
  expectTheRule("20230311");
  expectTheRule("20230311");
  // A movement whose purge is rolled back: its rows are all there again for the next one.
  addRows();
  host::settings().TransLogDays = 729;
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] {
    dao::BeginTrans();
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
    dao::Rollback();
  }));
  expectTheRule("20230312");
  // The next day: the retention counts from the log's newest row, of the day before, until a row
  // of the new day is written.
  vb::setClock(
      [] { return vb::DateTime{vb::DateSerial(2025, 3, 11).serial + vb::TimeSerial(9, 0, 0).serial}; });
  addRows();
  expectTheRule("20230312");
  expectTheRule("20230313");
}

// A clock that runs ahead (800 days: a mistyped year) deletes nothing that is not old by the log's
// own rows: the retention counts back from the earlier of today and the newest row, and the rows
// the clock dates ahead move nothing on while the process runs. The host log says so once.
TEST_F(TransLogTest, AClockAheadOfTheLogDeletesOnlyWhatTheLogsOwnRowsMakeOld) {
  const auto at = [](int year, int month, int day) {
    vb::setClock([=] { return vb::DateTime{vb::DateSerial(year, month, day).serial + 0.5}; });
  };
  struct Case {
    int days;
    std::vector<std::string> kept;
  } cases[] = {
      {730, {"02/04/2024", "11/30/2024", "03/10/2025"}},
      {365, {"11/30/2024", "03/10/2025"}},  // 400 days old by the log's newest row
  };
  for (const Case& c : cases) {
    exec("gXact.mdb", "Delete * from Trans");
    for (const char* date : {"02/04/2024", "11/30/2024", "03/10/2025"}) addDatedRow(date);
    host::settings().TransLogDays = c.days;
    at(2027, 5, 19);
    for (int movement = 0; movement < 3; ++movement) write("CHECK-OUT", "MAIN", "A1", " ", " ");
    std::vector<std::string> expected = c.kept;
    expected.insert(expected.end(), 3, "05/19/2027");
    EXPECT_EQ(datesLeft(), expected) << c.days;
    // A day later by the same clock, and back at the right one: still nothing more.
    at(2027, 5, 20);
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
    at(2025, 3, 11);
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
    expected.insert(expected.end(), {"05/20/2027", "03/11/2025"});
    EXPECT_EQ(datesLeft(), expected) << c.days;
  }
  EXPECT_EQ(hostLog(),
            (std::vector<std::string>{
                "WARNING: WriteTransLog : The clock reads 05/19/2027, 800 days after the transaction "
                "log's newest row (03/10/2025); log rows are purged by the date of that row, not by "
                "the clock. (Tallimar)"}));
}

TEST_F(TransLogTest, RetentionNotLoadedKeepsEveryRow) {
  addDatedRow("01/01/2000");
  host::settings().TransLogDays = 0;
  write("NEW PART", " ", " ", " ", " ", 1);
  EXPECT_EQ(rows("gXact.mdb", "Select xDate from Trans where xDate = '01/01/2000'").size(), 1u);
}

TEST_F(TransLogTest, DisabledLogWritesAndPurgesNothing) {
  exec("gXact.mdb",
       "Insert into Trans (xType, xCost, xCostCenter, xCustNotes) values ('UNDATED', ' ', ' ', ' ')");
  const auto count = [&] { return rows("gXact.mdb", "Select txID from Trans").size(); };
  const std::size_t before = count();
  setOption(37, true);
  write("CHECK-IN", " ", " ", "MAIN", "A1");
  EXPECT_EQ(count(), before);
  setOption(37, false);
  exec("gCtrl.mdb", "Update Controls set A37 = 1");
  write("CHECK-IN", " ", " ", "MAIN", "A1");
  EXPECT_EQ(count(), before);
  host::ctx().OptionFlags = "0";  // the host's requests run without the start-up: the table decides
  write("CHECK-IN", " ", " ", "MAIN", "A1");
  EXPECT_EQ(count(), before);
}

TEST_F(TransLogTest, OnItsOwnAFailureIsReportedAfterTheLastAttempt) {
  std::filesystem::remove(site.dataPath() + "/gXact.mdb");
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(
      shared::WriteTransLog("NEW PART", "P1", " ", " ", " ", " ", " ", " ", " ", "note", 1, " ", " ", " "));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM161 : Update Failed"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM161 : Update Failed (Tallimar)"}));
  EXPECT_EQ(host::ctx().RetryCount, 2);
}

}  // namespace

namespace {

// Kept texts are the format's own, the same on every call; -0 and 0, dates and numbers of one
// value apart.
TEST(FormatMemo, GivesTheFormatsTexts) {
  shared::FormatMemo quantities("0.0##"), times("hh:nn:ss AM/PM");
  for (int round = 0; round < 2; ++round) {
    for (double v : {0.0, -0.0, 2.5, -1.2345, 1e9, 0.0004})
      EXPECT_EQ(quantities.text(v), vb::Format(vb::Variant(v), "0.0##")) << v;
    const vb::DateTime when{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(14, 5, 9).serial};
    EXPECT_EQ(times.text(when), "02:05:09 PM");
    EXPECT_EQ(times.text(when.serial), vb::Format(vb::Variant(when.serial), "hh:nn:ss AM/PM"));
  }
}

}  // namespace
