/*
 * Keeps an item file's low-stock query and alert wording in step with one yes/no trigger. The flag
 * read from the settings file goes through the caller to mirrorReorderTrigger, which compares the
 * stored texts with those that the two text functions give for it and writes only on a difference.
 */
#include "schema/reordertrigger.h"

#include <optional>

#include "schema/sqltexts.h"
#include "schema/tables.h"
#include "schema/techniques.h"
#include "vb/convert.h"

namespace schema {

bool storedReorderTrigger(dao::Database& settings) {
  dao::Recordset rs = settings.OpenRecordset("Select [Value] from eKeys where Variable = 'REQOPT'");
  if (rs.EOF_()) return false;
  return vb::Val(detail::textOf(rs["Value"])) != 0;
}

const char* lowItemsText(bool atOrBelow) {
  return atOrBelow ? sql::LowItemsF_AtOrBelow : sql::LowItemsF_Below;
}

const char* reorderAlertType(bool atOrBelow) {
  return atOrBelow ? "AT OR BELOW REORDER POINT" : "BELOW REORDER POINT";
}

void rewordReorderAlerts(dao::Database& items, bool atOrBelow) {
  // The flag and its negation give the two wordings: with true, BELOW REORDER POINT becomes AT OR
  // BELOW REORDER POINT.
  items.Execute("Update Alerts set AlertType = ? where AlertType = ?",
                {reorderAlertType(atOrBelow), reorderAlertType(!atOrBelow)});
}

void mirrorReorderTrigger(dao::Database& items, bool atOrBelow) {
  const std::optional<dao::QueryDef> low = items.GetQueryDef(query::LowItemsF);
  if (!low)
    items.CreateQueryDef(query::LowItemsF, lowItemsText(atOrBelow));
  else if (low->SQL != lowItemsText(atOrBelow))
    items.SetQueryDefSQL(query::LowItemsF, lowItemsText(atOrBelow));
  dao::Recordset other =
      items.OpenRecordset("Select AlertType from Alerts where AlertType = ?", {reorderAlertType(!atOrBelow)});
  const bool reworded = !other.EOF_();
  // Closed first, so that no read of Alerts is open during the update.
  other.Close();
  if (reworded) rewordReorderAlerts(items, atOrBelow);
}

}  // namespace schema
