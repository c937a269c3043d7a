/*
 * Gives each alerts test a temporary site, a fixed clock and known global state, with helpers that
 * write rows straight into the site's databases. SetUp creates the site before asking for a path
 * inside it, and TearDown lets it go last. The row helpers ask for their database on each call, so
 * the fixture itself keeps no connection. boxes() installs the script that answers message boxes,
 * and TearDown checks that its answers were used up.
 */
#include "alerts/alerts_fixture.h"

#include <filesystem>
#include <fstream>

#include "alerts/alertstate.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/settings.h"
#include "schema/install.h"
#include "support/hostfolder.h"
#include "ui/form.h"
#include "vb/dates.h"

namespace alertstest {

void AlertsTest::SetUp() {
  site = std::make_unique<testsupport::TempSite>();
  vb::setClock([] { return vb::fromCivil({2024, 3, 5, 14, 7, 9}); });
  alerts::resetAlertState();
  alerts::alertState().NotifyPauseMs = 0;
  host::settings() = host::SettingsState();

  testsupport::createHostFolder(hostFolder());

  // The context is shared and TearDown leaves it alone, so these fields are written again before
  // each test.
  host::HostContext& c = host::ctx();
  c.UserAccount = "JS1";
  c.UserName = "Jo Smith";
  c.UserEMail = "jo@example.com";
  c.UserLevel = "2";
  c.DateFormat = "mm/dd/yyyy";
  c.ReminderDays = "7";
  c.HostSiteName = "North Plant";
  c.RetryLimit = 3;
  c.OptionFlags = std::string(56, '0');
}

void AlertsTest::TearDown() {
  // The script is null in a test that never called boxes().
  if (script) {
    EXPECT_EQ(script->pending(), 0u) << "answers left unused";
  }
  script.reset();
  ui::destroyForms();
  vb::setClock({});
  alerts::resetAlertState();
  host::settings() = host::SettingsState();
  site.reset();
}

dao::Database AlertsTest::users() const {
  return dao::OpenDatabase(hostFolder() + "/g_udat.mdb", false, false, dao::connectString());
}

void AlertsTest::addItem(const std::string& item, const std::string& desc, const std::string& active,
                         const std::string& itemType, const std::string& subType) {
  items().Execute(
      "Insert into gItems (Item, [Desc], Active, ItemType, SubType, ROReq) values (?, ?, ?, ?, ?, '0')",
      {item, desc, active, itemType, subType});
}

void AlertsTest::addStock(const std::string& item, const std::string& wh, const std::string& loc,
                          const std::string& qty, const std::string& reorderPoint,
                          const std::string& reorderQty) {
  items().Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost) "
      "values (?, ?, ?, ?, ?, ?, '0', '1.00')",
      {item, wh, loc, qty, reorderPoint, reorderQty});
}

void AlertsTest::addEmployee(int number, const vb::Variant& name, const vb::Variant& email, int siteRole) {
  // The account's own role is '1' for everyone; siteRole goes only into the usites row for site 1,
  // so a test can vary access to the site alone.
  dao::Database u = users();
  u.Execute("Insert into EMPS (EmpNo, EmpName, EMail, Role) values (?, ?, ?, '1')", {number, name, email});
  u.Execute("Insert into usites (EmpNo, SiteID, Role) values (?, 1, ?)", {number, siteRole});
}

void AlertsTest::addCondition(const vb::Variant& user, const std::string& type, const vb::Variant& priority) {
  items().Execute("Insert into Alerts (AlertUser, AlertType, AlertPr) values (?, ?, ?)",
                  {user, type, priority});
}

void AlertsTest::addRule(const std::string& account, const std::string& rule) {
  items().Execute("Insert into NotifyRules (Account, Rule) values (?, ?)", {account, rule});
}

void AlertsTest::setReorderTrigger(int atOrBelow) {
  dao::Database ctrl = settingsFile();
  // Deleting first leaves one REQOPT row whether or not there was one before. The query below must
  // follow the same choice: with Q = 5 and RP = 5 the item is low for a nonzero atOrBelow and not
  // low for 0.
  ctrl.Execute("Delete from eKeys where Variable = 'REQOPT'");
  ctrl.Execute("Insert into eKeys (Variable, [Value]) values ('REQOPT', ?)", {std::to_string(atOrBelow)});
  items().SetQueryDefSQL("LowItemsF", atOrBelow ? "SELECT * From LOWITEMSB WHERE Q <= RP;"
                                                : "SELECT * From LOWITEMSB WHERE Q < RP;");
}

std::vector<std::string> AlertsTest::logTexts() const {
  return testsupport::hostLogTexts(hostFolder());
}

ui::BoxScript& AlertsTest::boxes() {
  // Without this reset the new script would be built while the old one still lives, and the old
  // one would be destroyed after it. References into the former script end here.
  script.reset();
  script = std::make_unique<ui::BoxScript>();
  script->onUnexpected([](const ui::ShownBox& box) { ADD_FAILURE() << "unexpected box: " << box.title; });
  return *script;
}

// Taking an rvalue lets callers pass a freshly opened database, which lives until the call is
// over. A query without rows gives an empty vector.
std::vector<std::string> column(dao::Database&& db, const std::string& sql, const std::string& col) {
  std::vector<std::string> values;
  dao::Recordset rs = db.OpenRecordset(sql);
  for (; !rs.EOF_(); rs.MoveNext()) values.push_back(shared::textOf(rs[col].Value()));
  return values;
}

}  // namespace alertstest
