// Workbooks as a spreadsheet program writes and reads them: gnumeric's converter (ssconvert,
// which `make deps` installs) makes a workbook from rows of text, and converts one back to rows,
// saying what it found wrong in it. A spreadsheet program that a user opens a workbook in keeps a
// lock file beside it and writes its copy over the workbook when the user saves.
#pragma once

#include <string>
#include <utility>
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

// A CSV file as gnumeric opens it on the desktop the test runs on (its figures read by the
// desktop's marks), saved as a workbook at `workbookPath`.
void gnumericOpensCsv(const std::string& csvPath, const std::string& workbookPath);

// A spreadsheet program with the workbook at `path` open, as LibreOffice keeps one: it loads the
// workbook (its copy, as it stands then) and writes its lock file beside it as LibreOffice writes
// one, naming Ann Lee (ann) on DESK2 since 10.03.2025 09:30; its user's save writes the copy it
// loaded, as gnumeric writes a workbook anew, beside the workbook and renames it over it; closed,
// its lock file goes.
class SpreadsheetProgram {
 public:
  explicit SpreadsheetProgram(std::string path) : path_(std::move(path)) {}
  SpreadsheetProgram(const SpreadsheetProgram&) = delete;
  SpreadsheetProgram& operator=(const SpreadsheetProgram&) = delete;
  ~SpreadsheetProgram();
  void load();
  void lock();
  void save();
  void close();
  std::string lockFile() const;

 private:
  std::string path_, copy_;
};

}  // namespace testsupport
