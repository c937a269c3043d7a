/*
 * Holds one process-wide set of six parallel lists; emptying and resizing both go through
 * eachList, so either call leaves the six with equal bounds.
 */
#include "shared/stocklevels.h"

#include <algorithm>

namespace shared {

namespace {

template <class F>
void eachList(PendingStockLevels& s, F&& f) {
  for (std::vector<std::string>* list :
       {&s.SLWarehouse, &s.SLStockLoc, &s.SLOnHand, &s.SLReOrderPT, &s.SLReOrderQty, &s.SLMaxQty})
    f(*list);
}

}  // namespace

PendingStockLevels& stockLevels() {
  static PendingStockLevels levels;
  return levels;
}

int pendingUpperBound() {
  return std::max(0, static_cast<int>(stockLevels().SLWarehouse.size()) - 1);
}

void emptyPendingLevels() {
  eachList(stockLevels(), [](std::vector<std::string>& list) { list.assign(1, ""); });
}

void resizePendingLevels(int upper) {
  eachList(stockLevels(), [upper](std::vector<std::string>& list) {
    // A negative bound counts as 0, so element 0 survives; an upper of 3 gives four elements, new
    // ones empty.
    list.resize(static_cast<std::size_t>(std::max(0, upper)) + 1);
  });
}

}  // namespace shared
