#include "bulk/xlbooked.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unordered_map>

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

// Where the workbooks that records name stand, looked at once each: gone (no file there; one
// that cannot be looked at may still be there), or the file run itself (under another name).
class Workbooks {
 public:
  explicit Workbooks(std::string run) : run_(std::move(run)) {}
  bool gone(const std::string& workbook) { return look(workbook).first; }
  bool itself(const std::string& workbook) { return workbook == run_ || look(workbook).second; }

 private:
  const std::pair<bool, bool>& look(const std::string& workbook) {
    const auto known = seen_.find(workbook);
    if (known != seen_.end()) return known->second;
    std::error_code missing, other;
    const bool gone = !std::filesystem::exists(workbook, missing) && !missing;
    const bool same = !gone && std::filesystem::equivalent(workbook, run_, other) && !other;
    return seen_[workbook] = {gone, same};
  }
  std::string run_;
  std::map<std::string, std::pair<bool, bool>> seen_;
};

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

std::string bookedSheetKey(const std::vector<SheetRow>& rows) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same in every build
  for (const SheetRow& row : rows) {
    for (const unsigned char c : row.key) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ '\n') * 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return std::to_string(rows.size()) + "-" + digits;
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
          host::ctx().UserName,
          bookedSheetKey(rows)};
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
    for (dao::Recordset rs = db.OpenRecordset("Select Workbook, RowNum, RowCells, RowTwins, BookedOn, "
                                              "BookedBy, SheetKey, MarkSeen from XLBooked");
         !rs.EOF_(); rs.MoveNext())
      rows.push_back({shared::textOf(rs["Workbook"].Value()),
                      static_cast<int>(vb::CLng(rs["RowNum"].Value())),
                      shared::textOf(rs["RowCells"].Value()), shared::textOf(rs["RowTwins"].Value()),
                      shared::textOf(rs["BookedOn"].Value()), shared::textOf(rs["BookedBy"].Value()),
                      shared::textOf(rs["SheetKey"].Value()), shared::textOf(rs["MarkSeen"].Value()) == "1"});
  });
  if (!read) return std::nullopt;
  return rows;
}

void RecordBookedRow(const BookedRow& booked) {
  dao::Database db = shared::openItemDatabase();
  db.Execute(
      "Insert into XLBooked (Workbook, RowNum, RowCells, RowTwins, BookedOn, BookedBy, SheetKey, MarkSeen) "
      "values "
      "(?, ?, ?, ?, ?, ?, ?, ?)",
      {booked.workbook, booked.row, booked.cells, booked.twins, booked.bookedOn, booked.bookedBy,
       booked.sheetKey, std::string(booked.markSeen ? "1" : "")});
}

bool ClearBookedRow(const BookedRow& booked) {
  return host::runDataRoutine(quietRoutine(), [&] {
    dao::Database db = shared::openItemDatabase();
    db.Execute("Delete from XLBooked where Workbook = ? and RowNum = ? and RowCells = ? and BookedOn = ?",
               {booked.workbook, booked.row, booked.cells, booked.bookedOn});
  });
}

void RecordMarksSeen(const std::vector<std::pair<BookedRow, std::string>>& seen) {
  if (seen.empty()) return;
  dao::Database db = shared::openItemDatabase();
  for (const auto& [booked, sheetKey] : seen)
    db.Execute(
        "Update XLBooked set MarkSeen = '1', SheetKey = ? where Workbook = ? and RowNum = ? and RowCells = ? "
        "and "
        "BookedOn = ?",
        {sheetKey, booked.workbook, booked.row, booked.cells, booked.bookedOn});
}

bool MarkBookedRowsSeen(const std::vector<std::pair<BookedRow, std::string>>& seen) {
  if (seen.empty()) return true;
  return host::runDataRoutine(quietRoutine(), [&] {
    try {
      dao::BeginTrans();
      RecordMarksSeen(seen);
      host::commitTransaction();
    } catch (...) {
      host::ignoreErrors([] {
        if (dao::InTransaction()) dao::Rollback();
      });
      throw;
    }
  });
}

bool BookedRowRecorded(const std::string& workbook, int row, const std::string& cells,
                       const std::string& sheetKey) {
  dao::Database db = shared::openItemDatabase();
  for (dao::Recordset rs = db.OpenRecordset(
           "Select MarkSeen, SheetKey from XLBooked where Workbook = ? and RowNum = ? and RowCells = ?",
           {workbook, row, cells});
       !rs.EOF_(); rs.MoveNext())
    if (shared::textOf(rs["MarkSeen"].Value()) != "1" || shared::textOf(rs["SheetKey"].Value()) == sheetKey)
      return true;
  return false;
}

