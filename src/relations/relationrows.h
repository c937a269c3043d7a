// The Relations rows of one part as its parent relationships window reads them, and the change
// of the quantity of one of its relations.
#pragma once

#include <string>
#include <vector>

#include "dao/dao.h"
#include "shared/loadedrows.h"

namespace relations {

struct ParentRow {
  std::string parent;  // upper-cased and trimmed
  std::string qty;     // trimmed
};

// The parents of `child` with the quantity of each, in the order the table returns them.
std::vector<ParentRow> readParentRows(dao::Database& db, const std::string& child);

// The Relations rows of one parent and child, as a window keeps them for a later change.
shared::LoadedRows readRelationRows(dao::Database& db, const std::string& parent, const std::string& child);

// Sets the quantity of the relation of `parent` and `child`, unless its rows are no longer those
// `loaded` holds, or none were loaded: then nothing is written and false comes back. Runs inside
// the caller's attempt.
bool writeRelationQty(dao::Database& db, const shared::LoadedRows& loaded, const std::string& parent,
                      const std::string& child, const std::string& qty);

}  // namespace relations
