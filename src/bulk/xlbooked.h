// The records of the workbook check-out import: a row booked whose "YES" mark is not yet known to be
// in the workbook. A row's record is written inside the transaction that books it, so the booking
// and the record are stored together or not at all, and it goes once the run reads the workbook back
// from the disk and sees the mark: a run that ends with its marks read back leaves none.
//
// A record left behind stands for a run that stopped (a crash, a kill, a save that failed) before its
// mark was read back, or for a mark that went in after a spreadsheet program opened the workbook:
// the copy that program loaded lacks the mark, and it writes that copy over the workbook when its
// user saves. The next run of its workbook (by its path, or renamed by its file) takes it, marking
// the row at its place without booking it again, only where the workbook proves it is the file the
// record stands for: a stopped run's record by the same file (device, inode and the time it was
// made); a kept record by a copy still holding the marks the program loaded (a sheet cleared since,
// or a new file, holds none, and its rows are booked). Where the workbook cannot tell (a stopped run's
// row in another file at the path, a kept record whose run marked nothing before the program opened
// the workbook), the user is asked. Where the row at its place holds other cells or a status, the
// record goes: the row was marked, or the workbook changed since and the run says which row was
// booked. No row is ever taken for booked by its cells alone: a row whose status is blank is booked
// unless its record is proved or the user says it was booked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bulk/xlimportrow.h"
#include "workbook/workbook.h"

namespace bulk {

// A row booked and not yet known to be marked.
struct BookedRow {
  std::string workbook;  // the workbook's full path, after links, when the row was booked
  // "device:inode:birth:modified" of the workbook's file then (bookedFileId); "" in records of
  // earlier versions
  std::string fileId;
  int row = 0;        // the row's number
  std::string cells;  // columns A to F, as bookedRowCells gives them
  std::string bookedOn, bookedBy;
  // Records of earlier versions stayed after their mark was seen, with "1" in MarkSeen: they stand
  // for nothing and go at the next run.
  bool markSeen = false;
  // The mark went in after a spreadsheet program opened the workbook ("2" in MarkSeen): the copy that
  // program loaded lacks it, and it may save that copy over the workbook.
  bool afterOpen = false;
  // Of a kept record: the run's marks that went in before that program opened the workbook, which its
  // copy holds ("row<tab>cells" a line each); "" where every mark of the run went in after.
  std::string loaded = "";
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
// The file at `path` as records name it: "device:inode:birth:modified", the times in hexadecimal
// nanoseconds and left out where the file system keeps no birth time; "" when there is none.
std::string bookedFileId(const std::string& path);
std::string bookedFileId(const workbook::FileStamp& stamp);
// Whether a record's `recorded` file id names the file `now`: the same inode, made at the same time
// and not written since (a file rewritten in place keeps its inode and birth). Ids without those
// times (earlier versions, file systems that keep no birth) prove no file: the run asks about such a
// record's rows.
bool sameBookedFile(const std::string& recorded, const std::string& now);
// The row's columns A to F as its record holds them.
std::string bookedRowCells(const ImportRowCells& row);
// The record of the row of the workbook (`fileId` its file now), booked now by the current user.
BookedRow bookingOf(const std::string& workbook, const std::string& fileId, const SheetRow& row);
// The record's cells for the user: "A: P1, B: 2, E: EAST".
std::string bookedCellsText(const BookedRow& booked);

// Every record, oldest first; nullopt when they cannot be read.
std::optional<std::vector<BookedRow>> BookedRows();
// The record of a row being booked; runs inside the booking's attempt, which it joins.
void RecordBookedRow(const BookedRow& booked);
// Whether a stopped run's record of the file `fileId` (as the booking reads it) stands for the row
// holding these cells: another run booked it and its mark is not known to be in the workbook. Runs
// inside a booking's attempt, which it joins.
bool BookedRowRecorded(const std::string& fileId, int row, const std::string& cells);
// Writes the records again (marks known lost) or removes them (marks seen), each list in an attempt of
// its own, all or none; false when they could not be. KeepBookedRows writes them again as marks that
// went in after a spreadsheet program opened the workbook (with the marks it loaded, `loaded`), in
// place of those standing.
bool RecordBookedRows(const std::vector<BookedRow>& booked);
bool ClearBookedRows(const std::vector<BookedRow>& booked);
bool KeepBookedRows(const std::vector<BookedRow>& booked);
// A kept record's `loaded` of these rows: the marks a spreadsheet program loaded.
std::string loadedMarks(const std::vector<BookedRow>& marked);

// What a run of the workbook does with the records, decided before its first row.
struct BookedPlan {
  // An open row at its record's place, with its cells, proved: marked, not booked.
  std::map<int, BookedRow> claimed;
  std::vector<BookedRow> asked;     // the same where the workbook cannot tell: the user decides
  std::vector<BookedRow> settled;   // records that stand for nothing: removed at once
  std::vector<BookedRow> unplaced;  // records whose row holds other cells now: said, then removed
};
// The workbook's records (by its name `workbook` or its file `fileId`): each one's row at its place,
// holding its cells, settles the record when it holds a status (the mark went in); open, it is
// claimed where the workbook proves the record (a stopped run's by the same file, a kept one by
// holding every mark the spreadsheet program loaded), asked about where it cannot tell (another file
// at the path, a kept record without such marks), and booked where it disproves a kept record (a mark
// the program loaded is missing): that record goes. A record whose place holds other cells, or none,
// is unplaced. The records of other workbooks are left to them, but those of earlier versions whose
// marks were seen, which go.
BookedPlan planBookedRows(const std::vector<SheetRow>& rows, const std::string& workbook,
                          const std::string& fileId, const std::vector<BookedRow>& records);

}  // namespace bulk
