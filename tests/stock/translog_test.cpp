// The transaction log writer and the on-hand snapshot it records.
#include "shared/translog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/clsmain.h"
#include "dao/dao.h"
#include "dao/engine.h"
#include "host/context.h"
#include "host/identity.h"
#include "host/retry.h"
#include "host/settings.h"
#include "hostlib/kelvast.h"
#include "shared/datafiles.h"
#include "shared/formatmemo.h"
#include "shared/onhandsum.h"
#include "stock/checkin.h"
#include "stock/engine_fixture.h"
#include "stock/frmInvIn.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"

using namespace enginetest;

namespace {

double dayOf(int year, int month, int day) {
  return vb::DateSerial(year, month, day).serial;
}
std::string dated(double day) {
  return vb::Format(vb::Variant(vb::DateTime{day}), "mm/dd/yyyy");
}
void clockAt(double day) {
  vb::setClock([=] { return vb::DateTime{day + 0.5}; });
}

// Runs `work` in a program of its own, a child process that knows nothing of the log but what a
// new start finds on disk; true when it ran to its end without a failure.
bool inAnotherProgram(const std::function<bool()>& work) {
  const auto failures = [] {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  };
  const int before = failures();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(120);
    const bool done = work() && failures() == before;
    std::_Exit(done ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
  void addDatedRow(const std::string& xDate, const std::string& type = "OLD") {
    exec("gXact.mdb",
         "Insert into Trans (xDate, xType, xCost, xCostCenter, xCustNotes) values (?, ?, ' ', ' ', ' ')",
         {xDate, type});
  }
  // The rows of a site in use between two days: one a week, after `from` and before `to`.
  void addUse(double from, double to) {
    for (double day = from + 7; day < to; day += 7) addDatedRow(dated(day), "USE");
  }
  // The dates of the rows but those of the site's use, in the order written.
  std::vector<std::string> datesLeft() {
    std::vector<std::string> dates;
    for (const Row& r : rows("gXact.mdb", "Select xDate, xType from Trans order by txID"))
      if (r[1] != "USE") dates.push_back(r[0]);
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
  addUse(dayOf(2023, 3, 12), dayOf(2025, 3, 10));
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
  // A row past the retention, one a day short of it, the site's use since and an undated row.
  addDatedRow("03/11/2023");
  addDatedRow("03/12/2023");
  addUse(dayOf(2023, 3, 12), dayOf(2025, 3, 10));
  const auto addUndated = [&] {
    exec("gXact.mdb",
         "Insert into Trans (xType, xCost, xCostCenter, xCustNotes) values ('UNDATED', ' ', ' ', ' ')");
  };
  addUndated();
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] {
    dao::BeginTrans();  // a pass of the attempt rolled back: what its row cleared is back
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
    EXPECT_EQ(datesLeft(), (std::vector<std::string>{"03/12/2023", "03/10/2025"}));
    dao::Rollback();
    EXPECT_EQ(datesLeft(), (std::vector<std::string>{"03/11/2023", "03/12/2023", ""}));
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
    write("CHECK-OUT", "MAIN", "A1", " ", " ");
  }));
  EXPECT_EQ(datesLeft(), (std::vector<std::string>{"03/12/2023", "03/10/2025", "03/10/2025"}));
  // The next attempt, a day later, reads the log afresh: the row now past the retention and the
  // undated one go; the option in the table counts.
  addUndated();
  clockAt(dayOf(2025, 3, 11));
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] { write("CHECK-OUT", "MAIN", "A1", " ", " "); }));
  EXPECT_EQ(datesLeft(), (std::vector<std::string>{"03/10/2025", "03/10/2025", "03/11/2025"}));
  exec("gCtrl.mdb", "Update Controls set A37 = 1");
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] { write("CHECK-OUT", "MAIN", "A1", " ", " "); }));
  EXPECT_EQ(datesLeft().size(), 3u);
}

// The log's rows as "txID xDate xType", in the order written.
std::vector<std::string> logOf(const std::string& dataPath) {
  std::vector<std::string> out;
  dao::Database db = dao::OpenDatabase(dataPath + "\\gXact.mdb", false, false, dao::connectString());
  dao::Recordset rs = db.OpenRecordset("Select txID, xDate, xType from Trans order by txID");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(shared::textOf(rs[0].Value()) + " " + shared::textOf(rs[1].Value()) + " " +
                  shared::textOf(rs[2].Value()));
  return out;
}

