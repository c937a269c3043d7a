// Table definitions, fields, indexes and saved queries of a database.
#include "dao/impl.h"
#include "dao/schema.h"

namespace dao {

using detail::Engine;
using detail::jetError;
using detail::kSrcDatabase;
using detail::kSrcFields;
using detail::kSrcQueryDefs;
using detail::kSrcTableDefs;
using detail::sameName;

namespace {

// Returns a reference to the catalog's own definition, not a copy. A missing table raises 3265
// under the collection name passed in `source`.
const TableDef& existingTable(const DatabaseImpl& db, const std::string& name, const char* source) {
  const TableDef* def = db.catalog().findTable(name);
  if (!def) throw jetError(3265, source);
  return *def;
}

// Returns -1 when no field matches. Names are compared with sameName, so this agrees with the
// index checks below.
int fieldIndex(const TableDef& def, const std::string& name) {
  for (size_t i = 0; i < def.Fields.size(); ++i)
    if (sameName(def.Fields[i].Name, name)) return static_cast<int>(i);
  return -1;
}

// Rebuilds the table with its fields changed by `change`; every old field keeps its rows.
template <typename Change>
void changeFields(DatabaseImpl& db, const std::string& table, Change change) {
  db.checkWritable(kSrcFields);
  // Copied by value, so the old definition and the edited one stand side by side for rebuildTable,
  // whatever happens to the catalog's own.
  TableDef oldDef = existingTable(db, table, kSrcTableDefs);
  TableDef newDef = oldDef;
  // Runs parallel to newDef.Fields: sources[i] names the old field that fills new field i, and is
  // empty for a field with no old data. From A, B: appending C gives {A, B, ""}, deleting A gives
  // {B}, and renaming B to X leaves {A, B} against fields A, X.
  std::vector<std::string> sources;
  for (const auto& f : oldDef.Fields) sources.push_back(f.Name);
  // `change` edits only local copies, so when it throws, the rebuild is not reached and the table
  // stays as it was.
  change(newDef, sources);
  detail::rebuildTable(Engine::instance(), db.file(), oldDef, newDef, sources);
}

void checkNewField(const TableDef& def, const FieldDef& f) {
  if (f.Name.empty()) throw jetError(3264, kSrcFields);
  if (fieldIndex(def, f.Name) >= 0) throw jetError(3191, kSrcFields);
}

}  // namespace

// Like every Database method here, raises 3420 when there is no impl_, before anything else is
// looked at.
std::vector<std::string> Database::TableNames() const {
  if (!impl_) throw jetError(3420);
  return impl_->catalog().tableNames();
}

std::optional<TableDef> Database::GetTableDef(const std::string& name) const {
  if (!impl_) throw jetError(3420);
  return impl_->catalog().table(name);
}

// Works on a FileEntry and does not check that the file is writable; CreateTable does that before
// calling.
void detail::createCheckedTable(FileEntry& file, const TableDef& def) {
  if (file.catalog->findTable(def.Name)) throw jetError(3010, kSrcTableDefs, def.Name);
  // Tables and saved queries share one set of names, so a query's name is refused here just as
  // CreateQueryDef refuses a table's.
  if (file.catalog->findQuery(def.Name) || detail::isMetadataName(def.Name))
    throw jetError(3012, kSrcTableDefs, def.Name);
  if (def.Fields.empty()) throw jetError(3264, kSrcTableDefs);
  // Starts without fields so that each one is checked against those before it: for A, B, A the
  // third finds the first and raises 3191.
  TableDef checked{def.Name, {}, {}};
  for (const auto& f : def.Fields) {
    checkNewField(checked, f);
    checked.Fields.push_back(f);
  }
  checked.Indexes = def.Indexes;
  detail::createTable(Engine::instance(), file, checked);
}

void Database::CreateTable(const TableDef& def) {
  if (!impl_) throw jetError(3420);
  impl_->checkWritable(kSrcTableDefs);
  detail::createCheckedTable(impl_->file(), def);
}

void Database::DeleteTable(const std::string& name) {
  if (!impl_) throw jetError(3420);
  impl_->checkWritable(kSrcTableDefs);
  const TableDef& def = existingTable(*impl_, name, kSrcTableDefs);
  detail::dropTable(Engine::instance(), impl_->file(), def.Name);
}

void Database::AppendField(const std::string& table, const FieldDef& field) {
  if (!impl_) throw jetError(3420);
  changeFields(*impl_, table, [&](TableDef& def, std::vector<std::string>& sources) {
    checkNewField(def, field);
    def.Fields.push_back(field);
    // The empty entry keeps `sources` as long as the field list and marks the new field as having
    // no old one to copy from.
    sources.emplace_back();
  });
}

void Database::DeleteField(const std::string& table, const std::string& field) {
  if (!impl_) throw jetError(3420);
  changeFields(*impl_, table, [&](TableDef& def, std::vector<std::string>& sources) {
    int i = fieldIndex(def, field);
    if (i < 0) throw jetError(3265, kSrcFields);
    // A field that an index uses is not deleted: 3280 is raised, and the index has to go first.
    for (const auto& x : def.Indexes)
      for (const auto& f : x.Fields)
        if (sameName(f, field)) throw jetError(3280, kSrcFields);
    // Both lists lose the same position; erasing from one only would pair later fields with the
    // wrong old data.
    def.Fields.erase(def.Fields.begin() + i);
    sources.erase(sources.begin() + i);
  });
}

void Database::RenameField(const std::string& table, const std::string& from, const std::string& to) {
  if (!impl_) throw jetError(3420);
  // `sources` is left alone on purpose: it must go on naming the old field, whose rows the renamed
  // one takes over.
  changeFields(*impl_, table, [&](TableDef& def, std::vector<std::string>&) {
    int i = fieldIndex(def, from);
    if (i < 0) throw jetError(3265, kSrcFields);
    int j = fieldIndex(def, to);
    // j == i is let through, so a field can take a new spelling that sameName still counts as its
    // own name.
    if (to.empty() || (j >= 0 && j != i)) throw jetError(3191, kSrcFields);
    // Indexes refer to fields by name, so their lists must follow the rename or they would name a
    // field that no longer exists.
    for (auto& x : def.Indexes)
      for (auto& f : x.Fields)
        if (sameName(f, from)) f = to;
    def.Fields[static_cast<size_t>(i)].Name = to;
  });
}

void Database::AlterField(const std::string& table, const std::string& field, const FieldDef& changed) {
  if (!impl_) throw jetError(3420);
  changeFields(*impl_, table, [&](TableDef& def, std::vector<std::string>&) {
    int i = fieldIndex(def, field);
    if (i < 0) throw jetError(3265, kSrcFields);
    FieldDef next = changed;
    // An empty name in `changed` means the field keeps its present one.
    if (next.Name.empty()) next.Name = def.Fields[static_cast<size_t>(i)].Name;
    int j = fieldIndex(def, next.Name);
    if (j >= 0 && j != i) throw jetError(3191, kSrcFields);
    for (auto& x : def.Indexes)
      for (auto& f : x.Fields)
        if (sameName(f, field)) f = next.Name;
    // The whole definition is replaced, not merged: apart from an empty name, whatever the caller
    // left at its default takes effect.
    def.Fields[static_cast<size_t>(i)] = next;
  });
}

void Database::CreateIndex(const std::string& table, const IndexDef& index) {
  if (!impl_) throw jetError(3420);
  impl_->checkWritable(kSrcTableDefs);
  const TableDef* def = impl_->catalog().findTable(table);
  // A missing table gives 3371 here, not the 3265 that existingTable would raise.
  if (!def) throw jetError(3371);
  if (index.Fields.empty()) throw jetError(3264, kSrcTableDefs);
  for (const auto& x : def->Indexes) {
    if (sameName(x.Name, index.Name)) throw jetError(3375, kSrcTableDefs, def->Name, index.Name);
    // A table has at most one primary index.
    if (x.Primary && index.Primary) throw jetError(3283, kSrcTableDefs);
  }
  for (const auto& f : index.Fields)
    if (fieldIndex(*def, f) < 0) throw jetError(3265, kSrcTableDefs);
  // createIndex gets a separate copy, so it does not lean on the catalog's definition while the
  // schema changes.
  TableDef copy = *def;
  detail::createIndex(Engine::instance(), impl_->file(), copy, index);
}

std::vector<QueryDef> Database::QueryDefs() const {
  if (!impl_) throw jetError(3420);
  return impl_->catalog().queries();
}

std::optional<QueryDef> Database::GetQueryDef(const std::string& name) const {
  if (!impl_) throw jetError(3420);
  // Hands out a copy, so the caller's QueryDef outlives later changes to the catalog.
  if (const QueryDef* q = impl_->catalog().findQuery(name)) return *q;
  return std::nullopt;
}

void Database::CreateQueryDef(const std::string& name, const std::string& sql) {
  if (!impl_) throw jetError(3420);
  impl_->checkWritable(kSrcQueryDefs);
  if (name.empty()) throw jetError(3001, kSrcQueryDefs);
  if (impl_->catalog().findQuery(name) || impl_->catalog().findTable(name) || detail::isMetadataName(name))
    throw jetError(3012, kSrcQueryDefs, name);
  impl_->catalog().writeQuery(QueryDef{name, sql}, false);
  // Empties the statement cache and invalidates the catalogs, so no statement translated before
  // the query existed is used again.
  Engine::instance().schemaChanged();
}

void Database::SetQueryDefSQL(const std::string& name, const std::string& sql) {
  if (!impl_) throw jetError(3420);
  impl_->checkWritable(kSrcQueryDefs);
  const QueryDef* q = impl_->catalog().findQuery(name);
  if (!q) throw jetError(3265, kSrcQueryDefs);
  // Written under the stored q->Name, so the query keeps its original spelling even when the
  // caller's differs.
  impl_->catalog().writeQuery(QueryDef{q->Name, sql}, true);
  Engine::instance().schemaChanged();
}

void Database::DeleteQueryDef(const std::string& name) {
  if (!impl_) throw jetError(3420);
  impl_->checkWritable(kSrcQueryDefs);
  // Looked up first so that an unknown name raises 3265, and so that the erase uses the stored
  // spelling.
  const QueryDef* q = impl_->catalog().findQuery(name);
  if (!q) throw jetError(3265, kSrcQueryDefs);
  impl_->catalog().eraseQuery(q->Name);
  Engine::instance().schemaChanged();
}

}  // namespace dao
