// The data of the cost-center bulk change: the equipment add-in's cost centers, the items and
// logged transactions charged to one of them, and the change itself. Each throws dao::Error;
// the window runs them inside its own attempt.
#pragma once

#include <string>
#include <vector>

#include "shared/loadedrows.h"

namespace bulk {

// Every Account of CostCenters in gEInfo.mdb, trimmed and upper-cased (Null as empty), in the
// table's order.
std::vector<std::string> ReadCostCenterAccounts();

// The items whose own cost center is `from`, and (when `withLog`) the logged transactions
// charged to it that name an item; with the rows counted, which the change compares.
struct ChargedCounts {
  long items = 0;
  long transactions = 0;
  shared::LoadedRows itemRows;
  shared::LoadedRows transactionCount;
};
ChargedCounts CountCharged(const std::string& from, bool withLog);

// Moves the items (and, when `withLog`, the logged transactions) from one cost center to the
// other, letter case aside, one statement per file: the rows `counted` (what the user was asked
// about). False, with nothing changed, when another user or program changed which rows are
// charged to `from` since they were counted.
bool ChangeCostCenter(const std::string& from, const std::string& to, bool withLog,
                      const ChargedCounts& counted);

}  // namespace bulk
