// The host's library object Kelvastlib.ClsKelvast, as the program uses it: the access value
// (BSLMS) is set before any other member and the date format (setDTFormat) second; then the
// call. This implementation keeps the host's log as a text file in the folder given by
// KelvastPath, one line per entry: date, time, user and text, separated by tabs; and the host's
// alerts as a text file in the host's database folder, one alert per line (see CAlert).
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
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

 private:
  enum class Step { Created, Unlocked, DateFormatSet, PathSet };
  void require(Step atLeast) const;
  Step step_ = Step::Created;
  std::string dateFormat_;
  std::string folder_;
};

// The alerts kept in the host's database folder, oldest first (none when there is no file).
std::vector<HostAlert> readAlerts(const std::string& hostDBPath);

// A fresh library object, as created by its program identifier.
std::unique_ptr<ClsKelvast> CreateClsKelvast();

}  // namespace hostlib
