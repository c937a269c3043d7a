// Two programs on one site importing one workbook, each a process of its own: whether they start
// together or one while the other runs, every row is booked once and the one that does not run is
// told why; a run killed midway leaves the workbook free for the next, which completes it. A run
// whose claim is gone from under it (its lock file removed) stops before its next row. A mark never
// writes the workbook over what another program wrote since the run read it, and a workbook that a
// spreadsheet program has open is not imported. A workbook reached through a link is marked where
// it stands, and one with a second name is not imported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/sitefiles.h"
#include "xlimport_fixture.h"

namespace bulktest {
namespace {

namespace fs = std::filesystem;

const std::string kRefused = "Another program is importing this spreadsheet (TESTER on ";
const std::string kNothingImported = "). Nothing was imported. Try again once it has ended.";
const std::string kChangedMeanwhile =
    " : NG - changed, marked or imported by another program since this run read the spreadsheet; not "
    "imported.";

// The holder is named once the other program has written it into the lock file; a run that meets
// the lock in the moment between is refused without it.
bool refusal(const std::string& text) {
  return (text.rfind(kRefused, 0) == 0 && text.ends_with(kNothingImported)) ||
         text ==
             "Another program is importing this spreadsheet. Nothing was imported. Try again once it has "
             "ended.";
}

class XLPrograms : public XLImport {
 protected:
  // Another program on the site: a process of its own with the import window (not shown: a forked
  // process has none of the painting threads a shown window would wait for), which runs
  // the import of `file` once told to; with `pauseAfter`, it stops the `pauseAfter`th time an edit
  // of the workbook reaches `step` (by default: once its mark of that many rows is in place, before
  // the mark is read back) until told again. What its window showed (its lines and
  // "BOX " + the prompts of its boxes) is its report.
  struct Program {
    pid_t pid = -1;
    int go = -1, paused = -1;
    std::string report;
  };
  Program launch(const std::string& name, const std::string& file, int pauseAfter = 0,
                 workbook::EditStep step = workbook::EditStep::Renamed) {
    int go[2], paused[2];
    EXPECT_EQ(::pipe(go), 0);
    EXPECT_EQ(::pipe(paused), 0);
    const std::string report = site.root() + "/" + name + ".report";
    const pid_t pid = ::fork();
    if (pid == 0) {
      boxes.onUnexpected([](const ui::ShownBox&) {});  // reported to the test in its report
      ::close(go[1]);
      ::close(paused[0]);
      char c = 0;
      if (::read(go[0], &c, 1) != 1) std::_Exit(1);
      int marked = 0;
      workbook::setEditStepHook([&](workbook::EditStep s) {
        if (s != step || ++marked != pauseAfter) return;
        if (::write(paused[1], "p", 1) != 1 || ::read(go[0], &c, 1) != 1) std::_Exit(1);
      });
      run(file);
      std::ofstream out(report);
      for (const std::string& line : lines()) out << line << '\n';
      for (const ui::ShownBox& box : boxes.transcript()) out << "BOX " << box.prompt << '\n';
      out.close();
      std::_Exit(0);
    }
    ::close(go[0]);
    ::close(paused[1]);
    return {pid, go[1], paused[0], report};
  }
  static void tell(const Program& p) { EXPECT_EQ(::write(p.go, "g", 1), 1); }
  static void waitUntilPaused(const Program& p) {
    char c = 0;
    ASSERT_EQ(::read(p.paused, &c, 1), 1);
  }
  // Waits for the program's end (killing it first, when asked) and gives its report.
  static std::vector<std::string> finish(const Program& p, bool kill = false) {
    if (kill) ::kill(p.pid, SIGKILL);
    int status = 0;
    ::waitpid(p.pid, &status, 0);
    ::close(p.go);
    ::close(p.paused);
    std::vector<std::string> out;
    std::ifstream in(p.report);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // The lines between the report's separators.
  static std::vector<std::string> bodyOf(const std::vector<std::string>& report) {
    const auto first = std::find(report.begin(), report.end(), kSeparator);
    if (first == report.end()) return {};
    return {first + 1, std::find(first + 1, report.end(), kSeparator)};
  }
  static std::vector<std::string> oks(int from, int to) {
    std::vector<std::string> out;
    for (int row = from; row <= to; ++row) out.push_back(ok(row));
    return out;
  }
  // Ten rows of one unit each, P1 in turn with P2 at MAIN/A1.
  std::vector<std::string> tenRows() {
    std::vector<Cells> rows;
    std::vector<std::string> booked;
    for (int i = 0; i < 10; ++i) {
      rows.push_back(i % 2 ? Cells{"p2", "1", "", "", "main", "a1"} : Cells{"P1", "1"});
      booked.push_back(i % 2 ? "P2 1.0" : "P1 1.0");
    }
    workbookOf(rows);
    return booked;
  }
};

// Started together, the two runs book each row once between them, the one that does not import
// either refused with the reason or finding every row marked. Started while the other runs, the
// second is refused, books nothing and says why; when the first is then killed, its claim is free
// and the next run completes it.
TEST_F(XLPrograms, TwoProgramsImportingOneWorkbookBookEachRowOnce) {
  const std::vector<std::string> once = tenRows();
  const testsupport::SavedFiles start(site.root());
  window();

  {
    SCOPED_TRACE("together");
    const Program a = launch("a", path), b = launch("b", path);
    tell(a);
    tell(b);
    const std::vector<std::string> reports[] = {finish(a), finish(b)};
    EXPECT_EQ(booked(), once);
    EXPECT_EQ(marks(10), std::vector<std::string>(10, "YES+"));
    int ran = 0;
    for (const std::vector<std::string>& report : reports) {
      if (bodyOf(report) == oks(5, 14)) {
        ++ran;
        continue;
      }
      // The other: refused, or after the first, with nothing left to import.
      if (bodyOf(report).empty() &&
          std::find(report.begin(), report.end(), "Processing completed.") != report.end())
        continue;
      ASSERT_EQ(report.size(), 4u);
      EXPECT_EQ(report[0], kOpening);
      EXPECT_TRUE(refusal(report[1].substr(std::string("ERROR: ").size()))) << report[1];
      EXPECT_EQ(report[2], "Import ABORTED.");
      EXPECT_TRUE(refusal(report[3].substr(std::string("BOX ").size()))) << report[3];
    }
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(fs::exists(claimFile()));
    run(path);  // nothing left to import
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_TRUE(bookedRecords().empty());
  }

  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "the second while the first runs, the first then killed"
                        : "the second while the first runs");
    ui::destroyForms();
    start.restore();
    window();
    const Program a = launch("a", path, 1), b = launch("b", path);
    tell(a);
    waitUntilPaused(a);  // row 5 booked and marked
    tell(b);
    const std::vector<std::string> second = finish(b);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0], kOpening);
    EXPECT_TRUE(refusal(second[1].substr(std::string("ERROR: ").size()))) << second[1];
    EXPECT_EQ(second[2], "Import ABORTED.");
    EXPECT_EQ(second[3], "BOX " + second[1].substr(std::string("ERROR: ").size()));
    EXPECT_EQ(booked(), std::vector<std::string>(once.begin(), once.begin() + 1));
    if (killed) {
      finish(a, true);
      run(path);
      EXPECT_EQ(body(), oks(6, 14));
    } else {
      tell(a);
      EXPECT_EQ(bodyOf(finish(a)), oks(5, 14));
    }
    EXPECT_EQ(booked(), once);
    EXPECT_EQ(marks(10), std::vector<std::string>(10, "YES+"));
    EXPECT_FALSE(fs::exists(claimFile()));
    run(path);  // nothing left to import
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_TRUE(bookedRecords().empty());
  }
}

