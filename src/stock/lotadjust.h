// The lot changes of the inventory adjustment window: its editor's save and its delete. Each runs
// as one attempt that first compares the lot with the row the window loaded, so that a lot another
// user, program or host request drew from, changed or removed since is left as they left it.
#pragma once

#include <string>

#include "dao/dao.h"
#include "shared/loadedrows.h"

namespace stock {

// The row of one lot as the adjustment window keeps it, taken from the current record of a read
// of every column of the item's lots ("Select * from Inventory ...").
shared::LoadedRows loadedLot(const dao::Recordset& lots, const std::string& item);

enum class LotChange {
  Done,              // written and logged
  ChangedMeanwhile,  // the lot no longer holds what the window loaded; nothing written
  Failed,            // the attempts failed and were reported; nothing written
};

// One value of the editor: what it showed at opening and what its box holds at the save.
struct EditedValue {
  std::string before, after;
  bool changed() const { return before != after; }
};

struct LotEdit {
  std::string warehouse, stockLoc;
  EditedValue quantity, cost, received;  // as shown and logged ("0.0##", "0.00#", the date text)
  std::string storedReceived;            // the received date as it is stored when it changed
};

// Writes the values the user changed (and only those) to the lot and logs each change as an
// "ADJUSTMENT" row of the item the lot was loaded for. VM121.
LotChange adjustLot(const shared::LoadedRows& loaded, const LotEdit& edit);

// Deletes the lot and logs its removal. VM123.
LotChange deleteLot(const shared::LoadedRows& loaded, const std::string& item);

}  // namespace stock
