/*
 * Keeps one sheet in memory as a sparse map of cells keyed by row and column, beside a map of
 * column widths, and writes both out through libxlsxwriter. The setters reach a cell through at(),
 * which creates it, while the readers look it up without adding anything. A typed value is sorted
 * into text or number, and the look of a number is kept as a number format in the cell's style,
 * which displayText and save both use.
 */
#include "workbook/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "vb/cnumbers.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/links.h"
#include "vb/strings.h"
#include "vb/variant.h"
#include "workbook/package.h"

namespace workbook {

namespace {

// The formats of one save, one per distinct style.
class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) {}
  lxw_format* of(const Style& s) {
    // A cell without styling needs no format object; save relies on this null to leave out plain
    // blank cells.
    if (s == Style{}) return nullptr;
    for (auto& [style, format] : made_)
      if (style == s) return format;
    lxw_format* f = workbook_add_format(book_);
    if (!s.fontName.empty()) format_set_font_name(f, s.fontName.c_str());
    if (s.bold) format_set_bold(f);
    if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
    if (s.fill) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, static_cast<lxw_color_t>(*s.fill));
    }
    made_.emplace_back(s, f);
    return f;
  }

 private:
  lxw_workbook* book_;
  // The formats belong to the library's workbook, so these pointers are dead once workbook_close
  // has run.
  std::vector<std::pair<Style, lxw_format*>> made_;
};

// The number format that shows a number as its text does: the decimals it was given and its
// thousands grouping; "" (General) for a whole number without grouping or any other form.
std::string shownAs(const std::string& text) {
  const std::string t = vb::Trim(text);
  std::size_t i = t.find_first_not_of("+-");
  // At most one leading sign is accepted: "-5" goes on, "+-5" gives "".
  if (i == std::string::npos || i > 1) return "";
  bool grouped = false;
  while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == ','))
    grouped |= t[i++] == ',';
  std::size_t decimals = 0;
  if (i < t.size() && t[i] == '.')
    while (++i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++decimals;
  // Anything left over, such as the exponent in "1e5", means General. "1,234.50" reaches the end
  // grouped with two decimals and gives "#,##0.00"; "22.40" gives "0.00".
  if (i != t.size() || (!grouped && decimals == 0)) return "";
  std::string format = grouped ? "#,##0" : "0";
  if (decimals > 0) format += "." + std::string(decimals, '0');
  return format;
}

}  // namespace

Cell& Workbook::at(int row, int col) {
  detail::checkCell(row, col);
  // A missing cell is created as Blank, so formatting a range stores an entry for every cell in
  // it.
  return cells_[{row, col}];
}

void Workbook::setText(int row, int col, const std::string& text) {
  Cell& c = at(row, col);
  c.kind = Cell::Kind::Text;
  c.text = text;
}

void Workbook::setNumber(int row, int col, double value) {
  Cell& c = at(row, col);
  c.kind = Cell::Kind::Number;
  c.number = value;
  c.text.clear();
}

void Workbook::setValue(int row, int col, const std::string& value) {
  // Tested before the number, so "'12" stays the text "12"; a lone apostrophe gives an empty text
  // cell.
  if (!value.empty() && value.front() == '\'') return setText(row, col, value.substr(1));
  if (auto n = vb::parseNumber(value); n && !vb::Trim(value).empty()) {
    setNumber(row, col, *n);
    // Set even when the result is "", so "12" typed over "22.40" drops the two decimals.
    at(row, col).style.numberFormat = shownAs(value);
    return;
  }
  setText(row, col, value);
}

void Workbook::setFontName(int row, int col, const std::string& name) {
  at(row, col).style.fontName = name;
}

void Workbook::setBold(int row1, int col1, int row2, int col2, bool bold) {
  // Both ends are included; a range whose end lies before its start changes nothing.
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c) at(r, c).style.bold = bold;
}

void Workbook::setFill(int row1, int col1, int row2, int col2, std::uint32_t rgb) {
  // Only the low 24 bits are kept: 0xFF00FF00 becomes 0x00FF00.
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c) at(r, c).style.fill = rgb & 0xFFFFFFu;
}

