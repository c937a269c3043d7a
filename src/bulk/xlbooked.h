// The rows of the workbook check-out import that a run booked and whose "YES" mark is not in place
// yet. A row's record is written inside the transaction that books it, so the booking and the
// record are stored together or not at all, and it is removed once the mark is in place.
//
// A record names its row by what the row holds (columns A to F) and by the rows that held the same
// cells when it was booked, so a later run finds it wherever it stands: rows inserted or deleted
// above it, the workbook copied, renamed or moved. A run that finds it marks it without booking it
// again, before it books any other row. Where a run cannot tell which row it is (its cells in no
// row, or in rows other than those it was booked among), the run books none of the rows of its
// item, says which row was booked with its cells, and removes the record once it has said so: the
// user marks the row that was booked, and the next run books the others. A run of another workbook
// that holds no row with its cells leaves it to the workbook it was booked in while that stands.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bulk/xlimportrow.h"

namespace bulk {

// A row booked and not yet marked.
struct BookedRow {
  std::string workbook;  // the workbook's full path when the row was booked
  int row = 0;           // the row's number then
  std::string cells;     // columns A to F, as bookedRowCells gives them
  // The rows that held the same cells then, top down: "*" the booked row, "M" a row with a status,
  // "U" a row without one.
  std::string twins;
  std::string bookedOn, bookedBy;
};

// A row of the sheet as a run reads it (rows 5 on, up to the first blank column A).
struct SheetRow {
  int row = 0;
  ImportRowCells cells;
  std::optional<std::string> status;  // column G; nullopt for an error value
  std::string key;                    // bookedRowCells(cells)
  // Blank column G: a row the run books.
  bool open() const { return status && status->empty(); }
};

// The workbook as records name it: the full path of the file itself, after links.
std::string bookedWorkbookName(const std::string& path);
// The row's columns A to F as its record holds them.
std::string bookedRowCells(const ImportRowCells& row);
// The record of rows[at] of the workbook, booked now by the current user.
BookedRow bookingOf(const std::string& workbook, const std::vector<SheetRow>& rows, std::size_t at);
// The record's cells for the user: "A: P1, B: 2, E: EAST".
std::string bookedCellsText(const BookedRow& booked);

// Every record, oldest first; nullopt when they cannot be read.
std::optional<std::vector<BookedRow>> BookedRows();
// The record of a row being booked; runs inside the booking's attempt, which it joins.
void RecordBookedRow(const BookedRow& booked);
// Removes the record; false when it could not (a later run settles it again).
bool ClearBookedRow(const BookedRow& booked);
// Whether a record names the row of the workbook with these cells: another run booked it and has
// not marked it yet. Runs inside a booking's attempt, which it joins.
bool BookedRowRecorded(const std::string& workbook, int row, const std::string& cells);

// What a run of the workbook does with the records, decided before its first row.
struct BookedPlan {
  std::map<int, BookedRow> claimed;  // an open row that is a record's row: marked, not booked
  std::vector<BookedRow> settled;    // records whose row holds a status already: removed
  std::vector<BookedRow> unplaced;   // records whose row cannot be told: reported, then removed
  std::set<int> held;                // open rows of an unplaced record's item: not booked by this run
};
// A record whose row is found as it was booked (the same cells among the same twins) is settled
// by its row. Otherwise, while the workbook it was booked in stands elsewhere and no open row here
// holds its cells, it is left to that workbook's runs; else it is unplaced.
BookedPlan planBookedRows(const std::vector<SheetRow>& rows, const std::string& workbook,
                          const std::vector<BookedRow>& records);

}  // namespace bulk
