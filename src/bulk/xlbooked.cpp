#include "bulk/xlbooked.h"

#include <filesystem>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace bulk {

namespace {

host::DataRoutine quietRoutine() {
  return {.retry = host::Retry::Limit, .report = host::Report::None};
}

}  // namespace

std::string bookedWorkbookName(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : full).lexically_normal().string();
}

std::string bookedRowCells(const ImportRowCells& row) {
  // A tab between the cells (a trimmed cell holds none at its ends); "#ERR" for an error value.
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + row[i].value_or("#ERR");
  return out;
}

std::optional<std::map<int, std::string>> BookedRows(const std::string& workbook) {
  std::map<int, std::string> rows;
  const bool read = host::runDataRoutine(quietRoutine(), [&] {
    rows.clear();
    dao::Database db = shared::openItemDatabase();
    for (dao::Recordset rs =
             db.OpenRecordset("Select RowNum, RowCells from XLBooked where Workbook = ?", {workbook});
         !rs.EOF_(); rs.MoveNext())
      rows[static_cast<int>(vb::CLng(rs["RowNum"].Value()))] = shared::textOf(rs["RowCells"].Value());
  });
  if (!read) return std::nullopt;
  return rows;
}

void RecordBookedRow(const std::string& workbook, int row, const std::string& cells) {
  dao::Database db = shared::openItemDatabase();
  db.Execute("Delete from XLBooked where Workbook = ? and RowNum = ?", {workbook, row});
  db.Execute("Insert into XLBooked (Workbook, RowNum, RowCells, BookedOn, BookedBy) values (?, ?, ?, ?, ?)",
             {workbook, row, cells, vb::Format(vb::Variant(vb::Now()), "MM/DD/YYYY HH:MM:SS AM/PM"),
              host::ctx().UserName});
}

bool ClearBookedRow(const std::string& workbook, int row) {
  return host::runDataRoutine(quietRoutine(), [&] {
    dao::Database db = shared::openItemDatabase();
    db.Execute("Delete from XLBooked where Workbook = ? and RowNum = ?", {workbook, row});
  });
}

}  // namespace bulk
