/*
 * Plays the host for a program started without --serve. Command-line options choose a site folder,
 * whose host-profile.ini is read into a map of upper-cased names and then laid out as three
 * collections by position. playHost wraps start-up hooks that are already installed, hands the
 * collections to clsMain and only then asks it to start, so the wiring has to be done before the
 * call. The smoke and picture modes learn of the start-up's progress through those wrapped hooks.
 */
#include "app/startup_profile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "app/clsmain.h"
#include "host/folders.h"
#include "host/startup.h"
#include "host/utilities.h"
#include "mainwindow/frmmain_shell.h"
#include "platform/platform.h"
#include "platform/regularfile.h"
#include "ui/screen.h"
#include "vb/links.h"
#include "vb/strings.h"

namespace app {

using namespace host;

// The order is the contract: collect adds the values without keys, so moving a name here moves its
// value to another item number.
const std::vector<std::string> PathItemNames = {"HostPath1",  "HostDBPath",   "HostSysPath", "HostLogPath",
                                                "UserDBPath", "HostSDatPath", "HostLibPath", "SitePath"};
const std::vector<std::string> UserItemNames = {
    "UserAccount",   "UserName",  "UserTitle", "UserClass",  "UserInfo5",    "UserInfo6",
    "UserInfo7",     "UserInfo8", "UserInfo9", "UserInfo10", "UserInfo11",   "UserWorkPhone",
    "UserCellPhone", "UserLevel", "UserDate",  "UserEMail",  "UserMultiInst"};
const std::vector<std::string> FlagItemNames = {"HostFlag1",    "HostFlag2",   "HostFlag3",    "HostFlag4",
                                                "RemindersOff", "ROReminders", "CalendarMode", "ReminderDays",
                                                "HostFlag9",    "DateFormat",  "HostSiteName"};

namespace {

namespace fs = std::filesystem;

// A folder of the profile: a relative one lies inside the site folder; an empty one stays empty.
std::string folderIn(const fs::path& site, const std::string& value) {
  // Without the test for empty, joining "" to the site would turn an unset folder into the site
  // folder itself.
  if (value.empty() || fs::path(value).is_absolute()) return value;
  // Works on the text alone, without looking at the disk: "../db" under /data/site becomes
  // /data/db.
  return (site / value).lexically_normal().string();
}

// Adds exactly one item per name, in the order of names. A name the profile lacks gives an empty
// string and skips convert, so later items keep their positions.
vb::Collection collect(const std::map<std::string, std::string>& values,
                       const std::vector<std::string>& names,
                       const std::function<std::string(const std::string&)>& convert) {
  vb::Collection c;
  for (const std::string& name : names) {
    const auto it = values.find(vb::UCase(name));
    c.Add(vb::Variant(it == values.end() ? std::string() : convert(it->second)));
  }
  return c;
}

// Runs the events until the start-up has filled the main window and its deferred grids have
// loaded, then writes the window's picture.
int shootMainWindow(const std::string& file, const bool& started) {
  // started is a reference to the flag that the wrapped hook sets while DoEvents runs, so the loop
  // sees it change. The wait is bounded: 3000 rounds of 5 ms are about 15 seconds plus the time
  // spent in events.
  for (int i = 0; i < 3000 && !started; ++i) {
    ui::DoEvents();
    platform::Sleep(5);
  }
  // Another 100 rounds, at least half a second, let work queued behind the start-up's last step
  // finish before the picture is taken.
  for (int i = 0; i < 100; ++i) {
    ui::DoEvents();
    platform::Sleep(5);
  }
  if (!started || !ui::saveSnapshot(ui::form<frmMain>(), file)) {
    std::fprintf(stderr, "tallimar: no picture of the main window written\n");
    return 1;
  }
  std::printf("main window written to %s\n", file.c_str());
  return 0;
}

}  // namespace

// The profile is filled only after the file has been read; on failure it stays as the caller
// passed it.
bool readHostProfile(const std::string& siteDir, HostProfile& profile, std::string& error) {
  const fs::path site = fs::absolute(siteDir);
  const std::string file = (site / "host-profile.ini").string();
  std::string bytes;
  const platform::FileRead read = platform::readRegularFile(file, 1 << 20, bytes);
  if (read != platform::FileRead::Read) {
    // Only a link that was not followed has a reason to add; other failures name just the file.
    const std::optional<vb::RefusedLink> link =
        read == platform::FileRead::NotFollowed ? vb::refusedLink(file) : std::nullopt;
    error = "cannot read " + file + (link ? " (" + vb::refusalReason(*link) + ")" : "");
    return false;
  }
  std::map<std::string, std::string> values;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = vb::Trim(line);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '[') continue;
    // Splits at the first "=", so "UserTitle=a=b" gives the value "a=b". The name is trimmed and
    // upper-cased, while the value keeps its spaces. A repeated name overwrites the earlier one,
    // and a line without "=" is skipped.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    values[vb::UCase(vb::Trim(line.substr(0, eq)))] = line.substr(eq + 1);
  }
  const auto asIs = [](const std::string& v) { return v; };
  profile.Paths = collect(values, PathItemNames, [&](const std::string& v) { return folderIn(site, v); });
  profile.User = collect(values, UserItemNames, asIs);
  profile.Flags = collect(values, FlagItemNames, asIs);
  const auto program = values.find("PROGRAMFOLDER");
  profile.ProgramFolder = program == values.end() ? std::string() : folderIn(site, program->second);
  return true;
}

