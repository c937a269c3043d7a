#include "hostlib/kelvast.h"

#include <filesystem>
#include <fstream>

#include "dao/dao.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace hostlib {

namespace {

std::string& accessSetting() {
  static std::string value = defaultAccessValue();
  return value;
}

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

const std::string& accessValue() {
  return accessSetting();
}
void setAccessValue(const std::string& value) {
  accessSetting() = value;
}
std::string defaultAccessValue() {
  return "KV7TL";
}

void ClsKelvast::require(Step atLeast) const {
  if (step_ < atLeast) throw Error(AccessDenied, "Permission denied");
}

void ClsKelvast::setBSLMS(const std::string& value) {
  if (step_ != Step::Created || value != accessValue()) throw Error(AccessDenied, "Permission denied");
  step_ = Step::Unlocked;
}

void ClsKelvast::setDTFormat(const std::string& format) {
  require(Step::Unlocked);
  dateFormat_ = format;
  if (step_ == Step::Unlocked) step_ = Step::DateFormatSet;
}

void ClsKelvast::KelvastPath(const std::string& folder) {
  require(Step::DateFormatSet);
  folder_ = folder;
  step_ = Step::PathSet;
}

void ClsKelvast::writeLog(const std::string& line, const std::string& user) {
  require(Step::PathSet);
  std::error_code ec;
  const std::string folder = folder_.empty() ? std::string() : dao::resolvePath(folder_);
  if (folder.empty() || !std::filesystem::is_directory(folder, ec))
    throw Error(PathNotFound, "Path not found");

  const vb::DateTime now = vb::Now();
  const std::string date = vb::Format(now, dateFormat_.empty() ? "yyyy-mm-dd" : dateFormat_);
  const std::string entry =
      oneLine(date) + '\t' + vb::Format(now, "hh:nn:ss") + '\t' + oneLine(user) + '\t' + oneLine(line) + '\n';

  std::ofstream out(std::filesystem::path(folder) / LogFileName, std::ios::app | std::ios::binary);
  out << entry;
  out.flush();
  if (!out) throw Error(WriteFailed, "Path/File access error");
}

std::unique_ptr<ClsKelvast> CreateClsKelvast() {
  return std::make_unique<ClsKelvast>();
}

}  // namespace hostlib
