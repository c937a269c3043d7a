// The administration area's own state: the windows and routines of other areas that the
// administration window opens but that are plugged in from outside (the transaction history,
// the archive and the bulk windows), as they land.
#pragma once

#include <functional>
#include <string>

namespace ui {
class Form;
}

namespace admin {

using Window = std::function<ui::Form&()>;

struct AdminServices {
  // Unset: the window does not exist yet and its button opens nothing.
  Window frmBulkDelete, frmCCBulk, frmFileImport, frmXactions, frmArchive, frmArchiveViewer;
  // frmXactions.DispLogs(query, title, flag).
  std::function<void(const std::string&, const std::string&, int)> DispLogs;
  // Ends the process after a restore; unset: at once, without any exit step.
  std::function<void()> EndProgram;
};

struct AdminState {
  AdminServices Services;
};

// The one administration state of the process.
AdminState& adminState();
// Back to the fresh-process state (tests).
void resetAdminState();

}  // namespace admin
