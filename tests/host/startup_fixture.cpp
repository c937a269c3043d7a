/*
 * Gives each test a throwaway site on disk and clears it away afterwards. The constructor makes
 * the folders, installs the layout and then fills the process-wide host state; the destructor
 * clears that state before it removes the folders. The helpers open the database they need on each
 * call and change it by SQL, so a test alters the site first and then runs the host code that
 * reads it.
 */
#include "startup_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "host/context.h"
#include "host/folders.h"
#include "host/gating.h"
#include "host/options.h"
#include "host/settings.h"
#include "host/startup.h"
#include "host/utilities.h"
#include "schema/install.h"
#include "vb/strings.h"

namespace hosttest {

// Leaves the host context alone: a full reset also needs host::resetContext(), which the fixture
// calls beside this one.
void resetStartupState() {
  host::settings() = {};
  host::options() = {};
  host::gating() = {};
  host::folders() = {};
  host::startup() = {};
  host::utilities() = {};
}

dao::TableDef table(const std::string& name,
                    std::initializer_list<std::pair<const char*, dao::DataType>> fields, int textSize) {
  dao::TableDef def;
  def.Name = name;
  for (const auto& [field, type] : fields) {
    dao::FieldDef f;
    f.Name = field;
    f.Type = type;
    f.Size = type == dao::DataType::Text ? textSize : 0;
    // Lets a test store "" in a column, as distinct from Null.
    f.AllowZeroLength = true;
    def.Fields.push_back(f);
  }
  return def;
}

SiteTest::SiteTest() {
  // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds the
  // real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "tallimar-startup-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary site folder");
  site.root = pattern;
  site.program = site.root + "/program";
  site.data = site.root + "/data";
  std::filesystem::create_directories(site.program);
  std::filesystem::create_directories(site.data);
  host::resetContext();
  schema::installCurrentLayout(site.program, site.data);
  // Must come before AppPath is set, since it empties host::folders().
  resetStartupState();
  host::folders().AppPath = site.programPath();
  host::HostContext& c = host::ctx();
  c.UserName = "ALICE";
  c.UserLevel = "2";
  c.DateFormat = "MM/DD/YYYY";
  c.HostSDatPath = site.root;
  dao::Database sdat = dao::CreateDatabase(site.root + "/g_sdat.mdb", dao::databasePassword());
  sdat.CreateTable(table("Keys", {{"Key", dao::DataType::Text}, {"Value", dao::DataType::Text}}));
  sdat.Execute("Insert into Keys ([Key], [Value]) values ('Retry_Count', '1')");
  sdat.CreateTable(table("gSites", {{"SiteID", dao::DataType::Long}, {"SiteName", dao::DataType::Text}}));
  sdat.Execute("Insert into gSites (SiteID, SiteName) values (7, 'North Plant')");
}

SiteTest::~SiteTest() {
  resetStartupState();
  host::resetContext();
  std::error_code ec;
  std::filesystem::remove_all(site.root, ec);
}

std::string SiteTest::Site::path(const std::string& fileName) const {
  // Joined with a backslash even on a slash path, giving "/data\gCtrl.mdb" at the end;
  // dao::resolvePath turns it into the disk's name.
  return (vb::equalsText(fileName, "vMain.mdb") ? program : data) + "\\" + fileName;
}

dao::Database SiteTest::Site::open(const std::string& fileName) const {
  return dao::OpenDatabase(path(fileName));
}

void SiteTest::setKey(const std::string& variable, const vb::Variant& value) const {
  // Deleting first keeps one row per variable. A Null value still leaves a row, unlike deleteKey.
  deleteKey(variable);
  site.open("gCtrl.mdb").Execute("Insert into eKeys (Variable, [Value]) values (?, ?)", {variable, value});
}

void SiteTest::deleteKey(const std::string& variable) const {
  site.open("gCtrl.mdb").Execute("Delete * from eKeys where Variable = ?", {variable});
}

void SiteTest::setOption(int n, const vb::Variant& value) const {
  // A column name cannot be a bound parameter, so it is built into the text: 33 gives "set A33 =
  // ?".
  site.open("gCtrl.mdb").Execute("Update Controls set A" + std::to_string(n) + " = ?", {value});
}

void SiteTest::addSuperUser(const std::string& name) const {
  site.open("gCtrl.mdb").Execute("Insert into SUser (Suser) values (?)", {name});
}

std::vector<std::string> SiteTest::boxTitles() const {
  std::vector<std::string> titles;
  for (const ui::ShownBox& b : boxes.transcript()) titles.push_back(b.title);
  return titles;
}

}  // namespace hosttest
