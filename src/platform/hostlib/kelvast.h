// The host's library object Kelvastlib.ClsKelvast, as the program uses it: the access value
// (BSLMS) is set before any other member and the date format (setDTFormat) second; then the
// call. This implementation keeps the host's log as a text file in the folder given by
// KelvastPath, one line per entry: date, time, user and text, separated by tabs; the company and
// support texts for printouts come from the file kelvast.ini in that folder; the calendar is a
// modal date picker; the host's alerts are a text file in the host's database folder, one alert
// per line (see CAlert).
//
// Usage:
//   auto lib = hostlib::CreateClsKelvast();
//   lib->setBSLMS(accessValue);
//   lib->setDTFormat("mm/dd/yyyy");
//   lib->KelvastPath(logFolder);
//   lib->writeLog(line, user);
//
// Every refusal or failure is thrown as hostlib::Error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vb/variant.h"

namespace hostlib {

class Error : public std::runtime_error {
 public:
  Error(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }
  static constexpr const char* source() { return "Kelvastlib.ClsKelvast"; }
  // "source: number: description", as error reports record it.
  std::string text() const { return std::string(source()) + ": " + std::to_string(number_) + ": " + what(); }

 private:
  int number_;
};

// Error numbers the library raises.
enum ErrorNumber : int {
  AccessDenied = 70,  // BSLMS missing or wrong, or a member called out of order
  PathNotFound = 76,  // no log folder, or the folder does not exist
  WriteFailed = 75,   // the log file could not be written
  InvalidCall = 5,    // an argument the library does not accept
};

// The name of the log file inside the log folder.
constexpr const char* LogFileName = "kelvast.log";
// The name of the alert file inside the host's database folder.
constexpr const char* AlertFileName = "kelvast-alerts.txt";

// One alert as the host keeps it: raised when, by whom, for whom, due when, how urgent, what it
// says and which add-in raised it about which item.
struct HostAlert {
  std::string raised;  // date and time raised, in the object's date format and hh:nn:ss
  std::string userAccount;
  std::string userName;
  std::string caller;     // the raising program's tag ("TALLIMAR")
  std::string recipient;  // the host account alerted
  std::string dueDate;
  std::int16_t priority = 4;  // 1 urgent, 2 high, 3 medium, 4 low
  std::string message;
  std::string progID;  // the raising add-in's class
  std::string item;
};
// The file of company and support texts inside the folder given by KelvastPath:
//   [Company]  Name, Address1, Address2, City, State, Zip, Telephone, Fax, WebSite
//   [Support]  Administrator, AdministratorPhone, SupportNumber, SupportEMail
// A missing file or key gives an empty text.
constexpr const char* CompanyFileName = "kelvast.ini";
// The reminders of the host's users, in the user folder given to RemCreate, one per line: created,
// due, account, user, the creating program, the text and the notes, separated by tabs.
constexpr const char* ReminderFileName = "kelvast.rem";

// The access value the library accepts (a site setting of the host; never logged or shown).
const std::string& accessValue();
void setAccessValue(const std::string& value);
// The value delivered with the host, for settings that fall back to it.
std::string defaultAccessValue();

class ClsKelvast {
 public:
  // Property BSLMS: unlocks the object when it matches the library's access value.
  void setBSLMS(const std::string& value);
  // Property setDTFormat: the date format of the lines written (a Format mask; "" gives
  // yyyy-mm-dd). Only after BSLMS.
  void setDTFormat(const std::string& format);
  // The log folder. Only after BSLMS and setDTFormat.
  void KelvastPath(const std::string& folder);
  // Appends one line to the log file in the log folder. CR and LF in the texts become blanks,
  // so that an entry never spans lines.
  void writeLog(const std::string& line, const std::string& user);
  // Raises an alert for the host account `recipient`, kept in the host's database folder
  // `hostDBPath`. Only after BSLMS and setDTFormat. Refuses a missing folder, an empty user
  // database folder or account, and a priority outside 1 to 4.
  void CAlert(std::string& hostDBPath, std::string& userDBPath, std::string& userAccount,
              std::string& userName, const std::string& caller, const std::string& recipient,
              const std::string& dueDate, std::int16_t& priority, std::string& message,
              const std::string& progID, std::string& item);

  // Company information 1 to 9: name, address line 1, address line 2, city, state or province,
  // zip code, telephone, fax, web site. Only after KelvastPath; an index outside 1..9 raises 5.
  std::string compinfo(int item);
  // Support information 1 to 4: administrator's name, administrator's telephone, support number,
  // support e-mail address. Only after KelvastPath.
  std::string gSupport(int item);

  // The calendar: NoClick 0 lets a date be picked; CurDate (a date or a date text) is the date it
  // opens on. gLoadCal shows it modally (style 2 or 3) after BSLMS and setDTFormat, and returns
  // the picked date as text in the process's date order ("mm/dd/yyyy" month first, else
  // "dd/mm/yyyy"), or "" when the user picked nothing.
  void setNoClick(int value) { noClick_ = value; }
  // The user a reminder is created for: name, e-mail address, title and account. Only after BSLMS.
  void DetUser(const std::string& name, const std::string& email, const std::string& title,
               const std::string& account);
  // Creates a reminder for the user named by DetUser in the reminder file of the folder
  // userDBPath: created and due as "mm/dd/yyyy", the creating program's class name, the text.
  // Only after BSLMS and setDTFormat; the folder must exist.
  void RemCreate(const std::string& userDBPath, const std::string& userName, const std::string& created,
                 const std::string& due, const std::string& notes, std::uint8_t calendarMode,
                 const std::string& source, const std::string& text, const std::string& account,
                 const std::string& hostDBPath);
  void setCurDate(const vb::Variant& value) { curDate_ = value; }
  std::string gLoadCal(int style);

  // Opens a web address (http or https only) in the desktop's browser. Only after BSLMS and
  // setDTFormat. Another kind of address, or a browser that cannot be started, raises 5.
  void gBrowser(const std::string& address, int newWindow, int flags);

 private:
  enum class Step { Created, Unlocked, DateFormatSet, PathSet };
  void require(Step atLeast) const;
  Step step_ = Step::Created;
  std::string companyText(const char* section, int item, int count);
  std::string dateFormat_;
  std::string folder_;
  int noClick_ = 0;
  std::string userName_, userAccount_;
  vb::Variant curDate_;
};

// The alerts kept in the host's database folder, oldest first (none when there is no file).
std::vector<HostAlert> readAlerts(const std::string& hostDBPath);

// A fresh library object, as created by its program identifier.
std::unique_ptr<ClsKelvast> CreateClsKelvast();

// Tests: while a hook is set, gLoadCal hands it the date it would open on and the style and
// returns the hook's answer (a date, or nullopt for a cancelled calendar) instead of showing the
// calendar; the hook may throw an Error to stand for a failing library. An empty hook restores.
using CalendarHook = std::function<std::optional<vb::DateTime>(vb::DateTime opensOn, int style)>;
void setCalendarHook(CalendarHook hook);

// Tests: while a hook is set, gBrowser hands it the address instead of starting the browser and
// takes its answer as whether the browser started. An empty hook restores.
using BrowserHook = std::function<bool(const std::string& address)>;
void setBrowserHook(BrowserHook hook);

}  // namespace hostlib
