// The stored rows the alert windows load and write back: the alert conditions (Alerts) and the
// notification rules (NotifyRules). Each write runs inside its caller's attempt and first asks
// whether the rows it writes over, replaces or deletes still hold what the window loaded; where
// one does not, it writes nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "shared/loadedrows.h"

namespace alerts {

// Alert conditions.
struct AlertRow {
  std::string type, user, priority;  // trimmed, as stored
};
std::vector<AlertRow> readAlertRows(dao::Database& db);
// The Alerts rows of one account and type, as a window keeps them for a change or a delete.
shared::LoadedRows readAlertCondition(dao::Database& db, const std::string& account, const std::string& type);

// The condition an editor changes: its account and type as shown, and its rows as loaded.
struct EditedAlert {
  std::string account, type;
  shared::LoadedRows rows;
};
enum class AlertWrite { Written, Exists, ChangedMeanwhile };
// Stores the condition `account`, `type`, `priority`: a new one (`edited` null), or in place of
// `edited`. Any save but an edit that keeps the account and the type is refused (Exists) when a
// condition of the account and type is stored already.
AlertWrite writeAlertCondition(dao::Database& db, const std::string& account, const std::string& type,
                               const std::string& priority, const EditedAlert* edited);
// Deletes every condition equal to the three values; false (nothing deleted) when the rows of the
// account and type are no longer those `loaded` holds.
bool deleteAlertCondition(dao::Database& db, const shared::LoadedRows& loaded, const std::string& account,
                          const std::string& type, const std::string& priority);

// Notification rules: the accounts of one rule, as a window loads them.
struct RuleRows {
  std::vector<std::string> accounts;  // upper-cased and trimmed
  shared::LoadedRows rows;
};
RuleRows readRuleRows(dao::Database& db, const std::string& rule);
// Replaces the rows of each rule whose accounts (upper-cased and trimmed; blanks left out) differ
// from the rows loaded; false (nothing written) when the stored rows of such a rule are no longer
// those loaded. `rules` pairs each rule's name with its accounts and its rows as loaded.
struct RuleChange {
  std::string rule;
  std::vector<std::string> accounts;
  const shared::LoadedRows* loaded;
};
bool writeRuleRows(dao::Database& db, const std::vector<RuleChange>& rules);

}  // namespace alerts
