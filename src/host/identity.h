// The add-in's identity towards the host: its version, its legal notice, the caller key that the
// host's requests must carry, and the plug points of the host class's members.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {

struct ProgramVersion {
  int Major = 7;
  int Minor = 0;
  int Revision = 0;
};
ProgramVersion programVersion();
// The legal-notice line of Register and Ping.
std::string legalNotice();

// The 6-character key the host and the siblings pass to the requests (a setting; never logged
// or shown), and the refusal text of a request given another key.
const std::string& callerKey();
void setCallerKey(const std::string& key);
std::string defaultCallerKey();
bool acceptsCallerKey(const std::string& key);  // exact, case-sensitive, no trimming
std::string invalidKeyText();

// What the program plugs into the host class's members (app/clsmain.h); each member answers as a
// failed request does until its entry is set.
struct ClsMainServices {
  std::function<void()> armStartTimer;       // enables frmMain's Timer1 (loading frmMain first)
  std::function<void()> putLogoOnClipboard;  // frmLogo's picture to the clipboard
  std::function<void()> endProcess;          // Drop; unset: the process ends at once
  std::function<std::string()> CLOC;
  std::function<std::string()> DLOC;
  std::function<std::string()> ELOC;
  std::function<std::int16_t()> RRP;
};
ClsMainServices& services();

// Ends the process as the host's Drop does: through endProcess when it is set, else at once.
void endProcess();

}  // namespace host
