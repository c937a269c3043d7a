#include "support/filemodes.h"

#include <unistd.h>

#include <cstdio>

namespace testsupport {

std::string octal(mode_t mask) {
  char text[8];
  std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mask & 0777));
  return text;
}

int modeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

long groupOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_gid) : -1;
}

bool madeByAnother(const std::string& path, mode_t mode) {
  if (::geteuid() == 0 && ::chown(path.c_str(), static_cast<uid_t>(-1), kOtherGroup) != 0) return false;
  return ::chmod(path.c_str(), mode) == 0;
}

}  // namespace testsupport
