#include "host/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/options.h"
#include "startup_fixture.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

using host::settings;

class SettingsTest : public hosttest::SiteTest {};

std::string flag(bool b) {
  return b ? "True" : "False";
}

struct Conversion {
  const char* key;
  std::optional<vb::Variant> stored;  // nullopt: no row
  std::function<std::string()> read;
  std::string expected;
};

TEST_F(SettingsTest, RowConversions) {
  const auto outBg = [] { return settings().OutBg; };
  const auto swatch = [] { return std::to_string(settings().Defaults.Picture5BackColor); };
  const auto constraints = [] { return flag(settings().UseConstraints); };
  const auto supp = [] { return flag(settings().DisableMailSupp); };
  const Conversion cases[] = {
      {"OUTBG", std::nullopt, outBg, "16777215"},
      {"OUTBG", "&HFF", outBg, "0"},  // the 0 put in front spoils a hexadecimal text
      {"OUTBG", "abc", swatch, "0"},
      {"OUTBG", " 255", swatch, "255"},
      {"OUTFONT", vb::Variant::null(), [] { return settings().Defaults.Text2; }, "0"},
      {"OUTCELLWIDTH", std::nullopt, [] { return settings().OutCellWidth; }, "2500"},
      {"PRINTBGCOL", "", [] { return settings().PrintBgColor; }, ""},
      {"PRINTBGCOL", std::nullopt, [] { return settings().PrintBgColor; }, "#EBEBEB"},
      {"fltWH", "   ", [] { return settings().DefaultWHFilter; }, " ALL WAREHOUSES"},
      {"fltWH", "MAIN ", [] { return settings().DefaultWHFilter; }, "MAIN "},
      {"fltIT", vb::Variant::null(), [] { return settings().DefaultTypeFilter; }, " ALL ITEM TYPES"},
      {"USECONSTRAINTS", "1.0", constraints, "True"},
      {"USECONSTRAINTS", "2", constraints, "False"},
      {"USECONSTRAINTS", "", constraints, "False"},
      {"DISABLEMLSUPP", "-1", supp, "True"},
      {"DISABLEMLSUPP", "2", supp, "True"},
      {"DISABLEMLSUPP", vb::Variant::null(), supp, "False"},
      {"DISABLEMLSUPP", "abc", supp, "False"},
      {"ALLOWREGML", std::nullopt, [] { return flag(settings().AllowRegMail); }, "True"},
      {"CAPLOW", "25.5", [] { return std::to_string(settings().CapLow); }, "26"},
      {"CAPLOW", "24.5", [] { return std::to_string(settings().CapLow); }, "24"},
      {"CAPBGOK", std::nullopt, [] { return settings().CapBgOK; }, "&HC000&"},
      {"CAPBGOK", "&HC000&", [] { return settings().CapBgOK; }, "49152"},
      {"REQOPT", "1", [] { return std::to_string(settings().ReorderAtOrBelow); }, "1"},
      {"_WSIZ", std::nullopt, [] { return std::to_string(settings().MainWidth); }, "13875"},
      {"Tlog", std::nullopt,
       [] { return std::to_string(settings().TransLogDays) + "/" + host::options().Admin.Text3; }, "730/730"},
      {"Tlog", " ",
       [] { return std::to_string(settings().TransLogDays) + "/" + host::options().Admin.Text3; }, "730/730"},
      {"Tlog", "0",
       [] { return std::to_string(settings().TransLogDays) + "/" + host::options().Admin.Text3; }, "0/0"},
  };
  for (const Conversion& c : cases) {
    if (c.stored)
      setKey(c.key, *c.stored);
    else
      deleteKey(c.key);
    host::LoadSettings();
    EXPECT_EQ(c.read(), c.expected) << c.key << " = "
                                    << (c.stored ? vb::CStr(vb::Nz(*c.stored, "Null")) : "missing");
  }
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(SettingsTest, ValuesThatFailTheLoad) {
  for (const auto& [key, value] : std::vector<std::pair<const char*, vb::Variant>>{
           {"REQOPT", "256"}, {"_HSIZ", vb::Variant::null()}, {"Tlog", "abc"}}) {
    setKey(key, value);
    host::LoadSettings();
    deleteKey(key);
  }
  EXPECT_EQ(boxTitles(), std::vector<std::string>(3, "VM172 : Retrieval Failed"));
  EXPECT_NE(boxes.transcript().front().prompt.find("Could not retrieve data from database.\r\n("),
            std::string::npos);
}

TEST_F(SettingsTest, FoldersFromThePointerAndTheSiteOverride) {
  const std::string programUpper = vb::UCase(site.programPath());
  {
    dao::Database db = site.open("vMain.mdb");
    db.Execute("Update eConfig set ActiveDB = ' $app ', BackupDB = '$APP'");
  }
  host::LoadSettings();
  EXPECT_EQ(host::ctx().DataPath, programUpper);
  EXPECT_EQ(host::options().Admin.Text1, "$APP");
  EXPECT_EQ(settings().BackupPath, "$APP");  // a stored $APP stays the text

  host::ctx().SitePath = site.dataPath() + " ";
  host::LoadSettings();
  EXPECT_EQ(host::ctx().DataPath, site.dataPath() + " ");
  EXPECT_EQ(settings().BackupPath, site.dataPath() + " ");
  EXPECT_TRUE(host::options().Admin.Text1Locked);
  EXPECT_FALSE(host::options().Admin.Command9Enabled);
}

// A pointer to one of two folders whose names differ only in case: the desk works on that one, as
// the pointer spells it, though the program keeps the folder upper-cased, also after the
// administration window's save; a pointer that holds the name upper-cased only names neither, and
// the load fails.
TEST_F(SettingsTest, APointerToOneOfTwoFoldersDifferingOnlyInCaseOpensThatOne) {
  namespace fs = std::filesystem;
  const std::pair<const char*, int> twins[] = {{"Lager", 11}, {"lager", 22}};
  for (const auto& [name, days] : twins) {
    const fs::path folder = fs::path(site.root) / name;
    fs::create_directories(folder);
    for (const char* file : {"gTalm.mdb", "gCtrl.mdb", "gXact.mdb"})
      fs::copy_file(dao::resolvePath(site.path(file)), folder / file);
    dao::OpenDatabase((folder / "gCtrl.mdb").string())
        .Execute("Update eKeys set [Value] = ? where Variable = 'Tlog'", {std::to_string(days)});
  }
  const auto pointTo = [&](const std::string& folder) {
    site.open("vMain.mdb").Execute("Update eConfig set ActiveDB = ?, BackupDB = ?", {folder, folder});
  };
  const auto storedFolder = [&] {
    return vb::CStr(site.open("vMain.mdb").OpenRecordset("Select ActiveDB from eConfig")[0].Value());
  };
  for (const auto& [name, days] : twins) {
    pointTo(site.root + "/" + name);
    host::LoadSettings();
    EXPECT_EQ(host::ctx().DataPath, vb::UCase(site.root + "/" + name));
    EXPECT_EQ(settings().TransLogDays, days) << name;
    // The administration window shows the folder upper-cased; saved so, the pointer keeps the
    // folder as the disk names it, which the upper-cased name would not tell.
    host::LoadOptions();
    boxes.answer(ui::vbOK);
    host::SaveAdminSettings();
    EXPECT_EQ(host::options().Admin.Text1, vb::UCase(site.root + "/" + name));
    EXPECT_EQ(storedFolder(), site.root + "/" + name);
    host::LoadSettings();
    EXPECT_EQ(settings().TransLogDays, days) << name;
  }
  EXPECT_EQ(boxTitles(), std::vector<std::string>(2, "Success"));
  // A folder that has no twin is kept upper-cased, as ever.
  host::options().Admin.Text1 = site.data;
  boxes.answer(ui::vbOK);
  host::SaveAdminSettings();
  EXPECT_EQ(storedFolder(), vb::UCase(site.data));
  // A program started afresh on a pointer that holds the name upper-cased only.
  pointTo(vb::UCase(site.root + "/Lager"));
  dao::givenSpellings().clear();
  host::LoadSettings();
  EXPECT_EQ(boxTitles().back(), "VM172 : Retrieval Failed");
  EXPECT_NE(boxes.transcript().back().prompt.find("differ only in case"), std::string::npos)
      << boxes.transcript().back().prompt;
}

TEST_F(SettingsTest, EmptyPointerIsRewrittenOnce) {
  site.open("vMain.mdb").Execute("Delete * from eConfig");
  // The program folder then holds no gCtrl.mdb: the rewritten pointer is read, the load fails.
  host::LoadSettings();
  EXPECT_EQ(host::ctx().DataPath, vb::UCase(site.programPath()));
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"VM172 : Retrieval Failed"});
  EXPECT_FALSE(site.open("vMain.mdb").OpenRecordset("Select * from eConfig").EOF_());
}

