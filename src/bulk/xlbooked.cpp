#include "bulk/xlbooked.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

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

// Runs `write` in an attempt of its own, all or none.
bool inAttempt(const std::function<void(dao::Database&)>& write) {
  return host::runDataRoutine(quietRoutine(), [&] {
    try {
      dao::BeginTrans();
      dao::Database db = shared::openItemDatabase();
      write(db);
      host::commitTransaction();
    } catch (...) {
      host::ignoreErrors([] {
        if (dao::InTransaction()) dao::Rollback();
      });
      throw;
    }
  });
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

}  // namespace

std::string bookedWorkbookName(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(workbook::fileNamed(path), ec);
  return (ec ? std::filesystem::path(path) : full).lexically_normal().string();
}

std::string bookedFileId(const std::string& path) {
  return bookedFileId(workbook::stampOf(path));
}

std::string bookedFileId(const workbook::FileStamp& stamp) {
  if (stamp.size < 0) return "";  // no file: matches none
  // The birth and modification times, in hexadecimal to keep the id within its 60 characters. The
  // modification time tells a file rewritten in place (same inode and birth) from the one booked.
  const std::string file = std::to_string(stamp.device) + ":" + std::to_string(stamp.inode);
  if (stamp.born == 0) return file;
  char times[40] = "";
  std::snprintf(times, sizeof times, ":%llx:%llx", static_cast<unsigned long long>(stamp.born),
                static_cast<unsigned long long>(stamp.modified));
  // An id too long for its field names no birth: it proves nothing, and the run asks.
  return file.size() + std::strlen(times) > 60 ? file : file + times;
}

bool sameBookedFile(const std::string& recorded, const std::string& now) {
  // An inode alone proves nothing: a file made after one was removed is often given its inode. An id
  // of an earlier version (no modification time) cannot show the file unchanged since.
  const auto born = [](const std::string& id) { return std::count(id.begin(), id.end(), ':') > 2; };
  return born(recorded) && recorded == now;
}

std::string bookedRowCells(const ImportRowCells& row) {
  // A tab between the cells (a trimmed cell holds none at its ends); "#ERR" for an error value.
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + row[i].value_or("#ERR");
  return out;
}

BookedRow bookingOf(const std::string& workbook, const std::string& fileId, const SheetRow& row) {
  return {workbook,
          fileId,
          row.row,
          row.key,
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
    for (dao::Recordset rs = db.OpenRecordset("Select Workbook, FileId, RowNum, RowCells, BookedOn, "
                                              "BookedBy, MarkSeen, LoadedMarks from XLBooked");
         !rs.EOF_(); rs.MoveNext())
      rows.push_back({shared::textOf(rs["Workbook"].Value()), shared::textOf(rs["FileId"].Value()),
                      static_cast<int>(vb::CLng(rs["RowNum"].Value())),
                      shared::textOf(rs["RowCells"].Value()), shared::textOf(rs["BookedOn"].Value()),
                      shared::textOf(rs["BookedBy"].Value()), shared::textOf(rs["MarkSeen"].Value()) == "1",
                      shared::textOf(rs["MarkSeen"].Value()) == "2",
                      shared::textOf(rs["LoadedMarks"].Value())});
  });
  if (!read) return std::nullopt;
  return rows;
}

void RecordBookedRow(const BookedRow& booked) {
  dao::Database db = shared::openItemDatabase();
  db.Execute(
      "Insert into XLBooked (Workbook, FileId, RowNum, RowCells, BookedOn, BookedBy, MarkSeen, LoadedMarks) "
      "values (?, ?, ?, ?, ?, ?, ?, ?)",
      {booked.workbook, booked.fileId, booked.row, booked.cells, booked.bookedOn, booked.bookedBy,
       booked.afterOpen ? vb::Variant("2") : vb::Variant::null(),
       booked.loaded.empty() ? vb::Variant::null() : vb::Variant(booked.loaded)});
}

bool BookedRowRecorded(const std::string& fileId, int row, const std::string& cells) {
  // A stopped run's record of this very file: a kept record, or one of another file at the path, was
  // decided before the run's first row.
  dao::Database db = shared::openItemDatabase();
  for (dao::Recordset rs = db.OpenRecordset(
           "Select FileId, MarkSeen from XLBooked where RowNum = ? and RowCells = ?", {row, cells});
       !rs.EOF_(); rs.MoveNext())
    if (shared::textOf(rs["MarkSeen"].Value()).empty() &&
        sameBookedFile(shared::textOf(rs["FileId"].Value()), fileId))
      return true;
  return false;
}

