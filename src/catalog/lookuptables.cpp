/*
 * Adds values to the lookup tables and deletes them, driven by one constant table that gives each
 * list its file, column, messages and in-use tests. A caller gets a list from lookupList and hands
 * it to addLookupValue or deleteLookupValue. Where checks apply, these ask holdsValue first, then
 * make the change through write, which wraps it in a transaction. The checks lean towards
 * refusing: a file or table that cannot be read counts as holding the value. Results may point
 * into the constant table, which stays unchanged while the program runs.
 */
#include "catalog/lookuptables.h"

#include <functional>
#include <optional>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "schema/tables.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using F = LookupFile;

// The order of the in-use tests matters twice: the first hit decides which title and text the user
// sees, and tests on one file must stand next to each other to share its opening. Table and column
// names go into the SQL text as they are, so they must be valid there unquoted; values travel as
// parameters.
const std::vector<LookupList>& lists() {
  static const std::vector<LookupList> all = {
      {"UN",
       F::Equipment,
       "Units",
       "Unit",
       "qryUnits",
       "This unit already exists!",
       "Unit has been added successfully.",
       true,
       "Unit has been deleted successfully.",
       {{F::Equipment,
         "Equip",
         {"e_WidthUnit", "e_HeightUnit", "e_DepthUnit", "e_WeightUnit"},
         "Active Item (DV)",
         "Cannot delete unit, it's currently assigned to an active record."},
        {F::Items,
         "gItems",
         {"UnitofMeasure"},
         "Active Item",
         "Cannot delete unit, it's currently assigned to an active item."},
        {F::Purchasing,
         "Details",
         {"UOM"},
         "Active Item (OB)",
         "Cannot delete unit, it's currently assigned to an active item."}}},
      {"CC",
       F::Equipment,
       "CostCenters",
       "Account",
       "qryCostCenters",
       "Cost center already exists!",
       "Cost Center has been added successfully.",
       true,
       "Cost Center has been deleted successfully.",
       {{F::Equipment,
         "Equip",
         {"e_CostCenter"},
         "Active Item (DV)",
         "Cannot delete cost center, it's currently assigned to an active record."},
        {F::Items,
         "gWH",
         {"CostCenter"},
         "Active Item",
         "Cannot delete cost center, it's currently assigned to an active warehouse."},
        {F::Purchasing,
         "Details",
         {"CostCenter"},
         "Active Item (OB)",
         "Cannot delete cost center, it's currently assigned to an active record."},
        {F::Maintenance,
         "gTasks",
         {"IHCostC", "ConCostC"},
         "Active Item (SB)",
         "Cannot delete cost center, it's currently assigned to an active record."},
        {F::Maintenance,
         "OpenWO",
         {"IHCostC", "ConCostC"},
         "Active Item (SB)",
         "Cannot delete cost center, it's currently assigned to an active record."}}},
      {"CU",
       F::Equipment,
       "Curr",
       "CurrType",
       "qryCurr",
       "Currency type already exists!",
       "Currency Type has been added successfully.",
       false,
       "Currency has been deleted successfully.",
       {{F::Equipment,
         "Equip",
         {"e_Curr"},
         "Active Item (DV)",
         "Cannot delete currency, it's currently assigned to an active record."},
        {F::Purchasing,
         "Details",
         {"Curr"},
         "Active Item (OB)",
         "Cannot delete currency, it's currently assigned to an active record."},
        {F::Items,
         "gItems",
         {"Currency"},
         "Active Item",
         "Cannot delete currency, it's currently assigned to an active item."}}},
      {"LC",
       F::Equipment,
       "Building",
       "Building",
       "qryBuilding",
       "This location already exists!",
       "Location has been added successfully.",
       false,
       "Location has been deleted successfully.",
       {{F::Equipment,
         "Equip",
         {"e_Bldg"},
         "Active Item (DV)",
         "Cannot delete location, it's currently assigned to an active record."},
        {F::Items,
         "gWH",
         {"Location"},
         "Active Item",
         "Cannot delete location, it's currently assigned to an active warehouse."}}},
      {"IT",
       F::Items,
       "ItemType",
       "Type",
       "qryItemType",
       "This item type already exists!",
       "Item type has been added successfully.",
       false,
       "Item type has been deleted successfully.",
       {{F::Items,
         "gItems",
         {"ItemType"},
         "Active Item",
         "Cannot delete item type, it's currently assigned to an active record."}}},
      {"ST",
       F::Items,
       "SubType",
       "SubType",
       "Select * from SubType",
       "",
       "Sub-Type has been added successfully.",
       false,
       "Sub-Type has been deleted successfully.",
       {}},
      {"LT",
       F::Items,
       "gLeadTimes",
       "LeadTime",
       "qryLeadTime",
       "This lead time already exists!",
       "Lead time has been added successfully.",
       false,
       "Lead time has been deleted successfully.",
       {{F::Items,
         "gItems",
         {"LeadTime"},
         "Active Item",
         "Cannot delete Lead Time, it's currently assigned to an active record."}}},
  };
  return all;
}

