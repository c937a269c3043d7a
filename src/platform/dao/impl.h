// The objects behind Database and Recordset.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "dao/engine.h"
#include "dao/errors.h"

namespace dao {

class DatabaseImpl {
 public:
  DatabaseImpl(detail::FileEntry& file, std::string name, bool readOnly, bool exclusive)
      : file_(&file), name_(std::move(name)), readOnly_(readOnly), exclusive_(exclusive) {
    ++file.openCount;
    if (exclusive) file.exclusive = true;
  }
  ~DatabaseImpl() { close(); }
  DatabaseImpl(const DatabaseImpl&) = delete;
  DatabaseImpl& operator=(const DatabaseImpl&) = delete;

  void close();
  bool isOpen() const { return file_ != nullptr; }
  detail::FileEntry& file(const char* source = detail::kSrcDatabase) const;
  // The file, for an operation that starts now (see Engine::startOperation).
  detail::FileEntry& operation(const char* source = detail::kSrcDatabase) const;
  detail::FileCatalog& catalog() const { return *file().catalog; }
  const std::string& name() const { return name_; }
  bool readOnly() const { return readOnly_; }
  // Throws 3027 when the database was opened read-only; else makes the file writable on the
  // primary connection (3048 when the transaction already holds every slot).
  void checkWritable(const char* source = detail::kSrcDatabase) const;
  // Binds params to the statement's markers in order (3061 when too few are given); the
  // params must outlive the statement's use.
  static void bindParams(detail::Stmt& stmt, const Params& params, const char* source);

  long affected = 0;

 private:
  detail::FileEntry* file_;
  std::string name_;
  bool readOnly_;
  bool exclusive_;
};

struct ColumnInfo {
  std::string name;
  std::optional<DataType> type;  // from the table; else by the values
  int size = 0;
  bool updatable = false;  // a column of the underlying table
  FieldDef def;            // when updatable
};

class RecordsetImpl {
 public:
  std::shared_ptr<DatabaseImpl> db;
  RecordsetType type = RecordsetType::Dynaset;
  std::string table;       // the updatable table; empty when read-only
  std::string findSource;  // Jet SQL over which Find* criteria run
  Params params;
  std::vector<ColumnInfo> columns;
  std::vector<vb::Variant> cells;  // row-major
  std::vector<std::int64_t> rowids;
  std::vector<std::uint8_t> deleted;
  long rows = 0;
  long originalRows = 0;  // rows as read; later ones were added through the recordset
  long deletedCount = 0;
  long pos = 0;  // -1 before the first row (BOF), rows after the last (EOF)
  long visited = 0;
  bool noMatch = false;
  enum class Edit { None, AddNew, Edit } editMode = Edit::None;
  std::vector<vb::Variant> buffer;
  std::vector<std::uint8_t> assigned;

  // Reads the rows into memory; a forward-only recordset keeps the statement and reads one
  // row at a time instead.
  void load(detail::Stmt& stmt, const std::vector<jetsql::ResultColumn>* declared, bool withRowid);
  // Forward-only: the next row into the single row held; false at the end.
  bool stepStream();
  detail::Stmt stream;
  long streamed = 0;  // rows read so far (forward-only)
  // Forward-only, on a row: values come from the statement.
  bool streaming() const;
  vb::Variant streamValue(int col) const;
  const vb::Variant& cell(int col);
  void setCell(int col, const vb::Variant& v);
  void touch() { visited = std::max(visited, std::min(pos + 1, rows)); }
  void move(long to);
  long liveRows() const;
};

namespace detail {
// Creates a table in a file after the checks CreateTableDef makes (3010 it exists, 3012 a saved
// query has the name, 3264 no fields, 3191 a field twice).
void createCheckedTable(FileEntry& file, const TableDef& def);
}  // namespace detail

// The recordset's object; 3420 when it was closed.
inline RecordsetImpl& live(const std::unique_ptr<RecordsetImpl>& impl) {
  if (!impl) throw detail::jetError(3420, detail::kSrcRecordset);
  return *impl;
}

}  // namespace dao
