// The workbook check-out import window: the administrator picks a workbook (.xlsx) of check-outs
// recorded by hand and runs it. The run checks the header cell A4, hands every row from row 5 on
// whose status column G is blank to the row step (which checks it and issues it through the
// check-out engine), lists a line per row with running counts of successes and failures, and
// marks each issued row "YES" on green in the workbook the moment it is issued. A row's booking
// is stored with a record of the row, which stays until a later run sees the row's mark: a run
// that finds a recorded row without its mark (killed before it, or another program wrote the
// workbook over it) marks it without booking it again, before it books any other row, or, where
// it cannot tell which row it is, books none of the rows of its item and says so (bulk/xlbooked.h).
// Each reading of the workbook during the run looks again at the rows the run marked, and a lost
// mark goes back in with the next mark, or before the run ends. A run also removes the copies an
// ended run left beside the workbook. A refusal to run says its own reason.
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
// again. Marks are made as bulk/xlsheet.h tells.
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
  // Ends the run before it reads a row: the reason, then "Import ABORTED.".
  void abortRun(const std::string& reason = "Invalid import spreadsheet format.");
  // Ends the run before it reads a row: the reason in the list and in a box.
  void refuseRun(const std::string& reason);
  bool running_ = false;
};

}  // namespace bulk
