#include "bulk/xlsheet.h"

#include <algorithm>
#include <set>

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
  seeMarks();
  return true;
}

void RunSheet::seeMarks() {
  // The rows whose marks this reading of their own workbook shows: their records note it, with the
  // rows they were seen among.
  const std::string key = bookedSheetKey(rows_);
  for (Marking& m : marked_) {
    if (m.seen || m.record.workbook != bookName_) continue;
    const SheetRow* r = rowAt(rows_, m.at);
    if (r && r->key == m.record.cells && r->status == "YES") {
      m.seen = true;
      seen_.emplace_back(m.record, key);
    }
  }
}

bool RunSheet::noteSeen() {
  if (!MarkBookedRowsSeen(seen_)) return false;
  seen_.clear();
  return true;
}

std::optional<bool> RunSheet::stillOpen(const SheetRow& row) {
  if (workbook::stampOf(path_) != known_ && !readAgain()) return std::nullopt;
  if (!read_) return std::nullopt;
  const SheetRow* now = rowAt(rows_, row.row);
  // Not a row this run marked whose mark was lost (rows moved by another program).
  const std::vector<int> lostNow = lostIn(rows_);
  return now && now->key == row.key && now->open() &&
         std::find(lostNow.begin(), lostNow.end(), row.row) == lostNow.end();
}

std::vector<int> RunSheet::lostIn(const std::vector<SheetRow>& rows) const {
  // A marked row where it was marked, holding its cells without a status, lost its mark; the
  // records of rows no longer where they were are looked for as a run looks for them.
  std::set<int> out;
  std::vector<BookedRow> moved;
  for (const Marking& m : marked_) {
    const SheetRow* r = rowAt(rows, m.at);
    if (r && r->key == m.record.cells) {
      if (r->open()) out.insert(m.at);
    } else {
      moved.push_back(m.record);
    }
  }
  if (!moved.empty())
    for (const auto& [row, record] : planBookedRows(rows, bookName_, moved).claimed) out.insert(row);
  return {out.begin(), out.end()};
}

std::vector<int> RunSheet::lost() const {
  return lostIn(rows_);
}

RunSheet::Marked RunSheet::write(const SheetRow* row, const BookedRow* record) {
  Marked out;
  std::vector<SheetRow> planned;  // the rows as the edit leaves them
  const auto marked = [&](int at) {
    for (SheetRow& r : planned)
      if (r.row == at) r.status = "YES";
  };
  std::optional<workbook::FileStamp> made;
  try {
    made = workbook::editCellsAsPlanned(path_, [&](const workbook::Workbook& now) {
      planned = sheetRows(now);
      const std::vector<SheetRow>& rows = planned;
      std::vector<workbook::CellEdit> edits;
      const std::vector<int> lost = lostIn(rows);
      if (row) {
        // The row booked: where it was, holding what was booked, not a row this run marked before.
        const SheetRow* r = rowAt(rows, row->row);
        if (!r || r->key != row->key || !r->status || !(r->status->empty() || *r->status == "YES") ||
            std::find(lost.begin(), lost.end(), row->row) != lost.end())
          return std::optional<std::vector<workbook::CellEdit>>();
        edits.emplace_back(row->row, 7, "YES", kIssuedFill);
      }
      out.putBack = lost;
      for (const int back : lost) edits.emplace_back(back, 7, "YES", kIssuedFill);
      return std::optional(edits);
    });
    if (!made) out.failure = "its row no longer holds what was imported";
  } catch (const std::exception& e) {
    out.failure = e.what();
  }
  if (!out.failure.empty()) {
    out.putBack.clear();
    return out;
  }
  if (row) {
    marked(row->row);
    marked_.push_back({*record, row->row});
  }
  for (const int back : out.putBack) marked(back);
  // The file at the name is still the copy the edit checked: it holds the rows as planned, marks
  // and all. Otherwise another program wrote it since, and it is read again.
  if (workbook::stampOf(path_) == *made) {
    rows_ = std::move(planned);
    known_ = *made;
    read_ = true;
    seeMarks();
  } else if (!readAgain()) {
    out.failure = "the spreadsheet could not be read again to see the mark";
  }
  return out;
}

RunSheet::Marked RunSheet::mark(const SheetRow& row, const BookedRow& record) {
  Marked out = write(&row, &record);
  const SheetRow* now = rowAt(rows_, row.row);
  out.seen = out.failure.empty() && now && now->key == row.key && now->status == "YES";
  return out;
}

RunSheet::Marked RunSheet::putBack() {
  return write(nullptr, nullptr);
}

}  // namespace bulk