// A program keeps what it read of the log between its movements and reads only the rows added
// since; each movement still leaves the log as a new start's first movement leaves it: after rows
// that other programs added (a clock that jumped among them), a movement rolled back, a new day,
// and the log file replaced by an older copy (a backup put back). The log holds what such logs
// hold: rows without a date that can be read, a clock set back years and forward again, a clock
// set ahead and right again.
TEST_F(TransLogTest, EveryMovementPurgesAsANewStartWould) {
  exec("gXact.mdb", "Delete * from Trans");
  const double today = dayOf(2025, 3, 10);
  addUse(today - 900, today - 600);
  for (const char* date :
       {"3/11/2023", "03-11-2023", "2023-03-11", "03/11/2023 ", "", "ab/cd/efgh", "13/45/2023", "12/31/1999"})
    addDatedRow(date);
  addUse(today - 601, today - 400);
  addDatedRow(dated(today - 400 + 800));
  addDatedRow(dated(today - 399 + 800));
  addUse(today - 398, today);
  const auto movement = [&] {
    return host::runDataRoutine({"T1", "T", "T"}, [&] { write("NEW PART", " ", " ", " ", " "); });
  };
  // The movement in a new program on a copy of the site, then here.
  const auto expectAsANewStart = [&](const char* stage) {
    SCOPED_TRACE(stage);
    const std::filesystem::path copy = std::filesystem::path(site.root()) / "copy";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(site.dataPath(), copy);
    const std::string report = site.root() + "/log.txt";
    ASSERT_TRUE(inAnotherProgram([&] {
      host::ctx().DataPath = copy.string();
      if (!movement()) return false;
      std::ofstream out(report);
      for (const std::string& row : logOf(copy.string())) out << row << "\n";
      return true;
    }));
    ASSERT_TRUE(movement());
    std::vector<std::string> fresh;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) fresh.push_back(line);
    EXPECT_EQ(logOf(site.dataPath()), fresh);
  };
  host::settings().TransLogDays = 500;
  ASSERT_TRUE(movement());  // this program's first look at the log
  const std::string older = site.root() + "/gXact-older.mdb";
  std::filesystem::copy_file(site.dataPath() + "/gXact.mdb", older);
  host::settings().TransLogDays = 450;
  expectAsANewStart("a shorter retention");
  addDatedRow(dated(today + 365), "OTHER");
  addDatedRow(dated(today + 365), "OTHER");
  addDatedRow("03/10/2025", "OTHER");
  expectAsANewStart("rows of other programs");
  host::settings().TransLogDays = 420;
  ASSERT_TRUE(host::runDataRoutine({"T1", "T", "T"}, [&] {
    dao::BeginTrans();
    write("NEW PART", " ", " ", " ", " ");
    dao::Rollback();
  }));
  expectAsANewStart("after a movement rolled back");
  clockAt(today + 3);
  expectAsANewStart("a new day");
  dao::detail::Engine::instance().detachUnused();
  dao::ReplaceDatabase(site.path("gXact.mdb"), older, {"Trans"});
  expectAsANewStart("an older copy put back");
  addDatedRow(dated(today + 3), "OTHER");
  clockAt(today + 40);
  expectAsANewStart("after an idle month");
}

// A site in daily use, a row a day for the last 760 days, whose clock goes wrong: each start of
// the program is a process of its own. The desk writes a movement's row that asks for the purge
// (through the check-in engine and its window, or the log writer alone as every desk movement
// calls it); the host receives (`AddInventory`, whose row does not ask for it).
class WrongClockTest : public EngineTest {
 protected:
  static constexpr int OldestRow = 760;
  enum class By { Desk, CheckIn, Host };
  struct Move {
    int clock;  // the day the clock reads, counted from the day the site's newest row was written
    By by = By::Desk;
  };
  struct Start {
    std::vector<Move> moves;
    int oldestKept;  // the age (on the site's last day) of the oldest of the site's rows left after it
  };

  WrongClockTest() {
    addItem({"P1"});
    addItem({"H1"});
    addWarehouse("MAIN");
    addLot({"P1", "MAIN", "A1", "6.0"});
    addLot({"H1", "MAIN", "A1", "1.0"});
    host::services().DLOC = [this] { return site.dataPath(); };
    modals.on("frmInSuccess", [](ui::Form& f) { f.Unload(); });
  }
  ~WrongClockTest() override {
    host::services().DLOC = {};
    vb::setClock({});
  }

  // The site's log as it stood before its clock went wrong, and no host log.
  void freshLog() {
    std::filesystem::remove(std::filesystem::path(site.root()) / hostlib::LogFileName);
    dao::Database log = site.open("gXact.mdb");
    dao::BeginTrans();
    log.Execute("Delete * from Trans");
    for (int age = OldestRow; age >= 0; --age)
      log.Execute(
          "Insert into Trans (xDate, xType, xItem, xCost, xCostCenter, xCustNotes) values (?, 'USE', ?, ' ', "
          "' ', ' ')",
          {dated(Today - age), std::to_string(age)});
    dao::CommitTrans();
  }