bool RecordBookedRows(const std::vector<BookedRow>& booked) {
  if (booked.empty()) return true;
  return inAttempt([&](dao::Database&) {
    for (const BookedRow& r : booked) RecordBookedRow(r);
  });
}

namespace {

void clearBookedRow(dao::Database& db, const BookedRow& r) {
  db.Execute("Delete from XLBooked where Workbook = ? and RowNum = ? and RowCells = ? and BookedOn = ?",
             {r.workbook, r.row, r.cells, r.bookedOn});
}

}  // namespace

bool ClearBookedRows(const std::vector<BookedRow>& booked) {
  if (booked.empty()) return true;
  return inAttempt([&](dao::Database& db) {
    for (const BookedRow& r : booked) clearBookedRow(db, r);
  });
}

std::string loadedMarks(const std::vector<BookedRow>& marked) {
  std::string out;
  for (const BookedRow& r : marked) out += (out.empty() ? "" : "\n") + std::to_string(r.row) + "\t" + r.cells;
  return out;
}

bool KeepBookedRows(const std::vector<BookedRow>& booked) {
  if (booked.empty()) return true;
  return inAttempt([&](dao::Database& db) {
    for (BookedRow r : booked) {
      clearBookedRow(db, r);
      r.afterOpen = true;
      RecordBookedRow(r);
    }
  });
}

namespace {

// Rows stand from row 5 on, one after another.
const SheetRow* rowAt(const std::vector<SheetRow>& rows, int row) {
  const std::size_t at = static_cast<std::size_t>(std::max(row - 5, 0));
  return row >= 5 && at < rows.size() && rows[at].row == row ? &rows[at] : nullptr;
}

// Whether the sheet holds every mark of `loaded` (loadedMarks' lines): the row at its place with its
// cells and "YES".
bool holdsLoaded(const std::vector<SheetRow>& rows, const std::string& loaded) {
  for (std::size_t at = 0; at < loaded.size();) {
    const std::size_t end = std::min(loaded.find('\n', at), loaded.size());
    const std::string line = loaded.substr(at, end - at);
    const std::size_t tab = line.find('\t');
    const SheetRow* row =
        tab == std::string::npos ? nullptr : rowAt(rows, std::atoi(line.substr(0, tab).c_str()));
    if (!row || row->key != line.substr(tab + 1) || row->status != "YES") return false;
    at = end + 1;
  }
  return true;
}

}  // namespace

BookedPlan planBookedRows(const std::vector<SheetRow>& rows, const std::string& workbook,
                          const std::string& fileId, const std::vector<BookedRow>& records) {
  BookedPlan plan;
  for (const BookedRow& r : records) {
    if (r.markSeen) {
      plan.settled.push_back(r);
      continue;
    }
    const bool sameFile = sameBookedFile(r.fileId, fileId);
    if (r.workbook != workbook && !sameFile) continue;  // another workbook's
    const SheetRow* row = rowAt(rows, r.row);
    if (!row || row->key != r.cells) {
      plan.unplaced.push_back(r);
      continue;
    }
    // The proof: a stopped run's file itself; the copy a spreadsheet program loaded, by the marks it
    // holds. A kept record whose run marked nothing before that program opened the workbook, or a
    // stopped run's record of another file, leaves it to the user; a missing mark the program loaded
    // shows a sheet cleared since, or another file, whose rows are booked.
    const bool proved = r.afterOpen ? !r.loaded.empty() && holdsLoaded(rows, r.loaded) : sameFile;
    const bool unknown = r.afterOpen ? r.loaded.empty() : !sameFile;
    if (!row->open() || plan.claimed.count(r.row) || (!proved && !unknown))
      plan.settled.push_back(r);
    else if (proved)
      plan.claimed[r.row] = r;
    else
      plan.asked.push_back(r);
  }
  // A row is asked about once, and not where it is proved: its other records stand for nothing.
  std::vector<BookedRow> askedRows;
  for (const BookedRow& r : plan.asked) {
    const bool again =
        std::any_of(askedRows.begin(), askedRows.end(), [&](const BookedRow& a) { return a.row == r.row; });
    (plan.claimed.count(r.row) || again ? plan.settled : askedRows).push_back(r);
  }
  plan.asked = std::move(askedRows);
  return plan;
}

}  // namespace bulk
