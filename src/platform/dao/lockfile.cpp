#include "dao/lockfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "dao/engine.h"
#include "dao/newfiles.h"

namespace dao {

namespace {

// The note in the lock file: its first 1000 bytes, up to the first line break.
std::string noteOf(const std::string& path) {
  vb::HeldPlace place;
  const std::string at = detail::heldName(path, place);
  const int fd = at.empty() ? -1 : ::open(at.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "";
  char buffer[1000];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  std::string note(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (const auto end = note.find('\n'); end != std::string::npos) note.resize(end);
  return note;
}

}  // namespace

LockFile::~LockFile() {
  release();
}

LockFile::LockFile(LockFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), path_(std::move(other.path_)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    path_ = std::move(other.path_);
  }
  return *this;
}

LockFile::Outcome LockFile::take(const std::string& path, const std::string& note, std::string& holder) {
  release();
  holder.clear();
  error_ = 0;
  const int fd = detail::takeLockFile(path);
  if (fd < 0) {
    if (errno != EWOULDBLOCK) {
      error_ = errno ? errno : EIO;
      return Failed;
    }
    holder = noteOf(path);
    return Held;
  }
  const std::string line = note + "\n";
  ssize_t written = -1;
  if (::ftruncate(fd, 0) != 0 ||
      (written = ::pwrite(fd, line.data(), line.size(), 0)) != static_cast<ssize_t>(line.size())) {
    error_ = written >= 0 ? ENOSPC : errno;  // a short write: the disk is full
    detail::releaseLockFile(fd, path);
    return Failed;
  }
  fd_ = fd;
  path_ = path;
  return Taken;
}

bool LockFile::stillHeld() const {
  return fd_ >= 0 && detail::stillNamed(fd_, path_);
}

void LockFile::release() {
  if (fd_ < 0) return;
  // Emptied first: a reader that opens it before it goes finds no holder's name in it.
  [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
  detail::releaseLockFile(std::exchange(fd_, -1), path_);
}

}  // namespace dao
