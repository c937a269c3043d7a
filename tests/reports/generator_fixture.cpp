/*
 * Runs a built-in report through the report menu and collects what it shows. The row helpers fill
 * the tables first; runReport then registers a handler for each prompt and result window, selects
 * the report's node and presses Command4. The handlers do their work during that press, so the
 * results are complete when it returns. A report shown in the grid leaves its rows in gridRows and
 * returns no lines.
 */
#include "generator_fixture.h"

#include "host/settings.h"
#include "reports/menu/frmReports.h"
#include "reports/prompts/frmDateRange.h"
#include "reports/prompts/frmSelItem.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace reporttest {

std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(vb::RTrim(l));
  return out;
}

GeneratorTest::GeneratorTest() {
  exec("gTalm.mdb", "Delete from Reports");
}

void GeneratorTest::item(const std::string& item, const std::string& desc, Columns more) {
  // The fixed columns go in front of the caller's extra ones.
  more.insert(more.begin(), {{"Item", item}, {"Desc", desc}});
  insert("gTalm.mdb", "gItems", more);
}

void GeneratorTest::lot(const std::string& item, const std::string& wh, const std::string& loc,
                        const std::string& qty, Columns more) {
  more.insert(more.begin(), {{"Item", item}, {"Warehouse", wh}, {"StockLoc", loc}, {"Quantity", qty}});
  insert("gTalm.mdb", "Inventory", more);
}

void GeneratorTest::logRow(const Columns& values) {
  insert("gXact.mdb", "Trans", values);
}

std::vector<std::string> GeneratorTest::runReport(int number, std::vector<std::string> answers) {
  std::vector<std::string> lines;
  viewerShown = false;
  opening.clear();
  gridRows.clear();
  prompts.clear();
  // Once the answers run out, each further prompt gets "" and is cancelled.
  auto next = [&answers] {
    const std::string a = answers.empty() ? "" : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return a;
  };
  modal.on("frmSelItem", [&](ui::Form& f) {
    auto& prompt = static_cast<reports::frmSelItem&>(f);
    prompts.push_back(prompt.label("Label1").Caption());
    const std::string a = next();
    if (a.empty()) return prompt.Command15_Click();
    prompt.combo("Combo1").setText(a);
    prompt.Command3_Click();
  });
  modal.on("frmDateRange", [&](ui::Form& f) {
    auto& prompt = static_cast<reports::frmDateRange&>(f);
    prompts.push_back("date range");
    const std::string a = next();
    if (a.empty()) return prompt.Command2_Click();
    // The answer's text is not used here: anything but "" accepts the dates as the prompt shows
    // them.
    prompt.Command3_Click();
  });
  modal.on("frmRepDisplay", [&](ui::Form& f) {
    viewerShown = true;
    const std::vector<std::string> all = f.list("List1").items();
    // Of five lines, three go to opening and two are returned; of two, both go to opening.
    opening.assign(all.begin(), all.begin() + std::min<std::size_t>(3, all.size()));
    if (all.size() > 3) lines.assign(all.begin() + 3, all.end());
    if (whileViewerShown) whileViewerShown(f);
    f.Unload();
  });
  modal.on("frmOutput", [&](ui::Form& f) {
    gridCaption = f.Caption();
    const ui::FlexGrid& g = f.grid("MFG1");
    // Row 0 is kept, so data rows start at gridRows[1].
    for (int r = 0; r < g.Rows(); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c < g.Cols(); ++c) row.push_back(g.TextMatrix(r, c));
      gridRows.push_back(row);
    }
    if (whileGridShown) whileGridShown(f);
    f.Unload();
  });
  reports::frmReports& menu = ui::form<reports::frmReports>();
  ui::Node* node = menu.tree("TV1").Nodes("_" + std::to_string(number));
  // An unknown number fails the test but does not stop the run.
  if (node == nullptr) ADD_FAILURE() << "no report " << number;
  if (node) node->setSelected(true);
  menu.Command4_Click();
  return lines;
}

}  // namespace reporttest
