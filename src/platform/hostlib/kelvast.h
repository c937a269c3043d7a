// The host's library object Kelvastlib.ClsKelvast, as the program uses it: the access value
// (BSLMS) is set before any other member and the date format (setDTFormat) second; then the
// call. This implementation keeps the host's log as a text file in the folder given by
// KelvastPath, one line per entry: date, time, user and text, separated by tabs.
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

#include <memory>
#include <stdexcept>
#include <string>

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
};

// The name of the log file inside the log folder.
constexpr const char* LogFileName = "kelvast.log";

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

 private:
  enum class Step { Created, Unlocked, DateFormatSet, PathSet };
  void require(Step atLeast) const;
  Step step_ = Step::Created;
  std::string dateFormat_;
  std::string folder_;
};

// A fresh library object, as created by its program identifier.
std::unique_ptr<ClsKelvast> CreateClsKelvast();

}  // namespace hostlib
