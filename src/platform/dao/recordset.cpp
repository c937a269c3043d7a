// Recordsets: the rows of a table or a SELECT, read into memory, with navigation, editing
// through the underlying table, Find* and bookmarks.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "dao/impl.h"
#include "dao/values.h"

namespace dao {

using detail::Engine;
using detail::jetError;
using detail::kSrcField;
using detail::kSrcRecordset;

// ---- RecordsetImpl ----

void RecordsetImpl::load(detail::Stmt& stmt, const std::vector<jetsql::ResultColumn>* declared, bool rowid) {
  // With a row id in front, statement column 0 is the id and recordset column c is statement
  // column c + 1.
  const int off = rowid ? 1 : 0;
  const int n = stmt.columnCount() - off;
  // OpenRecordset fills the columns beforehand when the source is a table; otherwise they are
  // named here, from the declared result columns as far as those reach and from the statement
  // after that.
  if (columns.empty()) {
    for (int c = 0; c < n; ++c) {
      ColumnInfo col;
      col.name = declared && c < static_cast<int>(declared->size()) ? (*declared)[static_cast<size_t>(c)].name
                                                                    : stmt.columnName(c + off);
      if (declared && c < static_cast<int>(declared->size()))
        col.type = (*declared)[static_cast<size_t>(c)].type;
      columns.push_back(std::move(col));
    }
  }
  // The statement is moved into the recordset, so the caller must not use its own any more. With
  // row ids asked for, even a forward-only recordset is read into memory below, which is why other
  // methods test rowids as well as the type.
  if (type == RecordsetType::ForwardOnly && !rowid) {
    stream = std::move(stmt);
    rows = stepStream() ? 1 : 0;
    deleted.assign(static_cast<size_t>(rows), 0);
    originalRows = rows;
    return;
  }
  std::vector<std::optional<DataType>> types;
  for (const auto& col : columns) types.push_back(col.type);
  // Cells, rowids and deleted stay parallel: with 3 columns, row 2 has its values at cells 6 to 8
  // and its id at rowids[2].
  while (stmt.step(kSrcRecordset)) {
    if (rowid) rowids.push_back(stmt.columnInt(0));
    for (int c = 0; c < n; ++c)
      cells.push_back(detail::readValue(stmt.get(), c + off, types[static_cast<size_t>(c)]));
    ++rows;
  }
  deleted.assign(static_cast<size_t>(rows), 0);
  originalRows = rows;
}

// At the end the statement is dropped, which also makes streaming() false. The streamed count
// rises only for rows really read, so it can serve as RecordCount.
bool RecordsetImpl::stepStream() {
  if (!stream) return false;
  if (!stream.step(kSrcRecordset)) {
    stream = detail::Stmt();
    return false;
  }
  ++streamed;
  return true;
}

bool RecordsetImpl::streaming() const {
  return stream && editMode == Edit::None && pos >= 0 && pos < rows;
}

vb::Variant RecordsetImpl::streamValue(int col) const {
  return detail::readValue(stream.get(), col, columns[static_cast<size_t>(col)].type);
}

// A pending edit is answered from the buffer before the position is looked at, so fields can be
// read after AddNew even when there is no current row.
const vb::Variant& RecordsetImpl::cell(int col) {
  if (editMode != Edit::None) return buffer[static_cast<size_t>(col)];
  if (pos < 0 || pos >= rows) throw jetError(3021, kSrcField);
  if (deleted[static_cast<size_t>(pos)]) throw jetError(3167, kSrcField);
  return cells[static_cast<size_t>(pos) * columns.size() + static_cast<size_t>(col)];
}

void RecordsetImpl::setCell(int col, const vb::Variant& v) {
  if (editMode == Edit::None) throw jetError(3020, kSrcField);
  const ColumnInfo& c = columns[static_cast<size_t>(col)];
  if (!c.updatable || c.def.AutoNumber) throw jetError(3164, kSrcField);
  // The value is converted before the column is marked: when coerce throws, the buffer and the
  // mark stay as they were. Update writes only marked columns.
  buffer[static_cast<size_t>(col)] = detail::coerce(v, c.def.Type);
  assigned[static_cast<size_t>(col)] = 1;
}

// Moving drops a pending AddNew or Edit without saving it; only Update writes.
void RecordsetImpl::move(long to) {
  editMode = Edit::None;
  pos = to;
  touch();
}

long RecordsetImpl::liveRows() const {
  return rows - deletedCount;
}

// ---- Field ----

const std::string& Field::Name() const {
  return rs_->columns[static_cast<size_t>(index_)].name;
}

// A declared type wins. Without one the values decide: the current row's while streaming, else the
// first non-Null value down the column, with Text when there is none.
DataType Field::Type() const {
  const ColumnInfo& c = rs_->columns[static_cast<size_t>(index_)];
  if (c.type) return *c.type;
  if (rs_->streaming()) {
    const vb::Variant v = rs_->streamValue(index_);
    return v.isNull() ? DataType::Text : detail::typeOfValue(v);
  }
  const size_t n = rs_->columns.size();
  for (long r = 0; r < rs_->rows; ++r) {
    const vb::Variant& v = rs_->cells[static_cast<size_t>(r) * n + static_cast<size_t>(index_)];
    if (!v.isNull()) return detail::typeOfValue(v);
  }
  return DataType::Text;
}

int Field::Size() const {
  const ColumnInfo& c = rs_->columns[static_cast<size_t>(index_)];
  return detail::typeSize(Type(), c.size);
}

vb::Variant Field::Value() const {
  // A forward-only recordset reads the value of its one row from the statement.
  if (rs_->streaming()) return rs_->streamValue(index_);
  return rs_->cell(index_);
}
bool Field::viewText(std::string_view& view) const {
  if (rs_->streaming()) {
    sqlite3_stmt* s = rs_->stream.get();
    // A text column gives any value it holds as text (as Value() does); other columns only
    // what is stored as text.
    const std::optional<DataType>& type = rs_->columns[static_cast<size_t>(index_)].type;
    if (!type || (*type != DataType::Text && *type != DataType::Memo)) {
      const int storage = sqlite3_column_type(s, index_);
      if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return false;
    }
    // The text is fetched before its length, since fetching may convert the value and the byte
    // count must be that of the converted text. SQLite owns these bytes, so the view must not be
    // used after the statement steps or is dropped.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, index_));
    if (p == nullptr) return false;  // Null
    view = std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, index_)));
    return true;
  }
  const vb::Variant& v = rs_->cell(index_);
  if (!v.isString()) return false;
  view = v.asString();
  return true;
}
void Field::setValue(const vb::Variant& v) {
  rs_->setCell(index_, v);
}

