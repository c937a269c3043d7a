// Report rows grouped and sorted in memory in the order the database sorts text columns, for the
// listings of the whole site: their queries read the rows unsorted, each distinct text is folded
// once, and the sort compares numbers (sorting 300,000 rows by four texts in the database took
// most of a listing's time).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dao/dao.h"

namespace reports {

// One group of rows: the texts of its first row read, by column, and the places of its rows in
// the read order.
struct RowGroup {
  std::vector<const std::string*> texts;
  std::vector<std::uint32_t> rows;
  // A column's text as the reports show it: trimmed, "" for Null.
  const std::string& shown(size_t column) const { return *texts[column]; }
};

// The most columns groupRows takes, sorted and distinct together.
inline constexpr size_t kMaxColumns = 4;

// Reads `rs` to the end (`eachRow` runs on every row as it is read) and hands the groups to
// `eachGroup` in order: rows whose `sorted` columns and `distinct` columns sort as equal (texts
// differing in case alone) make one group, as the database's GROUP BY and DISTINCT make them,
// keeping the texts of the row read first. Groups come in the order of the `sorted` columns
// (Null first); groups equal in those come in the order read. The group's texts are those of the
// sorted columns, then the distinct ones.
void groupRows(dao::Recordset& rs, const std::vector<const char*>& sorted,
               const std::vector<const char*>& distinct, const std::function<void()>& eachRow,
               const std::function<void(const RowGroup&)>& eachGroup);

}  // namespace reports
