// The output window's exports: the grid to a CSV file and into a workbook.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "platform/platform.h"
#include "reports/output/frmOutput.h"
#include "reports/output/spreadsheet.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/error.h"
#include "vb/links.h"
#include "vb/strings.h"
#include "workbook/workbook.h"

namespace reports {

namespace {

std::string csvCell(const std::string& text) {
  if (text.find_first_of(",'\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

bool exportsAsNumber(const std::string& text) {
  const std::string t = vb::Trim(text);
  std::size_t i = t.find_first_not_of("+-");
  if (i == std::string::npos || i > 1) return false;
  const auto digit = [&](std::size_t k) {
    return k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]));
  };
  // The whole part: digits, or thousands groups of three after a first group of one to three.
  const std::size_t start = i;
  while (digit(i)) ++i;
  const std::size_t lead = i - start;
  if (i < t.size() && t[i] == ',') {
    if (lead == 0 || lead > 3) return false;
    while (i < t.size() && t[i] == ',') {
      if (!(digit(i + 1) && digit(i + 2) && digit(i + 3))) return false;
      i += 4;
    }
    if (digit(i)) return false;
  }
  const bool whole = i > start;
  bool fraction = false;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (digit(i)) {
      ++i;
      fraction = true;
    }
  }
  if (i != t.size() || !(whole || fraction)) return false;
  // A code with leading zeros (a work order 000042) keeps its zeros as text.
  return !(t[start] == '0' && start + 1 < t.size() && t[start + 1] != '.');
}

std::string gridCsv(const ui::FlexGrid& grid) {
  std::string out;
  const int rows = grid.Rows() > 0 ? lastFilledRow(grid) + 1 : 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 1; c < grid.Cols(); ++c) out += (c > 1 ? "," : "") + csvCell(grid.ShownMatrix(r, c));
    out += "\r\n";
  }
  return out;
}

// The error of a file that could not be made or written, with the system's reason (permission
// denied, no space left, a name too long).
[[noreturn]] static void fileError(int error) {
  std::string description = vb::errorDescription(vb::PathFileAccessError);
  if (error != 0) description += ": " + std::string(std::strerror(error));
  throw vb::RuntimeError(vb::PathFileAccessError, description);
}

void writeCsvFile(const ui::FlexGrid& grid, const std::string& path) {
  // Written in place (an existing file keeps its mode, owner and group), reached through the links
  // that the link rule follows.
  std::optional<vb::RefusedLink> refused;
  const int fd = vb::openFollowed(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0666, refused);
  if (refused)
    throw vb::RuntimeError(vb::PathFileAccessError, vb::errorDescription(vb::PathFileAccessError) + ": " +
                                                        vb::refusalReason(*refused));
  if (fd < 0) fileError(errno);
  const std::string text = gridCsv(grid);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      fileError(error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) fileError(errno);
}

void frmOutput::Command3_Click() {
  // Offered in the exports folder under the report's title.
  const std::string file = ui::FileSave("Select location and filename to save file", "CSV File (*.csv)|*.csv",
                                        platform::ExportsFolder(),
                                        safeFileName(reportTitle(), platform::FileNameBytes - 4) + ".csv");
  if (vb::Trim(file).empty() || vb::UCase(vb::Trim(file)) == "*.CSV") return;
  try {
    writeCsvFile(grid("MFG1"), file);
  } catch (...) {
    host::recordLastError();
    host::WriteHostLog("ERROR: VM250 : File Error");
    ui::MsgBox("Could not export data to file.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
               "VM250 : File Error");
    return;
  }
  ui::MsgBox("Data successfully exported.", ui::vbInformation, "Success");
}

void frmOutput::Command1_Click() {
  ui::FlexGrid& g = grid("MFG1");
  g.setVisible(false);
  try {
    workbook::Workbook book;
    const int rows = g.Rows() > 0 ? lastFilledRow(g) + 1 : 0, cols = g.Cols();
    const WorkbookCells cells(g);
    for (int r = 0; r < rows; ++r) {
      for (int c = 1; c < cols; ++c) book.setValue(r + 1, c, cells(r, c));
      label("Label2").setCaption(std::to_string(static_cast<int>(vb::Int(100.0 * r / rows))) + "%");
    }
    for (int c = 1; c < cols; ++c) book.autoFit(c);
    // The titles over the written columns alone.
    const int last = std::max(1, cols - 1);
    book.setBold(1, 1, 1, last, true);
    book.setFill(1, 1, 1, last, 0x824EFC);  // red 130, green 78, blue 252
    showWorkbook(book, safeFileName(reportTitle()));
  } catch (...) {
    recordExportError();
    g.setVisible(true);
    ui::MsgBox("Could not create an Excel object.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
               "VM233 : Object Creation Error");
    return;
  }
  g.setVisible(true);
}

}  // namespace reports
