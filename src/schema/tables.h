// The layout of the add-in's database files: every table, column, type, size, zero-length rule and
// default value, in the current layout and in the layout a new installation starts from; the saved
// queries; the names that the rest of the program uses for files and tables.
//
// Usage:
//   dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gTalm, ...);
//   const dao::TableDef& t = schema::currentTable(schema::table::Inventory);
#pragma once

#include <string>
#include <vector>

#include "dao/types.h"

namespace schema {

namespace file {
inline constexpr const char* gTalm = "gTalm.mdb";  // items, stock lots, lookups, reports
inline constexpr const char* gCtrl = "gCtrl.mdb";  // settings, options, super users
inline constexpr const char* gXact = "gXact.mdb";  // transaction log
inline constexpr const char* vMain = "vMain.mdb";  // folder pointer, in the program folder
}  // namespace file

namespace table {
// gTalm.mdb
inline constexpr const char* gItems = "gItems";
inline constexpr const char* Inventory = "Inventory";
inline constexpr const char* gWH = "gWH";
inline constexpr const char* StockLoc = "StockLoc";
inline constexpr const char* MfgVend = "MfgVend";
inline constexpr const char* gSubs = "gSubs";
inline constexpr const char* gAssoc = "gAssoc";
inline constexpr const char* Relations = "Relations";
inline constexpr const char* Attach = "Attach";
inline constexpr const char* InvReserved = "InvReserved";
inline constexpr const char* ItemType = "ItemType";
inline constexpr const char* SubType = "SubType";
inline constexpr const char* gLeadTimes = "gLeadTimes";
inline constexpr const char* Reports = "Reports";
inline constexpr const char* Alerts = "Alerts";
inline constexpr const char* NotifyRules = "NotifyRules";
inline constexpr const char* XLBooked = "XLBooked";
// gCtrl.mdb
inline constexpr const char* eKeys = "eKeys";
inline constexpr const char* Controls = "Controls";
inline constexpr const char* SUser = "SUser";
// gXact.mdb and the transaction archives
inline constexpr const char* Trans = "Trans";
// vMain.mdb
inline constexpr const char* eConfig = "eConfig";
}  // namespace table

namespace query {
inline constexpr const char* LowItemsB = "LowItemsB";
inline constexpr const char* LowItemsF = "LowItemsF";
inline constexpr const char* fTYPE5 = "fTYPE5";
inline constexpr const char* fTYPE6 = "fTYPE6";
inline constexpr const char* DTYPE5 = "DTYPE5";
inline constexpr const char* DTYPE6 = "DTYPE6";
inline constexpr const char* qryItemType = "qryItemType";
inline constexpr const char* qryLeadTime = "qryLeadTime";
}  // namespace query

// The database files of a site. A transaction archive has the layout of Log.
enum class DataFile { Items, Settings, Log, Folders };

// The file's name ("gTalm.mdb", ...).
const char* fileName(DataFile f);

// Tables of a file in the current layout, with their columns in the order a new file defines
// them and the indexes the program adds for its look-ups.
const std::vector<dao::TableDef>& currentTables(DataFile f);
// Tables of a file as a new installation creates them, before any upgrade step.
const std::vector<dao::TableDef>& firstInstallationTables(DataFile f);
// A table of the current layout by name (any case); throws std::out_of_range when unknown.
const dao::TableDef& currentTable(const std::string& name);

// Saved queries of gTalm.mdb in the current layout and in a new installation.
const std::vector<dao::QueryDef>& currentQueries();
const std::vector<dao::QueryDef>& firstInstallationQueries();

// The number of option columns of Controls (A0 to A55).
inline constexpr int OptionCount = 56;

}  // namespace schema
