/*
 * Saves a workbook under a name made from a title and the current time, then has the desktop open
 * it. The name is cleaned before the path is built, and failures reach the caller as exceptions,
 * which recordExportError can store from the caller's catch block.
 */
#include "reports/output/spreadsheet.h"

#include "host/context.h"
#include "host/retry.h"
#include "platform/platform.h"
#include "ui/dialogs.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

std::string showWorkbook(const workbook::Workbook& book, const std::string& baseName) {
  const std::string path = platform::newFilePath(platform::ExportsFolder(), safeFileName(baseName),
                                                 "-" + vb::Format(vb::Now(), "yyyymmdd-hhnnss"), ".xlsx");
  book.save(path);
  if (!platform::ShellOpen(path) && !ui::ShowLinkRefusal(path))
    ui::MsgBox("No program on this computer opens workbooks. The workbook was written to:\r\n" + path,
               ui::vbInformation, "Workbook Saved");
  return path;
}

std::string safeFileName(const std::string& title, std::size_t bytes) {
  std::u32string name = vb::toCodePoints(title);
  for (char32_t& c : name)
    if (c < 0x20 || c == 0x7F || std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos)
      c = U'-';
  const auto loose = [](char32_t c) { return c == U' ' || c == U'.'; };
  while (!name.empty() && loose(name.back())) name.pop_back();
  std::size_t first = 0;
  while (first < name.size() && loose(name[first])) ++first;
  // The 100 characters are counted before the bytes. Either cut can leave a blank or dot at the
  // end, hence the second trim.
  name = vb::toCodePoints(vb::cutToBytes(vb::fromCodePoints(name.substr(first, 100)), bytes));
  while (!name.empty() && loose(name.back())) name.pop_back();
  return name.empty() ? "report" : vb::fromCodePoints(name);
}

void recordExportError() {
  try {
    // Rethrows the error being handled to sort it by type; outside a catch block this would end
    // the program.
    throw;
  } catch (const workbook::Error& e) {
    host::ctx().LastError = e.text();
  } catch (...) {
    host::recordLastError();
  }
}

}  // namespace reports