TEST_F(SettingsTest, PointerThatCannotBeWrittenEndsInTheReport) {
  {
    dao::Database db = site.open("vMain.mdb");
    db.DeleteTable("eConfig");
    // Columns too small for a folder.
    db.CreateTable(hosttest::table(
        "eConfig", {{"ActiveDB", dao::DataType::Text}, {"BackupDB", dao::DataType::Text}}, 2));
  }
  host::LoadSettings();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM206 : Update Failed", "VM172 : Retrieval Failed"}));
}

// A window that shows the settings reads them again without moving the desk to another folder: its
// fields show what the pointer holds (another program of the installation changed it), or, with no
// pointer row, the folders the desk works on; the pointer is not rewritten.
TEST_F(SettingsTest, RefreshingKeepsTheFoldersTheDeskWorksOn) {
  host::LoadSettings();
  const std::string data = host::ctx().DataPath, backup = settings().BackupPath;
  site.open("vMain.mdb").Execute("Update eConfig set ActiveDB = '/elsewhere', BackupDB = '/elsewhere'");
  setKey("Tlog", "45");
  host::RefreshSettings();
  EXPECT_EQ(host::ctx().DataPath, data);
  EXPECT_EQ(settings().BackupPath, backup);
  EXPECT_EQ(host::options().Admin.Text1, "/ELSEWHERE");
  EXPECT_EQ(settings().TransLogDays, 45);

  site.open("vMain.mdb").Execute("Delete * from eConfig");
  host::RefreshSettings();
  EXPECT_EQ(host::ctx().DataPath, data);
  EXPECT_EQ(host::options().Admin.Text1, data);
  EXPECT_TRUE(site.open("vMain.mdb").OpenRecordset("Select * from eConfig").EOF_());
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(SettingsTest, OptionGlobalsFollowTheOptionString) {
  struct Case {
    std::string flags;
    int bypass;
    bool allow, force;
  };
  std::string a35(56, '0'), a48only(56, '0'), both(56, '0');
  a35[35] = '1';
  a48only[48] = '1';
  both[47] = both[48] = '1';
  for (const Case& c : {Case{"", 0, false, false}, Case{a35, 1, false, false}, Case{a48only, 0, false, false},
                        Case{both, 0, true, true}}) {
    host::ctx().OptionFlags = c.flags;
    host::LoadSettings();
    EXPECT_EQ(settings().BypassPrintPreview, c.bypass);
    EXPECT_EQ(settings().AllowCCCheckOut, c.allow);
    EXPECT_EQ(settings().ForceCCCheckOut, c.force);
  }
}

}  // namespace
