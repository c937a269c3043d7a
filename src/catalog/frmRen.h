// The rename dialog: the item to rename (preset to the main window's selected item) and its new
// number. Rename checks the new number, renames the item everywhere (RenameItem) and selects it
// again in the main window under its new number.
#pragma once

#include <string>

#include "ui/form.h"

namespace catalog {

class frmRen : public ui::Form {
 public:
  frmRen();
  void Form_Load();
  void Command25_Click();  // rename
  void Command2_Click();   // close
};

// The outcome of a rename: true when renamed. `numberTaken` when the new number was found taken
// inside the attempt (the dialog stays open for another number, as after its own check).
struct ItemRenamed {
  bool renamed = false;
  bool numberTaken = false;
  explicit operator bool() const { return renamed; }
};

// The item's number changed from `current` to `renamed` in every table of the add-in's own
// databases (its whole transaction history included) and, when present, of the maintenance and
// purchasing add-ins, with one "RENAMED ITEM" log row: all in one atomic attempt. VM168 after
// the last failed attempt (false). Looked at inside the attempt, before anything is written: an
// item no longer stored under `current` (deleted or renamed by someone else since the dialog
// listed it) is not renamed, nor is one whose new number another item took meanwhile; nothing is
// written and the user is told so (false).
ItemRenamed renameItemRows(const std::string& current, const std::string& renamed);

// The dialog's cascade: its two numbers renamed, the main list rebuilt, the confirmation.
ItemRenamed RenameItem();

}  // namespace catalog
