#include "host/startup.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "dao/dao.h"
#include "host/context.h"
#include "host/dateorder.h"
#include "host/folders.h"
#include "host/gating.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/requestcontext.h"
#include "host/retry.h"
#include "host/settings.h"
#include "host/utilities.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace host {

const std::vector<std::string> SortTypes = {
    "BY ITEM TYPE",   "BY ASSOC. EQUIPMENT",  "BY CONSIGNMENT", "BY COST CENTER",
    "BY EXPIRATION",  "BY STOCKING METHOD",   "BY SUB-TYPE",    "BY UNIT OF MEASURE",
    "BY USAGE STATE", "BY WH CC UTILIZATION",
};

namespace {

const std::string kCrLf = "\r\n";

void call(const std::function<void()>& hook) {
  if (!hook) return;
  try {
    hook();
  } catch (...) {
    // Every step runs with errors ignored; the called routines report their own failures.
  }
}

bool screenTooSmall() {
  const StartupHooks& h = startup().Hooks;
  const auto [width, height] =
      h.screenTwips ? h.screenTwips() : std::pair{ui::ScreenWidth(), ui::ScreenHeight()};
  return height < 8000 && width < 11000;
}

// The numeric level is 2; false when the level is not a number.
bool isAdministrator() {
  try {
    return userLevelNumber() == 2;
  } catch (...) {
    return false;
  }
}

// MonthFirst from the user's short-date pattern, and whether the host's date format disagrees.
bool dateOrderDiffers() {
  HostContext& c = ctx();
  adoptUserDateOrder();
  const char first = c.DateFormat.empty() ? '\0' : c.DateFormat.front();
  if (c.MonthFirst) return first != 'M';
  return first != 'D' && first != 'Y';
}

// The closed-system test: option A0 set for anyone but an administrator. A level that cannot be
// read as a number takes the refusal branch.
bool systemClosedForUser() {
  try {
    const bool closed = optionSet(0);
    const bool admin = userLevelNumber() == 2;
    return closed && !admin;
  } catch (...) {
    return true;
  }
}

// The transaction log is read once at start-up, so that a gXact.mdb that is missing or cannot be
// read is reported there, as a missing gTalm.mdb or gCtrl.mdb is, and not first by a movement.
void checkTransactionLog(Report report) {
  DataRoutine routine{"VM161", "Retrieval Failed", "Could not retrieve data from database."};
  routine.report = report;
  runDataRoutine(routine, [] {
    dao::Database db = dao::OpenDatabase(ctx().DataPath + "\\gXact.mdb");
    db.OpenRecordset("Select Top 1 txID from Trans").Close();
    db.Close();
  });
}

// A file the start-up opens behind a symbolic link that is not followed: its routine's message
// would say nothing of why, so the routine writes its log line and the box says what was refused.
// The file as the box names it: the path the program builds, with the system's separators.
std::string shownFile(std::string file) {
  std::replace(file.begin(), file.end(), '\\', '/');
  return file;
}

void showRefusal(const std::string& file, const std::string& reason) {
  ui::MsgBox("The Tallimar cannot open " + shownFile(file) + ": " + reason, ui::vbOKOnly | ui::vbCritical,
             "Link Not Followed");
}

// The site's files that the start-up and the main window cannot do without: the folder pointer
// (without a site override), the settings and the items. The first that does not open, and why;
// nullopt when all open. One attempt each, nothing reported.
struct SiteFailure {
  std::string file;
  std::string error;
  std::optional<std::string> refusal;  // a link on the way that is not followed
};
std::optional<SiteFailure> siteFailure() {
  std::vector<std::string> files;
  if (vb::Trim(ctx().SitePath).empty()) files.push_back(programFolder() + "\\vMain.mdb");
  for (const char* name : {"gCtrl.mdb", "gTalm.mdb"}) files.push_back(ctx().DataPath + "\\" + name);
  for (const std::string& file : files) {
    try {
      dao::OpenDatabase(file).Close();
    } catch (...) {
      std::string shown = shownFile(file);
      ignoreErrors([&] { shown = dao::resolvePath(file); });
      return SiteFailure{shown, handledErrorText(), dao::linkRefusal(file)};
    }
  }
  return std::nullopt;
}

StartupOutcome refuse(const std::string& prompt, int icon, const std::string& title) {
  ui::MsgBox(prompt, ui::vbOKOnly | icon, title);
  EndProgram();
  return StartupOutcome::Ended;
}

}  // namespace

