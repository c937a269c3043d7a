/*
 * Reads one LoadedRows per variable and later uses them to decide whether a save may write.
 */
#include "shared/keyrows.h"

#include "host/settings.h"

namespace shared {

std::map<std::string, LoadedRows> readKeyRows(dao::Database& db, const std::vector<std::string>& variables) {
  std::map<std::string, LoadedRows> rows;
  for (const std::string& v : variables)
    rows[v] = LoadedRows::read(db, "Select Variable, [Value] from eKeys where Variable = ?", {v});
  return rows;
}

bool writeKeyRows(dao::Database& db, const std::map<std::string, LoadedRows>& loaded,
                  const std::vector<std::pair<std::string, std::string>>& values) {
  // All checks finish before the first write, so a mismatch in the last variable still leaves the
  // earlier ones unwritten. A variable absent from `loaded` is written unchecked.
  for (const auto& [variable, value] : values) {
    const auto found = loaded.find(variable);
    if (found != loaded.end() && !found->second.stillStored(db)) return false;
  }
  for (const auto& [variable, value] : values) host::writeKeyRow(db, variable, value);
  return true;
}

}  // namespace shared
