/*
 * Reads and writes the rows of Alerts and NotifyRules through a database its caller has opened.
 * The readers hand out LoadedRows beside the display values, and the writers compare these with
 * the table before their first delete. A mismatch comes back as a result, not as an error, so the
 * caller can tell it from a failed write. Replacing is a delete followed by an insert, which is
 * why both belong in one attempt of the caller.
 */
#include "alerts/alertrows.h"

#include "shared/datafiles.h"
#include "vb/strings.h"

namespace alerts {

std::vector<AlertRow> readAlertRows(dao::Database& db) {
  std::vector<AlertRow> rows;
  dao::Recordset rs = db.OpenRecordset("Select * from Alerts");
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({vb::Trim(shared::textOf(rs["AlertType"].Value())),
                    vb::Trim(shared::textOf(rs["AlertUser"].Value())),
                    vb::Trim(shared::textOf(rs["AlertPr"].Value()))});
  return rows;
}

shared::LoadedRows readAlertCondition(dao::Database& db, const std::string& account,
                                      const std::string& type) {
  return shared::LoadedRows::read(
      db, "Select AlertUser, AlertType, AlertPr from Alerts where AlertUser = ? and AlertType = ?",
      {account, type});
}

AlertWrite writeAlertCondition(dao::Database& db, const std::string& account, const std::string& type,
                               const std::string& priority, const EditedAlert* edited) {
  // A condition the window never read is not written over.
  if (edited != nullptr && (!edited->rows.isRead() || !edited->rows.stillStored(db)))
    return AlertWrite::ChangedMeanwhile;
  // An edit that keeps the account and the type replaces its condition; any other save would add
  // a second condition when one exists already for the account and type.
  const bool keepsKey =
      edited != nullptr && vb::equalsText(account, edited->account) && vb::equalsText(type, edited->type);
  // An edit of BOB/ADDED that only changes the priority skips this search, as it would find the
  // condition being edited. Moving it to BOB/EDITED does search, and is refused if that pair is
  // stored.
  if (!keepsKey &&
      !db.OpenRecordset("Select * from Alerts where AlertUser = ? and AlertType = ?", {account, type}).EOF_())
    return AlertWrite::Exists;
  // For an edit that keeps its key this removes the old condition; when the key changes, the
  // second delete does.
  db.Execute("Delete * from Alerts where AlertUser = ? and AlertType = ?", {account, type});
  if (edited != nullptr)
    db.Execute("Delete * from Alerts where AlertUser = ? and AlertType = ?", {edited->account, edited->type});
  db.Execute("Insert into Alerts (AlertUser, AlertType, AlertPr) values (?, ?, ?)",
             {account, type, priority});
  return AlertWrite::Written;
}

bool deleteAlertCondition(dao::Database& db, const shared::LoadedRows& loaded, const std::string& account,
                          const std::string& type, const std::string& priority) {
  if (!loaded.isRead() || !loaded.stillStored(db)) return false;
  // The comparison covers the account and type, the delete the priority too: a condition of the
  // same pair with another priority stays.
  db.Execute("Delete * from Alerts where AlertUser = ? and AlertType = ? and AlertPr = ?",
             {account, type, priority});
  return true;
}

RuleRows readRuleRows(dao::Database& db, const std::string& rule) {
  RuleRows read;
  read.rows = shared::LoadedRows::read(db, "Select Account, Rule from NotifyRules where Rule = ?", {rule});
  dao::Recordset rs = db.OpenRecordset("Select * from NotifyRules where Rule = ?", {rule});
  for (; !rs.EOF_(); rs.MoveNext())
    read.accounts.push_back(vb::Trim(vb::UCase(shared::textOf(rs["Account"].Value()))));
  return read;
}

bool writeRuleRows(dao::Database& db, const std::vector<RuleChange>& rules) {
  // Three passes: find the changed rules, check them all, then write. A conflict in the last rule
  // thus leaves the first one unwritten too.
  std::vector<std::pair<const RuleChange*, std::vector<std::vector<vb::Variant>>>> changed;
  for (const RuleChange& r : rules) {
    std::vector<std::vector<vb::Variant>> rows;
    for (const std::string& entry : r.accounts) {
      const std::string account = vb::Trim(vb::UCase(entry));
      if (account.empty()) continue;  // the column refuses an empty account
      // Account before Rule, the column order of readRuleRows' query and of the insert below.
      rows.push_back({account, r.rule});
    }
    if (!r.loaded->sameAs(rows)) changed.emplace_back(&r, std::move(rows));
  }
  for (const auto& [r, rows] : changed)
    if (!r->loaded->stillStored(db)) return false;
  for (const auto& [r, rows] : changed) {
    // A rule whose account list is now empty ends here with no rows.
    db.Execute("Delete * from NotifyRules where Rule = ?", {r->rule});
    for (const std::vector<vb::Variant>& row : rows)
      db.Execute("Insert into NotifyRules(Account, Rule) values (?, ?)", row);
  }
  return true;
}

}  // namespace alerts