StartupState& startup() {
  static StartupState s;
  return s;
}

void EndProgram() {
  if (startup().Hooks.EndProgram) {
    startup().Hooks.EndProgram();
    return;
  }
  std::_Exit(0);
}

StartupOutcome RunStartup() {
  // A host request is being served (a window of it waits for the user): the start-up would read
  // the request's user, level and folder as the main window's. It waits for the request to return;
  // the timer, still on, fires again.
  if (RequestContext::serving()) return StartupOutcome::Shown;
  const StartupHooks& h = startup().Hooks;
  HostContext& c = ctx();

  call(h.clearFilterSuspend);
  settings().PrintBgColor = "#EBEBEB";

  if (screenTooSmall())
    return refuse("The TALLIMAR add-in does not support your current resolution mode." + kCrLf + kCrLf +
                      "Please change your resolution to at least 800x600 pixels.",
                  ui::vbCritical, "Invalid Resolution");

  call(h.showWaitWindow);
  call(h.doEvents);
  call(h.stopStartTimer);

  if (c.UserMultiInst == "0" && utilities().PrevInstance) {
    call(h.unloadWaitWindow);
    return refuse("The Tallimar is already running." + kCrLf + kCrLf +
                      "Your user settings do not allow you to run more than once instance of the Tallimar.",
                  ui::vbInformation, "Multiple Instances Prohibited");
  }

  // The host's file behind a link that is not followed is said once the site is known to open;
  // where the site does not, its own box says it.
  const std::string hostFile = c.HostSDatPath + "\\g_sdat.mdb";
  const std::optional<std::string> hostRefusal = dao::linkRefusal(hostFile);
  call([&] { GetRetryCount(hostRefusal ? Report::LogOnly : Report::LogThenBox); });
  call(h.DetectSiblingAddIns);
  // A site that cannot be opened is said once, with its file and the reason, and the program
  // ends: every later step would fail on it with a box of its own, and the main window would be
  // of no use.
  bool settingsLoaded = true;
  call([&] { settingsLoaded = LoadSettingsUnreported(); });
  const std::string settingsError = c.LastError;
  if (const std::optional<SiteFailure> failure = siteFailure()) {
    call(h.unloadWaitWindow);
    c.LastError = failure->error;
    WriteHostLog("ERROR: Start-up : Cannot open " + failure->file + " (" + failure->error + ")");
    return refuse("The Tallimar cannot open its site: " + failure->file + kCrLf + kCrLf +
                      (failure->refusal ? *failure->refusal : "(" + failure->error + ")"),
                  ui::vbCritical, "Site Unavailable");
  }
  if (hostRefusal) call([&] { showRefusal(hostFile, *hostRefusal); });
  if (!settingsLoaded) {
    c.LastError = settingsError;
    call(ReportSettingsFailure);
  }
  // The log behind a link that is not followed is said by its own box; the upgrade, which opens
  // it too, then only writes that failure to the host log.
  const std::string logFile = c.DataPath + "\\gXact.mdb";
  const std::optional<std::string> logRefusal = dao::linkRefusal(logFile);
  if (h.UpgradeDatabases) call([&] { h.UpgradeDatabases(logRefusal.value_or("")); });
  call([&] { checkTransactionLog(logRefusal ? Report::LogOnly : Report::LogThenBox); });
  if (logRefusal) call([&] { showRefusal(logFile, *logRefusal); });
  call(h.FinishArchives);
  call(LoadOptions);
  if (!isAdministrator()) call(CheckSuperUser);

  if (dateOrderDiffers())
    return refuse(
        "The Tallimar as detected a difference between your regional settings and your preferred "
        "date format." +
            kCrLf +
            "Please change the preferred date format setting within your Kelvast Console to match "
            "your regional settings.",
        ui::vbCritical, "Date Formatting Error");

  if (systemClosedForUser())
    return refuse("The System Administrator has closed the" + kCrLf + "TALLIMAR from all accounts." + kCrLf +
                      kCrLf + "Contact your System Administrator for details.",
                  ui::vbCritical, "System Closed");

  call(h.LoadOperationalStates);
  call(h.CountItems);
  if (IsAutoReorderEnabled()) call(h.CheckLowQuantities);
  call(h.InitMainWindow);
  call(h.unloadWaitWindow);
  if (h.fillSortTypeList) {
    try {
      h.fillSortTypeList(SortTypes);
    } catch (...) {
    }
  }
  call(h.doEvents);
  return StartupOutcome::Shown;
}

}  // namespace host
