// The data files every area opens, and how their fields read as text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "vb/variant.h"

namespace shared {

// A field value as text: Null and Empty read as "".
std::string textOf(const vb::Variant& value);

// A folder that is empty after trimming means the sibling add-in is absent.
bool siblingPresent(const std::string& folder);
bool equipmentAddInPresent();

// The database file `file` in `folder` ("<folder>\<file>"), opened shared and writable with the
// database password.
dao::Database openDataFile(const std::string& folder, const std::string& file);
// gTalm.mdb in DataPath; gEInfo.mdb in DravlinDataPath.
dao::Database openItemDatabase();
dao::Database openEquipmentFile();
// gXact.mdb, the transaction log, in DataPath.
dao::Database openLogDatabase();

// Every item as the item lists show it, in the table's order: its number (trimmed, upper case)
// and its entry "NUMBER: DESCRIPTION", the description trimmed and upper case too unless
// `descriptionAsStored`. Errors are the caller's to report.
std::vector<std::pair<std::string, std::string>> readItemEntries(bool descriptionAsStored = false);

}  // namespace shared
