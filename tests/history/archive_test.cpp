// The transaction archive: the file name, the run that moves the rows, and the viewer that shows
// an archive in the log window.
#include "history/archive.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "dao/engine.h"
#include "history/frmArchive.h"
#include "history/frmArchiveViewer.h"
#include "history/frmXactions.h"
#include "history/historystate.h"
#include "history_fixture.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "support/claimelsewhere.h"
#include "support/filemodes.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "vb/strings.h"

using namespace history;
using historytest::Row;

namespace {

class Archive : public historytest::HistoryTest {
 protected:
  frmArchive& w() { return ui::form<frmArchive>(); }
  // Picks the cut-off date with the calendar and runs the archive, answering Yes.
  void archiveBefore(int year, int month, int day, bool expectQuestion = true) {
    hostlib::setCalendarHook(
        [=](vb::DateTime, int) -> std::optional<vb::DateTime> { return vb::DateSerial(year, month, day); });
    w().Command29_Click();
    if (expectQuestion) boxes.answer(ui::vbYes);
    boxes.answer(ui::vbOK);
    w().Command4_Click();
  }
  std::vector<std::string> archives() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(site.dataPath())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("XACT_ARCHIVE_", 0) == 0) names.push_back(name);
    }
    return names;
  }
  std::vector<Row> archived(const std::string& name) {
    return rows(name, "Select txID, xDate, xItem, Notes, xCustNotes, xTOTohq from Trans order by txID");
  }
};

TEST(ArchiveName, KeepsTheShownDigitsAndTheTimeOfTheRun) {
  const vb::DateTime run = {vb::DateSerial(2026, 4, 2).serial + vb::TimeSerial(14, 25, 30).serial};
  for (const char* shown : {"03/15/2026", "03-15-2026"})
    EXPECT_EQ(archiveFileName(shown, run), "XACT_ARCHIVE_03152026_040226_142530.MDB") << shown;
  EXPECT_EQ(archiveFileName("15.03.2026", run), "XACT_ARCHIVE_15.03.2026_040226_142530.MDB");
}

TEST_F(Archive, MovesTheRowsBeforeTheDateWithTheirValuesIntoANewFile) {
  addLog({.date = "03/13/2026", .item = "OLD1", .total = "4", .notes = "it's"});
  addLog({.date = "03/14/2026", .item = "OLD2", .custNotes = ""});
  addLog({.date = "03/15/2026", .item = "KEEP"});
  archiveBefore(2026, 3, 15);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Ready to Archive", "Success"}));
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "There are 2 transactions that will be archived.\r\nAre you sure you want to continue?");
  EXPECT_EQ(hostLog(),
            (std::vector<std::string>{"Archiving transactions function was performed. (Tallimar)"}));
  EXPECT_EQ(rows("gXact.mdb", "Select xItem from Trans"), (std::vector<Row>{{"KEEP"}}));
  const std::vector<std::string> files = archives();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].substr(0, 22), "XACT_ARCHIVE_03152026_");
  // New numbers, every other value as it was (a quote included), empty texts as empty texts.
  const std::vector<Row> moved = archived(files[0]);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_NE(moved[0][0], "1");
  EXPECT_EQ(Row(moved[0].begin() + 1, moved[0].end()), (Row{"03/13/2026", "OLD1", "it's", "", "4"}));
  EXPECT_EQ(Row(moved[1].begin() + 1, moved[1].end()), (Row{"03/14/2026", "OLD2", "", "", ""}));

  // The same date again finds nothing and makes no file.
  archiveBefore(2026, 3, 15, false);
  EXPECT_EQ(boxes.transcript().back().prompt,
            "There are no transactions that exist before the 03/15/2026 date.");
  EXPECT_EQ(archives().size(), 1u);
}

// Each stored date is read as a date, whatever its text, and the moved rows keep the live log's
// order in the archive even where their texts sort otherwise; a row without a date stays.
TEST_F(Archive, MovesEveryRowReadBeforeTheDateInTheLiveOrder) {
  for (const auto& [date, item] : std::vector<std::pair<std::string, std::string>>{{"12/31/2025", "OLD1"},
                                                                                   {"03/15/2026", "KEEP1"},
                                                                                   {"3/9/2026", "OLD2"},
                                                                                   {"06/01/2025", "OLD3"},
                                                                                   {"03/14/2026", "OLD4"},
                                                                                   {"03/16/2026", "KEEP2"}})
    addLog({.date = date, .item = item});
  site.open("gXact.mdb").Execute("Insert into Trans (xType, xItem, xQty) values ('CHECK-IN', 'NODATE', '1')");
  archiveBefore(2026, 3, 15);
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "There are 4 transactions that will be archived.\r\nAre you sure you want to continue?");
  EXPECT_EQ(rows("gXact.mdb", "Select xItem from Trans order by txID"),
            (std::vector<Row>{{"KEEP1"}, {"KEEP2"}, {"NODATE"}}));
  ASSERT_EQ(archives().size(), 1u);
  EXPECT_EQ(rows(archives()[0], "Select xItem from Trans order by txID"),
            (std::vector<Row>{{"OLD1"}, {"OLD2"}, {"OLD3"}, {"OLD4"}}));
}

