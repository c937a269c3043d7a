// The archive run while the files beneath fail: for each write, full disk, sync and journal
// removal of the run in turn, the window says the run completed only when the rows have left the
// live log and are in the new archive; otherwise it says the run failed, the live log keeps every
// row, and no archive file is left beside the one an earlier run made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "history/archive.h"
#include "history/frmArchive.h"
#include "history_fixture.h"
#include "hostlib/kelvast.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "support/sitefiles.h"
#include "ui/controls.h"
#include "vb/dates.h"

namespace {

const bool kFaultLayer = (iofaults::install(), true);

class ArchiveFaults : public historytest::HistoryTest {
 protected:
  ArchiveFaults() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2026, 4, 2).serial + vb::TimeSerial(14, 25, 30).serial}; });
    hostlib::setCalendarHook(
        [](vb::DateTime, int) -> std::optional<vb::DateTime> { return vb::DateSerial(2026, 3, 15); });
  }
  ~ArchiveFaults() override { vb::setClock({}); }

  // The files of the data folder: the engine's lock files aside, and the super-journals that
  // SQLite leaves on purpose when a commit over several files fails after naming them in the
  // files' journals.
  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(site.dataPath())) {
      const std::string name = e.path().filename().string();
      if (!name.ends_with(".ldb") && name.find("-mj") == std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The archive files, finished or not. (A journal that SQLite could not remove after the commit
  // may be left beside them: it holds nothing to play back any more.)
  std::vector<std::string> archives() {
    std::vector<std::string> names;
    for (const std::string& name : files())
      if (name.rfind("XACT_ARCHIVE_", 0) == 0 && !name.ends_with("-journal")) names.push_back(name);
    return names;
  }

  // Picks the date with the calendar button and runs the archive with its button, answering Yes;
  // `arm` is called before the run. The titles of the boxes shown.
  std::vector<std::string> archive(const std::function<void()>& arm) {
    ui::BoxScript script;
    script.answer(ui::vbYes).answer(ui::vbOK);
    history::frmArchive& w = ui::form<history::frmArchive>();
    w.Show();
    testsupport::click(w.button("Command29"));
    arm();
    testsupport::click(w.button("Command4"));
    std::vector<std::string> titles;
    for (const ui::ShownBox& b : script.transcript()) titles.push_back(b.title);
    return titles;
  }
};

TEST_F(ArchiveFaults, ShownCompleteOnlyWhenTheRowsHaveMovedWhole) {
  addLog({.date = "03/13/2026", .item = "OLD1", .notes = "it's"});
  addLog({.date = "03/14/2026", .item = "OLD2"});
  addLog({.date = "03/15/2026", .item = "KEEP"});
  // An archive of an earlier run.
  dao::CopyDatabaseWithout(site.dataPath() + "/gXact.mdb",
                           site.dataPath() + "/XACT_ARCHIVE_01012026_010226_090000.MDB", {});
  const std::vector<std::string> earlier = files();
  ui::destroyForms();
  const testsupport::SavedFiles start(site.root());
  const std::string before = testsupport::tablesUnder(site.root());

  ASSERT_EQ(archive([] {}), (std::vector<std::string>{"Ready to Archive", "Success"}));
  const std::string after = testsupport::tablesUnder(site.root());
  const std::vector<std::string> made = archives();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(rows("gXact.mdb", "Select xItem from Trans"), (std::vector<historytest::Row>{{"KEEP"}}));

  int failures = 0;
  std::vector<std::string> titles;
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        ui::destroyForms();
        start.restore();
        titles = archive([&] { iofaults::arm(fault); });
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        const std::string now = testsupport::tablesUnder(site.root());
        if (titles == std::vector<std::string>{"Ready to Archive", "Success"}) {
          EXPECT_EQ(now, after);
          EXPECT_EQ(archives(), made);
          return;
        }
        ++failures;
        EXPECT_EQ(titles, (std::vector<std::string>{"Ready to Archive", "VM279 : Archive Process Failed"}));
        EXPECT_EQ(now, before);
        EXPECT_EQ(files(), earlier);  // nothing of the run left, not even a journal
      });
  EXPECT_GT(failures, 0);
}

// The archive run in a process of its own that ends at once at the nth operation of `kind`: its
// exit status, 9 when it ended there, 0 when the run completed before.
int runStoppedAt(iofaults::Kind kind, int n) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    iofaults::exitAt(kind, n);
    const std::string cutOff = "03/15/2026";
    ::_exit(history::moveToArchive(cutOff, history::archiveFileName(cutOff, vb::Now())) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A run that ends at any step (each sync and each removal of a journal in turn, the commit over
// the live log and the new archive among them), then an archive run that finds nothing to move:
// what the stopped run left is settled, and each row is either in the live log or in an archive
// the viewer offers, once.
TEST_F(ArchiveFaults, ARunStoppedAtAnyStepLeavesEachRowInTheLogOrInAnArchiveOnce) {
  addLog({.date = "03/13/2026", .item = "OLD1"});
  addLog({.date = "03/14/2026", .item = "OLD2"});
  addLog({.date = "03/15/2026", .item = "KEEP"});
  ui::destroyForms();
  const testsupport::SavedFiles start(site.root());
  std::set<int> found;  // the moved rows' places seen: 0 in the live log, 1 in an archive
  for (iofaults::Kind kind : {iofaults::Kind::Sync, iofaults::Kind::Unlink}) {
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE((iofaults::Fault{kind, n}.label()));
      ui::destroyForms();
      start.restore();
      const int status = runStoppedAt(kind, n);
      if (status == 0) break;
      ASSERT_EQ(status, 9);

      hostlib::setCalendarHook(
          [](vb::DateTime, int) -> std::optional<vb::DateTime> { return vb::DateSerial(2026, 3, 1); });
      EXPECT_EQ(archive([] {}), std::vector<std::string>{"Cannot Archive"});
      std::vector<historytest::Row> all = rows("gXact.mdb", "Select xItem from Trans");
      const std::vector<std::string> offered = archives();
      for (const std::string& name : offered) {
        ASSERT_TRUE(name.ends_with(".MDB")) << name;
        for (const historytest::Row& r : rows(name, "Select xItem from Trans")) all.push_back(r);
      }
      std::sort(all.begin(), all.end());
      EXPECT_EQ(all, (std::vector<historytest::Row>{{"KEEP"}, {"OLD1"}, {"OLD2"}}));
      found.insert(offered.empty() ? 0 : 1);
    }
  }
  hostlib::setCalendarHook(
      [](vb::DateTime, int) -> std::optional<vb::DateTime> { return vb::DateSerial(2026, 3, 15); });
  EXPECT_EQ(found, (std::set<int>{0, 1}));  // stopped before the commit and after it
}

}  // namespace
