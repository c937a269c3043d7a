// The seven lookup lists (units, cost centers, currencies, buildings, item types, sub-types, lead
// times), named by their two-letter lookup code, and the routines through which the lookup-table
// editor adds a value to a list or deletes one from it. Deletes run in-use tests across the
// add-in's own and the sibling add-ins' databases while USECONSTRAINTS is on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace catalog {

// Where a list's table, or an in-use test's table, lives.
enum class LookupFile {
  Items,        // gTalm.mdb in DataPath
  Equipment,    // gEInfo.mdb in DravlinDataPath
  Purchasing,   // gOBMain.mdb in OmbraneDataPath (skipped when that add-in is absent)
  Maintenance,  // gTasks.mdb in SorbeckDataPath (skipped when that add-in is absent)
};

struct InUseTest {
  LookupFile file;
  const char* table;
  std::vector<const char*> columns;
  const char* title;
  const char* text;
};

struct LookupList {
  const char* code;  // "UN", ...
  LookupFile file;
  const char* table;
  const char* column;
  const char* recordSource;   // what the lookup-table editor shows
  const char* duplicateText;  // "" when the list takes duplicates
  const char* addedText;
  bool addedBoxSkippable;  // the added box follows BypassConfirm
  const char* deletedText;
  std::vector<InUseTest> inUseTests;
};

// The list of a lookup code; nullptr for any other text.
const LookupList* lookupList(const std::string& code);

enum class LookupChange {
  Done,       // added or deleted
  Duplicate,  // add refused: the value is there (or the test could not be made)
  InUse,      // delete refused by an in-use test (or the test could not be made)
  Failed,     // the insert or delete failed; nothing changed; LastError holds the error
};

struct LookupOutcome {
  LookupChange change = LookupChange::Failed;
  const InUseTest* refusedBy = nullptr;  // for InUse
};

// The data steps: value as it is to be stored (upper case, not trimmed). Comparisons ignore case.
// The delete runs the list's in-use tests when useConstraints (the USECONSTRAINTS setting) is on.
LookupOutcome addLookupValue(const LookupList& list, const std::string& value);
LookupOutcome deleteLookupValue(const LookupList& list, const std::string& value, bool useConstraints);

// The maintenance routines the editor calls: mode 1 adds the editor's entry, mode 2 deletes the
// value of its grid's current cell; any other mode does nothing. They report to the user
// themselves and refresh the editor (and the warehouse editor's list for cost centers and
// buildings).
void MaintainUnits(std::int16_t mode);
void MaintainCostCenters(std::int16_t mode);
void MaintainCurrencies(std::int16_t mode);
void MaintainLocations(std::int16_t mode);
void MaintainSubTypes(std::int16_t mode);
void MaintainLeadTimes(std::int16_t mode);
void MaintainItemTypes(std::int16_t mode);
// The routine of a lookup code (none for another code).
void maintainLookup(const std::string& code, std::int16_t mode);

}  // namespace catalog
