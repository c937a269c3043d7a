// Small shared utilities: the short-date pattern of the user's locale, the host's id of the
// current site, and whether another instance of the program was already running when this
// process started.
#pragma once

#include <cstdint>
#include <string>

namespace host {

struct UtilityState {
  std::int32_t HostSiteID = 0;  // the host's SiteID of HostSiteName; 0 when not found
  bool PrevInstance = false;    // another instance was running when this process started
};
UtilityState& utilities();

// The user's short-date pattern ("M/d/yyyy"), cut to 10 characters; "" when there is none.
std::string GetShortDateFormat();

// Sets HostSiteID from gSites of the host's g_sdat.mdb; errors are ignored.
void GetSiteId(const std::string& siteName);

// Takes the per-user instance lock at lockFile and keeps it for the life of the process.
// True when another process holds it (an instance was already running); false also when there
// is no lock file to take (an empty path, or a link in its place).
bool claimInstanceLock(const std::string& lockFile);
// The per-user lock file of the program in the user's own runtime folder (never a shared temp
// folder); "" when the user has none.
std::string instanceLockFile();

}  // namespace host
