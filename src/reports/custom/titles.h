// The title lists of the user-defined reports (rows of Reports in gTalm.mdb): the reports the
// signed-in user may run, in the custom reports window, and every report, in the report editor.
#pragma once

#include <string>
#include <vector>

namespace reports {

// The built-in title that administrators find among their custom reports.
inline constexpr const char* CheckedOutTitle = "TRANSACTION REPORT - CHECKED OUT ITEMS";

// The titles a user of `level` ("0", "1", "2") may run, trimmed and upper case, in the order
// read (the built-in title last for level "2"). Raises for any other level.
std::vector<std::string> customReportTitles(const std::string& level);
// Fills frmRepQuery's list by UserLevel (VM226 after the retries).
void LoadCustomReportTitles();
// Fills frmRepEdit's list with every title and its count label (VM225 after the retries).
void LoadReportEditorTitles();

}  // namespace reports
