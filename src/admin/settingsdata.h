// The data routines of the settings windows. The eKeys rows of gCtrl.mdb that such a window
// shows and writes back: the window keeps the values it showed when it opened, and the rows of
// those variables as they were stored then; its save writes only the values its user changed,
// and only while each of those rows still holds what was read, so that two administrators
// changing different settings both keep theirs.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "shared/loadedrows.h"

namespace admin {

class StoredKeys {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;  // variable, value

  // At opening: the values the window shows, and their rows as stored now (a row that cannot be
  // read is not compared).
  void load(Values shown);

  // The variables whose value in `now` differs from the one shown at opening.
  std::vector<std::string> changed(const Values& now) const;

  // Inside a save's attempt, before any write: true when every row of a changed variable still
  // holds what was read at opening.
  bool stillStored(dao::Database& settings, const Values& now) const;

  // Inside the save's attempt: when every row of a changed variable still holds what was read
  // at opening, writes the changed values (and no other) to gCtrl.mdb's eKeys, all but
  // `writtenElsewhere` (a variable its caller stores with more than its row), and returns true;
  // else writes nothing and returns false. Errors pass to the caller.
  bool saveChanged(const Values& now, const std::string& writtenElsewhere = "") const;

  // The value shown at opening ("" for a variable not shown).
  std::string shown(const std::string& variable) const;

 private:
  Values shown_;
  std::map<std::string, shared::LoadedRows> stored_;
};

// gCtrl.mdb of the data folder, opened for writing.
dao::Database openSettingsFile();

// Makes a reorder trigger effective: the saved query LowItemsF (below: "Q < RP", at or below:
// "Q <= RP"), the REQOPT setting, the wording of the reorder-point alert conditions and
// ReorderAtOrBelow. Errors pass to the caller.
void storeReorderTrigger(bool atOrBelow);

}  // namespace admin
