// The program playing the host: it reads a host profile (the host's folders, the signed-in user
// and the host settings) from a site folder, hands them to clsMain as the host's three
// collections and asks it to start, as the host's console does.
//
// The profile is the text file host-profile.ini of the site folder: one "Name=value" line per
// value, named as the host context names them (HostDBPath, UserName, DateFormat, ...); "#"
// starts a comment, [sections] are for the reader. A folder given as a relative path is taken
// inside the site folder. ProgramFolder names the add-in's program folder (the one holding
// vMain.mdb); without it the program's own folder is used.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vb/collection.h"

namespace app {

struct HostProfile {
  vb::Collection Paths;  // R_PATH, 8 items
  vb::Collection User;   // R_USER, 17 items
  vb::Collection Flags;  // R_FLAG, 11 items
  std::string ProgramFolder;
};

// The names of the items of the three collections, in item order.
extern const std::vector<std::string> PathItemNames;
extern const std::vector<std::string> UserItemNames;
extern const std::vector<std::string> FlagItemNames;

// Reads siteDir/host-profile.ini. False with a message in error when it cannot be read.
bool readHostProfile(const std::string& siteDir, HostProfile& profile, std::string& error);

// `tallimar [--site DIR] [--alert ITEM] [--smoke | --shot FILE.png]`: reads the profile of DIR
// (default ./demo-site), starts the add-in as the host does (M_Execute, or M_ExecAlert with ITEM)
// and runs the event loop through runLoop. --smoke ends the process once the main window is
// shown, printing "main window shown: " and its caption; --shot writes a picture of the filled
// main window and ends. The program's windows are wired before the call. Returns the exit code.
int playHost(const std::vector<std::string>& args, const std::function<int()>& runLoop);

}  // namespace app