// The folder of a file; nullopt when its sibling add-in is absent and its tests are skipped.
std::optional<std::string> folderOf(LookupFile file) {
  const host::HostContext& c = host::ctx();
  switch (file) {
    case F::Items:
      return c.DataPath;
    case F::Equipment:
      return c.DravlinDataPath;
    case F::Purchasing:
      if (!siblingPresent(c.OmbraneDataPath)) return std::nullopt;
      return c.OmbraneDataPath;
    case F::Maintenance:
      if (!siblingPresent(c.SorbeckDataPath)) return std::nullopt;
      return c.SorbeckDataPath;
  }
  return std::nullopt;
}

// Must stay in step with folderOf, as openFile joins the two results into one database location.
const char* fileName(LookupFile file) {
  switch (file) {
    case F::Items:
      return schema::file::gTalm;
    case F::Equipment:
      return "gEInfo.mdb";
    case F::Purchasing:
      return "gOBMain.mdb";
    case F::Maintenance:
      return "gTasks.mdb";
  }
  return "";
}

dao::Database openFile(LookupFile file) {
  // The lists themselves live in Items or Equipment files, for which folderOf gives a folder in
  // every case, and deleteLookupValue skips a test whose file has none before it gets here.
  return openDataFile(folderOf(file).value_or(""), fileName(file));
}

// Whether a row of `table` holds the value in one of `columns`. A test that cannot be made counts
// as a hit, so nothing is added or deleted on a guess; a column the table does not have (an
// upgraded gItems has no LeadTime any more) holds no value.
bool holdsValue(dao::Database& db, const char* table, const std::vector<const char*>& columns,
                const std::string& value) {
  bool found = true;
  host::ignoreErrors([&] {
    std::optional<dao::TableDef> def = db.GetTableDef(table);
    // Without the table `found` is still true, so the value counts as held.
    if (!def) return;
    std::string where;
    dao::Params params;
    for (const char* column : columns) {
      // Naming a missing column would make the whole query fail and so count as a hit, even where
      // the other columns could be tested.
      if (def->field(column) == nullptr) continue;
      where += (where.empty() ? "" : " or ") + std::string(column) + " = ?";
      // One parameter for each placeholder: for gTasks the condition becomes "IHCostC = ? or
      // ConCostC = ?" and the value is pushed twice.
      params.push_back(value);
    }
    // With no column left there is nothing to ask and the answer is no; otherwise a single
    // matching row is enough.
    found = !where.empty() &&
            !db.OpenRecordset(std::string("Select * from ") + table + " where " + where, params).EOF_();
  });
  return found;
}

