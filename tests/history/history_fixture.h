// The test bench of the transaction history: a site with a log made to measure, scripted boxes
// and modal windows, and readers of the log, the host log and the boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/site.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace historytest {

using Row = std::vector<std::string>;

struct LogSpec {
  std::string date = "03/15/2026";
  std::string type = "CHECK-IN";
  std::string item = "A1";
  std::string qty = "1";
  std::string prev = " ", next = " ";  // xPrev, xNew
  std::string cost = "2";              // xCost
  std::string total = "";              // xTOTohq
  std::string notes = "";
  std::string custNotes = "";
};

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest();
  ~HistoryTest() override;

  // A day-first setting (dates shown DD/MM/YYYY) until the test ends.
  void dayFirst();
  void addLog(const LogSpec& row);
  // `count` rows of item A1 on 03/15/2026 in one step.
  void addLogs(int count);
  std::vector<Row> rows(const std::string& file, const std::string& sql);
  std::vector<std::string> hostLog() const;
  std::vector<std::string> boxTitles() const;
  // Makes every later change of a table fail while `condition` holds for the row (a trigger in
  // the data file, copied with it): "new.xItem = 'B'".
  void failOn(const std::string& file, const std::string& table, const std::string& event,
              const std::string& condition);
  // The texts of one grid row.
  static Row gridRow(ui::Form& w, int row);

  struct TemplateFiles {
    TemplateFiles();
  } templateFiles;
  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

}  // namespace historytest