BookedPlan planBookedRows(const std::vector<SheetRow>& rows, const std::string& workbook,
                          const std::vector<BookedRow>& records, const SheetKeyOf& keyOf) {
  BookedPlan plan;
  const std::string sheetKey = bookedSheetKey(rows);
  std::unordered_map<std::string, std::vector<std::size_t>> byCells;  // the rows holding each row's cells
  for (std::size_t i = 0; i < rows.size(); ++i) byCells[rows[i].key].push_back(i);
  Workbooks files(workbook);
  // Whether the workbook holds the same rows as the record's workbook holds now (a copy of it made
  // after it changed); looked at only for records whose cells it holds.
  std::map<std::string, bool> sameNow;
  const auto copyNow = [&](const BookedRow& r) {
    if (!keyOf || r.markSeen || !byCells.count(r.cells) || files.gone(r.workbook)) return false;
    if (!sameNow.count(r.workbook)) sameNow[r.workbook] = keyOf(r.workbook) == sheetKey;
    return sameNow[r.workbook];
  };
  // The workbook holds open rows, each where a row whose mark was seen stood with its cells: an
  // older copy of it put in its place (also one from before rows were added below), not new rows.
  std::set<std::pair<int, std::string>> seenRows;
  for (const BookedRow& r : records)
    if (r.markSeen && files.itself(r.workbook)) seenRows.emplace(r.row, r.cells);
  std::set<std::pair<int, std::string>> openRows;
  for (const SheetRow& row : rows)
    if (row.open()) openRows.emplace(row.row, row.key);
  const bool olderCopy =
      !openRows.empty() && std::includes(seenRows.begin(), seenRows.end(), openRows.begin(), openRows.end());
  // The records this workbook takes, its own first (a copy's twin row is not taken from them); the
  // others are left to their workbook while it stands.
  std::vector<const BookedRow*> taken;
  for (const bool own : {true, false})
    for (const BookedRow& r : records) {
      const bool itself = files.itself(r.workbook), sameRows = !r.sheetKey.empty() && r.sheetKey == sheetKey;
      if (itself != own) continue;
      // A record whose mark was seen belongs to the rows its workbook held then: in a workbook that
      // holds other rows now (reused for new rows), it waits for those rows to come back, or for
      // an older copy of them.
      if (itself && r.markSeen && !sameRows && !(olderCopy && openRows.count({r.row, r.cells}))) continue;
      if (itself || sameRows || (r.sheetKey.empty() && files.gone(r.workbook)) || copyNow(r))
        taken.push_back(&r);
      else if (!files.gone(r.workbook))
        continue;
      else if (r.markSeen)
        plan.settled.push_back(r);
      else
        plan.unplaced.push_back(r), plan.dropped.push_back(r);
    }
  // A record goes only by a reading of its own workbook, or of the file that took it once its
  // workbook is gone: a copy beside it leaves it to the workbook's own run.
  const auto owned = [&](const BookedRow& r) { return files.itself(r.workbook) || files.gone(r.workbook); };

  std::vector<bool> claimed(rows.size(), false);
  // Each record is looked for until no record finds its row any more: a row claimed by one record
  // counts as marked for the others, as it is marked before any row is booked.
  std::vector<bool> done(taken.size(), false);
  for (bool found = true; found;) {
    found = false;
    for (std::size_t k = 0; k < taken.size(); ++k) {
      if (done[k]) continue;
      const BookedRow& r = *taken[k];
      const std::string twins = r.twins.empty() ? "*" : r.twins;  // recorded before twins were kept
      const std::size_t booked = twins.find('*');
      const auto at = byCells.find(r.cells);
      const std::vector<std::size_t> none, &same = at == byCells.end() ? none : at->second;
      if (booked == std::string::npos || same.size() != twins.size()) continue;
      std::string now;  // the rows holding its cells now: "C" claimed by another record, "U" open, "M" marked
      for (const std::size_t i : same) now += claimed[i] ? 'C' : rows[i].open() ? 'U' : 'M';
      // Its twins as they were, but for what the bookings explain: a row marked since ("U" then,
      // "M" now), a row another record claims (booked since, or before with its mark lost).
      bool matches = true;
      for (std::size_t i = 0; matches && i < now.size(); ++i)
        matches = i == booked || now[i] == twins[i] || now[i] == 'C' || (now[i] == 'M' && twins[i] == 'U');
      if (!matches || now[booked] == 'C') continue;
      done[k] = true;
      if (now[booked] == 'U') {
        claimed[same[booked]] = found = true;
        plan.claimed[rows[same[booked]].row] = r;
      } else if (owned(r)) {
        plan.settled.push_back(r);
      }
    }
  }
  for (std::size_t k = 0; k < taken.size(); ++k) {
    const BookedRow& r = *taken[k];
    if (done[k] || (r.markSeen && !owned(r))) continue;
    if (r.markSeen) {
      plan.settled.push_back(r);
    } else {
      plan.unplaced.push_back(r);
      if (owned(r)) plan.dropped.push_back(r);
    }
  }
  std::set<std::string> unplacedItems;
  for (const BookedRow& r : plan.unplaced) unplacedItems.insert(itemOf(r.cells));
  for (std::size_t i = 0; i < rows.size() && !unplacedItems.empty(); ++i)
    if (rows[i].open() && !claimed[i] && unplacedItems.count(itemOf(rows[i].key)))
      plan.held.insert(rows[i].row);
  return plan;
}

}  // namespace bulk
