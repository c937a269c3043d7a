// The start-up sequence: the handler of the main window's start timer. It checks the screen,
// the single-instance rule, loads the retry limit, the siblings' folders, the settings, the
// schema upgrades and the options, checks the date order and the closed-system option, fills
// the caches and hands over to InitMainWindow. Every refusal shows its message and ends the
// process.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// The routines and windows of other parts the sequence calls; each is a no-op until wired.
struct StartupHooks {
  std::function<void()> DetectSiblingAddIns;
  // Its failure for the reason given is written to the host log only (the start-up says it).
  std::function<void(const std::string&)> UpgradeDatabases;
  // Finishes or removes what an archive run that was stopped left beside the transaction log.
  std::function<void()> FinishArchives;
  std::function<void()> LoadOperationalStates;
  std::function<void()> CountItems;
  std::function<void()> CheckLowQuantities;
  std::function<void()> InitMainWindow;
  std::function<void()> clearFilterSuspend;  // SuspendFilterEvents = False
  std::function<void()> showWaitWindow;      // frmWait, modeless
  std::function<void()> unloadWaitWindow;
  std::function<void()> stopStartTimer;  // Timer1 off
  // Clears cboSortType, adds the entries and shows the first.
  std::function<void(const std::vector<std::string>&)> fillSortTypeList;
  std::function<void()> doEvents;
  // The screen's size in twips (width, height); the ui layer's screen when not set.
  std::function<std::pair<double, double>()> screenTwips;

  // Ends the process at once (nothing saved, no unload handler); tests record the call.
  std::function<void()> EndProgram;
};

struct StartupState {
  StartupHooks Hooks;
};
StartupState& startup();

// The ten groupings of the item tree, in list order.
extern const std::vector<std::string> SortTypes;

enum class StartupOutcome { Shown, Ended };

// The timer handler. Ended when a refusal ended the process (only seen when EndProgram returns,
// as it does in tests).
StartupOutcome RunStartup();

// Ends the process at once through the EndProgram hook (std::_Exit when none is set).
void EndProgram();

}  // namespace host
