/*
 * Keeps the eKeys values a settings window showed when it opened, together with the rows read at
 * that moment, and uses both when the window saves. The shown values tell which variables the user
 * changed, and the kept rows tell whether the table has moved on meanwhile. load therefore has to
 * run before saveChanged. The reorder trigger has a routine of its own, since it lives in both
 * databases.
 */
#include "admin/settingsdata.h"

#include <algorithm>

#include "dao/files.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "schema/reordertrigger.h"
#include "schema/tables.h"

namespace admin {

namespace {

dao::Database openItemFile() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
}

}  // namespace

dao::Database openSettingsFile() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\gCtrl.mdb", false, false, dao::connectString());
}

// An error ends the reading quietly: variables not reached by then get no entry in stored_, and
// stillStored passes over them.
void StoredKeys::load(Values shown) {
  shown_ = std::move(shown);
  stored_.clear();
  host::ignoreErrors([&] {
    dao::Database db = openSettingsFile();
    for (const auto& [variable, value] : shown_)
      stored_[variable] =
          shared::LoadedRows::read(db, "Select [Value] from eKeys where Variable = ?", {variable});
  });
}

std::string StoredKeys::shown(const std::string& variable) const {
  for (const auto& [name, value] : shown_)
    if (name == variable) return value;
  return "";
}

std::vector<std::string> StoredKeys::changed(const Values& now) const {
  std::vector<std::string> names;
  for (const auto& [variable, value] : now) {
    // Starts false, so a variable that was not shown at opening counts as changed.
    bool same = false;
    for (const auto& [name, before] : shown_)
      if (name == variable) same = before == value;
    if (!same) names.push_back(variable);
  }
  return names;
}

bool StoredKeys::stillStored(dao::Database& settings, const Values& now) const {
  for (const std::string& variable : changed(now)) {
    const auto row = stored_.find(variable);
    if (row != stored_.end() && !row->second.stillStored(settings)) return false;
  }
  return true;
}

bool StoredKeys::saveChanged(const Values& now, const std::string& writtenElsewhere) const {
  dao::Database settings = openSettingsFile();
  // Checked before the first write, so that a refusal leaves every row as it was.
  if (!stillStored(settings, now)) return false;
  const std::vector<std::string> names = changed(now);
  for (const auto& [variable, value] : now)
    if (variable != writtenElsewhere && std::find(names.begin(), names.end(), variable) != names.end())
      host::writeKeyRow(settings, variable, value);
  settings.Close();
  return true;
}

// Works in three steps, each closing its database before the next one opens the other.
void storeReorderTrigger(bool atOrBelow) {
  {
    dao::Database db = openItemFile();
    // The old query goes first, because a database cannot hold two saved queries of one name.
    db.DeleteQueryDef(schema::query::LowItemsF);
    db.CreateQueryDef(schema::query::LowItemsF, schema::lowItemsText(atOrBelow));
    db.Close();
  }
  {
    dao::Database db = openSettingsFile();
    host::writeKeyRow(db, "REQOPT", atOrBelow ? "1" : "0");
    db.Close();
  }
  {
    dao::Database db = openItemFile();
    schema::rewordReorderAlerts(db, atOrBelow);
    db.Close();
  }
  // The setting in use changes with the stores, once the attempt is committed.
  dao::AfterCommit([atOrBelow] { host::settings().ReorderAtOrBelow = atOrBelow ? 1 : 0; });
}

}  // namespace admin
