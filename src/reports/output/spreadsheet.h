// Workbooks handed to the user: written into the user's exports folder (never the program folder)
// and opened with the desktop's spreadsheet program; when the desktop has none, the user is told
// where the workbook was written.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"
#include "workbook/workbook.h"

namespace reports {

// Saves the workbook as "<baseName>-<date>-<time>.xlsx" in the exports folder and opens it; when
// no program opens it, an information box names the file. The base name is made safe as
// safeFileName makes it, and cut (at a character's end) so that the file name stays within the
// file system's 255 bytes. Raises workbook::Error when it cannot be written. Returns the path.
std::string showWorkbook(const workbook::Workbook& book, const std::string& baseName);

// A file name made of a report's title: characters that a file name cannot hold (path separators,
// wildcards, quotes, control characters) become "-", blanks and dots are trimmed from the ends
// and it is cut to 100 characters and to `bytes` bytes (at a character's end); "report" when
// nothing is left.
std::string safeFileName(const std::string& title, std::size_t bytes = platform::FileNameBytes);

// Inside a catch block: records the error being handled in LastError ("source: number:
// description"), workbook errors included.
void recordExportError();

}  // namespace reports
