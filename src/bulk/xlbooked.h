// The rows of the workbook check-out import that were booked and whose workbook does not hold
// their "YES" mark yet. A row's record is written inside the transaction that books it, so the
// booking and the record are stored together or not at all; it is removed once the mark is in
// place. A run that finds the record of an unmarked row marks the row without booking it again.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "bulk/xlimportrow.h"

namespace bulk {

// The workbook as its records name it: its full path.
std::string bookedWorkbookName(const std::string& path);
// The row's columns A to F as its record holds them.
std::string bookedRowCells(const ImportRowCells& row);

// The records of the workbook: the recorded cells by row number; nullopt when they cannot be read.
std::optional<std::map<int, std::string>> BookedRows(const std::string& workbook);
// The record of a row being booked; runs inside the booking's attempt, which it joins.
void RecordBookedRow(const std::string& workbook, int row, const std::string& cells);
// Removes the record of a row whose mark is in place; false when it could not (the next run
// that finds the mark removes it).
bool ClearBookedRow(const std::string& workbook, int row);

}  // namespace bulk
