// The 56 option flags and the super users: the option row of Controls and the SUser list in
// gCtrl.mdb, loaded into OptionFlags and the administration window's lists, saved back from it,
// the three single-option readers and the super-user check.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dao/dao.h"

namespace host {

// One entry of a list control: its text and whether it is ticked.
struct ListEntry {
  std::string Text;
  bool Selected = false;
};

// The administration window's fields that the settings loader and the option routines fill and
// read (frmAdmin is their holder; the window shows and edits these values).
struct AdminFields {
  std::string Text1;  // active database path or "$APP"
  std::string Text1ToolTip;
  bool Text1Locked = false;
  std::string Text2;  // backup database path or "$APP"
  std::string Text2ToolTip;
  bool Text2Locked = false;
  bool Command8Enabled = true;  // browse buttons of the two folders
  bool Command9Enabled = true;
  std::string Text3;             // days before transactions are deleted
  std::vector<ListEntry> List1;  // the option list, entry n = option An
  int List1Index = -1;
  std::vector<std::string> List2;  // super users
  std::string Label20;             // number of super users
};

struct OptionsState {
  AdminFields Admin;
  bool BypassConfirm = false;  // option A50
  bool AutoSizeForms = false;  // option A55
  std::string WOStdCostFlag;   // text of A32 as IsWOConsumptionAllowed last read it
  std::string NoTransLogFlag;  // text of A37 as IsWOConsumptionAllowed last read it
};
OptionsState& options();

constexpr int OptionCount = 56;
// The option list's texts, entry n for column An.
extern const std::array<const char*, OptionCount> OptionTexts;

void LoadOptions();
// One attempt of LoadOptions: the option row of gCtrl.mdb in DataPath into the option list,
// OptionFlags, BypassConfirm and AutoSizeForms; throws when it cannot be read.
void readOptionRow();

// What a save of the administration window writes. By default everything: the folders, the
// retention, the super-user list and the whole option row. A window that knows what its user
// changed names only that, and gives the check that what it loaded is still stored.
struct AdminChanges {
  bool everything = true;
  bool folders = false;
  bool retention = false;
  bool superUsers = false;
  std::vector<int> options;  // the option columns (n of An) changed
  // Runs inside the save's transaction on the gCtrl.mdb it writes, before any write; false
  // stops the save with nothing written.
  std::function<bool(dao::Database& settings)> stillStored;
};

// Stores the administration window's folders, retention, super users and options (what
// `changes` names). Everything it writes is written together or not at all; an error passes to
// the caller. False, with nothing written and no box, when the check of `changes` failed.
bool SaveAdminSettings(const AdminChanges& changes = {});
bool IsWOConsumptionAllowed();
bool IsTransLogDisabled();
bool IsAutoReorderEnabled();
void CheckSuperUser();

}  // namespace host
