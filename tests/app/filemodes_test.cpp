// The files a program makes on a site that the accounts of one group share: each new one with the
// modes the user's umask allows (0666 less it), each one put in another's place with that file's
// mode and group, so that a colleague of the group can go on working with them.
#include "support/filemodes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/restore.h"
#include "dao/dao.h"
#include "dao/engine.h"
#include "history/archive.h"
#include "host/batchclaim.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/utilities.h"
#include "platform/platform.h"
#include "reports/output/spreadsheet.h"
#include "support/site.h"
#include "vb/dates.h"
#include "workbook/workbook.h"

namespace {

// A site's program at work under each umask: the site made, then each file it makes.
TEST(FileModes, NewFilesTakeTheUmasksModesAndAFilePutInAnothersPlaceKeepsItsModeAndGroup) {
  platform::setShellOpenHook([](const std::string&) { return true; });
  for (const mode_t mask : testsupport::kUmasks) {
    SCOPED_TRACE("umask " + testsupport::octal(mask));
    dao::detail::Engine::instance().detachUnused();
    const testsupport::UmaskScope umask(mask);
    const testsupport::TempSite site;  // its first installation, under this umask
    host::HostContext& c = host::ctx();
    c.UserName = "KEEPER2";
    c.UserLevel = "2";
    c.MonthFirst = true;
    c.DateFormat = "MM/DD/YYYY";
    c.HostLogPath = site.root();
    host::folders().AppPath = site.programPath();
    const std::string data = site.dataPath() + "/", items = data + "gTalm.mdb";
    const std::string backup = site.root() + "/GTALM.BAK", sheet = site.root() + "/count.xlsx";
    dao::Database open;
    std::optional<host::BatchClaim> claim;

    struct Case {
      const char* what;
      std::string replaced;              // the file it takes the place of, made by another account; "": none
      std::function<std::string()> run;  // the file made
    };
    const std::vector<Case> cases = {
        {"the item file", "", [&] { return items; }},
        {"the settings file", "", [&] { return data + "gCtrl.mdb"; }},
        {"the log", "", [&] { return data + "gXact.mdb"; }},
        {"the folder pointer", "", [&] { return site.programPath() + "/vMain.mdb"; }},
        {"a data file's lock file", "",
         [&] {
           open = site.open("gTalm.mdb");
           return data + ".gTalm.ldb";
         }},
        {"a batch job's claim", "",
         [&] {
           claim.emplace(host::BatchClaim::ofSite("BACKUP"));
           return data + ".BACKUP.ldb";
         }},
        {"the instance lock", "",
         [&] {
           host::claimInstanceLock(site.root() + "/tallimar.instance");
           return site.root() + "/tallimar.instance";
         }},
        {"the host log", "",
         [&] {
           host::WriteHostLog("Database backup performed.");
           return site.root() + "/kelvast.log";
         }},
        {"a backup", "",
         [&] {
           open.Close();
           claim.reset();
           dao::BackupDatabase(items, backup, dao::databasePassword());
           return backup;
         }},
        {"an archive", "",
         [&] {
           const std::string name = history::archiveFileName("03/15/2026", vb::Now());
           EXPECT_TRUE(history::moveToArchive("03/15/2026", name));
           return data + name;
         }},
        {"an export", "",
         [&] {
           workbook::Workbook book;
           book.setText(1, 1, "Item");
           return reports::showWorkbook(book, "Stock on Hand");
         }},
        {"a restored item file", items,
         [&] {
           EXPECT_EQ(admin::restoreItemDatabase(items, backup), "");
           return items;
         }},
        {"a compacted item file", items,
         [&] {
           EXPECT_EQ(host::RRP(), 1);
           return items;
         }},
        {"a marked workbook", sheet,
         [&] {
           workbook::editCells(sheet, {{1, 2, "YES", 0x00FF00u}});
           return sheet;
         }},
    };
    workbook::Workbook counted;
    counted.setText(1, 1, "BRG-6204");
    counted.save(sheet);

    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      long group = -1;
      if (!k.replaced.empty()) {
        ASSERT_TRUE(testsupport::madeByAnother(k.replaced, 0660));
        group = testsupport::groupOf(k.replaced);
      }
      const std::string made = k.run();
      if (k.replaced.empty()) {
        EXPECT_EQ(testsupport::modeOf(made), 0666 & ~mask);
      } else {
        EXPECT_EQ(testsupport::modeOf(made), 0660);
        EXPECT_EQ(testsupport::groupOf(made), group);
      }
    }
    dao::detail::Engine::instance().detachUnused();
  }
  platform::setShellOpenHook(nullptr);
  host::folders() = {};
}

}  // namespace
