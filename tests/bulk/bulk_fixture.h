// A site for the bulk operations: the add-in's files and the equipment add-in's gEInfo.mdb
// (Units, CostCenters), with DravlinDataPath pointing at it, and a scripted message box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dao/dao.h"
#include "support/site.h"
#include "ui/msgbox.h"

namespace bulktest {

class BulkTest : public ::testing::Test {
 protected:
  BulkTest();
  ~BulkTest() override;

  dao::Database items() const { return site.open("gTalm.mdb"); }
  dao::Database log() const { return site.open("gXact.mdb"); }
  dao::Database equipment() const;
  // The values of one column of a query, Null as "(null)".
  static std::vector<std::string> column(dao::Database db, const std::string& sql);

  // The data files of a current installation, made once per test program and copied into each
  // test's site.
  struct TemplateFiles {
    TemplateFiles() { testsupport::TempSite::shared(); }
  } templateFiles;
  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  ui::BoxScript boxes;
};

}  // namespace bulktest
