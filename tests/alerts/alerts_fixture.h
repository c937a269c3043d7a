// A site for the alerts tests: the add-in's data files, the host's folders with its user
// database (EMPS, usites), log and alert file, a signed-in user, scripted message boxes that
// fail the test when a box comes unasked, and no pause between notification rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "hostlib/kelvast.h"
#include "support/site.h"
#include "ui/msgbox.h"

namespace alertstest {

class AlertsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  dao::Database items() const { return site->open("gTalm.mdb"); }
  dao::Database settingsFile() const { return site->open("gCtrl.mdb"); }
  dao::Database users() const;
  std::string hostFolder() const { return site->root() + "/host"; }

  // Rows the tests need: an item (ROReq '0'), a stock row, a host account, an alert condition,
  // a notification rule, the reorder trigger.
  void addItem(const std::string& item, const std::string& desc, const std::string& active = "YES",
               const std::string& itemType = "", const std::string& subType = "");
  void addStock(const std::string& item, const std::string& wh, const std::string& loc,
                const std::string& qty, const std::string& reorderPoint, const std::string& reorderQty);
  void addEmployee(int number, const vb::Variant& name, const vb::Variant& email, int siteRole = 1);
  void addCondition(const vb::Variant& user, const std::string& type, const vb::Variant& priority);
  void addRule(const std::string& account, const std::string& rule);
  void setReorderTrigger(int atOrBelow);

  // The host log's texts (after date, time and user), and the host's alerts.
  std::vector<std::string> logTexts() const;
  std::vector<hostlib::HostAlert> hostAlerts() const { return hostlib::readAlerts(hostFolder()); }

  // A fresh box script whose unanswered boxes fail the test.
  ui::BoxScript& boxes();

  std::unique_ptr<testsupport::TempSite> site;
  std::unique_ptr<ui::BoxScript> script;
};

// The values of one column of a query, in the order read.
std::vector<std::string> column(dao::Database&& db, const std::string& sql, const std::string& col);

}  // namespace alertstest