// The claim's lock file removed while a run stands after its first mark (a user clearing what looks
// like a stale lock file): a second program takes a claim of its own and imports the rows left.
// The first, going on (after the second, or at once with it), stops before its next row, saying
// why. Every row is booked once and marked, and a third run books nothing.
TEST_F(XLPrograms, AClaimRemovedMidRunNeverLetsTwoRunsBook) {
  // Twelve rows of one unit each: P1 (10 on hand) and P2 (5 at MAIN/A1) in turn.
  std::vector<Cells> rows;
  std::vector<std::string> once;
  for (int i = 0; i < 12; ++i) {
    rows.push_back(i % 3 ? Cells{"P1", "1"} : Cells{"p2", "1", "", "", "main", "a1"});
    once.push_back(i % 3 ? "P1 1.0" : "P2 1.0");
  }
  workbookOf(rows);
  const testsupport::SavedFiles start(site.root());
  const std::string stopped =
      "ERROR: The lock file " + fs::canonical(site.root()).string() + "/.Checkouts.xlsx.ldb" +
      ", which keeps other programs from importing this spreadsheet meanwhile, was removed or replaced while "
      "this run held it. Import stopped before line item 6; the next run imports the rows left.";
  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "both going on at once" : "the second run to its end first");
    ui::destroyForms();
    start.restore();
    window();
    const Program first = launch("first", path, 1);
    tell(first);
    waitUntilPaused(first);
    ASSERT_TRUE(fs::remove(claimFile()));
    const Program second = launch("second", path);
    tell(second);
    std::vector<std::string> secondReport;
    if (!atOnce) secondReport = finish(second);
    tell(first);
    EXPECT_EQ(bodyOf(finish(first)), (std::vector<std::string>{ok(5), stopped}));
    if (atOnce) secondReport = finish(second);
    EXPECT_EQ(bodyOf(secondReport), oks(6, 16));
    run(path);  // a third
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_EQ(booked(), once);
    EXPECT_EQ(marks(12), std::vector<std::string>(12, "YES+"));
    EXPECT_TRUE(bookedRecords().empty());
    EXPECT_TRUE(leftovers().empty());
  }
}

