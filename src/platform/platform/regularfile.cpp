/*
 * Reads a whole file into memory in one pass: the path is opened through the link rule, the open
 * descriptor is checked for kind and size, and only then are the bytes copied. Both checks ask the
 * descriptor, not the path, so the file that was measured is the one read, even if its name is
 * given to another file meanwhile.
 */
#include "platform/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "vb/links.h"

namespace platform {

namespace {

// Closes its descriptor on every return; copying is barred because two owners would close one
// number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileRead readAll(int fd, std::size_t maxBytes, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileRead::CannotOpen;
    if (n == 0) return FileRead::Read;
    // A file that grew past the bound since it was measured is refused as well.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return FileRead::TooLarge;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // Not blocking: opening a pipe with no writer would otherwise wait for one.
  std::optional<vb::RefusedLink> refused;
  const Descriptor fd(vb::openFollowed(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, refused));
  if (refused) return FileRead::NotFollowed;
  // Opening a socket gives ENXIO, which tells it apart from a missing or unreadable file.
  if (fd.get() < 0) return errno == ENXIO ? FileRead::NotAFile : FileRead::CannotOpen;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FileRead::CannotOpen;
  if (!S_ISREG(st.st_mode)) return FileRead::NotAFile;
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return FileRead::TooLarge;
  // Only the open had to be non-blocking; the reads go back to the ordinary mode.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  const FileRead result = readAll(fd.get(), maxBytes, bytes);
  if (result != FileRead::Read) bytes.clear();
  return result;
}

}  // namespace platform
