// The host's side of a test site: a host folder with its log folder and the user database
// g_udat.mdb (EMPS and usites, empty), and the host paths of the context pointing at it.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

void createHostFolder(const std::string& hostFolder);
// The texts of the host log's lines (after date, time and user), in order.
std::vector<std::string> hostLogTexts(const std::string& hostFolder);
// The whole host log file written into a log folder (HostLogPath), "" when there is none.
std::string hostLogFileText(const std::string& logFolder);

}  // namespace testsupport
