// Jet's error numbers and texts, and the mapping of SQLite failures onto them.
#pragma once

#include <string>

#include "dao/types.h"

struct sqlite3;

namespace dao::detail {

// Error sources as DAO names them.
inline constexpr const char* kSrcDatabase = "DAO.Database";
inline constexpr const char* kSrcWorkspace = "DAO.Workspace";
inline constexpr const char* kSrcDBEngine = "DAO.DBEngine";
inline constexpr const char* kSrcRecordset = "DAO.Recordset";
inline constexpr const char* kSrcField = "DAO.Field";
inline constexpr const char* kSrcFields = "DAO.Fields";
inline constexpr const char* kSrcTableDefs = "DAO.TableDefs";
inline constexpr const char* kSrcQueryDefs = "DAO.QueryDefs";

// The engine's error `number` with its text; each "|" in the text takes the next argument.
Error jetError(int number, const char* source = kSrcDatabase, const std::string& arg1 = {},
               const std::string& arg2 = {});

// Turns the last failure of the connection into the engine error that Jet gives for it
// (constraint names carry Jet's number and the field they guard).
Error sqliteError(sqlite3* db, int rc, const char* source = kSrcDatabase);

// How many failures so far were another connection's lock (SQLite's busy or locked).
int& lockConflicts();

}  // namespace dao::detail
