// Reading the whole of a file a user named: only a regular file is read (a folder, a device or a
// pipe would fail, never end or block), and only up to a bound, so that a wrong name cannot hang
// the program or fill its memory.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class FileRead {
  Read,        // `bytes` holds the file
  CannotOpen,  // missing, not readable, or a read failed
  NotAFile,    // a folder, a device, a pipe or a socket
  TooLarge,    // more than the bound
};

// The file's bytes into `bytes` (cleared first; left empty unless Read).
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace platform
