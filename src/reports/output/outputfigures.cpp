// Figures of the output grid: the figure columns of a statement's records, and a cell as it goes
// into a workbook.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "reports/output/frmOutput.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "vb/strings.h"

namespace reports {

namespace {

// A statement's figure in the program's form: digits with at most one ".", a "-" before them, the
// whole digits grouped in threes by "," or not (FORMAT with "#,##0.00"), a "%" after them (FORMAT
// with "0.0%"). The figure without its groups, which sorts and exports by value; nullopt for any
// other text.
std::optional<std::string> programFigure(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
  // Grouped: one to three digits, the first no 0, then a "," before each three up to the point.
  const std::size_t whole = std::min(digits.find('.'), digits.size()), lead = digits.find(',');
  if (lead < whole) {
    if (lead == 0 || lead > 3 || digits.front() == '0' || (whole - lead) % 4 != 0) return std::nullopt;
    for (std::size_t at = lead; at < whole; at += 4)
      if (digits[at] != ',') return std::nullopt;
  }
  bool any = false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    if (std::isdigit(static_cast<unsigned char>(c)))
      any = true;
    else if (!(i == whole || (c == ',' && i < whole && (i - lead) % 4 == 0)))  // the point, a group's ","
      return std::nullopt;
  }
  if (!any) return std::nullopt;
  std::string figure(text);
  std::erase(figure, ',');
  return figure;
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
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
    if (!figureColumn(grid, c)) continue;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
      const std::string text = grid.TextMatrix(r, c);
      if (text.empty()) continue;
      grid.setFigureMatrix(r, c, *programFigure(text), ui::shownFigure(text));
    }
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
