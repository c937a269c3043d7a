// The substitute window, in two modes: viewing (the main window's item's substitutes, a sorted
// read-only list from which a substitute's on-hand quantity and details open, or the main window
// goes to it) and choosing (the item editor's picker: every other item with a tick, Save hands
// the ticked part numbers and the recursive choice back to the editor). It never writes the
// database itself.
#pragma once

#include "ui/form.h"

namespace relations {

class frmAltPart : public ui::Form {
 public:
  frmAltPart();
  void Form_Load();
  void Form_Resize();
  void Command13_Click();  // save into the item editor
  void Command2_Click();   // close
  void Command4_Click();   // tick all
  void Command5_Click();   // untick all
  void Command1_Click();   // on-hand quantity of the current entry
  void Command24_Click();  // details of the current entry
  void Command3_Click();   // go to the substitute in the main window
  void Command23_Click();  // substitute hierarchy

 private:
  std::string currentPart();
};

// The main window's substitutes command: the viewing mode for the item selected there.
void OpenSubstitutesViewer();
// The item editor's substitutes button: the choosing mode, the editor's chosen substitutes ticked.
void OpenSubstitutePicker();

}  // namespace relations
