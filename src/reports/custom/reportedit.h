// The data routines of the report editor: one report read, saved, deleted or created in the
// Reports table of gTalm.mdb. Values are bound; the statement is stored with every apostrophe
// written as "~".
#pragma once

#include <optional>
#include <string>

namespace reports {

struct StoredReport {
  std::string RepSQL;     // as stored (tildes)
  std::string MinAccess;  // '0', '1' or '2' (or whatever is stored)
};

// VM224 after the retries; nullopt then.
std::optional<StoredReport> SelectStoredReport(const std::string& title);
// VM221 after the retries; false then.
bool SaveStoredReport(const std::string& title, const std::string& storedSql, const std::string& minAccess);
// VM220 after the retries; false then.
bool DeleteStoredReport(const std::string& title);
// Creates the report (statement " ", access '0') unless a report of that title exists (compared
// without regard to case). VM229 after the retries.
enum class CreateOutcome { Created, Exists, Failed };
CreateOutcome CreateStoredReport(const std::string& title);

}  // namespace reports
