/*
 * Builds and tears down the site each administration test runs on, and reads back what a window
 * stored. SetUp makes the temporary folder first, because the program path and the host folder are
 * taken from it, and then puts the process-wide settings, options and context into a known state.
 * The readers query the files afresh, so they show what was written and not what a window holds.
 */
#include "admin/admin_fixture.h"

#include <filesystem>
#include <fstream>

#include "admin/adminstate.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/options.h"
#include "host/settings.h"
#include "hostlib/kelvast.h"
#include "schema/install.h"
#include "support/hostfolder.h"
#include "ui/form.h"

namespace admintest {

void AdminTest::SetUp() {
  site = std::make_unique<testsupport::TempSite>();
  admin::resetAdminState();
  host::settings() = host::SettingsState();
  host::options() = host::OptionsState();
  host::folders().AppPath = site->programPath();

  testsupport::createHostFolder(hostFolder());

  host::HostContext& c = host::ctx();
  c.UserAccount = "JS1";
  c.UserName = "Jo Smith";
  c.UserLevel = "2";
  c.DateFormat = "mm/dd/yyyy";
  c.RetryLimit = 2;
  // One '0' per option, so all 56 start switched off; the position is the option's number, as
  // OptionFlags[5] is for A5.
  c.OptionFlags = std::string(56, '0');
}

void AdminTest::TearDown() {
  if (script) {
    EXPECT_EQ(script->pending(), 0u) << "answers left unused";
  }
  script.reset();
  // The forms go while the settings, paths and files they were opened on still exist.
  ui::destroyForms();
  admin::resetAdminState();
  host::settings() = host::SettingsState();
  host::options() = host::OptionsState();
  host::folders().AppPath.clear();
  site.reset();
}

void AdminTest::addEmployee(int number, const std::string& name, const std::string& role, int siteRole) {
  dao::Database u = dao::OpenDatabase(hostFolder() + "/g_udat.mdb", false, false, dao::connectString());
  // The account's role and the site's role are separate, so a test can set them at odds.
  u.Execute("Insert into EMPS (EmpNo, EmpName, EMail, Role) values (?, ?, Null, ?)", {number, name, role});
  u.Execute("Insert into usites (EmpNo, SiteID, Role) values (?, 1, ?)", {number, siteRole});
}

std::string AdminTest::setting(const std::string& variable) const {
  const auto values =
      column(settingsFile(), "Select [Value] from eKeys where Variable = '" + variable + "'", "Value");
  return values.empty() ? "" : values.front();
}

std::vector<std::string> AdminTest::logTexts() const {
  return testsupport::hostLogTexts(hostFolder());
}

ui::BoxScript& AdminTest::boxes() {
  // Assignment alone would build the new script while the old one still lived; resetting first
  // keeps them from overlapping.
  script.reset();
  script = std::make_unique<ui::BoxScript>();
  script->onUnexpected([](const ui::ShownBox& box) { ADD_FAILURE() << "unexpected box: " << box.title; });
  return *script;
}

std::vector<std::string> AdminTest::boxTitles() const {
  std::vector<std::string> titles;
  if (script)
    for (const ui::ShownBox& box : script->transcript()) titles.push_back(box.title);
  return titles;
}

std::vector<std::string> column(dao::Database&& db, const std::string& sql, const std::string& col) {
  std::vector<std::string> values;
  dao::Recordset rs = db.OpenRecordset(sql);
  for (; !rs.EOF_(); rs.MoveNext()) values.push_back(shared::textOf(rs[col].Value()));
  return values;
}

}  // namespace admintest
