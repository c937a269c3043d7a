// The eKeys rows of gCtrl.mdb that a settings window loads and writes back: the window keeps the
// rows of its variables as it read them, and its save writes a value only while the row of every
// variable it writes still holds what was read.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "shared/loadedrows.h"

namespace shared {

// The eKeys row of each variable, as a window loads them.
std::map<std::string, LoadedRows> readKeyRows(dao::Database& db, const std::vector<std::string>& variables);

// Writes each (variable, value) in order, adding a row that is missing; false (nothing written)
// when the row of one of them is no longer what `loaded` holds for it. Inside the save's attempt.
bool writeKeyRows(dao::Database& db, const std::map<std::string, LoadedRows>& loaded,
                  const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace shared
