/*
 * Checks the convention by which a data routine is run: its body is attempted up to a limit, and
 * only a final failure is reported, to the host log, a message box or both. The tests pass bodies
 * that throw on chosen attempts and then compare the attempt counts, LastError, the log's lines
 * and the scripted boxes. Later tests use real databases to show that a failed attempt leaves no
 * writes behind, also under injected I/O faults. The retry state lives in the shared host context,
 * which the fixture resets around each test.
 */
#include "dao/dao.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "retry_fixture.h"
#include "support/iofaults.h"
#include "vb/error.h"

namespace {

// The comma expression runs install() while the program's globals are initialised, so the fault
// layer is in place before any test opens a database. The constant exists only to trigger the
// call.
const bool kFaultLayer = (iofaults::install(), true);

using host::ctx;
using host::DataRoutine;
using host::Handling;
using host::Report;
using host::Retry;
using host::runDataRoutine;

// The common starting point; tests that vary a field change a copy, so one case cannot affect the
// next.
const DataRoutine vm172{"VM172", "Retrieval Failed", "Could not retrieve data from database."};

// Its source, number and text reappear in LastError and in the box as "DAO.Workspace: 3024: ...",
// so a change here must be carried over to those expectations.
[[noreturn]] void failFileMissing() {
  throw dao::Error("DAO.Workspace", 3024, "Could not find file 'gTalm.mdb'.");
}

using RetryTest = HostLogFixture;

TEST_F(RetryTest, AttemptsUpToTheLimitThenOneLogLineAndOneBox) {
  struct Case {
    std::int16_t limit;
    Retry retry;
    int attempts;
  };
  // A limit of 0 or below still gives one attempt. Immediate makes one attempt even under a limit
  // of 50, and FixedLimit makes 50 even under a limit of 2.
  for (const Case& c : std::vector<Case>{{0, Retry::Limit, 1},
                                         {-5, Retry::Limit, 1},
                                         {1, Retry::Limit, 1},
                                         {3, Retry::Limit, 3},
                                         {50, Retry::Limit, 50},
                                         {50, Retry::Immediate, 1},
                                         {2, Retry::FixedLimit, 50}}) {
    SCOPED_TRACE(c.limit);
    // The log is a file in the test's folder and would otherwise carry the previous case's line
    // into this one.
    std::filesystem::remove(std::filesystem::path(folder()) / hostlib::LogFileName);
    ctx().RetryLimit = c.limit;
    auto& boxes = expectBoxes(1);
    DataRoutine routine = vm172;
    routine.retry = c.retry;
    int attempts = 0;
    EXPECT_FALSE(runDataRoutine(routine, [&] {
      ++attempts;
      failFileMissing();
    }));
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(ctx().RetryCount, c.attempts);
    EXPECT_EQ(ctx().LastError, "DAO.Workspace: 3024: Could not find file 'gTalm.mdb'.");
    EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM172 : Retrieval Failed (Tallimar)"});
    ASSERT_EQ(boxes.transcript().size(), 1u);
    EXPECT_EQ(boxes.transcript()[0].title, "VM172 : Retrieval Failed");
    EXPECT_EQ(
        boxes.transcript()[0].prompt,
        "Could not retrieve data from database.\r\n(DAO.Workspace: 3024: Could not find file 'gTalm.mdb'.)");
    EXPECT_EQ(boxes.transcript()[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_EQ(boxes.unexpectedBoxes(), 0);
  }
}

TEST_F(RetryTest, ASuccessfulRetryReportsNothing) {
  ctx().RetryLimit = 3;
  auto& boxes = expectBoxes(0);
  int attempts = 0;
  EXPECT_TRUE(runDataRoutine(vm172, [&] {
    // Fails on attempts 1 and 2 and succeeds on 3, the last one the limit allows.
    if (++attempts < 3) throw vb::RuntimeError(vb::Overflow);
  }));
  // Success does not clear LastError: it still holds the error of the second attempt, though
  // nothing was logged or shown.
  EXPECT_EQ(ctx().LastError, "Tallimar: 6: Overflow");
  EXPECT_TRUE(logTexts().empty());
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(RetryTest, ReportVariants) {
  struct Case {
    const char* name;
    // Applied to a fresh copy of vm172, so each row states only what differs from the default
    // handling.
    std::function<void(DataRoutine&)> variant;
    std::vector<std::string> log;
    std::vector<std::string> boxTitles;
    // Compared once per box shown, so the 0 in rows without a box is never looked at. 16 is the
    // critical icon and 48 the warning icon, with a plain OK button adding nothing.
    int style;
  };
  const std::string line = "ERROR: VM172 : Retrieval Failed (Tallimar)";
  const std::vector<Case> cases{
      {"log only", [](DataRoutine& r) { r.report = Report::LogOnly; }, {line}, {}, 0},
      {"box only", [](DataRoutine& r) { r.report = Report::BoxOnly; }, {}, {"VM172 : Retrieval Failed"}, 16},
      {"box first",
       [](DataRoutine& r) { r.report = Report::BoxThenLog; },
       {line},
       {"VM172 : Retrieval Failed"},
       16},
      {"warning icon",
       [](DataRoutine& r) { r.warningIcon = true; },
       {line},
       {"VM172 : Retrieval Failed"},
       48},
      {"two titles",
       [](DataRoutine& r) {
         r.boxCode = "VM171";
         r.boxTitle = "Update Failed";
       },
       {line},
       {"VM171 : Update Failed"},
       16},
      {"log skipped by option",
       [](DataRoutine& r) { r.logWhen = [] { return false; }; },
       {},
       {"VM172 : Retrieval Failed"},
       16},
      {"logged while the option is off",
       [](DataRoutine& r) { r.logWhen = [] { return true; }; },
       {line},
       {"VM172 : Retrieval Failed"},
       16},
      {"fixed limit, no report",
       [](DataRoutine& r) {
         r.retry = Retry::FixedLimit;
         r.report = Report::None;
       },
       {},
       {},
       0},
      {"errors ignored", [](DataRoutine& r) { r.handling = Handling::Ignored; }, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(std::filesystem::path(folder()) / hostlib::LogFileName);
    // A marker that shows whether the routine recorded its error.
    ctx().LastError = "earlier";
    auto& boxes = expectBoxes(static_cast<int>(c.boxTitles.size()));
    DataRoutine routine = vm172;
    c.variant(routine);
    EXPECT_FALSE(runDataRoutine(routine, failFileMissing));
    EXPECT_EQ(logTexts(), c.log);
    std::vector<std::string> titles;
    for (const auto& box : boxes.transcript()) {
      titles.push_back(box.title);
      EXPECT_EQ(box.style, c.style);
    }
    EXPECT_EQ(titles, c.boxTitles);
    // The marker survives only where errors are ignored. Every other row records the error, even
    // the one that reports nothing.
    EXPECT_EQ(ctx().LastError == "earlier", routine.handling == Handling::Ignored);
  }
}

TEST_F(RetryTest, WithoutAHandlerTheErrorReachesTheCaller) {
  auto& boxes = expectBoxes(0);
  // The exception must arrive with its own type, and with neither a log line nor a box on the way.
  EXPECT_THROW(runDataRoutine({.handling = Handling::NoHandler}, failFileMissing), dao::Error);
  EXPECT_TRUE(boxes.transcript().empty());
  EXPECT_TRUE(logTexts().empty());
}

TEST_F(RetryTest, ANestedRoutineKeepsItsOwnCount) {
  ctx().RetryLimit = 3;
  auto& boxes = expectBoxes(1);
  int outer = 0;
  int inner = 0;
  // The inner routine fails once and then succeeds, on every attempt of the outer one; the outer
  // one always fails. It still makes exactly its three attempts.
  EXPECT_FALSE(runDataRoutine(vm172, [&] {
    // Declared inside the outer body, so it starts at 0 on each outer attempt and the inner
    // routine fails exactly once every time.
    int innerAttempts = 0;
    EXPECT_TRUE(runDataRoutine({"VM174", "Retrieval Error", "x"}, [&] {
      ++inner;
      if (++innerAttempts == 1) failFileMissing();
    }));
    ++outer;
    failFileMissing();
  }));
  EXPECT_EQ(outer, 3);
  // Three outer attempts times two inner ones. If the two routines shared a counter, the inner
  // success or failure would shift the outer limit.
  EXPECT_EQ(inner, 6);
  EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM172 : Retrieval Failed (Tallimar)"});
  EXPECT_EQ(boxes.transcript().size(), 1u);
}

TEST_F(RetryTest, HostLogWithoutHostLibraryOrFolderLosesTheLineQuietly) {
  // Even an empty text yields a line, because the program's name in brackets is appended to it.
  host::WriteHostLog("");
  EXPECT_EQ(logTexts(), std::vector<std::string>{" (Tallimar)"});

  // With a wrong access value the line is lost, but the caller must not see an exception.
  host::setHostAccessValue("WRONG");
  EXPECT_NO_THROW(host::WriteHostLog("refused"));
  // Restored here and not only in TearDown, so that the missing folder is the sole cause of the
  // lost lines below.
  host::setHostAccessValue(hostlib::defaultAccessValue());

  // No log folder: the box of a failing routine still shows.
  for (const std::string& missing : {std::string(), folder() + "/absent"}) {
    ctx().HostLogPath = missing;
    auto& boxes = expectBoxes(1);
    // The outer check catches an exception escaping from the log, the inner one confirms that the
    // routine still returns false.
    EXPECT_NO_THROW(EXPECT_FALSE(runDataRoutine(vm172, failFileMissing)));
    EXPECT_EQ(boxes.transcript().size(), 1u);
  }
  // Read from the original folder: neither the refused line nor those sent to a missing folder
  // were added.
  EXPECT_EQ(logTexts(), std::vector<std::string>{" (Tallimar)"});
}

TEST_F(RetryTest, AFailedAttemptLeavesNothingWrittenForItsRetry) {
  const std::string path = folder() + "/gTalm.mdb";
  {
    dao::Database db = dao::CreateDatabase(path, databasePasswordOf(dao::connectString()));
    db.CreateTable({"InvReserved", {textField("WONumber", 50), textField("PartNumber", 70)}, {}});
  }
  ctx().RetryLimit = 3;
  auto& boxes = expectBoxes(0);
  int attempts = 0;
  EXPECT_TRUE(host::runDataRoutine({"VM999", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = dao::OpenDatabase(path);
    dao::Recordset rs = db.OpenRecordset("InvReserved");
    rs.AddNew();
    rs["WONumber"] = "WO1";
    rs["PartNumber"] = "PUMP-7";
    rs.Update();
    // Thrown after Update(), when the attempt has already added its row. The body opens no
    // transaction itself, so undoing that row is left to runDataRoutine.
    if (++attempts < 3) throw dao::Error("DAO.Database", 3163, "The field is too small.");
  }));
  dao::Database db = dao::OpenDatabase(path);
  dao::Recordset rs = db.OpenRecordset("InvReserved");
  // A DAO recordset counts only the rows visited so far; moving to the last one makes RecordCount
  // the full number.
  rs.MoveLast();
  // The body added a row on each of three attempts; 3 here would mean that the failed ones had
  // kept theirs.
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_TRUE(boxes.transcript().empty());
}

// An attempt over two files whose writes or commit meet an I/O fault: retried when the commit was
// rolled back, done (with a warning line) when it had taken effect, so that nothing is booked
// twice.
TEST_F(RetryTest, AFailedCommitIsRetriedOnlyWhenItWasRolledBack) {
  const std::string items = folder() + "/gTalm.mdb", log = folder() + "/gXact.mdb";
  for (const std::string& path : {items, log}) {
    dao::Database db = dao::CreateDatabase(path, databasePasswordOf(dao::connectString()));
    db.CreateTable({"Rows", {textField("Item", 70)}, {}});
  }
  // Opens the file anew on each call, so it counts what was really stored. The EOF check is needed
  // because MoveLast fails on an empty recordset.
  const auto count = [](const std::string& path) {
    dao::Database db = dao::OpenDatabase(path);
    dao::Recordset rs = db.OpenRecordset("Rows");
    if (!rs.EOF_()) rs.MoveLast();
    return rs.RecordCount();
  };
  ctx().RetryLimit = 3;
  auto& boxes = expectBoxes(0);
  // The tables are not emptied between faults, so the expected number of rows grows by one with
  // each fault.
  long booked = 0;
  int attempts = 0, retried = 0, warned = 0;
  bool done = false;
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        // Any line found afterwards must come from this fault alone.
        std::filesystem::remove(folder() + "/" + hostlib::LogFileName);
        attempts = 0;
        iofaults::arm(fault);
        done = host::runDataRoutine({"VM999", "Update Failed", "Could not update database."}, [&] {
          ++attempts;
          // Both inserts belong to one attempt, so the two files must be committed or rolled back
          // together.
          for (const std::string& path : {items, log})
            dao::OpenDatabase(path).Execute("INSERT INTO Rows (Item) VALUES ('P')");
        });
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        EXPECT_TRUE(done);
        // Exactly one more row, whether the attempt was repeated or not: a lost booking would
        // leave the count short, a double one would push it over. The increment also sets the
        // value the second file is compared with.
        EXPECT_EQ(count(items), ++booked);
        EXPECT_EQ(count(log), booked);
        if (attempts > 1) ++retried;
        const std::vector<std::string> lines = logTexts();
        // An empty log means the fault led to no warning; the checks below concern only a commit
        // that took effect and still reported an error.
        if (lines.empty()) return;
        ++warned;
        // The data was already saved, so a second attempt would have booked the row twice.
        EXPECT_EQ(attempts, 1);
        EXPECT_EQ(lines, std::vector<std::string>{
                             "WARNING: VM999 : Update Failed : Changes saved; the database reported an error "
                             "after saving them. (DAO.Workspace: 3043: Disk or network error.) (Tallimar)"});
      });
  // Guards against a run in which no fault ever forced a retry, which would leave the rollback
  // untested.
  EXPECT_GT(retried, 0);
  EXPECT_EQ(warned, 1);  // the folder's sync after the super-journal's removal
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(RetryTest, WhatAnAttemptShowedIsNotShownAgainByItsRetry) {
  ctx().RetryLimit = 3;
  auto& boxes = expectBoxes(1);
  int attempts = 0;
  EXPECT_TRUE(runDataRoutine(vm172, [&] {
    // Attempts are numbered from 1 within a routine; outside one the number is 0, as checked after
    // the run.
    EXPECT_EQ(host::currentAttempt(), ++attempts);
    // Written on each of the three attempts, yet the log must hold it once.
    host::WriteHostLog("Reset transaction log.");
    // A nested routine that fails reports once, not once per attempt of its caller.
    runDataRoutine({.code = "VM174",
                    .title = "Retrieval Error",
                    .message = "Could not retrieve data from database.",
                    .retry = Retry::Immediate},
                   failFileMissing);
    // Fails the first two attempts only after the log line and the nested report were made, so
    // their repetition has to be held back on attempts 2 and 3.
    if (attempts < 3) failFileMissing();
  }));
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(host::currentAttempt(), 0);
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"Reset transaction log. (Tallimar)",
                                                  "ERROR: VM174 : Retrieval Error (Tallimar)"}));
  EXPECT_EQ(boxes.transcript().size(), 1u);

  host::WriteHostLog("Reset transaction log.");  // outside a routine every line is written
  // The two lines from the routine plus this one: the same text is not held back once no routine
  // is running.
  EXPECT_EQ(logTexts().size(), 3u);
}

}  // namespace
