/*
 * Supplies the building blocks of an upgrade step and the transaction around it. runStep() hands
 * the step a StepFiles, which opens each database when first asked for, and the step passes those
 * databases to the helpers below. The helpers look at what the file holds before they change it,
 * which is what makes a repeated step harmless.
 */
#include "schema/techniques.h"

#include <algorithm>

#include "host/context.h"
#include "host/retry.h"
#include "schema/fielddefs.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace schema::detail {

// The name starts with a backslash because it is appended directly to the folder path. Asking
// again for a file that is open returns the same connection.
dao::Database& StepFiles::open(dao::Database& db, const char* name) {
  if (!db.isOpen()) db = dao::OpenDatabase(dataPath_ + name, false, false, dao::connectString());
  return db;
}

dao::Database& StepFiles::items() {
  return open(items_, "\\GTALM.MDB");
}
dao::Database& StepFiles::settings() {
  return open(settings_, "\\gCtrl.mdb");
}
dao::Database& StepFiles::log() {
  return open(log_, "\\gXact.mdb");
}

// Skips files the step did not open, so the call is valid at any point and may be repeated.
void StepFiles::close() {
  for (dao::Database* db : {&items_, &settings_, &log_})
    if (db->isOpen()) db->Close();
}

void runStep(const std::function<void(StepFiles&)>& work) {
  StepFiles files(host::ctx().DataPath);
  dao::BeginTrans();
  try {
    work(files);
    // The commit stands inside the try block so that a failed commit is rolled back like a failed
    // step. The files stay open until the transaction has ended.
    host::commitTransaction();
  } catch (...) {
    dao::Rollback();
    files.close();
    throw;
  }
  files.close();
}

bool hasTable(const dao::Database& db, const std::string& table) {
  return db.GetTableDef(table).has_value();
}

bool hasField(const dao::Database& db, const std::string& table, const std::string& field) {
  auto def = db.GetTableDef(table);
  // A missing table gives false, just like a missing column.
  return def && def->field(field) != nullptr;
}

bool hasQuery(const dao::Database& db, const std::string& name) {
  return db.GetQueryDef(name).has_value();
}

bool createTable(dao::Database& db, const dao::TableDef& def) {
  bool created = false;
  if (!hasTable(db, def.Name)) {
    dao::TableDef bare = def;
    // Indexes are left to ensureIndexes() below, so new and existing tables get them the same way.
    // An existing Inventory that lacks one index gains it, and the result is still false.
    bare.Indexes.clear();
    db.CreateTable(bare);
    created = true;
  }
  ensureIndexes(db, def);
  return created;
}

void ensureIndexes(dao::Database& db, const dao::TableDef& def) {
  if (def.Indexes.empty()) return;
  auto existing = db.GetTableDef(def.Name);
  if (!existing) return;
  for (const auto& want : def.Indexes) {
    // Presence goes by name: an index whose columns change under the same name is not rebuilt in
    // existing files.
    bool present = std::any_of(existing->Indexes.begin(), existing->Indexes.end(),
                               [&](const dao::IndexDef& i) { return vb::equalsText(i.Name, want.Name); });
    // An index over a column that the file does not have yet is passed over without an error; a
    // later call adds it once the column exists.
    bool columnsThere = std::all_of(want.Fields.begin(), want.Fields.end(),
                                    [&](const std::string& f) { return existing->field(f) != nullptr; });
    if (!present && columnsThere) db.CreateIndex(def.Name, want);
  }
}

bool addField(dao::Database& db, const std::string& table, const dao::FieldDef& def) {
  // Only the name is compared, so an existing column keeps its type and size; changing those is
  // the work of retypeField().
  if (hasField(db, table, def.Name)) return false;
  db.AppendField(table, def);
  return true;
}

void retypeField(dao::Database& db, const std::string& table, const std::string& field, dao::DataType type,
                 int size, const std::string& copySql) {
  const bool fieldThere = hasField(db, table, field);
  const bool tempThere = hasField(db, table, "temp");
  if (!fieldThere && tempThere) {  // an earlier run stopped after dropping the old field
    db.RenameField(table, "temp", field);
    return;
  }
  // With both columns present the copy may be incomplete, so temp is dropped and the work starts
  // afresh. `copySql` must fill the column named temp.
  if (tempThere) db.DeleteField(table, "temp");
  dao::FieldDef temp;
  temp.Name = "temp";
  temp.Type = type;
  temp.Size = size;
  temp.AllowZeroLength = true;
  temp.DefaultValue = EmptyTextDefault;
  db.AppendField(table, temp);
  db.Execute(copySql);
  // The old field goes only after the copy has succeeded. The resume branch above relies on this
  // order: a temp that stands alone holds all the values.
  db.DeleteField(table, field);
  db.RenameField(table, "temp", field);
}

void replaceQuery(dao::Database& db, const std::string& name, const std::string& sql) {
  if (hasQuery(db, name)) db.DeleteQueryDef(name);
  db.CreateQueryDef(name, sql);
}

void settingRow(dao::Database& db, const std::string& variable, const std::string& value) {
  auto rs = db.OpenRecordset("SELECT Variable from eKeys where Variable = ?", {variable});
  bool present = !rs.EOF_();
  rs.Close();
  // An existing row keeps its value even if it differs from `value`. The brackets make the engine
  // read Value, a reserved word, as a column name.
  if (!present) db.Execute("Insert into eKeys (Variable, [Value]) values (?, ?)", {variable, value});
}

void markerRow(dao::Database& db, const std::string& key) {
  // markerPresent() tests for the row, not for its value.
  settingRow(db, key, "YES");
}

void optionColumn(dao::Database& db, int n) {
  addField(db, "Controls", optionColumnDef(n));
}

void reportRow(dao::Database& db, const std::string& title, const std::string& sql,
               const std::string& minAccess) {
  // The title alone decides, so a report whose SQL or access level was edited stays as it is.
  auto rs = db.OpenRecordset("Select RepTitle from Reports where RepTitle = ?", {title});
  bool present = !rs.EOF_();
  rs.Close();
  if (!present)
    db.Execute("Insert into Reports (RepTitle, RepSQL, MinAccess) values (?, ?, ?)", {title, sql, minAccess});
}

bool executeTolerated(dao::Database& db, const std::string& sql, const dao::Params& params) {
  try {
    db.Execute(sql, params);
    return true;
  } catch (const dao::Error&) {
    return false;
  }
}

std::string textOf(const dao::Field& f) {
  vb::Variant v = f.Value();
  // Null is handled before the conversion because CStr raises an error for it in Visual Basic.
  if (v.isNull() || v.isEmpty()) return "";
  return vb::CStr(v);
}

}  // namespace schema::detail
