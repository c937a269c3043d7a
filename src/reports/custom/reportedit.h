// The data routines of the report editor: one report read, saved, deleted or created in the
// Reports table of gTalm.mdb. Values are bound; the statement is stored with every apostrophe
// written as "~". A save or a delete writes under the title the report was read with, and only
// while its row still holds what was read.
#pragma once

#include <optional>
#include <string>

#include "shared/loadedrows.h"

namespace reports {

struct StoredReport {
  std::string RepSQL;      // as stored (tildes)
  std::string MinAccess;   // '0', '1' or '2' (or whatever is stored)
  shared::LoadedRows row;  // the report's row as read, keyed by its title
};

// VM224 after the retries; nullopt then.
std::optional<StoredReport> SelectStoredReport(const std::string& title);

enum class StoredReportChange { Done, ChangedMeanwhile, Failed };
// Writes the statement and the access level given (a value left out is not written) over the
// report `loaded` holds; nothing when that row was changed or removed since it was read.
// VM221 after the retries.
StoredReportChange SaveStoredReport(const shared::LoadedRows& loaded,
                                    const std::optional<std::string>& storedSql,
                                    const std::optional<std::string>& minAccess);
// Deletes the report `loaded` holds unless its row was changed or removed since. VM220.
StoredReportChange DeleteStoredReport(const shared::LoadedRows& loaded);
// Creates the report (statement " ", access '0') unless a report of that title exists (compared
// without regard to case). VM229 after the retries.
enum class CreateOutcome { Created, Exists, Failed };
CreateOutcome CreateStoredReport(const std::string& title);

}  // namespace reports
