// Running built-in reports in tests: the report chosen in the report menu's tree and run, its
// prompts answered in order, and the viewer's lines (or the output grid) read back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace ui {
class FlexGrid;
}

namespace reporttest {

class GeneratorTest : public ReportTest {
 protected:
  GeneratorTest();
  // Rows of the site: an item, a lot of an item, a transaction-log row (more columns in pairs).
  using Columns = std::vector<std::pair<std::string, vb::Variant>>;
  void item(const std::string& item, const std::string& desc, Columns more = {});
  void lot(const std::string& item, const std::string& wh, const std::string& loc, const std::string& qty,
           Columns more = {});
  void logRow(const Columns& values);
  static std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
  const std::string rule = std::string(111, '-');
  // Runs report `number`; each prompt takes the next answer ("" cancels it). Returns the lines of
  // the viewer after the three opening lines (empty when the viewer was not shown).
  std::vector<std::string> runReport(int number, std::vector<std::string> answers = {});
  // The opening lines of the last run that showed the viewer.
  std::vector<std::string> opening;
  // The output grid of the last grid report, as rows of cells (column 0 left out).
  std::vector<std::vector<std::string>> gridRows;
  std::string gridCaption;
  // Run on the output window of a grid report while it is shown, before it closes.
  std::function<void(ui::Form&)> whileGridShown;
  // Run on the report viewer while it is shown with the report's lines, before it closes.
  std::function<void(ui::Form&)> whileViewerShown;
  bool viewerShown = false;
  std::vector<std::string> prompts;  // the prompt texts shown, in order
};

// Lines with their trailing blanks removed (the 180-column pattern pads them).
std::vector<std::string> trimmed(const std::vector<std::string>& lines);

}  // namespace reporttest
