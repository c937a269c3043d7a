/*
 * Drives the ssconvert command to make, read and rewrite workbooks, and imitates what a
 * spreadsheet program does to the files around an open one. Conversions go through convert(),
 * which records test failures instead of throwing, and their intermediate files lie in a
 * QTemporaryDir that goes when the function returns. SpreadsheetProgram holds the workbook's bytes
 * in memory, so load() must come before save(), which writes that copy whatever the disk holds by
 * then.
 */
#include "support/spreadsheetprogram.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// Runs the converter from `in` to `out`; its messages.
std::string convert(const std::string& in, const std::string& out) {
  QProcess p;
  p.start("ssconvert", {QString::fromStdString(in), QString::fromStdString(out)});
  // False both when the program cannot be started and when it is still running after 60 seconds.
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "ssconvert did not run (make deps installs gnumeric)";
    return "ssconvert did not run";
  }
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return p.readAllStandardError().toStdString();
}

}  // namespace

void gnumericWorkbook(const std::string& path, const std::vector<std::string>& csvRows) {
  QTemporaryDir dir;
  const std::string csv = dir.filePath("rows.csv").toStdString();
  {
    std::ofstream out(csv);
    for (const std::string& row : csvRows) out << row << '\n';
  }
  // With the old file gone, the check for existence below proves that this conversion made one.
  std::filesystem::remove(path);
  convert(csv, path);
  ASSERT_TRUE(std::filesystem::exists(path));
}

ReadBySpreadsheetProgram readByGnumeric(const std::string& path) {
  QTemporaryDir dir;
  const std::string csv = dir.filePath("rows.csv").toStdString();
  ReadBySpreadsheetProgram read;
  // Its warnings and errors: every line that tells one (the converter says nothing else).
  const std::string messages = convert(path, csv);
  for (std::size_t at = 0; at < messages.size();) {
    // A last line without a newline ends at the text's size: for "a\nb" the second round has at 2
    // and end 3, then at becomes 4 and the loop stops.
    const std::size_t end = std::min(messages.find('\n', at), messages.size());
    const std::string line = messages.substr(at, end - at);
    if (line.find("CRITICAL") != std::string::npos || line.find("WARNING") != std::string::npos ||
        line.find("damaged") != std::string::npos || line.find("rror") != std::string::npos)
      read.complaints += line + "\n";
    at = end + 1;
  }
  std::ifstream in(csv);
  for (std::string line; std::getline(in, line);) read.rows.push_back(line);
  return read;
}

void gnumericOpensCsv(const std::string& csvPath, const std::string& workbookPath) {
  std::filesystem::remove(workbookPath);
  convert(csvPath, workbookPath);
  ASSERT_TRUE(std::filesystem::exists(workbookPath));
}

SpreadsheetProgram::~SpreadsheetProgram() {
  std::filesystem::remove(lockFile());
}

std::string SpreadsheetProgram::lockFile() const {
  const std::filesystem::path p(path_);
  // For /data/book.xlsx this gives /data/.~lock.book.xlsx#.
  return (p.parent_path() / (".~lock." + p.filename().string() + "#")).string();
}

void SpreadsheetProgram::load() {
  std::ifstream in(path_, std::ios::binary);
  copy_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The ASSERT returns from load() only; the caller runs on unless it checks for a fatal failure.
  ASSERT_FALSE(copy_.empty());
}

void SpreadsheetProgram::lock() {
  std::ofstream(lockFile()) << "Ann Lee,ann,DESK2,10.03.2025 09:30,file:///home/ann/.config/libreoffice/4;";
}

void SpreadsheetProgram::save() {
  QTemporaryDir dir;
  const std::string loaded = dir.filePath("loaded.xlsx").toStdString(),
                    saved = dir.filePath("saved.xlsx").toStdString();
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
  // converter reads them.
  std::ofstream(loaded, std::ios::binary) << copy_;
  convert(loaded, saved);
  // Placed in the workbook's own folder so that the rename stays within one file system and
  // replaces the workbook in one step. A handle opened earlier goes on seeing the old file.
  const std::string beside = (std::filesystem::path(path_).parent_path() / "lu4711.tmp").string();
  std::filesystem::copy_file(saved, beside, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::rename(beside, path_);
}

void SpreadsheetProgram::close() {
  std::filesystem::remove(lockFile());
}

}  // namespace testsupport
