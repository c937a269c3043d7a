// Reading the whole of a file a user named: only a regular file is read (a folder, a device or a
// pipe would fail, never end or block), only up to a bound, so that a wrong name cannot hang the
// program or fill its memory, and only through the links that the link rule follows.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class FileRead {
  Read,         // `bytes` holds the file
  CannotOpen,   // missing, not readable, or a read failed
  NotAFile,     // a folder, a device, a pipe or a socket
  TooLarge,     // more than the bound
  NotFollowed,  // a link on its way that the link rule does not follow (vb/links.h)
};

// The file's bytes into `bytes` (cleared first; left empty unless Read).
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace platform
