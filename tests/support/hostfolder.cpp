/*
 * Sets up a host folder on disk with its user database, points the host context's paths at it, and
 * reads back the log. The context keeps these paths after createHostFolder returns.
 */
#include "support/hostfolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dao/dao.h"
#include "host/context.h"
#include "hostlib/kelvast.h"
#include "schema/install.h"

namespace testsupport {

void createHostFolder(const std::string& hostFolder) {
  // Creates the host folder along with log, so it must come before the database file inside it.
  std::filesystem::create_directories(hostFolder + "/log");
  dao::Database u = dao::CreateDatabase(hostFolder + "/g_udat.mdb", dao::databasePassword());
  u.Execute("Create Table EMPS (EmpNo Long, EmpName Text(50), EMail Text(100), Role Text(10))");
  u.Execute("Create Table usites (EmpNo Long, SiteID Long, Role Long)");
  u.Close();

  host::HostContext& c = host::ctx();
  c.HostDBPath = hostFolder;
  c.UserDBPath = hostFolder;
  c.HostSysPath = hostFolder;
  c.HostLibPath = hostFolder;
  c.HostLogPath = hostFolder + "/log";
}

std::vector<std::string> hostLogTexts(const std::string& hostFolder) {
  std::vector<std::string> texts;
  std::ifstream in(std::filesystem::path(hostFolder) / "log" / hostlib::LogFileName);
  for (std::string line; std::getline(in, line);) {
    std::size_t at = 0;
    // Finds the third tab, each search starting one past the last: in "a\tb\tc\ttext" it stops at
    // 5 and the text starts at 6. A line with fewer tabs is kept whole.
    for (int tab = 0; tab < 3 && at != std::string::npos; ++tab) at = line.find('\t', at + (tab ? 1 : 0));
    texts.push_back(at == std::string::npos ? line : line.substr(at + 1));
  }
  return texts;
}

std::string hostLogFileText(const std::string& logFolder) {
  std::ifstream in(std::filesystem::path(logFolder) / hostlib::LogFileName);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
