/*
 * Copies a grid into a new workbook and shows it to the user, with a percentage counting up
 * meanwhile. ExportGridToExcel hides the grid, has gridWorkbook report each finished row through a
 * callback, and passes the book on for display. Success and failure both end in the same restore
 * step, so the grid does not stay hidden.
 */
#include "stock/gridexport.h"

#include <algorithm>

#include "host/context.h"
#include "host/retry.h"
#include "reports/output/frmOutput.h"
#include "reports/output/spreadsheet.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workbook/workbook.h"

namespace stock {

namespace {

constexpr std::uint32_t HeaderFill = 0x824EFC;  // RGB(130, 78, 252)

void showProgress(ui::Label& progress, const std::string& text) {
  progress.setCaption(text);
}

}  // namespace

workbook::Workbook gridWorkbook(const ui::FlexGrid& grid, const std::function<void(int)>& rowDone) {
  workbook::Workbook book;
  const int rows = grid.Rows(), cols = grid.Cols();
  const reports::WorkbookCells cells(grid);
  for (int r = 0; r < rows; ++r) {
    // Grid indexes start at 0 and workbook ones at 1, so grid cell (0, 0) becomes row 1, column 1.
    for (int c = 0; c < cols; ++c) book.setValue(r + 1, c + 1, cells(r, c));
    if (rowDone) rowDone(r);
  }
  for (int c = 1; c <= cols; ++c) book.autoFit(c);
  // The titles over the written columns alone.
  const int last = std::max(1, cols);
  book.setBold(1, 1, 1, last, true);
  book.setFill(1, 1, 1, last, HeaderFill);
  return book;
}

void ExportGridToExcel(ui::FlexGrid& grid, ui::Label& busy, ui::Label& progress, const std::string& code,
                       const std::string& title, const std::string& bookName) {
  // Errors are swallowed because this also runs in the catch block, where a second exception would
  // keep the failure box from showing.
  const auto restore = [&] {
    host::ignoreErrors([&] {
      busy.setVisible(false);
      progress.setVisible(false);
      grid.setVisible(true);
    });
  };
  try {
    busy.setVisible(true);
    progress.setVisible(true);
    grid.setVisible(false);
    const int rows = grid.Rows();
    const workbook::Workbook book = gridWorkbook(grid, [&](int r) {
      // Truncated, with r starting at 0: the last of 200 rows gives 99.5 and shows 99%, so 100% is
      // set after the loop.
      showProgress(progress, std::to_string(static_cast<int>(r * 100.0 / rows)) + "%");
    });
    showProgress(progress, "100%");
    reports::showWorkbook(book, bookName);
    restore();
  } catch (...) {
    reports::recordExportError();
    restore();
    ui::MsgBox("Could not create an Excel object.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
               code + " : " + title);
  }
}

}  // namespace stock
