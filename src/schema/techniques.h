// The operations the upgrade steps are made of (internal to the schema area). Each one leaves the
// file in its target state whether or not an earlier, interrupted run got part of the way, so a
// step can always be run again whole: what exists is kept, a row that is there is not added twice.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dao/dao.h"

namespace schema::detail {

// The data files a step works on, opened from the data folder on first use (so a step touches
// its files in the order its work reaches them) and closed together at the end of the step.
class StepFiles {
 public:
  explicit StepFiles(std::string dataPath) : dataPath_(std::move(dataPath)) {}
  dao::Database& items();     // "\GTALM.MDB"
  dao::Database& settings();  // "\gCtrl.mdb"
  dao::Database& log();       // "\gXact.mdb"
  void close();

 private:
  dao::Database& open(dao::Database& db, const char* name);
  std::string dataPath_;
  dao::Database items_, settings_, log_;
};

// Runs one upgrade step as a whole: every file it touches commits together with its marker row,
// or nothing of it is kept and the error passes on.
void runStep(const std::function<void(StepFiles&)>& work);

bool hasTable(const dao::Database& db, const std::string& table);
bool hasField(const dao::Database& db, const std::string& table, const std::string& field);
bool hasQuery(const dao::Database& db, const std::string& name);

// Table creation (with the look-up indexes of the layout); a table that exists is kept.
// Returns true when the table was created.
bool createTable(dao::Database& db, const dao::TableDef& def);
// The look-up indexes of the layout's table that the file does not have yet.
void ensureIndexes(dao::Database& db, const dao::TableDef& def);
// Field addition; a field that exists is kept. Returns true when the field was added.
bool addField(dao::Database& db, const std::string& table, const dao::FieldDef& def);
// Field retype through a column named "temp": append temp with the new type, copy with
// `copySql` (the engine converts each value), delete the old field, rename temp. The field ends
// as the table's last column, admitting the empty string with the empty text as its default.
void retypeField(dao::Database& db, const std::string& table, const std::string& field, dao::DataType type,
                 int size, const std::string& copySql);
// Query replacement: the saved query ends with this SQL, whether or not it existed.
void replaceQuery(dao::Database& db, const std::string& name, const std::string& sql);
// Setting row of eKeys, added unless a row of that name exists.
void settingRow(dao::Database& db, const std::string& variable, const std::string& value);
// Marker row of a step ("YES").
void markerRow(dao::Database& db, const std::string& key);
// Option column An of Controls, added unless present.
void optionColumn(dao::Database& db, int n);
// Report row of Reports, added unless a report of that title exists.
void reportRow(dao::Database& db, const std::string& title, const std::string& sql,
               const std::string& minAccess);

// Runs a data statement whose failure leaves the rows as they were and is passed over (a row the
// engine refuses, e.g. an empty text where none is admitted). False when it failed.
bool executeTolerated(dao::Database& db, const std::string& sql, const dao::Params& params = {});

// A field's value as text, Null as the empty text.
std::string textOf(const dao::Field& f);

}  // namespace schema::detail