// ---- Recordset ----

Recordset::Recordset() = default;
// Defined here, where RecordsetImpl is complete, as unique_ptr needs to destroy it.
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

bool Recordset::isOpen() const {
  return impl_ != nullptr;
}
// With no live rows both EOF_ and BOF_ are true, whatever the position; that is how an empty
// recordset is told.
bool Recordset::EOF_() const {
  const auto& r = live(impl_);
  return r.pos >= r.rows || r.liveRows() == 0;
}
bool Recordset::BOF_() const {
  const auto& r = live(impl_);
  return r.pos < 0 || r.liveRows() == 0;
}

void Recordset::MoveFirst() {
  auto& r = live(impl_);
  // Once a second row has been streamed the first is gone. Rows held in memory leave streamed at
  // 0, so the way back stays open for them.
  if (r.type == RecordsetType::ForwardOnly && r.streamed > 1) throw jetError(3219, kSrcRecordset);
  for (long i = 0; i < r.rows; ++i)
    if (!r.deleted[static_cast<size_t>(i)]) return r.move(i);
  throw jetError(3021, kSrcRecordset);
}

void Recordset::MoveLast() {
  auto& r = live(impl_);
  if (r.type == RecordsetType::ForwardOnly && r.rowids.empty()) {
    if (r.pos >= r.rows) throw jetError(3021, kSrcRecordset);
    while (r.stepStream()) {
    }
    return;  // the last row read stays current
  }
  // All rows count as visited even when the last ones are deleted and the move below stops short
  // of the end.
  r.visited = r.rows;
  for (long i = r.rows - 1; i >= 0; --i)
    if (!r.deleted[static_cast<size_t>(i)]) return r.move(i);
  throw jetError(3021, kSrcRecordset);
}

