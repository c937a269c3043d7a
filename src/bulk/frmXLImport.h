// The workbook check-out import window: the administrator picks a workbook (.xlsx) of check-outs
// recorded by hand and runs it. The run checks the header cell A4, hands every row from row 5 on
// whose status column G is blank to the row step (which checks it and issues it through the
// check-out engine), lists a line per row with running counts of successes and failures, and
// marks each issued row "YES" on green in the workbook the moment it is issued. A row's booking
// is stored with a record of the row, removed once the mark is in place: a run that ended between
// the two (killed, or the mark failed) leaves the record, and a later run finds that row by its
// cells wherever it now stands and marks it without booking it again, or, where it cannot tell
// which row it is, books none of the rows of its item and says so (bulk/xlbooked.h). It also
// removes the copies the ended run left beside the workbook.
//
// A run claims the workbook before it reads it and holds the claim to its end, so that one run
// of a workbook goes at a time across the site; a second is told who runs it and imports
// nothing. Before each row, and inside each booking, the run checks that its claim's lock file is
// still the one it locked: a run whose lock file was removed (another run may then have claimed
// the workbook anew) stops and says why. A workbook that a spreadsheet program has open for
// writing (its lock file beside it) is not imported, and a run stops when one opens it: that
// program would write it back over the marks. The workbook is the file its path names after
// links: its marks go into that file. A row is checked once more inside its booking: one that
// another program booked (its record) or marked since the run read the workbook is not booked
// again. A mark is put into the workbook as it stands when it is written (never over a change
// made since the run read it) and only into the row that still holds what was booked; the row's
// record goes once the workbook, read again, shows the mark.
#pragma once

#include <optional>
#include <string>

#include "ui/form.h"
#include "workbook/workbook.h"

namespace bulk {

class frmXLImport : public ui::Form {
 public:
  frmXLImport();
  void Form_Load();
  void Command1_Click();   // choose the workbook
  void Command13_Click();  // run the import
  void Command2_Click();   // close

  // The run over the workbook named in Text1.
  void ImportTransactionFile();

 private:
  void add(const std::string& line);
  void bump(const char* label);
  void abortRun();
  // Ends the run before it reads a row: the reason in the list and in a box.
  void refuseRun(const std::string& reason);
  bool running_ = false;
};

}  // namespace bulk
