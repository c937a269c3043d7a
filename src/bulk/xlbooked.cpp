#include "bulk/xlbooked.h"

#include <filesystem>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workbook/workbook.h"

namespace bulk {

namespace {

host::DataRoutine quietRoutine() {
  return {.retry = host::Retry::Limit, .report = host::Report::None};
}

std::vector<std::string> cellsOf(const std::string& cells) {
  std::vector<std::string> out{""};
  for (const char c : cells) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// The item a row or record books: column A upper-cased.
std::string itemOf(const std::string& cells) {
  return vb::UCase(cellsOf(cells).front());
}

// True when runs of `workbook` settle the record: it was booked in that file, or the file it was
// booked in is gone (renamed, moved or removed). A file that cannot be looked at may still be
// there.
bool settledHere(const BookedRow& booked, const std::string& workbook) {
  if (booked.workbook == workbook) return true;
  std::error_code ec;
  if (!std::filesystem::exists(booked.workbook, ec)) return !ec;
  return std::filesystem::equivalent(booked.workbook, workbook, ec) && !ec;
}

}  // namespace

std::string bookedWorkbookName(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(workbook::fileNamed(path), ec);
  return (ec ? std::filesystem::path(path) : full).lexically_normal().string();
}

std::string bookedRowCells(const ImportRowCells& row) {
  // A tab between the cells (a trimmed cell holds none at its ends); "#ERR" for an error value.
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + row[i].value_or("#ERR");
  return out;
}

BookedRow bookingOf(const std::string& workbook, const std::vector<SheetRow>& rows, std::size_t at) {
  std::string twins;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].key == rows[at].key) twins += i == at ? '*' : rows[i].open() ? 'U' : 'M';
  return {workbook,
          rows[at].row,
          rows[at].key,
          twins,
          vb::Format(vb::Variant(vb::Now()), "MM/DD/YYYY HH:MM:SS AM/PM"),
          host::ctx().UserName};
}

std::string bookedCellsText(const BookedRow& booked) {
  std::string out;
  const std::vector<std::string> cells = cellsOf(booked.cells);
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (!cells[i].empty())
      out += (out.empty() ? "" : ", ") + std::string(1, static_cast<char>('A' + i)) + ": " + cells[i];
  return out;
}

std::optional<std::vector<BookedRow>> BookedRows() {
  std::vector<BookedRow> rows;
  const bool read = host::runDataRoutine(quietRoutine(), [&] {
    rows.clear();
    dao::Database db = shared::openItemDatabase();
    for (dao::Recordset rs = db.OpenRecordset(
             "Select Workbook, RowNum, RowCells, RowTwins, BookedOn, BookedBy from XLBooked");
         !rs.EOF_(); rs.MoveNext())
      rows.push_back({shared::textOf(rs["Workbook"].Value()),
                      static_cast<int>(vb::CLng(rs["RowNum"].Value())),
                      shared::textOf(rs["RowCells"].Value()), shared::textOf(rs["RowTwins"].Value()),
                      shared::textOf(rs["BookedOn"].Value()), shared::textOf(rs["BookedBy"].Value())});
  });
  if (!read) return std::nullopt;
  return rows;
}

void RecordBookedRow(const BookedRow& booked) {
  dao::Database db = shared::openItemDatabase();
  db.Execute(
      "Insert into XLBooked (Workbook, RowNum, RowCells, RowTwins, BookedOn, BookedBy) values (?, ?, ?, ?, "
      "?, ?)",
      {booked.workbook, booked.row, booked.cells, booked.twins, booked.bookedOn, booked.bookedBy});
}

bool ClearBookedRow(const BookedRow& booked) {
  return host::runDataRoutine(quietRoutine(), [&] {
    dao::Database db = shared::openItemDatabase();
    db.Execute("Delete from XLBooked where Workbook = ? and RowNum = ? and RowCells = ? and BookedOn = ?",
               {booked.workbook, booked.row, booked.cells, booked.bookedOn});
  });
}

bool BookedRowRecorded(const std::string& workbook, int row, const std::string& cells) {
  dao::Database db = shared::openItemDatabase();
  dao::Recordset rs =
      db.OpenRecordset("Select RowNum from XLBooked where Workbook = ? and RowNum = ? and RowCells = ?",
                       {workbook, row, cells});
  return !rs.EOF_();
}

BookedPlan planBookedRows(const std::vector<SheetRow>& rows, const std::string& workbook,
                          const std::vector<BookedRow>& records) {
  BookedPlan plan;
  std::vector<bool> claimed(rows.size(), false);
  // The records booked in this workbook first: a copy's twin row is not taken from them.
  std::vector<const BookedRow*> order;
  for (const bool here : {true, false})
    for (const BookedRow& r : records)
      if ((r.workbook == workbook) == here) order.push_back(&r);

  for (const BookedRow* r : order) {
    const std::string twins = r->twins.empty() ? "*" : r->twins;  // recorded before twins were kept
    const std::size_t booked = twins.find('*');
    // The rows holding its cells now, as its twins were recorded ("C": claimed by another record).
    std::string now;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].key == r->cells) {
        now += claimed[i] ? 'C' : rows[i].open() ? 'U' : 'M';
        at.push_back(i);
      }
    bool found = booked != std::string::npos && now.size() == twins.size();
    for (std::size_t i = 0; found && i < now.size(); ++i) found = i == booked || now[i] == twins[i];
    if (found && now[booked] == 'U') {
      claimed[at[booked]] = true;
      plan.claimed[rows[at[booked]].row] = *r;
    } else if (now.find('U') == std::string::npos && !settledHere(*r, workbook)) {
      continue;  // no row here could book it again: its workbook stands elsewhere, and its runs settle it
    } else if (found && now[booked] == 'M') {
      plan.settled.push_back(*r);
    } else {
      plan.unplaced.push_back(*r);
    }
  }
  for (const BookedRow& r : plan.unplaced)
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].open() && !claimed[i] && itemOf(rows[i].key) == itemOf(r.cells))
        plan.held.insert(rows[i].row);
  return plan;
}

}  // namespace bulk
