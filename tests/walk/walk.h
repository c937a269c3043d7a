// The steps of the demo-site walk and the hooks that drive the windows they open.
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/msgbox.h"

namespace walk {

class EventProbe;

// The prints the walk makes at least (receipts, item sheet, reports, grids, tree).
inline constexpr int ExpectedPrints = 5;

class Walker {
 public:
  // With an event probe, each window the walk opens also takes real events (runEvents).
  Walker(ui::BoxScript& boxes, ui::ModalScript& modal, EventProbe* events = nullptr);
  // Every launcher of the main window and of the administration window, in turn.
  void run();
  // The launchers and the host's requests that open the allocation dialogs, in rounds: first
  // each window takes Return in its text boxes and lists, the hook's entries, typing into its
  // boxes, pastes into each text box each followed by its save, Escape and a close request; then,
  // round by round one level deeper, windows take the hook's entries, typing into boxes not yet
  // typed into as they stand, and a close request first, their save only when they stay open. `dataFolder` is
  // the site's, whose lots are checked after each window.
  void runEvents(const std::string& dataFolder);
  // Writes the transcript into `file` line by line as the walk goes (a walk that a crash ends
  // leaves its last steps there): the steps, each with the windows, boxes, prints and files it
  // showed, and with events each event sent.
  void writeAsYouGo(const std::string& file);
  // Windows the walk must reach (success windows, the report viewer) that it never saw, lists
  // filled from the siblings' data that showed nothing, and previews shown off the screen.
  std::vector<std::string> missing() const;
  // What the walk saw cut in the windows it reached (support/fitcheck.h), one line each.
  const std::vector<std::string>& cutTexts() const { return cut_; }
  // Windows the walk reached whose title bar lay off the screen, or that were maximized with their
  // controls over part of the window (support/fitcheck.h: on a desktop with a window manager).
  const std::vector<std::string>& misplaced() const { return misplaced_; }

 private:
  // What a walk does in a window: the entries a user makes, the control that saves or runs them,
  // and what then ends the window (a dialog that collects rows or an allocation).
  struct Hook {
    using Step = std::function<void(ui::Form&)>;
    Hook(Step f = nullptr, std::string s = "", Step e = nullptr)
        : fill(std::move(f)), save(std::move(s)), finish(std::move(e)) {}
    Step fill;
    std::string save;
    Step finish;
  };
  void launchAll();
  // Host requests that open the allocation dialogs, each checked against the stock it moved.
  void hostRequests(double quantity);
  void step(const std::string& name, const std::function<void()>& action);
  void click(ui::Form& form, const std::string& control);
  // A click of the mouse where a user could click the control (with events), else the control's
  // Click event.
  void press(ui::Form& form, const std::string& control);
  // The hook's save, then its finish, while the window stays loaded.
  void saveAndFinish(ui::Form& form, const Hook* hook);
  void driveWithEvents(ui::Form& form, const Hook* hook);
  // A window shown modally: its own hook, then every print and export button, then unloaded.
  void drive(ui::Form& form);
  void pressPrintsAndExports(ui::Form& form);
  // Ticks or clears a check box with a click, where it is not so already.
  void tick(ui::Form& form, const char* box, bool ticked);
  // Notes whether the window is maximized on the screen; a fault where it is not as expected.
  void expectMaximized(ui::Form& form, bool expected, const std::string& when);
  // Windows left open (shown modeless) are driven and closed after each step.
  void closeOpenWindows();
  // False (noted) when the item is not listed.
  bool selectItem(const std::string& item);
  // The item's quantity at each warehouse and stock location.
  std::map<std::string, double> stockOf(const std::string& item);
  void note(const std::string& line);
  // Notes how many entries a list filled from a sibling's data holds; none is a miss.
  void expectFilled(ui::Form& f, const char* combo, const std::string& what);
  void flush();
  // Notes what of the window does not fit where it is shown, once the desktop has placed it.
  void noteCutTexts(ui::Form& form);

  ui::BoxScript& boxes_;
  ui::ModalScript& modal_;
  std::map<std::string, Hook> hooks_;
  EventProbe* events_;
  // The round of the events: 0 keys, pastes and saves; from 1, a close request first to each
  // window opened at a depth of `pass_` or more (a window the main window opens is at depth 1),
  // the save to the windows above them, so that each round reaches the dialogs one level deeper.
  int pass_ = 0, depth_ = 0;
  std::string dataFolder_;
  std::set<std::string> seen_, open_;
  std::ofstream transcript_;
  std::size_t boxesSeen_ = 0;
  int added_ = 0;
  std::string item_;                  // the item chosen in the main window
  std::vector<std::string> reports_;  // the keys of the reports window's reports
  std::string report_;                // the report to run next
  bool maximizeReport_ = false;       // whether it runs with "Maximize output screen." ticked
  int logOpenings_ = 0;               // the transaction log's openings so far
  std::vector<std::string> empty_;    // lists that showed nothing
  std::vector<std::string> faults_;   // what the walk found wrong beside boxes
  std::vector<std::string> cut_;      // grid columns and lists whose texts do not fit
  std::vector<std::string> misplaced_;
  std::vector<std::string> driving_;  // the windows being driven, the innermost last
  std::set<std::string> placed_;      // windows whose place was checked, each with its opener
};

}  // namespace walk
