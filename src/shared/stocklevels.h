// The pending stock levels of the item being edited: filled by the main window's item buttons and
// the item load, shown and changed by the stock levels editor (frmPoints), applied to Inventory by
// the item save. Rows are 1 to the upper bound; element 0 stays empty. A reorder point of "DEL"
// marks a row whose Inventory rows the save deletes. The six lists always share one upper bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shared {

struct PendingStockLevels {
  std::vector<std::string> SLWarehouse{""};
  std::vector<std::string> SLStockLoc{""};
  std::vector<std::string> SLOnHand{""};      // "0.0##"
  std::vector<std::string> SLReOrderPT{""};   // "0.0##" or "DEL"
  std::vector<std::string> SLReOrderQty{""};  // "0.0##" or "DEL"
  std::vector<std::string> SLMaxQty{""};      // "0.0##" or "DEL"
  double SLCount = 0;                         // rows 1 to SLCount are the ones the item save applies
  std::int16_t SLAddedCount = 0;              // rows the stock levels editor added since it was loaded
  double SLGridRows = 0;                      // sizes the editor's grid when it opens
};

// The pending stock levels of the process.
PendingStockLevels& stockLevels();

// The upper bound of the six lists.
int pendingUpperBound();
// Empties the six lists to bounds 0 to 0.
void emptyPendingLevels();
// Gives the six lists bounds 0 to `upper`, keeping their contents.
void resizePendingLevels(int upper);

}  // namespace shared
