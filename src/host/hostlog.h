// The program's only log writer: one line to the host's log through the host library, attributed
// to the current user. Never reports a failure: without the host library the line is lost.
#pragma once

#include <string>

namespace host {

// Writes message + " (Tallimar)" to the host log in HostLogPath as UserName.
void WriteHostLog(const std::string& message);

// The five-character host access value handed to the host library (a site setting; never logged).
const std::string& hostAccessValue();
void setHostAccessValue(const std::string& value);

}  // namespace host
