// The steps of the demo-site walk and the hooks that drive the windows they open.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/msgbox.h"

namespace walk {

// The prints the walk makes at least (receipts, item sheet, reports, grids, tree).
inline constexpr int ExpectedPrints = 5;

class Walker {
 public:
  Walker(ui::BoxScript& boxes, ui::ModalScript& modal);
  // Every launcher of the main window and of the administration window, in turn.
  void run();
  // The steps, each with the windows, boxes, prints and files it showed.
  std::string transcript() const;
  // Windows the walk must reach (success windows, the report viewer) that it never saw, lists
  // filled from the siblings' data that showed nothing, and previews shown off the screen.
  std::vector<std::string> missing() const;
  // What the walk saw cut in the windows it reached (support/fitcheck.h), one line each.
  const std::vector<std::string>& cutTexts() const { return cut_; }

 private:
  void step(const std::string& name, const std::function<void()>& action);
  void click(ui::Form& form, const std::string& control);
  // A window shown modally: its own hook, then every print and export button, then unloaded.
  void drive(ui::Form& form);
  void pressPrintsAndExports(ui::Form& form);
  // Windows left open (shown modeless) are driven and closed after each step.
  void closeOpenWindows();
  void selectItem(const std::string& item);
  void note(const std::string& line);
  // Notes how many entries a list filled from a sibling's data holds; none is a miss.
  void expectFilled(ui::Form& f, const char* combo, const std::string& what);
  void flush();
  // Notes what of the window does not fit where it is shown.
  void noteCutTexts(ui::Form& form);

  ui::BoxScript& boxes_;
  ui::ModalScript& modal_;
  std::map<std::string, std::function<void(ui::Form&)>> hooks_;
  std::set<std::string> seen_, open_;
  std::vector<std::string> lines_;
  std::size_t boxesSeen_ = 0;
  int added_ = 0;
  std::string item_;                  // the item chosen in the main window
  std::vector<std::string> reports_;  // the keys of the reports window's reports
  std::string report_;                // the report to run next
  std::vector<std::string> empty_;    // lists that showed nothing
  std::vector<std::string> faults_;   // what the walk found wrong beside boxes
  std::vector<std::string> cut_;      // grid columns and lists whose texts do not fit
};

}  // namespace walk
