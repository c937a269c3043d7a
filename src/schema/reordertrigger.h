// The reorder trigger as the site's files keep it: REQOPT of gCtrl.mdb ("0": an item location is
// reordered below its reorder point, "1": at or below it) and, following it in gTalm.mdb, the
// saved query LowItemsF and the wording of the reorder-point alert conditions. A change is
// written to both files in one attempt; an item file that comes from elsewhere (a restored
// backup) is brought into line with the site's REQOPT before it is used.
#pragma once

#include "dao/dao.h"

namespace schema {

// The trigger that REQOPT of the settings file holds, read as the settings loader reads it: a
// value whose number is not 0 is "at or below"; no row, an empty or Null value is "below".
bool storedReorderTrigger(dao::Database& settings);

// LowItemsF's text under the trigger.
const char* lowItemsText(bool atOrBelow);
// The AlertType of the reorder-point conditions under the trigger.
const char* reorderAlertType(bool atOrBelow);

// Gives every reorder-point condition of the item file the trigger's wording; conditions of the
// other kinds stay as they are.
void rewordReorderAlerts(dao::Database& items, bool atOrBelow);

// Brings the item file's part of the trigger into line with the trigger: LowItemsF holds the
// trigger's text (made when missing) and the conditions its wording. Writes nothing where they
// agree already.
void mirrorReorderTrigger(dao::Database& items, bool atOrBelow);

}  // namespace schema
