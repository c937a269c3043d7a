// The row step of the workbook check-out import: the checks of one worksheet row in their order
// (item, work order, quantity, employee, stock, warehouse, stock location) and, when all pass,
// its issue through the check-out engine in its spreadsheet mode (3), the values handed over in
// the fields of the hidden check-out details window frmInvOut. The checks report nothing: a
// check whose data file cannot be read fails, and the row with it.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace bulk {

// Answers of GetWarehouse and GetStockLocation: no stock row ("·'·"), several values ("···").
inline const std::string kNoStockMarker = "\xC2\xB7'\xC2\xB7";
inline const std::string kSeveralMarker = "\xC2\xB7\xC2\xB7\xC2\xB7";

// The item is in gItems and not out of use (usage state "NO").
bool ValidateItem(const std::string& item);
// The work order (padded to six digits unless it starts with "*"; the argument takes the padded
// form) is open (ImportWOState 0) or closed normally (ImportWOState 1) in the maintenance add-in;
// false without the add-in, for an unknown one (ImportWOState kept) and for one closed as skipped
// (ImportWOState 1).
bool ValidateWorkOrder(std::string& workOrder);
// The employee is in the host's employee table; ImportEmployee becomes the stored name, trimmed
// and upper-cased, or "" when there is none.
bool ValidateEmployee(const std::string& name);
// Stock rows of the item: any at all; its only warehouse (or a marker); whether one is at the
// warehouse; its only stock location across all warehouses (or a marker); whether one is at the
// stock location, in any warehouse.
bool InWarehouse(const std::string& item);
std::string GetWarehouse(const std::string& item);
bool ValidateWarehouse(const std::string& warehouse, const std::string& item);
std::string GetStockLocation(const std::string& item);
bool ValidateStockLocation(const std::string& stockLoc, const std::string& item);

// Columns A to F of one worksheet row, each trimmed; nullopt for a cell that cannot be read as
// text (an error value such as #N/A), which fails the row when a check reads it.
using ImportRowCells = std::array<std::optional<std::string>, 6>;

// Checks the row and issues it; true when the engine booked it.
bool ImportTransactionRow(const ImportRowCells& row);

}  // namespace bulk