// An archive holds at most 32,767 rows: one more before the date is refused and nothing moves.
// (The benchmark of the archive moves 32,512 rows out of a log of 1,000,000 and checks this
// refusal there too.)
TEST_F(Archive, ThirtyTwoThousandSevenHundredSixtyEightRowsAreRefused) {
  addLog({.date = "03/15/2026"});
  dao::Database log = site.open("gXact.mdb");
  for (int n = 0; n < 15; ++n)  // doubled fifteen times
    log.Execute("Insert into Trans (xDate, xType, xItem, xQty) Select xDate, xType, xItem, xQty from Trans");
  addLog({.date = "03/16/2026", .item = "KEEP"});
  archiveBefore(2026, 3, 16, false);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Limit Reached"}));
  EXPECT_EQ(
      boxes.transcript()[0].prompt,
      "Please select an earlier date. The number of transactions that would be archived would exceed the "
      "limitations for an archive file.");
  EXPECT_TRUE(archives().empty());
  EXPECT_EQ(rows("gXact.mdb", "Select Count(*) from Trans"), (std::vector<Row>{{"32769"}}));
}

TEST_F(Archive, ReadsStoredDatesMonthFirstInADayFirstSetting) {
  dayFirst();
  addLog({.date = "03/04/2026"});  // 4 March
  addLog({.date = "03/20/2026"});  // 20 March
  archiveBefore(2026, 3, 4, false);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Cannot Archive"}));
  EXPECT_EQ(boxes.transcript()[0].prompt, "There are no transactions that exist before the 04/03/2026 date.");
  archiveBefore(2026, 3, 5);
  EXPECT_EQ(rows("gXact.mdb", "Select xDate from Trans"), (std::vector<Row>{{"03/20/2026"}}));
}

TEST_F(Archive, AFailedRunKeepsEveryRowInTheLiveLogAndLeavesNoFile) {
  addLog({.date = "03/13/2026", .item = "OLD1"});
  addLog({.date = "03/14/2026", .item = "OLD2"});
  // The second row cannot be written into the archive, after the first has moved.
  failOn("gXact.mdb", "Trans", "INSERT", "new.xItem = 'OLD2'");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  hostlib::setCalendarHook(
      [](vb::DateTime, int) -> std::optional<vb::DateTime> { return vb::DateSerial(2026, 3, 15); });
  w().Command29_Click();
  w().Command4_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Ready to Archive", "VM279 : Archive Process Failed"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM279 : Archive Process Failed (Tallimar)"}));
  EXPECT_EQ(rows("gXact.mdb", "Select xItem from Trans order by txID"),
            (std::vector<Row>{{"OLD1"}, {"OLD2"}}));
  EXPECT_TRUE(archives().empty());
  EXPECT_FALSE(w().label("lblGo").Visible());
}

// What a run stopped at any point before its end would leave: the file under its own name only
// once the rows are in it, never an empty one that the viewer offers. It is a new file, with the
// modes the user's umask allows, whatever the live log's.
TEST_F(Archive, TheFileTakesItsNameOnlyOnceCompleteAndHasTheUmasksMode) {
  addLog({.date = "03/13/2026", .item = "OLD1"});
  addLog({.date = "03/15/2026", .item = "KEEP"});
  const std::string live = site.dataPath() + "/gXact.mdb";
  ::chmod(live.c_str(), 0600);
  // While the rows leave the live log, the folder is looked at.
  static std::vector<std::string> seen;
  static std::function<std::vector<std::string>()> list;
  seen.clear();
  list = [this] { return archives(); };
  sqlite3_create_function(
      dao::detail::Engine::instance().db(), "lookAtFolder", 0, SQLITE_UTF8, nullptr,
      [](sqlite3_context* c, int, sqlite3_value**) {
        for (const std::string& name : list()) seen.push_back(name);
        sqlite3_result_null(c);
      },
      nullptr, nullptr);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(live.c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, "CREATE TRIGGER look BEFORE DELETE ON Trans BEGIN SELECT lookAtFolder(); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  {
    const testsupport::UmaskScope umask(027);
    archiveBefore(2026, 3, 15);
  }
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Ready to Archive", "Success"}));
  ASSERT_FALSE(seen.empty());
  for (const std::string& name : seen) EXPECT_NE(vb::Right(name, 4), ".MDB") << name;
  ASSERT_EQ(archives().size(), 1u);
  const std::string made = site.dataPath() + "/" + archives()[0];
  EXPECT_EQ(vb::Right(made, 4), ".MDB");
  struct stat st {};
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(rows(archives()[0], "Select xItem from Trans"), (std::vector<Row>{{"OLD1"}}));
}

