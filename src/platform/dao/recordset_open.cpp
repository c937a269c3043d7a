// Opening recordsets, editing through them, and Find*.
#include <sqlite3.h>

#include <algorithm>
#include <unordered_set>

#include "dao/impl.h"
#include "dao/values.h"

namespace dao {

using detail::Engine;
using detail::jetError;
using detail::kSrcRecordset;
using detail::quoteId;

namespace {

// A plain single-table "SELECT ..." made to return the row id first.
std::optional<std::string> withRowid(const std::string& sql) {
  // Only the first seven characters are tested and replaced: "SELECT a FROM t" becomes "SELECT
  // _rowid_, a FROM t". The text is not otherwise checked, so callers must first make sure that
  // the statement has an updatable table.
  if (sql.size() < 7 || !detail::sameName(sql.substr(0, 7), "SELECT ")) return std::nullopt;
  return "SELECT _rowid_, " + sql.substr(7);
}

// Marks the columns that are fields of the updatable table.
void bindColumns(RecordsetImpl& r, const TableDef& def) {
  // The field at the column's own place first ("SELECT *" keeps the table's order), so that a
  // wide table costs no search per column.
  const auto field = [&](size_t i, const std::string& name) -> const FieldDef* {
    if (i < def.Fields.size() && detail::sameName(def.Fields[i].Name, name)) return &def.Fields[i];
    for (const auto& f : def.Fields)
      if (detail::sameName(f.Name, name)) return &f;
    return nullptr;
  };
  for (size_t i = 0; i < r.columns.size(); ++i) {
    ColumnInfo& c = r.columns[i];
    // A column without a declared type is never bound to a field, so it stays read-only even if
    // its name matches one.
    if (!c.type) continue;
    if (const FieldDef* f = field(i, c.name)) {
      c.updatable = true;
      c.def = *f;
      c.size = f->Size;
    }
  }
}

std::string columnList(const TableDef& def) {
  std::string cols;
  // Each name brings its comma in front, because the list is put straight after "_rowid_".
  for (const auto& f : def.Fields) cols += ", " + quoteId(f.Name);
  return cols;
}

// A row's values as one text, to match rows of a filtered query against the recordset's rows.
std::string rowKey(const vb::Variant* v, size_t n) {
  // Each value gives its type, its content and a separator. The type keeps the text "1" apart from
  // the number 1, and the separator keeps "ab", "c" apart from "a", "bc". Null has no content.
  // Both sides of a comparison must therefore be read with the same column types.
  std::string key;
  for (size_t i = 0; i < n; ++i) {
    key += static_cast<char>(v[i].type());
    if (v[i].isString()) {
      key += v[i].asString();
    } else if (auto d = detail::numberOf(v[i])) {
      key.append(reinterpret_cast<const char*>(&*d), sizeof(double));
    }
    key += '\x1f';
  }
  return key;
}

}  // namespace

// A table name is read directly with its row ids; a saved query's SQL or a SELECT goes through the
// Jet translation. Editing is possible only when r->table gets set, which takes an editable type,
// a writable database and rows with ids; AddNew, Edit and Delete test that name and throw 3027
// when it is empty.
Recordset Database::OpenRecordset(const std::string& source, const Params& params, RecordsetType type) {
  if (!impl_) throw jetError(3420);
  Engine& engine = Engine::instance();
  detail::FileEntry& file = impl_->operation();
  auto r = std::make_unique<RecordsetImpl>();
  r->db = impl_;
  r->type = type;
  r->params = params;
  const bool editable =
      (type == RecordsetType::Dynaset || type == RecordsetType::Table) && !impl_->readOnly();
  std::string jetSql;
  if (auto single = detail::singleName(source)) {
    const std::string& name = *single;
    if (const TableDef* def = file.catalog->findTable(name)) {
      for (const auto& f : def->Fields) r->columns.push_back(ColumnInfo{f.Name, f.Type, f.Size, true, f});
      detail::Stmt stmt = engine.native(file, "SELECT _rowid_" + columnList(*def) + " FROM " +
                                                  quoteId(file.alias) + "." + quoteId(def->Name));
      // No declared columns are passed, as the loop above has filled them in from the table.
      // Asking for the row id also means that a forward-only recordset on a table is held in
      // memory.
      r->load(stmt, nullptr, true);
      if (editable) r->table = def->Name;
      r->findSource = "SELECT * FROM [" + def->Name + "]";
      // The first row becomes current and counts as visited. With no rows, position 0 is already
      // EOF.
      r->pos = 0;
      r->touch();
      return Recordset(std::move(r));
    }
    const QueryDef* q = file.catalog->findQuery(name);
    if (!q) throw jetError(3078, detail::kSrcDatabase, name);
    jetSql = detail::trimmedSql(q->SQL);
    r->findSource = "SELECT * FROM [" + q->Name + "]";
  } else {
    jetSql = detail::trimmedSql(source);
    r->findSource = "SELECT * FROM (" + jetSql + ")";
  }
  // A table has returned above, so what is left is a query or SQL text, which cannot be opened as
  // a Table recordset.
  if (type == RecordsetType::Table) throw jetError(3219);
  detail::JetStatement js = engine.jet(file, jetSql);
  if (js.st->kind != jetsql::StatementKind::Select) throw jetError(3219);
  const TableDef* def =
      js.st->updatableTable.empty() ? nullptr : file.catalog->findTable(js.st->updatableTable);
  std::optional<std::string> rowidSql = def && editable ? withRowid(js.st->sql) : std::nullopt;
  if (rowidSql) {
    // The statement with the row id replaces the translated one on the same connection, whose
    // handle is taken from the old statement before that is let go.
    js.stmt = engine.native(sqlite3_db_handle(js.stmt.get()), *rowidSql);
    r->table = def->Name;
    r->findSource = "SELECT * FROM [" + def->Name + "]";  // Find* matches rows by row id
  }
  // The recordset's own copy of the parameters is bound, not the caller's: a forward-only
  // recordset keeps stepping the statement after this call returns, and the bound values must last
  // as long.
  DatabaseImpl::bindParams(js.stmt, r->params, detail::kSrcDatabase);
  r->load(js.stmt, &js.st->columns, rowidSql.has_value());
  if (def) bindColumns(*r, *def);
  // bindColumns has still supplied the field sizes, but without row ids no change could be
  // directed to its row, so the columns are made read-only again.
  if (!rowidSql)
    for (auto& c : r->columns) c.updatable = false;
  r->pos = 0;
  r->touch();
  return Recordset(std::move(r));
}

// The current position is left alone, and an edit already pending is replaced.
void Recordset::AddNew() {
  auto& r = live(impl_);
  if (r.table.empty()) throw jetError(3027, kSrcRecordset);
  r.editMode = RecordsetImpl::Edit::AddNew;
  r.buffer.assign(r.columns.size(), vb::Variant::null());
  for (size_t i = 0; i < r.columns.size(); ++i) {
    // the copy buffer shows the defaults a new row gets
    const auto& c = r.columns[i];
    if (c.updatable && !c.def.DefaultValue.empty()) {
      const std::string d = c.def.DefaultValue;
      // A default in quotes loses them, so "New" with its quotes becomes the text New; any other
      // default is converted as it stands.
      vb::Variant v = d.size() >= 2 && (d.front() == '"' || d.front() == '\'')
                          ? vb::Variant(d.substr(1, d.size() - 2))
                          : vb::Variant(d);
      // A default that cannot be converted to the field's type is no error: the field just shows
      // Null until the row is stored.
      try {
        r.buffer[i] = detail::coerce(v, c.def.Type);
      } catch (const Error&) {
      }
    }
  }
  // The defaults are not marked as assigned, so Update leaves them out of the INSERT, and the
  // table supplies what an omitted column gets.
  r.assigned.assign(r.columns.size(), 0);
}

// The buffer is filled from the row in memory, not read again from the file, so it shows the
// values as they were loaded or last updated here.
void Recordset::Edit() {
  auto& r = live(impl_);
  if (r.table.empty()) throw jetError(3027, kSrcRecordset);
  if (r.pos < 0 || r.pos >= r.rows) throw jetError(3021, kSrcRecordset);
  if (r.deleted[static_cast<size_t>(r.pos)]) throw jetError(3167, kSrcRecordset);
  const size_t n = r.columns.size();
  auto first = r.cells.begin() + static_cast<long>(static_cast<size_t>(r.pos) * n);
  r.buffer.assign(first, first + static_cast<long>(n));
  r.assigned.assign(n, 0);
  r.editMode = RecordsetImpl::Edit::Edit;
}

void Recordset::CancelUpdate() {
  // Called only for its check: it throws 3420 when the recordset is closed, before impl_ is used.
  live(impl_);
  if (impl_->editMode == RecordsetImpl::Edit::None) throw jetError(3020, kSrcRecordset);
  impl_->editMode = RecordsetImpl::Edit::None;
}

void Recordset::Update() {
  auto& r = live(impl_);
  if (r.editMode == RecordsetImpl::Edit::None) throw jetError(3020, kSrcRecordset);
  detail::FileEntry& file = r.db->file(kSrcRecordset);
  Engine& engine = Engine::instance();
  engine.startOperation(file);
  engine.use(file, detail::Access::Write);
  const std::string table = quoteId(file.alias) + "." + quoteId(r.table);
  std::string cols, marks;
  std::vector<size_t> set;
  // Only assigned columns are written. With Name and City assigned, AddNew builds the two names
  // and "?, ?", while Edit builds a "= ?" pair for each; set keeps their indexes in the order of
  // the markers.
  for (size_t i = 0; i < r.columns.size(); ++i) {
    if (!r.assigned[i]) continue;
    set.push_back(i);
    if (r.editMode == RecordsetImpl::Edit::AddNew) {
      cols += (cols.empty() ? "" : ", ") + quoteId(r.columns[i].name);
      marks += marks.empty() ? "?" : ", ?";
    } else {
      cols += (cols.empty() ? "" : ", ") + quoteId(r.columns[i].name) + " = ?";
    }
  }
  std::int64_t rowid = 0;
  const size_t n = r.columns.size();
  if (r.editMode == RecordsetImpl::Edit::AddNew) {
    // SQLite accepts no empty column list, so a new row with nothing assigned needs the DEFAULT
    // VALUES form.
    detail::Stmt s =
        engine.native(set.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                  : "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")");
    for (size_t k = 0; k < set.size(); ++k) s.bind(static_cast<int>(k + 1), r.buffer[set[k]]);
    s.step(kSrcRecordset);
    // This must be read before another insert runs on the connection, which would replace it.
    rowid = sqlite3_last_insert_rowid(engine.db());
  } else {
    rowid = r.rowids[static_cast<size_t>(r.pos)];
    if (!set.empty()) {
      detail::Stmt s = engine.native("UPDATE " + table + " SET " + cols + " WHERE _rowid_ = ?");
      for (size_t k = 0; k < set.size(); ++k) s.bind(static_cast<int>(k + 1), r.buffer[set[k]]);
      // The row id's marker follows those of the columns: with 2 columns assigned it is number 3.
      s.bindInt(static_cast<int>(set.size() + 1), rowid);
      s.step(kSrcRecordset);
    }
  }
  // Read the row back as stored (defaults, AutoNumber, conversions).
  std::string all;
  // NULL fills the place of a column that is not in the table, so that result column i stays
  // recordset column i; the loop below keeps the buffer's value for it.
  for (const auto& c : r.columns) all += (all.empty() ? "" : ", ") + (c.updatable ? quoteId(c.name) : "NULL");
  detail::Stmt s = engine.native("SELECT " + all + " FROM " + table + " WHERE _rowid_ = ?");
  s.bindInt(1, rowid);
  std::vector<vb::Variant> row;
  if (s.step(kSrcRecordset)) {
    for (size_t i = 0; i < n; ++i)
      row.push_back(r.columns[i].updatable
                        ? detail::readValue(s.get(), static_cast<int>(i), r.columns[i].type)
                        : r.buffer[i]);
  } else {
    row = r.buffer;
  }
  if (r.editMode == RecordsetImpl::Edit::AddNew) {
    // The row is appended without becoming current. At EOF the position has to move along with the
    // end: with 5 rows and pos 5, leaving pos alone would make the new row current, so it becomes
    // 6.
    const bool atEnd = r.pos >= r.rows;
    r.cells.insert(r.cells.end(), row.begin(), row.end());
    r.rowids.push_back(rowid);
    r.deleted.push_back(0);
    ++r.rows;
    if (atEnd) r.pos = r.rows;
  } else {
    std::copy(row.begin(), row.end(), r.cells.begin() + static_cast<long>(static_cast<size_t>(r.pos) * n));
  }
  // Reached only when everything succeeded. If a statement throws, the edit stays pending with its
  // buffer, and Update can be called again or CancelUpdate used.
  r.editMode = RecordsetImpl::Edit::None;
}

void Recordset::Delete() {
  auto& r = live(impl_);
  if (r.table.empty()) throw jetError(3027, kSrcRecordset);
  if (r.pos < 0 || r.pos >= r.rows) throw jetError(3021, kSrcRecordset);
  if (r.deleted[static_cast<size_t>(r.pos)]) throw jetError(3167, kSrcRecordset);
  detail::FileEntry& file = r.db->file(kSrcRecordset);
  Engine& engine = Engine::instance();
  engine.startOperation(file);
  engine.use(file, detail::Access::Write);
  detail::Stmt s =
      engine.native("DELETE FROM " + quoteId(file.alias) + "." + quoteId(r.table) + " WHERE _rowid_ = ?");
  s.bindInt(1, r.rowids[static_cast<size_t>(r.pos)]);
  s.step(kSrcRecordset);
  // The row keeps its place in memory, so the indexes behind bookmarks still hold. It also stays
  // current: reading a field throws 3167 until the recordset moves.
  r.deleted[static_cast<size_t>(r.pos)] = 1;
  ++r.deletedCount;
  r.editMode = RecordsetImpl::Edit::None;
}

namespace {

// Moves to the first row from `start` in direction `step` that satisfies the criteria.
void find(RecordsetImpl& r, const std::string& criteria, long start, long step) {
  // The search runs the recordset's source again with the criteria added, collects what matches,
  // and then walks the rows in memory. The recordset's own order therefore decides which match
  // comes first, not the order of the query.
  if (r.type == RecordsetType::ForwardOnly) throw jetError(3251, kSrcRecordset);
  if (r.editMode != RecordsetImpl::Edit::None) r.editMode = RecordsetImpl::Edit::None;
  detail::FileEntry& file = r.db->file(kSrcRecordset);
  Engine& engine = Engine::instance();
  engine.startOperation(file);
  detail::JetStatement js = engine.jet(file, r.findSource + " WHERE " + criteria);
  std::optional<std::string> rowidSql;
  // Ids are compared only when the filtered statement reads the recordset's own updatable table. A
  // table opened read-only has ids but no name in r.table, so its rows are compared by value.
  if (!r.rowids.empty() && !js.st->updatableTable.empty() && detail::sameName(js.st->updatableTable, r.table))
    rowidSql = withRowid(js.st->sql);
  if (rowidSql) js.stmt = engine.native(sqlite3_db_handle(js.stmt.get()), *rowidSql);
  // The source may contain the parameter markers of the original SQL, so they are bound again for
  // each search.
  DatabaseImpl::bindParams(js.stmt, r.params, kSrcRecordset);
  std::unordered_set<std::int64_t> ids;
  std::unordered_set<std::string> keys;
  const size_t n = r.columns.size();
  std::vector<std::optional<DataType>> types;
  for (const auto& c : r.columns) types.push_back(c.type);
  std::vector<vb::Variant> row(n);
  while (js.stmt.step(kSrcRecordset)) {
    if (rowidSql) {
      ids.insert(js.stmt.columnInt(0));
      continue;
    }
    for (size_t i = 0; i < n && static_cast<int>(i) < js.stmt.columnCount(); ++i)
      row[i] = detail::readValue(js.stmt.get(), static_cast<int>(i), types[i]);
    keys.insert(rowKey(row.data(), n));
  }
  // With row ids 2, 4, 7, 9 in memory and 4 and 9 matching, a forward search from index 2 stops at
  // index 3. A start outside the rows skips the loop and sets NoMatch.
  for (long i = start; i >= 0 && i < r.rows; i += step) {
    if (r.deleted[static_cast<size_t>(i)]) continue;
    const bool hit = rowidSql ? ids.count(r.rowids[static_cast<size_t>(i)]) > 0
                              : keys.count(rowKey(&r.cells[static_cast<size_t>(i) * n], n)) > 0;
    if (hit) {
      r.noMatch = false;
      r.move(i);
      return;
    }
  }
  r.noMatch = true;  // the current row stays as it was
}

}  // namespace

void Recordset::FindFirst(const std::string& criteria) {
  find(live(impl_), criteria, 0, 1);
}
void Recordset::FindLast(const std::string& criteria) {
  auto& r = live(impl_);
  // With no rows the start is -1, so nothing is searched.
  find(r, criteria, r.rows - 1, -1);
}
void Recordset::FindNext(const std::string& criteria) {
  auto& r = live(impl_);
  find(r, criteria, std::max(r.pos + 1, 0L), 1);
}
void Recordset::FindPrevious(const std::string& criteria) {
  auto& r = live(impl_);
  // The current row is left out; from EOF the search begins at the last row.
  find(r, criteria, std::min(r.pos, r.rows) - 1, -1);
}

}  // namespace dao
