/*
 * Creates, renames, removes and compares files by name, acting through the folder that holds them.
 * The functions that take a path all pass it to heldName first and keep their HeldPlace local
 * alive until the last system call, because the name returned may lead through that held folder.
 * An empty name means the folder could not be reached, and errno then tells why. The results come
 * back as a bool or a descriptor, except that syncFolderOf reports nothing.
 */
#include "dao/newfiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace dao::detail {

std::string heldName(const std::string& path, vb::HeldPlace& place) {
  if (vb::isHeld(path)) return path;  // named through a folder held already
  std::optional<vb::RefusedLink> refused;
  place = vb::heldPlaceOf(path, refused);
  if (!place.folder) {
    errno = refused ? EACCES : ENOENT;
    return "";
  }
  return place.held();
}

bool removeLeftover(const std::string& path) {
  vb::HeldPlace place;
  const std::string at = heldName(path, place);
  struct stat st {};
  // A missing folder counts as success, as a missing file does, since nothing is left to remove; a
  // refused link gives EACCES and so false.
  if (at.empty() || ::lstat(at.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
  return ::unlink(at.c_str()) == 0 || errno == ENOENT;
}

bool removeFile(const std::string& path) {
  vb::HeldPlace place;
  const std::string at = heldName(path, place);
  return !at.empty() && ::unlink(at.c_str()) == 0;
}

int createExclusive(const std::string& path, mode_t mode) {
  vb::HeldPlace place;
  const std::string at = heldName(path, place);
  if (at.empty()) return -1;
  return ::open(at.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int createFresh(const std::string& path, mode_t mode) {
  return removeLeftover(path) ? createExclusive(path, mode) : -1;
}

bool stillNamed(int fd, const std::string& path) {
  vb::HeldPlace place;
  const std::string at = heldName(path, place);
  struct stat held {
  }, named{};
  // lstat does not follow a link at the name, so a link fails the S_ISREG test even when it points
  // to the open file; device and inode together identify the file.
  return !at.empty() && ::fstat(fd, &held) == 0 && ::lstat(at.c_str(), &named) == 0 &&
         S_ISREG(named.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool renameNoReplace(const std::string& fromPath, const std::string& toPath) {
  vb::HeldPlace fromPlace, toPlace;
  const std::string from = heldName(fromPath, fromPlace), to = heldName(toPath, toPlace);
  if (from.empty() || to.empty()) return false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors lead to the fallback; others, such as EEXIST for a taken name, are the
  // final answer.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the exclusive rename: a second name made exclusively, the first removed.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool renameOver(const std::string& fromPath, const std::string& toPath) {
  vb::HeldPlace fromPlace, toPlace;
  const std::string from = heldName(fromPath, fromPlace), to = heldName(toPath, toPlace);
  return !from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0;
}

void syncFolderOf(const std::string& path) {
  vb::HeldPlace place;
  const std::string at = heldName(path, place);
  if (at.empty()) return;
  const int dir = ::open(at.substr(0, at.find_last_of('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace dao::detail
