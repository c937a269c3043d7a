// Table layouts on SQLite: column definitions that enforce the Jet field attributes, and the
// table rebuild through which every change of a table's fields keeps its rows.
#pragma once

#include <string>
#include <vector>

#include "dao/types.h"

struct sqlite3;

namespace dao::detail {

struct FileEntry;
class Engine;

// The SQL function, registered on the connection, that writes a date serial as the runtime's text.
inline constexpr const char* kDateTextFunction = "dao_datetext";
void registerDateText(sqlite3* db);

// Creates the table, its indexes and its metadata.
void createTable(Engine& engine, FileEntry& file, const TableDef& def);
void dropTable(Engine& engine, FileEntry& file, const std::string& name);
// Rebuilds `oldDef` as `newDef`; sources[i] is the old field that fills newDef.Fields[i]
// (empty: a new field, no value). Rows keep their order and values, converted to the new types.
void rebuildTable(Engine& engine, FileEntry& file, const TableDef& oldDef, const TableDef& newDef,
                  const std::vector<std::string>& sources);
void createIndex(Engine& engine, FileEntry& file, const TableDef& def, const IndexDef& index);
void dropIndex(Engine& engine, FileEntry& file, const TableDef& def, const std::string& name);

// The SQL DEFAULT clause of a DefaultValue text ("0", "'NO'", "\"\"", "True"); empty when the
// expression is not a constant.
std::string defaultClause(const FieldDef& f);

}  // namespace dao::detail
