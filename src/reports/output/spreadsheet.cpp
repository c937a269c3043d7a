#include "reports/output/spreadsheet.h"

#include "host/context.h"
#include "host/retry.h"
#include "platform/platform.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace reports {

std::string showWorkbook(const workbook::Workbook& book, const std::string& baseName) {
  const std::string path = platform::UserFilesFolder("workbooks") + "/" + baseName + "-" +
                           vb::Format(vb::Now(), "yyyymmdd-hhnnss") + ".xlsx";
  book.save(path);
  if (!platform::ShellOpen(path))
    throw workbook::Error(workbook::CannotRead, "No program opens the workbook " + path);
  return path;
}

void recordExportError() {
  try {
    throw;
  } catch (const workbook::Error& e) {
    host::ctx().LastError = e.text();
  } catch (...) {
    host::recordLastError();
  }
}

}  // namespace reports
