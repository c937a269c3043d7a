#include "host/hostlog.h"

#include <cstdio>

#include "host/context.h"
#include "host/retry.h"
#include "hostlib/kelvast.h"

namespace host {

namespace {
std::string& accessSetting() {
  static std::string value = hostlib::defaultAccessValue();
  return value;
}
}  // namespace

const std::string& hostAccessValue() {
  return accessSetting();
}
void setHostAccessValue(const std::string& value) {
  accessSetting() = value;
}

void WriteHostLog(const std::string& message) {
  if (!showInAttempt("log\n" + message)) return;  // written by an earlier attempt already
  // Each step is skipped when it fails; nothing is reported to the user. A line the host log
  // does not take (no log folder given, say a served process that was never told its paths)
  // goes to standard error, so that the reason of a refusal is not lost.
  const HostContext& c = ctx();
  const std::string line = message + " (Tallimar)";
  std::unique_ptr<hostlib::ClsKelvast> lib;
  std::string why;
  ignoreErrors([&] { lib = hostlib::CreateClsKelvast(); });
  const bool written = lib && [&] {
    ignoreErrors([&] { lib->setBSLMS(hostAccessValue()); });
    ignoreErrors([&] { lib->setDTFormat(c.DateFormat); });
    ignoreErrors([&] { lib->KelvastPath(c.HostLogPath); });
    try {
      lib->writeLog(line, c.UserName);
      return true;
    } catch (...) {
      why = handledErrorText();
      return false;
    }
  }();
  if (!written)
    std::fprintf(stderr, "tallimar: host log: %s [%s]%s\n", line.c_str(), c.UserName.c_str(),
                 why.empty() ? "" : (" (not written: " + why + ")").c_str());
}

}  // namespace host
