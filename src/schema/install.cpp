/*
 * Builds the database files of a new site from the first-installation layout and can carry them on
 * to the current one. Each file goes through createFile, which makes the tables before a callback
 * adds that file's own rows or queries. The upgrade steps run last, because they expect the files
 * to exist and the host context to point at them.
 */
#include "schema/install.h"

#include <functional>
#include <string>
#include <utility>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "schema/tables.h"
#include "schema/techniques.h"
#include "schema/upgrade.h"

namespace schema {

namespace {

// A new file with its tables (and look-up indexes), filled by `rows`, all in one transaction.
void createFile(const std::string& path, DataFile f, const std::function<void(dao::Database&)>& rows) {
  // The file is created before the transaction begins, so a rollback removes tables and rows but
  // not the file itself. Each file has its own transaction; a failure on a later one leaves the
  // earlier ones complete.
  dao::Database db = dao::CreateDatabase(path, dao::databasePassword());
  dao::BeginTrans();
  try {
    for (const dao::TableDef& t : firstInstallationTables(f)) detail::createTable(db, t);
    rows(db);
    host::commitTransaction();
  } catch (...) {
    dao::Rollback();
    throw;
  }
  db.Close();
}

}  // namespace

void createDataFiles(const std::string& dataPath) {
  createFile(dataPath + "\\" + file::gTalm, DataFile::Items, [](dao::Database& db) {
    for (const dao::QueryDef& q : firstInstallationQueries()) db.CreateQueryDef(q.Name, q.SQL);
  });
  createFile(dataPath + "\\" + file::gCtrl, DataFile::Settings, [](dao::Database& db) {
    static const std::pair<const char*, const char*> firstRows[] = {
        {"Tlog", "730"}, {"rptHeader", "0"}, {"rptFile", " "}};
    for (auto [variable, value] : firstRows)
      db.Execute("Insert into eKeys (Variable, [Value]) values (?, ?)", {variable, value});
    // The column list comes from the table layout, so the row follows it when a column is added.
    // Columns A1 and A2 would give "(A1,A2) values (0,0)".
    std::string columns, values;
    for (const dao::TableDef& t : firstInstallationTables(DataFile::Settings)) {
      if (t.Name != table::Controls) continue;
      for (const dao::FieldDef& f : t.Fields) {
        columns += (columns.empty() ? "" : ",") + f.Name;
        values += values.empty() ? "0" : ",0";
      }
    }
    db.Execute("Insert into Controls (" + columns + ") values (" + values + ")");
  });
  createFile(dataPath + "\\" + file::gXact, DataFile::Log, [](dao::Database&) {});
}

void createFolderPointer(const std::string& programPath, const std::string& activeDB,
                         const std::string& backupDB) {
  createFile(programPath + "\\" + file::vMain, DataFile::Folders, [&](dao::Database& db) {
    db.Execute("INSERT into eCONFIG (ActiveDB, BackupDB) values (?, ?)", {activeDB, backupDB});
  });
}

void installCurrentLayout(const std::string& programPath, const std::string& dataPath) {
  createFolderPointer(programPath, dataPath, dataPath);
  createDataFiles(dataPath);
  // Set before the steps, which take no path of their own. The folder pointer above names the same
  // folder for data and backup.
  host::ctx().DataPath = dataPath;
  for (const UpgradeStep& step : upgradeSteps()) step.Run();
  UpgradeAfterSteps();
}

}  // namespace schema