// Another program writes the workbook while a run puts a mark in place, after the run read it for
// that mark (a user's tool adding a note beside a row and marking the next one by hand, written in
// place or as a new file renamed over it): the mark goes into the workbook as that program left it
// and both are kept; the row marked by hand is not booked. A further run books nothing.
TEST_F(XLPrograms, AWorkbookWrittenByAnotherProgramDuringAMarkKeepsBoth) {
  workbookOf({{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}});
  const testsupport::SavedFiles start(site.root());
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed over it" : "written in place");
    ui::destroyForms();
    start.restore();
    window();
    const Program first = launch("first", path, 2, workbook::EditStep::CopyWritten);
    tell(first);
    waitUntilPaused(first);  // row 6's mark written beside the workbook
    workbook::Workbook now = workbook::read(path);
    now.setText(6, 8, "checked by Ann");
    now.setText(7, 7, "DONE");
    now.save(renamed ? path + ".new" : path);
    if (renamed) fs::rename(path + ".new", path);
    tell(first);
    EXPECT_EQ(bodyOf(finish(first)),
              (std::vector<std::string>{ok(5), ok(6), "Line item 7" + kChangedMeanwhile}));
    EXPECT_EQ(workbook::read(path).displayText(6, 8), "checked by Ann");
    EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "DONE"}));
    run(path);
    EXPECT_EQ(body(), std::vector<std::string>{});
    EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0"}));
    EXPECT_TRUE(bookedRecords().empty());
    EXPECT_TRUE(leftovers().empty());
  }
}

// A workbook open in a spreadsheet program (the lock file it keeps beside it) is not imported: the
// run names who has it open and books nothing. Opened while a run goes on, the run stops before its
// next row, its marks read back; the mark that went in a moment before the program locked the
// workbook, which it may have loaded without, keeps its record. Closed there without saving, the
// next run books the rows left and sees that mark.
TEST_F(XLPrograms, AWorkbookOpenInASpreadsheetProgramIsNotImported) {
  const std::vector<Cells> rows = {{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}};
  workbookOf(rows);
  window();
  const std::string lock = site.root() + "/.~lock.Checkouts.xlsx#";
  const std::string holder = "another program (Ann Lee (ann) on DESK2, since 10.03.2025 09:30)",
                    staleLock = "(where no program has it open, remove its lock file " + lock + ")";
  const auto openIt = [&] {
    std::ofstream(lock) << "Ann Lee,ann,DESK2,10.03.2025 09:30,file:///home/ann/.config/libreoffice/4;";
  };
  openIt();
  const std::vector<std::string> refused = finish([&] {
    const Program p = launch("refused", path);
    tell(p);
    return p;
  }());
  const std::string reason = "The import spreadsheet is open in " + holder +
                             ", which would write it back over the marks of this run. Nothing was imported. "
                             "Close it there, then run the import again " +
                             staleLock + ".";
  EXPECT_EQ(refused,
            (std::vector<std::string>{kOpening, "ERROR: " + reason, "Import ABORTED.", "BOX " + reason}));
  EXPECT_TRUE(booked().empty());

  fs::remove(lock);
  const Program first = launch("first", path, 1);
  tell(first);
  waitUntilPaused(first);  // row 5 marked
  openIt();                // loaded as it was before the mark (the window of its file dialog was open)
  tell(first);
  EXPECT_EQ(bodyOf(finish(first)),
            (std::vector<std::string>{
                ok(5), "ERROR: The import spreadsheet was opened in " + holder +
                           " during this run; its copy there may lack the marks of this run. Close it there "
                           "without saving it, or save it there, and run the import again " +
                           staleLock +
                           ": the rows already imported will not be imported twice. Import stopped before "
                           "line item 6; the next run imports the rows left."}));
  EXPECT_EQ(bookedRecords(), std::vector<std::string>{"5 P1\t1\t\t\t\t"});
  EXPECT_EQ(marks(1), std::vector<std::string>{"YES+"});
  fs::remove(lock);  // closed there without saving
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{ok(6), ok(7)}));
  run(path);
  EXPECT_EQ(body(), std::vector<std::string>{});
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P2 1.0"}));
  EXPECT_EQ(marks(3), std::vector<std::string>(3, "YES+"));
  EXPECT_TRUE(bookedRecords().empty());
}

