// The report framework's test bench: a temporary site whose program folder holds the installed
// print templates, a host library folder with company texts, a host log to read back, a fixed
// clock and user, pages printed to PDF files without waiting, scripted boxes and a modal script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/lookupstate.h"
#include "support/site.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "vb/variant.h"

namespace reporttest {

// A window of another area that the report framework only loads, unloads or reads by name.
class StandInWindow : public ui::Form {
 public:
  explicit StandInWindow(const char* name);
};

// A site for one test: a copy of a site built once per test run (building one takes long), with
// the host context reset and DataPath on its data folder.
class CopiedSite {
 public:
  CopiedSite();
  ~CopiedSite();
  CopiedSite(const CopiedSite&) = delete;
  CopiedSite& operator=(const CopiedSite&) = delete;
  const std::string& root() const { return root_; }
  const std::string& programPath() const { return programPath_; }
  const std::string& dataPath() const { return dataPath_; }
  dao::Database open(const std::string& fileName) const;

 private:
  std::string root_, programPath_, dataPath_;
};

// The main window's controls that the report framework reads: the item list, the item box, the
// logo and the fade strip. Installed as "frmMain" and loaded by the fixture.
class StandInMain : public ui::Form {
 public:
  StandInMain();
};

class ReportTest : public ::testing::Test {
 protected:
  ReportTest();
  ~ReportTest() override;

  // Writes a template of the program folder (lines joined by CR LF).
  void writeTemplate(const std::string& name, const std::vector<std::string>& lines) const;
  void removeTemplate(const std::string& name) const;
  // The generated page tbltmp.htm ("" when it is missing).
  std::string page() const;
  void writePage(const std::string& text) const;
  // Lines written to the host log, without date, time and user.
  std::vector<std::string> logLines() const;
  // The header rows of eKeys (nothing when a value is nullptr: the row is deleted).
  void setHeaderRows(const char* rptHeader, const char* rptFile) const;
  // Inserts one row: columns and values in pairs.
  void insert(const std::string& file, const std::string& table,
              const std::vector<std::pair<std::string, vb::Variant>>& values) const;
  // Runs an action query on a file of the site with bound values.
  void exec(const std::string& file, const std::string& sql, const dao::Params& params = {}) const;
  // The boxes shown so far: "kind|title|prompt".
  std::vector<std::string> shown() const;
  // Compares `text` with the golden file data/<name>; TALLIMAR_UPDATE_GOLDEN=1 rewrites it.
  static void expectGolden(const std::string& name, const std::string& text);

  CopiedSite site;
  StandInMain main;
  std::string hostFolder;
  ui::BoxScript boxes;
  ui::ModalScript modal;

 private:
  std::unique_ptr<catalog::WindowStandIn> mainIn_;
};

// The data folder's text file `name` of the test data folder.
std::string testData(const std::string& name);

}  // namespace reporttest
