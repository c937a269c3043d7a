// The ways into the transaction history: the log window's DispLogs for the main window's
// launcher, the openers of an item's history (beside the main window or modal), of the whole log
// for administrators, and the archive and archive viewer windows.
#pragma once

#include <string>

namespace ui {
class Form;
class PictureBox;
}  // namespace ui

namespace history {

// With AutoSizeForms, a window as wide and as high as the main window less 600 twips each (a
// maximized window stays as it is).
void sizeLikeMainWindow(ui::Form& w);
// The administration window's picture `name` copied into `target` (nothing without that window).
void copyAdminPicture(const char* name, ui::PictureBox& target);
// The administration window while a log loads: busy pointer and its progress bar shown from 0
// (`on`), then the normal pointer and the bar hidden again.
void adminBusy(bool on);

// The log window (loaded on first use) and its DispLogs.
ui::Form& logWindow();
void DispLogs(const std::string& query, const std::string& title, int mode);

// The history of one item (upper case, trimmed; nothing for a blank item): filled, sized, given
// the main window's logo and the chart button, and shown beside `owner` (modeless) or modally.
void OpenItemHistory(const std::string& item, ui::Form* owner, bool modal);
// "VIEW ALL TRANSACTIONS" of the administration window: the whole log with the delete and reset
// buttons, shown modally; the window's progress bar and pointer follow the loading.
void OpenAllTransactions();
// "ARCHIVE TRANSACTIONS" and "VIEW ARCHIVE" of the administration window: shown modally.
void OpenArchiveWindow();
void OpenArchiveViewer();

}  // namespace history
