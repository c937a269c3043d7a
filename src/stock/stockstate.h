// The module state of the warehouse and stock-location windows: the editing mode of the warehouse
// editor, the name the stock-location dialogs hand back.
// The pending stock levels of the item being edited are shared/stocklevels.h.
#pragma once

#include <string>


namespace stock {

struct StockState {
  std::string WHEditMode;      // "ADD", "EDIT" or "COPY": what SaveWarehouse does
  std::string StockLocResult;  // the stock location just saved; "" when the dialog closed without one
};

// The one stock state of the process.
StockState& stockState();
// Back to the fresh-process state, pending stock levels included (tests).
void resetStockState();

}  // namespace stock
