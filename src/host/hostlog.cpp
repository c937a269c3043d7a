#include "host/hostlog.h"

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
  // Each step is skipped when it fails; nothing is reported and the line may be lost.
  std::unique_ptr<hostlib::ClsKelvast> lib;
  ignoreErrors([&] { lib = hostlib::CreateClsKelvast(); });
  if (!lib) return;
  const HostContext& c = ctx();
  ignoreErrors([&] { lib->setBSLMS(hostAccessValue()); });
  ignoreErrors([&] { lib->setDTFormat(c.DateFormat); });
  ignoreErrors([&] { lib->KelvastPath(c.HostLogPath); });
  const std::string line = message + " (Tallimar)";
  ignoreErrors([&] { lib->writeLog(line, c.UserName); });
}

}  // namespace host
