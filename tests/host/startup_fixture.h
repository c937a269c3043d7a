// A site for the start-up, folder, settings and option tests: the current layout in a temporary
// folder, the program folder pointed at it, the host's g_sdat.mdb beside it, and every piece of
// start-up state fresh. Message boxes are scripted; an unexpected box fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dao/dao.h"
#include "ui/msgbox.h"

namespace hosttest {

class SiteTest : public ::testing::Test {
 protected:
  SiteTest();
  ~SiteTest() override;

  // eKeys row of gCtrl.mdb: written (or replaced) with the value; a missing value deletes it.
  void setKey(const std::string& variable, const vb::Variant& value) const;
  void deleteKey(const std::string& variable) const;
  // One column of the Controls row.
  void setOption(int n, const vb::Variant& value) const;
  void addSuperUser(const std::string& name) const;
  // Titles of the boxes shown so far.
  std::vector<std::string> boxTitles() const;

  // The site's folders and files.
  struct Site {
    std::string root, program, data;
    const std::string& programPath() const { return program; }
    const std::string& dataPath() const { return data; }
    // A file of the data folder (vMain.mdb: of the program folder), as the program names it.
    std::string path(const std::string& fileName) const;
    dao::Database open(const std::string& fileName) const;
  };
  Site site;
  ui::BoxScript boxes;
};

// A table of Text (of textSize characters) and number columns.
dao::TableDef table(const std::string& name,
                    std::initializer_list<std::pair<const char*, dao::DataType>> fields, int textSize = 50);

// Back to the fresh-process state of every start-up concern.
void resetStartupState();

}  // namespace hosttest
