// A site for the administration tests: the add-in's files in a temporary folder (the program
// folder is the site's), the host's user database and log, a signed-in administrator and
// scripted message boxes that fail the test when a box comes unasked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "support/site.h"
#include "ui/msgbox.h"

namespace admintest {

class AdminTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  dao::Database items() const { return site->open("gTalm.mdb"); }
  dao::Database settingsFile() const { return site->open("gCtrl.mdb"); }
  std::string hostFolder() const { return site->root() + "/host"; }
  void addEmployee(int number, const std::string& name, const std::string& role, int siteRole = 1);
  // The value of an eKeys row ("" when missing).
  std::string setting(const std::string& variable) const;
  // The host log's texts (after date, time and user).
  std::vector<std::string> logTexts() const;
  // A fresh box script whose unanswered boxes fail the test.
  ui::BoxScript& boxes();
  // Box titles seen so far.
  std::vector<std::string> boxTitles() const;

  std::unique_ptr<testsupport::TempSite> site;
  std::unique_ptr<ui::BoxScript> script;
};

// The values of one column of a query, in the order read.
std::vector<std::string> column(dao::Database&& db, const std::string& sql, const std::string& col);

}  // namespace admintest
