// The warehouse and stock-location rows of gTalm.mdb (gWH, StockLoc) and the stock that ties
// them (Inventory), as the warehouse routines read and change them. Each function is one step of
// an attempt: it opens the item database, works with bound values and lets a database error pass
// to the attempt, which rolls back everything the attempt wrote.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/loadedrows.h"

namespace stock {

// One gWH row; Null columns read as "".
struct WarehouseRow {
  std::string Warehouse;   // the name and key, upper case and trimmed
  std::string CostCenter;  // an account of the equipment add-in, or "NONE"
  std::string Location;    // the building, or "NONE"
  std::string CreatedOn;   // "MM/DD/YYYY HH:MM:SS AM/PM"
  std::string CreatedBy;
  std::string Locked;  // "1" frozen, "0" not
  std::string State;   // "0" no restriction, "1" check-in only, "2" check-out only
  bool CreatedOnNull = false;
};

// gWH: every warehouse name as stored (Null as ""), in the order the table gives them.
std::vector<std::string> warehouseNames();
// The warehouse's row; with `loaded`, also the row as a window keeps it to compare before a change.
std::optional<WarehouseRow> findWarehouse(const std::string& name, shared::LoadedRows* loaded = nullptr);
bool warehouseExists(const std::string& name);
// Locked and State of the warehouse, trimmed; a warehouse without a row fails ("No current record").
struct WarehouseFlags {
  std::string Locked, State;
};
WarehouseFlags warehouseFlags(const std::string& name);
void insertWarehouse(const WarehouseRow& row);
// Of the cost center, building, freeze flag and restriction of the warehouse `edited.Warehouse`,
// writes those that differ from `stored`.
void updateWarehouse(const WarehouseRow& stored, const WarehouseRow& edited);
// Sets Locked of every warehouse.
void setAllWarehousesLocked(const std::string& locked);
// Deletes the warehouse and its stock locations.
void deleteWarehouseRows(const std::string& name);

// StockLoc: the StkLoc of every stock location of the warehouse as stored (Null as ""), in the
// order the table gives them.
std::vector<std::string> stockLocationsOf(const std::string& warehouse);
bool stockLocationExists(const std::string& warehouse, const std::string& location);
// The stock locations of the warehouse as a list shows them (trimmed), each with its row as loaded.
struct ListedStockLocation {
  std::string name;
  shared::LoadedRows row;
};
std::vector<ListedStockLocation> listedStockLocationsOf(const std::string& warehouse);
void insertStockLocation(const std::string& warehouse, const std::string& location);
void deleteStockLocation(const std::string& warehouse, const std::string& location);

// Whether the row (or rows) a window loaded is still stored as it was loaded: false when it was
// changed or removed since, and for rows never loaded. Inside the attempt, before its first write.
bool stillAsLoaded(const shared::LoadedRows& loaded);
// The key a window loaded a row under: the query's value `index` (a warehouse row's name; a stock
// location's warehouse, then its name), trimmed and upper case; "" for rows never loaded. An edit,
// a delete or a rename writes under it, whatever a box on the window reads by then.
std::string loadedKey(const shared::LoadedRows& loaded, std::size_t index);

// Inventory: whether any row (of any quantity) lies in the warehouse, or at the stock location.
bool warehouseHoldsStock(const std::string& warehouse);
bool stockLocationHoldsStock(const std::string& warehouse, const std::string& location);

// Renames: every gWH, StockLoc and Inventory row of the warehouse `from` takes the name `to`;
// every StockLoc and Inventory row of the stock location `from` in `warehouse` takes `to`.
void renameWarehouseRows(const std::string& from, const std::string& to);
void renameStockLocationRows(const std::string& warehouse, const std::string& from, const std::string& to);

// One row of the transaction log for a warehouse or stock-location change; columns left out
// hold a single blank.
struct WarehouseLogRow {
  std::string type;
  std::string fromWH = " ";
  std::string fromST = " ";
  std::string prev = " ";
  std::string newValue = " ";
  std::string notes = " ";
  std::string costCenter = " ";
  std::string custNotes = " ";
};
// Writes the row (with the purge of old rows), inside the caller's attempt.
void logWarehouseEvent(const WarehouseLogRow& row);

// The creation stamp of a new warehouse: now, as month-first "MM/DD/YYYY HH:MM:SS AM/PM".
std::string creationStamp();
// A stored month-first stamp in the long form of the warehouse details
// ("SUNDAY, DECEMBER 13, 2026 (03:15:24 PM)"); "" when the text is no date.
std::string longCreationText(const std::string& stamp);

}  // namespace stock