void Workbook::setColumnWidth(int col, double characters) {
  detail::checkCell(1, col);
  widths_[col] = std::max(0.0, characters);
}

void Workbook::autoFit(int col) {
  long longest = 0;
  // The map is sorted by row first, so a column's cells are scattered and the whole map is
  // scanned. Numbers are measured as displayed, with their format.
  for (const auto& [at, c] : cells_)
    if (at.second == col) longest = std::max(longest, vb::Len(displayText(at.first, col)));
  // Ten characters give 11.5. The old width is replaced, so a column can also get narrower.
  widths_[col] = longest == 0 ? 8.43 : static_cast<double>(longest) + 1.5;
}

const Cell* Workbook::cell(int row, int col) const {
  const auto it = cells_.find({row, col});
  return it == cells_.end() ? nullptr : &it->second;
}

std::string Workbook::displayText(int row, int col) const {
  const Cell* c = cell(row, col);
  if (!c || c->kind == Cell::Kind::Blank) return "";
  if (c->kind != Cell::Kind::Number) return c->text;
  return c->style.numberFormat.empty() ? vb::numberText(c->number)
                                       : vb::Format(vb::Variant(c->number), c->style.numberFormat);
}

std::optional<double> Workbook::columnWidth(int col) const {
  const auto it = widths_.find(col);
  if (it == widths_.end()) return std::nullopt;
  return it->second;
}

int Workbook::lastRow() const {
  int last = 0;
  // Blank cells that only carry a style do not count; a sheet without content gives 0.
  for (const auto& [at, c] : cells_)
    if (c.kind != Cell::Kind::Blank) last = std::max(last, at.first);
  return last;
}

int Workbook::lastCol() const {
  int last = 0;
  for (const auto& [at, c] : cells_)
    if (c.kind != Cell::Kind::Blank) last = std::max(last, at.second);
  return last;
}

void Workbook::save(const std::string& path) const {
  // The writer formats numbers and column widths with the C library: "22.4", never "22,4".
  const vb::CNumbersScope cNumbers;
  // Written into the folder its links reach, as the link rule follows them, held meanwhile; a file
  // or link at its name is replaced, never written through.
  std::optional<vb::RefusedLink> refused;
  // Must outlive workbook_close, because the library creates the file only then, under the name
  // taken from this place.
  const vb::HeldPlace place = vb::heldPlaceOf(path, refused);
  if (refused)
    throw Error(CannotWrite, "Cannot create the workbook " + path + ": " + vb::refusalReason(*refused));
  const std::string file = place.held();
  std::error_code ec;
  std::filesystem::remove(file, ec);
  lxw_workbook* book = workbook_new(file.c_str());
  if (!book) throw Error(CannotWrite, "Cannot create the workbook " + path);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  Formats formats(book);
  // The library counts rows and columns from 0, hence the minus one here and below.
  for (const auto& [col, width] : widths_)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), width,
                         nullptr);
  for (const auto& [at, c] : cells_) {
    const auto r = static_cast<lxw_row_t>(at.first - 1);
    const auto k = static_cast<lxw_col_t>(at.second - 1);
    lxw_format* f = formats.of(c.style);
    switch (c.kind) {
      case Cell::Kind::Text:
      case Cell::Kind::Error:  // kept as its text: an error value cannot be written
        if (c.text.empty())
          worksheet_write_blank(sheet, r, k, f);
        else
          worksheet_write_string(sheet, r, k, c.text.c_str(), f);
        break;
      case Cell::Kind::Number:
        worksheet_write_number(sheet, r, k, c.number, f);
        break;
      case Cell::Kind::Blank:
        // A blank cell matters to the file only for its format.
        if (f) worksheet_write_blank(sheet, r, k, f);
        break;
    }
  }
  // Writes the file and frees the workbook, on failure too, so book must not be used afterwards.
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) throw Error(CannotWrite, std::string(lxw_strerror(result)) + ": " + path);
}

std::string columnLetters(int col) {
  std::string letters;
  // There is no zero digit, so one is subtracted before each step: 78 gives 77 % 26 = 25, "Z",
  // then 77 / 26 = 2, "B", making "BZ". Zero or less gives "".
  for (int n = col; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

}  // namespace workbook
