// The report framework's shared state: the answers of the report prompts, the flag with which the
// item e-mail has the item sheet only written, the header setting of printouts as last loaded,
// and the wait before a page is printed. Reached through reports::reportState().
#pragma once

#include <map>
#include <string>

#include "shared/loadedrows.h"

namespace ui {
class Form;
class PictureBox;
}  // namespace ui

namespace reports {

struct ReportState {
  // Dialog results: PromptStatus "x" confirmed, " " cancelled, "X" after RunReportQuery filled
  // the output grid; SelectedValue the chosen value; RangeStart/RangeEnd "MM/DD/YYYY".
  std::string SelectedValue;
  std::string PromptStatus;
  std::string RangeStart;
  std::string RangeEnd;
  // Set by the item e-mail around BuildItemSheet: the sheet's page is only written.
  bool PrintForEMail = false;
  // The header setting of every printout: the own header picture (and its path) or the standard
  // one, as LoadReportHeader last read it or the reporting options window edits it.
  bool OwnHeader = false;
  std::string HeaderPath;
  // The eKeys rows rptHeader and rptFile as LoadReportHeader read them: the reporting options
  // window writes over them only while they still hold what was read.
  std::map<std::string, shared::LoadedRows> HeaderRows;
  // Seconds PrintPreviewPage lets a page finish loading before it prints it.
  int PrintWaitSeconds = 5;
};

ReportState& reportState();
// Back to the fresh-process state (tests).
void resetReportState();

// The main window when it is loaded (nullptr otherwise); windows of the report framework only
// read its pictures and size and set its pointer, never load it.
ui::Form* loadedMainWindow();
// The main window's mouse pointer (hourglass 11, arrow 1), when it is loaded.
void setMainPointer(int pointer);
// Copies a picture box of another window (loaded) into `target`; nothing when it is not there.
void copyPicture(ui::Form* from, const std::string& name, ui::PictureBox& target);
void copyMainPicture(const std::string& name, ui::PictureBox& target);
// On a screen of 12 twips per pixel, moves a window's title picture to the top 360 and `margin`
// twips from the window's right edge.
void placeTitlePicture(ui::Form& window, ui::PictureBox& picture, double margin);
// Sizes a viewer to the main window less 600 twips each way when option A55 is set.
void autoSizeViewer(ui::Form& viewer);

}  // namespace reports
