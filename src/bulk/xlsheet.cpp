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

std::chrono::milliseconds& markInterval() {
  static std::chrono::milliseconds interval{1000};
  return interval;
}

RunSheet::RunSheet(std::string path, std::string bookName, std::vector<SheetRow> rows,
                   workbook::FileStamp read)
    : path_(std::move(path)), bookName_(std::move(bookName)), rows_(std::move(rows)), known_(read) {}

const SheetRow* RunSheet::rowAt(const std::vector<SheetRow>& rows, int row) const {
  // Rows stand from row 5 on, one after another.
  const std::size_t at = static_cast<std::size_t>(std::max(row - 5, 0));
  return row >= 5 && at < rows.size() && rows[at].row == row ? &rows[at] : nullptr;
}

std::string RunSheet::fileId() const {
  return bookedFileId(known_);
}

BookedRow RunSheet::bookingOf(const SheetRow& row) const {
  return bulk::bookingOf(bookName_, fileId(), row);
}

bool RunSheet::readAgain() {
  const workbook::FileStamp now = workbook::stampOf(path_);
  std::optional<workbook::Workbook> book;
  host::ignoreErrors([&] { book = workbook::read(path_); });
  if (!book) return false;
  rows_ = sheetRows(*book);
  known_ = now;  // a change while it was read is read again next time
  see();
  return true;
}

void RunSheet::see() {
  for (Marking& m : marks_) {
    const SheetRow* r = rowAt(rows_, m.record.row);
    const bool here = r && r->key == m.record.cells;
    if (m.state == Marking::Waiting) {
      if (here && r->status == "YES") m.state = Marking::Seen;
    } else if (here && r->open()) {
      // Lost: its record, gone already, is made again (outside any booking's attempt).
      if (m.state == Marking::Settled) m.recordAgain = true;
      m.state = Marking::Waiting;
    }
  }
}

void RunSheet::recordLost() {
  // Each names the file that showed the mark lost, which the mark goes back into.
  std::vector<BookedRow> again;
  for (Marking& m : marks_)
    if (m.recordAgain) {
      m.record.fileId = fileId();
      again.push_back(m.record);
    }
  if (again.empty() || !RecordBookedRows(again)) return;  // when it cannot, the marks go back in all the same
  for (Marking& m : marks_) m.recordAgain = false;
}

std::optional<bool> RunSheet::stillOpen(const SheetRow& row) {
  if (workbook::stampOf(path_) != known_ && !readAgain()) return std::nullopt;
  const SheetRow* now = rowAt(rows_, row.row);
  return now && now->key == row.key && now->open();
}

void RunSheet::toMark(const SheetRow& row, const BookedRow& record) {
  BookedRow r = record;
  r.row = row.row;
  marks_.push_back({std::move(r)});
}

bool RunSheet::waiting() const {
  return std::any_of(marks_.begin(), marks_.end(),
                     [](const Marking& m) { return m.state == Marking::Waiting; });
}

bool RunSheet::due() const {
  if (!waiting()) return false;
  if (markInterval().count() == 0) return true;
  const std::chrono::steady_clock::duration since = std::chrono::steady_clock::now() - written_;
  return since >= markInterval() && since >= 9 * took_;
}