// A run stopped after the rows moved leaves them under the temporary name: the next run gives
// that file its own name. One stopped before leaves an empty file: the next run removes it.
TEST_F(Archive, TheNextRunFinishesWhatAStoppedRunLeft) {
  addLog({.date = "03/13/2026", .item = "OLD1"});
  const std::string live = site.dataPath() + "/gXact.mdb";
  const std::string moved = "XACT_ARCHIVE_03142026_031526_101010.MDB",
                    empty = "XACT_ARCHIVE_03142026_031526_111111.MDB";
  dao::CopyDatabaseWithout(live, site.dataPath() + "/" + moved + ".partial", {});
  dao::CopyDatabaseWithout(live, site.dataPath() + "/" + empty + ".partial", {"Trans"});
  addLog({.date = "03/14/2026", .item = "OLD2"});
  archiveBefore(2026, 3, 15);
  std::vector<std::string> names = archives();
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], moved);
  EXPECT_EQ(rows(moved, "Select xItem from Trans"), (std::vector<Row>{{"OLD1"}}));
  EXPECT_EQ(rows(names[1], "Select xItem from Trans order by txID"), (std::vector<Row>{{"OLD1"}, {"OLD2"}}));
}

// Another program archiving, its archive under way under the temporary name: a run here is
// refused with the reason and moves nothing, and the settling at start-up leaves that file to its
// run. Once that program has been killed, the start-up settles its file and a run goes on.
TEST_F(Archive, OneRunAtATimeAcrossTheSite) {
  addLog({.date = "03/13/2026", .item = "OLD1"});
  const std::string underWay = site.dataPath() + "/XACT_ARCHIVE_03142026_031526_101010.MDB.partial";
  dao::CopyDatabaseWithout(site.dataPath() + "/gXact.mdb", underWay, {"Trans"});
  testsupport::ClaimElsewhere other([] { return host::BatchClaim::ofSite(ArchiveJob); });
  finishArchives();
  EXPECT_TRUE(std::filesystem::exists(underWay));
  archiveBefore(2026, 3, 15, false);
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "Cannot Archive");
  EXPECT_EQ(boxes.transcript()[0].prompt.rfind("Another program is archiving transactions of this site (", 0),
            0u);
  EXPECT_TRUE(boxes.transcript()[0].prompt.ends_with("). Nothing was archived. Try again once it has ended."))
      << boxes.transcript()[0].prompt;
  EXPECT_EQ(archives(), std::vector<std::string>{std::filesystem::path(underWay).filename().string()});
  EXPECT_EQ(rows("gXact.mdb", "Select xItem from Trans"), (std::vector<Row>{{"OLD1"}}));

  other.end(true);
  finishArchives();
  EXPECT_TRUE(archives().empty());
  archiveBefore(2026, 3, 15);
  ASSERT_EQ(archives().size(), 1u);
  EXPECT_EQ(rows(archives()[0], "Select xItem from Trans"), (std::vector<Row>{{"OLD1"}}));
}