  static bool deskCheckIn() {
    stock::frmInvIn& w = ui::form<stock::frmInvIn>();
    w.text("Text2").setText("P1");
    w.text("txtStockMethod").setText("NONE");
    w.text("Text3").setText(vb::Format(vb::Variant(vb::Now()), "mm/dd/yyyy hh:nn:ss AM/PM"));
    w.combo("Combo1").Clear();
    w.combo("Combo1").AddItem("MAIN");
    w.combo("Combo1").setListIndex(0);
    w.text("Text1").setText("1");
    return stock::ProcessCheckIn() == 0;
  }
  static bool deskRow() {
    return shared::WriteTransLog("CHECK-IN", "P1", " ", " ", "MAIN", "A1", "1.0", "6.0", "7.0",
                                 "Checked-in inventory.", 1, "2.00", " ", " ");
  }
  static bool hostReceipt() { return app::clsMain().AddInventory("H1", "2", "1.5", "ann", "PO-1", true); }

  // The site's rows left: their count and the age of the oldest.
  std::pair<std::size_t, int> siteRowsLeft() {
    const std::vector<Row> left = rows("gXact.mdb", "Select xItem from Trans where xType = 'USE'");
    int oldest = -1;
    for (const Row& r : left) oldest = std::max(oldest, std::stoi(r[0]));
    return {left.size(), oldest};
  }
  std::size_t movementsLogged() {
    return rows("gXact.mdb", "Select txID from Trans where xType = 'CHECK-IN' or xType = 'PO RECEIVE'")
        .size();
  }

  std::string jumpLine(int clock, int newest) const {
    return "WARNING: WriteTransLog : The clock reads " + dated(Today + clock) + ", " +
           std::to_string(clock - newest) + " days after the transaction log's newest row (" +
           dated(Today + newest) +
           "); those days do not age the rows written before, so the retention period keeps them longer. "
           "(Tallimar)";
  }

  const double Today = dayOf(2025, 3, 10);
};

// Every row that the retention keeps by the true calendar stays, however long the clock stays
// wrong, across starts, with the host's receipt and the desk's check-in in turn, with the clock
// moved while the program runs; once the clock is right again the purge deletes what it deleted
// before. Each jump is said once in the host log, with its dates.
TEST_F(WrongClockTest, TheLogKeepsEveryRowItsRetentionKeeps) {
  struct Case {
    const char* what;
    std::int32_t days;
    std::vector<Start> starts;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"two starts 800 days ahead, then right again ten days later",
       730,
       {{{{800}}, 729}, {{{800}}, 729}, {{{10}}, 719}},
       {jumpLine(800, 0)}},
      {"a year ahead, retention 365",
       365,
       {{{{365}}, 364}, {{{365}}, 364}, {{{10}}, 354}},
       {jumpLine(365, 0)}},
      {"a year ahead, retention 730",
       730,
       {{{{365}}, 729}, {{{365}}, 729}, {{{10}}, 719}},
       {jumpLine(365, 0)}},
      {"the host's receipt on the wrong clock first",
       730,
       {{{{800, By::Host}}, OldestRow}, {{{800, By::CheckIn}}, 729}, {{{10, By::CheckIn}}, 719}},
       {jumpLine(800, 0)}},
      {"the clock moved 800 days ahead while the program runs",
       730,
       {{{{0}, {800}, {800}}, 729}, {{{10}}, 719}},
       {jumpLine(800, 0)}},
      {"a clock 800 days behind (a flat battery), five days later still, then right",
       730,
       {{{{-800}}, 729}, {{{-795}}, 724}, {{{10}}, 719}},
       {}},
      // Steps of less than a month count as use; the days the first round's steps counted are
      // not counted again at each later round.
      {"three desks whose clocks stand 0, 25 and 50 days ahead, used in turn, then right",
       730,
       {{{{0}, {25}, {50}, {0}}, 679},
        {{{0}, {25}, {50}, {0}}, 679},
        {{{0}, {25}, {50}, {0}}, 679},
        {{{0}, {25}, {50}, {0}}, 679},
        {{{10}}, 679}},
       {}},
      {"a site idle for longer than its retention, then used",
       730,
       {{{{1000}}, 729}, {{{1020}}, 709}},
       {jumpLine(1000, 0)}},
  };
  const auto run = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    freshLog();
    host::settings().TransLogDays = c.days;
    std::size_t moves = 0;
    for (const Start& start : c.starts) {
      ASSERT_TRUE(inAnotherProgram([&] {
        for (const Move& m : start.moves) {
          clockAt(Today + m.clock);
          if (!(m.by == By::Desk ? deskRow() : m.by == By::CheckIn ? deskCheckIn() : hostReceipt()))
            return false;
        }
        return true;
      }));
      moves += start.moves.size();
      EXPECT_EQ(siteRowsLeft(),
                std::make_pair(static_cast<std::size_t>(start.oldestKept + 1), start.oldestKept));
      EXPECT_EQ(movementsLogged(), moves);
    }
    EXPECT_EQ(hostLog(), c.lines);
  };
  for (const Case& c : cases) run(c);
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