RunSheet::Marked RunSheet::writeMarks() {
  recordLost();
  Marked out;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::vector<SheetRow> planned;  // the rows as the edit leaves them
  std::set<int> marked, unmarkable, putBack;
  std::optional<workbook::FileStamp> made;
  try {
    made = workbook::editCellsAsPlanned(path_, [&](const workbook::Workbook& now) {
      planned = sheetRows(now);
      marked.clear(), unmarkable.clear(), putBack.clear();
      std::vector<workbook::CellEdit> edits;
      for (const Marking& m : marks_) {
        const int at = m.record.row;
        const SheetRow* r = rowAt(planned, at);
        const bool here = r && r->key == m.record.cells;
        // Waiting: into the row at its place, still holding what was booked; gone in before and
        // lost since: put back.
        const bool lost = m.state != Marking::Waiting && here && r->open();
        if (m.state == Marking::Waiting &&
            !(here && r->status && (r->status->empty() || *r->status == "YES")))
          unmarkable.insert(at);
        else if ((m.state == Marking::Waiting && r->open()) || lost)
          marked.insert(at);
        if (marked.count(at) && (lost || m.wentIn)) putBack.insert(at);
      }
      for (const int at : marked) edits.emplace_back(at, 7, "YES", kIssuedFill);
      return std::optional(edits);
    });
  } catch (const std::exception& e) {
    out.failure = e.what();
  }
  written_ = std::chrono::steady_clock::now();
  took_ = written_ - start;
  if (out.failure.empty())
    for (Marking& m : marks_)
      if (marked.count(m.record.row)) {
        m.wentIn = true;
        // The copy was last written before it was read back and renamed over the workbook: the
        // whole writing's time after that is when the mark went in, at the latest.
        m.wentInAt = made->modified + std::chrono::duration_cast<std::chrono::nanoseconds>(took_).count();
      }
  if (out.failure.empty() && workbook::stampOf(path_) == *made) {
    // The file at the name is still the copy the edit read back: the rows as planned, marks and all.
    for (SheetRow& r : planned)
      if (marked.count(r.row)) r.status = "YES";
    rows_ = std::move(planned);
    known_ = *made;
    see();
  } else if (out.failure.empty() && !readAgain()) {
    out.failure = "the spreadsheet could not be read again to see the mark";
  }
  if (out.failure.empty() && !unmarkable.empty()) out.failure = "its row no longer holds what was imported";
  if (!out.failure.empty()) {
    for (const Marking& m : marks_)
      if (m.state == Marking::Waiting && (unmarkable.empty() || unmarkable.count(m.record.row)))
        out.unmarked.push_back(m.record.row);
    std::sort(out.unmarked.begin(), out.unmarked.end());
    return out;
  }
  out.putBack.assign(putBack.begin(), putBack.end());
  return out;
}

bool RunSheet::afterOpen(const Marking& m) const {
  return openedAt_ && m.wentInAt >= *openedAt_;
}

void RunSheet::settle() {
  recordLost();
  // A workbook written since it was last read is read first: a mark lost meanwhile keeps its record.
  if (workbook::stampOf(path_) != known_ && !readAgain()) return;
  // The marks seen let their records go, but those that went in after a spreadsheet program opened
  // the workbook, which keep them (made again where they went already).
  const auto goes = [&](const Marking& m) { return m.state == Marking::Seen && !afterOpen(m); };
  const auto keeps = [&](const Marking& m) {
    return (m.state == Marking::Seen || m.state == Marking::Settled) && afterOpen(m);
  };
  std::vector<BookedRow> seen, kept, loaded;
  for (const Marking& m : marks_) {
    if (goes(m)) seen.push_back(m.record);
    if (keeps(m)) kept.push_back(m.record);
    // The marks that program loaded: the proof that a copy saved over the workbook is its copy.
    if (openedAt_ && m.wentIn && !afterOpen(m) && (m.state == Marking::Seen || m.state == Marking::Settled))
      loaded.push_back(m.record);
  }
  for (BookedRow& r : kept) r.loaded = loadedMarks(loaded);
  // When they cannot be written or go, the next settling tries again.
  if (!kept.empty() && KeepBookedRows(kept))
    for (Marking& m : marks_)
      if (keeps(m)) m.state = Marking::Kept;
  if (seen.empty() || !ClearBookedRows(seen)) return;
  for (Marking& m : marks_)
    if (goes(m)) m.state = Marking::Settled;
  // Written while the records went: the marks lost then get their records back.
  if (workbook::stampOf(path_) != known_ && readAgain()) recordLost();
}

void RunSheet::openedElsewhere(std::int64_t lockedAt) {
  const std::int64_t from = lockedAt - std::chrono::nanoseconds(openMargin).count();
  openedAt_ = std::min(openedAt_.value_or(from), from);
  settle();
}

}  // namespace bulk
