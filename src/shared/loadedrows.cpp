/*
 * Detects changes to stored rows by comparing texts. Each row becomes one string through
 * appendColumn, and the sorted strings are kept with the query and its parameters; stillStored
 * runs that query again and compares, while sameAs compares with rows a save is about to write.
 * Both sides must be built by the same encoding and sorted, or equal rows would look different.
 */
#include "shared/loadedrows.h"

#include <algorithm>

#include "shared/datafiles.h"
#include "ui/msgbox.h"

namespace shared {

namespace {

// One column of a row: Null apart from an empty text, numbers by their text.
void appendColumn(std::string& row, const vb::Variant& value) {
  if (value.isNull())
    row += '\x01';
  else
    row += textOf(value);
  // The end mark keeps column borders apart: without it, "ab","c" and "a","bc" would both read
  // "abc".
  row += '\x1f';
}

std::string recordText(const dao::Recordset& rs) {
  std::string row;
  for (int i = 0; i < rs.fieldCount(); ++i) appendColumn(row, rs[i].Value());
  return row;
}

}  // namespace

std::vector<std::string> LoadedRows::readRows(dao::Database& db, const std::string& sql,
                                              const dao::Params& params) {
  std::vector<std::string> rows;
  dao::Recordset rs = db.OpenRecordset(sql, params, dao::RecordsetType::Snapshot);
  for (; !rs.EOF_(); rs.MoveNext()) rows.push_back(recordText(rs));
  // Sorting lets a plain vector comparison ignore row order. Duplicates still count: two identical
  // rows do not equal one.
  std::sort(rows.begin(), rows.end());
  return rows;
}

LoadedRows LoadedRows::ofRecord(const dao::Recordset& rs, const std::string& sql, const dao::Params& params) {
  LoadedRows loaded;
  // A later check compares this text with a fresh read of `sql`, so `rs` must have the same
  // columns in the same order.
  loaded.rows_ = {recordText(rs)};
  loaded.sql_ = sql;
  loaded.params_ = params;
  return loaded;
}

LoadedRows LoadedRows::read(dao::Database& db, const std::string& sql, const dao::Params& params) {
  LoadedRows loaded;
  loaded.rows_ = readRows(db, sql, params);
  loaded.sql_ = sql;
  loaded.params_ = params;
  return loaded;
}

// The columns of each row must follow the query's order, because only the rows are sorted, not the
// values in them.
bool LoadedRows::sameAs(const std::vector<std::vector<vb::Variant>>& rows) const {
  std::vector<std::string> texts;
  for (const std::vector<vb::Variant>& columns : rows) {
    std::string row;
    for (const vb::Variant& value : columns) appendColumn(row, value);
    texts.push_back(std::move(row));
  }
  std::sort(texts.begin(), texts.end());
  return texts == rows_;
}

bool LoadedRows::stillStored(dao::Database& db) const {
  // Without a query, as in a default-constructed object, there is nothing to read again and the
  // check passes.
  if (sql_.empty()) return true;
  return readRows(db, sql_, params_) == rows_;
}

std::string changedMeanwhileText(const std::string& subject) {
  return subject +
         " was changed or removed by another user or program after this window opened it. "
         "Nothing has been saved, and the other change stands. Close this window, open it again "
         "to see what is stored now, and make your changes once more.";
}

void reportChangedMeanwhile(const std::string& subject, const std::string& title) {
  ui::MsgBox(changedMeanwhileText(subject), ui::vbExclamation, title);
}

}  // namespace shared
