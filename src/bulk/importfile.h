// Reading an external inventory file: its lines, as the import takes them.
#pragma once

#include <string>
#include <vector>

namespace bulk {

// Text read from a file's bytes: UTF-8 when they are UTF-8, otherwise one character per byte
// in the Windows-1252 code page. Apostrophes become backquotes, and byte-order-mark characters
// (U+FEFF, and þ ÿ ï » ¿, the bytes of a mark read one by one) are removed.
std::string cleanImportText(std::string_view bytes);

// The lines of the file: a line ends at CR or CR LF (a lone LF stays in the line); the last
// line needs no break. False when the file cannot be read.
bool readImportFile(const std::string& path, std::vector<std::string>& lines);

}  // namespace bulk
