// Reading an external inventory file: its lines, as the import takes them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/regularfile.h"

namespace bulk {

// Text read from a file's bytes: UTF-8 when they are UTF-8, otherwise one character per byte
// in the Windows-1252 code page. Apostrophes become backquotes, and byte-order-mark characters
// (U+FEFF, and þ ÿ ï » ¿, the bytes of a mark read one by one) are removed.
std::string cleanImportText(std::string_view bytes);

// The largest file the import reads (far above any stock list: a line of twelve fields takes
// some 100 bytes).
inline constexpr std::size_t kImportFileLimit = 64u << 20;

// The lines of the file: a line ends at CR or CR LF (a lone LF stays in the line); the last
// line needs no break. Only a regular file of at most kImportFileLimit bytes is read; otherwise
// `lines` is left empty and the result says why.
platform::FileRead readImportFile(const std::string& path, std::vector<std::string>& lines);

}  // namespace bulk
