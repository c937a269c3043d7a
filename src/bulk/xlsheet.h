// The workbook of one run of the workbook check-out import: its rows as the run reads them, read
// again whenever the file changed, and the run's "YES" marks. The rows booked wait for their marks,
// each standing in the item file by its record meanwhile, and their marks go into the workbook
// together: once the last marks went in a while ago (markInterval), and at the end of the run. Marks
// go into the workbook as it stands when they are written (never over a change made since the run
// read it), each only into the row at its place that still holds what was booked. Each reading of
// the workbook looks at the marks the run made: one seen lets its record go (settle), one lost since
// (another program wrote an older copy over it) gets its record again and goes back in with the
// next marks. Once a spreadsheet program has opened the workbook, a mark that went in after it
// did (the copy it loaded lacks that mark, and saving writes that copy over the workbook) keeps
// its record, with the run's marks that went in before (which that copy holds), for the next run to
// take where the workbook holds those marks.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "bulk/xlbooked.h"
#include "workbook/workbook.h"

namespace bulk {

// A cell as the run reads it: trimmed text, numbers in their shortest form, "" for an empty
// cell; nullopt for an error value.
std::optional<std::string> cellText(const workbook::Workbook& book, int row, int col);
// The rows the run reads: from row 5 up to the first whose column A is blank.
std::vector<SheetRow> sheetRows(const workbook::Workbook& book);

// How long marks wait for the marks of the rows after them, from the last marks written: one second,
// or nine times as long as the last writing took where that is longer (a workbook is read, written
// and read back whole for each writing, which takes longer as it grows: writing stays a tenth of the
// run whatever its size). 0 writes each mark at once.
std::chrono::milliseconds& markInterval();

// How long before its lock file's time a spreadsheet program may have read the workbook: it tells
// the file's type from a first reading, then locks it and loads it.
inline constexpr std::chrono::seconds openMargin{2};

class RunSheet {
 public:
  // The workbook at `path` (records name it `bookName`), whose rows the run read from the file
  // with the stamp `read`.
  RunSheet(std::string path, std::string bookName, std::vector<SheetRow> rows, workbook::FileStamp read);

  // The record of the row, booked now, naming the file as last read.
  BookedRow bookingOf(const SheetRow& row) const;
  // The file as last read, as records name it.
  std::string fileId() const;
  // The row still holds the cells it was read with and no status; none when the workbook, changed
  // since, cannot be read again to tell.
  std::optional<bool> stillOpen(const SheetRow& row);

  // The row's mark is to go in: a row booked now, or one an earlier run booked (`record`).
  void toMark(const SheetRow& row, const BookedRow& record);
  // Marks wait (new, or lost since they went in).
  bool waiting() const;
  // Marks wait, and the last went in long enough ago (markInterval).
  bool due() const;

  struct Marked {
    std::string failure;        // why marks could not be written or seen; "" when they were
    std::vector<int> unmarked;  // the rows whose marks did not go in, for `failure`
    std::vector<int> putBack;   // the rows whose lost marks went back in
  };
  // Writes every waiting mark in one edit, then sees them in the workbook as read back.
  Marked writeMarks();
  // Makes again the records of the marks lost after their records went (a reading inside a
  // booking's attempt only notes them). Call it outside any attempt.
  void recordLost();
  // Removes the records of the marks seen, once no other program can write the workbook over them
  // (recordLost first), and keeps those that went in after a spreadsheet program opened it, each with
  // the marks seen before (the program's copy holds them). Call it outside any attempt.
  void settle();
  // A spreadsheet program opened the workbook, at about `lockedAt` (its lock file's time, as
  // FileStamp::modified gives it; 0 when it cannot be told): from now on the marks that went in
  // since (or up to openMargin before) keep their records, those it had already seen and let go
  // too. Call it outside any attempt.
  void openedElsewhere(std::int64_t lockedAt);

 private:
  struct Marking {
    BookedRow record;
    enum { Waiting, Seen, Settled, Kept } state = Waiting;
    bool wentIn = false;       // an edit put it in once: waiting again, it is put back
    bool recordAgain = false;  // lost after its record went: the record is to be made again
    // When the edit that last put it in replaced the workbook, as FileStamp::modified gives a
    // file's time: at the latest.
    std::int64_t wentInAt = 0;
  };
  // It went in after the spreadsheet program that opened the workbook loaded it, or may have.
  bool afterOpen(const Marking& m) const;
  bool readAgain();
  // Looks at the run's marks in the rows as last read: seen, or lost.
  void see();
  const SheetRow* rowAt(const std::vector<SheetRow>& rows, int row) const;
  std::string path_, bookName_;
  std::vector<SheetRow> rows_;
  workbook::FileStamp known_;
  std::vector<Marking> marks_;
  std::chrono::steady_clock::time_point written_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration took_{};  // by the last writing
  std::optional<std::int64_t> openedAt_;        // by a spreadsheet program, less openMargin
};

}  // namespace bulk
