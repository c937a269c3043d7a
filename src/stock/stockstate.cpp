/*
 * Holds the module's one state object, created on first use, and its reset.
 */
#include "stock/stockstate.h"

#include "shared/stocklevels.h"

namespace stock {

StockState& stockState() {
  static StockState state;
  return state;
}

void resetStockState() {
  stockState() = StockState{};
  shared::stockLevels() = shared::PendingStockLevels{};
}

}  // namespace stock
