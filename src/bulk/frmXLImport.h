// The workbook check-out import window: the administrator picks a workbook (.xlsx) of check-outs
// recorded by hand and runs it. The run checks the header cell A4, hands every row from row 5 on
// whose status column G is blank to the row step (which checks it and issues it through the
// check-out engine), lists a line per row with running counts of successes and failures, and
// marks each issued row "YES" on green in the workbook. A row whose status is blank is booked,
// whatever earlier runs or other workbooks held: clearing a mark is how the user asks for a row
// again.
//
// A booked row's record, stored with its booking, stands for its mark until the run reads the
// workbook back and sees it; marks go in together (bulk/xlsheet.h), so a run's cost per row stays
// flat. A run that stopped before its marks were read back (a crash, a kill, a save that failed)
// leaves the records, and the next run of that workbook marks each such row at its place, still
// holding what was booked, without booking it again, where the workbook proves the record
// (bulk/xlbooked.h); where it cannot tell, the run asks before its first row whether those rows are
// new rows, booked then, or rows booked already, marked only. During the run, marks that
// another program wrote over are put back without booking. A run also removes the copies an ended
// run left beside the workbook. A refusal to run says its own reason.
//
// A run claims the workbook before it reads it and holds the claim to its end, so that one run
// of a workbook goes at a time across the site; a second is told who runs it and imports
// nothing. Before each row, and inside each booking, the run checks that its claim's lock file is
// still the one it locked: a run whose lock file was removed (another run may then have claimed
// the workbook anew) stops and says why. A workbook that a spreadsheet program has open for
// writing (its lock file beside it) is not imported, and a run stops when one opens it: that
// program writes the workbook back as it loaded it when its user saves, so the marks that went in
// after it opened the workbook keep their records, with the marks it loaded, for the next run to mark
// those rows without booking them where that copy (holding those marks) was saved over the workbook;
// the marks it loaded let their records go as at any end. The
// workbook is the file its path names after links: its marks go into that file. A row is checked
// once more inside its booking: one that another program marked, changed or booked since the run
// read the workbook is not booked again.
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
  // Ends the run before it reads a row: the reason (and a line saying more, when given), then
  // "Import ABORTED.".
  void abortRun(const std::string& reason, const std::string& detail = "");
  // Ends the run before it reads a row: the reason in the list and in a box.
  void refuseRun(const std::string& reason);
  bool running_ = false;
};

}  // namespace bulk
