// The host context: the module-wide values that the host's three collections (R_PATH, R_USER,
// R_FLAG), the host requests and the start-up fill, and that every part of the program reads.
// One set per process; strings start empty, numbers at 0. Reached through host::ctx(). The values
// that belong to a piece of work (its user and level, its site's) are those of the work now: each
// piece keeps its own (host/workcontext.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vb/variant.h"

namespace host {

// The process's one date order. MonthFirst is not a copy: reading it reads, and assigning it sets,
// the order in which the language runtime and the SQL layer read date texts, so the context, the
// conversions in code and those inside SQL can never disagree. DateOrderScope (host/dateorder.h)
// switches it for one call.
class DateOrder {
 public:
  DateOrder() = default;
  DateOrder(const DateOrder&) = default;
  DateOrder& operator=(const DateOrder& other);
  DateOrder& operator=(bool monthFirst);
  operator bool() const;  // NOLINT(google-explicit-constructor): read as the flag it stands for
};

struct HostContext {
  // R_PATH: host folders.
  std::string HostPath1;
  std::string HostDBPath;
  std::string HostSysPath;
  std::string HostLogPath;
  std::string UserDBPath;
  std::string HostSDatPath;
  std::string HostLibPath;
  std::string SitePath;  // data-folder override of the work now (the desk's is R_PATH's)

  // R_USER: the signed-in user.
  std::string UserAccount;
  std::string UserName;
  std::string UserTitle;
  std::string UserClass;
  std::string UserInfo5;
  std::string UserInfo6;
  std::string UserInfo7;
  std::string UserInfo8;
  std::string UserInfo9;
  std::string UserInfo10;
  std::string UserInfo11;
  std::string UserWorkPhone;
  std::string UserCellPhone;
  std::string UserLevel;  // "0" read-only, "1" regular, "2" system administrator
  vb::DateTime UserDate;
  std::string UserEMail;
  std::string UserMultiInst;  // "0": one instance only

  // R_FLAG: host settings.
  std::string HostFlag1;
  std::string HostFlag2;
  std::string HostFlag3;
  std::string HostFlag4;
  std::uint8_t RemindersOff = 0;
  std::uint8_t ROReminders = 0;
  std::uint8_t CalendarMode = 0;
  std::string ReminderDays;
  std::string HostFlag9;
  std::string DateFormat;
  std::string HostSiteName;

  // Values owned by the host boundary and the start-up.
  std::string PendingAlertItem;  // item to select when the main window opens
  std::string DataPath;          // the data folder
  DateOrder MonthFirst;          // stored dates are written month first
  std::string CheckOutEquipment;
  int SuperUser = 0;  // 1 for a super user, 0 otherwise
  std::string OptionFlags;
  // The host's site for its requests, set by SetOverride (upper case, trimmed); none: they work on
  // SitePath. The desk never works on it.
  std::optional<std::string> RequestSitePath;
  std::string RequestSiteSpelling;  // SetOverride's folder as the host spelled it, trimmed

  // Sibling add-ins' folders (empty: the sibling is absent).
  std::string PelloryDataPath;
  std::string DravlinDataPath;
  std::string SorbeckDataPath;
  std::string OmbraneDataPath;
  std::string CorvaneAppPath;
  std::string CorvaneDataPath;

  // Retry-and-log state.
  std::int16_t RetryLimit = 0;  // written only by GetRetryCount
  double RetryCount = 0;        // attempts failed in the routine now running
  std::string LastError;        // "source: number: description" of the last failure
};

// The one host context of the process.
HostContext& ctx();
// Back to the fresh-process state (tests): the date order month first, as the layers start.
void resetContext();

}  // namespace host
