// Workbooks as a spreadsheet program writes and reads them: gnumeric's converter (ssconvert,
// which `make deps` installs) makes a workbook from rows of text, and converts one back to rows,
// saying what it found wrong in it.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Writes the rows (cells separated by commas, as CSV) into a new .xlsx workbook at `path`, laid out
// as gnumeric lays it out (indented XML, inline and shared strings, cells without a format).
// Fails the test when the converter does not make it.
void gnumericWorkbook(const std::string& path, const std::vector<std::string>& csvRows);

// The first sheet of the workbook as gnumeric reads it: its rows as CSV lines, and the warnings
// and errors it gave while reading ("" when none).
struct ReadBySpreadsheetProgram {
  std::vector<std::string> rows;
  std::string complaints;
};
ReadBySpreadsheetProgram readByGnumeric(const std::string& path);

}  // namespace testsupport
