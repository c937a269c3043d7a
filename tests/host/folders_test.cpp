/*
 * Checks how the data and backup folders are found and how the databases are compacted, on a site
 * of files on disk. DLOC answers from ActiveDB and ELOC from BackupDB, both in the eConfig table
 * of vMain.mdb, unless the context's SitePath is set and overrides the two. A failed lookup comes
 * back as the text ERROR in place of a folder, while RRP reports a full compaction as 1 and a
 * stopped one as 0.
 */
#include "host/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dao/dao.h"
#include "host/context.h"
#include "startup_fixture.h"
#include "vb/strings.h"

namespace {

namespace fs = std::filesystem;

class FoldersTest : public hosttest::SiteTest {
 protected:
  // Clears the table first so that exactly one row is left to read; a null Variant is stored as
  // Null, not as blank text.
  void setPointer(const vb::Variant& active, const vb::Variant& backup) const {
    dao::Database db = site.open("vMain.mdb");
    db.Execute("Delete * from eConfig");
    db.Execute("Insert into eConfig (ActiveDB, BackupDB) values (?, ?)", {active, backup});
  }
};

TEST_F(FoldersTest, DataAndBackupFolderFromThePointer) {
  const std::string program = site.programPath();
  struct Case {
    vb::Variant stored;
    std::string expected;
  };
  const Case cases[] = {
      {"$app", program},         // the program folder as the runtime reports it
      {" $APP ", program},       //
      {"", vb::UCase(program)},  // blank: the program folder in upper case
      {vb::Variant::null(), vb::UCase(program)},
      {"D:\\DATA\\", "D:\\DATA"},    // one trailing backslash removed
      {" /srv/site ", "/srv/site"},  // trimmed, case kept
  };
  for (const Case& c : cases) {
    // The same value goes into both columns, so one expected folder serves DLOC and ELOC.
    setPointer(c.stored, c.stored);
    EXPECT_EQ(host::DLOC(), c.expected) << vb::Variant(c.stored).isNull();
    EXPECT_EQ(host::ELOC(), c.expected);
  }
}

TEST_F(FoldersTest, SiteOverrideWinsUnlessBlank) {
  host::ctx().SitePath = "d:\\site\\";
  // The override comes back as typed, trailing backslash included, whereas a stored pointer loses
  // it.
  EXPECT_EQ(host::DLOC(), "d:\\site\\");
  EXPECT_EQ(host::ELOC(), "d:\\site\\");
  host::ctx().SitePath = "   ";
  EXPECT_EQ(vb::UCase(host::DLOC()), vb::UCase(site.dataPath()));
}

TEST_F(FoldersTest, ProgramInARootFolder) {
  // A folder reported with its trailing separator, as the runtime reports a root folder.
  host::folders().AppPath = site.programPath() + "/";
  EXPECT_EQ(host::CLOC(), site.programPath());
  setPointer("", "$APP");
  EXPECT_EQ(host::DLOC(), vb::UCase(site.programPath()));
  // $APP gives the folder exactly as reported, with its slash; the blank pointer above gives it in
  // upper case without the slash.
  EXPECT_EQ(host::ELOC(), site.programPath() + "/");
}

TEST_F(FoldersTest, ErrorWhenThePointerIsEmptyOrMissing) {
  site.open("vMain.mdb").Execute("Delete * from eConfig");
  EXPECT_EQ(host::DLOC(), "ERROR");
  fs::remove(dao::resolvePath(site.path("vMain.mdb")));
  // Emptied so that the text found afterwards can only come from the ELOC call, which fails here
  // on the missing file and not on a missing row.
  host::ctx().LastError.clear();
  EXPECT_EQ(host::ELOC(), "ERROR");
  EXPECT_FALSE(host::ctx().LastError.empty());
  EXPECT_TRUE(boxes.transcript().empty());  // no report
}

TEST_F(FoldersTest, CompactionReplacesEachDatabaseWithItsCopy) {
  site.open("gTalm.mdb").Execute("Insert into gItems (Item) values ('A1')");
  EXPECT_EQ(host::RRP(), 1);
  EXPECT_FALSE(site.open("gTalm.mdb").OpenRecordset("Select Item from gItems where Item = 'A1'").EOF_());
  for (const char* temp : {"VMAINX.MDB", "GTALMX.MDB", "GXACTX.MDB", "GCTRLX.MDB"})
    EXPECT_FALSE(fs::exists(dao::resolvePath(site.dataPath() + "/" + temp))) << temp;
}

TEST_F(FoldersTest, CompactionReplacesALeftoverTemporaryAndKeepsModes) {
  // The leftover is a copy of another database under the temporary name used for gTalm.mdb, so the
  // compaction has to get past an existing file.
  fs::copy_file(dao::resolvePath(site.path("gXact.mdb")), site.dataPath() + "/GTALMX.MDB");
  const std::string items = dao::resolvePath(site.path("gTalm.mdb"));
  const std::string log = dao::resolvePath(site.path("gXact.mdb"));
  fs::permissions(items, fs::perms::owner_read | fs::perms::owner_write);
  // The two files get different modes, 0600 and 0640, so giving every compacted copy one fixed
  // mode would fail the test.
  fs::permissions(log, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(host::RRP(), 1);
  EXPECT_FALSE(fs::exists(site.dataPath() + "/GTALMX.MDB"));
  EXPECT_EQ(fs::status(items).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const char* file : {"gTalm.mdb", "gXact.mdb", "gCtrl.mdb", "vMain.mdb"})
    EXPECT_NO_THROW(site.open(file)) << file;
}

TEST_F(FoldersTest, CompactionStopsAtAFileInUseWithEveryFileInPlace) {
  // This open handle is what makes the first compaction stop; it must be closed before the second
  // can return 1.
  dao::Database log = site.open("gXact.mdb");
  log.Execute("Insert into Trans (xItem) values ('KEPT')");
  EXPECT_EQ(host::RRP(), 0);
  EXPECT_FALSE(fs::exists(site.dataPath() + "/GXACTX.MDB"));
  EXPECT_FALSE(log.OpenRecordset("Select xItem from Trans where xItem = 'KEPT'").EOF_());
  log.Close();
  EXPECT_EQ(host::RRP(), 1);
}

TEST_F(FoldersTest, ResetWritesTheProgramFolderForBoth) {
  // With no row left, the reset has to insert one; updating an existing row would not be enough.
  site.open("vMain.mdb").Execute("Delete * from eConfig");
  host::ResetDBConfig();
  dao::Recordset rs = site.open("vMain.mdb").OpenRecordset("Select ActiveDB, BackupDB from eConfig");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs["ActiveDB"].Value(), vb::Variant(vb::UCase(site.programPath())));
  EXPECT_EQ(rs["BackupDB"].Value(), vb::Variant(vb::UCase(site.programPath())));
}

// Folders are one when the disk says so: two whose names differ only in case are two, whatever
// spelling the work keeps; one named in another case, with its separators either way, is one.
TEST_F(FoldersTest, SameFolderAsFoundOnDisk) {
  // Lager and lager are two folders only on a case-sensitive file system, which this test needs.
  for (const char* name : {"Lager", "lager", "Depot"}) fs::create_directories(fs::path(site.root) / name);
  // Upper-cased, both names read LAGER. The kept spelling settles that on Lager, so LAGER equals
  // Lager with a trailing backslash but not lager.
  dao::keepSpelling(site.root + "/Lager");
  const std::string r = site.root;
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {r + "/Lager", r + "/lager", false},
      {vb::UCase(r + "/lager"), r + "/lager", false},  // the kept spelling names Lager
      {vb::UCase(r + "/lager"), r + "/Lager\\", true},
      {r + "/DEPOT", r + "\\depot ", true},
      {"", "  ", true},
      {"", r + "/Depot", false},
  };
  for (const Case& c : cases) EXPECT_EQ(host::sameFolder(c.a, c.b), c.same) << c.a << " | " << c.b;
}

}  // namespace