// Runs one change on the list's file in a transaction; false (LastError recorded) when it failed.
bool write(LookupFile file, const std::function<void(dao::Database&)>& change) {
  try {
    // The transaction begins before the file is opened and is committed after it is closed, so all
    // that `change` reads and writes falls inside it. An error at any step, the commit included,
    // ends in the handler below.
    dao::BeginTrans();
    dao::Database db = openFile(file);
    change(db);
    db.Close();
    host::commitTransaction();
    return true;
  } catch (...) {
    // Recorded ahead of the rollback, so that the message shown to the user can give the reason
    // the change failed.
    host::recordLastError();
    host::ignoreErrors([] {
      // BeginTrans itself may have failed, so there may be nothing to roll back.
      if (dao::InTransaction()) dao::Rollback();
    });
    return false;
  }
}

}  // namespace

// Codes must match exactly, case included: "un" finds nothing. The pointer returned stays valid,
// because the table is a constant static.
const LookupList* lookupList(const std::string& code) {
  for (const LookupList& l : lists())
    if (code == l.code) return &l;
  return nullptr;
}

LookupOutcome addLookupValue(const LookupList& list, const std::string& value) {
  // The sub-types have an empty duplicateText, so both duplicate checks are left out and the same
  // value can be stored again.
  if (*list.duplicateText) {
    // Asked first on its own: a file that cannot be read refuses the value as a duplicate.
    bool duplicate = true;
    host::ignoreErrors([&] {
      dao::Database db = openFile(list.file);
      duplicate = holdsValue(db, list.table, {list.column}, value);
    });
    if (duplicate) return {LookupChange::Duplicate};
  }
  const std::string sql = std::string("Insert into ") + list.table + " (" + list.column + ") values (?)";
  // Asked again in the insert's transaction: a value another user added meanwhile is not stored twice.
  bool duplicate = false;
  // write reports only success or failure, so the second answer comes out through the captured
  // `duplicate`. When the value is found, nothing is inserted, the transaction still commits and
  // the outcome is Duplicate.
  const bool done = write(list.file, [&](dao::Database& db) {
    duplicate = *list.duplicateText && holdsValue(db, list.table, {list.column}, value);
    if (!duplicate) db.Execute(sql, {value});
  });
  // Tested first, because after a failed write `duplicate` may still be false although nothing was
  // stored.
  if (!done) return {LookupChange::Failed};
  return {duplicate ? LookupChange::Duplicate : LookupChange::Done};
}

LookupOutcome deleteLookupValue(const LookupList& list, const std::string& value, bool useConstraints) {
  if (useConstraints) {
    // Empty at the start, so the first test that is run opens its file. For a cost center with
    // both sibling add-ins present, the five tests take four openings, since gTasks and OpenWO
    // share one.
    std::optional<LookupFile> openFileKind;
    dao::Database db;
    for (const InUseTest& test : list.inUseTests) {
      // An absent sibling add-in is taken to hold no values, so its tests do not block the delete.
      if (!folderOf(test.file)) continue;
      // Consecutive tests on one file share one opening of it.
      if (openFileKind != test.file) {
        host::ignoreErrors([&] { db.Close(); });
        // A fresh object replaces the old one before the open is tried. If that open fails, isOpen
        // is false and the delete is refused; with the old object kept, the test could run against
        // the previous file.
        db = dao::Database();
        host::ignoreErrors([&] { db = openFile(test.file); });
        openFileKind = test.file;
      }
      if (!db.isOpen() || holdsValue(db, test.table, test.columns, value))
        return {LookupChange::InUse, &test};
    }
  }
  // Every row with the value goes, so a sub-type stored twice disappears in one delete. The number
  // of rows is not looked at: a value that is not there also gives Done.
  const std::string sql = std::string("Delete from ") + list.table + " where " + list.column + " = ?";
  return {write(list.file, [&](dao::Database& db) { db.Execute(sql, {value}); }) ? LookupChange::Done
                                                                                 : LookupChange::Failed};
}

}  // namespace catalog
