// Workbooks handed to the user: saved into the user's own folder (never the program folder) and
// opened with the desktop's spreadsheet program, where they stay open and unsaved by us.
#pragma once

#include <string>

#include "workbook/workbook.h"

namespace reports {

// Saves the workbook as "<baseName>-<date>-<time>.xlsx" in the user's folder and opens it;
// raises workbook::Error when it cannot be written or no program opens it.
std::string showWorkbook(const workbook::Workbook& book, const std::string& baseName);

// Inside a catch block: records the error being handled in LastError ("source: number:
// description"), workbook errors included.
void recordExportError();

}  // namespace reports
