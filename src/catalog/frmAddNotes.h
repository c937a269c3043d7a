// The notes window: one multi-line text for an item's ordering or consignment details. The item
// editor opens it to edit them (mode "1" ordering, "3" consignment: the save writes the text
// back into the editor's Text7 or Text5); the main window opens it read-only (mode "%").
#pragma once

#include "ui/form.h"

namespace catalog {

class frmAddNotes : public ui::Form {
 public:
  frmAddNotes();
  void Form_Load();
  void Form_Resize();
  void Command3_Click();   // save into the item editor
  void Command31_Click();  // copy to the clipboard
  void Command2_Click();   // close
};

}  // namespace catalog