// The run's claim removed while the user answers its question (its lock file deleted by a
// folder-sync tool, or by a user clearing what looks like a stale file): another program may be
// archiving now, so the run archives nothing and says why.
TEST_F(Archive, ARunWhoseClaimWasRemovedWhileItsQuestionWasOpenArchivesNothing) {
  addLog({.date = "03/13/2026", .item = "OLD1"});
  const std::string lockFile = dao::resolvePath(host::ctx().DataPath + "\\." + ArchiveJob + ".ldb");
  std::vector<std::string> shown;
  ui::BoxDriver driver([&](QDialog& box) {
    shown.push_back(box.windowTitle().toStdString());
    for (const QLabel* text : box.findChildren<QLabel*>())
      if (!text->text().isEmpty()) shown.push_back(text->text().toStdString());
    if (box.windowTitle() == "Ready to Archive") {
      EXPECT_TRUE(std::filesystem::remove(lockFile));
      for (QAbstractButton* b : box.findChildren<QAbstractButton*>())
        if (b->text().remove('&') == "Yes") QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  hostlib::setCalendarHook(
      [](vb::DateTime, int) -> std::optional<vb::DateTime> { return vb::DateSerial(2026, 3, 15); });
  w().Command29_Click();
  w().Command4_Click();
  const std::string lost =
      "The lock file " + lockFile +
      ", which keeps other programs from archiving transactions of this site meanwhile, was "
      "removed or replaced while this run held it. Nothing was archived. Try again.";
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Cannot Archive"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), lost), shown.end());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Success"), 0);
  EXPECT_TRUE(archives().empty());
  EXPECT_EQ(rows("gXact.mdb", "Select xItem from Trans"), (std::vector<Row>{{"OLD1"}}));
}

TEST_F(Archive, WithoutADateTheRunOnlyFocusesTheDateBox) {
  w().Command4_Click();
  EXPECT_TRUE(boxes.transcript().empty());
  EXPECT_TRUE(archives().empty());
}

class ArchiveViewer : public Archive {
 protected:
  frmArchiveViewer& viewer() { return ui::form<frmArchiveViewer>(); }
};

TEST_F(ArchiveViewer, BrowsingKeepsThePathOnCancelAndRefusesOtherFiles) {
  viewer().text("Text2").setText("KEEP");
  boxes.cancelDialog();
  viewer().Command1_Click();
  EXPECT_EQ(viewer().text("Text2").Text(), "KEEP");
  boxes.answerFile(site.dataPath() + "/notes.txt").answer(ui::vbOK);
  viewer().Command1_Click();
  EXPECT_EQ(boxTitles(),
            (std::vector<std::string>{"Select Archive:", "Select Archive:", "Invalid Selection"}));
  EXPECT_EQ(viewer().text("Text2").Text(), "KEEP");
  boxes.answerFile(site.dataPath() + "/gXact.mdb");
  viewer().Command1_Click();
  EXPECT_EQ(viewer().text("Text2").Text(), vb::UCase(site.dataPath() + "/gXact.mdb"));
}

TEST_F(ArchiveViewer, ConnectRefusesWhatIsNoArchiveAndShowsAnArchiveReadOnly) {
  struct Case {
    std::string path, title;
  } refusals[] = {
      {"", "Invalid Database"},
      {vb::UCase(site.dataPath() + "/gXact.mdb"), "Invalid Database"},
      {vb::UCase(site.dataPath() + "/XACT_ARCHIVE_MISSING.MDB"), "Error"},
  };
  for (const Case& c : refusals) {
    viewer().text("Text2").setText(c.path);
    boxes.answer(ui::vbOK);
    viewer().Command4_Click();
    EXPECT_EQ(boxTitles().back(), c.title) << c.path;
  }

  addLog({.date = "03/13/2026", .item = "OLD1"});
  addLog({.date = "03/20/2026", .item = "LIVE"});
  archiveBefore(2026, 3, 15);
  const std::string path = vb::UCase(site.dataPath() + "/" + archives().at(0));
  viewer().text("Text2").setText(path);
  std::vector<std::string> seen;
  modals.on("frmXactions", [&](ui::Form& f) {
    EXPECT_EQ(historyState().ArchivePath, path);
    seen.push_back(f.grid("Flx1").TextMatrix(1, 5));
    EXPECT_EQ(f.label("Label17").Caption(), path);
    EXPECT_EQ(f.label("lblLocation").Caption(), "* * * * TRANSACTION ARCHIVE * * * *");
    EXPECT_FALSE(f.button("cmdDel").Visible());
    EXPECT_FALSE(f.button("Command26").Enabled());
    EXPECT_FALSE(f.button("Command10").Visible());
    // A redisplay reads the archive again and puts the title back.
    static_cast<frmXactions&>(f).Command4_Click();
    seen.push_back(f.grid("Flx1").TextMatrix(1, 5));
    EXPECT_EQ(f.label("Label17").Caption(), "ALL TRANSACTIONS");
    f.Unload();
  });
  viewer().Command4_Click();
  EXPECT_EQ(seen, (std::vector<std::string>{"OLD1", "OLD1"}));
  EXPECT_TRUE(historyState().ArchivePath.empty());
  ui::form<frmXactions>().DispLogs("Select * from Trans", "ALL TRANSACTIONS", 0);
  EXPECT_EQ(ui::form<frmXactions>().grid("Flx1").TextMatrix(1, 5), "LIVE");
}

}  // namespace
