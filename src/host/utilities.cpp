#include "host/utilities.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "dao/dao.h"
#include "host/context.h"
#include "platform/platform.h"
#include "vb/convert.h"

namespace host {

UtilityState& utilities() {
  static UtilityState s;
  return s;
}

std::string GetShortDateFormat() {
  return platform::GetShortDateFormat();
}

void GetSiteId(const std::string& siteName) {
  try {
    dao::Database db = dao::OpenDatabase(ctx().HostSDatPath + "\\g_sdat.mdb");
    dao::Recordset rs = db.OpenRecordset("Select SiteID from gSites where SiteName = ?", {siteName});
    if (rs.EOF_()) {
      utilities().HostSiteID = 0;
      return;
    }
    utilities().HostSiteID = vb::CLng(rs["SiteID"].Value());
  } catch (...) {
    // An unreadable host database or a value that is no number leaves the id as it was.
  }
}

bool claimInstanceLock(const std::string& lockFile) {
  if (lockFile.empty()) return false;
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return false;  // kept open: the lock lasts as long as the process
  ::close(fd);
  return true;
}

std::string instanceLockFile() {
  const std::string folder = platform::UserRuntimeFolder();
  return folder.empty() ? "" : folder + "/tallimar.instance";
}

}  // namespace host