void Recordset::MoveNext() {
  auto& r = live(impl_);
  if (r.pos >= r.rows) throw jetError(3021, kSrcRecordset);
  if (r.type == RecordsetType::ForwardOnly && r.rowids.empty()) {
    r.editMode = RecordsetImpl::Edit::None;
    // While streaming, pos stays on the one row held and the statement advances under it; pos
    // changes only at the end, to mark EOF.
    if (!r.stepStream()) r.pos = r.rows;
    return;
  }
  long i = r.pos + 1;
  while (i < r.rows && r.deleted[static_cast<size_t>(i)]) ++i;
  r.move(i);
}

void Recordset::MovePrevious() {
  auto& r = live(impl_);
  if (r.type == RecordsetType::ForwardOnly) throw jetError(3219, kSrcRecordset);
  if (r.pos < 0) throw jetError(3021, kSrcRecordset);
  // From EOF this lands on the last row: with 5 rows, pos 5 gives 4. Passing the first row leaves
  // -1, which is BOF.
  long i = std::min(r.pos, r.rows) - 1;
  while (i >= 0 && r.deleted[static_cast<size_t>(i)]) --i;
  r.move(i);
}

long Recordset::RecordCount() const {
  const auto& r = live(impl_);
  if (r.type == RecordsetType::Table) return r.liveRows();
  if (r.type == RecordsetType::ForwardOnly && r.rowids.empty()) return r.streamed;
  // Rows reached so far, and every row added through this recordset.
  const long reached = std::min(r.visited, r.originalRows);
  // With 10 rows read, 3 visited and 2 added, the count is 3 + 2 = 5. Once rows are deleted, the
  // loop below counts the same two ranges without them.
  if (r.deletedCount == 0) return reached + (r.rows - r.originalRows);
  long n = 0;
  for (long i = 0; i < r.rows; ++i)
    if (!r.deleted[static_cast<size_t>(i)] && (i < reached || i >= r.originalRows)) ++n;
  return n;
}

int Recordset::fieldCount() const {
  return static_cast<int>(live(impl_).columns.size());
}

Field Recordset::operator[](const std::string& name) const {
  auto& r = live(impl_);
  // Where two columns share a name, the first one is found. The Field gets a bare pointer to the
  // recordset's object, so it must not be used after Close or the recordset's end; an index
  // obtained once saves this search.
  for (size_t i = 0; i < r.columns.size(); ++i)
    if (detail::sameName(r.columns[i].name, name)) return Field(impl_.get(), static_cast<int>(i));
  throw jetError(3265, detail::kSrcFields);
}

Field Recordset::operator[](int index) const {
  auto& r = live(impl_);
  if (index < 0 || index >= static_cast<int>(r.columns.size())) throw jetError(3265, detail::kSrcFields);
  return Field(impl_.get(), index);
}

std::string Recordset::Bookmark() const {
  const auto& r = live(impl_);
  if (r.type == RecordsetType::ForwardOnly) throw jetError(3251, kSrcRecordset);
  if (r.pos < 0 || r.pos >= r.rows) throw jetError(3021, kSrcRecordset);
  // The row's index can serve as a bookmark because indexes never shift: deleting only marks a
  // row, and adding appends one.
  return std::string("#").append(std::to_string(r.pos));
}

void Recordset::setBookmark(const std::string& bookmark) {
  auto& r = live(impl_);
  long i = -1;
  if (bookmark.size() > 1 && bookmark[0] == '#') i = std::atol(bookmark.c_str() + 1);
  // Comparing with the text rebuilt from the number rejects forms that atol lets through: "#04"
  // and "#4x" both read as 4, but only "#4" is a bookmark.
  if (i < 0 || i >= r.rows || bookmark != std::string("#").append(std::to_string(i)))
    throw jetError(3159, kSrcRecordset);
  if (r.deleted[static_cast<size_t>(i)]) throw jetError(3167, kSrcRecordset);
  r.move(i);
}

void Recordset::Close() {
  impl_.reset();
}

bool Recordset::NoMatch() const {
  return live(impl_).noMatch;
}

}  // namespace dao
