#include "vb/filemode.h"

#include <unistd.h>

namespace vb {

bool keepModeAndGroup(int fd, const struct stat& replaced) {
  // Owner and group first: a change of them may clear bits that the mode then sets.
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    // Not a member of the file's group: the new file has this account's.
  }
  return ::fchmod(fd, replaced.st_mode & 0777) == 0;
}

}  // namespace vb
