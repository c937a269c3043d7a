// The workbook of one run of the workbook check-out import: its rows as the run reads them, read
// again whenever the file changed, and the run's "YES" marks. A mark is put into the workbook as
// it stands when it is written (never over a change made since the run read it) and only into the
// row that still holds what was booked; every mark the run put in before and the workbook has
// lost since (another program wrote an older copy over it) goes back in with it, and a run puts
// back before it ends the marks lost after its last one. The marks its readings showed are noted
// in the rows' records with the next booking, or at the end of the run.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bulk/xlbooked.h"
#include "workbook/workbook.h"

namespace bulk {

// A cell as the run reads it: trimmed text, numbers in their shortest form, "" for an empty
// cell; nullopt for an error value.
std::optional<std::string> cellText(const workbook::Workbook& book, int row, int col);
// The rows the run reads: from row 5 up to the first whose column A is blank.
std::vector<SheetRow> sheetRows(const workbook::Workbook& book);

class RunSheet {
 public:
  // The workbook at `path` (records name it `bookName`), whose rows the run read from the file
  // with the stamp `read`.
  RunSheet(std::string path, std::string bookName, std::vector<SheetRow> rows, workbook::FileStamp read);

  // The rows as last read.
  const std::vector<SheetRow>& rows() const { return rows_; }
  // The record of the row, booked now, as the rows last read give it.
  BookedRow bookingOf(const SheetRow& row) const;
  // The row still holds the cells it was read with and no status, and is no row this run marked
  // whose mark was lost (rows moved by another program); none when the workbook, changed since,
  // cannot be read again to tell.
  std::optional<bool> stillOpen(const SheetRow& row);

  struct Marked {
    std::string failure;       // why the mark could not be written or seen; "" when it was
    bool seen = false;         // the workbook read again shows it
    std::vector<int> putBack;  // the rows whose lost marks went back in with it
  };
  // Marks the row, whose record is `record`, while it still holds what was booked (no status, or
  // the mark), with the lost marks of the run put back, then reads the workbook again.
  Marked mark(const SheetRow& row, const BookedRow& record);
  // Puts back the marks of the run that the workbook lost, then reads it again.
  Marked putBack();
  // The rows of the run whose marks the workbook, as last read, has lost.
  std::vector<int> lost() const;
  // The marks the readings showed, not noted in their records yet, with the fingerprints of the
  // rows they were seen among; noted() once a booking stored them with its record.
  const std::vector<std::pair<BookedRow, std::string>>& seen() const { return seen_; }
  void noted() { seen_.clear(); }
  // Notes them in an attempt of its own (bulk/xlbooked.h); false when it could not.
  bool noteSeen();

 private:
  // The edit of the row (booked with `record`; none for only the lost marks), then the rows as the
  // edit left them, or as read again when another program wrote the file since.
  Marked write(const SheetRow* row, const BookedRow* record);
  bool readAgain();
  // Notes the marks of the run that the rows as last read show.
  void seeMarks();
  std::vector<int> lostIn(const std::vector<SheetRow>& rows) const;
  std::string path_, bookName_;
  std::vector<SheetRow> rows_;
  workbook::FileStamp known_;
  bool read_ = true;
  // A row this run marked: its record, where it was marked, whether a reading showed the mark.
  struct Marking {
    BookedRow record;
    int at = 0;
    bool seen = false;
  };
  std::vector<Marking> marked_;
  std::vector<std::pair<BookedRow, std::string>>
      seen_;  // marks seen, not noted yet, with the rows' fingerprint
};

}  // namespace bulk
