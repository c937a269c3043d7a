// The header setting of printouts: the eKeys rows rptHeader ("1" = the own header picture) and
// rptFile (its path, upper case) of gCtrl.mdb, held in reportState() for the printouts and shown
// by the reporting options window.
#pragma once

namespace reports {

// Reads both rows into the held values (VM173 after the retries; the held values then stay as
// they were). A missing row is a failure.
void LoadReportHeader();

}  // namespace reports
