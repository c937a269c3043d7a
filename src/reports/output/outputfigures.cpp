// Figures of the output grid: the figure columns of a statement's records, and a cell as it goes
// into a workbook.
#include <cctype>
#include <string_view>

#include "reports/output/frmOutput.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "vb/strings.h"

namespace reports {

namespace {

// Digits with at most one ".", a "-" before them.
bool programFigure(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool digits = false, point = false;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      digits = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  return digits;
}

bool figureColumn(const ui::FlexGrid& grid, int col) {
  bool any = false;
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    const std::string text = grid.TextMatrix(r, col);
    if (text.empty()) continue;
    if (!programFigure(text)) return false;
    any = true;
  }
  return any;
}

}  // namespace

void showFigureColumns(ui::FlexGrid& grid) {
  // Nothing to show otherwise where the desktop writes numbers as the program does.
  if (!ui::keepsDesktopMarks(ui::desktopNumberMarks())) return;
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
    if (!figureColumn(grid, c)) continue;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
      if (const std::string text = grid.TextMatrix(r, c); !text.empty()) grid.setFigureMatrix(r, c, text);
  }
  grid.setRedraw(redraw);
}

WorkbookCells::WorkbookCells(const ui::FlexGrid& grid)
    : grid_(grid), commaGroups_(!ui::keepsDesktopMarks(ui::desktopNumberMarks())) {}

std::string WorkbookCells::operator()(int row, int col) const {
  const std::string program = vb::Replace(grid_.TextMatrix(row, col), "\r\n", " ");
  if (exportsAsNumber(program) && (commaGroups_ || program.find(',') == std::string::npos)) return program;
  return "'" + vb::Replace(grid_.ShownMatrix(row, col), "\r\n", " ");
}

}  // namespace reports
