// The start-up as the main window wires it into the sequence.
#include "mainwindow/install.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/context.h"
#include "host/startup.h"
#include "main_fixture.h"

namespace maintest {
namespace {

// An archive run stopped after its commit left the moved row in its file under the temporary
// name, and one stopped before it left a file without rows: the next start gives the first its
// name and removes the second, so the row is offered by the archive viewer.
TEST_F(MainWindowTest, TheStartUpSettlesWhatAStoppedArchiveRunLeft) {
  setenv("TALLIMAR_SHORT_DATE", "M/d/yyyy", 1);
  mainwindow::installMainWindow();
  host::StartupHooks& h = host::startup().Hooks;
  h.screenTwips = [] { return std::pair{1024 * 15.0, 768 * 15.0}; };
  h.InitMainWindow = [] {};
  // The host's retry setting, which the start-up reads first.
  dao::CreateDatabase(site.root() + "/g_sdat.mdb", dao::databasePassword())
      .Execute("Create Table Keys ([Key] Text(50), [Value] Text(50))");
  host::ctx().HostSDatPath = site.root();

  const std::string data = site.dataPath(), live = data + "/gXact.mdb";
  const std::string moved = "XACT_ARCHIVE_03152026_040226_142530.MDB",
                    empty = "XACT_ARCHIVE_03152026_040226_150000.MDB";
  {
    dao::Database log = site.open("gXact.mdb");
    log.Execute("Insert into Trans (xDate, xItem) values ('03/13/2026', 'OLD1')");
    log.Execute("Insert into Trans (xDate, xItem) values ('03/15/2026', 'KEEP')");
  }
  dao::CopyDatabaseWithout(live, data + "/" + empty + ".partial", {"Trans"});
  dao::CopyDatabaseWithout(live, data + "/" + moved + ".partial", {});
  {
    dao::Database archive = dao::OpenDatabase(data + "/" + moved + ".partial");
    archive.Execute("Delete from Trans where xItem = 'KEEP'");
    site.open("gXact.mdb").Execute("Delete from Trans where xItem = 'OLD1'");
  }

  EXPECT_EQ(host::RunStartup(), host::StartupOutcome::Shown);
  unsetenv("TALLIMAR_SHORT_DATE");
  host::ctx().HostSDatPath.clear();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename().string().starts_with("XACT_ARCHIVE_"))
      names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{moved});
  dao::Database archive = dao::OpenDatabase(data + "/" + moved);
  EXPECT_EQ(archive.OpenRecordset("Select xItem from Trans")["xItem"].Value().asString(), "OLD1");
  EXPECT_TRUE(boxes.transcript().empty());
}

}  // namespace
}  // namespace maintest
