// The stock-location routines behind the Stock Locations window and its dialogs: the list of one
// warehouse's locations, and the changes that add, delete or rename a location and rename a
// warehouse. Each change is one atomic attempt with its transaction-log row; the windows show
// the refusals and confirmations.
#pragma once

#include <string>

#include "shared/loadedrows.h"

namespace stock {

// frmStock's List1 and count: the stock locations of the warehouse its Combo1 shows (the text
// as shown), each listed location's row kept by the window. VM139 after the last failed attempt.
void LoadStockLocations();

enum class StockLocChange {
  Done,              // written and logged
  Refused,           // the rule of the change refused it; nothing written
  ChangedMeanwhile,  // the row the window loaded was changed or removed since; nothing written
  Failed,            // the attempts failed and were reported; nothing written
};

// The changes of a location or warehouse a window loaded (`loaded`, its row as the window read it)
// are made only while that row is still stored so.
//
// Deletes the location the window loaded (under the warehouse and name it was read with) unless
// Inventory rows (of any quantity) lie there. VM102 "Update Failed".
StockLocChange deleteStockLocationEntry(const shared::LoadedRows& loaded);
// Adds the location to the warehouse unless the warehouse has it already; a warehouse that is no
// longer stored gets none (ChangedMeanwhile). VM108 "Update Failed".
StockLocChange addStockLocationEntry(const std::string& warehouse, const std::string& location);
// Gives a warehouse (and its stock locations and stock) a new name unless a warehouse has that
// name already. The log row carries the cost center and building shown for it. VM180.
StockLocChange renameWarehouseEntry(const std::string& from, const std::string& to,
                                    const std::string& costCenter, const std::string& building,
                                    const shared::LoadedRows& loaded);
// Gives a stock location of the warehouse (and the stock there) a new name unless the warehouse
// has a location of that name already. VM180.
StockLocChange renameStockLocationEntry(const std::string& warehouse, const std::string& from,
                                        const std::string& to, const shared::LoadedRows& loaded);

}  // namespace stock
