#include "bulk/xlsheet.h"

#include <algorithm>

#include "host/retry.h"
#include "vb/strings.h"

namespace bulk {

namespace {

constexpr std::uint32_t kIssuedFill = 0x00FF00;  // the status cell of an issued row: green

// The row as the run reads it; none for a row whose column A is blank (the end of the rows).
std::optional<SheetRow> sheetRow(const workbook::Workbook& book, int row) {
  SheetRow r;
  r.row = row;
  for (int col = 1; col <= 6; ++col) r.cells[static_cast<std::size_t>(col - 1)] = cellText(book, row, col);
  if (r.cells[0] && r.cells[0]->empty()) return std::nullopt;
  r.status = cellText(book, row, 7);
  r.key = bookedRowCells(r.cells);
  return r;
}

const SheetRow* rowAt(const std::vector<SheetRow>& rows, int row) {
  const auto at = std::find_if(rows.begin(), rows.end(), [&](const SheetRow& r) { return r.row == row; });
  return at == rows.end() ? nullptr : &*at;
}

}  // namespace

std::optional<std::string> cellText(const workbook::Workbook& book, int row, int col) {
  const workbook::Cell* c = book.cell(row, col);
  if (c && c->kind == workbook::Cell::Kind::Error) return std::nullopt;
  return vb::Trim(book.displayText(row, col));
}

std::vector<SheetRow> sheetRows(const workbook::Workbook& book) {
  std::vector<SheetRow> rows;
  for (int row = 5;; ++row) {
    std::optional<SheetRow> r = sheetRow(book, row);
    if (!r) return rows;
    rows.push_back(std::move(*r));
  }
}

RunSheet::RunSheet(std::string path, std::string bookName, std::vector<SheetRow> rows,
                   workbook::FileStamp read)
    : path_(std::move(path)), bookName_(std::move(bookName)), rows_(std::move(rows)), known_(read) {}

BookedRow RunSheet::bookingOf(const SheetRow& row) const {
  const auto at =
      std::find_if(rows_.begin(), rows_.end(), [&](const SheetRow& r) { return r.row == row.row; });
  std::vector<SheetRow> rows = rows_;
  if (at == rows_.end()) rows = {row};  // not among them: its record names it alone
  return bulk::bookingOf(bookName_, rows,
                         at == rows_.end() ? 0 : static_cast<std::size_t>(at - rows_.begin()));
}

bool RunSheet::readAgain() {
  const workbook::FileStamp now = workbook::stampOf(path_);
  std::optional<workbook::Workbook> book;
  host::ignoreErrors([&] { book = workbook::read(path_); });
  read_ = book.has_value();
  if (!book) return false;
  rows_ = sheetRows(*book);
  known_ = now;  // a change while it was read is read again next time
  // The rows whose marks this reading of their own workbook shows: their records note it, with the
  // rows they were seen among.
  const std::string key = bookedSheetKey(rows_);
  for (std::size_t i = 0; i < marked_.size(); ++i) {
    if (marked_[i].workbook != bookName_) continue;
    const SheetRow* r = rowAt(rows_, marked_[i].row);
    if (!seen_[i] && r && r->key == marked_[i].cells && r->status == "YES")
      seen_[i] = MarkBookedRowSeen(marked_[i], key);
  }
  return true;
}

std::optional<bool> RunSheet::stillOpen(const SheetRow& row) {
  if (workbook::stampOf(path_) != known_ && !readAgain()) return std::nullopt;
  if (!read_) return std::nullopt;
  const SheetRow* now = rowAt(rows_, row.row);
  return now && now->key == row.key && now->open();
}

std::vector<int> RunSheet::lostIn(const std::vector<SheetRow>& rows) const {
  std::vector<int> out;
  for (const auto& [row, record] : planBookedRows(rows, bookName_, marked_).claimed) out.push_back(row);
  return out;
}

std::vector<int> RunSheet::lost() const {
  return lostIn(rows_);
}

RunSheet::Marked RunSheet::write(const SheetRow* row) {
  Marked out;
  try {
    const std::optional<workbook::FileStamp> made =
        workbook::editCellsAsPlanned(path_, [&](const workbook::Workbook& now) {
          const std::vector<SheetRow> rows = sheetRows(now);
          std::vector<workbook::CellEdit> edits;
          if (row) {
            const SheetRow* r = rowAt(rows, row->row);
            if (!r || r->key != row->key || !r->status || !(r->status->empty() || *r->status == "YES"))
              return std::optional<std::vector<workbook::CellEdit>>();
            edits.emplace_back(row->row, 7, "YES", kIssuedFill);
          }
          out.putBack.clear();
          for (const int lost : lostIn(rows))
            if (!row || lost != row->row) {
              out.putBack.push_back(lost);
              edits.emplace_back(lost, 7, "YES", kIssuedFill);
            }
          return std::optional(edits);
        });
    if (!made) out.failure = "its row no longer holds what was imported";
  } catch (const std::exception& e) {
    out.failure = e.what();
  }
  if (!out.failure.empty()) out.putBack.clear();
  return out;
}

RunSheet::Marked RunSheet::mark(const SheetRow& row, const BookedRow& record) {
  Marked out = write(&row);
  if (!out.failure.empty()) return out;
  marked_.push_back(record);
  seen_.push_back(false);
  if (!readAgain()) {
    out.failure = "the spreadsheet could not be read again to see the mark";
    return out;
  }
  const SheetRow* now = rowAt(rows_, row.row);
  out.seen = now && now->key == row.key && now->status == "YES";
  return out;
}

RunSheet::Marked RunSheet::putBack() {
  Marked out = write(nullptr);
  if (out.failure.empty() && !readAgain())
    out.failure = "the spreadsheet could not be read again to see the marks";
  return out;
}

}  // namespace bulk
