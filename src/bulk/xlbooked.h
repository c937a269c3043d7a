// The rows of the workbook check-out import that runs booked. A row's record is written inside the
// transaction that books it, so the booking and the record are stored together or not at all, and
// it stays until a later run reads the workbook and sees the row's mark: whatever another program
// does to the file meanwhile (an older copy put in its place, a copy of itself taken before a mark
// renamed over it), a run that finds the row without its mark marks it again instead of booking it.
//
// A record names its row by what the row holds (columns A to F), by the rows that held the same
// cells when it was booked, and by a fingerprint of all the workbook's rows then. Runs of its own
// workbook find the row wherever it now stands (rows inserted or deleted above it); another file
// takes the record only when it holds the same rows (a copy of the workbook, or the workbook
// renamed or moved), and a different workbook whose row merely matches (daily sheets made from one
// template) books its own row. Where a run cannot tell which row a record's is (its cells in no
// row, or in rows other than those it was booked among), the run books none of the rows of its
// item, says which row was booked with its cells, and removes the record once it has said so: the
// user marks the row that was booked, and the next run books the others. A record whose mark a run
// saw belongs to the rows its workbook held then: a workbook reused for other rows books them, and
// the record stays for the day those rows come back (an older copy put in the workbook's place,
// also one from before rows were added below: every open row of it stands where a row whose mark
// was seen stood, with its cells).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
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
  // bookedSheetKey of its workbook's rows when it was booked, or last seen with its mark; "" in
  // records of earlier versions.
  std::string sheetKey;
  bool markSeen = false;  // a reading of the workbook showed the row's mark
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
// A fingerprint of the rows' columns A to F, in their order: the same for a copy of the workbook,
// another for a workbook whose rows differ.
std::string bookedSheetKey(const std::vector<SheetRow>& rows);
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
// Notes in each record that a reading of its workbook, whose rows had the fingerprint given with
// it, showed its row's mark: inside a booking's attempt, which it joins (RecordMarksSeen), or in
// an attempt of its own, all or none (false when it could not).
void RecordMarksSeen(const std::vector<std::pair<BookedRow, std::string>>& seen);
bool MarkBookedRowsSeen(const std::vector<std::pair<BookedRow, std::string>>& seen);
// Whether a record names the row of the workbook with these cells: another run booked it and no
// reading has seen its mark yet, or one saw it among the rows the workbook holds now (`sheetKey`),
// an older copy having taken it since. A record seen among other rows belongs to them and leaves
// the row to be booked, as a run's plan leaves it. Runs inside a booking's attempt, which it joins.
bool BookedRowRecorded(const std::string& workbook, int row, const std::string& cells,
                       const std::string& sheetKey);

// What a run of the workbook does with the records, decided before its first row.
struct BookedPlan {
  std::map<int, BookedRow> claimed;  // an open row that is a record's row: marked, not booked
  std::vector<BookedRow> settled;    // records seen done (their row holds a status): removed
  std::vector<BookedRow> unplaced;   // records whose row cannot be told: reported
  std::vector<BookedRow> dropped;    // the unplaced that are removed once reported
  std::set<int> held;                // open rows of an unplaced record's item: not booked by this run
};
// The fingerprint (bookedSheetKey) of the rows a workbook holds now; nullopt when it cannot be read.
using SheetKeyOf = std::function<std::optional<std::string>(const std::string& workbook)>;
// The records that the workbook takes (its own; those of a file whose rows it holds, as they were
// when the row was booked or as that file holds them now (`keyOf`, when given); of a version that
// kept no fingerprint, whose workbook is gone): one whose row is found as it was booked (the same
// cells among as many twins, each with its status then, marked since, or claimed by another
// record) is settled by its row; one that is not, unplaced, or settled when its mark was seen. A
// record whose mark was seen is left alone by its workbook while that holds other rows than it
// was seen with. A record goes (settled, or dropped once reported) only in a run of its own
// workbook, or of the file that took it once its workbook is gone: a copy marks its rows and
// leaves the record to the workbook beside it. The records of a workbook that stands elsewhere
// are left to it; those of a workbook that is gone are settled when their mark was seen, else
// unplaced.
BookedPlan planBookedRows(const std::vector<SheetRow>& rows, const std::string& workbook,
                          const std::vector<BookedRow>& records, const SheetKeyOf& keyOf = {});

}  // namespace bulk