// A workbook whose name is as long as a file name may be (250 bytes; 255 with letters of two
// bytes): imported and marked, with nothing left beside it.
TEST_F(XLPrograms, AWorkbookWithALongNameIsImported) {
  std::string accented = "Entnahmen ";
  while (accented.size() < 250) accented += "\xC3\xA4";  // ä
  window();
  for (const std::string& name : {std::string(245, 'c') + ".xlsx", accented + ".xlsx"}) {
    SCOPED_TRACE(name.size());
    const std::string folder = site.root() + "/long" + std::to_string(name.size()),
                      file = folder + "/" + name;
    fs::create_directories(folder);
    saveRows(file, {{"P1", "1"}, {"P1", "2"}});
    run(file);
    EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6)}));
    EXPECT_EQ(marks(2, file), (std::vector<std::string>{"YES+", "YES+"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    run(file);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P1 1.0", "P1 2.0"}));
}

// A workbook reached through a symbolic link to a shared sheet: the rows are booked once and the
// marks go into the sheet where it stands; the link stays a link, nothing is left beside it, and a
// run of the sheet by its own name or through the link again books nothing. A workbook with a
// second name (a hard link) is not imported: its marks would not reach the other name.
TEST_F(XLPrograms, AWorkbookReachedThroughALinkIsMarkedWhereItStands) {
  const std::string real = site.root() + "/wb2/real.xlsx", link = site.root() + "/wb/imp.xlsx";
  fs::create_directories(site.root() + "/wb2");
  fs::create_directories(site.root() + "/wb");
  saveRows(real, {{"P1", "1"}, {"P1", "2"}});
  fs::create_symlink("../wb2/real.xlsx", link);
  window().Show();
  run(link);
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6)}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(marks(2, real), (std::vector<std::string>{"YES+", "YES+"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(site.root() + "/wb"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(site.root() + "/wb2"), fs::directory_iterator()), 1);
  for (const std::string& again : {real, link}) {
    run(again);
    EXPECT_EQ(body(), std::vector<std::string>{});
  }
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0"}));

  const std::string other = site.root() + "/wb2/other.xlsx", second = site.root() + "/wb/second.xlsx";
  saveRows(other, {{"P1", "1"}});
  fs::create_hard_link(other, second);
  for (const std::string& name : {other, second}) {
    run(name);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{kOpening, kValidating,
                                        "ERROR: The import spreadsheet has another name (a hard link), "
                                        "which its marks would not reach; import a copy of it instead.",
                                        "Import ABORTED."}));
  }
  EXPECT_EQ(fs::hard_link_count(other), 2u);
  EXPECT_EQ(marks(1, second), std::vector<std::string>{""});
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0"}));
}

// A workbook replaced under a run by a file that is no workbook, once the run put a mark in
// place: the mark is not seen in it, so the run stops there and keeps the row's record (the next
// run marks the row without booking it again), and books none of the rows left.
TEST_F(XLPrograms, AMarkNotSeenInTheWorkbookReadAgainKeepsItsRecord) {
  workbookOf({{"P1", "1"}, {"P1", "2"}, {"P1", "3"}});
  window();
  const Program first = launch("first", path, 1);
  tell(first);
  waitUntilPaused(first);
  std::ofstream(path, std::ios::trunc) << "not a workbook";
  tell(first);
  EXPECT_EQ(
      bodyOf(finish(first)),
      (std::vector<std::string>{ok(5),
                                "ERROR: Line item 5 was imported but could not be marked in the spreadsheet "
                                "(the spreadsheet could not be read again to see the mark); import stopped. "
                                "The next run marks it without importing it again."}));
  EXPECT_EQ(booked(), std::vector<std::string>{"P1 1.0"});
  EXPECT_EQ(bookedRecords(), std::vector<std::string>{"5 P1\t1\t\t\t\t"});
}

}  // namespace
}  // namespace bulktest
