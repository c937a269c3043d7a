#include "reports/output/spreadsheet.h"

#include <filesystem>

#include "host/context.h"
#include "host/retry.h"
#include "platform/platform.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace reports {

std::string showWorkbook(const workbook::Workbook& book, const std::string& baseName) {
  const std::string stem =
      platform::ExportsFolder() + "/" + baseName + "-" + vb::Format(vb::Now(), "yyyymmdd-hhnnss");
  std::string path = stem + ".xlsx";
  for (int n = 2; std::filesystem::exists(path); ++n) path = stem + "-" + std::to_string(n) + ".xlsx";
  book.save(path);
  if (!platform::ShellOpen(path))
    ui::MsgBox("No program on this computer opens workbooks. The workbook was written to:\r\n" + path,
               ui::vbInformation, "Workbook Saved");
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
