// The alert condition editor: adds a condition (a host account, a kind of item event and a
// priority) or changes the one selected in the alert conditions window, which opens it modally
// and is refreshed after each save.
#pragma once

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace alerts {

class frmAlertNew : public ui::Form {
 public:
  frmAlertNew();
  // Fills Combo1 with the host accounts (retried as VM257).
  void LoadAlertAccounts();
  // Writes the condition and unloads the editor (retried as VM258); refuses a condition that
  // exists already for the chosen account and type, and the change of a condition whose rows were
  // changed since the conditions window listed them.
  void SaveAlert();
  // The rows of the condition being changed, as the conditions window listed them.
  void setEditedRows(shared::LoadedRows rows) { editedRows_ = std::move(rows); }

  void Command16_Click();  // save
  void Command15_Click();  // cancel

 private:
  void Form_Load();
  shared::LoadedRows editedRows_;
};

// The condition texts the editor stores.
inline constexpr const char* AlertTypeAdded = "ADDED";
inline constexpr const char* AlertTypeEdited = "EDITED";
inline constexpr const char* AlertTypeDeleted = "DELETED";

}  // namespace alerts