int playHost(const std::vector<std::string>& args, const std::function<int()>& runLoop) {
  std::string site = "demo-site", alert, shot;
  bool alertGiven = false, smoke = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // An option that needs a value but comes last fails this test and falls through to the usage
    // message.
    if (args[i] == "--site" && i + 1 < args.size()) {
      site = args[++i];
    } else if (args[i] == "--alert" && i + 1 < args.size()) {
      alert = args[++i];
      // Kept apart from the text so that an empty ITEM still starts through M_ExecAlert.
      alertGiven = true;
    } else if (args[i] == "--smoke") {
      smoke = true;
    } else if (args[i] == "--shot" && i + 1 < args.size()) {
      shot = args[++i];
    } else {
      std::fprintf(
          stderr,
          "usage: tallimar [--site DIR] [--alert ITEM] [--smoke | --shot FILE.png] | tallimar --serve\n");
      return 2;
    }
  }

  HostProfile profile;
  std::string error;
  if (!readHostProfile(site, profile, error)) {
    std::fprintf(stderr, "tallimar: %s (make run creates the demo site)\n", error.c_str());
    return 2;
  }
  if (!profile.ProgramFolder.empty()) folders().AppPath = profile.ProgramFolder;
  utilities().PrevInstance = claimInstanceLock(instanceLockFile());
  StartupHooks& h = startup().Hooks;
  if (smoke) {
    // Reports the main window once the start-up has shown it, and ends.
    h.InitMainWindow = [init = h.InitMainWindow] {
      if (init) init();
      ui::Form& f = ui::form<frmMain>();
      std::printf("main window %s: %s\n", f.Visible() ? "shown" : "hidden", f.Caption().c_str());
      std::fflush(stdout);
      std::_Exit(f.Visible() ? 0 : 1);
    };
  }
  // The hook stays in the global start-up state after this function returns, so it shares
  // ownership of the flag instead of referring to a local.
  const auto started = std::make_shared<bool>(false);
  if (!shot.empty()) {
    // The start-up's last step marks the main window filled.
    h.fillSortTypeList = [fill = h.fillSortTypeList, started](const std::vector<std::string>& entries) {
      if (fill) fill(entries);
      *started = true;
    };
  }
  clsMain host;
  host.R_PATH(profile.Paths);
  host.R_USER(profile.User);
  host.R_FLAG(profile.Flags);
  if (alertGiven)
    host.M_ExecAlert(alert);
  else
    host.M_Execute();
  // Passes the flag itself, not a copy, because the start-up may still be finishing while the
  // picture loop runs events.
  if (!shot.empty()) return shootMainWindow(shot, *started);
  return runLoop();
}

}  // namespace app
