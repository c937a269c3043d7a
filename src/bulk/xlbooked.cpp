#include "bulk/xlbooked.h"

#include <algorithm>
#include <cstdio>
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
  // The birth time in hexadecimal keeps the id within its 60 characters.
  char born[20] = "";
  if (stamp.born != 0) std::snprintf(born, sizeof born, ":%llx", static_cast<unsigned long long>(stamp.born));
  return std::to_string(stamp.device) + ":" + std::to_string(stamp.inode) + born;
}

bool sameBookedFile(const std::string& recorded, const std::string& now) {
  if (recorded.empty() || now.empty()) return false;
  if (recorded == now) return true;
  // "device:inode" alone on either side: the inode decides, as it did before birth times were kept.
  const auto inodeOf = [](const std::string& id) { return id.substr(0, id.find(':', id.find(':') + 1)); };
  const auto born = [](const std::string& id) { return std::count(id.begin(), id.end(), ':') > 1; };
  return (!born(recorded) || !born(now)) && inodeOf(recorded) == inodeOf(now);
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
    for (dao::Recordset rs = db.OpenRecordset(
             "Select Workbook, FileId, RowNum, RowCells, BookedOn, BookedBy, MarkSeen from XLBooked");
         !rs.EOF_(); rs.MoveNext())
      rows.push_back({shared::textOf(rs["Workbook"].Value()), shared::textOf(rs["FileId"].Value()),
                      static_cast<int>(vb::CLng(rs["RowNum"].Value())),
                      shared::textOf(rs["RowCells"].Value()), shared::textOf(rs["BookedOn"].Value()),
                      shared::textOf(rs["BookedBy"].Value()), shared::textOf(rs["MarkSeen"].Value()) == "1",
                      shared::textOf(rs["MarkSeen"].Value()) == "2"});
  });
  if (!read) return std::nullopt;
  return rows;
}

void RecordBookedRow(const BookedRow& booked) {
  dao::Database db = shared::openItemDatabase();
  db.Execute(
      "Insert into XLBooked (Workbook, FileId, RowNum, RowCells, BookedOn, BookedBy, MarkSeen) values (?, ?, "
      "?, ?, ?, ?, ?)",
      {booked.workbook, booked.fileId, booked.row, booked.cells, booked.bookedOn, booked.bookedBy,
       booked.afterOpen ? vb::Variant("2") : vb::Variant::null()});
}

bool BookedRowRecorded(const std::string& workbook, const std::string& fileId, int row,
                       const std::string& cells) {
  dao::Database db = shared::openItemDatabase();
  for (dao::Recordset rs = db.OpenRecordset(
           "Select Workbook, FileId, MarkSeen from XLBooked where RowNum = ? and RowCells = ?", {row, cells});
       !rs.EOF_(); rs.MoveNext()) {
    const std::string file = shared::textOf(rs["FileId"].Value());
    if (shared::textOf(rs["MarkSeen"].Value()) != "1" &&
        (shared::textOf(rs["Workbook"].Value()) == workbook || sameBookedFile(file, fileId)))
      return true;
  }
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

BookedPlan planBookedRows(const std::vector<SheetRow>& rows, const std::string& workbook,
                          const std::string& fileId, const std::vector<BookedRow>& records) {
  BookedPlan plan;
  for (const BookedRow& r : records) {
    if (r.markSeen) {
      plan.settled.push_back(r);
      continue;
    }
    if (r.workbook != workbook && !sameBookedFile(r.fileId, fileId)) continue;  // another workbook's
    // Rows stand from row 5 on, one after another.
    const std::size_t at = static_cast<std::size_t>(std::max(r.row - 5, 0));
    const SheetRow* row = r.row >= 5 && at < rows.size() && rows[at].row == r.row ? &rows[at] : nullptr;
    if (!row || row->key != r.cells)
      plan.unplaced.push_back(r);
    else if (row->open() && !plan.claimed.count(r.row))
      plan.claimed[r.row] = r;
    else
      plan.settled.push_back(r);
  }
  return plan;
}

}  // namespace bulk
