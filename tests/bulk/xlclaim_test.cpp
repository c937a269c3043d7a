// Two programs on one site importing one workbook, each a process of its own: whether they start
// together or one while the other runs, every row is booked once and the one that does not run is
// told why; a run killed midway leaves the workbook free for the next, which completes it. A
// workbook reached through a link is marked where it stands, and one with a second name is not
// imported. Where the claim is gone from under a run (its lock file removed), a row that another
// program booked and marked since the run read the workbook is not booked again.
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

const std::string kUnreadable =
    " : NG - the spreadsheet changed and could not be read again to check this row; not imported.";

bool refusal(const std::string& text) {
  return text.rfind(kRefused, 0) == 0 && text.ends_with(kNothingImported);
}

class XLPrograms : public XLImport {
 protected:
  // Another program on the site: a process of its own with the import window (not shown: a forked
  // process has none of the painting threads a shown window would wait for), which runs
  // the import of `file` once told to; with `pauseAfter`, it stops once its mark of that many
  // rows is in place (before the record of the last is removed) until told again. What its window
  // showed (its lines and "BOX " + the prompts of its boxes) is its report.
  struct Program {
    pid_t pid = -1;
    int go = -1, paused = -1;
    std::string report;
  };
  Program launch(const std::string& name, const std::string& file, int pauseAfter = 0) {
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
        if (s != workbook::EditStep::Renamed || ++marked != pauseAfter) return;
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
    EXPECT_TRUE(bookedRecords().empty());
    EXPECT_FALSE(fs::exists(claimFile()));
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
    EXPECT_TRUE(bookedRecords().empty());
    EXPECT_FALSE(fs::exists(claimFile()));
  }
}

// The claim's lock file removed while a run stands after its first mark: a second program then
// takes a claim of its own and imports the other rows. The first, going on, checks each row once
// more inside its booking, finds it marked since it read the workbook, and books none again.
TEST_F(XLPrograms, ARowMarkedByAnotherProgramSinceTheRunReadTheWorkbookIsNotBookedAgain) {
  workbookOf({{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}, {"P1", "3"}});
  window();
  const Program first = launch("first", path, 1);
  tell(first);
  waitUntilPaused(first);
  ASSERT_TRUE(fs::remove(claimFile()));
  run(path);  // this program: the second
  EXPECT_EQ(body(), (std::vector<std::string>{ok(6), ok(7), ok(8)}));
  tell(first);
  const std::vector<std::string> report = finish(first);
  EXPECT_EQ(bodyOf(report),
            (std::vector<std::string>{ok(5), "Line item 6" + kChangedMeanwhile,
                                      "Line item 7" + kChangedMeanwhile, "Line item 8" + kChangedMeanwhile}));
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0", "P2 1.0", "P1 3.0"}));
  EXPECT_EQ(marks(4), std::vector<std::string>(4, "YES+"));
  EXPECT_TRUE(bookedRecords().empty());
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
    std::vector<std::string> expected = kAborted;
    expected.insert(expected.begin() + 2,
                    "ERROR: The import spreadsheet has another name (a hard link), which its marks would not "
                    "reach; import a copy of it instead.");
    EXPECT_EQ(lines(), expected);
  }
  EXPECT_EQ(fs::hard_link_count(other), 2u);
  EXPECT_EQ(marks(1, second), std::vector<std::string>{""});
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 1.0", "P1 2.0"}));
}

// A workbook replaced under a run by a file that is no workbook: the rows left cannot be checked
// once more, so none of them is booked, and each line says why.
TEST_F(XLPrograms, ARowThatCannotBeCheckedAgainstAChangedWorkbookIsNotBooked) {
  workbookOf({{"P1", "1"}, {"P1", "2"}, {"P1", "3"}});
  window();
  const Program first = launch("first", path, 1);
  tell(first);
  waitUntilPaused(first);
  std::ofstream(path, std::ios::trunc) << "not a workbook";
  tell(first);
  EXPECT_EQ(bodyOf(finish(first)),
            (std::vector<std::string>{ok(5), "Line item 6" + kUnreadable, "Line item 7" + kUnreadable}));
  EXPECT_EQ(booked(), std::vector<std::string>{"P1 1.0"});
}

}  // namespace
}  // namespace bulktest
